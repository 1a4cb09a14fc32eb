/*
 * Drives QtPointerDriver with real Qt mouse events on shown widgets. It records the pointer
 * position, button state and contextual clicks from those events, and keeps a 60-per-second tick
 * count. Between BeginPointerLoop and EndPointerLoop, mouse events go to the driver but not the
 * widget, and Wait returns on pointer input or by the next tick.
 * OverlayScrollBar::SimulateMouseClick runs such a loop until release, so posted events and timers
 * keep running during drags and paging. The quit test must stay last.
 */
#include "platform/drawing/QtPointerDriver.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

// A widget that counts what reaches it.
class CountingWidget : public QWidget {
public:
    // Counts what each widget handler received. The tests compare these against the driver's state
    // to see which events were withheld.
    int presses = 0;
    int moves = 0;
    int releases = 0;
    int paints = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
    void paintEvent(QPaintEvent *) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::black);
    }
};

// The local position is fixed at (10,10), while the tests compare PointerPosition with the global
// point, so the driver records global coordinates. The caller owns the returned event.
QMouseEvent *NewMouseEvent(QEvent::Type type, QPoint global, Qt::MouseButton button,
                           Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return new QMouseEvent(type, QPointF(10, 10), QPointF(global), button, buttons, modifiers);
}

void Send(QWidget &w, QEvent::Type type, QPoint global, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // sendEvent delivers synchronously and does not take the event, so the unique_ptr frees it
    // afterwards.
    std::unique_ptr<QMouseEvent> event(NewMouseEvent(type, global, button, buttons, modifiers));
    QCoreApplication::sendEvent(&w, event.get());
}

// The timer uses w as its context, so nothing fires once w is gone. postEvent takes ownership of
// the new event.
void PostLater(QWidget &w, int ms, QEvent::Type type, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QTimer::singleShot(ms, &w, [&w, type, global, button, buttons] {
        QCoreApplication::postEvent(&w, NewMouseEvent(type, global, button, buttons));
    });
}

} // namespace

// The Qt pointer driver with real events on the offscreen platform.
class tst_QtPointerDriver : public QObject {
    Q_OBJECT

private slots:
    void recordsPointerAndButtons_data();
    void recordsPointerAndButtons();
    void ticksAtSixtyPerSecond();
    void waitReturnsByTheNextTick();
    void waitReturnsOnPointerInput();
    void dragFollowsRecordedEvents();
    void pagingRepeatsInRealTime();
    void sharedInstance();
    // Last: it leaves the application quitting.
    void loopEndsWhenTheApplicationQuits();
};

// Right button, or left button with Control, counts as contextual; Shift does not.
void tst_QtPointerDriver::recordsPointerAndButtons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("contextual");
    QTest::newRow("primary") << int(Qt::LeftButton) << int(Qt::NoModifier) << false;
    QTest::newRow("secondary") << int(Qt::RightButton) << int(Qt::NoModifier) << true;
    QTest::newRow("control-click") << int(Qt::LeftButton) << int(Qt::ControlModifier) << true;
    QTest::newRow("shift-click") << int(Qt::LeftButton) << int(Qt::ShiftModifier) << false;
}

void tst_QtPointerDriver::recordsPointerAndButtons() {
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, contextual);
    QtPointerDriver driver;
    CountingWidget w;
    w.resize(100, 100);
    w.show();
    const auto b = Qt::MouseButton(button);
    Send(w, QEvent::MouseButtonPress, QPoint(300, 400), b, b, Qt::KeyboardModifiers(modifiers));
    QVERIFY(driver.MouseButtonDown());
    QCOMPARE(driver.PointerPosition(), QPoint(300, 400));
    QCOMPARE(driver.IsContextualClick(), contextual);
    Send(w, QEvent::MouseMove, QPoint(310, 420), Qt::NoButton, b);
    QCOMPARE(driver.PointerPosition(), QPoint(310, 420));
    // A move carries no button of its own, yet the contextual flag from the press remains.
    QCOMPARE(driver.IsContextualClick(), contextual); // still the press's kind
    Send(w, QEvent::MouseButtonRelease, QPoint(311, 421), b, Qt::NoButton);
    QVERIFY(!driver.MouseButtonDown());
    QCOMPARE(driver.PointerPosition(), QPoint(311, 421));
    // Outside a pointer loop the widget gets everything.
    QCOMPARE(w.presses, 1);
    QCOMPARE(w.moves, 1);
    QCOMPARE(w.releases, 1);
}

// 250 ms at 60 ticks per second is about 15 ticks; 14 allows for timer slack.
void tst_QtPointerDriver::ticksAtSixtyPerSecond() {
    QtPointerDriver driver;
    const std::int64_t before = driver.Ticks();
    QTest::qWait(250);
    const std::int64_t passed = driver.Ticks() - before;
    QVERIFY2(passed >= 14, qPrintable(QString::number(passed)));
}

// With no input, each Wait returns only after Ticks has advanced.
void tst_QtPointerDriver::waitReturnsByTheNextTick() {
    QtPointerDriver driver;
    driver.BeginPointerLoop();
    for (int i = 0; i < 10; ++i) {
        const std::int64_t before = driver.Ticks();
        driver.Wait();
        QVERIFY(driver.Ticks() > before);
    }
    driver.EndPointerLoop();
}

