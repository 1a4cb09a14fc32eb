// The list's rows, their operations and the scroll bar it owns.

#include "ListTestSupport.h"
#include "platform/files/FolderItem.h"
#include "ui/list/ItemList.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <stdexcept>

using namespace ListTest;

// Each private slot runs as one test on a fresh ItemList; a slot with a _data twin runs once for
// each row of that table, and its QFETCH lines read the row's columns by name.
class TestListRows : public QObject {
    Q_OBJECT

private slots:
    void startsWithItsInitialValues();
    void addRowDerivesTheText_data();
    void addRowDerivesTheText();
    void addRowStoresItsArgumentsUnchanged();
    void statusReadsAndToggles();
    void statusOnAnEmptyList();
    void rowOutsideTheListIsRefused_data();
    void rowOutsideTheListIsRefused();
    void deleteRowKeepsRowIndex();
    void deleteRowWithoutARowIsRefused_data();
    void deleteRowWithoutARowIsRefused();
    void deleteAllRowsKeepsIndexAndScrollPosition();
    void listHeightFollowsOnlyThePaint();
    void scrollBarIsCreatedOnFirstRead();
    void storedScrollBarIsKeptAsItIs();
    void storingNoneMakesTheNextPaintCreateAFreshBar();
    void scrollBarRepaintsTheList();
    void scrollBarOutlivingTheListIsHarmless();
    void enteringSetsTheRange_data();
    void enteringSetsTheRange();
    void enteringUsesTheHeightOfTheLastPaint();
    void leavingHidesTheBar();
};

// A default-built list has 32-pixel rows, no rows, index and height 0, every colour black and
// every option and handler off.
void TestListRows::startsWithItsInitialValues() {
    ItemList list;
    QCOMPARE(list.rowHeight, 32);
    QVERIFY(list.rows.empty());
    QCOMPARE(list.rowIndex, 0);
    QCOMPARE(list.listHeight, 0);
    const Colour black(0, 0, 0);
    QVERIFY(list.rowColor == black);
    QVERIFY(list.rowColorAlternated == black);
    QVERIFY(list.rowColorSelected == black);
    QVERIFY(list.rowColorDivisor == black);
    QVERIFY(list.rowTextColor == black);
    QVERIFY(!list.rowAlternated);
    QVERIFY(!list.rowDivisor);
    QVERIFY(!list.Action);
    QVERIFY(!list.DoubleClicks);
    // The keyboard reaches the list by Tab and by a click, and it follows
    // the pointer without a button held.
    QCOMPARE(list.focusPolicy(), Qt::StrongFocus);
    QVERIFY(list.hasMouseTracking());
}

// AddRow drops a leading dot only when the row is not visible and the dot comes first: ".notes"
// hidden gives "notes", "..double" loses just one dot, "." becomes empty and "a.b" stays. The
// multi-byte, surrogate and right-to-left rows check that everything after that dot is kept whole.
void TestListRows::addRowDerivesTheText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");

    QTest::newRow("hidden name loses its dot") << ".notes" << false << "notes";
    QTest::newRow("visible dotted name stays") << ".notes" << true << ".notes";
    QTest::newRow("hidden undotted name stays") << "Report.pdf" << false << "Report.pdf";
    QTest::newRow("multi-byte remainder whole")
        << QString::fromUtf8(".Ärger Übung") << false << QString::fromUtf8("Ärger Übung");
    QTest::newRow("only the first dot") << "..double" << false << ".double";
    QTest::newRow("a lone dot") << "." << false << "";
    QTest::newRow("empty name") << "" << false << "";
    QTest::newRow("surrogate pair after the dot")
        << QString::fromUtf8(".😀 smile") << false << QString::fromUtf8("😀 smile");
    QTest::newRow("right-to-left remainder")
        << QString::fromUtf8(".שלום.txt") << false << QString::fromUtf8("שלום.txt");
    QTest::newRow("dot not first") << "a.b" << false << "a.b";
}

void TestListRows::addRowDerivesTheText() {
    QFETCH(QString, name);
    QFETCH(bool, visible);
    QFETCH(QString, text);

    ItemList list;
    list.AddRow(name, visible, false, nullptr);
    QCOMPARE(list.rows.size(), std::size_t(1));
    QCOMPARE(list.rows[0].Text, text);
}

