#!/usr/bin/env bash
# e2e_sway_tray.sh HUSHTRAY ARTIFACT_DIR
#
# Hushtray on a Wayland desktop with a StatusNotifierItem tray: sway, nested
# in Xvfb through its X11 back end so that xdotool can work the pointer, with
# waybar's tray along the top. The program runs natively on Wayland (no X
# display in its environment). A press on the eye opens the panel, which must
# float at its own width and list the scratch Desktop; "Hide all" renames
# every item; the tray menu's "Keyboard shortcut…" opens a window that floats
# at its own size (sway gives programs no global shortcut: it says which
# command to bind) and Escape closes it; "Quit Hushtray" ends the program
# with exit code 0. The tray item names its icon hushtray-status, which waybar draws from the
# installed copy's icon theme. Screenshots (grim) land in ARTIFACT_DIR.
#
# sway refuses to run as root: run as root, the test runs the desktop and the
# program as an unprivileged user of its own (created once with useradd).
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
source "$here/status_notifier_item.sh"

if [ "$inner" -eq 0 ]; then
    for tool in Xvfb sway swaymsg waybar grim xdotool convert dbus-run-session python3; do
        command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
    done
    qt_plugins=$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' 2>/dev/null | head -n 1)
    [ -n "$qt_plugins" ] || { echo "missing Qt's Wayland plugin, qt6-wayland (run scripts/test.sh)"; exit 1; }
    mkdir -p "$artifacts"

    work=$(mktemp -d)
    chmod 755 "$work"
    pids=()
    cleanup() {
        local pid
        for pid in "${pids[@]}" ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
        wait 2>/dev/null || true
        rm -rf "$work"
    }
    trap cleanup EXIT

    # An installed copy, readable by the test user whatever the build tree's
    # permissions.
    build=$(cd "$(dirname "$hushtray")/.." && pwd)
    cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; echo "FAIL: cmake --install failed"; exit 1; }
    chmod -R a+rX "$work/prefix"

    # The test user cannot reach into a private clone (a home folder of mode
    # 0700, root's own among them): this script, what it sources and the
    # sanitizers' suppressions file go with the program into the work folder.
    mkdir "$work/scripts"
    cp "$here/e2e_sway_tray.sh" "$here/wait_for.sh" "$here/own_display.sh" \
        "$here/status_notifier_item.sh" "$work/scripts/"
    readable_options() {
        local part parts out=()
        IFS=: read -ra parts <<<"$1"
        for part in "${parts[@]}"; do
            if [[ $part == suppressions=* ]]; then
                cp "${part#suppressions=}" "$work/scripts/$2.supp"
                part="suppressions=$work/scripts/$2.supp"
            fi
            out+=("$part")
        done
        local IFS=:
        echo "${out[*]}"
    }
    asan_options=$(readable_options "${ASAN_OPTIONS:-}" asan)
    lsan_options=$(readable_options "${LSAN_OPTIONS:-}" lsan)
    ubsan_options=$(readable_options "${UBSAN_OPTIONS:-}" ubsan)
    chmod -R a+rX "$work/scripts"

    start_own_display "$work" 1280x800x24 || exit 1

    # The session's own folders: its D-Bus daemon and the services it starts
    # see them as well.
    session="$work/session"
    mkdir -p "$session/runtime" "$session/home"
    chmod 700 "$session/runtime"
    run_as=()
    if [ "$(id -u)" -eq 0 ]; then
        user=hushtray-e2e
        id "$user" >/dev/null 2>&1 ||
            useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
        chown -R "$user" "$session"
        run_as=(runuser -u "$user" --)
    fi
    status=0
    # From the work folder: the build tree, ctest's folder, may be closed to
    # the test user too.
    cd "$work"
    "${run_as[@]}" env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="$display" NO_AT_BRIDGE=1 \
        ASAN_OPTIONS="$asan_options" LSAN_OPTIONS="$lsan_options" UBSAN_OPTIONS="$ubsan_options" \
        HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
        XDG_DATA_DIRS="$work/prefix/share:/usr/local/share:/usr/share" \
        XDG_CONFIG_HOME="$session/home/.config" XDG_CACHE_HOME="$session/home/.cache" \
        dbus-run-session -- bash "$work/scripts/e2e_sway_tray.sh" --inner \
        "$work/prefix/bin/hushtray" "$session" || status=$?
    cp "$session"/*.png "$artifacts/" 2>/dev/null || true
    exit "$status"
fi

# ---- Inside the test user's D-Bus session ------------------------------------
# ARTIFACT_DIR is the session folder here; HOME and XDG_RUNTIME_DIR lie in it.
work=$(mktemp -d -p "$artifacts")
pids=()
inner_cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    sleep 0.5
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap inner_cleanup EXIT

fail() {
    echo "FAIL: $*"
    grim "$artifacts/sway-failure.png" 2>/dev/null || true
    icon_box 2>/dev/null || true
    for log in sway waybar hushtray; do
        [ -f "$work/$log.log" ] && { echo "--- $log.log"; tail -n 30 "$work/$log.log"; }
    done
    exit 1
}

# A scratch Desktop in the session's home.
mkdir -p "$HOME/Desktop/Photos" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
desktop="$HOME/Desktop"
echo notes >"$desktop/Notes.txt"
echo report >"$desktop/Report.pdf"
echo secret >"$desktop/.Secret.txt"

# sway on an X11 window of 1024 x 768 at the root's corner, software
# rendering, no input devices of its own: the pointer comes through X.
cat >"$work/waybar.json" <<'JSON'
{ "layer": "top", "position": "top", "height": 26,
  "modules-left": [], "modules-center": [], "modules-right": ["tray"],
  "tray": { "icon-size": 18, "spacing": 4 } }
JSON
cat >"$work/waybar.css" <<'CSS'
* { border: none; border-radius: 0; min-height: 0; }
window#waybar { background: #303030; }
CSS
# No Xwayland: nothing here is an X client of sway, and an Xwayland that
# outlives sway for a moment keeps its X display's socket from the next
# test's Xvfb, which its clients then cannot reach.
cat >"$work/sway.conf" <<CONF
output * bg #202020 solid_color
xwayland disable
exec waybar -c $work/waybar.json -s $work/waybar.css >$work/waybar.log 2>&1
CONF
WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
sway_socket() { ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1; }
has_sway_socket() { [ -n "$(sway_socket)" ]; }
wait_for 20 has_sway_socket || fail "sway did not start"
wait_for 20 sh -c "ls '$XDG_RUNTIME_DIR'/wayland-* >/dev/null 2>&1" || fail "sway opened no Wayland socket"
export SWAYSOCK
SWAYSOCK=$(sway_socket)
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-* | grep -v lock | head -n 1)")
export WAYLAND_DISPLAY
# waybar's tray is the StatusNotifierItem host and watcher.
watcher_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher | grep -q true
}
wait_for 20 watcher_up || fail "waybar's tray did not start"

# Qt's Wayland plugin brings Mesa's EGL, which loads its software driver
# (swrast_dri.so) and unloads it again when Qt lets the EGL display go, before
# the leak check at exit. What the driver keeps in its own variables then
# looks leaked, from a module without a name that no suppression can match.
# A sanitizer build of the program gets the driver loaded from the start,
# after the sanitizer's runtime (which must come first), so that it stays.
keep_loaded=()
asan_runtime=$(ldd "$hushtray" | awk '$1 ~ /^libasan/ { print $3 }')
mesa_driver=$(find /usr/lib -path '*/dri/swrast_dri.so' 2>/dev/null | head -n 1)
if [ -n "$asan_runtime" ] && [ -n "$mesa_driver" ]; then
    keep_loaded=(LD_PRELOAD="$asan_runtime $mesa_driver")
