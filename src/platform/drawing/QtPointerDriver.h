#pragma once

#include "platform/drawing/PointerDriver.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <memory>

class QEventLoop;

// The pointer driver on Qt, for X11 and Wayland alike. Wayland gives no live
// query of the pointer, so the driver records what the application receives:
// an application-wide event filter notes the global position and the buttons
// of every mouse event. While a pointer loop runs, mouse presses, moves and
// releases are recorded and then kept from the widgets, so that the owner
// blocked in its mouse-down handler is not re-entered; everything else (paint
// above all) is delivered as usual. Wait() runs the event loop until the next
// tick, or until a button is pressed or released if that comes first; pointer
// moves in between are recorded and taken up at the tick.
class QtPointerDriver final : public QObject, public PointerDriver {
    Q_OBJECT

public:
    explicit QtPointerDriver(QObject *parent = nullptr);
    ~QtPointerDriver() override;

    // The application's shared driver, created on first use and kept while
    // anyone holds it.
    static std::shared_ptr<PointerDriver> Instance();

    QPoint PointerPosition() override;
    bool MouseButtonDown() override;
    std::int64_t Ticks() override;
    bool IsContextualClick() override;
    QAction *PopUpMenu(QMenu &menu) override;
    void BeginPointerLoop() override;
    void EndPointerLoop() override;
    void Wait() override;

    // True while a pointer loop is running.
    bool InPointerLoop() const { return mLoopDepth > 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer mClock;
    bool mRecorded = false;
    QPoint mPosition;
    Qt::MouseButtons mButtons = Qt::NoButton;
    Qt::MouseButton mPressButton = Qt::NoButton;
    Qt::KeyboardModifiers mPressModifiers = Qt::NoModifier;
    int mLoopDepth = 0;
    QEventLoop *mWaitLoop = nullptr;
    std::uint64_t mButtonEvents = 0;
    std::uint64_t mButtonEventsSeen = 0;
};