// AddRow keeps the item pointer, visibility and folder flag exactly as passed, and starts the
// layout fields at TextLeft 6, Height 0, Top 0 and not hovered; only Text is derived.
void TestListRows::addRowStoresItsArgumentsUnchanged() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto item = FolderItem::FromPath(QFile::encodeName(dir.filePath("Notes.txt")));

    ItemList list;
    list.AddRow("Notes.txt", true, false, item);
    list.AddRow(".Photos", false, true, nullptr);

    QCOMPARE(list.rows.size(), std::size_t(2));
    const ItemRow &first = list.rows[0];
    // Compared by identity: the row holds the very pointer that was passed in.
    QVERIFY(first.fItem == item);
    QVERIFY(first.isVisible);
    QVERIFY(!first.isFolder);
    QCOMPARE(first.TextLeft, 6);
    QCOMPARE(first.Height, 0);
    QCOMPARE(first.Top, 0);
    QVERIFY(!first.Over);

    const ItemRow &second = list.rows[1];
    QVERIFY(second.fItem == nullptr);
    QVERIFY(!second.isVisible);
    QVERIFY(second.isFolder);
    QCOMPARE(second.Text, QString("Photos"));
}

// GetStatusVisible reports a row's visibility as 1 or 0. ChangeStatus flips that one row only, so
// two calls restore it and row 0 never changes.
void TestListRows::statusReadsAndToggles() {
    ItemList list;
    list.AddRow("a", false, false, nullptr);
    list.AddRow("b", true, false, nullptr);
    QCOMPARE(list.GetStatusVisible(1), 1);
    QCOMPARE(list.GetStatusVisible(0), 0);

    list.ChangeStatus(1);
    QCOMPARE(list.GetStatusVisible(1), 0);
    QCOMPARE(list.GetStatusVisible(0), 0);
    list.ChangeStatus(1);
    QCOMPARE(list.GetStatusVisible(1), 1);
    // The text keeps what AddRow made of the name.
    QCOMPARE(list.rows[1].Text, QString("b"));
}

// On an empty list, out-of-range indexes neither throw nor change anything: the read gives -1 and
// the toggles do nothing. A list with rows throws instead, as the next test shows.
void TestListRows::statusOnAnEmptyList() {
    ItemList list;
    QCOMPARE(list.GetStatusVisible(0), -1);
    QCOMPARE(list.GetStatusVisible(-5), -1);
    list.ChangeStatus(0);
    list.ChangeStatus(7);
    QVERIFY(list.rows.empty());
}

// Indexes just past the ends of a three-row list (-1 and 3), well past them (40), and the qint64
// extremes are all refused.
void TestListRows::rowOutsideTheListIsRefused_data() {
    QTest::addColumn<qint64>("row");
    QTest::newRow("negative") << qint64(-1);
    QTest::newRow("count") << qint64(3);
    QTest::newRow("far beyond") << qint64(40);
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min();
    QTest::newRow("largest") << std::numeric_limits<qint64>::max();
}

void TestListRows::rowOutsideTheListIsRefused() {
    QFETCH(qint64, row);
    ItemList list;
    AddRows(list, 3);
    // The copy lets the loop below show that a refused call changed no row's visibility.
    const auto before = list.rows;

    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.GetStatusVisible(row));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.ChangeStatus(row));
    QCOMPARE(list.rows.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        QCOMPARE(list.rows[i].isVisible, before[i].isVisible);
}

// DeleteRow removes the row at rowIndex and leaves the index where it was. With "Item 0" to "Item
// 4", deleting index 2 moves "Item 3" into index 2, and "Item 1" stays at index 1.
void TestListRows::deleteRowKeepsRowIndex() {
    ItemList list;
    AddRows(list, 5);
    list.rowIndex = 2;
    list.DeleteRow();
    QCOMPARE(list.rows.size(), std::size_t(4));
    QCOMPARE(list.rowIndex, 2);
    QCOMPARE(list.rows[2].Text, QString("Item 3"));
    QCOMPARE(list.rows[1].Text, QString("Item 1"));
}

// Cases with no row at rowIndex: an empty list, a negative index, and an index equal to the count.
void TestListRows::deleteRowWithoutARowIsRefused_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("rowIndex");
    QTest::newRow("empty list") << 0 << qint64(0);
    QTest::newRow("negative index") << 3 << qint64(-1);
    QTest::newRow("index at count") << 3 << qint64(3);
}

