#!/usr/bin/env bash
# e2e_atspi.sh HUSHTRAY ARTIFACT_DIR
#
# Reads the open panel through the AT-SPI accessibility bus from outside the
# program, as a screen reader does: a private session bus, the AT-SPI bus
# that it starts on demand, Hushtray with its accessibility bridge on, and
# atspi_rows.py looking for the rows, buttons and the focused row by name,
# then toggling one row through its accessible action.
set -euo pipefail
hushtray=$1
artifacts=$2
mkdir -p "$artifacts"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# pyatspi is a package of Debian's own Python, whatever python3 comes first
# on the PATH.
py=/usr/bin/python3
for tool in Xvfb trayer xdotool xwininfo import dbus-daemon $py; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "missing at-spi2-core (run scripts/test.sh)"; exit 1; }
$py -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi (run scripts/test.sh)"; exit 1; }

source "$here/virtual_desktop.sh"

fail() {
    echo "FAIL: $*"
    import -window root "$artifacts/atspi-failure.png" 2>/dev/null || true
    exit 1
}

start_virtual_desktop 141 190 || fail "the virtual desktop did not start"
use_scratch_home
desktop="$HOME/Desktop"
mkdir -p "$desktop/Photos"
echo notes >"$desktop/Notes.txt"
echo secret >"$desktop/.Secret.txt"

# A session bus of our own; the AT-SPI bus launcher is started from it on
# demand. Everything ends with the session.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
pids+=("$(echo "$bus" | sed -n 2p)")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0

"$hushtray" >"$work/hushtray.log" 2>&1 &
app=$!
pids+=($app)

wait_for_tray_icon "$work/hushtray.log"
open_panel_from_tray

expected='{"Notes.txt": "shown", "Photos": "shown", "Secret.txt": "hidden"}'
timeout 60 $py "$here/atspi_rows.py" "$expected" Notes.txt ||
    { cat "$work/hushtray.log"; fail "the panel could not be read over AT-SPI"; }
wait_for 10 test -e "$desktop/.Notes.txt" || fail "the toggle action did not hide Notes.txt"
# The list told the bus: the row now reads hidden.
expected='{"Notes.txt": "hidden", "Photos": "shown", "Secret.txt": "hidden"}'
timeout 60 $py "$here/atspi_rows.py" "$expected" || fail "the hidden row did not read hidden"
import -window root "$artifacts/atspi-panel.png"
echo "e2e: rows, buttons and the focused row read over AT-SPI; a row toggled by its action: all good"
