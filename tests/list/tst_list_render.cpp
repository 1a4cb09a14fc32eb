// What the list paints, checked pixel by pixel where the layout fixes it.

#include "ListTestSupport.h"
#include "resources/EmbeddedPictures.h"
#include "resources/PictureForms.h"
#include "ui/list/ItemList.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QFontMetrics>
#include <QTest>
#include <cstdlib>
#include <functional>

using namespace ListTest;

Q_DECLARE_METATYPE(std::function<void(ItemList &)>)

namespace {

QImage Icon(const char *text) {
    return ItemList::GetPicture(QString::fromLatin1(text))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// True when the image holds picture at the given device pixel position.
bool Holds(const QImage &image, QPoint at, const QImage &picture) {
    const QImage part =
        image.copy(QRect(at, picture.size())).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage expected = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    expected.setDevicePixelRatio(part.devicePixelRatio());
    return part == expected;
}

bool Near(QRgb a, QRgb b, int tolerance = 1) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance &&
           std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

bool Transparent(const QImage &image, const QRect &area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// The first column of the area with any ink, or -1.
int FirstInkColumn(const QImage &image, const QRect &area) {
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qAlpha(image.pixel(x, y)) != 0)
                return x;
    return -1;
}

// The lowest row of the area with any ink, or -1.
int LastInkRow(const QImage &image, const QRect &area) {
    for (int y = area.bottom(); y >= area.top(); --y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return y;
    return -1;
}

const QRgb kGrey = qRgba(128, 128, 128, 255);

// The hover tint: the panel's light blue at alpha 128 on the framework's
// scale (0 opaque), which is 127 on Qt's.
QRgb Tint(Colour c) {
    return qPremultiply(qRgba(c.Red(), c.Green(), c.Blue(), 127));
}

// A list of the panel's size with one short-named row per entry.
void Fill(ItemList &list, int count, bool divisor) {
    ApplyPanelSettings(list);
    list.rowDivisor = divisor;
    for (int i = 0; i < count; ++i)
        list.AddRow(QStringLiteral("a"), true, false, nullptr);
}

// The same state painted by a list that has never painted before: no row
// picture of its own to reuse.
QImage ColdRender(ItemList &list, qreal dpr = 1.0) {
    ItemList fresh;
    fresh.resize(list.size());
    fresh.setFont(list.font());
    fresh.rowHeight = list.rowHeight;
    fresh.rowColorSelected = list.rowColorSelected;
    fresh.rowDivisor = list.rowDivisor;
    fresh.rows = list.rows;
    fresh.SetScrollBarY(list.ScrollBarY());
    return Render(fresh, dpr);
}

int ExpectedBaseline(const ItemList &list) {
    const int textHeight = QFontMetrics(list.font()).height();
    return static_cast<int>(textHeight +
                            static_cast<double>(list.rowHeight - textHeight - 2) * 0.5);
}

} // namespace

class TestListRender : public QObject {
    Q_OBJECT

private slots:
    void emptyListPaintsNothing();
    void iconsSitAtTheirPlaces_data();
    void iconsSitAtTheirPlaces();
    void hoveredRowShowsTheOrangeMark();
    void hoverTintReachesTheScrollBarLane_data();
    void hoverTintReachesTheScrollBarLane();
    void dividerLines_data();
    void dividerLines();
    void textStartsAtFortyInWhite();
    void textSitsOnItsBaseline();
    void namesStayInTheirRow_data();
    void namesStayInTheirRow();
    void scrollBarIsDrawnOverTheRows();
    void firstVisibleRowRoundsUp_data();
    void firstVisibleRowRoundsUp();
    void twentyRowsInThePanel();
    void scrolledBeyondTheEndShowsOnlyTheBar();
    void widgetPaintMatchesPaint();
    void highDensityRendersAtFullResolution();
    void cachedRowsFollowEveryChange_data();
    void cachedRowsFollowEveryChange();
    void switchingDensityRedrawsTheRows();
};

void TestListRender::emptyListPaintsNothing() {
    ItemList list;
    Fill(list, 20, true);
    Render(list);
    Enter(list);
    QVERIFY(list.ScrollBarY()->Visible());
    QCOMPARE(list.listHeight, 640);

    list.DeleteAllRows();
    const QImage image = Render(list);
    QVERIFY(Transparent(image, image.rect()));
    QCOMPARE(list.listHeight, 0);

    ItemList fresh;
    ApplyPanelSettings(fresh);
    const QImage none = Render(fresh);
    QVERIFY(Transparent(none, none.rect()));
}

void TestListRender::iconsSitAtTheirPlaces_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("folder");
    QTest::newRow("visible file") << true << false;
    QTest::newRow("hidden file") << false << false;
    QTest::newRow("visible folder") << true << true;
    QTest::newRow("hidden folder") << false << true;
}

void TestListRender::iconsSitAtTheirPlaces() {
    QFETCH(bool, visible);
    QFETCH(bool, folder);

    ItemList list;
    ApplyPanelSettings(list);
    list.AddRow("first", visible, folder, nullptr);
    list.AddRow("second", !visible, !folder, nullptr);
    const QImage image = Render(list);

    const auto state = [](bool v) {
        return Icon(v ? EmbeddedPictures::RowDotGreen : EmbeddedPictures::RowDotGrey);
    };
    const auto kind = [](bool f) {
        return Icon(f ? EmbeddedPictures::RowFolderIcon : EmbeddedPictures::RowFileIcon);
    };
    // 16-pixel pictures in 32-pixel rows sit at y 8: the state mark on x 2
    // to 17, the kind icon on x 20 to 35.
    QVERIFY(Holds(image, QPoint(2, 8), state(visible)));
    QVERIFY(Holds(image, QPoint(20, 8), kind(folder)));
    QVERIFY(Holds(image, QPoint(2, 40), state(!visible)));
    QVERIFY(Holds(image, QPoint(20, 40), kind(!folder)));
    // Nothing left of the mark, nothing between mark and icon.
    QVERIFY(Transparent(image, QRect(0, 0, 2, 31)));
    QVERIFY(Transparent(image, QRect(18, 0, 2, 31)));
}

void TestListRender::hoveredRowShowsTheOrangeMark() {
    ItemList list;
    Fill(list, 3, true);
    list.rowColorSelected = Colour(179, 233, 255);
    list.rows[1].Over = true;
    const QImage image = Render(list);

    const QImage orange = Icon(EmbeddedPictures::RowDotOrange);
    const QImage green = Icon(EmbeddedPictures::RowDotGreen);
    const QImage mark = image.copy(2, 40, 16, 16);
    int opaque = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (qAlpha(orange.pixel(x, y)) == 255) {
                ++opaque;
                QCOMPARE(mark.pixel(x, y), orange.pixel(x, y));
            }
        }
    }
    QVERIFY(opaque > 100);
    QVERIFY(mark.pixel(8, 8) != green.pixel(8, 8));
    // The rows around it keep their green mark.
    QVERIFY(Holds(image, QPoint(2, 8), green));
    QVERIFY(Holds(image, QPoint(2, 72), green));
}

