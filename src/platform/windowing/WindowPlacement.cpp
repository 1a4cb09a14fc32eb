/*
 * Finds a spot for a window next to the window it was opened from. Beside is pure rectangle
 * arithmetic on frames in screen coordinates. KeepBeside gathers its inputs from live widgets: the
 * window's size, the owner's frame and the available area of the owner's screen. It then makes the
 * window stay on top and moves it to the spot Beside returns.
 */
#include "platform/windowing/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace WindowPlacement {

namespace {

// Keeps a span of the given length starting at start inside [low, high]; a
// span longer than the range starts at low.
int KeepInside(int start, int length, int low, int high) {
    // Example: start 900, length 200 and range [0, 1000] give min(900, 800) = 800; length 1200
    // gives -200, which max lifts to 0.
    return std::max(low, std::min(start, high - length));
}

} // namespace

QPoint Beside(const QRect &owner, const QSize &size, const QRect &area) {
    const int areaRight = area.x() + area.width();
    const int areaBottom = area.y() + area.height();
    const int ownerRight = owner.x() + owner.width();
    const int ownerBottom = owner.y() + owner.height();
    const int alignedY = KeepInside(owner.y(), size.height(), area.y(), areaBottom);
    const int alignedX = KeepInside(owner.x(), size.width(), area.x(), areaRight);

    // Example: an owner at x 100 and width 300, a window width of 200 and an area right edge of
    // 1920 give 400 + 8 + 200 = 608, which fits, so the window goes to x 408.
    if (ownerRight + kGap + size.width() <= areaRight)
        return {ownerRight + kGap, alignedY};
    if (owner.x() - kGap - size.width() >= area.x())
        return {owner.x() - kGap - size.width(), alignedY};
    if (ownerBottom + kGap + size.height() <= areaBottom)
        return {alignedX, ownerBottom + kGap};
    if (owner.y() - kGap - size.height() >= area.y())
        return {alignedX, owner.y() - kGap - size.height()};
    const QPoint centred = owner.center() - QPoint(size.width() / 2, size.height() / 2);
    return {KeepInside(centred.x(), size.width(), area.x(), areaRight),
            KeepInside(centred.y(), size.height(), area.y(), areaBottom)};
}

void KeepBeside(QWidget *window, const QWidget *owner) {
    if (window == nullptr || owner == nullptr || !owner->isVisible())
        return;
    const bool wasVisible = window->isVisible();
    if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        window->setWindowFlag(Qt::WindowStaysOnTopHint); // hides a visible window
    // A hidden window has no frame size worth using, so its laid-out size hint is taken instead.
    QSize size = wasVisible ? window->frameGeometry().size() : QSize();
    if (!size.isValid() || size.isEmpty()) {
        window->ensurePolished();
        window->adjustSize();
        size = window->size();
    }
    const QScreen *screen = owner->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : owner->frameGeometry();
    window->move(Beside(owner->frameGeometry(), size, area));
    // Showing it again undoes the hide caused by the flag change, and raise puts it in front of
    // owner.
    if (wasVisible) {
        window->show();
        window->raise();
    }
}

} // namespace WindowPlacement
