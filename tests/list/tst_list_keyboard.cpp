// The list by keyboard: the cursor row, its keys and scrolling, type-ahead,
// the cursor across a refill from a real folder, and how the cursor is drawn.

#include "ListTestSupport.h"
#include "core/DesktopItems.h"
#include "ui/list/ItemList.h"
#include "ui/list/ItemRowCache.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace ListTest;

namespace {

// Maps the names used in the test data to keys. Any other name yields Qt::Key_unknown, which Keys
// rejects.
Qt::Key KeyNamed(const QString &name) {
    static const QHash<QString, Qt::Key> keys{
        {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("PgUp"), Qt::Key_PageUp},   {QStringLiteral("PgDn"), Qt::Key_PageDown},
        {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("Space"), Qt::Key_Space}};
    return keys.value(name, Qt::Key_unknown);
}

// Tokens are separated by spaces and empty parts are skipped, so an empty string sends no key. An
// unknown token fails the check and returns from Keys before later tokens are sent.
void Keys(ItemList &list, const QString &sequence) {
    for (const QString &name : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const Qt::Key key = KeyNamed(name);
        QVERIFY2(key != Qt::Key_unknown, qPrintable(name));
        QTest::keyClick(&list, key);
    }
}

// The division rounds up. A scroll value of 22 already counts row 1 as the first visible row, and
// the maximum of 406 gives 13 (12.69 rounded up).
std::int64_t FirstVisibleRow(ItemList &list) {
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(list.ScrollBarY()->Value()) /
                                               static_cast<double>(list.rowHeight)));
}

// Sends one key press as Qt delivers it; returns whether the list took it.
bool Press(ItemList &list, Qt::Key key, const QString &text = QString(),
           Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    // Building the event by hand lets the text, modifiers and autoRepeat be set. Send reports
    // whether the list accepted the event, which separates keys the list keeps from keys it leaves
    // to its container.
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text, autoRepeat);
    return Send(list, event);
}

void Touch(const QString &path) {
    // Opening for writing creates an empty file. The QFile closes it when it goes out of scope.
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

// The list as the panel shows it, in a window of its own that has the focus.
void ShowFocused(ItemList &list) {
    // The list becomes a top-level window, and the focus is set only once that window is active.
    // hasFocus is checked because the test that uses this helper compares drawings made with and
    // without the focus.
    list.show();
    list.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    list.setFocus(Qt::TabFocusReason);
    QVERIFY(list.hasFocus());
}

} // namespace

class TestListKeyboard : public QObject {
    Q_OBJECT

private slots:
    void keysMoveTheCursorAndScrollItIntoView_data();
    void keysMoveTheCursorAndScrollItIntoView();
    void emptyListTakesKeysAndDoesNothing();
    void returnAndSpaceActivateTheCursorRow_data();
    void returnAndSpaceActivateTheCursorRow();
    void otherKeysGoOnToTheContainer_data();
    void otherKeysGoOnToTheContainer();
    void typeAheadJumpsByName_data();
    void typeAheadJumpsByName();
    void cursorSurvivesARefill();
    void cursorIsDrawnOnlyWithTheFocus_data();
    void cursorIsDrawnOnlyWithTheFocus();
    void rowPicturesAreKeptApartByCursor();
};