void TestListRender::hoverTintReachesTheScrollBarLane_data() {
    QTest::addColumn<bool>("barShown");
    QTest::newRow("scroll bar hidden") << false;
    QTest::newRow("scroll bar shown") << true;
}

void TestListRender::hoverTintReachesTheScrollBarLane() {
    QFETCH(bool, barShown);

    ItemList list;
    Fill(list, 20, false);
    Render(list);
    if (barShown)
        Enter(list);
    QCOMPARE(list.ScrollBarY()->Visible(), barShown);

    const QImage plain = Render(list);
    list.rows[0].Over = true;
    const QImage hovered = Render(list);

    const int w = list.width();
    const QRgb tint = Tint(list.rowColorSelected);
    const int lastTinted = barShown ? w - 17 : w - 1;
    // Rows 0, 2 and 31 of the row lie clear of icons and text.
    for (int y : {0, 2, 31}) {
        for (int x = 0; x <= lastTinted; ++x) {
            QVERIFY2(Near(hovered.pixel(x, y), tint),
                     qPrintable(QString("x %1 y %2").arg(x).arg(y)));
            QCOMPARE(qAlpha(plain.pixel(x, y)), 0);
        }
        // Under the bar the row is untinted: the bar shows as it does over
        // a row without hover.
        for (int x = lastTinted + 1; x < w; ++x)
            QCOMPARE(hovered.pixel(x, y), plain.pixel(x, y));
    }
    // The next row is not tinted.
    QCOMPARE(qAlpha(hovered.pixel(0, 34)), 0);
}