fi

# The program natively on Wayland: no X display to fall back to.
env -u DISPLAY "${keep_loaded[@]}" QT_QPA_PLATFORM=wayland "$hushtray" >"$work/hushtray.log" 2>&1 &
app=$!
pids+=($app)

# The eye: whatever waybar's tray shows in the bar's strip, on the bar's
# background.
icon_box() {
    grim -g "0,0 1024x26" "$work/bar.png" &&
        convert "$work/bar.png" -fuzz 8% -trim -format '%w %h %X %Y\n' info: 2>/dev/null
}
has_icon() {
    local w h x y
    read -r w h x y < <(icon_box) || return 1
    [ "$w" -lt 100 ] && [ "$w" -gt 4 ]
}
wait_for 20 has_icon || fail "the tray icon did not appear"
sleep 0.5
read -r iw ih ix iy < <(icon_box)
ix=${ix#+}
iy=${iy#+}
icon_x=$((ix + iw / 2))
icon_y=$((iy + ih / 2))
grim "$artifacts/sway-tray.png"
# The eye by its name in the icon theme (the installed copy's, on
# XDG_DATA_DIRS), drawn by waybar in colour.
name=$(item_icon_name) || fail "the program's tray item did not register"
[ "$name" = "hushtray-status" ] || fail "the tray item names its icon \"$name\", not hushtray-status"
convert "$work/bar.png" -crop "${iw}x${ih}+${ix}+${iy}" +repage "$work/icon.png"
blue=$(blue_pixels "$work/icon.png")
[ "$blue" -gt 4 ] || fail "waybar's tray shows no eye in colour ($blue blue pixels)"

# The panel as sway sees it: floating or not, where, and the client's size.
panel_json() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node, floating):
    if node.get("name") == "Hushtray" and node.get("app_id") == "org.hushtray.Hushtray":
        r, w = node["rect"], node["window_rect"]
        print(int(floating), r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])
        sys.exit(0)
    for child in node.get("nodes", []):
        walk(child, False)
    for child in node.get("floating_nodes", []):
        walk(child, True)