// Since 234 / 32 = 7.3, seven whole rows fit in the list. The expected first rows match scrolling
// just far enough to show the cursor row whole. For example, PgDn twice puts the cursor on row 14,
// whose bottom at 480 needs a scroll of 480 - 234 = 246, and 246 / 32 rounded up is 8. Page keys
// move seven rows and clamp at rows 0 and 19. End scrolls to the maximum, with 13 as the first
// row.
void TestListKeyboard::keysMoveTheCursorAndScrollItIntoView_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("firstVisible");
    // 20 rows of 32 in a list 234 high: 7 whole rows to a page.
    QTest::newRow("starts on the first row") << "" << 0 << 0;
    QTest::newRow("down") << "Down" << 1 << 0;
    QTest::newRow("up at the top stays") << "Up" << 0 << 0;
    QTest::newRow("down to the last whole row") << "Down Down Down Down Down Down" << 6 << 0;
    QTest::newRow("down past the page scrolls one row")
        << "Down Down Down Down Down Down Down" << 7 << 1;
    QTest::newRow("end") << "End" << 19 << 13;
    QTest::newRow("down at the end stays") << "End Down" << 19 << 13;
    QTest::newRow("end then home") << "End Home" << 0 << 0;
    QTest::newRow("page down") << "PgDn" << 7 << 1;
    QTest::newRow("page down twice") << "PgDn PgDn" << 14 << 8;
    QTest::newRow("page down past the end") << "PgDn PgDn PgDn PgDn" << 19 << 13;
    // Moving above the view scrolls until the cursor row is the first: row 12 starts at 384, and a
    // value of 384 makes 12 the first visible row.
    QTest::newRow("page up from the end") << "End PgUp" << 12 << 12;
    QTest::newRow("up above the page scrolls back") << "End Up Up Up Up Up Up Up" << 12 << 12;
    QTest::newRow("page up past the top") << "PgDn PgUp PgUp" << 0 << 0;
}

void TestListKeyboard::keysMoveTheCursorAndScrollItIntoView() {
    QFETCH(QString, keys);
    QFETCH(int, cursor);
    QFETCH(int, firstVisible);
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 20);
    // QTest::keyClick delivers straight to the widget, so the list needs no window here.
    Keys(list, keys);
    QCOMPARE(list.CursorRow(), cursor);
    QCOMPARE(FirstVisibleRow(list), firstVisible);
    // The keyboard never moves the pointer's row or shows the scroll bar.
    QCOMPARE(list.rowIndex, 0);
    QVERIFY(!list.ScrollBarY()->Visible());
    // The cursor row lies wholly in view.
    const QRect row = list.RowRect(cursor);
    QCOMPARE(row.height(), 32);
    QVERIFY(list.rect().contains(row));
}

void TestListKeyboard::emptyListTakesKeysAndDoesNothing() {
    ItemList list;
    ApplyPanelSettings(list);
    // On an empty list the cursor is -1. No key or typed letter may move it or activate a row.
    int activated = 0;
    list.RowActivated = [&](ItemList &, std::int64_t) { ++activated; };
    QCOMPARE(list.CursorRow(), -1);
    Keys(list, QStringLiteral("Down End PgDn Return Space"));
    QTest::keyClicks(&list, QStringLiteral("abc"));
    QCOMPARE(list.CursorRow(), -1);
    QCOMPARE(activated, 0);
}

void TestListKeyboard::returnAndSpaceActivateTheCursorRow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("times");
    QTest::newRow("return") << int(Qt::Key_Return) << false << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << false << 1;
    QTest::newRow("space") << int(Qt::Key_Space) << false << 1;
    QTest::newRow("held space renames once") << int(Qt::Key_Space) << true << 0;
}

void TestListKeyboard::returnAndSpaceActivateTheCursorRow() {
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);
    QFETCH(int, times);
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 5);
    std::vector<std::int64_t> activated;
    int doubleClicks = 0;
    // Each activation records the row it was given. After Down Down, that row is 2.
    list.RowActivated = [&](ItemList &sender, std::int64_t row) {
        QCOMPARE(&sender, &list);
        activated.push_back(row);
    };
    list.DoubleClicks = [&](ItemList &) { ++doubleClicks; };
    Keys(list, QStringLiteral("Down Down"));
    // Return and keypad Enter both carry "\r" as their text, while Space carries " ".
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QVERIFY(Press(list, Qt::Key(key), text, Qt::NoModifier, autoRepeat));
    // A held space arrives with autoRepeat set. The press is still accepted, as the QVERIFY above
    // requires, but it activates nothing, so the expected vector is empty. Every other case
    // expects one entry of 2.
    QCOMPARE(activated, std::vector<std::int64_t>(std::size_t(times), 2));
    // Neither the pointer's row nor its event is involved.
    QCOMPARE(doubleClicks, 0);
    QCOMPARE(list.rowIndex, 0);
}

