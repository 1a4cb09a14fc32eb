#!/usr/bin/env bash
# check_libraries.sh HUSHCTL: hushctl needs none of the libraries of the
# tray program's windows (QtGui, QtWidgets, X11 and XCB, OpenGL): each of
# them costs every command its loading time. One QObject class of the
# platform layer whose moc output lands in the layer's shared moc object is
# enough to bring them back, so the linked program itself is looked at.
set -euo pipefail
needed=$(LC_ALL=C readelf --dynamic "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [ -z "$needed" ]; then
    echo "readelf lists no libraries for $1"
    exit 1
fi
echo "$needed"
unwanted=$(grep -E '^lib(Qt6Gui|Qt6Widgets|Qt6OpenGL|X11|xcb|EGL|GL|GLX|OpenGL)([.-]|$)' <<<"$needed" || true)
if [ -n "$unwanted" ]; then
    echo "hushctl needs libraries it has no use for:"
    echo "$unwanted"
    exit 1
fi
