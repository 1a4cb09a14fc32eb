#!/usr/bin/env bash
# e2e_plasma_places.sh HUSHCTL ARTIFACT_DIR
#
# Icon places on a real KDE Plasma desktop: plasmashell (its Folder View
# containment) under openbox on a virtual display, in a D-Bus session of its
# own with a scratch home. Five icons (with a space, "=", brackets and a
# comma in their names) are placed as a drag places them: the containment's
# "positions" and sortMode -1, through plasmashell's scripting interface.
# plasmashell is then started a second time (labels are drawn differently
# on the first start), and from there: Hide all and restore, one item hidden
# and shown, all with hushctl; after each, Folder View's positions and the
# icon area's pixels (the panel with its clock left out) are as they were, and the same
# plasmashell runs (the places went back without a restart).
# Then with showHiddenFiles=true hushctl says on stderr that hidden files
# show. Last, with the scripting interface locked by KDE's kiosk
# restriction, a Hide all and restore: the places go back through the file
# and a restart of plasmashell. Screenshots land in ARTIFACT_DIR.
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
    inner=1
    shift
else
    inner=0
fi
hushctl=$1
artifacts=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/wait_for.sh"
source "$here/own_display.sh"
source "$here/private_session.sh"

if [ "$inner" -eq 0 ]; then
    require_tools Xvfb openbox plasmashell qdbus xdotool xprop import compare dbus-run-session \
        dbus-update-activation-environment
    mkdir -p "$artifacts"
    prepare_private_session 1024x768x24
    run_private_session "$here/e2e_plasma_places.sh" -- "$hushctl" "$artifacts"
fi

