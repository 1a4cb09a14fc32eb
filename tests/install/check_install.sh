#!/usr/bin/env bash
# check_install.sh BUILD_DIR: installs the build into a temporary prefix and
# validates what lands there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
need() {
    if [ ! -e "$prefix/$1" ]; then
        echo "missing after install: $1"
        fail=1
    fi
}
need bin/hushtray
need bin/hushctl
need share/applications/org.hushtray.Hushtray.desktop
need share/hushtray/hushtray-autostart.desktop
need share/metainfo/org.hushtray.Hushtray.metainfo.xml
need share/icons/hicolor/48x48/apps/hushtray.png
need share/icons/hicolor/256x256/apps/hushtray.png
# The tray eye by name: the sizes panels use, twice those, and scalable in
# colour and in one colour for trays that ask for symbolic icons.
for size in 16x16 22x22 24x24 32x32 48x48 16x16@2 22x22@2 24x24@2; do
    need "share/icons/hicolor/$size/status/hushtray-status.png"
done
need share/icons/hicolor/scalable/status/hushtray-status.svg
need share/icons/hicolor/scalable/status/hushtray-status-symbolic.svg
need share/man/man1/hushctl.1.gz
need share/man/man1/hushtray.1.gz
need share/bash-completion/completions/hushctl
need share/doc/hushtray/copyright
need share/doc/hushtray/changelog.gz

desktop-file-validate "$prefix/share/applications/org.hushtray.Hushtray.desktop"
desktop-file-validate "$prefix/share/hushtray/hushtray-autostart.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.hushtray.Hushtray.metainfo.xml"

# The installed program runs from its new place.
"$prefix/bin/hushctl" --version >/dev/null

if [ "$fail" -ne 0 ]; then
    exit 1
fi
echo "installed files are complete and valid"