void tst_QtPointerDriver::waitReturnsOnPointerInput() {
    QtPointerDriver driver;
    CountingWidget w;
    w.resize(100, 100);
    w.show();
    driver.BeginPointerLoop();
    QVERIFY(driver.InPointerLoop());
    // The event is posted rather than sent, so it arrives only when Wait processes events.
    QCoreApplication::postEvent(
        &w, NewMouseEvent(QEvent::MouseMove, QPoint(50, 60), Qt::NoButton, Qt::LeftButton));
    driver.Wait();
    QCOMPARE(driver.PointerPosition(), QPoint(50, 60));
    // The move's buttons argument holds the left button, which the driver takes as down.
    QVERIFY(driver.MouseButtonDown());
    QCOMPARE(w.moves, 0); // kept from the widget during the loop
    driver.EndPointerLoop();
    QVERIFY(!driver.InPointerLoop());
    Send(w, QEvent::MouseMove, QPoint(51, 60), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w.moves, 1);
}

// Pressing the bar at (8,67) grabs the handle. Posted moves of 7 and then 15 pixels end with Value
// 15, so the handle follows the pointer offset. The release at 200 ms ends the loop.
void tst_QtPointerDriver::dragFollowsRecordedEvents() {
    auto driver = std::make_shared<QtPointerDriver>();
    CountingWidget w;
    w.resize(300, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    OverlayScrollBar bar(driver);
    bar.SetHeight(234);
    bar.SetVisible(true);
    bar.RefreshMe = [&w](OverlayScrollBar &) { w.update(); };
    bar.GetImage();
    // Resets the count so only repaints asked for through RefreshMe during the drag are counted.
    w.paints = 0;

    // The press reaches the widget, which forwards it to the bar: a grab in
    // the middle of the 134-pixel handle.
    const QPoint start(500, 500);
    Send(w, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    bool timerRan = false;
    QTimer::singleShot(30, &w, [&] { timerRan = true; });
    PostLater(w, 60, QEvent::MouseMove, start + QPoint(0, 7), Qt::NoButton, Qt::LeftButton);
    PostLater(w, 120, QEvent::MouseMove, start + QPoint(0, 15), Qt::NoButton, Qt::LeftButton);
    PostLater(w, 200, QEvent::MouseButtonRelease, start + QPoint(0, 15), Qt::LeftButton,
              Qt::NoButton);
    // Blocks inside the pointer loop until the posted release arrives.
    QVERIFY(bar.SimulateMouseClick(8, 67));

    QCOMPARE(bar.Value(), 15);
    QVERIFY(!bar.IsScrolling());
    QVERIFY(!driver->InPointerLoop());
    QVERIFY(timerRan);     // other events ran during the loop
    QVERIFY(w.paints > 0); // and so did the repaints it asked for
    QCOMPARE(w.presses, 1);
    QCOMPARE(w.moves, 0);
    QCOMPARE(w.releases, 0);
}

// Pressing below the handle pages at once and then repeats, with gaps of at least 41 and then 6
// ticks. Paging stops when the handle covers the pointer, which happens before the release at 1300
// ms (about 78 ticks).
void tst_QtPointerDriver::pagingRepeatsInRealTime() {
    auto driver = std::make_shared<QtPointerDriver>();
    CountingWidget w;
    w.resize(300, 300);
    w.show();
    OverlayScrollBar bar(driver);
    bar.SetHeight(234);
    bar.SetVisible(true);
    bar.GetImage();
    std::vector<std::int64_t> ticks;
    bar.ValueChanged = [&](OverlayScrollBar &) { ticks.push_back(driver->Ticks()); };

    Send(w, QEvent::MouseButtonPress, QPoint(40, 400), Qt::LeftButton, Qt::LeftButton);
    PostLater(w, 1300, QEvent::MouseButtonRelease, QPoint(40, 400), Qt::LeftButton, Qt::NoButton);
    QVERIFY(bar.SimulateMouseClick(8, 200));
    // First page at once, then two repeats until the handle (96..229) covers
    // the pointer.
    QCOMPARE(bar.Value(), 96);
    QCOMPARE(ticks.size(), std::size_t(3));
    QVERIFY(ticks[1] - ticks[0] >= 41);
    QVERIFY(ticks[2] - ticks[1] >= 6);
}

// Instance hands back the same QtPointerDriver object on each call.
void tst_QtPointerDriver::sharedInstance() {
    std::shared_ptr<PointerDriver> a = QtPointerDriver::Instance();
    std::shared_ptr<PointerDriver> b = QtPointerDriver::Instance();
    QCOMPARE(a.get(), b.get());
    QVERIFY(dynamic_cast<QtPointerDriver *>(a.get()));
}

void tst_QtPointerDriver::loopEndsWhenTheApplicationQuits() {
    auto driver = std::make_shared<QtPointerDriver>();
    CountingWidget w;
    w.resize(100, 100);
    w.show();
    OverlayScrollBar bar(driver);
    bar.SetHeight(234);
    bar.SetVisible(true);
    bar.GetImage();
    // The button goes down and the application is told to quit before any
    // release arrives: the drag must end rather than wait or spin forever.
    Send(w, QEvent::MouseButtonPress, QPoint(40, 400), Qt::LeftButton, Qt::LeftButton);
    // Quits while SimulateMouseClick is still waiting for a release.
    QTimer::singleShot(50, &w, [] { QCoreApplication::exit(0); });
    QVERIFY(bar.SimulateMouseClick(8, 67));
    QVERIFY(!bar.IsScrolling());
    // The button state is cleared even though no release event was ever sent.
    QVERIFY(!driver->MouseButtonDown());
}

QTEST_MAIN(tst_QtPointerDriver)
#include "tst_QtPointerDriver.moc"