# ---- Inside the session -------------------------------------------------------
pids=()
# plasmashell of this display: the test starts it; a put back that cannot
# use the scripting interface starts it anew itself.
shell_pids() {
    local pid
    for pid in $(pgrep -u "$(id -u)" -x plasmashell || true); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$pid"
    done
    return 0
}
inner_cleanup() {
    local pid
    for pid in $(shell_pids) "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap inner_cleanup EXIT
shots="$artifacts/plasma-places"
fail() {
    echo "FAIL (plasma): $*"
    import -window root "$shots-failure.png" 2>/dev/null || true
    local log
    for log in openbox plasmashell; do
        [ -f "$HOME/$log.log" ] && { echo "--- $log.log"; tail -n 30 "$HOME/$log.log"; }
    done
    echo "--- positions"
    positions || true
    exit 1
}

# Without DISPLAY in the bus's activation environment, kglobalaccel (which
# plasmashell starts through the bus) aborts, and plasmashell with it.
dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME \
    XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME

mkdir -p "$HOME/Desktop"
echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
names=("alpha" "beta gamma" "x=y" "[br]" "a,b")
for name in "${names[@]}"; do echo "$name" >"$HOME/Desktop/$name"; done

script() { qdbus org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript "$1"; }
# The Folder View containment, its General group current, as "d".
folder_view='var d = null; var all = desktops();
for (var i = 0; i < all.length; ++i) if (all[i].type == "org.kde.plasma.folder") d = all[i];
d.currentConfigGroup = ["General"];'
# Folder View's entries of this screen, one "url row cell" a line, sorted;
# the setting is a string list item with its commas escaped.
positions() {
    script "$folder_view"'
var o = JSON.parse(String(d.readConfig("positions")).replace(/\\(.)/g, "$1"));
var g = o["1024x768"] || []; var out = [];
for (var i = 2; i + 2 < g.length; i += 3) out.push(g[i] + " " + g[i + 1] + " " + g[i + 2]);
out.sort(); print(out.join("\n"));'
}
start_shell() {
    plasmashell >>"$HOME/plasmashell.log" 2>&1 &
    pids+=($!)
    wait_for 60 sh -c "qdbus org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript 'print(desktops().length)' | grep -q '^[1-9]'" ||
        fail "plasmashell did not start"
}

start_openbox

start_shell
# The places, as a drag leaves them: the grid of this screen (four rows of
# nine cells), each item's row and cell, and sortMode -1. Folder View takes
# the list as a string list of one item.
placed=("desktop:/alpha 3 5" "desktop:/beta gamma 3 7" "desktop:/x=y 1 4" "desktop:/[br] 2 1" "desktop:/a,b 0 8")
script "$folder_view"'
d.writeConfig("sortMode", -1);
d.writeConfig("positions", [JSON.stringify({"1024x768": ["4", "9",
    "desktop:/alpha", "3", "5", "desktop:/beta gamma", "3", "7", "desktop:/x=y", "1", "4",
    "desktop:/[br]", "2", "1", "desktop:/a,b", "0", "8"]})]);
d.reloadConfig();' >/dev/null
expected=$(printf '%s\n' "${placed[@]}" | sort)
placed_so() { [ "$(positions)" = "$expected" ]; }
wait_for 20 placed_so || fail "Folder View did not take the places"
# plasmashell writes its settings when it ends; the second start reads them.
sleep 1
for pid in $(shell_pids); do kill "$pid"; done
wait_for 20 sh -c "! pgrep -u $(id -u) -x plasmashell >/dev/null" || fail "plasmashell did not end"
grep -q 'positions=.*desktop:/alpha' "$XDG_CONFIG_HOME/plasma-org.kde.plasma.desktop-appletsrc" ||
    fail "plasmashell did not write its places"
start_shell
wait_for 30 placed_so || fail "the second start lost the places"

# The icon area: all but the panel along the bottom (its clock changes).
area=(-crop 1024x716+0+0 +repage)
source "$here/icon_area.sh"
same() { [ "$(differing)" -le 40 ]; }
changed() { [ "$(differing)" -gt 80 ]; }
wait_for 40 settled || fail "the desktop did not settle"
cp "$HOME/b.png" "$shots-before.png"
shell=$(shell_pids)
import -window root "$artifacts/plasma-places-desktop.png"

expect_back() {
    # Through the scripting interface: the same shell, no restart.
    [ "$(shell_pids)" = "$shell" ] || fail "plasmashell was started again for $1"
    wait_for 10 placed_so || fail "after $1 Folder View has other places: $(positions | tr '\n' ';')"
    wait_for 10 same || {
        shot "$shots-after-$1.png"
        compare -fuzz 8% "$shots-before.png" "$shots-after-$1.png" "$shots-diff-$1.png" || true
        fail "after $1 the icons stand elsewhere ($(differing) pixels differ)"
    }
    shot "$shots-after-$1.png"
    echo "plasma: after $1 every icon stands where it stood"
}
expect_gone() { wait_for 15 changed || fail "Folder View did not take $1"; sleep 1; }

"$hushctl" hide-all || fail "hushctl hide-all failed"
expect_gone "hushctl hide-all"
[ -z "$(positions)" ] || fail "Folder View kept places of hidden items: $(positions | tr '\n' ';')"
"$hushctl" restore || fail "hushctl restore failed"
expect_back "hushctl-restore"

"$hushctl" hide "x=y" || fail "hushctl hide failed"
expect_gone "hushctl hide"
"$hushctl" show "x=y" || fail "hushctl show failed"
expect_back "hushctl-show"

# Folder View drawing hidden files: hiding changes nothing one sees.
script "$folder_view"' d.writeConfig("showHiddenFiles", true); d.reloadConfig();' >/dev/null
"$hushctl" hide alpha 2>"$HOME/hide.err" || fail "hushctl hide failed"
"$hushctl" show alpha || fail "hushctl show failed"
grep -q "(plasmashell) shows hidden files" "$HOME/hide.err" ||
    fail "hushctl did not say that hidden files show: $(cat "$HOME/hide.err")"
# And not without it.
script "$folder_view"' d.writeConfig("showHiddenFiles", false); d.reloadConfig();' >/dev/null
"$hushctl" hide alpha 2>"$HOME/hide.err" || fail "hushctl hide failed"
"$hushctl" show alpha || fail "hushctl show failed"
! grep -q "shows hidden files" "$HOME/hide.err" || fail "hushctl warned without hidden files shown"
expect_back "the warnings"

# A shell whose scripting interface is locked (KDE's kiosk restriction
# plasma-desktop/scripting_console): the places go back through its file,
# and plasmashell is started again to read it.
printf '[KDE Action Restrictions]\nplasma-desktop/scripting_console=false\n' >>"$XDG_CONFIG_HOME/kdeglobals"
for pid in $(shell_pids); do kill "$pid"; done
wait_for 20 sh -c "! pgrep -u $(id -u) -x plasmashell >/dev/null" || fail "plasmashell did not end"
plasmashell >>"$HOME/plasmashell.log" 2>&1 &
pids+=($!)
locked() {
    local answer
    answer=$(script 'print(1)' 2>&1 || true)
    [[ $answer == *"Administrative policies"* ]]
}
wait_for 60 locked || fail "plasmashell's scripting interface is not locked"
wait_for 60 same || fail "the locked shell did not show the places"
shell=$(shell_pids)
"$hushctl" hide-all || fail "hushctl hide-all failed"
expect_gone "hushctl hide-all (locked shell)"
"$hushctl" restore || fail "hushctl restore failed"
[ -n "$(shell_pids)" ] && [ "$(shell_pids)" != "$shell" ] || fail "plasmashell was not started again"
wait_for 60 same || {
    shot "$shots-after-locked.png"
    fail "after a restore with the locked shell the icons stand elsewhere ($(differing) pixels differ)"
}
shot "$shots-after-locked.png"
echo "plasma: after a restore with the scripting interface locked every icon stands where it stood"
echo "e2e plasma places: all good"
