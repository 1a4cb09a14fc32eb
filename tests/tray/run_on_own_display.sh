#!/usr/bin/env bash
# run_on_own_display.sh TEST...: runs a Qt Test program on an Xvfb display of
# its own with Qt's X11 plugin, for tests that need a real X server (key
# grabs, other X clients); ends the display afterwards.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/wait_for.sh"
source "$here/../e2e/own_display.sh"
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_own_display "$work" 800x600x24
status=0
DISPLAY=$display QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$@" || status=$?
exit $status