void TestListRows::deleteRowWithoutARowIsRefused() {
    QFETCH(int, count);
    QFETCH(qint64, rowIndex);
    ItemList list;
    AddRows(list, count);
    list.rowIndex = rowIndex;
    // A refused delete throws std::out_of_range and leaves both the rows and rowIndex untouched.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.DeleteRow());
    QCOMPARE(list.rows.size(), std::size_t(count));
    QCOMPARE(list.rowIndex, rowIndex);
}

// DeleteAllRows only empties the rows. The index, the height from the last paint and the scroll
// bar with its value all survive, so refilling shows the same place.
void TestListRows::deleteAllRowsKeepsIndexAndScrollPosition() {
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 20);
    Render(list);
    Enter(list);
    const auto bar = list.ScrollBarY();
    bar->SetValue(100);
    list.rowIndex = 5;

    list.DeleteAllRows();
    QVERIFY(list.rows.empty());
    QCOMPARE(list.rowIndex, 5);
    // 640 is 20 rows × 32 pixels from the paint before the clear; clearing does not recompute it.
    QCOMPARE(list.listHeight, 640);
    QCOMPARE(list.ScrollBarY(), bar);
    QCOMPARE(bar->Value(), 100);

    // Refilled, the list shows the same position: offset 100 puts row 4 at
    // the top.
    AddRows(list, 20);
    // -1 marks the rows the next paint does not place, so the rows it does place are told apart by
    // their new Top.
    for (ItemRow &row : list.rows)
        row.Top = -1;
    Render(list);
    QCOMPARE(list.rows[4].Top, 0);
    QCOMPARE(list.rows[3].Top, -1);
}

// listHeight is recomputed only by a paint. Three 32-pixel rows give 96, an added row leaves it at
// 96, and a paint with four 20-pixel rows gives 80.
void TestListRows::listHeightFollowsOnlyThePaint() {
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 3);
    QCOMPARE(list.listHeight, 0);
    Render(list);
    QCOMPARE(list.listHeight, 96);
    list.AddRow("more", true, false, nullptr);
    QCOMPARE(list.listHeight, 96);
    list.rowHeight = 20;
    Render(list);
    QCOMPARE(list.listHeight, 80);
}

// The first read builds the bar along the right edge. On a 300 × 250 list that is Left 300 − 16 =
// 284, the full height of 250, and a PageStep of one 40-pixel row. It starts hidden, with
// RefreshMe wired, and later reads return the same bar.
void TestListRows::scrollBarIsCreatedOnFirstRead() {
    ItemList list;
    list.resize(300, 250);
    list.rowHeight = 40;
    const auto bar = list.ScrollBarY();
    QVERIFY(bar);
    QCOMPARE(bar->Top, 0);
    QCOMPARE(bar->Left, 284);
    QCOMPARE(bar->Width(), 16);
    QCOMPARE(bar->Height(), 250);
    QCOMPARE(bar->PageStep, 40);
    QVERIFY(!bar->Visible());
    QVERIFY(bool(bar->RefreshMe));
    QCOMPARE(list.ScrollBarY(), bar);
}

// A bar stored through SetScrollBarY keeps the geometry it was built with and gets no handler.
void TestListRows::storedScrollBarIsKeptAsItIs() {
    ItemList list;
    list.resize(300, 250);
    auto stored = std::make_shared<OverlayScrollBar>();
    list.SetScrollBarY(stored);
    QCOMPARE(list.ScrollBarY(), stored);
    // Neither placed nor wired.
    QCOMPARE(stored->Left, 0);
    QCOMPARE(stored->Height(), 100);
    QVERIFY(!stored->RefreshMe);
}

// After nullptr is stored, the next paint builds a new bar for the new 320 × 200 size: Left 320 −
// 16 = 304, height 200, value 0. Nothing from the old bar carries over.
void TestListRows::storingNoneMakesTheNextPaintCreateAFreshBar() {
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 20);
    Render(list);
    const auto old = list.ScrollBarY();
    std::weak_ptr<OverlayScrollBar> watch = old;

    list.SetScrollBarY(nullptr);
    list.resize(320, 200);
    Render(list);
    const auto fresh = list.ScrollBarY();
    QVERIFY(fresh != old);
    QCOMPARE(fresh->Left, 304);
    QCOMPARE(fresh->Top, 0);
    QCOMPARE(fresh->Width(), 16);
    QCOMPARE(fresh->Height(), 200);
    QVERIFY(!fresh->Visible());
    QVERIFY(bool(fresh->RefreshMe));
    QCOMPARE(fresh->Value(), 0);
}

