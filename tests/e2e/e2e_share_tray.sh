#!/usr/bin/env bash
# e2e_share_tray.sh HUSHTRAY HUSHCTL ARTIFACT_DIR
#
# The tray program with "Hide while sharing the screen" on, on a virtual
# display with a tray (trayer) and a PipeWire daemon of the test's own: a
# camera does nothing; a share hides the Desktop within 1 s, with a
# notification, while the open panel follows; changes by hand during the
# share stay; the Desktop comes back after the wait; two shares in a row hide
# once; a kill during a share leaves a record. Without PipeWire the menu item
# says why and, once off, cannot be turned on. Screenshots go to
# ARTIFACT_DIR.
set -euo pipefail
hushtray=$1
hushctl=$2
artifacts=$3
mkdir -p "$artifacts"

for tool in Xvfb trayer xdotool xwininfo import; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/virtual_desktop.sh"
fail() {
    echo "FAIL: $*"
    import -window root "$artifacts/share-failure.png" 2>/dev/null || true
    [ -f "$work/hushtray.log" ] && sed 's/^/  hushtray: /' "$work/hushtray.log"
    exit 1
}
start_virtual_desktop 91 140 || fail "the virtual desktop did not start"
use_scratch_home
source "$(dirname "${BASH_SOURCE[0]}")/private_pipewire.sh"

source "$(dirname "${BASH_SOURCE[0]}")/sample_desktop.sh"
now_ms() { date +%s%3N; }
within_ms() {
    local limit=$1 begin
    shift
    begin=$(now_ms)
    until "$@"; do
        [ $(($(now_ms) - begin)) -le "$limit" ] || return 1
        sleep 0.02
    done
}
has_record() { [ -n "$(ls "$XDG_STATE_HOME"/hushtray/desktop-*.json 2>/dev/null)" ]; }

# The choice is on, as the menu item leaves it.
settings="$XDG_CONFIG_HOME/hushtray/hushtray.conf"
mkdir -p "$(dirname "$settings")"
printf '[Sharing]\nHideWhileSharing=true\n' >"$settings"

start_pipewire
start_hushtray() {
    "$hushtray" >>"$work/hushtray.log" 2>&1 &
    app=$!
    pids+=("$app")
    wait_for_tray_icon "$work/hushtray.log"
}
start_hushtray
# Any other visible window of the program: not the icon, not the panel, and
# not the notification's balloon (the menu is taller, with its six items).
menu_window() {
    local w HEIGHT
    for w in $(xdotool search --onlyvisible --class hushtray 2>/dev/null); do
        if [ "$w" != "$((icon))" ] && [ "$w" != "${panel:-}" ]; then
            eval "$(xdotool getwindowgeometry --shell "$w" | grep '^HEIGHT=')"
            [ "${HEIGHT:-0}" -gt 100 ] || continue
            echo "$w"
            return
        fi
    done
}
has_menu() { [ -n "$(menu_window)" ]; }
no_menu() { ! has_menu; }
open_menu() {
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    wait_for 10 has_menu || fail "the tray icon's context menu did not open"
    eval "$(xdotool getwindowgeometry --shell "$(menu_window)" | sed 's/^/M/')"
    sleep 0.3
}
open_panel_from_tray
import -window root "$artifacts/share-before.png"

# A camera is no share.
make_node v4l2_input.pci-0000_00_14.0-usb-0_6_1.0 \
    "media.class=Video/Source media.role=Camera device.api=v4l2" >/dev/null
sleep 1.5
all_shown || fail "a camera hid the Desktop"

# A share: hidden within 1 s, a notification, the open panel shows it.
share_starts share-one
within_ms 1000 all_hidden || fail "the Desktop was not hidden within 1 s of the share"
[ -e "$desktop/.Secret.txt" ] || fail "an item hidden before the share changed"
wait_for 5 has_record || fail "the hide left no record"
sleep 1
import -window root "$artifacts/share-hidden.png"

# By hand during the share: one item shown, a new one hidden.
"$hushctl" show Notes.txt
echo new >"$desktop/New.txt"
"$hushctl" hide New.txt
node_goes share-one
sleep 3
[ -e "$desktop/.Report.pdf" ] || fail "the Desktop came back before the wait was over"
wait_for 4 all_shown || fail "the Desktop did not come back after the share"
[ -e "$desktop/.New.txt" ] || fail "the restore showed an item hidden by hand during the share"
[ -e "$desktop/.Secret.txt" ] || fail "the restore showed an item hidden before the share"
has_record && fail "the restore left a record"
sleep 1
import -window root "$artifacts/share-restored.png"

# Two shares in a row: the second within the wait hides nothing again (an
# item shown by hand in between stays shown), and one restore follows.
share_starts share-two
within_ms 1000 all_hidden || fail "the second share did not hide the Desktop"
node_goes share-two
"$hushctl" show Report.pdf
sleep 1
share_starts share-three
sleep 4
[ -e "$desktop/.Notes.txt" ] || fail "the Desktop came back between two shares"
[ -e "$desktop/Report.pdf" ] || fail "the second share hid again what was shown by hand"
node_goes share-three
wait_for 6 all_shown || fail "the Desktop did not come back after two shares"

# The menu with PipeWire running: the item checked, as the settings say.
open_menu
import -window root "$artifacts/share-menu.png"
xdotool key Escape
wait_for 10 no_menu || fail "the context menu did not close"

# Killed during a share: the record stays for "Restore Desktop".
share_starts share-four
within_ms 1000 all_hidden || fail "the fourth share did not hide the Desktop"
kill -KILL "$app"
wait "$app" 2>/dev/null || true
node_goes share-four
sleep 5
all_hidden || fail "the Desktop changed after the program was killed"
has_record || fail "the kill left no record to restore from"
"$hushctl" restore || fail "hushctl restore failed after the kill"
all_shown || fail "the record did not give the Desktop back"

# Without PipeWire: the item, on, says why and can be turned off; once off
# it cannot be turned on.
stop_pipewire TERM
start_hushtray
eval "$(xdotool getwindowgeometry --shell "$icon")"
choice_off() { grep -qx 'HideWhileSharing=false' "$settings"; }
open_menu
import -window root "$artifacts/share-menu-no-pipewire-on.png"
# The third item.
xdotool mousemove $((MX + 30)) $((MY + 58)) click 1
wait_for 10 choice_off || fail "the item did not turn the choice off ($(cat "$settings"))"
wait_for 10 no_menu || fail "the context menu stayed open"
open_menu
xdotool mousemove $((MX + 30)) $((MY + 58))
sleep 1
import -window root "$artifacts/share-menu-no-pipewire-off.png"
xdotool click 1
sleep 0.5
choice_off || fail "a click on the unavailable item turned the choice on"
xdotool key Escape
wait_for 10 no_menu || xdotool key Escape
kill "$app"
wait "$app" 2>/dev/null || true
echo "e2e: the tray program with a camera, a share, changes by hand, two shares in a row, a kill, and without PipeWire: all good"
