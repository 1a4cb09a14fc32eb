#include "platform/windowing/DockMenu.h"

// Linux desktops have no dock with per-program menus; the tray icon's context
// menu carries the same items instead.
namespace DockMenu {

bool Supported() {
    return false;
}

void Install(QMenu *) {}

} // namespace DockMenu
