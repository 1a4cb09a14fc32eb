// How the list answers the pointer and the wheel.

#include "FakePointerDriver.h"
#include "ListTestSupport.h"
#include "ui/list/ItemList.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <memory>

using namespace ListTest;

namespace {

// Counts the list's two events and checks their sender.
struct Events {
    // Running totals of the Action and DoubleClicks events raised since Attach. rowAtDoubleClick
    // keeps the list's rowIndex as it stood inside the last DoubleClicks call, so a test can
    // compare it with the row left after the whole gesture.
    int actions = 0;
    int doubleClicks = 0;
    std::int64_t rowAtDoubleClick = 0;

    // Replaces any handlers already set on the list. Both lambdas capture this object and the list
    // by reference, so the Events object and the list must outlive every event sent afterwards.
    // Each handler first checks that the list passes itself as the sender.
    void Attach(ItemList &list) {
        list.Action = [this, &list](ItemList &sender) {
            QCOMPARE_EQ(&sender, &list);
            ++actions;
        };
        list.DoubleClicks = [this, &list](ItemList &sender) {
            QCOMPARE_EQ(&sender, &list);
            ++doubleClicks;
            rowAtDoubleClick = sender.rowIndex;
        };
    }
};

// A list of the panel's size with 20 rows whose scroll bar answers presses
// through a fake driver, placed and sized as the list would place its own.
std::shared_ptr<FakePointerDriver> UseFakeBar(ItemList &list) {
    // The driver is returned so that a test can hook into a press while the bar runs it. The list
    // holds the bar through the shared pointer handed to SetScrollBarY, and the bar holds the
    // driver. With a list 291 wide the lane runs from x 275 to 290. Setting PageStep to rowHeight
    // makes one press on the track scroll by 32.
    auto driver = std::make_shared<FakePointerDriver>();
    auto bar = std::make_shared<OverlayScrollBar>(driver);
    bar->Top = 0;
    bar->SetWidth(16);
    bar->SetHeight(list.height());
    bar->Left = list.width() - 16;
    bar->PageStep = list.rowHeight;
    list.SetScrollBarY(bar);
    return driver;
}

// Rendering once after filling means every test starts from a list that has already been painted
// before any input reaches it.
void PanelWithRows(ItemList &list, int count) {
    ApplyPanelSettings(list);
    AddRows(list, count);
    Render(list);
}

// Indices come out in ascending order, so a test can compare against an exact vector. An empty
// result means no row carries Over.
std::vector<int> HoveredRows(const ItemList &list) {
    std::vector<int> hovered;
    for (std::size_t i = 0; i < list.rows.size(); ++i)
        if (list.rows[i].Over)
            hovered.push_back(static_cast<int>(i));
    return hovered;
}

} // namespace

class TestListInput : public QObject {
    Q_OBJECT

private slots:
    void rowIndexFollowsThePointer_data();
    void rowIndexFollowsThePointer();
    void dragTruncatesTowardZero_data();
    void dragTruncatesTowardZero();
    void rowIndexCountsFromTheFirstVisibleRow_data();
    void rowIndexCountsFromTheFirstVisibleRow();
    void hoverMarksOnlyTheRowUnderThePointer();
    void rowsOutOfViewKeepTheirMark();
    void moveOverAnEmptyListOnlySetsRowIndex();
    void movesReachTheBarInItsOwnCoordinates();
    void pressOnAnEmptyListIsRefused();
    void releaseRaisesAction_data();
    void releaseRaisesAction();
    void releaseWithoutHandlerIsHarmless();
    void doubleClicks_data();
    void doubleClicks();
    void pressesOnTheBarStayWithTheBar_data();
    void pressesOnTheBarStayWithTheBar();
    void doubleClickOnTheBarTogglesNoItem();
    void barReplacedDuringItsPressIsKeptAlive();
    void wheel_data();
    void wheel();
    void wheelLeavesTheMarkWhereItWas();
    void twentyRowsInThePanel();
    void leavingHidesTheBarAndKeepsTheMark();
    void handlersMayRefillTheList();
    void qtTestPointerReachesTheList();
};

