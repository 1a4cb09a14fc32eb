#!/usr/bin/env bash
# e2e_shortcut_x11.sh HUSHTRAY ARTIFACT_DIR
#
# The keyboard shortcut on X11, as a person sets and uses it: on a virtual
# display with a tray (trayer), "Keyboard shortcut…" from the tray icon's
# menu opens the dialog, the keys pressed in its field are grabbed and kept
# in the settings file; `xdotool key` on them hides the Desktop (the tray
# icon's tooltip says so) and pressing them again brings exactly it back.
# After a restart the same keys work without asking. Screenshots of the menu
# and the dialog go to ARTIFACT_DIR.
set -euo pipefail
hushtray=$1
artifacts=$2
mkdir -p "$artifacts"

for tool in Xvfb trayer xdotool xwininfo import; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/virtual_desktop.sh"
fail() {
    echo "FAIL: $*"
    import -window root "$artifacts/shortcut-x11-failure.png" 2>/dev/null || true
    [ -f "$work/hushtray.log" ] && sed 's/^/  hushtray: /' "$work/hushtray.log"
    exit 1
}
start_virtual_desktop 351 400 || fail "the virtual desktop did not start"
use_scratch_home

source "$(dirname "${BASH_SOURCE[0]}")/sample_desktop.sh"
has_record() { [ -n "$(ls "$XDG_STATE_HOME"/hushtray/desktop-*.json 2>/dev/null)" ]; }
settings="$XDG_CONFIG_HOME/hushtray/hushtray.conf"

start_hushtray() {
    "$hushtray" >>"$work/hushtray.log" 2>&1 &
    app=$!
    pids+=("$app")
    wait_for_tray_icon "$work/hushtray.log"
}
stop_hushtray() {
    kill "$app"
    wait "$app" 2>/dev/null || true
}
menu_window() {
    local w HEIGHT
    for w in $(xdotool search --onlyvisible --class hushtray 2>/dev/null); do
        if [ "$w" != "$((icon))" ]; then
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
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    wait_for 10 has_menu || fail "the tray icon's context menu did not open"
    sleep 0.3
}
dialog_window() { xdotool search --onlyvisible --name '^Keyboard shortcut$' 2>/dev/null | head -n 1; }
has_dialog() { [ -n "$(dialog_window)" ]; }
no_dialog() { ! has_dialog; }

start_hushtray
# No keys until the person chooses some: nothing is grabbed at first.
grep -q '^Keys=' "$settings" 2>/dev/null && fail "keys were kept before any were chosen"

# "Keyboard shortcut…" is the first item after "Start at login" that can be
# chosen here ("Hide while sharing the screen" cannot without PipeWire).
open_menu
import -window root "$artifacts/shortcut-menu.png"
xdotool key Down Down Down Return
wait_for 10 has_dialog || fail "\"Keyboard shortcut…\" did not open the dialog"
dialog=$(dialog_window)
# No window manager here: the dialog takes the focus itself.
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
sleep 0.5
import -window root "$artifacts/shortcut-dialog-empty.png"
# The field has the focus: the keys go into it, and a second later they are
# taken.
xdotool key ctrl+alt+h
grep_keys() { grep -q '^Keys=Ctrl+Alt+H$' "$settings"; }
wait_for 10 grep_keys || fail "the keys pressed in the dialog were not kept: $(cat "$settings" 2>/dev/null)"
sleep 0.5
import -window root "$artifacts/shortcut-dialog.png"
xdotool key Escape
wait_for 10 no_dialog || fail "the dialog did not close"

# The menu shows the keys now.
open_menu
import -window root "$artifacts/shortcut-menu-bound.png"
xdotool key Escape
wait_for 10 no_menu || fail "the menu did not close"

# The keys hide and restore, wherever the focus is.
all_shown || fail "the Desktop changed before the shortcut was pressed"
xdotool key ctrl+alt+h
wait_for 10 all_hidden || fail "the shortcut did not hide the Desktop"
[ -e "$desktop/.Secret.txt" ] || fail "an item hidden before changed"
wait_for 5 has_record || fail "the shortcut's hide left no record"
sleep 1
import -window root "$artifacts/shortcut-hidden.png"
# The tray icon's tooltip says why the Desktop is empty (for a look at it).
eval "$(xdotool getwindowgeometry --shell "$icon")"
# The notification's balloon goes first: a click on it closes it.
xdotool mousemove $((X - 200)) $((Y + HEIGHT + 40)) click 1
sleep 0.5
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 1.5
import -window root "$artifacts/shortcut-tooltip.png"
xdotool mousemove 500 400
xdotool key ctrl+alt+h
wait_for 10 all_shown || fail "the shortcut pressed again did not restore the Desktop"
[ -e "$desktop/.Secret.txt" ] || fail "the restore showed an item hidden before the hide"
wait_for 5 bash -c "! ls '$XDG_STATE_HOME'/hushtray/desktop-*.json" || fail "the restore left a record"

# After a restart the same keys work without asking.
stop_hushtray
start_hushtray
sleep 0.5
xdotool key ctrl+alt+h
wait_for 10 all_hidden || fail "after a restart the kept keys did not hide the Desktop"
sleep 0.8
xdotool key ctrl+alt+h
wait_for 10 all_shown || fail "after a restart the kept keys did not restore the Desktop"

stop_hushtray
echo "PASS: the shortcut is chosen in the dialog, kept, hides and restores, and survives a restart"
