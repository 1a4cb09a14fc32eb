# Sourced by the end-to-end test and by bench/app_bench.sh: a virtual X
# display with a tray along its top edge, a scratch home, and clean-up of
# everything started. Sets `work` (a scratch folder) and `pids` (processes to
# end on exit); callers add their own processes to `pids`.

work=$(mktemp -d)
pids=()
virtual_desktop_cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap virtual_desktop_cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

# The window a program of the given class embedded into trayer's panel: its
# tray icon. Empty when there is none.
tray_icon_of() {
    xwininfo -root -tree |
        awk -v cls="(\"$1\" \"$1\")" '/"panel": \("panel"/ { inside = 1; next }
             inside && index($0, cls) { print $1; exit }'
}

# wait_for_tray_icon LOG: waits for the program's icon in trayer's panel and
# sets `icon` to its window; prints LOG and fails (the caller's `fail`) when
# none comes.
has_icon() { [ -n "$(tray_icon_of hushtray)" ]; }
wait_for_tray_icon() {
    wait_for 15 has_icon || { cat "$1"; fail "the tray icon did not appear"; }
    icon=$(tray_icon_of hushtray)
    sleep 0.5
}

# open_panel_from_tray [WHAT]: presses the middle of the tray icon (`icon`)
# and waits for the panel. Sets `panel` to its window and `panel_x`,
# `panel_y` to its top left corner; X, Y, WIDTH and HEIGHT keep the icon's
# geometry. WHAT names the panel in the failure message.
open_panel_from_tray() {
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
    wait_for 10 xdotool search --onlyvisible --name '^Hushtray$' || fail "${1:-the panel} did not open"
    panel=$(xdotool search --onlyvisible --name '^Hushtray$' | head -n 1)
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$panel" | sed 's/^/P/')"
    panel_x=$PX
    panel_y=$PY
}

tray_running() { xwininfo -root -tree | grep -q '"panel": ("panel"'; }

# start_virtual_desktop FIRST LAST: Xvfb on a free display numbered FIRST to
# LAST (exported as DISPLAY) and trayer along its top edge. Says what failed
# and returns 1 when either does not start.
start_virtual_desktop() {
    local n display=""
    for n in $(seq "$1" "$2"); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            display=":$n"
            break
        fi
    done
    [ -n "$display" ] || { echo "no free X display"; return 1; }
    export DISPLAY=$display
    Xvfb "$display" -screen 0 1024x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for 30 xwininfo -root || { echo "Xvfb did not start"; return 1; }
    # A tray along the top edge, as a desktop panel would have.
    trayer --edge top --align right --widthtype pixel --width 96 --height 24 \
        --heighttype pixel --SetDockType false --transparent false --tint 0x303030 \
        >"$work/trayer.log" 2>&1 &
    pids+=($!)
    wait_for 30 tray_running || { echo "trayer did not start"; return 1; }
}

# use_scratch_home: a home in $work/home whose Desktop folder is
# $work/home/Desktop (printed), with a private runtime and state folder; the variables
# the program reads are exported, and it is told to use X11 and no session bus.
use_scratch_home() {
    local home="$work/home"
    mkdir -p "$home/Desktop" "$home/.config" "$work/runtime"
    chmod 700 "$work/runtime"
    echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$home/.config/user-dirs.dirs"
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/runtime"
    export XDG_STATE_HOME="$home/.local/state"
    export DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb
}
