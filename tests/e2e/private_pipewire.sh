# Sourced by the screen sharing tests and bench/app_bench.sh, after
# virtual_desktop.sh (for `work` and `pids`) and use_scratch_home (for the
# private XDG_RUNTIME_DIR): a PipeWire daemon of the test's own, with no
# session manager and nothing but what makes nodes, and nodes made and taken
# away as a compositor's screen cast or a camera would be.

for tool in pipewire pw-cli; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done

# The daemon's configuration: the native protocol, nodes made from SPA
# factories (the null sink stands in for a compositor's video stream: only
# the node's properties matter here), the metadata pw-cli asks for,
# and access for every client.
write_pipewire_conf() {
    cat >"$work/pipewire.conf" <<'CONF'
context.properties = {
    core.daemon = true
    core.name   = pipewire-0
    log.level   = 1
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.*       = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-access }
]
CONF
}

pipewire_pid=
# pw-cli waits for an answer without end when a daemon takes the connection
# but never answers.
pw_cli() { timeout 10 pw-cli "$@"; }
pipewire_answers() { pw_cli info 0 >/dev/null 2>&1; }

# start_pipewire: starts the daemon in $XDG_RUNTIME_DIR and waits until it
# answers; fails (the caller's `fail`) when it does not.
start_pipewire() {
    [ -f "$work/pipewire.conf" ] || write_pipewire_conf
    pipewire -c "$work/pipewire.conf" >>"$work/pipewire.log" 2>&1 &
    pipewire_pid=$!
    pids+=("$pipewire_pid")
    wait_for 10 pipewire_answers || { cat "$work/pipewire.log"; fail "PipeWire did not start"; }
}

# stop_pipewire [SIGNAL]: ends the daemon (TERM unless told) and waits for it.
stop_pipewire() {
    kill -"${1:-TERM}" "$pipewire_pid" 2>/dev/null || true
    wait "$pipewire_pid" 2>/dev/null || true
    pipewire_pid=
}

# make_node NAME PROPERTIES: a node that stays after pw-cli ends, named NAME
# (node.name) with the further properties given ("key=value ..."); prints
# its id.
make_node() {
    pw_cli create-node adapter \
        "{ factory.name=support.null-audio-sink node.name=$1 object.linger=true $2 }" \
        >/dev/null || fail "pw-cli could not make the node $1"
    node_id "$1"
}

# node_id NAME: the id of the node named NAME; empty when there is none.
node_id() {
    pw_cli ls Node | awk -v want="node.name = \"$1\"" '
        /^[[:space:]]*id [0-9]+,/ { id = $2; sub(",", "", id) }
        index($0, want) { print id; exit }'
}

# share_starts NAME: a screen cast node as GNOME's Mutter makes it.
share_starts() {
    make_node "$1" "media.class=Stream/Output/Video media.name=meta-screen-cast-src" >/dev/null
}

# node_goes NAME: takes the node away, as the compositor does when the share
# ends.
node_goes() {
    local id
    id=$(node_id "$1")
    [ -n "$id" ] || fail "there is no node $1"
    pw_cli destroy "$id" >/dev/null || fail "pw-cli could not take away the node $1"
}

# start_pipewire_desktop: PipeWire as a desktop runs it, with its own full
# configuration, and WirePlumber, which links a program to the node it asks
# for: what a real screen cast needs. Both in $XDG_RUNTIME_DIR, talking to
# the session bus in DBUS_SESSION_BUS_ADDRESS; their state (WirePlumber's
# remembered defaults) stays in the test's home. Fails (the caller's `fail`)
# when either does not come up.
wireplumber_pid=
wireplumber_answers() { pw_cli ls Client 2>/dev/null | grep -q 'application.name = "WirePlumber"'; }
start_pipewire_desktop() {
    command -v wireplumber >/dev/null || fail "missing wireplumber (run scripts/test.sh)"
    pipewire >>"$work/pipewire.log" 2>&1 &
    pipewire_pid=$!
    pids+=("$pipewire_pid")
    wait_for 10 pipewire_answers || { cat "$work/pipewire.log"; fail "PipeWire did not start"; }
    wireplumber >>"$work/wireplumber.log" 2>&1 &
    wireplumber_pid=$!
    pids+=("$wireplumber_pid")
    wait_for 10 wireplumber_answers || { cat "$work/wireplumber.log"; fail "WirePlumber did not start"; }
}

# node_json ID: the node's entry in pw-dump (its properties and state);
# empty when there is none.
node_json() {
    timeout 10 pw-dump "$1" 2>/dev/null | /usr/bin/python3 -c '
import json, sys
for entry in json.load(sys.stdin):
    if entry.get("type") == "PipeWire:Interface:Node":
        print(json.dumps(entry["info"]))' 2>/dev/null || true
}

# node_has ID KEY=VALUE...: whether the node's properties (or its "state")
# have those values, read from one look at the graph.
node_has() {
    local id=$1
    shift
    node_json "$id" | /usr/bin/python3 -c '
import json, sys
info = json.loads(sys.stdin.read() or "{}")
for pair in sys.argv[1:]:
    key, value = pair.split("=", 1)
    have = info.get("state") if key == "state" else info.get("props", {}).get(key)
    if str(have) != value:
        sys.exit(1)' "$@"
}

# node_consumed ID: whether a link leaves the node and the node runs, from
# one look at the graph.
node_consumed() {
    timeout 10 pw-dump 2>/dev/null | /usr/bin/python3 -c '
import json, sys
node = int(sys.argv[1])
graph = json.load(sys.stdin)
links = [e for e in graph if e.get("type") == "PipeWire:Interface:Link"
         and e.get("info", {}).get("output-node-id") == node]
state = [e["info"].get("state") for e in graph if e.get("id") == node]
sys.exit(0 if links and state == ["running"] else 1)' "$1"
}
