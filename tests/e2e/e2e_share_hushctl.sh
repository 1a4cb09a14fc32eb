#!/usr/bin/env bash
# e2e_share_hushctl.sh HUSHCTL
#
# hushctl watch-sharing on a PipeWire daemon of the test's own, with screen
# casts made and ended as a compositor does (GNOME's node): the Desktop is
# hidden within 1 s of a share's node and comes back after the 4 s wait; a
# camera does nothing; two shares in a row hide once and restore once; what
# the person changes by hand during a share stays; PipeWire going away and
# coming back; a kill during a share leaves a record that hushctl restore
# takes up. Without PipeWire the command says why and exits 1.
set -euo pipefail
hushctl=$1

source "$(dirname "${BASH_SOURCE[0]}")/virtual_desktop.sh"
fail() {
    echo "FAIL: $*"
    [ -f "$work/watch.log" ] && sed 's/^/  watch: /' "$work/watch.log"
    exit 1
}
use_scratch_home
source "$(dirname "${BASH_SOURCE[0]}")/private_pipewire.sh"

source "$(dirname "${BASH_SOURCE[0]}")/sample_desktop.sh"

now_ms() { date +%s%3N; }
# within_ms LIMIT COMMAND...: whether the command succeeds within LIMIT
# milliseconds from now (wait_for counts whole seconds).
within_ms() {
    local limit=$1 begin
    shift
    begin=$(now_ms)
    until "$@"; do
        [ $(($(now_ms) - begin)) -le "$limit" ] || return 1
        sleep 0.02
    done
}
lines() { grep -c "$1" "$work/watch.log" || true; }

# Without PipeWire: the reason, exit 1, nothing renamed.
status=0
"$hushctl" watch-sharing >"$work/none.out" 2>"$work/none.err" || status=$?
[ "$status" -eq 1 ] || fail "without PipeWire watch-sharing exited with $status, not 1"
grep -q 'cannot watch for screen sharing: PipeWire is not running' "$work/none.err" ||
    fail "without PipeWire the reason is missing: $(cat "$work/none.err")"
all_shown || fail "watch-sharing without PipeWire renamed something"

start_pipewire
"$hushctl" watch-sharing >"$work/watch.log" 2>&1 &
watcher=$!
pids+=("$watcher")
wait_for 10 grep -q 'watching for screen sharing' "$work/watch.log" || fail "watch-sharing did not start"

# A camera is a video source too, and is no share.
make_node v4l2_input.pci-0000_00_14.0-usb-0_6_1.0 \
    "media.class=Video/Source media.role=Camera device.api=v4l2" >/dev/null
sleep 1.5
all_shown || fail "a camera hid the Desktop"

# A share: hidden within 1 s, recorded; back after the wait, not before.
start=$(now_ms)
share_starts share-one
within_ms 1000 all_hidden || fail "the Desktop was not hidden within 1 s of the share"
echo "hidden $(($(now_ms) - start)) ms after the share's node was made"
secret_untouched || fail "an item hidden before the share changed"
# The record is written once the renames are done.
has_record() { [ -n "$(ls "$XDG_STATE_HOME"/hushtray/desktop-*.json 2>/dev/null)" ]; }
wait_for 5 has_record || fail "the hide left no record"
node_goes share-one
ended=$(now_ms)
sleep 3
all_hidden || fail "the Desktop came back before the 4 s wait was over"
wait_for 4 all_shown || fail "the Desktop did not come back after the share"
echo "restored $(($(now_ms) - ended)) ms after the share ended"
secret_untouched || fail "the restore showed an item hidden before the share"
[ -z "$(ls "$XDG_STATE_HOME"/hushtray/ 2>/dev/null)" ] || fail "the restore left a record"

# Two shares in a row: the second starts within the wait. One hide, one
# restore; an item shown by hand in between stays shown.
share_starts share-two
wait_for 1 all_hidden || fail "the second share did not hide the Desktop"
node_goes share-two
"$hushctl" show Report.pdf
sleep 1
share_starts share-three
sleep 4
[ -e "$desktop/.Notes.txt" ] || fail "the Desktop came back between two shares"
[ -e "$desktop/Report.pdf" ] || fail "the second share hid again what was shown by hand"
node_goes share-three
wait_for 6 all_shown || fail "the Desktop did not come back after two shares"
# hushctl says "restored:" once the last item is back: the line may come a
# moment after the items.
restored_twice() { [ "$(lines 'restored:')" -eq 2 ]; }
wait_for 3 restored_twice || true
[ "$(lines 'sharing started: hid')" -eq 2 ] && [ "$(lines 'restored:')" -eq 2 ] ||
    fail "two shares in a row did not hide once and restore once"

# By hand during a share: the person restores, hides one item again and
# hides a new one. Those choices stand when sharing ends.
share_starts share-four
wait_for 1 all_hidden || fail "the fourth share did not hide the Desktop"
"$hushctl" restore
"$hushctl" hide Report.pdf
echo new >"$desktop/New.txt"
"$hushctl" hide New.txt
node_goes share-four
sleep 5.5
[ -e "$desktop/.Report.pdf" ] || fail "the restore showed an item hidden again by hand"
[ -e "$desktop/.New.txt" ] || fail "the restore showed an item hidden by hand during the share"
[ -e "$desktop/Notes.txt" ] || fail "an item shown by hand is hidden again"
"$hushctl" show Report.pdf New.txt

# PipeWire goes away and comes back: watching resumes.
stop_pipewire TERM
wait_for 10 grep -q 'PipeWire went away; watching resumes when it is back' "$work/watch.log" ||
    fail "watch-sharing did not say that PipeWire went away"
start_pipewire
wait_for 10 grep -q 'PipeWire is back' "$work/watch.log" || fail "watching did not resume"
all_shown || fail "PipeWire's restart changed the Desktop"
share_starts share-five
wait_for 1 all_hidden || fail "after PipeWire came back a share did not hide the Desktop"

# Killed during the share: the record stays, and restore takes it up.
kill -KILL "$watcher"
wait "$watcher" 2>/dev/null || true
node_goes share-five
sleep 5
all_hidden || fail "the Desktop changed after the watcher was killed"
has_record || fail "the kill left no record to restore from"
"$hushctl" restore --verbose 2>"$work/restore.log" || fail "hushctl restore failed: $(cat "$work/restore.log")"
all_shown || fail "hushctl restore did not give the Desktop back after the kill"
secret_untouched || fail "hushctl restore showed an item hidden before"
echo "e2e: watch-sharing without PipeWire, a camera, a share, two in a row, changes by hand, PipeWire's restart, a kill: all good"
