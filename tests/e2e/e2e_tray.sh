#!/usr/bin/env bash
# e2e_tray.sh HUSHTRAY ARTIFACT_DIR
#
# Starts a virtual display with a tray, runs Hushtray on a scratch Desktop and
# uses it with the pointer: open the panel from the tray icon, "Hide all",
# double-click a row, "Quit". Checks the files and the exit code, and keeps a
# screenshot of the open panel in ARTIFACT_DIR.
set -euo pipefail
hushtray=$1
artifacts=$2
mkdir -p "$artifacts"

for tool in Xvfb trayer xdotool xwininfo import; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    import -window root "$artifacts/e2e-failure.png" 2>/dev/null || true
    exit 1
}

# wait_for SECONDS COMMAND...: polls until the command succeeds.
wait_for() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}

# A free display number.
display=""
for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || fail "no free X display"

export DISPLAY=$display
Xvfb "$display" -screen 0 1024x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 xwininfo -root || fail "Xvfb did not start"

# A tray along the top edge, as a desktop panel would have.
trayer --edge top --align right --widthtype pixel --width 96 --height 24 \
    --heighttype pixel --SetDockType false --transparent false --tint 0x303030 \
    >"$work/trayer.log" 2>&1 &
pids+=($!)
wait_for 10 bash -c 'xwininfo -root -tree | grep -q "panel"' || fail "trayer did not start"

# A scratch home with its own Desktop.
home="$work/home"
desktop="$home/Desktop"
mkdir -p "$desktop/Photos" "$home/.config" "$work/runtime"
chmod 700 "$work/runtime"
echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$home/.config/user-dirs.dirs"
echo notes >"$desktop/Notes.txt"
echo report >"$desktop/Report.pdf"
echo secret >"$desktop/.Secret.txt"

tree_before=$(xwininfo -root -tree | wc -l)

HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/runtime" \
    DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb \
    "$hushtray" >"$work/hushtray.log" 2>&1 &
app=$!
pids+=($app)

# The tray icon: the program's window embedded into trayer's panel.
icon_window() {
    xwininfo -root -tree |
        awk '/"panel": \("panel"/ { inside = 1; next } inside && /\("hushtray" "hushtray"\)/ { print $1; exit }'
}
has_icon() { [ -n "$(icon_window)" ]; }
wait_for 15 has_icon || { cat "$work/hushtray.log"; fail "the tray icon did not appear"; }
icon=$(icon_window)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1

# The panel opens.
wait_for 10 xdotool search --onlyvisible --name '^Hushtray$' || fail "the panel did not open"
panel=$(xdotool search --onlyvisible --name '^Hushtray$' | head -n 1)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$panel")"
px=$X
py=$Y
import -window root "$artifacts/panel-open.png"

title=22
# "Hide all" at (20, 14), 92 x 22.
xdotool mousemove $((px + 66)) $((py + title + 25)) click 1
wait_for 10 test -e "$desktop/.Notes.txt" || fail "Hide all did not hide Notes.txt"
wait_for 10 test -e "$desktop/.Report.pdf" || fail "Hide all did not hide Report.pdf"
wait_for 10 test -e "$desktop/.Photos" || fail "Hide all did not hide Photos"
[ -e "$desktop/.Secret.txt" ] || fail "an already hidden item changed"
sleep 0.5
import -window root "$artifacts/panel-hidden.png"

# Double-click the first row: its item is shown again.
xdotool mousemove $((px + 150)) $((py + title + 74 + 16))
sleep 0.2
xdotool click --repeat 2 --delay 60 1
shown() { ls -A "$desktop" | grep -cv '^\.' || true; }
one_shown() { [ "$(shown)" -eq 1 ]; }
wait_for 10 one_shown ||
    fail "a double-click did not show exactly one item ($(ls -A "$desktop" | tr '\n' ' '))"
sleep 0.3
import -window root "$artifacts/panel-row-shown.png"

# "Quit" at (179, 14).
xdotool mousemove $((px + 225)) $((py + title + 25)) click 1
status=0
for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    fail "Quit did not end the program"
fi
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with code $status"
sleep 0.3
if has_icon; then
    fail "the tray icon is still there after Quit"
fi
echo "e2e: panel opened from the tray, Hide all, double-click, Quit (exit 0): all good"
