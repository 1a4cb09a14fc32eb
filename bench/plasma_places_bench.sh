#!/usr/bin/env bash
# plasma_places_bench.sh HUSHCTL [RUNS]
#
# The time from a show to the icon places back on a real KDE Plasma desktop
# (plasmashell's Folder View under openbox on a virtual display, on a
# private session bus, with a scratch home), beside what a show costs
# without places, in the same run:
#   - show one: `hushctl show` of one hidden item, from its start until
#     Folder View's positions hold the item at its kept cell; the baseline
#     is the same item renamed back with mv, until Folder View lists it (at
#     the first free cell, which is all a desktop does on its own);
#   - restore N: `hushctl restore` after `hushctl hide-all` of N items, until
#     every item is at its kept cell; the baseline renames them all back with
#     mv, until Folder View lists them all.
# Medians of RUNS (5 by default), in milliseconds, and the ratio of each to
# its baseline. Folder View's positions are polled through plasmashell's
# scripting interface with qdbus; one poll costs a few milliseconds, which
# both sides pay alike.
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
    inner=1
    shift
else
    inner=0
fi
hushctl=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
runs=${2:-5}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../tests/e2e/wait_for.sh"
source "$here/../tests/e2e/own_display.sh"
source "$here/../tests/e2e/private_session.sh"

if [ "$inner" -eq 0 ]; then
    [ -x "$hushctl" ] || { echo "usage: $0 HUSHCTL [RUNS]"; exit 2; }
    prepare_private_session 1024x768x24
    run_private_session "$here/plasma_places_bench.sh" -- "$hushctl" "$runs"
fi

pids=()
cleanup() {
    local pid
    for pid in $(pgrep -u "$(id -u)" -x plasmashell || true) "${pids[@]}"; do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null || true
}
trap cleanup EXIT
dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME \
    XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
mkdir -p "$HOME/Desktop"
echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
count=20
for i in $(seq -w 1 "$count"); do echo "$i" >"$HOME/Desktop/item $i"; done

script() { qdbus org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript "$1"; }
folder_view='var d = null; var all = desktops();
for (var i = 0; i < all.length; ++i) if (all[i].type == "org.kde.plasma.folder") d = all[i];
d.currentConfigGroup = ["General"];'
positions() {
    script "$folder_view"'
var o = JSON.parse(String(d.readConfig("positions")).replace(/\\(.)/g, "$1"));
var g = o["1024x768"] || []; var out = [];
for (var i = 2; i + 2 < g.length; i += 3) out.push(g[i] + " " + g[i + 1] + " " + g[i + 2]);
out.sort(); print(out.join("\n"));'
}
openbox >/dev/null 2>&1 &
pids+=($!)
plasmashell >/dev/null 2>&1 &
pids+=($!)
wait_for 60 sh -c "qdbus org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript 'print(desktops().length)' | grep -q '^[1-9]'" ||
    { echo "plasmashell did not start"; exit 1; }
# The places: the items from the far end of the grid backwards, so that no
# item stands where Folder View would put it on its own.
list='"4", "9"'
placed=()
n=0
for i in $(seq -w 1 "$count"); do
    cell=$((35 - n))
    list+=", \"desktop:/item $i\", \"$((cell / 9))\", \"$((cell % 9))\""
    placed+=("desktop:/item $i $((cell / 9)) $((cell % 9))")
    n=$((n + 1))
done
expected=$(printf '%s\n' "${placed[@]}" | sort)
placed_so() { [ "$(positions)" = "$expected" ]; }
# The places as a drag leaves them; again after each baseline, which loses them.
reset_places() {
    script "$folder_view"' d.writeConfig("sortMode", -1);
d.writeConfig("positions", [JSON.stringify({"1024x768": ['"$list"']})]); d.reloadConfig();' >/dev/null
    wait_for 20 placed_so || { echo "Folder View did not take the places"; exit 1; }
}
reset_places
listed() { [ "$(positions | grep -c .)" -eq "$1" ]; }

now_ms() { date +%s%3N; }
until_true() {
    local start=$1
    shift
    until "$@"; do :; done
    echo $(($(now_ms) - start))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

one_ours=()
one_base=()
all_ours=()
all_base=()
for run in $(seq 1 "$runs"); do
    # Show one: ours.
    "$hushctl" hide "item 01" >/dev/null
    wait_for 10 listed $((count - 1))
    start=$(now_ms)
    "$hushctl" show "item 01" >/dev/null
    one_ours+=("$(until_true "$start" placed_so)")
    # Show one: the rename alone, until Folder View lists the item.
    "$hushctl" hide "item 01" >/dev/null
    wait_for 10 listed $((count - 1))
    start=$(now_ms)
    mv "$HOME/Desktop/.item 01" "$HOME/Desktop/item 01"
    one_base+=("$(until_true "$start" listed "$count")")
    reset_places
    # Restore N: ours.
    "$hushctl" hide-all >/dev/null
    wait_for 10 listed 0
    start=$(now_ms)
    "$hushctl" restore >/dev/null
    all_ours+=("$(until_true "$start" placed_so)")
    # Restore N: the renames alone.
    "$hushctl" hide-all >/dev/null
    wait_for 10 listed 0
    start=$(now_ms)
    for f in "$HOME"/Desktop/.item*; do mv "$f" "$HOME/Desktop/${f##*/.}"; done
    all_base+=("$(until_true "$start" listed "$count")")
    rm -rf "$XDG_STATE_HOME/hushtray"
    reset_places
done
report() {
    local name=$1 ours base
    ours=$(printf '%s\n' "${@:2:$runs}" | median)
    base=$(printf '%s\n' "${@:$((runs + 2))}" | median)
    printf '%-22s %6s ms   baseline %6s ms   ratio %s\n' "$name" "$ours" "$base" \
        "$(awk -v a="$ours" -v b="$base" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
}
echo "plasmashell $(plasmashell --version 2>/dev/null | awk '{print $2}'), $runs runs, medians:"
report "show one" "${one_ours[@]}" "${one_base[@]}"
report "restore $count" "${all_ours[@]}" "${all_base[@]}"
