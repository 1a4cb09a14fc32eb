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
py=/usr/bin/python3
mkdir -p "$artifacts"

for tool in mutter pipewire wireplumber pw-dump gst-launch-1.0 dbus-daemon gdbus $py; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done
$py -c 'from gi.repository import Gio' 2>/dev/null || { echo "missing python3-gi (run scripts/test.sh)"; exit 1; }
gst-inspect-1.0 pipewiresrc >/dev/null 2>&1 || { echo "missing gstreamer1.0-pipewire (run scripts/test.sh)"; exit 1; }

source "$here/virtual_desktop.sh"
fail() {
    echo "FAIL: $*"
    [ "$mode" = tray ] && import -window root "$artifacts/cast-mutter-failure.png" 2>/dev/null
    local log
    for log in watch hushtray cast mutter consumer wireplumber; do
        [ -s "$work/$log.log" ] && sed "s/^/  $log: /" "$work/$log.log" | tail -n 40
    done
    exit 1
}
# The cast's session is stopped before anything else goes, as a person's
# recorder would; then everything the test started, and whatever the
# private session bus started on demand.
cast=
cleanup() {
    local pid
    [ -n "$cast" ] && kill "$cast" 2>/dev/null && wait "$cast" 2>/dev/null
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    remove_session_work "$work" "$work/runtime"
}
trap cleanup EXIT

[ "$mode" = tray ] && { start_virtual_desktop 191 240 || fail "the virtual desktop did not start"; }
use_scratch_home
source "$here/private_pipewire.sh"

desktop="$HOME/Desktop"
mkdir -p "$desktop/Photos"
echo notes >"$desktop/Notes.txt"
echo report >"$desktop/Report.pdf"
echo secret >"$desktop/.Secret.txt"
shown_items="Notes.txt Report.pdf Photos"
all_hidden() {
    local name
    for name in $shown_items; do [ -e "$desktop/.$name" ] && [ ! -e "$desktop/$name" ] || return 1; done
}
all_shown() {
    local name
    for name in $shown_items; do [ -e "$desktop/$name" ] && [ ! -e "$desktop/.$name" ] || return 1; done
}
now_ms() { date +%s%3N; }
# until_ms LIMIT COMMAND...: the milliseconds until the command succeeded,
# polled every 10 ms; fails after LIMIT.
until_ms() {
    local limit=$1 begin
    shift
    begin=$(now_ms)
    until "$@"; do
        [ $(($(now_ms) - begin)) -le "$limit" ] || return 1
        sleep 0.01
    done
    echo $(($(now_ms) - begin))
}

# The session bus for Mutter, PipeWire and WirePlumber; Hushtray keeps none.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
session_bus=$(echo "$bus" | sed -n 1p)
pids+=("$(echo "$bus" | sed -n 2p)")
export DBUS_SESSION_BUS_ADDRESS=$session_bus
start_pipewire_desktop

# Mutter with no X11 and no GPU: a virtual monitor drawn in software.
mutter --headless --virtual-monitor 1280x800 --no-x11 >"$work/mutter.log" 2>&1 &
mutter_pid=$!
pids+=("$mutter_pid")
screen_cast_ready() {
    gdbus introspect --session --dest org.gnome.Mutter.ScreenCast \
        --object-path /org/gnome/Mutter/ScreenCast | grep -q CreateSession
}
wait_for 30 screen_cast_ready || fail "mutter did not offer org.gnome.Mutter.ScreenCast"

# The program that watches, without the session bus, as in the other
# sharing tests.
if [ "$mode" = tray ]; then
    settings="$XDG_CONFIG_HOME/hushtray/hushtray.conf"
    mkdir -p "$(dirname "$settings")"
    printf '[Sharing]\nHideWhileSharing=true\n' >"$settings"
    DBUS_SESSION_BUS_ADDRESS=disabled: "$hushtray" >"$work/hushtray.log" 2>&1 &
    pids+=($!)
    wait_for_tray_icon "$work/hushtray.log"
    watch_log=$work/hushtray.log
else
    DBUS_SESSION_BUS_ADDRESS=disabled: "$hushctl" watch-sharing >"$work/watch.log" 2>&1 &
    pids+=($!)
    wait_for 10 grep -q 'watching for screen sharing' "$work/watch.log" || fail "watch-sharing did not start"
    watch_log=$work/watch.log