// Paint events arrive only for a shown, exposed window. Showing the bar and moving it each make
// the list repaint, and QTRY_VERIFY waits for that queued paint.
void TestListRows::scrollBarRepaintsTheList() {
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 20);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCoreApplication::processEvents();

    EventCounter paints(&list, QEvent::Paint);
    const auto bar = list.ScrollBarY();
    bar->SetVisible(true);
    QTRY_VERIFY(paints.count > 0);

    paints.count = 0;
    bar->SetValue(bar->Value() + 10);
    QTRY_VERIFY(paints.count > 0);
}

// The shared_ptr keeps the bar alive after the list is destroyed at the end of the block. The bar
// still records its own visibility.
void TestListRows::scrollBarOutlivingTheListIsHarmless() {
    std::shared_ptr<OverlayScrollBar> bar;
    {
        ItemList list;
        bar = list.ScrollBarY();
    }
    // Its handler still points at the list; it must do nothing now.
    bar->SetVisible(true);
    bar->SetValue(50);
    QVERIFY(bar->Visible());
}

// With 32-pixel rows the maximum is the rows' height minus the list's height, shown only when
// positive. 8 × 32 = 256 equals 256, so it stays hidden; 9 × 32 − 256 = 32; 20 × 32 − 234 = 406.
void TestListRows::enteringSetsTheRange_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<qint64>("maximum");

    QTest::newRow("rows exactly as high as the list") << 256 << 8 << false << qint64(0);
    QTest::newRow("one row more") << 256 << 9 << true << qint64(32);
    QTest::newRow("panel with 20 rows") << 234 << 20 << true << qint64(406);
    QTest::newRow("few rows") << 234 << 3 << false << qint64(0);
    QTest::newRow("no rows") << 234 << 0 << false << qint64(0);
}

void TestListRows::enteringSetsTheRange() {
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(bool, shown);
    QFETCH(qint64, maximum);

    ItemList list;
    list.resize(291, height);
    AddRows(list, count);
    Render(list);
    const auto bar = list.ScrollBarY();
    // A position left over from earlier content.
    bar->SetMaximum(1000);
    bar->SetValue(20);
    bar->PageStep = 5;

    // When shown, Enter resets the range and the 32-pixel page step but keeps the value 20, which
    // fits in both ranges. When hidden, the value returns to 0.
    Enter(list);
    QCOMPARE(bar->Visible(), shown);
    if (shown) {
        QCOMPARE(bar->Minimum(), 0);
        QCOMPARE(bar->Maximum(), maximum);
        QCOMPARE(bar->PageStep, 32);
        QCOMPARE(bar->Value(), 20);
    } else {
        QCOMPARE(bar->Value(), 0);
    }
}

// Enter uses listHeight from the last paint. Eight painted rows give 256, which does not exceed
// the 256-pixel list even with a ninth row added. Only after a new paint does the height become
// 288, giving a maximum of 32.
void TestListRows::enteringUsesTheHeightOfTheLastPaint() {
    ItemList list;
    list.resize(291, 256);
    AddRows(list, 8);
    Render(list);
    // Added after the paint: the range does not know of it yet.
    list.AddRow("late", true, false, nullptr);
    Enter(list);
    QVERIFY(!list.ScrollBarY()->Visible());

    Leave(list);
    Render(list);
    Enter(list);
    QVERIFY(list.ScrollBarY()->Visible());
    QCOMPARE(list.ScrollBarY()->Maximum(), 32);
}

// Leaving hides the bar but keeps its range: the maximum stays 640 − 234 = 406.
void TestListRows::leavingHidesTheBar() {
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 20);
    Render(list);
    Enter(list);
    QVERIFY(list.ScrollBarY()->Visible());
    Leave(list);
    QVERIFY(!list.ScrollBarY()->Visible());
    QCOMPARE(list.ScrollBarY()->Maximum(), 406);
}

// QTEST_MAIN creates the application object the widgets need and runs each private slot as a test.
QTEST_MAIN(TestListRows)
#include "tst_list_rows.moc"
