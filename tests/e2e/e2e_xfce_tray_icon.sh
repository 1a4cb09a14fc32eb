#!/usr/bin/env bash
# e2e_xfce_tray_icon.sh HUSHTRAY ARTIFACT_DIR
#
# The tray eye by name on xfce4-panel's StatusNotifierItem tray, with the
# program installed (its icons on XDG_DATA_DIRS, where the panel looks too):
# with "Request symbolic icons" on, the panel draws hushtray-status-symbolic
# in its own text colour, dark on the light panel and light on the dark one
# (the panel started again in its dark mode); with it off, the eye in
# colour. Screenshots of the tray land in ARTIFACT_DIR.
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
    inner=1
    shift
else
    inner=0
fi
hushtray=$1
artifacts=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/wait_for.sh"
source "$here/own_display.sh"
source "$here/private_session.sh"
source "$here/xfce_panel.sh"
source "$here/status_notifier_item.sh"

if [ "$inner" -eq 0 ]; then
    require_tools Xvfb openbox xfce4-panel xfconf-query xdotool xprop import convert dbus-run-session
    mkdir -p "$artifacts"
    prepare_private_session 800x200x24
    # An installed copy: its icon theme files where the panel finds them.
    build=$(cd "$(dirname "$hushtray")/.." && pwd)
    cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; echo "FAIL: cmake --install failed"; exit 1; }
    run_private_session "$here/e2e_xfce_tray_icon.sh" \
        XDG_DATA_DIRS="$work/prefix/share:/usr/local/share:/usr/share" \
        -- "$work/prefix/bin/hushtray" "$artifacts"
fi

# ---- Inside the session -------------------------------------------------------
start_private_session_inner
fail() {
    echo "FAIL: $*"
    import -window root "$artifacts/xfce-icon-failure.png" 2>/dev/null || true
    local log
    for log in openbox panel hushtray; do
        [ -f "$HOME/$log.log" ] && { echo "--- $log.log"; tail -n 30 "$HOME/$log.log"; }
    done
    exit 1
}

# A 32 px panel along the top, light at first, whose tray asks for symbolic
# icons.
write_xfce_panel_layout top 32 '<property name="dark-mode" type="bool" value="false"/>' \
    '<property name="symbolic-icons" type="bool" value="true"/>
      <property name="icon-size" type="int" value="22"/>'
start_openbox
start_xfce_panel 200
read -r _ strip_h _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{ print $2, $4 }')
sleep 1
strip() { import -window root -crop "800x${strip_h}+0+0" +repage "$1"; }
strip "$HOME/strip-before.png"

mkdir -p "$HOME/Desktop"
echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
QT_QPA_PLATFORM=xcb "$hushtray" >"$HOME/hushtray.log" 2>&1 &
pids+=($!)

# The program names its icon: the tray item's IconName over D-Bus.
has_item() { [ -n "$(item_icon_name)" ]; }
wait_for 20 has_item || fail "the program's tray item did not register"
name=$(item_icon_name)
[ "$name" = "hushtray-status" ] || fail "the tray item names its icon \"$name\", not hushtray-status"

# The icon: what changed in the panel's strip since the program started.
icon_box() {
    strip "$HOME/strip-now.png" &&
        convert "$HOME/strip-before.png" "$HOME/strip-now.png" -compose difference -composite \
            -threshold 3% -trim -format '%w %h %X %Y\n' info: 2>/dev/null
}
has_icon() {
    local w h x y
    read -r w h x y < <(icon_box) || return 1
    [ "$w" -gt 4 ] && [ "$w" -lt 60 ]
}

# icon_look NAME: saves the icon where it first showed (`box`, 8 px around
# it) as ARTIFACT_DIR/NAME.png and sets `ink_min`, `ink_max` (luma 0-255 of
# the icon's pixels), `ground` (the panel's luma beside it) and `blue` (how
# many pixels are a saturated blue: the iris in colour).
icon_look() {
    local w h x y
    read -r w h x y <<<"$box"
    import -window root -crop "$((w + 16))x$((h + 16))+$((x - 8))+$((y - 8))" +repage "$artifacts/$1.png"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$HOME/icon.png"
    ground=$(convert "$artifacts/$1.png" -crop 4x4+0+0 +repage -colorspace Gray -format '%[fx:int(255*mean)]' info:)
    read -r ink_min ink_max < <(convert "$HOME/icon.png" -colorspace Gray \
        -format '%[fx:int(255*minima)] %[fx:int(255*maxima)]\n' info:)
    blue=$(blue_pixels "$HOME/icon.png")
    echo "$1: icon ${w}x${h} at ($x,$y); ink $ink_min-$ink_max on $ground; blue pixels $blue"
}

# Light panel: the symbolic eye in the panel's dark text colour, no blue.
wait_for 20 has_icon || fail "the tray icon did not appear"
sleep 1
# Where it is: the panel's colours change below, its place does not.
box=$(icon_box | sed 's/+//g')
icon_look xfce-symbolic-light
[ "$ground" -gt 150 ] || fail "the panel is not light ($ground)"
[ "$blue" -eq 0 ] || fail "the symbolic eye is drawn in colour on the light panel"
[ "$ink_min" -lt $((ground - 100)) ] || fail "the symbolic eye is not dark on the light panel"

# Dark panel: the panel started again in its dark mode (the tray draws its
# icons for the colours it has when it loads them), the program still
# running. The eye turns light.
xfconf-query -c xfce4-panel -p /panels/dark-mode -s true
xfce4-panel --restart >>"$HOME/panel.log" 2>&1
dark() {
    icon_look xfce-symbolic-dark >/dev/null
    [ "$ground" -lt 100 ] && [ "$ink_max" -gt $((ground + 100)) ]
}
wait_for 20 dark || { icon_look xfce-symbolic-dark; fail "the symbolic eye did not turn light on the dark panel"; }
icon_look xfce-symbolic-dark
[ "$blue" -eq 0 ] || fail "the symbolic eye is drawn in colour on the dark panel"

# Symbolic icons off: the eye in colour, by the same name.
xfconf-query -c xfce4-panel -p /plugins/plugin-2/symbolic-icons -s false
colour() {
    icon_look xfce-colour-dark >/dev/null
    [ "$blue" -gt 4 ]
}
wait_for 20 colour || { icon_look xfce-colour-dark; fail "the eye is not in colour with symbolic icons off"; }
icon_look xfce-colour-dark
echo "e2e xfce tray icon: by name, symbolic dark on light and light on dark, in colour otherwise: all good"
