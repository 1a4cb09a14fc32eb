#!/usr/bin/env bash
# build_package.sh BUILD_DIR OUT_DIR: packs the built tree into the Debian
# package in OUT_DIR with the project's CPack settings, as scripts/package.sh
# does for a release build.
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out"
rm -rf "$out/_CPack_Packages"
debs=("$out"/hushtray_*.deb)
if [ ! -f "${debs[0]}" ]; then
    echo "CPack made no hushtray_*.deb in $out"
    exit 1
fi
dpkg-deb --info "${debs[0]}"
