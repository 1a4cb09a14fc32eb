#!/usr/bin/env bash
# e2e_shortcut_portal.sh HUSHTRAY
#
# The keyboard shortcut through the desktop's portal, as on Wayland: the
# real xdg-desktop-portal runs on a private session bus, with a backend
# written for this test (shortcut_portal_backend.py) standing in for the
# desktop's side of org.freedesktop.impl.portal.GlobalShortcuts, which no
# desktop here implements. Hushtray (on Qt's offscreen plugin: no X11, so
# no key grab) opens its session, binds its one shortcut with the trigger it
# prefers and its description, and the backend's Activated hides the Desktop
# and, sent again, brings exactly it back.
#
# How the portal finds the backend: xdg-desktop-portal 1.16 (Debian 12)
# reads the *.portal files of the folder in XDG_DESKTOP_PORTAL_DIR and takes
# the one whose UseIn names a desktop of XDG_CURRENT_DESKTOP; from 1.17 on
# it reads <desktop>-portals.conf in the user's configuration folder as well
# (and a portal file needs no UseIn). The test writes both.
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
    inner=1
    shift
else
    inner=0
fi
hushtray=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wait_for.sh"
portal=/usr/libexec/xdg-desktop-portal
# python3-dbus and python3-gi are packages of Debian's own Python, whatever
# python3 comes first in PATH.
py=/usr/bin/python3

if [ "$inner" -eq 0 ]; then
    for tool in dbus-run-session gdbus "$py"; do
        command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
    done
    [ -x "$portal" ] || { echo "missing $portal (run scripts/test.sh)"; exit 1; }
    "$py" -c 'import dbus, gi' 2>/dev/null || { echo "missing python3-dbus or python3-gi (run scripts/test.sh)"; exit 1; }
    work=$(mktemp -d)
    trap 'remove_session_work "$work" "$work/runtime"' EXIT
    mkdir -p "$work/home/.config" "$work/runtime" "$work/services"
    chmod 700 "$work/runtime"
    # A bus that starts nothing by itself: only what the test runs is on it.
    cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work/runtime</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    env -i PATH="$PATH" LANG=C.UTF-8 HOME="$work/home" WORK="$work" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
        XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CURRENT_DESKTOP=hushtest QT_QPA_PLATFORM=offscreen \
        dbus-run-session --config-file="$work/bus.conf" -- \
        bash "$here/e2e_shortcut_portal.sh" --inner "$hushtray" || exit $?
    exit 0
fi

# ---- Inside the session -------------------------------------------------------
pids=()
log="$WORK/backend.log"
fail() {
    echo "FAIL: $*"
    [ -f "$log" ] && sed 's/^/  backend: /' "$log"
    [ -f "$WORK/portal.log" ] && sed 's/^/  portal: /' "$WORK/portal.log" | tail -n 20
    [ -f "$WORK/hushtray.log" ] && sed 's/^/  hushtray: /' "$WORK/hushtray.log"
    exit 1
}
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
source "$here/sample_desktop.sh"

# The backend, and where the portal finds it.
backend_name=org.freedesktop.impl.portal.desktop.hushtest
mkdir -p "$WORK/portals" "$XDG_CONFIG_HOME/xdg-desktop-portal"
cat >"$WORK/portals/hushtest.portal" <<PORTAL
[portal]
DBusName=$backend_name
Interfaces=org.freedesktop.impl.portal.GlobalShortcuts
UseIn=hushtest
PORTAL
printf '[preferred]\ndefault=hushtest\n' >"$XDG_CONFIG_HOME/xdg-desktop-portal/hushtest-portals.conf"
"$py" "$here/shortcut_portal_backend.py" "$backend_name" "$log" &
pids+=($!)
on_bus() { gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.NameHasOwner "$1" | grep -q true; }
wait_for 15 on_bus "$backend_name" || fail "the test's portal backend did not start"
XDG_DESKTOP_PORTAL_DIR="$WORK/portals" "$portal" --replace >"$WORK/portal.log" 2>&1 &
pids+=($!)
wait_for 15 on_bus org.freedesktop.portal.Desktop || fail "xdg-desktop-portal did not start"
has_global_shortcuts() {
    gdbus call --session -d org.freedesktop.portal.Desktop -o /org/freedesktop/portal/desktop \
        -m org.freedesktop.DBus.Properties.Get org.freedesktop.portal.GlobalShortcuts version
}
wait_for 10 has_global_shortcuts || fail "the portal offers no GlobalShortcuts with the test's backend"