// With the list unscrolled, each expected row is y divided by the row height of 32, truncated. So
// 31.9 still gives row 0, and 233 gives row 7 (233 / 32 = 7.28).
void TestListInput::rowIndexFollowsThePointer_data() {
    QTest::addColumn<qreal>("y");
    QTest::addColumn<qint64>("row");
    QTest::newRow("top") << qreal(0) << qint64(0);
    QTest::newRow("last pixel of row 0") << qreal(31) << qint64(0);
    QTest::newRow("fraction below row 1") << qreal(31.9) << qint64(0);
    QTest::newRow("row 1") << qreal(32) << qint64(1);
    QTest::newRow("bottom edge") << qreal(233) << qint64(7);
    QTest::newRow("below the rows") << qreal(200) << qint64(6);
}

void TestListInput::rowIndexFollowsThePointer() {
    QFETCH(qreal, y);
    QFETCH(qint64, row);
    ItemList list;
    PanelWithRows(list, 20);
    Move(list, QPointF(100, y));
    QCOMPARE(list.rowIndex, row);
}

// A drag with the button held keeps tracking outside the list without clamping. The division
// truncates toward zero, so -31.9 / 32 gives row 0 and only -32 reaches row -1. At the other end,
// 300 / 32 = 9.375 gives row 9, below the list's bottom edge at 234.
void TestListInput::dragTruncatesTowardZero_data() {
    QTest::addColumn<qreal>("y");
    QTest::addColumn<qint64>("row");
    QTest::newRow("10 above") << qreal(-10) << qint64(0);
    QTest::newRow("31 above") << qreal(-31) << qint64(0);
    QTest::newRow("31.9 above") << qreal(-31.9) << qint64(0);
    QTest::newRow("32 above") << qreal(-32) << qint64(-1);
    QTest::newRow("33 above") << qreal(-33) << qint64(-1);
    QTest::newRow("64 above") << qreal(-64) << qint64(-2);
    QTest::newRow("down to row 3") << qreal(100) << qint64(3);
    QTest::newRow("below the list") << qreal(300) << qint64(9);
}

void TestListInput::dragTruncatesTowardZero() {
    QFETCH(qreal, y);
    QFETCH(qint64, row);
    ItemList list;
    PanelWithRows(list, 20);
    // The press at y 40 (row 1) starts the drag. The Move below passes Qt::LeftButton so that it
    // counts as part of that drag.
    Press(list, QPointF(100, 40));
    QCOMPARE(list.rowIndex, 1);
    Move(list, QPointF(100, y), Qt::LeftButton);
    QCOMPARE(list.rowIndex, row);
}

// Each expected row matches (y + 32 × first visible row) / 32 truncated toward zero, where the
// first visible row is the scroll value / 32 rounded up. At value 406 that first row is 13. So y
// -10 gives (416 - 10) / 32 = 12.69, row 12, and y 233 gives 649 / 32 = 20.28, row 20, one past
// the last row.
void TestListInput::rowIndexCountsFromTheFirstVisibleRow_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qreal>("y");
    QTest::addColumn<qint64>("row");
    QTest::newRow("one pixel scrolled") << qint64(1) << qreal(0) << qint64(1);
    QTest::newRow("one row scrolled") << qint64(32) << qreal(31) << qint64(1);
    QTest::newRow("just past a row") << qint64(33) << qreal(0) << qint64(2);
    QTest::newRow("at the end, top") << qint64(406) << qreal(0) << qint64(13);
    QTest::newRow("at the end, bottom") << qint64(406) << qreal(233) << qint64(20);
    QTest::newRow("at the end, above") << qint64(406) << qreal(-10) << qint64(12);
}