void TestListRender::dividerLines_data() {
    QTest::addColumn<bool>("divisor");
    QTest::addColumn<bool>("barShown");
    QTest::newRow("lines, bar hidden") << true << false;
    QTest::newRow("lines, bar shown") << true << true;
    QTest::newRow("no lines, bar hidden") << false << false;
    QTest::newRow("no lines, bar shown") << false << true;
}

void TestListRender::dividerLines() {
    QFETCH(bool, divisor);
    QFETCH(bool, barShown);

    ItemList list;
    Fill(list, 20, divisor);
    Render(list);
    if (barShown)
        Enter(list);
    const QImage image = Render(list);
    const int w = list.width();
    const int lineEnd = barShown ? w - 17 : w - 1;

    for (int row = 0; row < 7; ++row) {
        const int bottom = row * 32 + 31;
        for (int x = 0; x <= lineEnd; ++x) {
            if (divisor)
                QCOMPARE(image.pixel(x, bottom), kGrey);
            else
                QCOMPARE(qAlpha(image.pixel(x, bottom)), 0);
        }
        // The row above the line is clear on the left (the icons start at
        // y 8).
        QCOMPARE(qAlpha(image.pixel(0, bottom - 1)), 0);
    }
    // The left border of the bar's lane runs along the whole height while
    // the bar shows; otherwise that column only meets the rows' bottom lines.
    for (int y = 0; y < list.height(); ++y) {
        const bool line = (divisor && barShown) || (divisor && y % 32 == 31);
        if (line)
            QCOMPARE(image.pixel(w - 17, y), kGrey);
        else
            QCOMPARE(qAlpha(image.pixel(w - 17, y)), 0);
    }
    QCOMPARE(qAlpha(image.pixel(w - 18, 5)), 0);
}

void TestListRender::textStartsAtFortyInWhite() {
    ItemList list;
    ApplyPanelSettings(list);
    list.AddRow("Wide name", true, false, nullptr);
    list.AddRow(QString::fromUtf8("שלום עולם"), true, false, nullptr);
    list.AddRow(QString::fromUtf8("مرحبا بالعالم"), true, false, nullptr);
    list.AddRow(QString::fromUtf8("abc שלום 123"), true, false, nullptr);
    const QImage image = Render(list);

    for (int row = 0; row < 4; ++row) {
        const QRect text(36, row * 32, list.width() - 36, 31);
        const int first = FirstInkColumn(image, text);
        QVERIFY2(first >= 40, qPrintable(QString("row %1 starts at %2").arg(row).arg(first)));
        QVERIFY2(first <= 46, qPrintable(QString("row %1 starts at %2").arg(row).arg(first)));
    }

    // The text is white: its most opaque pixel is white.
    QRgb strongest = 0;
    for (int y = 0; y < 31; ++y)
        for (int x = 40; x < list.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(strongest))
                strongest = image.pixel(x, y);
    QCOMPARE(strongest, qRgba(255, 255, 255, 255));
}

