#!/usr/bin/env bash
# e2e_icon_places.sh HUSHTRAY HUSHCTL ARTIFACT_DIR pcmanfm-qt|xfdesktop
#
# Icon places on a real desktop: pcmanfm-qt's desktop (LXQt) or xfdesktop
# (XFCE), under openbox on a virtual display, in a D-Bus session of its own
# with a scratch home. Four icons (with a space, "=" and "[" in their names)
# are placed through the desktop's own file before it starts. After Hide all
# and restore, Hide all and Show all, and a hide and show of one item (with
# hushctl, and with the panel's buttons and a row toggled by keyboard), every
# icon must stand where it stood: the icon area's pixels are the same as
# before, within a small tolerance for antialiasing. The desktop must have
# taken each hide in between (its icons went). Screenshots of every step
# land in ARTIFACT_DIR.
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
    inner=1
    shift
else
    inner=0
fi
hushtray=$1
hushctl=$2
artifacts=$3
desktop=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
case "$desktop" in pcmanfm-qt | xfdesktop) ;; *)
    echo "usage: $0 HUSHTRAY HUSHCTL ARTIFACT_DIR pcmanfm-qt|xfdesktop"
    exit 2
    ;;
esac

source "$here/wait_for.sh"
source "$here/own_display.sh"
source "$here/private_session.sh"

if [ "$inner" -eq 0 ]; then
    require_tools Xvfb openbox "$desktop" xdotool xprop import compare dbus-run-session
    mkdir -p "$artifacts"
    prepare_private_session 1024x600x24
    run_private_session "$here/e2e_icon_places.sh" -- "$hushtray" "$hushctl" "$artifacts" "$desktop"
fi

# ---- Inside the session -------------------------------------------------------
pids=()
# The desktop's process: the test starts the first, Hushtray starts the
# later ones (detached): each is found by its name and this display.
desktop_pids() {
    local pid
    for pid in $(pgrep -u "$(id -u)" -x "$desktop" || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$pid"
    done
    return 0
}
inner_cleanup() {
    local pid
    for pid in "${pids[@]}" $(desktop_pids); do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap inner_cleanup EXIT
shots="$artifacts/icon-places-$desktop"
fail() {
    echo "FAIL ($desktop): $*"
    import -window root "$shots-failure.png" 2>/dev/null || true
    local log
    for log in openbox desktop hushtray; do
        [ -f "$HOME/$log.log" ] && { echo "--- $log.log"; tail -n 30 "$HOME/$log.log"; }
    done
    [ -n "${places_file:-}" ] && [ -f "$places_file" ] && { echo "--- $places_file"; cat "$places_file"; }
    exit 1
}

mkdir -p "$HOME/Desktop"
echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
# xfdesktop reads a group's name up to the first "]": it keeps no place for
# a name with one, after any restart of its own.
case "$desktop" in
pcmanfm-qt) odd="[br]" ;;
xfdesktop) odd="[draft" ;;
esac
names=("alpha" "beta gamma" "x=y" "$odd")
for name in "${names[@]}"; do echo "$name" >"$HOME/Desktop/$name"; done

# The places, through the desktop's own file, away from the left column
# where either desktop puts an icon it has no place for (and where the
# panel opens).
case "$desktop" in
pcmanfm-qt)
    profile="$XDG_CONFIG_HOME/pcmanfm-qt/lxqt"
    mkdir -p "$profile"
    places_file="$profile/desktop-items-0.conf"
    cat >"$places_file" <<'INI'
[alpha]
pos=@Point(500 60)

[beta%20gamma]
pos=@Point(700 260)

[x%3Dy]
pos=@Point(900 60)

[%5Bbr%5D]
pos=@Point(500 400)
INI
    ;;
xfdesktop)
    rc="$XDG_CONFIG_HOME/xfce4/desktop"
    mkdir -p "$rc" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    places_file="$rc/icons.screen0-1024x600.rc"
    cat >"$places_file" <<INI
[xfdesktop-version-4.10.3+-rcfile_format]
4.10.3+=true

[$HOME/Desktop/alpha]
row=0
col=5

[$HOME/Desktop/beta gamma]
row=2
col=7

[$HOME/Desktop/x=y]
row=0
col=8

[$HOME/Desktop/$odd]
row=3
col=5
INI
    ln -s "$places_file" "$rc/icons.screen.latest.rc"
    # Only the Desktop folder's own items: no Home, File System or Trash.
    cat >"$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-desktop" version="1.0">
  <property name="desktop-icons" type="empty">
    <property name="file-icons" type="empty">
      <property name="show-home" type="bool" value="false"/>
      <property name="show-filesystem" type="bool" value="false"/>
      <property name="show-trash" type="bool" value="false"/>
      <property name="show-removable" type="bool" value="false"/>
    </property>
  </property>
</channel>
XML
    ;;
esac

start_openbox
case "$desktop" in
pcmanfm-qt) pcmanfm-qt --desktop --profile=lxqt >"$HOME/desktop.log" 2>&1 & ;;
xfdesktop) xfdesktop >"$HOME/desktop.log" 2>&1 & ;;
esac
pids+=($!)

# The icon area: right of where the panel opens.
area=(-crop 704x600+320+0 +repage)
source "$here/icon_area.sh"
same() { [ "$(differing)" -le 40 ]; }
changed() { [ "$(differing)" -gt 80 ]; }
has_icons() {
    shot "$HOME/now.png" && [ "$(convert "$HOME/now.png" -threshold 50% -format '%[fx:mean>0.001]' info:)" = 1 ]
}
wait_for 30 has_icons || fail "the desktop showed no icons"
# Settled: the same picture twice, a second apart.
sleep 2
shot "$shots-before.png"
sleep 1
same || fail "the desktop did not settle"
import -window root "$artifacts/icon-places-$desktop-desktop.png"

