// Names too long for their row: shortened in the middle with "…" so that
// their start and their extension show, given whole in the tooltip and to
// assistive technology, and still found whole by type-ahead.

#include "ListTestSupport.h"
#include "ui/list/ItemList.h"
#include "ui/list/NameElision.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

using namespace ListTest;

namespace {

const QChar kEllipsis(0x2026);

// The room a row of the panel's list gives its name.
int PanelRoom(bool scrollBarShown = false) {
    return NameElision::Room(291, scrollBarShown);
}

// The last column of the area with any ink, or -1.
int LastInkColumn(const QImage &image, const QRect &area) {
    for (int x = area.right(); x >= area.left(); --x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qAlpha(image.pixel(x, y)) != 0)
                return x;
    return -1;
}

} // namespace

class TestListElision : public QObject {
    Q_OBJECT

private slots:
    void fitsOrShortensInTheMiddle_data();
    void fitsOrShortensInTheMiddle();
    void drawnWithinTheRow_data();
    void drawnWithinTheRow();
    void roomLeavesTheScrollBarLane();
    void tooltipGivesTheWholeName();
    void assistiveTechnologyHearsTheWholeName();
    void typeAheadFindsTheWholeName();
};

void TestListElision::fitsOrShortensInTheMiddle_data() {
    QTest::addColumn<QString>("name");
    // The room, in pixels; 0 for the room of the panel's rows.
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("elided");
    // What must show of the name's start and of its end when shortened.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    const QFont font;
    const QFontMetrics metrics(font);
    const QString exact = QStringLiteral("Budget 2026.ods");
    const int exactWidth = metrics.horizontalAdvance(exact);

    QTest::newRow("short") << QStringLiteral("Notes.txt") << 0 << false << QString() << QString();
    QTest::newRow("exact fit") << exact << exactWidth << false << QString() << QString();
    QTest::newRow("one pixel too wide")
        << exact << exactWidth - 1 << true << QStringLiteral("Bu") << QStringLiteral(".ods");
    QTest::newRow("long, with an extension")
        << QStringLiteral("A rather long file name that does not fit the panel.txt") << 0 << true
        << QStringLiteral("A rather") << QStringLiteral(".txt");
    QTest::newRow("long, two extensions")
        << QStringLiteral("Photos of the summer holiday by the sea, all of them.tar.gz") << 0
        << true << QStringLiteral("Photos") << QStringLiteral(".tar.gz");
    QTest::newRow("long, no extension")
        << QStringLiteral("Quarterly report draft, final version number three") << 0 << true
        << QStringLiteral("Quarterly") << QStringLiteral("three");
    QTest::newRow("long, one word") << QStringLiteral("W").repeated(80) << 0 << true
                                    << QStringLiteral("WWW") << QStringLiteral("WWW");
    QTest::newRow("short right-to-left")
        << QString::fromUtf8("שלום עולם.txt") << 0 << false << QString() << QString();
    QTest::newRow("long right-to-left")
        << QString::fromUtf8("דוח רבעוני של המחלקה לשנת אלפיים עשרים ושש עם כל ההערות.pdf") << 0
        << true << QString::fromUtf8("דוח רבעוני") << QStringLiteral(".pdf");
    QTest::newRow("long arabic, no extension")
        << QString::fromUtf8("مرحبا بالعالم ").repeated(6) + QString::fromUtf8("النهاية") << 0
        << true << QString::fromUtf8("مرحبا") << QString::fromUtf8("النهاية");
}

void TestListElision::fitsOrShortensInTheMiddle() {
    QFETCH(QString, name);
    QFETCH(int, room);
    QFETCH(bool, elided);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const QFont font;
    if (room == 0)
        room = PanelRoom();

    QString shown = NameElision::Fit(name, font, room);
    QCOMPARE(NameElision::IsElided(name, font, room), elided);
    QVERIFY2(QFontMetrics(font).horizontalAdvance(shown) <= room, qPrintable(shown));
    if (!elided) {
        QCOMPARE(shown, name);
        return;
    }
    // One ellipsis where the middle was; the start and the end as they are.
    // (In joining scripts the ellipsis comes with a zero width joiner on each
    // side, which keeps the letters beside it in their joined forms.)
    QCOMPARE(shown.count(kEllipsis), 1);
    shown = QString(shown).remove(QChar(0x200d));
    QVERIFY2(shown.startsWith(start), qPrintable(shown));
    QVERIFY2(shown.endsWith(end), qPrintable(shown));
    const qsizetype at = shown.indexOf(kEllipsis);
    QVERIFY(name.startsWith(shown.left(at)));
    QVERIFY(name.endsWith(shown.mid(at + 1)));
    // It uses the room: not much narrower than it.
    QVERIFY2(QFontMetrics(font).horizontalAdvance(shown) >
                 room - NameElision::kRightGap - 2 * QFontMetrics(font).maxWidth(),
             qPrintable(shown));
}

