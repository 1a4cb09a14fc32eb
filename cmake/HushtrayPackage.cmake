# The Debian package, built by CPack from the install rules:
#   cpack --config <build>/CPackConfig.cmake -B <folder>
# (scripts/package.sh does it for a release build). Everything the install
# rules put under the prefix lands under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hushtray)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hide and show the items on your Desktop from the system tray")
# Directories the package creates are world-readable whatever the umask of
# the one who builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Debian ships binaries without their debugging sections.
set(CPACK_STRIP_FILES ON)

# hushtray_<version>_<architecture>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Hushtray maintainers <maintainers@hushtray.invalid>")
# CPack takes the synopsis from the summary above and indents this as the
# extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Hushtray puts an eye in the system tray. Its panel lists every item on
your Desktop with a mark that tells whether it is shown or hidden; a
double-click hides or shows one item, two buttons hide or show them all.
An item is hidden by giving its file name a leading dot and shown by
taking the dot away; nothing else about the item is changed. A small
record of what \"Hide all\" hid lets \"Restore Desktop\" give back exactly
those items, even after a crash or a logout.

It can also hide the Desktop by itself while the screen is shared
(through PipeWire) and bring it back afterwards.

The package also holds hushctl, which does the same from the command
line and from scripts.")
# The libraries the binaries link come from dpkg-shlibdeps, libpipewire-0.3-0
# among them (hushtray and hushctl watch PipeWire for screen shares). Qt loads its
# platform plugins at run time, which no linker records: xcb for X11 and
# wayland for Wayland sessions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland")
# Qt's own texts (the standard buttons) in the person's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Control files with the modes dpkg-deb itself gives them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
