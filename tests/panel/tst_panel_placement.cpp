#include "platform/windowing/WindowPlacement.h"
#include "ui/panel/PanelPlacement.h"

#include <QtTest>

// Where the panel opens for trays on each edge of the screen, and where the
// windows opened from it go. Pure geometry: no window is shown.
class PanelPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void besideTheTray_data();
    void besideTheTray();
    void withoutAnIconItOpensWhereItAlwaysDid();
    void windowsOpenBesideTheirOwner_data();
    void windowsOpenBesideTheirOwner();
};

namespace {
const QSize kPanel(291, 330);
const QRect kScreen(0, 0, 1024, 600);

int Right(const QRect &r) {
    return r.x() + r.width();
}
int Bottom(const QRect &r) {
    return r.y() + r.height();
}
} // namespace

using Edge = PanelPlacement::Edge;
Q_DECLARE_METATYPE(PanelPlacement::Edge)
Q_DECLARE_METATYPE(std::optional<QPoint>)

void PanelPlacementTest::besideTheTray_data() {
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<std::optional<QPoint>>("pointer");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<QPoint>("topLeft");

    const std::optional<QPoint> none;
    const QRect whole = kScreen;
    // XEmbed trays report the icon; the tray reserves no strip.
    QTest::newRow("icon top-left: where it always opened")
        << QRect(0, 0, 24, 24) << none << whole << Edge::Top << QPoint(5, 64);
    QTest::newRow("icon top-right: under the icon, 5 px inside")
        << QRect(1000, 0, 24, 24) << none << whole << Edge::Top << QPoint(1024 - 5 - 291, 64);
    QTest::newRow("icon top middle: centred under it")
        << QRect(500, 0, 24, 24) << none << whole << Edge::Top << QPoint(511 - 145, 64);
    QTest::newRow("icon bottom-right: above it")
        << QRect(1000, 576, 24, 24) << none << whole << Edge::Bottom
        << QPoint(1024 - 5 - 291, 576 - 40 - 330);
    QTest::newRow("icon in a left side tray: right of it")
        << QRect(0, 300, 24, 24) << none << whole << Edge::Left << QPoint(64, 311 - 165);
    QTest::newRow("icon in a right side tray: left of it")
        << QRect(1000, 40, 24, 24) << none << whole << Edge::Right << QPoint(1000 - 40 - 291, 5);

    // StatusNotifierItem trays: only the pointer is known; the desktop's
    // panel reserves its strip, so the tray's edge is where the free area
    // starts.
    QTest::newRow("pointer in a reserved top panel")
        << QRect() << std::optional<QPoint>(QPoint(1010, 14)) << QRect(0, 28, 1024, 572)
        << Edge::Top << QPoint(1024 - 5 - 291, 28 + 40);
    QTest::newRow("pointer in a reserved bottom panel")
        << QRect() << std::optional<QPoint>(QPoint(1010, 586)) << QRect(0, 0, 1024, 572)
        << Edge::Bottom << QPoint(1024 - 5 - 291, 572 - 40 - 330);
    QTest::newRow("pointer in a reserved left panel, near a corner")
        << QRect() << std::optional<QPoint>(QPoint(14, 590)) << QRect(28, 0, 996, 600) << Edge::Left
        << QPoint(28 + 40, 600 - 5 - 330);
    QTest::newRow("pointer in a reserved right panel")
        << QRect() << std::optional<QPoint>(QPoint(1010, 300)) << QRect(0, 0, 996, 600)
        << Edge::Right << QPoint(996 - 40 - 291, 300 - 165);
    // A tray that reserves nothing: the nearest edge, a tray of the item's
    // height assumed.
    QTest::newRow("pointer near the top, nothing reserved")
        << QRect() << std::optional<QPoint>(QPoint(1012, 11)) << whole << Edge::Top
        << QPoint(1024 - 5 - 291, 22 + 40);
    QTest::newRow("pointer near the bottom, nothing reserved")
        << QRect() << std::optional<QPoint>(QPoint(30, 590)) << whole << Edge::Bottom
        << QPoint(5, 600 - 22 - 40 - 330);
    // The icon's geometry wins over the pointer.
    QTest::newRow("icon and pointer")
        << QRect(0, 0, 24, 24) << std::optional<QPoint>(QPoint(900, 590)) << whole << Edge::Top
        << QPoint(5, 64);
}