void TestListElision::drawnWithinTheRow_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("latin") << QStringLiteral("A rather long file name that does not fit the "
                                             "panel.txt");
    QTest::newRow("right-to-left")
        << QString::fromUtf8("דוח רבעוני של המחלקה לשנת אלפיים עשרים ושש עם כל ההערות.pdf");
}

void TestListElision::drawnWithinTheRow() {
    QFETCH(QString, name);
    for (const qreal dpr : {1.0, 1.5, 2.0}) {
        ItemList list;
        ApplyPanelSettings(list);
        list.rowDivisor = false;
        list.AddRow(name, true, false, nullptr);
        const QImage image = Render(list, dpr);
        // Ink from x 40 on, ending short of the right edge: nothing is cut.
        const QRect row(0, 0, image.width(), qRound(31 * dpr));
        const int right = LastInkColumn(image, row.adjusted(qRound(36 * dpr), 0, 0, 0));
        QVERIFY2(right > qRound((291 - 60) * dpr), qPrintable(QString::number(right)));
        QVERIFY2(right < qRound(291 * dpr) - 1, qPrintable(QString::number(right)));
    }
}

void TestListElision::roomLeavesTheScrollBarLane() {
    // While the scroll bar shows, a name ends before its lane rather than
    // under it.
    QCOMPARE(PanelRoom(false) - PanelRoom(true), NameElision::kScrollBarLane);
    const QString name = QStringLiteral("Invoices and receipts of the year, sorted by month.ods");
    ItemList list;
    ApplyPanelSettings(list);
    list.rowDivisor = false;
    for (int i = 0; i < 20; ++i)
        list.AddRow(name, true, false, nullptr);
    const QImage without = Render(list);
    // Without the bar the names run into its lane.
    QVERIFY(LastInkColumn(without, QRect(36, 0, 291 - 36, 31)) >=
            291 - NameElision::kScrollBarLane);
    Enter(list);
    const auto bar = list.ScrollBarY();
    QVERIFY(bar->Visible());
    // With it the lane holds the bar's picture alone: no name under it.
    const QImage with = Render(list);
    const QImage picture = bar->GetImage();
    QCOMPARE(with.copy(QRect(QPoint(int(bar->Left), int(bar->Top)), picture.size())), picture);
}

void TestListElision::tooltipGivesTheWholeName() {
    const QString longName = QStringLiteral("A rather long file name that does not fit the "
                                            "panel <b>really</b>.txt");
    ItemList list;
    ApplyPanelSettings(list);
    list.AddRow(QStringLiteral("Short.txt"), true, false, nullptr);
    list.AddRow(longName, false, false, nullptr);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    QCOMPARE(list.ToolTipAt(QPoint(100, 10)), QString());
    QCOMPARE(list.ToolTipAt(QPoint(100, 40)), longName);
    QCOMPARE(list.ToolTipAt(QPoint(100, 100)), QString()); // no row there

    // Asked for as Qt asks: the tip shows the name as text, not as markup.
    const QPoint at(100, 40);
    QHelpEvent help(QEvent::ToolTip, at, list.mapToGlobal(at));
    QCoreApplication::sendEvent(&list, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(longName.toHtmlEscaped()));
    QHelpEvent none(QEvent::ToolTip, QPoint(100, 10), list.mapToGlobal(QPoint(100, 10)));
    QCoreApplication::sendEvent(&list, &none);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestListElision::assistiveTechnologyHearsTheWholeName() {
    const QString longName = QStringLiteral("A rather long file name that does not fit the "
                                            "panel.txt");
    ItemList list;
    ApplyPanelSettings(list);
    list.AddRow(longName, true, false, nullptr);
    Render(list);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&list);
    QVERIFY(iface);
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(0)->text(QAccessible::Name), longName);
}

void TestListElision::typeAheadFindsTheWholeName() {
    // Both rows show the same start; only the hidden middle tells them apart.
    const QString first = QStringLiteral("A rather long file name that does not fit, first.txt");
    const QString second = QStringLiteral("A rather long file name that does not fit, second.txt");
    ItemList list;
    ApplyPanelSettings(list);
    list.AddRow(first, true, false, nullptr);
    list.AddRow(second, true, false, nullptr);
    QVERIFY(NameElision::IsElided(second, list.font(), PanelRoom()));
    std::int64_t now = 0;
    list.SetTypeAheadClock([&now] { return now; });
    list.show();
    list.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    list.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&list, QStringLiteral("A rather long file name that does not fit, s"));
    QCOMPARE(list.CursorRow(), 1);
    QTest::keyClick(&list, Qt::Key_Up);
    QCOMPARE(list.CursorRow(), 0);
}

QTEST_MAIN(TestListElision)
#include "tst_list_elision.moc"
