#!/usr/bin/env bash
# e2e_interrupted_hide.sh HUSHTRAY HUSHCTL RENAME_KILLER
#
# "Hide all" in the real tray program, cut short: the program is ended by a
# signal right after a given number of renames (SIGKILL, as a crash; SIGTERM,
# as at logout), early and midway through a Desktop of 6,000 items of which
# the person had hidden 40 before. Each time, "hushctl restore" gives back
# exactly the items that run hid: every one of them, and none of the 40.
# After a SIGKILL the person also hides by hand the last item, which the run
# (in the list's order) never reached: the restore leaves it hidden.
set -euo pipefail
hushtray=$1
hushctl=$2
killer=$3

for tool in Xvfb trayer xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/virtual_desktop.sh"
fail() {
    echo "FAIL: $*"
    [ -f "$work/hushtray.log" ] && { echo "--- hushtray.log"; cat "$work/hushtray.log"; }
    exit 1
}

start_virtual_desktop 301 350 || fail "the virtual desktop did not start"
use_scratch_home
desktop="$HOME/Desktop"
count=6000
before=40

hidden_count() { find "$desktop" -mindepth 1 -maxdepth 1 -name '.*' | wc -l; }

for round in "SIGKILL 1" "SIGKILL 2500" "SIGTERM 3000"; do
    read -r signal after <<<"$round"
    number=$([ "$signal" = SIGKILL ] && echo 9 || echo 15)
    rm -rf "$desktop" "$XDG_STATE_HOME"
    mkdir -p "$desktop"
    (cd "$desktop" && seq -f 'item %05g.txt' 1 "$count" | xargs -d '\n' touch &&
        seq -f '.mine %03g.txt' 1 "$before" | xargs -d '\n' touch)

    # A preloaded library comes before the sanitizers' runtime.
    LD_PRELOAD=$killer HUSHTRAY_KILL_AFTER_RENAMES=$after HUSHTRAY_KILL_SIGNAL=$number \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0:detect_leaks=0" \
        "$hushtray" >"$work/hushtray.log" 2>&1 &
    app=$!
    pids+=($app)
    wait_for_tray_icon "$work/hushtray.log"
    open_panel_from_tray "the panel ($signal after $after)"
    # "Hide all" at (20, 14) of the content, under the 22-pixel title bar.
    xdotool mousemove $((panel_x + 66)) $((panel_y + 22 + 25)) click 1
    status=0
    timeout 60 tail --pid="$app" -f /dev/null || fail "the program did not end ($signal after $after)"
    wait "$app" || status=$?
    hidden=$(hidden_count)
    if [ "$signal" = SIGKILL ]; then
        [ "$status" -eq 137 ] || fail "the program ended with $status, not by SIGKILL"
        [ "$hidden" -eq $((before + after)) ] ||
            fail "$hidden hidden after a SIGKILL at rename $after, not $((before + after))"
    else
        # It ends as "Quit" does: between two renames, a little later.
        [ "$status" -eq 0 ] || fail "the program ended with $status on SIGTERM, not 0"
        [ "$hidden" -ge $((before + after)) ] && [ "$hidden" -lt $((before + count)) ] ||
            fail "$hidden hidden after a SIGTERM at rename $after"
    fi

    by_hand=0
    if [ "$signal" = SIGKILL ]; then
        last=$(printf 'item %05d.txt' "$count")
        mv "$desktop/$last" "$desktop/.$last" || fail "$last was hidden by the run"
        by_hand=1
    fi

    "$hushctl" restore --verbose >"$work/restore.log" 2>&1 ||
        { cat "$work/restore.log"; fail "restore failed ($signal after $after)"; }
    shown=$(grep -c '^hushctl: shown "' "$work/restore.log" || true)
    [ "$shown" -eq $((hidden - before)) ] ||
        fail "restore showed $shown items, not the $((hidden - before)) the run hid"
    [ "$(hidden_count)" -eq $((before + by_hand)) ] ||
        fail "$(hidden_count) hidden after the restore"
    if [ "$by_hand" = 1 ]; then
        [ -e "$desktop/.$last" ] || fail "the item hidden by hand, $last, was shown"
        mv "$desktop/.$last" "$desktop/$last"
    fi
    [ -z "$(find "$XDG_STATE_HOME" -name '*.under-way')" ] ||
        fail "a marker of the killed run is left in the state folder"
    for i in $(seq -f '%03g' 1 "$before"); do
        [ -e "$desktop/.mine $i.txt" ] || fail "an item hidden before was shown: mine $i.txt"
    done
    echo "e2e: $signal after $after renames: restore gave back the $shown items that run hid"
done
echo "e2e: an interrupted Hide all leaves a record from which restore is exact: all good"
