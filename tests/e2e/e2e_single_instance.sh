#!/usr/bin/env bash
# e2e_single_instance.sh HUSHTRAY
#
# One Hushtray per user and session, with a real tray (trayer on Xvfb): two
# starts at once leave one icon in the tray and the second start ends with
# exit code 0; a start while one runs opens the running one's panel; after the
# running one is killed (SIGKILL, so its lock file and socket stay behind) a
# new start runs normally.
#
# Then two attacks. Another user made the folders where a session without
# XDG_RUNTIME_DIR kept its lock: three starts still give one icon. Without
# XDG_RUNTIME_DIR and with a state folder path too long for a socket address,
# a later start still hands over. A flood of
# 1,100 idle connections to the socket, under a descriptor limit of at most
# 1024: the program lives on, holds few of them, and a later start still
# hands over.
set -euo pipefail
hushtray=$1

for tool in Xvfb trayer xdotool xwininfo python3; do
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
stop() { kill "$1"; wait "$1" 2>/dev/null || true; wait_for 10 no_icon || fail "the icon stayed after the program ended"; }
stop "$fourth"

# Another user made the folders where Qt and the program looked for a private
# folder when the session has no runtime folder: runtime-<user> and
# hushtray-<uid> in the temporary folder (TMPDIR stands in for /tmp). As root
# they go to the user nobody; anyone else makes links, as unusable.
hostile_tmp="$work/tmp"
mkdir -m 1777 "$hostile_tmp"
for name in "runtime-$(id -un)" "hushtray-$(id -u)"; do
    if [ "$(id -u)" -eq 0 ]; then
        mkdir "$hostile_tmp/$name"
        chown 65534:65534 "$hostile_tmp/$name"
    else
        ln -s / "$hostile_tmp/$name"
    fi
done
without_runtime=(env -u XDG_RUNTIME_DIR TMPDIR="$hostile_tmp")
"${without_runtime[@]}" "$hushtray" >"$work/start-5.log" 2>&1 &
fifth=$!
pids+=($fifth)
wait_for 15 one_icon || fail "no icon without a runtime folder"
for n in 6 7; do
    status=0
    "${without_runtime[@]}" timeout 20 "$hushtray" >"$work/start-$n.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "start $n beside a running one, without a runtime folder, ended with code $status"
done
sleep 1
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) icons without a runtime folder"
running "$fifth" || fail "the first start without a runtime folder ended"
! grep -h "cannot tell" "$work"/start-[567].log || fail "a start ran without the guard"
ls "$XDG_STATE_HOME"/hushtray/instance/hushtray-*.lock >/dev/null 2>&1 ||
    fail "no lock in the state folder"
stop "$fifth"

# Without a runtime folder and with a long path to the state folder (a long
# home folder name), the socket's path is longer than a socket address may
# be: a later start still hands over.
long_state="$work/a-home-folder-with-a-rather-long-name-of-its-own/.local/state"
long_home=(env -u XDG_RUNTIME_DIR XDG_STATE_HOME="$long_state")
"${long_home[@]}" "$hushtray" >"$work/start-long-1.log" 2>&1 &
long_first=$!
pids+=($long_first)
wait_for 15 one_icon || fail "no icon with a long state folder path"
status=0
"${long_home[@]}" timeout 20 "$hushtray" >"$work/start-long-2.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work"/start-long-*.log; fail "a start beside a running one, with a long state folder path, ended with code $status"; }
wait_for 10 panel_open || fail "the handover with a long state folder path did not open the panel"
! grep -h "cannot listen" "$work"/start-long-*.log || fail "the first start could not listen"
running "$long_first" || fail "the first start with a long state folder path ended"
stop "$long_first"

# A flood of idle connections. The program starts with half of a hard limit of
# at most 1024 descriptors, which 1,100 connections would exhaust.
hard=$(ulimit -Hn)
if [ "$hard" = unlimited ] || [ "$hard" -gt 1024 ]; then hard=1024; fi
(ulimit -Sn $((hard / 2)) && ulimit -Hn "$hard" && exec "$hushtray") >"$work/start-8.log" 2>&1 &
flooded=$!
pids+=($flooded)
wait_for 15 one_icon || fail "no icon under a low descriptor limit"
sleep 1
soft_limit=$(awk '/^Max open files/ { print $4 }' "/proc/$flooded/limits")
[ "$soft_limit" = "$hard" ] || fail "the soft descriptor limit is $soft_limit, the hard one $hard"
descriptors() { ls "/proc/$flooded/fd" | wc -l; }
before=$(descriptors)
socket=$(ls "$XDG_RUNTIME_DIR"/hushtray-*.socket)
here=$(dirname "${BASH_SOURCE[0]}")
for half in 1 2; do
    python3 "$here/idle_connections.py" "$socket" 550 15 >"$work/flood-$half.log" 2>&1 &
    pids+=($!)
done
flooded_all() { [ "$(cat "$work"/flood-[12].log | awk 'NR <= 2 && /^[0-9]+$/ { n += $1 } END { print n + 0 }')" -ge 1100 ]; }
wait_for 30 flooded_all || { cat "$work"/flood-*.log; running "$flooded" || cat "$work/start-8.log"; fail "the flood did not get its 1,100 connections"; }
running "$flooded" || { cat "$work/start-8.log"; fail "the program died under the flood"; }
during=$(descriptors)
[ "$during" -le $((before + 12)) ] || fail "$during descriptors open under the flood, $before before"
# The few it kept go once they said nothing for a while; a later start hands
# over, while the flood still holds its ends.
sleep 3
running "$flooded" || { cat "$work/start-8.log"; fail "the program died after the flood"; }
status=0
timeout 20 "$hushtray" >"$work/start-9.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "a start after the flood ended with code $status"
wait_for 10 panel_open || fail "the handover after the flood did not open the panel"
after=$(descriptors)
echo "descriptors: $before before the flood, $during under it, $after after it"
echo "e2e single instance: two starts give one icon (second exits 0), handover opens the panel, a start after SIGKILL runs, another user's folders do not switch the guard off, an idle flood is survived: all good"
