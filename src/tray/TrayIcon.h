#pragma once

#include <QIcon>

// The picture of the program's tray item: the eye.
//
// It is the icon named hushtray-status in the desktop's icon theme, installed
// into hicolor with the program (PNG files at the sizes panels use and a
// scalable SVG), so that a theme can draw its own and a tray can load it by
// name; trays that ask for symbolic icons (GNOME's AppIndicator extension,
// Plasma, xfce4-panel's "Request symbolic icons") find the one-colour
// hushtray-status-symbolic beside it and draw it in the panel's text colour.
// Where the theme has no such icon (the program not installed, or a theme
// search path without it) the built-in eye stands in, at every size trays
// ask for.
class TrayIcon {
public:
    static constexpr const char *kThemeName = "hushtray-status";

    // The icon by name from the theme, else BuiltIn().
    static QIcon ByName();
    // The eye the program carries: 16 pixels as the picture with its mask,
    // and the forms drawn for the larger sizes.
    static QIcon BuiltIn();
};
