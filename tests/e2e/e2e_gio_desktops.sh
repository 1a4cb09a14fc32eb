#!/usr/bin/env bash
# e2e_gio_desktops.sh HUSHCTL ARTIFACT_DIR ding|caja
#
# Icon places on the real desktops that keep them in GIO metadata by path:
# GNOME's desktop icons (DING, the ding@rastersoft.com extension) under a
# real `gnome-shell --x11`, or Caja's desktop (`caja -n --force-desktop`)
# under openbox; on a virtual display, in a D-Bus session of their own with
# a scratch home. Three icons are placed through the metadata the desktop
# reads (DING: metadata::nautilus-icon-position, Caja:
# metadata::caja-icon-position) before it starts. After Hide all and
# restore, and one item hidden and shown with hushctl, the icon area's
# pixels and the metadata are as they were; the desktop took each hide (its
# icons went). Then hidden files: DING draws them when GTK's
# org.gtk.Settings.FileChooser show-hidden is on, and hushctl says so on
# stderr, naming the setting and Ctrl+H; Caja never draws them on the
# desktop, even with its own show-hidden-files on: the icon goes, and
# hushctl says nothing. Screenshots land in ARTIFACT_DIR.
#
# gnome-shell needs a system bus (a private one here) and a seat folder,
# /run/systemd/seats; where there is none, the DING case is skipped (77).
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
    inner=1
    shift
else
    inner=0
fi
hushctl=$1
artifacts=$2
desktop=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
case "$desktop" in ding | caja) ;; *)
    echo "usage: $0 HUSHCTL ARTIFACT_DIR ding|caja"
    exit 2
    ;;
esac

source "$here/wait_for.sh"
source "$here/own_display.sh"
source "$here/private_session.sh"

if [ "$inner" -eq 0 ]; then
    tools=(Xvfb xdotool import compare gio gsettings dbus-run-session dbus-daemon
        dbus-update-activation-environment)
    case "$desktop" in
    ding) tools+=(gnome-shell gjs) ;;
    caja) tools+=(caja openbox xprop) ;;
    esac
    require_tools "${tools[@]}"
    if [ "$desktop" = ding ]; then
        [ -f /usr/share/gnome-shell/extensions/ding@rastersoft.com/ding.js ] ||
            { echo "missing DING (run scripts/test.sh)"; exit 1; }
        [ -d /run/systemd/seats ] || { echo "SKIP: no /run/systemd/seats, gnome-shell cannot run"; exit 77; }
    fi
    mkdir -p "$artifacts"
    prepare_private_session 1024x768x24
    # gnome-shell asks the system bus for logind, accounts and more; none
    # of them answers on a private bus, which it survives.
    cat >"$work/system-bus.conf" <<XML
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy>
</busconfig>
XML
    dbus-daemon --config-file="$work/system-bus.conf" --nofork >"$work/system-bus.log" 2>&1 &
    outer_pids+=($!)
    wait_for 10 test -S "$work/system_bus" || { echo "FAIL: the private system bus did not start"; exit 1; }
    run_private_session "$here/e2e_gio_desktops.sh" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system_bus" \
        -- "$hushctl" "$artifacts" "$desktop"
fi

# ---- Inside the session -------------------------------------------------------
start_private_session_inner
shots="$artifacts/gio-places-$desktop"
fail() {
    echo "FAIL ($desktop): $*"
    import -window root "$shots-failure.png" 2>/dev/null || true
    [ -f "$HOME/desktop.log" ] && { echo "--- desktop.log"; tail -n 30 "$HOME/desktop.log"; }
    exit 1
}
# DING stops without it (it reads it for its menu).
[ "$desktop" = ding ] && export XDG_CURRENT_DESKTOP=GNOME
dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME \
    XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CURRENT_DESKTOP DBUS_SYSTEM_BUS_ADDRESS

mkdir -p "$HOME/Desktop"
echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
names=("alpha" "beta gamma" "x=y")
for name in "${names[@]}"; do echo "$name" >"$HOME/Desktop/$name"; done
case "$desktop" in
ding) key=metadata::nautilus-icon-position ;;
caja) key=metadata::caja-icon-position ;;
esac
# Away from where either desktop puts an icon without a place (the top
# left), and below where GNOME Shell shows its notices.
places=("600,300" "800,450" "420,560")
for i in 0 1 2; do gio set "$HOME/Desktop/${names[$i]}" "$key" "${places[$i]}"; done
place_of() { gio info -a "$key" "$HOME/Desktop/$1" | sed -n "s/^ *$key: //p"; }
metadata_kept() {
    local i
    for i in 0 1 2; do [ "$(place_of "${names[$i]}")" = "${places[$i]}" ] || return 1; done
}

