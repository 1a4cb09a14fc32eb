# Sourced by the end-to-end tests on real screen casts (e2e_cast_*.sh), after
# virtual_desktop.sh, use_scratch_home and private_pipewire.sh: a Desktop to
# hide, the program that watches, a session bus, a consumer that watches a
# cast's node as a meeting program would, and the checks on the node. The
# caller defines `fail` and cleans up through real_cast_cleanup.

py=/usr/bin/python3
$py -c 'from gi.repository import Gio' 2>/dev/null || { echo "missing python3-gi (run scripts/test.sh)"; exit 1; }
for tool in gst-launch-1.0 gst-inspect-1.0 pw-dump dbus-daemon gdbus; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done
gst-inspect-1.0 pipewiresrc >/dev/null 2>&1 || { echo "missing gstreamer1.0-pipewire (run scripts/test.sh)"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/sample_desktop.sh"
now_ms() { date +%s%3N; }
# until_ms LIMIT COMMAND...: prints the milliseconds until the command
# succeeded, polled every 10 ms; fails after LIMIT.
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

# start_session_bus: a session bus of the test's own for the compositor,
# PipeWire, WirePlumber and the portals (exported); Hushtray keeps none.
start_session_bus() {
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
    pids+=("$(echo "$bus" | sed -n 2p)")
}

# start_watching MODE HUSHCTL HUSHTRAY: hushctl watch-sharing (MODE hushctl)
# or the tray program with "Hide while sharing the screen" on (MODE tray, on
# the virtual display), without the session bus as in the other sharing
# tests. Sets `watch_log`.
start_watching() {
    if [ "$1" = tray ]; then
        local settings="$XDG_CONFIG_HOME/hushtray/hushtray.conf"
        mkdir -p "$(dirname "$settings")"
        printf '[Sharing]\nHideWhileSharing=true\n' >"$settings"
        watch_log=$work/hushtray.log
        DBUS_SESSION_BUS_ADDRESS=disabled: "$3" >"$watch_log" 2>&1 &
        pids+=($!)
        wait_for_tray_icon "$watch_log"
    else
        watch_log=$work/watch.log
        DBUS_SESSION_BUS_ADDRESS=disabled: "$2" watch-sharing >"$watch_log" 2>&1 &
        pids+=($!)
        wait_for 10 grep -q 'watching for screen sharing' "$watch_log" || fail "watch-sharing did not start"
    fi
    # Whatever the program's first look at the graph finds has been read.
    sleep 1
    all_shown || fail "the Desktop changed before any cast"
}

# wait_hidden_after START_MS: waits for the Desktop hidden and sets
# `hidden_ms`, the time from START_MS (the clock before the cast's Start);
# fails when that is over 1 s.
wait_hidden_after() {
    until_ms 5000 all_hidden >/dev/null || fail "the Desktop was not hidden after the cast's Start"
    hidden_ms=$(($(now_ms) - $1))
    [ "$hidden_ms" -le 1000 ] || fail "the Desktop was hidden $hidden_ms ms after Start, not within 1 s"
}

# check_node ID KEY=VALUE...: the node carries those properties (the table
# of screen cast nodes says so of this compositor); prints them.
check_node() {
    local id=$1
    shift
    node_json "$id" >"$work/node-$id.json"
    node_has "$id" "$@" || fail "the cast's node has not $*: $(cat "$work/node-$id.json")"
    echo "node $id: $*"
}

# consumer_starts ID: gst-launch-1.0 takes the node's frames, as a meeting
# program would; waits until its link is there and the node runs. Its media
# type is given, as a program that asks for video does by its format:
# WirePlumber links only nodes of the same type.
consumer_starts() {
    gst-launch-1.0 -q pipewiresrc path="$1" \
        stream-properties="props,media.type=Video,media.category=Capture,media.role=Screen" \
        ! fakesink >"$work/consumer.log" 2>&1 &
    consumer=$!
    pids+=("$consumer")
    wait_for 15 node_consumed "$1" || fail "the consumer did not link to the cast's node"
}
consumer_stops() {
    kill "$consumer" 2>/dev/null || true
    wait "$consumer" 2>/dev/null || true
}

# end_runtime_processes RUNTIME: ends every process whose XDG_RUNTIME_DIR is
# RUNTIME (what a private session bus or a compositor started on its own),
# SIGKILL for those still there after 3 s.
# The scan's own processes go without the variable, or they would find
# themselves.
runtime_processes() {
    (
        unset XDG_RUNTIME_DIR
        grep -l -s -z -x "XDG_RUNTIME_DIR=$1" /proc/[0-9]*/environ | sed 's|^/proc/\([0-9]*\)/.*|\1|'
    ) || true
}
end_runtime_processes() {
    local signal tries left
    for signal in TERM KILL; do
        for tries in $(seq 30); do
            left=$(runtime_processes "$1")
            [ -z "$left" ] && return 0
            [ "$tries" -eq 1 ] && { kill -"$signal" $left 2>/dev/null || true; }
            sleep 0.1
        done
    done
}

# real_cast_cleanup: every process the test started, then whatever was
# started on demand in the test's runtime folders (the private session bus
# starts helpers; a compositor starts its own), then the scratch folder. A
# process that does not end within 3 s of SIGTERM is killed.
real_cast_cleanup() {
    local pid tries alive runtime
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for tries in $(seq 30); do
        alive=0
        for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ "$alive" -eq 0 ] && break
        sleep 0.1
    done
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    for runtime in "$work"/runtime "$@"; do end_runtime_processes "$runtime"; done
    rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; }
}
