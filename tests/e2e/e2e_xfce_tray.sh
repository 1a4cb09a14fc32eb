#!/usr/bin/env bash
# e2e_xfce_tray.sh HUSHTRAY ARTIFACT_DIR top|bottom
#
# Hushtray under a StatusNotifierItem tray on X11: xfce4-panel's tray along
# the top or the bottom edge of a virtual display, under openbox, in a D-Bus
# session of its own. The tray tells nothing of where the icon is; a press on
# the eye must open the panel beside the tray, within reach of the icon (its
# nearest edge at most 50 px away), below it under a top panel and above it
# over a bottom one. Screenshots land in ARTIFACT_DIR.
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
    inner=1
    shift
else
    inner=0
fi
hushtray=$1
artifacts=$2
edge=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
case "$edge" in top | bottom) ;; *) echo "usage: $0 HUSHTRAY ARTIFACT_DIR top|bottom"; exit 2 ;; esac

source "$here/wait_for.sh"
source "$here/own_display.sh"
source "$here/private_session.sh"
source "$here/xfce_panel.sh"

if [ "$inner" -eq 0 ]; then
    require_tools Xvfb openbox xfce4-panel xdotool xprop import convert dbus-run-session
    mkdir -p "$artifacts"
    prepare_private_session 1024x600x24
    run_private_session "$here/e2e_xfce_tray.sh" -- "$hushtray" "$artifacts" "$edge"
fi

# ---- Inside the session -------------------------------------------------------
start_private_session_inner
fail() {
    echo "FAIL ($edge panel): $*"
    import -window root "$artifacts/xfce-$edge-failure.png" 2>/dev/null || true
    local log
    for log in openbox panel hushtray; do
        [ -f "$HOME/$log.log" ] && { echo "--- $log.log"; tail -n 30 "$HOME/$log.log"; }
    done
    exit 1
}

# The panel: a 28 px strip along the whole edge.
write_xfce_panel_layout "$edge" 28
start_openbox
start_xfce_panel 600
read -r ax ay aw ah < <(xfce_workarea)
case "$edge" in
top) strip_y=0 strip_h=$ay ;;
bottom) strip_y=$((ay + ah)) strip_h=$((600 - ay - ah)) ;;
esac
sleep 1
strip() { import -window root -crop "1024x${strip_h}+0+${strip_y}" +repage "$1"; }
strip "$HOME/strip-before.png"

mkdir -p "$HOME/Desktop"
echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
echo notes >"$HOME/Desktop/Notes.txt"
QT_QPA_PLATFORM=xcb "$hushtray" >"$HOME/hushtray.log" 2>&1 &
app=$!
pids+=($app)

# The eye: what changed in the panel's strip since the program started.
icon_box() {
    strip "$HOME/strip-now.png" &&
        convert "$HOME/strip-before.png" "$HOME/strip-now.png" -compose difference -composite \
            -threshold 5% -trim -format '%w %h %X %Y\n' info: 2>/dev/null
}
has_icon() {
    local w h x y
    read -r w h x y < <(icon_box) || return 1
    [ "$w" -gt 4 ] && [ "$w" -lt 100 ]
}
wait_for 20 has_icon || fail "the tray icon did not appear"
sleep 0.5
read -r iw ih ix iy < <(icon_box)
ix=${ix#+}
iy=$((${iy#+} + strip_y))
# The eye is drawn across the middle of a square icon: the icon's box is as
# tall as it is wide, around the eye.
iy=$((iy + ih / 2 - iw / 2))
ih=$iw
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
wait_for 10 xdotool search --onlyvisible --name '^Hushtray$' || fail "a press on the tray icon opened no panel"
panel=$(xdotool search --onlyvisible --name '^Hushtray$' | head -n 1)
sleep 0.7
eval "$(xdotool getwindowgeometry --shell "$panel")"
import -window root "$artifacts/xfce-$edge-panel-open.png"

# The gap between the panel and the icon, along each axis (0 when they
# overlap on that axis).
gap_x=$(( ix > X + WIDTH ? ix - (X + WIDTH) : (X > ix + iw ? X - (ix + iw) : 0) ))
gap_y=$(( iy > Y + HEIGHT ? iy - (Y + HEIGHT) : (Y > iy + ih ? Y - (iy + ih) : 0) ))
nearest=$(( gap_x > gap_y ? gap_x : gap_y ))
echo "xfce $edge: icon at ($ix,$iy) ${iw}x${ih}; panel at ($X,$Y) ${WIDTH}x${HEIGHT}; nearest edges ${nearest} px apart"
[ "$nearest" -le 50 ] || fail "the panel opened ${nearest} px from the icon"
case "$edge" in
top) [ "$Y" -ge $((iy + ih)) ] || fail "the panel is not below the icon" ;;
bottom) [ $((Y + HEIGHT)) -le "$iy" ] || fail "the panel is not above the icon" ;;
esac
# Inside the work area, clear of the desktop's panel.
[ "$Y" -ge "$ay" ] && [ $((Y + HEIGHT)) -le $((ay + ah)) ] || fail "the panel covers the desktop's panel"
[ "$X" -ge "$ax" ] && [ $((X + WIDTH)) -le $((ax + aw)) ] || fail "the panel is off the screen"

kill "$app"
wait "$app" 2>/dev/null || true
echo "e2e xfce ($edge panel): the panel opened ${nearest} px from the icon: all good"
