#!/usr/bin/env bash
# e2e_cast_kwin.sh HUSHCTL
#
# Hiding while sharing on KDE Plasma's real compositor: `kwin_wayland
# --virtual`, with xdg-desktop-portal, xdg-desktop-portal-kde and
# xdg-permission-store, PipeWire and WirePlumber on a session bus of the
# test's own, and a cast through org.freedesktop.portal.ScreenCast watched by
# gst-launch-1.0's pipewiresrc, with hushctl watch-sharing. KDE's
# screen-choice dialog needs a person: the choice is kept in the permission
# store beforehand, as the portal keeps it after "Allow restoring", so Start
# returns at once (persist_mode 2 and the restore token). The node is checked
# to be what the table of screen cast nodes says of KWin; the Desktop hides
# within 1 s of Start and comes back after the 4 s wait once the session is
# closed, and once more when the consumer leaves while the session goes on.
set -euo pipefail
hushctl=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
portal=/usr/libexec/xdg-desktop-portal
store=/usr/libexec/xdg-permission-store
kde_portal=$(ls /usr/lib/*/libexec/xdg-desktop-portal-kde 2>/dev/null | head -n 1)
for tool in kwin_wayland wireplumber "$portal" "$store" "$kde_portal"; do
    [ -n "$tool" ] && command -v "$tool" >/dev/null ||
        { echo "missing ${tool:-xdg-desktop-portal-kde} (run scripts/test.sh)"; exit 1; }
done
[ -n "$(ls /usr/lib/*/qt5/plugins/platforms/libqwayland-generic.so 2>/dev/null)" ] ||
    { echo "missing qtwayland5, which xdg-desktop-portal-kde draws with (run scripts/test.sh)"; exit 1; }

source "$here/virtual_desktop.sh"
fail() {
    echo "FAIL: $*"
    local log
    for log in watch cast kwin portal kde-portal consumer wireplumber; do
        [ -s "$work/$log.log" ] && sed "s/^/  $log: /" "$work/$log.log" | tail -n 40
    done
    exit 1
}
# The portal session is closed first, as a meeting program would.
cast=
cleanup() {
    if [ -n "$cast" ]; then kill "$cast" 2>/dev/null || true; wait "$cast" 2>/dev/null || true; fi
    real_cast_cleanup
}
trap cleanup EXIT

use_scratch_home
source "$here/private_pipewire.sh"
source "$here/real_cast.sh"
start_session_bus
start_pipewire_desktop

# Debian gives kwin_wayland the file capability cap_sys_resource; where the
# container does not allow it, the kernel refuses to run the binary
# ("Operation not permitted") and a plain copy runs.
kwin=kwin_wayland
if ! kwin_wayland --version >/dev/null 2>&1; then
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    kwin=$work/kwin_wayland
    "$kwin" --version >/dev/null 2>&1 || fail "kwin_wayland does not run here, even as a plain copy"
fi
export WAYLAND_DISPLAY=wayland-hushtray XDG_CURRENT_DESKTOP=KDE
"$kwin" --virtual --width 1280 --height 800 --no-lockscreen --socket "$WAYLAND_DISPLAY" \
    >"$work/kwin.log" 2>&1 &
pids+=($!)
wait_for 30 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "KWin did not start"

# The portal's parts, each waited for: the permission store, KDE's backend
# (on KWin's Wayland display), then the portal, which looks for its backends
# and PipeWire once, when it starts.
has_name() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" | grep -q true
}
"$store" --replace >"$work/store.log" 2>&1 &
pids+=($!)
wait_for 10 has_name org.freedesktop.impl.portal.PermissionStore || fail "xdg-permission-store did not start"
QT_QPA_PLATFORM=wayland QT_LOGGING_RULES="xdp-kde-*=true" "$kde_portal" >"$work/kde-portal.log" 2>&1 &
pids+=($!)
wait_for 20 has_name org.freedesktop.impl.portal.desktop.kde || fail "xdg-desktop-portal-kde did not start"
"$portal" --replace >"$work/portal.log" 2>&1 &
pids+=($!)
screen_cast_portal() {
    gdbus introspect --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop | grep -q org.freedesktop.portal.ScreenCast
}
wait_for 20 screen_cast_portal || fail "xdg-desktop-portal offers no ScreenCast"

start_watching hushctl "$hushctl" ""

# KWin's only output, as KDE's dialog names it (its place on the workspace)
# after "Allow restoring".
token=$(cat /proc/sys/kernel/random/uuid)
$py "$here/kde_restore_token.py" "$token" 0x0 || fail "the permission store took no restore token"

# cast_starts TOKEN: a portal cast; sets `cast` (the client that keeps the
# session), `node`, `hidden_ms` and `token` (the one the portal gives for
# the next time).
cast_starts() {
    : >"$work/cast.log"
    $py "$here/portal_cast.py" "$1" >>"$work/cast.log" 2>&1 &
    cast=$!
    pids+=("$cast")
    wait_for 10 grep -q '^start ' "$work/cast.log" || fail "the portal session did not start"
    wait_hidden_after "$(sed -n 's/^start \([0-9]*\)$/\1/p' "$work/cast.log")"
    wait_for 10 grep -q '^node ' "$work/cast.log" || fail "the portal gave no PipeWire node"
    node=$(sed -n 's/^node \([0-9]*\)$/\1/p' "$work/cast.log")
    token=$(sed -n 's/^restore_token //p' "$work/cast.log")
}
cast_stops() {
    kill -TERM "$cast"
    wait "$cast" || fail "the portal session did not close"
    cast=
}

cast_starts "$token"
echo "hidden $hidden_ms ms after the portal's Start"
check_node "$node" media.class=Stream/Output/Video media.name=kwin-screencast-Virtual-0 \
    node.name=kwin_wayland
secret_untouched || fail "an item hidden before the cast changed"
# KWin's virtual output sends no frames, but the node is linked and runs.
consumer_starts "$node"

# The portal session closes, the consumer first: the Desktop is back after
# the wait, not before.
consumer_stops
ended=$(now_ms)
cast_stops
sleep 3
all_hidden || fail "the Desktop came back before the 4 s wait was over"
until_ms 4000 all_shown >/dev/null || fail "the Desktop did not come back after the cast"
echo "restored $(($(now_ms) - ended)) ms after the consumer left and the session closed"
secret_untouched || fail "the restore showed an item hidden before the cast"

# Again with the token the portal gave: the consumer leaves while the
# session goes on; KWin keeps the node.
[ -n "$token" ] || fail "the portal gave no restore token"
cast_starts "$token"
consumer_starts "$node"
consumer_stops
left=$(now_ms)
sleep 2
[ -n "$(node_json "$node")" ] || fail "KWin took the node away with the consumer; the case is not tested"
all_hidden || fail "the Desktop came back before the wait after the consumer left"
until_ms 5000 all_shown >/dev/null || fail "the Desktop did not come back after the consumer left"
echo "restored $(($(now_ms) - left)) ms after the consumer left, the session still open"
cast_stops
sleep 1
all_shown || fail "closing the session changed the Desktop"
echo "e2e: KWin's real screen cast through the portal: hidden on Start, back after the session closed, back after the consumer left: all good"
