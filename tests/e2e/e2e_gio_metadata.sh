#!/usr/bin/env bash
# e2e_gio_metadata.sh HUSHCTL
#
# Desktops that keep icon places in GIO metadata (GNOME's desktop icons,
# Nemo, Caja) keep them, and a launcher's trust, across a hide and a show.
# GIO's metadata daemon (gvfsd-metadata, started on a private session bus)
# keeps metadata by path; Hushtray renames with the system call, which GIO
# never hears of, so the entry stays under the shown name while the item is
# hidden and is there again when the item comes back under that name. The
# test sets a place and the trust with `gio set`, runs Hide all and restore,
# Hide all and Show all, and one hide and show with hushctl, and reads both
# back with `gio info` after each.
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
    inner=1
    shift
else
    inner=0
fi
hushctl=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wait_for.sh"

if [ "$inner" -eq 0 ]; then
    for tool in gio dbus-run-session; do
        command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/test.sh)"; exit 1; }
    done
    work=$(mktemp -d)
    trap 'remove_session_work "$work" "$work/runtime"' EXIT
    mkdir -p "$work/home/.config" "$work/runtime"
    chmod 700 "$work/runtime"
    env -i PATH="$PATH" LANG=C.UTF-8 HOME="$work/home" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
        XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work/runtime" \
        dbus-run-session -- bash "$here/e2e_gio_metadata.sh" --inner "$hushctl" || exit $?
    exit 0
fi

# ---- Inside the session -------------------------------------------------------
fail() {
    echo "FAIL: $*"
    exit 1
}
desktop="$HOME/Desktop"
mkdir -p "$desktop"
echo 'XDG_DESKTOP_DIR="$HOME/Desktop"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
echo notes >"$desktop/Notes and plans.txt"
cat >"$desktop/editor.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Editor
Exec=true
ENTRY
chmod +x "$desktop/editor.desktop"

place() { gio info -a metadata::nautilus-icon-position "$1" | sed -n 's/^ *metadata::nautilus-icon-position: //p'; }
trusted() { gio info -a metadata::trusted "$1" | sed -n 's/^ *metadata::trusted: //p'; }

gio set "$desktop/Notes and plans.txt" metadata::nautilus-icon-position "64,128"
gio set "$desktop/editor.desktop" metadata::nautilus-icon-position "400,256"
gio set "$desktop/editor.desktop" metadata::trusted true
# The metadata daemon answers: a test that reads nothing back tests nothing.
[ "$(place "$desktop/Notes and plans.txt")" = "64,128" ] || fail "GIO's metadata store does not answer"

# expect_kept STEP
expect_kept() {
    [ -e "$desktop/Notes and plans.txt" ] && [ -e "$desktop/editor.desktop" ] ||
        fail "after $1 an item is not shown: $(ls -A "$desktop" | tr '\n' ' ')"
    [ "$(place "$desktop/Notes and plans.txt")" = "64,128" ] ||
        fail "after $1 the file's place is \"$(place "$desktop/Notes and plans.txt")\""
    [ "$(place "$desktop/editor.desktop")" = "400,256" ] ||
        fail "after $1 the launcher's place is \"$(place "$desktop/editor.desktop")\""
    [ "$(trusted "$desktop/editor.desktop")" = "true" ] ||
        fail "after $1 the launcher is no longer trusted"
    echo "after $1: places and trust kept"
}
expect_hidden() {
    [ -e "$desktop/.Notes and plans.txt" ] && [ -e "$desktop/.editor.desktop" ] ||
        fail "$1 hid nothing: $(ls -A "$desktop" | tr '\n' ' ')"
}

"$hushctl" hide-all || fail "hushctl hide-all failed"
expect_hidden "hide-all"
"$hushctl" restore || fail "hushctl restore failed"
expect_kept "hide-all and restore"

"$hushctl" hide-all || fail "hushctl hide-all failed"
expect_hidden "hide-all"
"$hushctl" show-all || fail "hushctl show-all failed"
expect_kept "hide-all and show-all"

"$hushctl" hide editor.desktop || fail "hushctl hide failed"
[ -e "$desktop/.editor.desktop" ] || fail "hide hid nothing"
"$hushctl" show editor.desktop || fail "hushctl show failed"
expect_kept "hide and show of the launcher"
echo "e2e GIO metadata: all good"
