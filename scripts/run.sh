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

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "==> Built build/release/bin/hushtray, but there is no desktop session to show it in"
    echo "    (neither DISPLAY nor WAYLAND_DISPLAY is set). Run it from your desktop session."
    exit 1
fi
echo "==> Starting Hushtray: look for the eye in your system tray"
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    # Set-up needed root; the program itself runs as you, on your Desktop.
    exec sudo -u "$SUDO_USER" --preserve-env=DISPLAY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR,DBUS_SESSION_BUS_ADDRESS,XAUTHORITY \
        build/release/bin/hushtray "$@"
fi
exec build/release/bin/hushtray "$@"