void TestListInput::rowIndexCountsFromTheFirstVisibleRow() {
    QFETCH(qint64, value);
    QFETCH(qreal, y);
    QFETCH(qint64, row);
    ItemList list;
    PanelWithRows(list, 20);
    Enter(list);
    list.ScrollBarY()->SetValue(value);
    Move(list, QPointF(100, y));
    QCOMPARE(list.rowIndex, row);
}

void TestListInput::hoverMarksOnlyTheRowUnderThePointer() {
    ItemList list;
    PanelWithRows(list, 3);
    Move(list, QPointF(100, 70));
    // With three rows of 32, y 70 lies in row 2 (70 / 32 = 2.19). The next move has to clear that
    // mark so that only row 0 remains marked.
    QCOMPARE(HoveredRows(list), std::vector<int>{2});
    Move(list, QPointF(100, 10));
    QCOMPARE(HoveredRows(list), std::vector<int>{0});
    // The whole width belongs to the row, the bar's lane included.
    Move(list, QPointF(list.width() - 1, 40));
    QCOMPARE(HoveredRows(list), std::vector<int>{1});
    // Below the last row nothing is hovered.
    Move(list, QPointF(100, 200));
    // rowIndex reports row 6 (200 / 32 = 6.25) even though only three rows exist. An index out of
    // range marks no row.
    QCOMPARE(list.rowIndex, 6);
    QVERIFY(HoveredRows(list).empty());
}

void TestListInput::rowsOutOfViewKeepTheirMark() {
    ItemList list;
    PanelWithRows(list, 20);
    // Row 15 is marked by hand, outside the eight rows in view. The expected {1, 15} means a move
    // updates marks only among the rows in view, so row 15 keeps its mark beside the newly hovered
    // row 1.
    list.rows[15].Over = true;
    // Rows 0 to 7 are in view at the top.
    Move(list, QPointF(100, 40));
    QCOMPARE(HoveredRows(list), (std::vector<int>{1, 15}));
}

void TestListInput::moveOverAnEmptyListOnlySetsRowIndex() {
    ItemList list;
    ApplyPanelSettings(list);
    // The bar is forced visible so that the move lands in a shown bar's lane. Showing the window
    // and draining events first keeps earlier paints out of the count.
    UseFakeBar(list);
    const auto bar = list.ScrollBarY();
    bar->SetVisible(true);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCoreApplication::processEvents();

    EventCounter paints(&list, QEvent::Paint);
    // x = width - 8 = 283 is bar x 8, inside the lane. Yet with no rows the list only computes
    // rowIndex 1 (40 / 32) and hands nothing to the bar.
    Move(list, QPointF(list.width() - 8, 40));
    QCOMPARE(list.rowIndex, 1);
    // Nothing handed to the bar, nothing repainted.
    QVERIFY(!bar->MouseIn());
    QCoreApplication::processEvents();
    QCOMPARE(paints.count, 0);
}

void TestListInput::movesReachTheBarInItsOwnCoordinates() {
    ItemList list;
    PanelWithRows(list, 20);
    UseFakeBar(list);
    Enter(list);
    const auto bar = list.ScrollBarY();
    // Twenty rows of 32 are 640 pixels, which overflow the 234-pixel list, so entering shows the
    // bar.
    QVERIFY(bar->Visible());
    // The bar's hit areas follow its pictures, which the paint builds.
    Render(list);

    // MouseIn covers the bar's whole 16-pixel lane. Here 283 is bar x 8, 274 is one pixel left of
    // the lane, and (275, 0) is the bar's own top-left corner. Presses differ: the bar takes them
    // only on its x 4 to 13.
    Move(list, QPointF(list.width() - 8, 100));
    QVERIFY(bar->MouseIn());
    Move(list, QPointF(list.width() - 17, 100));
    QVERIFY(!bar->MouseIn());
    Move(list, QPointF(list.width() - 16, 0));
    QVERIFY(bar->MouseIn());
}