case "$desktop" in
ding)
    gsettings set org.gnome.shell enabled-extensions "['ding@rastersoft.com']"
    gsettings set org.gnome.shell welcome-dialog-last-shown-version '99'
    gnome-shell --x11 --replace >"$HOME/desktop.log" 2>&1 &
    pids+=($!)
    ding_runs() { pgrep -u "$(id -u)" -f 'ding@rastersoft.com/ding.js' >/dev/null; }
    wait_for 60 ding_runs || fail "DING did not start"
    # GNOME Shell starts in the overview.
    sleep 3
    xdotool key Escape
    ;;
caja)
    # Only the Desktop folder's items: no Computer, Home or Trash.
    gsettings set org.mate.caja.desktop computer-icon-visible false
    gsettings set org.mate.caja.desktop home-icon-visible false
    gsettings set org.mate.caja.desktop trash-icon-visible false
    gsettings set org.mate.caja.desktop volumes-visible false
    start_openbox
    caja -n --force-desktop >"$HOME/desktop.log" 2>&1 &
    pids+=($!)
    ;;
esac

# The icon area: below the top bar and GNOME Shell's notices.
area=(-crop 1024x600+0+168 +repage)
source "$here/icon_area.sh"
# Caja draws a focus frame around the label of the icon next to one that
# went (a few hundred pixels); an icon elsewhere differs by thousands.
same() { [ "$(differing)" -le 400 ]; }
changed() { [ "$(differing)" -gt 800 ]; }
# The icons stand at their places: each place has something drawn.
drawn_at() {
    local x=${2%,*} y=${2#*,}
    [ "$(convert "$1" -crop "80x80+$((x - 20))+$((y - 168 - 20))" +repage \
        -colorspace gray -format '%[fx:standard_deviation>0.05]' info:)" = 1 ]
}
all_drawn() {
    local p
    for p in "${places[@]}"; do drawn_at "$HOME/b.png" "$p" || return 1; done
}
wait_for 60 eval 'settled && all_drawn' || fail "the desktop did not draw the icons at their places"
cp "$HOME/b.png" "$shots-before.png"
import -window root "$artifacts/gio-places-$desktop-desktop.png"

expect_back() {
    wait_for 20 same || {
        shot "$shots-after-$1.png"
        compare -fuzz 8% "$shots-before.png" "$shots-after-$1.png" "$shots-diff-$1.png" || true
        fail "after $1 the icons stand elsewhere ($(differing) pixels differ)"
    }
    metadata_kept || fail "after $1 the metadata changed: $(place_of alpha) $(place_of 'beta gamma') $(place_of x=y)"
    shot "$shots-after-$1.png"
    echo "$desktop: after $1 every icon stands where it stood"
}
expect_gone() { wait_for 15 changed || fail "the desktop did not take $1"; sleep 1; }

"$hushctl" hide-all || fail "hushctl hide-all failed"
expect_gone "hushctl hide-all"
"$hushctl" restore || fail "hushctl restore failed"
expect_back "hushctl-restore"

"$hushctl" hide "x=y" 2>"$HOME/hide.err" || fail "hushctl hide failed"
expect_gone "hushctl hide"
! grep -q "shows hidden files" "$HOME/hide.err" || fail "hushctl warned without hidden files shown"
"$hushctl" show "x=y" || fail "hushctl show failed"
expect_back "hushctl-show"

case "$desktop" in
ding)
    # Ctrl+H in a GTK file dialog sets this; DING draws hidden files then.
    gsettings set org.gtk.Settings.FileChooser show-hidden true
    sleep 2
    "$hushctl" hide alpha 2>"$HOME/hide.err" || fail "hushctl hide failed"
    grep -q "(DING) shows hidden files" "$HOME/hide.err" && grep -q "org.gtk.Settings.FileChooser show-hidden" "$HOME/hide.err" &&
        grep -q "Ctrl+H" "$HOME/hide.err" || fail "hushctl did not say that hidden files show: $(cat "$HOME/hide.err")"
    sleep 3
    shot "$shots-hidden-shown.png"
    "$hushctl" show alpha || fail "hushctl show failed"
    gsettings set org.gtk.Settings.FileChooser show-hidden false
    ;;
caja)
    gsettings set org.mate.caja.preferences show-hidden-files true
    sleep 2
    "$hushctl" hide alpha 2>"$HOME/hide.err" || fail "hushctl hide failed"
    ! grep -q "shows hidden files" "$HOME/hide.err" || fail "hushctl warned about Caja: $(cat "$HOME/hide.err")"
    expect_gone "a hide with show-hidden-files on"
    "$hushctl" show alpha || fail "hushctl show failed"
    gsettings set org.mate.caja.preferences show-hidden-files false
    ;;
esac
expect_back "the hidden-files setting"
echo "e2e gio desktops ($desktop): all good"