walk(json.load(sys.stdin), False)
sys.exit(1)'
}
xdotool mousemove "$icon_x" "$icon_y" click 1
wait_for 10 panel_json || fail "a press on the tray icon opened no panel"
sleep 0.7
read -r floating px py pw ph < <(panel_json)
grim "$artifacts/sway-panel-open.png"
[ "$floating" -eq 1 ] || fail "the panel is tiled, not floating (${pw}x${ph})"
[ "$pw" -eq 291 ] || fail "the panel is $pw wide, not 291"
echo "sway: icon at ($ix,$iy) ${iw}x${ih}; panel floating at ($px,$py) ${pw}x${ph}"

# "Hide all" at (20, 14) in the content under the 22 px title bar.
xdotool mousemove $((px + 66)) $((py + 22 + 25)) click 1
for name in Notes.txt Report.pdf Photos; do
    wait_for 10 test -e "$desktop/.$name" || fail "Hide all did not hide $name"
done
[ -e "$desktop/.Secret.txt" ] || fail "an already hidden item changed"
sleep 0.5
grim "$artifacts/sway-panel-hidden.png"

# The tray menu (drawn by waybar): its last item is "Quit Hushtray".
grim "$work/before-menu.png"
xdotool mousemove "$icon_x" "$icon_y" click 3
menu_box() {
    grim "$work/menu.png" &&
        convert "$work/before-menu.png" "$work/menu.png" -compose difference -composite \
            -threshold 5% -trim -format '%w %h %X %Y\n' info: 2>/dev/null
}
has_menu() {
    local w h x y
    read -r w h x y < <(menu_box) || return 1
    [ "$h" -gt 40 ]
}
wait_for 10 has_menu || fail "the tray icon's menu did not open"
sleep 0.5
read -r mw mh mx my < <(menu_box)
mx=${mx#+}
my=${my#+}
grim "$artifacts/sway-tray-menu.png"

# "Keyboard shortcut…", three items above the last: sway gives programs no
# global shortcut, and the window that says which command to bind floats at
# its own size.
xdotool mousemove $((mx + 30)) $((my + mh - 14 - 3 * (mh - 28) / 6))
sleep 0.3
xdotool click 1
shortcut_window_floats() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def floating(node):
    for child in node.get("floating_nodes", []):
        yield child
    for child in node.get("nodes", []):
        yield from floating(child)
sys.exit(0 if any((n.get("name") or "").startswith("Keyboard shortcut")
                  for n in floating(json.load(sys.stdin))) else 1)'
}
wait_for 10 shortcut_window_floats || fail "the keyboard shortcut window did not open floating"
sleep 0.5
grim "$artifacts/sway-shortcut-help.png"
xdotool key Escape
wait_for 10 bash -c "! swaymsg -t get_tree | grep -q '\"name\": \"Keyboard shortcut'" ||
    fail "Escape did not close the keyboard shortcut window"
sleep 0.5
xdotool mousemove "$icon_x" "$icon_y" click 3
wait_for 10 has_menu || fail "the tray icon's menu did not open again"
sleep 0.5
read -r mw mh mx my < <(menu_box)
mx=${mx#+}
my=${my#+}
xdotool mousemove $((mx + 30)) $((my + mh - 14))
sleep 0.3
xdotool click 1

for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "Quit Hushtray did not end the program"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with code $status"
echo "e2e sway: icon in waybar's tray, floating 291-wide panel, Hide all, Quit from the tray menu (exit 0): all good"
