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

if [ "$inner" -eq 0 ]; then
    for tool in Xvfb openbox xfce4-panel xdotool xprop import convert dbus-run-session; do
        command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
    done
    mkdir -p "$artifacts"
    work=$(mktemp -d)
    xvfb_pid=""
    trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; wait 2>/dev/null || true; remove_session_work "$work" "$work/runtime"' EXIT
    start_own_display "$work" 1024x600x24 || exit 1
    # The session's folders are set before its D-Bus daemon starts: the
    # settings daemon it starts for the panel reads the panel's layout there.
    mkdir -p "$work/home/.config" "$work/runtime"
    chmod 700 "$work/runtime"
    env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="$display" NO_AT_BRIDGE=1 HOME="$work/home" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
        XDG_RUNTIME_DIR="$work/runtime" \
        dbus-run-session -- bash "$here/e2e_xfce_tray.sh" --inner "$hushtray" "$artifacts" "$edge"
    exit $?
fi

# ---- Inside the session -------------------------------------------------------
pids=()
inner_cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap inner_cleanup EXIT
fail() {
    echo "FAIL ($edge panel): $*"
    import -window root "$artifacts/xfce-$edge-failure.png" 2>/dev/null || true
    local log
    for log in openbox panel hushtray; do
        [ -f "$HOME/$log.log" ] && { echo "--- $log.log"; tail -n 30 "$HOME/$log.log"; }
    done
    exit 1
}

# The panel: a 28 px strip along the whole edge holding a spacer and the
# tray, which hosts StatusNotifierItems (and XEmbed icons).
case "$edge" in
top) snap=6 ;;
bottom) snap=8 ;;
esac
channel="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
mkdir -p "$channel"
cat >"$channel/xfce4-panel.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=$snap;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="28"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray"/>
  </property>
</channel>
XML

openbox >"$HOME/openbox.log" 2>&1 &
pids+=($!)
wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
xfce4-panel >"$HOME/panel.log" 2>&1 &
pids+=($!)
watcher_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher | grep -q true
}
wait_for 20 watcher_up || fail "xfce4-panel's tray did not start"
# The panel reserves its strip: the work area leaves it out.
workarea() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{ print $1, $2, $3, $4 }'; }
reserved() {
    local x y w h
    read -r x y w h < <(workarea)
    [ "$h" -lt 600 ]
}
wait_for 20 reserved || fail "the panel reserved no strip of the screen"
read -r ax ay aw ah < <(workarea)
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