void TestListRender::textSitsOnItsBaseline() {
    ItemList list;
    ApplyPanelSettings(list);
    list.rowDivisor = false;
    list.AddRow("HHHH", true, false, nullptr);
    list.AddRow("HHHH", true, false, nullptr);
    const QImage image = Render(list);

    const int baseline = ExpectedBaseline(list);
    // A capital H rests on the baseline: its last row of ink is just above.
    for (int row = 0; row < 2; ++row) {
        const int last = LastInkRow(image, QRect(40, row * 32, 200, 32)) - row * 32;
        QVERIFY2(last >= baseline - 2 && last <= baseline,
                 qPrintable(QString("ink ends at %1, baseline %2").arg(last).arg(baseline)));
    }
}

void TestListRender::namesStayInTheirRow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isLong");

    QTest::newRow("long latin") << QString("W").repeated(300) << true;
    QTest::newRow("long spaced") << QString("word ").repeated(100) << true;
    QTest::newRow("long hebrew") << QString::fromUtf8("שלום עולם ").repeated(40) << true;
    QTest::newRow("long arabic") << QString::fromUtf8("مرحبا بالعالم ").repeated(30) << true;
    QTest::newRow("mixed scripts")
        << QString::fromUtf8("Résumé שלום مرحبا Ελληνικά Кириллица 日本語 ").repeated(10) << true;
    QTest::newRow("emoji and joiners")
        << QString::fromUtf8("👩‍👩‍👧‍👦 🏳️‍🌈 e\u0301 ").repeated(30)
        << true;
    QTest::newRow("newline inside") << QString("first line\nsecond line") << false;
    QTest::newRow("tabs and controls") << QString("a\tb\x01\x7f c") << false;
    QTest::newRow("lone surrogate")
        << (QString("bad ") + QChar(0xD800) + QString(" name")) << false;
    QTest::newRow("bidi controls")
        << QString::fromUtf8("\u202Etxt.exe\u202C \u2067x\u2069") << false;
}

void TestListRender::namesStayInTheirRow() {
    QFETCH(QString, name);
    QFETCH(bool, isLong);

    ItemList list;
    ApplyPanelSettings(list);
    list.rowDivisor = false;
    list.AddRow(name, true, false, nullptr);
    const QImage image = Render(list);
    const int w = list.width();

    // Drawn, from x 40 on, within its own row: nothing wraps onto the next.
    const int first = FirstInkColumn(image, QRect(36, 0, w - 36, 32));
    QVERIFY(first >= 40);
    QVERIFY(Transparent(image, QRect(0, 32, w, list.height() - 32)));
    if (isLong) {
        // Runs close to the right edge, shortened in its middle, not cut.
        QVERIFY(FirstInkColumn(image, QRect(w - 40, 0, 40, 32)) >= 0);
        QVERIFY(Transparent(image, QRect(w - 2, 0, 2, 31)));
    }
}

void TestListRender::scrollBarIsDrawnOverTheRows() {
    ItemList list;
    Fill(list, 20, false);
    const QImage hidden = Render(list);
    const int w = list.width();
    QVERIFY(Transparent(hidden, QRect(w - 16, 0, 16, list.height())));

    Enter(list);
    const auto bar = list.ScrollBarY();
    const QImage shown = Render(list);
    const QImage picture = bar->GetImage();
    QVERIFY(!picture.isNull());
    // Under the bar the rows draw nothing (short names, no lines, no hover),
    // so the lane holds exactly the bar's picture.
    QVERIFY(Holds(shown, QPoint(static_cast<int>(bar->Left), static_cast<int>(bar->Top)), picture));
}

void TestListRender::firstVisibleRowRoundsUp_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("first");
    QTest::newRow("top") << qint64(0) << 0;
    QTest::newRow("one pixel") << qint64(1) << 1;
    QTest::newRow("one row") << qint64(32) << 1;
    QTest::newRow("just past one row") << qint64(33) << 2;
    QTest::newRow("two rows") << qint64(64) << 2;
    QTest::newRow("just past two rows") << qint64(65) << 3;
    QTest::newRow("the end") << qint64(406) << 13;
}

