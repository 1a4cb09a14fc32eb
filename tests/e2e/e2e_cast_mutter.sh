#!/usr/bin/env bash
# e2e_cast_mutter.sh MODE HUSHCTL HUSHTRAY ARTIFACT_DIR
#
# Hiding while sharing on GNOME's real compositor: `mutter --headless` with a
# virtual monitor, PipeWire and WirePlumber and a session bus of the test's
# own, and a real screen cast through org.gnome.Mutter.ScreenCast
# (CreateSession, RecordMonitor, Start), watched by gst-launch-1.0's
# pipewiresrc. MODE is "hushctl" (hushctl watch-sharing) or "tray" (the tray
# program with "Hide while sharing the screen" on, on a virtual X display
# with trayer). The node is checked to be what the table of screen cast
# nodes says of Mutter; the Desktop hides within 1 s of Start and comes back
# after the 4 s wait once the session is stopped; and once more when the
# consumer leaves while the session still runs. Screenshots (tray) go to
# ARTIFACT_DIR.
set -euo pipefail
mode=$1
hushctl=$2
hushtray=$3
artifacts=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$artifacts"
for tool in mutter wireplumber; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done

source "$here/virtual_desktop.sh"
fail() {
    echo "FAIL: $*"
    [ "$mode" = tray ] && { import -window root "$artifacts/cast-mutter-failure.png" 2>/dev/null || true; }
    local log
    for log in watch hushtray cast mutter consumer wireplumber; do
        [ -s "$work/$log.log" ] && sed "s/^/  $log: /" "$work/$log.log" | tail -n 40
    done
    exit 1
}
# The cast's session is stopped first, as a person's recorder would.
cast=
cleanup() {
    if [ -n "$cast" ]; then kill "$cast" 2>/dev/null || true; wait "$cast" 2>/dev/null || true; fi
    real_cast_cleanup
}
trap cleanup EXIT

[ "$mode" = tray ] && { start_virtual_desktop 191 240 || fail "the virtual desktop did not start"; }
use_scratch_home
source "$here/private_pipewire.sh"
source "$here/real_cast.sh"

start_session_bus
start_pipewire_desktop
# Mutter with no X11 and no GPU: a virtual monitor drawn in software.
mutter --headless --virtual-monitor 1280x800 --no-x11 >"$work/mutter.log" 2>&1 &
pids+=($!)
screen_cast_ready() {
    gdbus introspect --session --dest org.gnome.Mutter.ScreenCast \
        --object-path /org/gnome/Mutter/ScreenCast | grep -q CreateSession
}
wait_for 30 screen_cast_ready || fail "mutter did not offer org.gnome.Mutter.ScreenCast"
start_watching "$mode" "$hushctl" "$hushtray"

# cast_starts: a cast of Mutter's primary monitor; sets `cast` (the client
# that keeps the session), `node` (its PipeWire node) and `hidden_ms`.
cast_starts() {
    : >"$work/cast.log"
    $py "$here/mutter_cast.py" >>"$work/cast.log" 2>&1 &
    cast=$!
    pids+=("$cast")
    wait_for 10 grep -q '^start ' "$work/cast.log" || fail "the cast did not start"
    wait_hidden_after "$(sed -n 's/^start \([0-9]*\)$/\1/p' "$work/cast.log")"
    wait_for 10 grep -q '^node ' "$work/cast.log" || fail "Mutter announced no PipeWire node"
    node=$(sed -n 's/^node \([0-9]*\)$/\1/p' "$work/cast.log")
}
cast_stops() {
    kill -TERM "$cast"
    wait "$cast" || fail "the session did not stop"
    cast=
}

# The first cast: its node is what the table says of Mutter.
cast_starts
echo "hidden $hidden_ms ms after the cast's Start"
check_node "$node" media.class=Stream/Output/Video media.name=meta-screen-cast-src node.name=mutter
secret_untouched || fail "an item hidden before the cast changed"
consumer_starts "$node"
[ "$mode" = tray ] && { sleep 1; import -window root "$artifacts/cast-mutter-hidden.png"; }

# The session stops (the consumer first, as a recorder does): Mutter takes
# its node away; the Desktop is back after the wait, not before.
consumer_stops
ended=$(now_ms)
cast_stops
gone() { [ -z "$(node_json "$node")" ]; }
wait_for 5 gone || fail "Mutter kept the node after the session stopped"
sleep 3
all_hidden || fail "the Desktop came back before the 4 s wait was over"
until_ms 4000 all_shown >/dev/null || fail "the Desktop did not come back after the cast"
echo "restored $(($(now_ms) - ended)) ms after the consumer left and the session stopped"
secret_untouched || fail "the restore showed an item hidden before the cast"

# A cast whose consumer leaves while the session goes on: nobody sees the
# screen any more, the node stays. The Desktop comes back after the wait.
cast_starts
consumer_starts "$node"
consumer_stops
left=$(now_ms)
sleep 2
[ -n "$(node_json "$node")" ] || fail "Mutter took the node away with the consumer; the case is not tested"
all_hidden || fail "the Desktop came back before the wait after the consumer left"
until_ms 5000 all_shown >/dev/null || fail "the Desktop did not come back after the consumer left"
echo "restored $(($(now_ms) - left)) ms after the consumer left, the session still running"
[ "$mode" = tray ] && import -window root "$artifacts/cast-mutter-restored.png"
cast_stops
sleep 1
all_shown || fail "stopping the session changed the Desktop"
echo "e2e: Mutter's real screen cast ($mode): hidden on Start, back after the session stopped, back after the consumer left: all good"
