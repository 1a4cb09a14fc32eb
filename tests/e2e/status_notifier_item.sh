# Sourced by the end-to-end scripts whose tray is a StatusNotifierItem host.

# item_icon_name: prints the IconName the first registered tray item gives
# over D-Bus (what a tray loads from its icon theme); fails when no item is
# registered.
item_icon_name() {
    local items service
    items=$(dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher \
        /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
        string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems 2>/dev/null |
        grep -o '"[^"]*"' | tr -d '"' | head -n 1)
    [ -n "$items" ] || return 1
    service=${items%%/*}
    dbus-send --session --print-reply --dest="$service" /StatusNotifierItem \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:IconName |
        grep -o '"[^"]*"' | tr -d '"'
}

# blue_pixels IMAGE: how many pixels of the image are a saturated blue (the
# eye's iris in colour).
blue_pixels() {
    convert "$1" -fx 'b > 0.5 && b - r > 0.35 ? 1 : 0' -format '%[fx:int(w*h*mean)]' info:
}
