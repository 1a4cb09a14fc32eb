#include "platform/windowing/ScreenPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace ScreenPointer {

std::optional<QPoint> Position() {
    // Only X11 answers for the whole screen; elsewhere the position Qt keeps
    // is the last one seen over one of our windows, which says nothing about
    // where a tray icon was pressed.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    return QCursor::pos();
}

} // namespace ScreenPointer