void TestListInput::pressOnAnEmptyListIsRefused() {
    ItemList list;
    ApplyPanelSettings(list);
    Events events;
    events.Attach(list);
    // With no rows the press is still tracked, giving rowIndex 1 from y 40. The drag to y 0 that
    // follows leaves rowIndex at 1, even though a row was added in between.
    Press(list, QPointF(100, 40));
    QCOMPARE(list.rowIndex, 1);
    // Refused: its drags and its release are not the list's.
    list.AddRow("late", true, false, nullptr);
    Move(list, QPointF(100, 0), Qt::LeftButton);
    QCOMPARE(list.rowIndex, 1);
    Release(list, QPointF(100, 0));
    QCOMPARE(events.actions, 0);
}

// The three rows fill y 0 to 95. An Action follows a release only when the last tracked row is 0
// to 2. The release position itself is not tracked, so a release at y 900 still acts on row 1 from
// the press. A press below the rows is kept, so dragging it back to y 90 (row 2) makes the release
// act. A drag to y -10 truncates to row 0 and acts, while y -40 gives row -1 and does not.
void TestListInput::releaseRaisesAction_data() {
    QTest::addColumn<qreal>("pressY");
    QTest::addColumn<QList<qreal>>("drags");
    QTest::addColumn<qreal>("releaseY");
    QTest::addColumn<int>("actions");
    QTest::addColumn<qint64>("row");

    QTest::newRow("click on a row") << qreal(40) << QList<qreal>{} << qreal(40) << 1 << qint64(1);
    QTest::newRow("click below the last row")
        << qreal(150) << QList<qreal>{} << qreal(150) << 0 << qint64(4);
    QTest::newRow("dragged below the last row")
        << qreal(40) << QList<qreal>{70, 150} << qreal(150) << 0 << qint64(4);
    QTest::newRow("dragged back onto a row")
        << qreal(150) << QList<qreal>{90} << qreal(90) << 1 << qint64(2);
    QTest::newRow("dragged just above the list")
        << qreal(70) << QList<qreal>{-10} << qreal(-10) << 1 << qint64(0);
    QTest::newRow("dragged a row above the list")
        << qreal(70) << QList<qreal>{-40} << qreal(-40) << 0 << qint64(-1);
    QTest::newRow("released far away")
        << qreal(40) << QList<qreal>{} << qreal(900) << 1 << qint64(1);
}

void TestListInput::releaseRaisesAction() {
    QFETCH(qreal, pressY);
    QFETCH(QList<qreal>, drags);
    QFETCH(qreal, releaseY);
    QFETCH(int, actions);
    QFETCH(qint64, row);

    ItemList list;
    PanelWithRows(list, 3);
    Events events;
    events.Attach(list);
    Press(list, QPointF(100, pressY));
    // Each drag carries the left button, so it updates rowIndex while the press lasts.
    for (qreal y : drags)
        Move(list, QPointF(100, y), Qt::LeftButton);
    Release(list, QPointF(100, releaseY));
    QCOMPARE(events.actions, actions);
    QCOMPARE(list.rowIndex, row);

    // A release with no press before it raises nothing.
    Release(list, QPointF(100, 40));
    QCOMPARE(events.actions, actions);
}

void TestListInput::releaseWithoutHandlerIsHarmless() {
    ItemList list;
    PanelWithRows(list, 3);
    // Neither handler is assigned on this list. The gestures must still run through and leave
    // rowIndex at 1 (40 / 32).
    Click(list, QPointF(100, 40));
    DoubleClick(list, QPointF(100, 40));
    QCOMPARE(list.rowIndex, 1);
}

// On a row, the gesture raises Action twice and DoubleClicks once. A row at or past the count (150
// / 32 = 4, with three rows) raises neither. A negative row (-40 / 32 = -1) still raises
// DoubleClicks but no Action, even on an empty list.
void TestListInput::doubleClicks_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<qreal>("y");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<int>("actions");

    QTest::newRow("on a row") << 3 << qreal(40) << 1 << 2;
    QTest::newRow("below the last row") << 3 << qreal(150) << 0 << 0;
    QTest::newRow("above the list, negative row") << 3 << qreal(-40) << 1 << 0;
    QTest::newRow("empty list, top") << 0 << qreal(0) << 0 << 0;
    QTest::newRow("empty list, negative row") << 0 << qreal(-40) << 1 << 0;
}