void TestListKeyboard::otherKeysGoOnToTheContainer_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("ctrl+down") << int(Qt::Key_Down) << int(Qt::ControlModifier);
    QTest::newRow("alt+return") << int(Qt::Key_Return) << int(Qt::AltModifier);
    QTest::newRow("f1") << int(Qt::Key_F1) << int(Qt::NoModifier);
}

void TestListKeyboard::otherKeysGoOnToTheContainer() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 5);
    int activated = 0;
    list.RowActivated = [&](ItemList &, std::int64_t) { ++activated; };
    // Send returning false means the list left the key to its parent. With Ctrl or Alt held, even
    // keys the list handles go on unhandled. The cursor stays on row 0, where a filled list
    // starts.
    QVERIFY(!Press(list, Qt::Key(key), QString(), Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(list.CursorRow(), 0);
    QCOMPARE(activated, 0);
}

// Row 2 is added as ".Avocado", the only row given false as AddRow's second argument, yet the data
// expect "a", "av" and "avo" to find it. The search starts after the cursor and wraps: "bb" steps
// from banana to Blueberry, and "bbb" wraps back to banana. A gap of 1000 ms still extends the
// prefix, while 1001 ms starts a new one, so an "a" typed then after "b" finds row 2.
void TestListKeyboard::typeAheadJumpsByName_data() {
    // Each step: the text typed and the clock in milliseconds when it is.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<int>>("at");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("prefix");
    // Rows: 0 Apple, 1 banana, 2 Avocado, 3 Blueberry, 4 apricot, 5 Cherry;
    // the cursor starts on Apple.
    QTest::newRow("a letter") << QStringList{"b"} << QList<int>{0} << 1 << "b";
    QTest::newRow("letter case does not matter") << QStringList{"B"} << QList<int>{0} << 1 << "B";
    QTest::newRow("the next row, not the cursor's own")
        << QStringList{"a"} << QList<int>{0} << 2 << "a";
    QTest::newRow("a prefix") << QStringList{"b", "l"} << QList<int>{0, 300} << 3 << "bl";
    QTest::newRow("a prefix that fits the cursor row stays")
        << QStringList{"a", "v", "o"} << QList<int>{0, 100, 200} << 2 << "avo";
    QTest::newRow("a prefix found past the cursor")
        << QStringList{"a", "p", "r"} << QList<int>{0, 100, 200} << 4 << "apr";
    QTest::newRow("the same letter steps on")
        << QStringList{"b", "b"} << QList<int>{0, 100} << 3 << "bb";
    QTest::newRow("and wraps round")
        << QStringList{"b", "b", "b"} << QList<int>{0, 100, 200} << 1 << "bbb";
    QTest::newRow("wraps past the last row")
        << QStringList{"c", "a"} << QList<int>{0, 1500} << 0 << "a";
    QTest::newRow("nothing fits: the cursor stays")
        << QStringList{"x"} << QList<int>{0} << 0 << "x";
    QTest::newRow("within a second the letters add up")
        << QStringList{"b", "a"} << QList<int>{0, 1000} << 1 << "ba";
    QTest::newRow("after a second a new prefix starts")
        << QStringList{"b", "a"} << QList<int>{0, 1001} << 2 << "a";
}

void TestListKeyboard::typeAheadJumpsByName() {
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, at);
    QFETCH(int, cursor);
    QFETCH(QString, prefix);
    ItemList list;
    ApplyPanelSettings(list);
    for (const char *name : {"Apple", "banana", ".Avocado", "Blueberry", "apricot", "Cherry"})
        list.AddRow(QString::fromUtf8(name), name[0] != '.', false, nullptr);
    // The clock is injected and starts at 5000 ms. Each keystroke sets it to 5000 plus that step's
    // offset, so the gaps between presses are exact.
    std::int64_t now = 5000;
    list.SetTypeAheadClock([&now] { return now; });
    for (qsizetype i = 0; i < typed.size(); ++i) {
        now = 5000 + at[i];
        const QChar c = typed[i].at(0);
        // For letters, the Qt key code equals the upper-case character. Upper-case text is sent
        // with Shift, so that "B" arrives with the modifiers Qt would report.
        QVERIFY(Press(list, Qt::Key(c.toUpper().unicode()), typed[i],
                      c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier));
    }
    QCOMPARE(list.CursorRow(), cursor);
    QCOMPARE(list.TypedPrefix(), prefix);
}

