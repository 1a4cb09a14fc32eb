#!/usr/bin/env bash
# e2e_cast_wlroots.sh HUSHCTL
#
# Hiding while sharing on a wlroots desktop: sway headless (software
# rendering), xdg-desktop-portal with xdg-desktop-portal-wlr, PipeWire and
# WirePlumber on a session bus of the test's own, and a cast through
# org.freedesktop.portal.ScreenCast watched by gst-launch-1.0's pipewiresrc,
# with hushctl watch-sharing. The node is checked to be what the table of
# screen cast nodes says of the wlroots portal; the Desktop hides within 1 s
# of Start. xdg-desktop-portal-wlr keeps its node after the portal session is
# closed until its stream next moves (a change on the screen, or the node
# suspended): the Desktop comes back 4 s after the consumer left, while that
# node is still there.
#
# Debian 12's xdg-desktop-portal-wlr 0.7 refuses every Start without a GPU
# (it waits for a DMA-BUF format that sway offers only with one): the test
# builds xdpw_shm_format.c and preloads it into the portal, which hands it
# the shared-memory format instead. sway refuses to run as root: run as
# root, the test runs sway alone as an unprivileged user of its own (created
# once with useradd) and the rest as root.
set -euo pipefail
hushctl=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
portal=/usr/libexec/xdg-desktop-portal
wlr_portal=/usr/libexec/xdg-desktop-portal-wlr
for tool in sway swaymsg wireplumber cc "$portal" "$wlr_portal"; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done

source "$here/virtual_desktop.sh"
fail() {
    echo "FAIL: $*"
    local log
    for log in watch cast sway wlr-portal portal consumer wireplumber; do
        [ -s "$work/$log.log" ] && sed "s/^/  $log: /" "$work/$log.log" | grep -v 'interface to register\|registered to' | tail -n 40
    done
    exit 1
}
cast=
cleanup() {
    if [ -n "$cast" ]; then kill "$cast" 2>/dev/null || true; wait "$cast" 2>/dev/null || true; fi
    # sway and what it started have a runtime folder of their own.
    real_cast_cleanup "$work/sway-runtime"
}
trap cleanup EXIT

use_scratch_home
source "$here/private_pipewire.sh"
source "$here/real_cast.sh"
start_session_bus
start_pipewire_desktop

# sway with one headless output, drawn by pixman, in a runtime folder that
# its user owns; its Wayland socket is handed to the portal by its path.
sway_runtime=$work/sway-runtime
mkdir -p "$sway_runtime"
chmod 700 "$sway_runtime"
printf 'output HEADLESS-1 resolution 1280x800\nxwayland disable\n' >"$work/sway.conf"
chmod 755 "$work"
chmod 644 "$work/sway.conf"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    user=hushtray-e2e
    id "$user" >/dev/null 2>&1 ||
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
    chown "$user" "$sway_runtime"
    run_as=(runuser -u "$user" --)
fi
(cd / && "${run_as[@]}" env -i PATH="$PATH" HOME=/nonexistent XDG_RUNTIME_DIR="$sway_runtime" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/sway.conf") >"$work/sway.log" 2>&1 &
pids+=($!)
sway_socket() { ls "$sway_runtime"/wayland-[0-9] 2>/dev/null | head -n 1; }
has_sway_socket() { [ -n "$(sway_socket)" ]; }
wait_for 20 has_sway_socket || fail "sway did not start"

# The portal's backend shares HEADLESS-1 without asking (no chooser), with
# the shared-memory format preloaded; then the portal, which looks for its
# backends and PipeWire once, when it starts.
cc -shared -fPIC -o "$work/xdpw_shm_format.so" "$here/xdpw_shm_format.c" -ldl ||
    fail "the preload for xdg-desktop-portal-wlr did not build"
printf '[screencast]\noutput_name=HEADLESS-1\nchooser_type=none\n' >"$work/xdpw.conf"
export XDG_CURRENT_DESKTOP=sway
WAYLAND_DISPLAY=$(sway_socket) LD_PRELOAD="$work/xdpw_shm_format.so" \
    "$wlr_portal" -l DEBUG -c "$work/xdpw.conf" -r >"$work/wlr-portal.log" 2>&1 &
pids+=($!)
has_name() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" | grep -q true
}
wait_for 20 has_name org.freedesktop.impl.portal.desktop.wlr || fail "xdg-desktop-portal-wlr did not start"
"$portal" --replace >"$work/portal.log" 2>&1 &
pids+=($!)
screen_cast_portal() {
    gdbus introspect --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop | grep -q org.freedesktop.portal.ScreenCast
}
wait_for 20 screen_cast_portal || fail "xdg-desktop-portal offers no ScreenCast"

start_watching hushctl "$hushctl" ""

: >"$work/cast.log"
$py "$here/portal_cast.py" >>"$work/cast.log" 2>&1 &
cast=$!
pids+=("$cast")
wait_for 10 grep -q '^start ' "$work/cast.log" || fail "the portal session did not start"
wait_hidden_after "$(sed -n 's/^start \([0-9]*\)$/\1/p' "$work/cast.log")"
echo "hidden $hidden_ms ms after the portal's Start"
wait_for 10 grep -q '^node ' "$work/cast.log" || fail "the portal gave no PipeWire node"
node=$(sed -n 's/^node \([0-9]*\)$/\1/p' "$work/cast.log")
stream=$(node_json "$node" | $py -c 'import json, sys; print(json.load(sys.stdin)["props"].get("media.name", ""))')
[[ $stream == xdpw-stream-* ]] || fail "the cast's node is not named xdpw-stream-…: $(node_json "$node")"
check_node "$node" media.class=Video/Source "media.name=$stream" node.name=xdg-desktop-portal-wlr
secret_untouched || fail "an item hidden before the cast changed"
consumer_starts "$node"

# The session is closed while the stream still runs on a still screen, and
# the consumer leaves right after: the portal keeps its node, unlinked and
# idle. (Closed after the consumer left, the node would go at once; closed
# while frames still come, this version of the portal may crash.)
kill -TERM "$cast"
wait "$cast" || fail "the portal session did not close"
cast=
consumer_stops
left=$(now_ms)
[ -n "$(node_json "$node")" ] || fail "the portal took its node away at once; the case is not tested"
sleep 3
all_hidden || fail "the Desktop came back before the 4 s wait was over"
until_ms 3000 all_shown >/dev/null || fail "the Desktop did not come back after the consumer left"
echo "restored $(($(now_ms) - left)) ms after the consumer left"
secret_untouched || fail "the restore showed an item hidden before the cast"
gone() { [ -z "$(node_json "$node")" ]; }
if gone; then
    echo "the portal's node went before the restore was seen"
else
    echo "the portal's node was still there when the Desktop came back"
    wait_for 20 gone && echo "the portal took its node away $(($(now_ms) - left)) ms after the consumer left"
fi
echo "e2e: the wlroots portal's real screen cast: hidden on Start, back 4 s after the consumer left although the portal kept its node: all good"