# expect_back STEP: every icon back where it stood; keeps the picture.
expect_back() {
    wait_for 30 same || {
        shot "$shots-after-$1.png"
        compare -fuzz 8% "$shots-before.png" "$shots-after-$1.png" "$shots-diff-$1.png" || true
        fail "after $1 the icons stand elsewhere ($(differing) pixels differ)"
    }
    shot "$shots-after-$1.png"
    echo "$desktop: after $1 every icon stands where it stood"
}
# expect_gone STEP: the desktop took the hide (its icons went).
expect_gone() { wait_for 15 changed || fail "the desktop did not take $1"; sleep 1.5; }

"$hushctl" hide-all || fail "hushctl hide-all failed"
expect_gone "hushctl hide-all"
"$hushctl" restore || fail "hushctl restore failed"
expect_back "hushctl-restore"

"$hushctl" hide-all || fail "hushctl hide-all failed"
expect_gone "hushctl hide-all"
"$hushctl" show-all || fail "hushctl show-all failed"
expect_back "hushctl-show-all"

"$hushctl" hide "x=y" || fail "hushctl hide failed"
expect_gone "hushctl hide"
"$hushctl" show "x=y" || fail "hushctl show failed"
expect_back "hushctl-show-one"

# The panel: without a tray it opens as a window at start-up, and says so
# once in a box of its own (the smaller "Hushtray" window).
open_panel() {
    QT_QPA_PLATFORM=xcb "$hushtray" >>"$HOME/hushtray.log" 2>&1 &
    app=$!
    pids+=($app)
    two_windows() { [ "$(xdotool search --onlyvisible --name '^Hushtray$' | wc -l)" -ge 2 ]; }
    find_panel_and_note() {
        panel=""
        note=""
        local window
        for window in $(xdotool search --onlyvisible --name '^Hushtray$' 2>/dev/null); do
            HEIGHT=0
            eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)"
            if [ "$HEIGHT" -gt 200 ]; then panel=$window; elif [ "$HEIGHT" -gt 0 ]; then note=$window; fi
        done
        [ -n "$panel" ] && [ -n "$note" ]
    }
    wait_for 20 two_windows || fail "the panel and its note did not open"
    sleep 1
    # A window that goes while xdotool walks the tree (a tooltip, the
    # desktop's own) ends its search early: looked for again until found.
    wait_for 10 find_panel_and_note || fail "no panel among the windows"
    xdotool windowactivate --sync "$note" key Return
    wait_for 10 sh -c '[ "$(xdotool search --onlyvisible --name "^Hushtray$" | wc -l)" -eq 1 ]' ||
        fail "the note did not close"
    # Out of the icon area.
    xdotool windowmove --sync "$panel" 0 0
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$panel")"
    [ $((X + WIDTH)) -le 320 ] || fail "the panel covers the icon area"
}
open_panel
# Panel coordinates: the content starts under the 22 px title bar.
press() { xdotool mousemove $((X + $1)) $((Y + 22 + $2)) click 1; }
hide_all() { press 66 25; }
show_all() { press 66 59; }
# "x=y" by keyboard: its first letter moves the cursor to it, Return toggles
# it as a double-click does (the rows' order changes with the names).
toggle_x() {
    xdotool windowactivate --sync "$panel"
    sleep 0.3
    xdotool type x
    sleep 0.3
    xdotool key Return
}

hide_all
expect_gone "the panel's Hide all"
import -window root "$artifacts/icon-places-$desktop-panel-hidden.png"
"$hushctl" restore || fail "hushctl restore failed"
expect_back "panel-hide-all-restore"

hide_all
expect_gone "the panel's Hide all"
show_all
expect_back "panel-show-all"

toggle_x
expect_gone "the panel's row toggle"
toggle_x
expect_back "panel-row-toggle"
# A desktop that shows hidden files: hushctl says so and hides all the same,
# and a panel opened then says so in a line above the list.
case "$desktop" in
pcmanfm-qt) printf '[Desktop]\nShowHidden=true\n' >"$profile/settings.conf" ;;
xfdesktop) xfconf-query -c xfce4-desktop -p /desktop-icons/show-hidden-files -n -t bool -s true ;;
esac
# xfconfd writes its file a moment after the change.
says_so() {
    "$hushctl" hide alpha 2>"$HOME/hide.err" && "$hushctl" show alpha &&
        grep -q "shows hidden files" "$HOME/hide.err"
}
wait_for 30 says_so || fail "hushctl did not say that hidden files show: $(cat "$HOME/hide.err")"
kill "$app"
wait "$app" 2>/dev/null || true
# pcmanfm-qt writes its settings as it has them when it stops (the show
# above restarted it): the setting is made again, as its preferences would.
case "$desktop" in
pcmanfm-qt) printf '[Desktop]\nShowHidden=true\n' >"$profile/settings.conf" ;;
esac
open_panel
import -window "$panel" "$artifacts/icon-places-$desktop-panel-notice.png"
[ "$(convert "$artifacts/icon-places-$desktop-panel-notice.png" -crop 280x14+5+96 +repage \
    -fx 'r>0.7 && g>0.6 && b<0.6' -format '%[fx:mean>0.002]' info:)" = 1 ] ||
    fail "the panel shows no notice line"
echo "e2e icon places ($desktop): all good"
