#!/usr/bin/env bash
# e2e_single_instance.sh HUSHTRAY
#
# One Hushtray per user and session, with a real tray (trayer on Xvfb): two
# starts at once leave one icon in the tray and the second start ends with
# exit code 0; a start while one runs opens the running one's panel; after the
# running one is killed (SIGKILL, so its lock file and socket stay behind) a
# new start runs normally.
set -euo pipefail
hushtray=$1

for tool in Xvfb trayer xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/virtual_desktop.sh"
fail() {
    echo "FAIL: $*"
    for log in "$work"/start-*.log; do [ -f "$log" ] && { echo "--- $log"; cat "$log"; }; done
    exit 1
}

start_virtual_desktop 241 290 || fail "the virtual desktop did not start"
use_scratch_home
echo notes >"$HOME/Desktop/Notes.txt"

icon_count() { xwininfo -root -tree | awk '/"panel": \("panel"/ { inside = 1; next }
    inside && index($0, "(\"hushtray\" \"hushtray\")") { n++ } END { print n + 0 }'; }
one_icon() { [ "$(icon_count)" -eq 1 ]; }
running() { kill -0 "$1" 2>/dev/null; }

# Two starts at once.
"$hushtray" >"$work/start-1.log" 2>&1 &
first=$!
"$hushtray" >"$work/start-2.log" 2>&1 &
second=$!
pids+=($first $second)
wait_for 15 one_icon || fail "no icon appeared"
# One of the two hands over and ends with 0; the other keeps running.
ended=""
for _ in $(seq 100); do
    if ! running "$first"; then ended=$first; kept=$second; break; fi
    if ! running "$second"; then ended=$second; kept=$first; break; fi
    sleep 0.1
done
[ -n "$ended" ] || fail "both starts are still running"
status=0
wait "$ended" || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with code $status"
sleep 1
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) icons in the tray"
running "$kept" || fail "the first start did not keep running"
# The handover opened the running one's panel; close it again.
panel_open() { xdotool search --onlyvisible --name '^Hushtray$'; }
wait_for 10 panel_open || fail "the handover did not open the panel"

# A third start hands over too, at once, and the panel stays one.
status=0
timeout 20 "$hushtray" >"$work/start-3.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "a start beside a running one ended with code $status"
[ "$(xdotool search --onlyvisible --name '^Hushtray$' | wc -l)" -eq 1 ] || fail "more than one panel"

# A crash leaves the lock file and the socket behind; the next start runs.
kill -9 "$kept"
wait "$kept" 2>/dev/null || true
ls "$XDG_RUNTIME_DIR"/hushtray-*.lock >/dev/null 2>&1 || fail "no lock file was left to test with"
no_icon() { [ "$(icon_count)" -eq 0 ]; }
wait_for 10 no_icon || fail "the killed program's icon stayed"
"$hushtray" >"$work/start-4.log" 2>&1 &
fourth=$!
pids+=($fourth)
wait_for 15 one_icon || fail "no start after a crash: no icon"
sleep 1
running "$fourth" || fail "the start after a crash ended"
echo "e2e single instance: two starts give one icon (second exits 0), handover opens the panel, a start after SIGKILL runs: all good"
