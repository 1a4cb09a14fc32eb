#include "platform/drawing/QtPointerDriver.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr std::int64_t kTicksPerSecond = 60;

// The key that turns a primary click into a contextual one: Control, which Qt
// reports as the Meta modifier on macOS.
Qt::KeyboardModifier ContextualModifier() {
#ifdef Q_OS_MACOS
    return Qt::MetaModifier;
#else
    return Qt::ControlModifier;
#endif
}

} // namespace

QtPointerDriver::QtPointerDriver(QObject *parent) : QObject(parent) {
    mClock.start();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

QtPointerDriver::~QtPointerDriver() {
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

std::shared_ptr<PointerDriver> QtPointerDriver::Instance() {
    static std::weak_ptr<QtPointerDriver> shared;
    std::shared_ptr<QtPointerDriver> driver = shared.lock();
    if (!driver) {
        driver = std::make_shared<QtPointerDriver>();
        shared = driver;
    }
    return driver;
}

bool QtPointerDriver::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        mPosition = mouse->globalPosition().toPoint();
        mButtons = mouse->buttons();
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease) {
            mPressButton = mouse->button();
            mPressModifiers = mouse->modifiers();
        }
        mRecorded = true;
        // A press or release ends the wait at once; moves are taken up at
        // the next tick, so a fast mouse does not multiply the loop's work.
        if (event->type() != QEvent::MouseMove) {
            ++mButtonEvents;
            if (mWaitLoop)
                mWaitLoop->quit();
        }
        // The window still sees the event (it keeps its own grab state in
        // order); only the widgets are kept out while a loop runs.
        return mLoopDepth > 0 && watched->isWidgetType();
    }
    default:
        return false;
    }
}

QPoint QtPointerDriver::PointerPosition() {
    if (mRecorded)
        return mPosition;
    return QCursor::pos();
}

bool QtPointerDriver::MouseButtonDown() {
    if (mRecorded)
        return mButtons != Qt::NoButton;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::mouseButtons() != Qt::NoButton;
    return false;
}

std::int64_t QtPointerDriver::Ticks() {
    return mClock.elapsed() * kTicksPerSecond / 1000;
}

bool QtPointerDriver::IsContextualClick() {
    Qt::MouseButton button = mPressButton;
    Qt::KeyboardModifiers modifiers = mPressModifiers;
    if (!mRecorded && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const Qt::MouseButtons held = QGuiApplication::mouseButtons();
        button = held.testFlag(Qt::RightButton)  ? Qt::RightButton
                 : held.testFlag(Qt::LeftButton) ? Qt::LeftButton
                                                 : Qt::NoButton;
        modifiers = QGuiApplication::keyboardModifiers();
    }
    return button == Qt::RightButton ||
           (button == Qt::LeftButton && modifiers.testFlag(ContextualModifier()));
}

QAction *QtPointerDriver::PopUpMenu(QMenu &menu) {
    return menu.exec(PointerPosition());
}

void QtPointerDriver::BeginPointerLoop() {
    ++mLoopDepth;
    mButtonEventsSeen = mButtonEvents;
}

void QtPointerDriver::EndPointerLoop() {
    mLoopDepth = std::max(0, mLoopDepth - 1);
}

void QtPointerDriver::Wait() {
    QCoreApplication *app = QCoreApplication::instance();
    const std::int64_t now = mClock.elapsed();
    // The first millisecond at which the tick counter shows the next tick.
    const std::int64_t next = Ticks() + 1;
    const std::int64_t nextMs = (next * 1000 + kTicksPerSecond - 1) / kTicksPerSecond;
    const int delay = static_cast<int>(std::clamp<std::int64_t>(nextMs - now, 1, 1000));

    if (!app) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        return;
    }
    if (mButtonEvents != mButtonEventsSeen) {
        // A button changed while the loop was busy: let pending events run
        // and hand the news over at once.
        mButtonEventsSeen = mButtonEvents;
        QCoreApplication::processEvents();
        return;
    }

    QEventLoop loop;
    QTimer tick;
    tick.setSingleShot(true);
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    tick.start(delay);
    QEventLoop *outer = mWaitLoop;
    mWaitLoop = &loop;
    const int started = loop.exec();
    mWaitLoop = outer;
    if (started == -1) {
        // The application is quitting and runs no more event loops: no
        // release will come, so take the button as released and let the
        // pointer loop end instead of spinning.
        mRecorded = true;
        mButtons = Qt::NoButton;
    }
    mButtonEventsSeen = mButtonEvents;
}

// Its own moc output, so that programs without widgets (hushctl) that link
// the platform layer for its other QObject classes do not load QtWidgets.
// NOLINTNEXTLINE(bugprone-suspicious-include): the moc output is meant to be included so.
#include "moc_QtPointerDriver.cpp"