fi
# Whatever the program's first look at the graph finds has been read.
sleep 1
all_shown || fail "the Desktop changed before any cast"

# cast_starts: a cast of Mutter's primary monitor; sets `cast` (the client
# that keeps the session), `node` (its PipeWire node) and `hidden_ms` (from
# the call to Start to the last item hidden).
cast_starts() {
    : >"$work/cast.log"
    $py "$here/mutter_cast.py" >>"$work/cast.log" 2>&1 &
    cast=$!
    pids+=("$cast")
    wait_for 10 grep -q '^start ' "$work/cast.log" || fail "the cast did not start"
    local start hidden
    start=$(sed -n 's/^start \([0-9]*\)$/\1/p' "$work/cast.log")
    until_ms 3000 all_hidden >/dev/null || fail "the Desktop was not hidden after the cast's Start"
    hidden=$(now_ms)
    hidden_ms=$((hidden - start))
    wait_for 10 grep -q '^node ' "$work/cast.log" || fail "Mutter announced no PipeWire node"
    node=$(sed -n 's/^node \([0-9]*\)$/\1/p' "$work/cast.log")
    [ "$hidden_ms" -le 1000 ] || fail "the Desktop was hidden $hidden_ms ms after Start, not within 1 s"
}
# consumer_starts: gst-launch-1.0 takes the cast's frames, as a meeting
# program would; waits until its link is there and the node runs.
consumer_starts() {
    # Its media type given, as a program that asks for video does by its
    # format: WirePlumber links only nodes of the same type.
    gst-launch-1.0 -q pipewiresrc path="$node" \
        stream-properties="props,media.type=Video,media.category=Capture,media.role=Screen" \
        ! fakesink >"$work/consumer.log" 2>&1 &
    consumer=$!
    pids+=("$consumer")
    linked_and_running() { [ "$(node_links "$node")" -gt 0 ] && node_says "$node" state running; }
    wait_for 15 linked_and_running || fail "the consumer did not link to the cast's node"
}
consumer_stops() {
    kill "$consumer" 2>/dev/null || true
    wait "$consumer" 2>/dev/null || true
}
cast_stops() {
    kill -TERM "$cast"
    wait "$cast" || fail "the session did not stop"
    cast=
}

# The first cast: its node is what the table says of Mutter.
cast_starts
echo "hidden $hidden_ms ms after the cast's Start"
node_json "$node" >"$work/node.json"
for property in "media.class Stream/Output/Video" "media.name meta-screen-cast-src" "node.name mutter"; do
    # shellcheck disable=SC2086
    node_says "$node" $property || fail "the cast's node has not $property: $(cat "$work/node.json")"
done
echo "Mutter's node $node: media.class Stream/Output/Video, media.name meta-screen-cast-src, node.name mutter"
[ -e "$desktop/.Secret.txt" ] || fail "an item hidden before the cast changed"
consumer_starts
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
restored_ms=$(until_ms 4000 all_shown) || fail "the Desktop did not come back after the cast"
echo "restored $(($(now_ms) - ended)) ms after the consumer left and the session stopped"
[ -e "$desktop/.Secret.txt" ] || fail "the restore showed an item hidden before the cast"

# A cast whose consumer leaves while the session goes on: nobody sees the
# screen any more, the node stays. The Desktop comes back after the wait.
cast_starts
consumer_starts
consumer_stops
left=$(now_ms)
sleep 2
[ -n "$(node_json "$node")" ] || fail "Mutter took the node away with the consumer; the case is not tested"
all_hidden || fail "the Desktop came back before the wait after the consumer left"
restored_ms=$(until_ms 5000 all_shown) || fail "the Desktop did not come back after the consumer left"
echo "restored $(($(now_ms) - left)) ms after the consumer left, the session still running"
[ "$mode" = tray ] && import -window root "$artifacts/cast-mutter-restored.png"
cast_stops
sleep 1
all_shown || fail "stopping the session changed the Desktop"
echo "e2e: Mutter's real screen cast ($mode): hidden on Start, back after the session stopped, back after the consumer left: all good"
