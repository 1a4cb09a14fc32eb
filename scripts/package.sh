#!/usr/bin/env bash
# Builds the Debian package: build/package/hushtray_<version>_<arch>.deb.
# A release build with Debian's compiler and linker hardening flags, laid out
# for /usr, packed by CPack. Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages "${HUSHTRAY_BUILD_PACKAGES[@]}" "${HUSHTRAY_PACKAGE_PACKAGES[@]}"

# The flags Debian builds packages with, as dpkg-buildflags gives them, with
# every hardening feature on (fortified functions, stack protector, read-only
# relocations resolved at start-up).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS

echo "==> Configuring and building (build/package-tree)"
cmake -S . -B build/package-tree -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DHUSHTRAY_BUILD_TESTS=OFF -DHUSHTRAY_BUILD_BENCH=OFF >/dev/null
cmake --build build/package-tree -j "$(hushtray_jobs)"

echo "==> Packing (build/package)"
cpack --config build/package-tree/CPackConfig.cmake -B build/package >/dev/null
rm -rf build/package/_CPack_Packages
ls build/package/hushtray_*.deb