void TestListRender::firstVisibleRowRoundsUp() {
    QFETCH(qint64, value);
    QFETCH(int, first);

    ItemList list;
    ApplyPanelSettings(list);
    for (int i = 0; i < 20; ++i)
        list.AddRow(QString::number(i), true, i == first, nullptr);
    Render(list);
    Enter(list);
    list.ScrollBarY()->SetValue(value);
    for (ItemRow &row : list.rows)
        row.Top = -1;
    const QImage image = Render(list);

    QCOMPARE(list.rows[first].Top, 0);
    if (first > 0)
        QCOMPARE(list.rows[first - 1].Top, -1);
    // The only folder is the row at the top.
    QVERIFY(Holds(image, QPoint(20, 8), Icon(EmbeddedPictures::RowFolderIcon)));
    QVERIFY(Holds(image, QPoint(20, 40), Icon(EmbeddedPictures::RowFileIcon)));
}

void TestListRender::twentyRowsInThePanel() {
    ItemList list;
    Fill(list, 20, true);
    Render(list);
    Enter(list);
    const auto bar = list.ScrollBarY();
    QCOMPARE(bar->Maximum(), 406);

    // At the top, rows 0 to 7 are drawn, the last one cut after 10 pixels.
    for (ItemRow &row : list.rows)
        row.Top = -1;
    Render(list);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(list.rows[i].Top, 32 * i);
    QCOMPARE(list.rows[8].Top, -1);

    // At the end, rows 13 to 19, the last one whole.
    bar->SetValue(406);
    for (ItemRow &row : list.rows)
        row.Top = -1;
    const QImage image = Render(list);
    QCOMPARE(list.rows[12].Top, -1);
    for (int i = 13; i < 20; ++i)
        QCOMPARE(list.rows[i].Top, 32 * (i - 13));
    QCOMPARE(list.rows[19].Top, 192);
    QCOMPARE(image.pixel(0, 223), kGrey);
    QVERIFY(Holds(image, QPoint(2, 200), Icon(EmbeddedPictures::RowDotGreen)));
    QVERIFY(Transparent(image, QRect(0, 224, list.width() - 16, 10)));
}

void TestListRender::scrolledBeyondTheEndShowsOnlyTheBar() {
    ItemList list;
    Fill(list, 20, true);
    Render(list);
    Enter(list);
    list.ScrollBarY()->SetValue(406);
    // Rows go while the range stays as it was until the pointer comes back.
    list.rows.resize(5);
    const QImage image = Render(list);
    const int w = list.width();
    QVERIFY(Transparent(image, QRect(0, 0, w - 16, list.height())));
    QVERIFY(!Transparent(image, QRect(w - 16, 0, 16, list.height())));
}

void TestListRender::widgetPaintMatchesPaint() {
    ItemList list;
    Fill(list, 20, true);
    list.rows[2].Over = true;
    Render(list);
    Enter(list);
    QCOMPARE(RenderWidget(list), Render(list));
}

