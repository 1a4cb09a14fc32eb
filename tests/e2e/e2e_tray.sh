#!/usr/bin/env bash
# e2e_tray.sh HUSHTRAY ARTIFACT_DIR
#
# Starts a virtual display with a tray, runs Hushtray on a scratch Desktop and
# uses it with the pointer and the keyboard: open the panel from the tray
# icon, Down and Return on the second row, "Hide all", double-click a row,
# "Check for updates" and "Start at login" from the tray menu, Escape, "Quit".
# Checks the files and the exit code, and keeps screenshots of the open panel
# in ARTIFACT_DIR.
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
    import -window root "$artifacts/e2e-failure.png" 2>/dev/null || true
    exit 1
}

start_virtual_desktop 91 140 || fail "the virtual desktop did not start"

# A scratch home with its own Desktop.
use_scratch_home
desktop="$HOME/Desktop"
mkdir -p "$desktop/Photos"
echo notes >"$desktop/Notes.txt"
echo report >"$desktop/Report.pdf"
echo secret >"$desktop/.Secret.txt"

# An installed copy of the program whose update settings name a feed served
# here on loopback; the build tree's own settings stay as they are.
build=$(cd "$(dirname "$hushtray")/.." && pwd)
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed"
settings=$(find "$prefix" -name update.ini | head -n 1)
[ -n "$settings" ] || fail "the installed tree has no update settings"
feed="$work/feed"
mkdir -p "$feed"
port=$((20000 + RANDOM % 20000))
cat >"$feed/appcast.xml" <<FEED
<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Hushtray</title>
    <item>
      <title>Hushtray 9.9.9</title>
      <sparkle:version>9.9.9</sparkle:version>
      <sparkle:shortVersionString>9.9.9</sparkle:shortVersionString>
      <sparkle:releaseNotesLink>http://127.0.0.1:$port/notes.html</sparkle:releaseNotesLink>
      <enclosure url="http://127.0.0.1:$port/hushtray-9.9.9.tar.gz" length="5"
                 sparkle:edSignature="AAAA" type="application/octet-stream"/>
    </item>
  </channel>
</rss>
FEED
echo "<p>Faster and kinder.</p>" >"$feed/notes.html"
printf '[Update]\nFeedURL="http://127.0.0.1:%s/appcast.xml"\nPublicEDKey=""\n' "$port" >"$settings"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$feed" >"$work/http.log" 2>&1 &
pids+=($!)
wait_for 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" || fail "the feed server did not start"
hushtray="$prefix/bin/hushtray"

"$hushtray" >"$work/hushtray.log" 2>&1 &
app=$!
pids+=($app)

# The tray icon: the program's window embedded into trayer's panel.
wait_for_tray_icon "$work/hushtray.log"

# The panel opens.
open_panel_from_tray
import -window root "$artifacts/panel-open.png"

# The keyboard works at once: Down, Return toggles the second row's item.
# Rows come folders first, then by name: Photos, Notes.txt, Report.pdf,
# Secret.txt.
second=Notes.txt
toggled=.Notes.txt
xdotool key Down Return
wait_for 10 test -e "$desktop/$toggled" || fail "Down, Return did not toggle the second item ($second)"
# Where the file system refuses the no-replace rename, the new name is a
# second link until the old one is removed: wait for it to go.
wait_for 10 test ! -e "$desktop/$second" || fail "the second item kept its old name too"
sleep 0.3
import -window root "$artifacts/panel-keyboard.png"
# Return again puts it back.
xdotool key Return
wait_for 10 test -e "$desktop/$second" || fail "Return did not toggle the second item back"

title=22
# "Hide all" at (20, 14), 92 x 22.
xdotool mousemove $((panel_x + 66)) $((panel_y + title + 25)) click 1
wait_for 10 test -e "$desktop/.Notes.txt" || fail "Hide all did not hide Notes.txt"
wait_for 10 test -e "$desktop/.Report.pdf" || fail "Hide all did not hide Report.pdf"
wait_for 10 test -e "$desktop/.Photos" || fail "Hide all did not hide Photos"
[ -e "$desktop/.Secret.txt" ] || fail "an already hidden item changed"
# What it hid is recorded, for the user's eyes only. The record is written
# once the renames are done, so it may come a moment after the last of them.
hide_record() { ls "$XDG_STATE_HOME"/hushtray/desktop-*.json 2>/dev/null | head -n 1; }
has_hide_record() { [ -n "$(hide_record)" ]; }
wait_for 10 has_hide_record || fail "Hide all left no record in $XDG_STATE_HOME/hushtray"
record=$(hide_record)
[ "$(stat -c %a "$record")" = 600 ] || fail "the record's mode is $(stat -c %a "$record"), not 600"
grep -q '"\.Notes\.txt"' "$record" || fail "the record does not name .Notes.txt"
if grep -q 'Secret' "$record"; then fail "the record names .Secret.txt, which was hidden before"; fi
sleep 0.5
import -window root "$artifacts/panel-hidden.png"

