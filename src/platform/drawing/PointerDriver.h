#pragma once

#include <QPoint>
#include <cstdint>

class QAction;
class QMenu;

// What a modal pointer loop needs from the platform while its owner is blocked
// inside a mouse-down handler: where the pointer is, whether a button is still
// held, a clock of 60 ticks per second, the kind of the press that started the
// loop, a pop-up menu, and a point where the loop hands control back to the
// event loop.
class PointerDriver {
public:
    virtual ~PointerDriver() = default;

    // The pointer position in screen coordinates, y downward.
    virtual QPoint PointerPosition() = 0;
    // True while any mouse button is held down.
    virtual bool MouseButtonDown() = 0;
    // A counter that advances 60 times per second.
    virtual std::int64_t Ticks() = 0;
    // True when the current press is a contextual click (secondary button, or
    // the primary button with Control held).
    virtual bool IsContextualClick() = 0;
    // Shows the menu at the pointer and returns the chosen action, or nullptr
    // when the menu was dismissed.
    virtual QAction *PopUpMenu(QMenu &menu) = 0;

    // Bracket a modal pointer loop. While one runs, the driver keeps mouse
    // input away from the application's widgets so that the blocked owner is
    // not re-entered; paint and other events still run.
    virtual void BeginPointerLoop() = 0;
    virtual void EndPointerLoop() = 0;
    // The loop's yield point: lets pending events run and returns by the next
    // tick at the latest (sooner when a button changes), with pointer moves
    // up to then taken into account. It does not spin.
    virtual void Wait() = 0;

protected:
    PointerDriver() = default;
    PointerDriver(const PointerDriver &) = default;
    PointerDriver &operator=(const PointerDriver &) = default;
};