void PanelPlacementTest::besideTheTray() {
    QFETCH(QRect, icon);
    QFETCH(std::optional<QPoint>, pointer);
    QFETCH(QRect, available);
    QFETCH(Edge, edge);
    QFETCH(QPoint, topLeft);

    PanelPlacement placement;
    placement.icon = icon;
    placement.pointer = pointer;
    placement.statusItemHeight = 22.0f;
    placement.screen = kScreen;
    placement.available = available;
    QVERIFY(placement.KnowsIcon());
    QCOMPARE(placement.TrayEdge(), edge);
    const QPoint at = placement.TopLeft(kPanel);
    QCOMPARE(at, topLeft);

    // Always inside the free area, 5 px from its border.
    const QRect panel(at, kPanel);
    QVERIFY(panel.x() >= available.x() + 5 && Right(panel) <= Right(available) - 5);
    QVERIFY(panel.y() >= available.y() + 5 && Bottom(panel) <= Bottom(available) - 5);
    // Never over the icon, and within reach of it: the gap to the tray's
    // edge is 40 px, so the nearest edges are at most a tray's thickness
    // more apart.
    const QRect anchor = icon.isEmpty() ? QRect(*pointer, QSize(1, 1)) : icon;
    QVERIFY(!panel.intersects(anchor));
    const int dx = std::max({0, anchor.x() - Right(panel), panel.x() - Right(anchor)});
    const int dy = std::max({0, anchor.y() - Bottom(panel), panel.y() - Bottom(anchor)});
    QVERIFY2(std::max(dx, dy) <= 40 + 28, qPrintable(QStringLiteral("%1 %2").arg(dx).arg(dy)));
}

void PanelPlacementTest::withoutAnIconItOpensWhereItAlwaysDid() {
    PanelPlacement placement;
    placement.statusItemHeight = 22.0f;
    placement.screen = kScreen;
    placement.available = kScreen;
    QVERIFY(!placement.KnowsIcon());
    QCOMPARE(placement.TopLeft(kPanel), QPoint(5, 62));
    placement.statusItemHeight = 30.5f;
    QCOMPARE(placement.TopLeft(kPanel), QPoint(5, 70));
}

void PanelPlacementTest::windowsOpenBesideTheirOwner_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("topLeft");

    const int gap = WindowPlacement::kGap;
    QTest::newRow("room on the right")
        << QRect(5, 64, 291, 330) << QSize(400, 300) << QPoint(296 + gap, 64);
    QTest::newRow("only room on the left")
        << QRect(728, 64, 291, 330) << QSize(400, 300) << QPoint(728 - gap - 400, 64);
    QTest::newRow("aligned, kept inside the bottom")
        << QRect(728, 400, 291, 180) << QSize(400, 300) << QPoint(728 - gap - 400, 300);
    QTest::newRow("no room at the sides: below")
        << QRect(300, 20, 500, 200) << QSize(600, 300) << QPoint(300, 220 + gap);
    QTest::newRow("no room anywhere: centred on the owner")
        << QRect(100, 100, 800, 400) << QSize(600, 300) << QPoint(199, 149);
}

void PanelPlacementTest::windowsOpenBesideTheirOwner() {
    QFETCH(QRect, owner);
    QFETCH(QSize, size);
    QFETCH(QPoint, topLeft);
    QCOMPARE(WindowPlacement::Beside(owner, size, kScreen), topLeft);
}

QTEST_GUILESS_MAIN(PanelPlacementTest)
#include "tst_panel_placement.moc"
