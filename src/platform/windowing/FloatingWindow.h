#pragma once

class QWidget;

// Tiling window managers and compositors lay every ordinary top-level window
// out in their grid, where a small panel would be stretched across the
// screen. This asks them to let a window float at its own size.
namespace FloatingWindow {

// Call before the window is first shown. X11 window managers float utility
// windows (a Qt::Tool window is one) and need nothing more. Wayland
// compositors such as sway float a toplevel whose least size equals its
// largest: the window is shown with a fixed size, and its own size limits
// come back once the compositor has mapped it, so it can still be resized.
void AskToFloat(QWidget *window);

} // namespace FloatingWindow
