# Sourced by run.sh and test.sh: installs the Debian packages Hushtray needs
# when any of them is missing. Needs root, or sudo.

hushtray_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ensure_packages PKG...: installs whichever of the packages is not installed.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "==> All needed packages are installed."
        return 0
    fi
    echo "==> Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    hushtray_as_root apt-get update -qq
    hushtray_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running needs (libpipewire-0.3-dev: watching for screen
# shares; qt6-tools-dev and qt6-l10n-tools: Qt Linguist's lupdate and
# lrelease, which build the translations; qt6-translations-l10n: Qt's own
# texts, the standard buttons, in the person's language).
HUSHTRAY_BUILD_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libssl-dev libxcb1-dev libicu-dev
    libpipewire-0.3-dev qt6-tools-dev qt6-l10n-tools
    qt6-qpa-plugins qt6-wayland qt6-translations-l10n fonts-dejavu-core
)

# What packing the Debian package needs on top: dpkg-shlibdeps and
# dpkg-buildflags, and strip.
HUSHTRAY_PACKAGE_PACKAGES=(
    dpkg-dev binutils
)

# What the tests and benchmarks need on top: a virtual display with a tray,
# pointer and key automation, screenshots, the validators of the installed
# files, a session bus with the AT-SPI accessibility bus and its Python client
# for reading the panel as a screen reader does, a FAT file system mounted
# through FUSE (no hard links, names folded by case), a folder mounted again
# through FUSE (changes beneath it go unseen by inotify), for the package:
# lintian, a Debian root to install it into (debootstrap), the manual page
# checkers and bash's completion framework; for the desktops the end-to-end
# tests run on, sway with waybar's tray (grim takes its screenshots) and
# xfce4-panel's tray under openbox; the desktops whose icon places are kept
# (pcmanfm-qt's desktop, xfdesktop with its xfconf daemon) and GIO's
# metadata store with its command-line tool (gvfs brings the metadata daemon
# and GIO's module for it), KDE Plasma's shell with its Folder View desktop
# (plasma-desktop, plasma-workspace; kactivitymanagerd, which the shell needs
# to start, and qdbus, through which the test drives the shell's scripting
# interface), GNOME Shell with the Desktop Icons NG extension (DING) and
# Caja, whose desktops keep places in GIO metadata; librsvg's converter, which draws the tray
# icon's SVG files as the desktops' trays draw them, and GTK's SVG loader
# (librsvg2-common, which GTK only recommends), without which xfce4-panel
# cannot load the symbolic SVG and falls back to the colour PNG; the source checks
# (clang-format and clang-tidy, version 14 on Debian 12); a PipeWire daemon
# and pw-cli, which the screen sharing tests start and drive on their own;
# for real screen casts, GNOME's compositor (mutter, run headless) and KDE's
# (kwin_wayland, virtual) with the desktop portal, its KDE backend (drawn
# through Qt 5's Wayland plugin) and its permission store, WirePlumber to
# link the casts, GStreamer's PipeWire source to watch them, and GLib's
# Python binding for the D-Bus clients that keep a cast's session; the
# wlroots portal (on sway) with a C compiler for the preload its test builds;
# Python's D-Bus binding for the keyboard shortcut test's stand-in portal
# backend (with GLib's loop from python3-gi).
HUSHTRAY_TEST_PACKAGES=(
    libbenchmark-dev libxcb-xtest0-dev
    xvfb xauth trayer xdotool x11-utils imagemagick
    desktop-file-utils appstream python3
    dbus at-spi2-core python3-pyatspi
    dosfstools fusefat bindfs
    "${HUSHTRAY_PACKAGE_PACKAGES[@]}"
    lintian debootstrap debian-archive-keyring groff-base man-db bash-completion
    dbus-daemon sway waybar grim xfce4-panel xfconf openbox
    pcmanfm-qt xfdesktop4 libglib2.0-bin gvfs
    plasma-desktop plasma-workspace kactivitymanagerd qdbus-qt5
    gnome-shell gnome-shell-extension-desktop-icons-ng caja
    librsvg2-bin librsvg2-common
    clang-format clang-tidy
    pipewire pipewire-bin
    mutter wireplumber gstreamer1.0-pipewire gstreamer1.0-tools python3-gi gir1.2-glib-2.0
    kwin-wayland xdg-desktop-portal xdg-desktop-portal-kde qtwayland5
    xdg-desktop-portal-wlr gcc libc6-dev
    python3-dbus
)

hushtray_jobs() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    echo "$n"
}
