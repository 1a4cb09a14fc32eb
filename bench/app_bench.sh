#!/usr/bin/env bash
# app_bench.sh BUILD_DIR [RUNS]
#
# Measures the tray program beside bin/minimal_tray (a Qt program that only
# shows a tray icon), in the same run, on a virtual display with a real tray:
#   - time from process start to the tray icon being shown (median of RUNS);
#   - time from the press on the icon to the panel painted with 100 Desktop
#     items, and again with 100,000 (the large-Desktop figures of the panel
#     itself, re-activation, live changes, the event loop during "Hide all",
#     the wheel and memory over five cycles, come from the BM_ panel
#     benchmarks in bench/bench_panel.cpp);
# Times come from bin/x11_probe, which polls the X server in-process: an X
# client started per poll would add tens of milliseconds.
#   - resident memory while idle, panel closed and open;
#   - CPU wake-ups of the idle process over 10 seconds (scheduler run count
#     of all its threads, from /proc/PID/task/*/schedstat);
#   - the same two with "Hide while sharing the screen" off and on, no share
#     running, on a PipeWire daemon of the run's own (goals: no wake-ups,
#     less than 2 MB more memory).
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-7}
hushtray="$build/bin/hushtray"
minimal="$build/bin/minimal_tray"
[ -x "$hushtray" ] && [ -x "$minimal" ] || { echo "build hushtray, minimal_tray and x11_probe first"; exit 2; }

source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/virtual_desktop.sh"
start_virtual_desktop 141 190 || exit 1
use_scratch_home
for i in $(seq -w 1 100); do echo "$i" >"$HOME/Desktop/Item $i.txt"; done

probe="$build/bin/x11_probe"
[ -x "$probe" ] || { echo "build x11_probe first (needs libxcb-xtest0-dev)"; exit 2; }

# start_and_time PROGRAM: prints "<ms to icon> <pid>".
start_and_time() { "$probe" start "$1"; }

rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
run_count() {
    local total=0 f v
    for f in /proc/"$1"/task/*/schedstat; do
        v=$(awk '{print $3}' "$f" 2>/dev/null || echo 0)
        total=$((total + v))
    done
    echo "$total"
}
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

declare -A start sharing_rss sharing_wake
for prog in minimal hushtray; do
    exe=$minimal
    [ "$prog" = hushtray ] && exe=$hushtray
    times=()
    for _ in $(seq "$runs"); do
        read -r ms pid < <(start_and_time "$exe")
        times+=("$ms")
        kill "$pid"; wait "$pid" 2>/dev/null || true
        while [ -n "$(tray_icon_of "$(basename "$exe")")" ]; do sleep 0.02; done
        sleep 0.2
    done
    start[$prog]=$(printf '%s\n' "${times[@]}" | median)
done

# Idle figures, each program on its own.
idle_figures() {
    local exe=$1 pid rss w0 w1
    read -r _ pid < <(start_and_time "$exe")
    sleep 3
    rss=$(rss_kb "$pid")
    w0=$(run_count "$pid")
    sleep 10
    w1=$(run_count "$pid")
    echo "$pid $rss $((w1 - w0))"
}
read -r mpid mrss mwake < <(idle_figures "$minimal")
kill "$mpid"; wait "$mpid" 2>/dev/null || true
read -r hpid hrss hwake < <(idle_figures "$hushtray")

# Press on the icon to the panel shown: press_median is the median of $1
# presses; with a second argument the open panel's memory and wake-ups are
# taken too.
press_to_panel() {
    local ms=() panel
    for _ in $(seq "$1"); do
        ms+=("$("$probe" click $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) Hushtray)")
        panel=$(xdotool search --onlyvisible --name '^Hushtray$' | head -n1)
        sleep 1
        if [ -n "${2:-}" ]; then
            open_rss=$(rss_kb "$hpid")
            ow0=$(run_count "$hpid"); sleep 2; ow1=$(run_count "$hpid")
        fi
        # The panel's own close button.
        eval "$(xdotool getwindowgeometry --shell "$panel" | sed 's/^/P/')"
        xdotool mousemove $((PX + PWIDTH - 13)) $((PY + 11)) click 1
        until ! xdotool search --onlyvisible --name '^Hushtray$' >/dev/null 2>&1; do sleep 0.02; done
        sleep 0.3
    done
    press_median=$(printf '%s\n' "${ms[@]}" | median)
}

# With 100 items on the Desktop, then with 100,000.
icon=$(tray_icon_of hushtray)
eval "$(xdotool getwindowgeometry --shell "$icon")"
press_to_panel "$runs" figures
panel_median=$press_median
large_runs=$(( runs < 3 ? runs : 3 ))
seq -f 'Large %06g.txt' 1 99900 | (cd "$HOME/Desktop" && xargs -d '\n' touch)
press_to_panel "$large_runs"
large_median=$press_median
kill "$hpid"; wait "$hpid" 2>/dev/null || true

# Hide while sharing the screen, with no share running: the program with the
# choice off, then on (watching PipeWire), each on its own.
sharing_figures=
if command -v pipewire >/dev/null && command -v pw-cli >/dev/null; then
    fail() { echo "app_bench: $*"; exit 1; }
    source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/private_pipewire.sh"
    start_pipewire
    settings="$XDG_CONFIG_HOME/hushtray/hushtray.conf"
    mkdir -p "$(dirname "$settings")"
    for choice in false true; do
        printf '[Sharing]\nHideWhileSharing=%s\n' "$choice" >"$settings"
        read -r spid srss swake < <(idle_figures "$hushtray")
        kill "$spid"; wait "$spid" 2>/dev/null || true
        while [ -n "$(tray_icon_of hushtray)" ]; do sleep 0.02; done
        sharing_rss[$choice]=$srss
        sharing_wake[$choice]=$swake
    done
    rm -f "$settings"
    sharing_figures=1
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "n/a"; else printf "%.2f", a / b }'; }
echo "start to tray icon (median of $runs): minimal ${start[minimal]} ms, hushtray ${start[hushtray]} ms, ratio $(ratio "${start[hushtray]}" "${start[minimal]}")"
echo "press to panel painted, 100 items (median of $runs): ${panel_median} ms"
echo "press to panel painted, 100,000 items (median of $large_runs): ${large_median} ms"
echo "resident memory idle, panel closed: minimal $((mrss / 1024)) MB, hushtray $((hrss / 1024)) MB, ratio $(ratio "$hrss" "$mrss")"
echo "resident memory, panel open: hushtray $((open_rss / 1024)) MB"
echo "wake-ups over 10 s idle: minimal $mwake, hushtray $hwake; with the panel open over 2 s: $((ow1 - ow0))"
if [ -n "$sharing_figures" ]; then
    echo "hide while sharing, no share running: resident memory off $((sharing_rss[false] / 1024)) MB, on $((sharing_rss[true] / 1024)) MB (on - off: $((sharing_rss[true] - sharing_rss[false])) kB, goal < 2048 kB);"
    echo "  wake-ups over 10 s idle: off ${sharing_wake[false]}, on ${sharing_wake[true]} (goal: on - off = 0)"
else
    echo "hide while sharing: install pipewire and pipewire-bin for its idle figures"
fi

# The panel over 100,000 entries, measured in-process (offscreen) by the
# panel benchmarks of the same build, beside their goals.
bench_program="$build/bench/hushtray_bench"
if [ -x "$bench_program" ]; then
    echo "large Desktop (100,000 entries); goals: re-activation with nothing changed <= 5 ms,"
    echo "  longest stall during Hide all / Show all <= 100 ms, a change on disk shown <= 1 s,"
    echo "  rss_growth (fifth cycle / first) <= 1.10:"
    QT_QPA_PLATFORM=offscreen "$bench_program" \
        --benchmark_filter='BM_PanelOpen|BM_Reactivation|BM_LiveChangeShown|BM_BulkStall|BM_WheelTopToBottom|BM_MemoryCycles' \
        2>/dev/null | grep '^BM_'
else
    echo "build hushtray_bench for the large-Desktop figures"
fi