"$hushtray" >"$WORK/hushtray.log" 2>&1 &
app=$!
pids+=("$app")

# The session is made and the shortcut bound, with the trigger Hushtray
# prefers and its description; the desktop is asked once.
logged() { grep -q "$1" "$log"; }
wait_for 20 logged '^CreateSession ' || fail "Hushtray opened no shortcut session"
wait_for 10 logged '^BindShortcuts hide-or-restore-desktop trigger=LOGO+ALT+h description=Hide or restore the Desktop$' ||
    fail "Hushtray did not ask for its shortcut with its trigger and description"
[ "$(grep -c '^CreateSession ' "$log")" -eq 1 ] || fail "more than one session was opened"

press() {
    gdbus call --session -d "$backend_name" -o /org/freedesktop/portal/desktop \
        -m org.hushtray.test.ShortcutBackend.Press hide-or-restore-desktop | grep -q 'uint32 1' ||
        fail "the backend knows no session bound to the shortcut"
}
all_shown || fail "the Desktop changed before the shortcut was pressed"
press
wait_for 10 all_hidden || fail "the portal's Activated did not hide the Desktop"
[ -e "$desktop/.Secret.txt" ] || fail "an item hidden before changed"
sleep 0.8
press
wait_for 10 all_shown || fail "the portal's Activated again did not restore the Desktop"
[ -e "$desktop/.Secret.txt" ] || fail "the restore showed an item hidden before the hide"
# One session all along.
[ "$(grep -c '^CreateSession ' "$log")" -eq 1 ] || fail "Hushtray opened another session"
[ "$(grep -c '^BindShortcuts ' "$log")" -eq 1 ] || fail "Hushtray asked more than once"


# The desktop keeps the binding: a restart binds it in its new session again,
# which asks the person nothing on a desktop that knows it.
restart_hushtray() {
    kill "$app"
    wait "$app" 2>/dev/null || true
    "$hushtray" >>"$WORK/hushtray.log" 2>&1 &
    app=$!
    pids+=("$app")
}
count() { grep -c "$1" "$log" || true; }
# counted PATTERN N: the log has N lines matching PATTERN now.
counted() { [ "$(count "$1")" -eq "$2" ]; }
restart_hushtray
wait_for 20 counted '^CreateSession ' 2 || fail "no session after a restart"
wait_for 10 counted '^BindShortcuts hide-or-restore-desktop ' 2 ||
    fail "the restarted program did not bind its shortcut in its new session"
press
wait_for 10 all_hidden || fail "after a restart the portal's Activated did not hide the Desktop"
sleep 0.8
press
wait_for 10 all_shown || fail "after a restart the portal's Activated did not restore the Desktop"

# A person who declines the desktop's question is not asked again at the
# next start; the program only learns whether the desktop has keys for it.
touch "$log.decline"
restart_hushtray
wait_for 20 logged '^BindShortcuts declined' || fail "the declining desktop was not asked"
settings="$XDG_CONFIG_HOME/hushtray/hushtray.conf"
declined() { grep -q '^DesktopDeclined=true' "$settings"; }
wait_for 10 declined || fail "the answer was not kept: $(cat "$settings" 2>/dev/null)"
restart_hushtray
wait_for 20 counted '^CreateSession ' 4 || fail "no session after the last restart"
wait_for 10 logged '^ListShortcuts ' || fail "the program did not ask which keys the desktop has"
sleep 1
[ "$(count '^BindShortcuts')" -eq 3 ] || fail "the person was asked again after declining"

kill "$app"
wait "$app" 2>/dev/null || true
echo "PASS: the portal's session is made, the shortcut bound, and Activated hides and restores"