void TestListRender::highDensityRendersAtFullResolution() {
    ItemList list;
    Fill(list, 20, true);
    list.rows[0].Text = "HHHHHHHH";
    const QImage single = Render(list, 1.0);
    const QImage image = Render(list, 2.0);
    QCOMPARE(image.size(), QSize(582, 468));
    QCOMPARE(image.devicePixelRatio(), 2.0);

    // Geometry stays in logical pixels: the 16-pixel marks cover 32 device
    // pixels at x 4 and y 16, with the mark drawn for 2x, not the 1x one
    // enlarged.
    const QImage green = PictureForms::Exact(QStringLiteral("RowDotGreen"), 2.0);
    QCOMPARE(green.size(), QSize(32, 32));
    QVERIFY(Holds(image, QPoint(4, 16), green));
    QVERIFY(!Holds(image, QPoint(4, 16), Icon(EmbeddedPictures::RowDotGreen).scaled(32, 32)));
    // The divider is one logical pixel: two device rows.
    QCOMPARE(image.pixel(10, 62), kGrey);
    QCOMPARE(image.pixel(10, 63), kGrey);
    QCOMPARE(qAlpha(image.pixel(10, 61)), 0);

    // The text is drawn at the full resolution, not enlarged from 1x.
    const QRect text1x(40, 0, 160, 31);
    const QImage enlarged = single.copy(text1x).scaled(text1x.size() * 2, Qt::IgnoreAspectRatio,
                                                       Qt::FastTransformation);
    const QImage drawn = image.copy(QRect(text1x.topLeft() * 2, text1x.size() * 2));
    QVERIFY(enlarged.convertToFormat(QImage::Format_ARGB32_Premultiplied) !=
            drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const int baseline = ExpectedBaseline(list);
    const int last = LastInkRow(image, QRect(80, 0, 200, 62));
    QVERIFY2(last >= 2 * baseline - 3 && last <= 2 * baseline,
             qPrintable(QString("ink ends at %1, baseline %2").arg(last).arg(baseline)));

    // Qt's own widget rendering reaches the same resolution.
    QCOMPARE(RenderWidget(list, 2.0), image);
}

void TestListRender::cachedRowsFollowEveryChange_data() {
    QTest::addColumn<std::function<void(ItemList &)>>("change");

    using Change = std::function<void(ItemList &)>;
    QTest::newRow("text") << Change([](ItemList &l) { l.rows[2].Text = "Renamed"; });
    QTest::newRow("hover moves") << Change([](ItemList &l) {
        l.rows[1].Over = false;
        l.rows[3].Over = true;
    });
    QTest::newRow("state") << Change([](ItemList &l) { l.ChangeStatus(0); });
    QTest::newRow("kind") << Change([](ItemList &l) { l.rows[0].isFolder = true; });
    QTest::newRow("tint colour") << Change(
        [](ItemList &l) { l.rowColorSelected = Colour(255, 0, 0); });
    QTest::newRow("divider lines") << Change([](ItemList &l) { l.rowDivisor = false; });
    QTest::newRow("bar shows") << Change([](ItemList &l) { Enter(l); });
    QTest::newRow("bar shows and hides again") << Change([](ItemList &l) {
        Enter(l);
        Render(l);
        Leave(l);
    });
    QTest::newRow("width") << Change([](ItemList &l) { l.resize(200, 234); });
    QTest::newRow("row height") << Change([](ItemList &l) { l.rowHeight = 40; });
    QTest::newRow("font") << Change([](ItemList &l) {
        QFont font = l.font();
        font.setPointSize(font.pointSize() + 4);
        l.setFont(font);
    });
    QTest::newRow("scrolled") << Change([](ItemList &l) {
        Enter(l);
        l.ScrollBarY()->SetValue(40);
    });
    QTest::newRow("row deleted") << Change([](ItemList &l) {
        l.rowIndex = 0;
        l.DeleteRow();
    });
    QTest::newRow("refilled") << Change([](ItemList &l) {
        l.DeleteAllRows();
        l.AddRow("Only", false, true, nullptr);
    });
}

void TestListRender::cachedRowsFollowEveryChange() {
    QFETCH(std::function<void(ItemList &)>, change);

    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 20);
    list.rows[1].Over = true;
    Render(list);
    Render(list);

    change(list);
    QCOMPARE(Render(list), ColdRender(list));
}

void TestListRender::switchingDensityRedrawsTheRows() {
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 20);
    const QImage first = Render(list, 1.0);
    QCOMPARE(Render(list, 2.0), ColdRender(list, 2.0));
    QCOMPARE(Render(list, 1.0), first);
}

QTEST_MAIN(TestListRender)
#include "tst_list_render.moc"