void TestListKeyboard::cursorSurvivesARefill() {
    // FillList reads a real temporary folder, which is removed together with its files when
    // desktop goes out of scope.
    QTemporaryDir desktop;
    QVERIFY(desktop.isValid());
    for (const char *name : {"one.txt", "two.txt", "three.txt", "four.txt"})
        Touch(desktop.filePath(QString::fromUtf8(name)));
    const QByteArray folder = QFile::encodeName(desktop.path());
    ItemList list;
    ApplyPanelSettings(list);
    DesktopItems::FillList(list, folder);
    QCOMPARE(list.rows.size(), std::size_t(4));

    // cursorText indexes rows by CursorRow, so it may be called only while the cursor is on a row,
    // not at -1.
    const auto cursorText = [&list] {
        return list.rows[static_cast<std::size_t>(list.CursorRow())].Text;
    };
    // Returns -1 when no row has the given text.
    const auto rowOf = [&list](const QString &text) -> std::int64_t {
        for (std::size_t i = 0; i < list.rows.size(); ++i)
            if (list.rows[i].Text == text)
                return static_cast<std::int64_t>(i);
        return -1;
    };

    // The cursor is placed by name because the folder's listing order is not fixed.
    list.SetCursorRow(rowOf(QStringLiteral("three.txt")));
    // More entries, in whatever order the folder gives them.
    for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        Touch(desktop.filePath(QString::fromUtf8(name)));
    DesktopItems::FillList(list, folder);
    QCOMPARE(list.rows.size(), std::size_t(9));
    // Across the refill, the cursor follows its entry's text rather than its index.
    QCOMPARE(cursorText(), QStringLiteral("three.txt"));

    // Hidden by someone else meanwhile: still the same entry.
    QVERIFY(QFile::rename(desktop.filePath(QStringLiteral("three.txt")),
                          desktop.filePath(QStringLiteral(".three.txt"))));
    // After the rename, the entry is still listed as "three.txt", now with isVisible false, and
    // the cursor stays on it.
    DesktopItems::FillList(list, folder);
    QCOMPARE(cursorText(), QStringLiteral("three.txt"));
    QVERIFY(!list.rows[static_cast<std::size_t>(list.CursorRow())].isVisible);

    // Gone: the cursor stays a row of the list.
    const std::int64_t before = list.CursorRow();
    QVERIFY(QFile::remove(desktop.filePath(QStringLiteral(".three.txt"))));
    DesktopItems::FillList(list, folder);
    QCOMPARE(list.rows.size(), std::size_t(8));
    // With the entry gone the list has eight rows. The cursor keeps its index, clamped to the last
    // row, 7.
    QCOMPARE(list.CursorRow(), std::min<std::int64_t>(before, 7));

    // An emptied list has no cursor; rows coming back bring one.
    for (const QString &name : QDir(desktop.path()).entryList(QDir::Files | QDir::Hidden))
        QVERIFY(QFile::remove(desktop.filePath(name)));
    // QDir::Hidden makes the removal include dot files. The emptied list reports a cursor of -1,
    // and a single new file brings the cursor back to row 0.
    DesktopItems::FillList(list, folder);
    QCOMPARE(list.CursorRow(), -1);
    Touch(desktop.filePath(QStringLiteral("back.txt")));
    DesktopItems::FillList(list, folder);
    QCOMPARE(list.CursorRow(), 0);
}

void TestListKeyboard::cursorIsDrawnOnlyWithTheFocus_data() {
    // dpr scales every sampled point. At 2.0, logical (1, 48) is read from device pixel (2, 96).
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<bool>("scrollBarShown");
    QTest::newRow("1x") << 1.0 << false;
    QTest::newRow("2x") << 2.0 << false;
    QTest::newRow("1x with the scroll bar") << 1.0 << true;
}