void TestListInput::doubleClicks() {
    QFETCH(int, count);
    QFETCH(qreal, y);
    QFETCH(int, doubleClicks);
    QFETCH(int, actions);

    ItemList list;
    PanelWithRows(list, count);
    Events events;
    events.Attach(list);
    DoubleClick(list, QPointF(100, y));
    QCOMPARE(events.doubleClicks, doubleClicks);
    QCOMPARE(events.actions, actions);
    // rowAtDoubleClick is compared only when the handler ran, because otherwise it stays at its
    // initial 0.
    if (doubleClicks > 0)
        QCOMPARE(events.rowAtDoubleClick, list.rowIndex);
}

// Each pair of neighbouring x values straddles one border: the lane's left edge at 275, or an edge
// of the strip at bar x 4 or 13. A one-pixel shift of either border therefore fails one row.
void TestListInput::pressesOnTheBarStayWithTheBar_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("taken");
    // The bar's lane is x 275 to 290; it takes presses on its x 4 to 13.
    QTest::newRow("left of the lane") << 274 << false;
    QTest::newRow("lane, outside the active strip") << 275 << false;
    QTest::newRow("x 3 of the bar") << 278 << false;
    QTest::newRow("x 4 of the bar") << 279 << true;
    QTest::newRow("middle of the bar") << 283 << true;
    QTest::newRow("x 13 of the bar") << 288 << true;
    QTest::newRow("x 14 of the bar") << 289 << false;
}

void TestListInput::pressesOnTheBarStayWithTheBar() {
    QFETCH(int, x);
    QFETCH(bool, taken);

    ItemList list;
    PanelWithRows(list, 20);
    UseFakeBar(list);
    Enter(list);
    const auto bar = list.ScrollBarY();
    QVERIFY(bar->Visible());
    // The bar's hit areas follow its pictures, which the paint builds.
    Render(list);
    Events events;
    events.Attach(list);

    // Below the handle: a press the bar takes pages down by one row.
    Press(list, QPointF(x, 150));
    // rowIndex is 4 (150 / 32 = 4.69) whether or not the bar takes the press. A taken press
    // scrolls by the page step of 32 and keeps the later drag and release, so rowIndex stays 4 and
    // no Action follows. An untaken press drags to row 0 (20 / 32), and the release acts on that
    // row.
    QCOMPARE(list.rowIndex, 4);
    QCOMPARE(bar->Value(), taken ? 32 : 0);
    Move(list, QPointF(x, 20), Qt::LeftButton);
    QCOMPARE(list.rowIndex, taken ? 4 : 0);
    Release(list, QPointF(x, 20));
    QCOMPARE(events.actions, taken ? 0 : 1);
}

void TestListInput::doubleClickOnTheBarTogglesNoItem() {
    ItemList list;
    PanelWithRows(list, 20);
    UseFakeBar(list);
    Enter(list);
    Render(list);
    Events events;
    events.Attach(list);
    // Clicking the track quickly twice pages twice; it must not hide or show
    // the Desktop item whose row happens to lie under the bar.
    DoubleClick(list, QPointF(283, 40));
    // The two presses on the track each add the page step of 32, giving the 64 checked below.
    // Neither release reaches the list's handlers.
    QCOMPARE(events.actions, 0);
    QCOMPARE(events.doubleClicks, 0);
    QCOMPARE(list.ScrollBarY()->Value(), 64);
    // The row under the pointer is still tracked as usual.
    QCOMPARE(list.rowIndex, 2);
    // A double-click one pixel left of the bar's lane is on the row.
    DoubleClick(list, QPointF(274, 40));
    // x 274 is one pixel left of the lane, which starts at 275, so the same gesture there belongs
    // to the row and raises DoubleClicks.
    QCOMPARE(events.doubleClicks, 1);
}

