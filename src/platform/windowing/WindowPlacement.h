#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the windows opened from a floating window go: in front of it and
// beside it, so that they never hide what it shows.
namespace WindowPlacement {

// Gap between a window and the window it was opened from, in pixels.
constexpr int kGap = 8;

// Top-left corner for a window of the given size beside owner (a frame in
// screen coordinates), inside area: right of owner, else left of it, else
// below, else above, the first side with room for the whole window, kGap
// away and aligned with owner's near edge. Where no side has room, the window
// is centred on owner. The result is always kept inside area where the window
// fits into it.
QPoint Beside(const QRect &owner, const QSize &size, const QRect &area);

// For a window opened from owner, a window that stays on top: the window
// stays on top too (so it opens in front of owner, not behind it) and moves
// beside owner on owner's screen. A visible window is shown again after the
// change. Nothing happens when either is null or owner is hidden.
void KeepBeside(QWidget *window, const QWidget *owner);

} // namespace WindowPlacement
