#pragma once

class QMenu;

// The menu of the program's icon in a dock, where the desktop has one.
namespace DockMenu {

// Whether this desktop has a dock that shows a program's own menu.
bool Supported();

// Makes the menu the dock icon's menu. Does nothing where there is no dock.
void Install(QMenu *menu);

} // namespace DockMenu