void TestListInput::barReplacedDuringItsPressIsKeptAlive() {
    ItemList list;
    PanelWithRows(list, 20);
    const auto driver = UseFakeBar(list);
    Enter(list);
    Render(list);
    // No reference of the test's own may keep the bar's memory: only its
    // Close event tells that it is gone.
    bool closed = false;
    // The lambda captures closed by reference. That reference stays valid because the bar is
    // dropped within this test.
    list.ScrollBarY()->Close = [&closed](OverlayScrollBar &) { closed = true; };
    // The container drops the bar while the press runs inside it, as a
    // window resize does.
    driver->duringLoop = [&list] { list.SetScrollBarY(nullptr); };
    Events events;
    events.Attach(list);

    // The press at bar x 8, below the handle, enters the driver. The checks that follow expect
    // several things: the hook ran and was cleared during the press, the old bar raised Close, the
    // later release raises no Action, and the list holds a bar again after SetScrollBarY(nullptr).
    Press(list, QPointF(283, 150));
    QVERIFY(!driver->duringLoop);
    QVERIFY(closed);
    Release(list, QPointF(283, 150));
    QCOMPARE(events.actions, 0);
    QVERIFY(list.ScrollBarY() != nullptr);
}

// An angle of 120 is one notch, and a notch scrolls lines × 32. So three lines give 96, and -15
// (an eighth of a notch) gives 4 at one line and 12 at three. A negative angle scrolls down. A
// non-null pixel delta wins over the angle and is used as it stands: -5 gives 5, and 7 up from 64
// gives 57. Results clamp at 0 and at the maximum, 406.
void TestListInput::wheel_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<int>("x");
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("value");

    // lines: rows per wheel notch, as the desktop sets it.
    const int rows = 100;
    const int bar = 283;
    // While the bar is hidden the wheel is refused and the value stays at 0.
    QTest::newRow("bar hidden") << 3 << false << qint64(0) << rows << QPoint() << QPoint(0, -120)
                                << false << qint64(0);
    QTest::newRow("one notch down, one line a notch")
        << 1 << true << qint64(0) << rows << QPoint() << QPoint(0, -120) << true << qint64(32);
    QTest::newRow("one notch down, three lines a notch")
        << 3 << true << qint64(0) << rows << QPoint() << QPoint(0, -120) << true << qint64(96);
    QTest::newRow("one notch down, five lines a notch")
        << 5 << true << qint64(0) << rows << QPoint() << QPoint(0, -120) << true << qint64(160);
    QTest::newRow("one notch up, one line a notch")
        << 1 << true << qint64(64) << rows << QPoint() << QPoint(0, 120) << true << qint64(32);
    QTest::newRow("one notch up, three lines a notch")
        << 3 << true << qint64(200) << rows << QPoint() << QPoint(0, 120) << true << qint64(104);
    QTest::newRow("fine wheel step, one line a notch")
        << 1 << true << qint64(0) << rows << QPoint() << QPoint(0, -15) << true << qint64(4);
    QTest::newRow("fine wheel step, three lines a notch")
        << 3 << true << qint64(0) << rows << QPoint() << QPoint(0, -15) << true << qint64(12);
    QTest::newRow("touchpad pixels down stay pixels")
        << 3 << true << qint64(0) << rows << QPoint(0, -5) << QPoint(0, -40) << true << qint64(5);
    QTest::newRow("touchpad pixels up stay pixels")
        << 3 << true << qint64(64) << rows << QPoint(0, 7) << QPoint(0, 120) << true << qint64(57);
    QTest::newRow("clamped at the end") << 3 << true << qint64(0) << rows << QPoint()
                                        << QPoint(0, -120 * 20) << true << qint64(406);
    QTest::newRow("clamped at the top")
        << 3 << true << qint64(10) << rows << QPoint() << QPoint(0, 120) << true << qint64(0);
    // A purely horizontal angle is accepted yet leaves the vertical value at 10.
    QTest::newRow("sideways only")
        << 3 << true << qint64(10) << rows << QPoint() << QPoint(-120, 0) << true << qint64(10);
    // Over the strip at 283 the value still moves by 32, but Wheel returns false. At 276, in the
    // lane but left of the strip, the list scrolls and accepts.
    QTest::newRow("over the bar") << 1 << true << qint64(0) << bar << QPoint() << QPoint(0, -120)
                                  << false << qint64(32);
    QTest::newRow("bar's lane outside its strip")
        << 3 << true << qint64(0) << 276 << QPoint() << QPoint(0, -120) << true << qint64(96);
}

