#pragma once

#include <QPoint>
#include <optional>

// Where the pointer is on the screen, outside the program's own windows.
namespace ScreenPointer {

// The pointer position in screen coordinates where the window system tells
// any client (X11 does), else std::nullopt (Wayland tells a client only over
// its own windows).
std::optional<QPoint> Position();

} // namespace ScreenPointer
