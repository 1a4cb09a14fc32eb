#!/usr/bin/env bash
# Builds Hushtray and runs it. Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages "${HUSHTRAY_BUILD_PACKAGES[@]}" libbenchmark-dev
echo "==> Configuring and building (build/release)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHUSHTRAY_BUILD_TESTS=OFF \
    -DHUSHTRAY_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(hushtray_jobs)"

# Until the tray program lands, show what it would list.
echo "==> Listing your Desktop with hushctl"
exec build/release/bin/hushctl list "$@"