void TestListKeyboard::cursorIsDrawnOnlyWithTheFocus() {
    QFETCH(qreal, dpr);
    QFETCH(bool, scrollBarShown);
    ItemList list;
    ApplyPanelSettings(list);
    // Twenty rows (640 pixels) overflow the 234-pixel list, so the bar can show. Five rows fit
    // without it.
    AddRows(list, scrollBarShown ? 20 : 5);
    Render(list);
    // Entering at (100, 200) shows the bar over the overflowing rows, leaving the pointer on row
    // 6.
    if (scrollBarShown)
        Enter(list, QPointF(100, 200));
    // The unfocused picture is taken before the list gets the focus and the cursor moves to row 1.
    // Comparing it with the focused picture isolates what those two changes add.
    const QImage unfocused = Render(list, dpr);
    ShowFocused(list);
    Keys(list, QStringLiteral("Down"));
    const QImage focused = Render(list, dpr);

    // Row 0 and rows 2 on look the same; row 1 has the outline: light,
    // opaque pixels on its left edge and along its top, inside the row.
    const auto pixel = [dpr](const QImage &image, int x, int y) {
        return image.pixelColor(qFloor(x * dpr), qFloor(y * dpr));
    };
    // Row 0, from y 0 to 31, must match pixel for pixel along x 150.
    for (int y = 0; y < 32; ++y)
        QCOMPARE(pixel(focused, 150, y), pixel(unfocused, 150, y));
    // Row 1 spans y 32 to 63, because the list is not scrolled.
    const int top = 32;
    const QColor edge = pixel(focused, 1, top + 16);
    QVERIFY2(edge.alpha() > 150 && edge.red() > 200 && edge.green() > 200 && edge.blue() > 200,
             qPrintable(edge.name(QColor::HexArgb)));
    QCOMPARE(pixel(unfocused, 1, top + 16).alpha(), 0);
    const QColor rim = pixel(focused, 150, top + 1);
    QVERIFY2(rim.alpha() > 150, qPrintable(rim.name(QColor::HexArgb)));
    // Clear of the divider line and, with the bar showing, of its lane.
    QCOMPARE(pixel(focused, 150, top + 31), pixel(unfocused, 150, top + 31));
    // x 283 lies in the bar's lane, which runs from 291 - 16 = 275 to 290. With the bar shown that
    // pixel is the same in both pictures; without the bar the two pictures must differ there.
    const int laneX = 291 - 8;
    QCOMPARE(pixel(focused, laneX, top + 16) == pixel(unfocused, laneX, top + 16), scrollBarShown);

    // The pointer's mark is another look: the orange dot and the blue tint.
    Move(list, QPointF(100, top + 10));
    // The pointer at y 42 also marks row 1 as hovered. The blue-over-red check expects the hover
    // tint to show on the focused cursor row.
    const QImage both = Render(list, dpr);
    QVERIFY(both != focused);
    const QColor tint = pixel(both, 150, top + 16);
    QVERIFY2(tint.blue() > tint.red(), qPrintable(tint.name(QColor::HexArgb)));

    // Losing the focus takes the outline away.
    list.clearFocus();
    // The moves to y 200 and then 300 take the pointer's row away from row 1. The last picture
    // therefore tests only that the outline has gone.
    Move(list, QPointF(100, 200));
    Move(list, QPointF(100, 300));
    const QImage after = Render(list, dpr);
    QCOMPARE(pixel(after, 1, top + 16).alpha(), 0);
}

void TestListKeyboard::rowPicturesAreKeptApartByCursor() {
    // Look values key the cache, and the cursor flag takes part in their equality. So a picture
    // stored for the plain look is not returned for the cursor look.
    ItemRowCache cache;
    ItemRowCache::Style style;
    style.width = 10;
    style.rowHeight = 10;
    cache.SetStyle(style);
    ItemRowCache::Look plain{QStringLiteral("Notes"), false, true, false, false, false};
    ItemRowCache::Look cursor = plain;
    cursor.cursor = true;
    QVERIFY(!(plain == cursor));
    // The picture has the style's 10 × 10 size, and the red fill makes it a non-null picture for
    // Find to return.
    QImage picture(10, 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    cache.Insert(plain, picture);
    QVERIFY(cache.Find(cursor).isNull());
    QVERIFY(!cache.Find(plain).isNull());
}

QTEST_MAIN(TestListKeyboard)
#include "tst_list_keyboard.moc"