# Double-click the first row: its item is shown again.
xdotool mousemove $((panel_x + 150)) $((panel_y + title + 74 + 16))
sleep 0.2
xdotool click --repeat 2 --delay 60 1
shown() { ls -A "$desktop" | grep -cv '^\.' || true; }
one_shown() { [ "$(shown)" -eq 1 ]; }
wait_for 10 one_shown ||
    fail "a double-click did not show exactly one item ($(ls -A "$desktop" | tr '\n' ' '))"
sleep 0.3
import -window root "$artifacts/panel-row-shown.png"

eval "$(xdotool getwindowgeometry --shell "$icon")"
menu_window() {
    # Any other visible window of the program: not the panel, not the icon
    # (xdotool prints window ids in decimal).
    local w
    for w in $(xdotool search --onlyvisible --class hushtray 2>/dev/null); do
        if [ "$w" != "$panel" ] && [ "$w" != "$((icon))" ]; then
            echo "$w"
            return
        fi
    done
}
has_menu() { [ -n "$(menu_window)" ]; }

# "Start at login", the menu's second item, writes the autostart entry: it
# runs the program found in PATH by its name, else this copy by its path.
open_menu() {
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    wait_for 10 has_menu || fail "the tray icon's context menu did not open"
    menu=$(menu_window)
    eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M/')"
}
no_menu() { ! has_menu; }
open_menu
xdotool mousemove $((MX + 30)) $((MY + 36)) click 1
entry="$XDG_CONFIG_HOME/autostart/org.hushtray.Hushtray.desktop"
wait_for 10 test -f "$entry" || fail "\"Start at login\" wrote no $entry"
expected_exec=$hushtray
if command -v hushtray >/dev/null; then
    expected_exec=hushtray
fi
grep -qxF "Exec=$expected_exec" "$entry" || fail "the autostart entry runs $(grep '^Exec=' "$entry")"
# Opened again, the menu shows the item checked.
wait_for 10 no_menu || fail "the context menu stayed open"
open_menu
sleep 0.3
import -window root "$artifacts/tray-menu-start-at-login.png"
xdotool key Escape
wait_for 10 no_menu || fail "the context menu did not close"

# "Check for updates" from the tray icon's context menu reaches the feed.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
wait_for 10 has_menu || fail "the tray icon's context menu did not open"
menu=$(menu_window)
eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M/')"
import -window root "$artifacts/tray-menu.png"
# The first item is "Check for updates".
xdotool mousemove $((MX + 30)) $((MY + 14)) click 1
wait_for 15 xdotool search --onlyvisible --name '^Software Update$' || fail "the updater window did not open"
wait_for 15 grep -q 'GET /appcast.xml' "$work/http.log" || fail "the feed was not fetched"
wait_for 15 grep -q 'GET /notes.html' "$work/http.log" || fail "the release notes were not fetched"
sleep 0.5
import -window root "$artifacts/update-found.png"
xdotool search --onlyvisible --name '^Software Update$' | while read -r w; do xdotool windowunmap "$w"; done

# Escape closes the panel: brought back by the tray icon, it has the keyboard.
open_panel_from_tray "the panel, brought back,"
xdotool key Escape
panel_gone() { ! xdotool search --onlyvisible --name '^Hushtray$' >/dev/null 2>&1; }
wait_for 10 panel_gone || fail "Escape did not close the panel"
kill -0 "$app" 2>/dev/null || fail "the program ended with the panel"

# A fresh panel from the tray icon.
open_panel_from_tray "the panel, pressed for again,"

# "Quit" at (179, 14).
xdotool mousemove $((panel_x + 225)) $((panel_y + title + 25)) click 1
status=0
for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    fail "Quit did not end the program"
fi
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with code $status"
sleep 0.3
if has_icon; then
    fail "the tray icon is still there after Quit"
fi
echo "e2e: panel from the tray, Down Return, Hide all, double-click, update check on a loopback feed, Start at login, Escape, Quit (exit 0): all good"