void TestListInput::wheel() {
    QFETCH(int, lines);
    QFETCH(bool, shown);
    QFETCH(qint64, start);
    QFETCH(int, x);
    QFETCH(QPoint, pixels);
    QFETCH(QPoint, angle);
    QFETCH(bool, accepted);
    QFETCH(qint64, value);

    // The wheel line count is application-wide. It is saved here and restored right after the
    // Wheel call, before any QCOMPARE can return early and leave the change in place for later
    // tests.
    const int savedLines = QApplication::wheelScrollLines();
    QApplication::setWheelScrollLines(lines);
    ItemList list;
    PanelWithRows(list, 20);
    if (shown)
        Enter(list);
    const auto bar = list.ScrollBarY();
    QCOMPARE(bar->Visible(), shown);
    // Each row's start value is set directly on the bar before the wheel event arrives.
    bar->SetValue(start);

    // Wheel reports whether the list accepted the event.
    const bool answer = Wheel(list, QPointF(x, 100), pixels, angle);
    QApplication::setWheelScrollLines(savedLines);
    QCOMPARE(answer, accepted);
    QCOMPARE(bar->Value(), value);
}

void TestListInput::wheelLeavesTheMarkWhereItWas() {
    const int savedLines = QApplication::wheelScrollLines();
    // This is the same application-wide setting. The scope guard resets it on every exit path,
    // including a failing QCOMPARE.
    QApplication::setWheelScrollLines(1);
    const auto restore =
        qScopeGuard([savedLines] { QApplication::setWheelScrollLines(savedLines); });
    ItemList list;
    PanelWithRows(list, 20);
    Enter(list);
    Move(list, QPointF(100, 70));
    QCOMPARE(HoveredRows(list), std::vector<int>{2});
    // Scrolling by one row (32) leaves rowIndex and the Over mark on row 2, although another row
    // now lies under the pointer. Only the next move recomputes them: (32 + 71) / 32 = 3.2 gives
    // row 3.
    Wheel(list, QPointF(100, 70), QPoint(), QPoint(0, -120));
    QCOMPARE(list.ScrollBarY()->Value(), 32);
    QCOMPARE(list.rowIndex, 2);
    QCOMPARE(HoveredRows(list), std::vector<int>{2});
    Move(list, QPointF(100, 71));
    QCOMPARE(HoveredRows(list), std::vector<int>{3});
}

void TestListInput::twentyRowsInThePanel() {
    ItemList list;
    PanelWithRows(list, 20);
    Enter(list);
    const auto bar = list.ScrollBarY();
    // The maximum is the content height less the list's height: 20 × 32 - 234 = 406.
    QCOMPARE(bar->Maximum(), 406);
    bar->SetValue(406);
    // At the maximum, the first visible row is 406 / 32 = 12.69, rounded up to 13, so y 0 gives
    // row 13. y 223 gives (416 + 223) / 32 = 19.97, row 19. y 230 gives 20.19, row 20, which is
    // past the last row, so nothing is hovered.
    Move(list, QPointF(100, 0));
    QCOMPARE(list.rowIndex, 13);
    QCOMPARE(HoveredRows(list), std::vector<int>{13});
    Move(list, QPointF(100, 223));
    QCOMPARE(list.rowIndex, 19);
    QCOMPARE(HoveredRows(list), std::vector<int>{19});
    Move(list, QPointF(100, 230));
    QCOMPARE(list.rowIndex, 20);
    QVERIFY(HoveredRows(list).empty());
}

void TestListInput::leavingHidesTheBarAndKeepsTheMark() {
    ItemList list;
    PanelWithRows(list, 20);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    Enter(list);
    Move(list, QPointF(100, 70));
    // Draining events here flushes the paints from showing and moving, so the counter sees only
    // those caused by leaving.
    QCoreApplication::processEvents();

    EventCounter paints(&list, QEvent::Paint);
    // The paint that leaving schedules arrives through the event loop, which is why the final
    // check uses QTRY_VERIFY to wait for it.
    Leave(list);
    QVERIFY(!list.ScrollBarY()->Visible());
    QCOMPARE(list.rowIndex, 2);
    QCOMPARE(HoveredRows(list), std::vector<int>{2});
    QTRY_VERIFY(paints.count > 0);
}

void TestListInput::handlersMayRefillTheList() {
    ItemList list;
    PanelWithRows(list, 5);
    // Action replaces every row with two new ones, so each later event in the same gesture works
    // on a refilled list.
    list.Action = [](ItemList &l) {
        l.DeleteAllRows();
        AddRows(l, 2);
    };
    // DoubleClicks changes the status of the row under the pointer, but only when that row index
    // is non-negative. It then drops the bar in the middle of the gesture.
    list.DoubleClicks = [](ItemList &l) {
        if (l.rowIndex >= 0 && l.GetStatusVisible(l.rowIndex) >= 0)
            l.ChangeStatus(l.rowIndex);
        l.SetScrollBarY(nullptr);
    };
    // The gesture aims at row 1 (40 / 32). The checks expect two rows and a status of 0 on row 1
    // once the last release has refilled the list.
    DoubleClick(list, QPointF(100, 40));
    // The release after the double-click refilled the list once more.
    QCOMPARE(list.rows.size(), std::size_t(2));
    QCOMPARE(list.GetStatusVisible(1), 0);
    // Painting runs over the refilled rows after the bar was set to nullptr during the gesture.
    Render(list);
}

void TestListInput::qtTestPointerReachesTheList() {
    QWidget window;
    // The window is 291 by 308 and the list sits at y 74, leaving 234 pixels below for the list.
    // Points passed to QTest on the list are in the list's own coordinates.
    window.resize(291, 308);
    ItemList list(&window);
    PanelWithRows(list, 20);
    list.move(0, 74);
    Events events;
    events.Attach(list);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // These events travel through the window system, so QTRY_COMPARE waits for them to be
    // delivered.
    QTest::mouseMove(&list, QPoint(100, 40));
    QTRY_COMPARE(list.rowIndex, 1);
    QCOMPARE(HoveredRows(list), std::vector<int>{1});
    // Entering set the range: 20 rows overflow the list.
    QTRY_VERIFY(list.ScrollBarY()->Visible());

    // y 72 falls in row 2 (72 / 32 = 2.25).
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, QPoint(100, 72));
    QCOMPARE(events.actions, 1);
    QCOMPARE(list.rowIndex, 2);

    // A click, a double-click and a final release all happen at y 10 (row 0). The expected totals
    // are one DoubleClicks, seen with rowIndex 0, and three Actions in all, counting the earlier
    // click at y 72.
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QTest::mouseDClick(&list, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QTest::mouseRelease(&list, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QCOMPARE(events.doubleClicks, 1);
    QCOMPARE(events.rowAtDoubleClick, 0);
    QCOMPARE(events.actions, 3);

    // Leaving the list for the rest of the window hides the bar.
    QTest::mouseMove(&window, QPoint(150, 20));
    // The window point (150, 20) lies above the list's top at y 74, so the pointer has left the
    // list.
    QTRY_VERIFY(!list.ScrollBarY()->Visible());
}

QTEST_MAIN(TestListInput)
#include "tst_list_input.moc"
