#include "ContactSheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kZoom = 8;
constexpr int kGap = 16;
constexpr int kLabel = 22;

// The panel colour as seen over a desktop: a dark, translucent grey over a
// lighter ground shows through a little.
const QColor kPanel(34, 36, 40);
const QColor kWhite(255, 255, 255);

void checker(QPainter &p, const QRect &r) {
    p.fillRect(r, QColor(96, 100, 108));
    for (int y = r.top(); y < r.bottom(); y += 8)
        for (int x = r.left() + ((y - r.top()) / 8 % 2) * 8; x < r.right(); x += 16)
            p.fillRect(QRect(x, y, 8, 8).intersected(r), QColor(120, 124, 132));
    QColor panel = kPanel;
    panel.setAlpha(225);
    p.fillRect(r, panel);
}

} // namespace

QImage ContactSheet::build(const std::vector<Item> &items, const std::vector<QImage> &scenes) {
    int cellWidth = 0;
    int rowHeight = 0;
    for (const Item &item : items) {
        cellWidth = std::max(cellWidth, item.picture.width() * kZoom);
        rowHeight = std::max(rowHeight, item.picture.height() * kZoom);
    }
    cellWidth = std::min(cellWidth, 160);
    // Large pictures are shown at natural size only; small ones zoomed.
    const auto zoomOf = [](const QImage &img) { return img.width() > 32 ? 1 : kZoom; };
    rowHeight = 0;
    for (const Item &item : items)
        rowHeight = std::max(rowHeight, item.picture.height() * zoomOf(item.picture));
    const int width = kGap + 3 * (cellWidth + kGap) + 180;
    int height = kGap + int(items.size()) * (rowHeight + kLabel + kGap);
    for (const QImage &scene : scenes)
        height += scene.height() + kGap;

    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(70, 74, 80));
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    int y = kGap;
    for (const Item &item : items) {
        const int zoom = zoomOf(item.picture);
        const QSize big = item.picture.size() * zoom;
        p.setPen(QColor(230, 230, 230));
        p.drawText(
            QPoint(kGap, y + 15),
            item.name +
                QStringLiteral("  %1x%2").arg(item.picture.width()).arg(item.picture.height()));
        y += kLabel;
        const QRect dark(kGap, y, cellWidth, std::max(big.height(), 16));
        checker(p, dark);
        p.drawImage(QRect(dark.topLeft(), big), item.picture);
        const QRect light(kGap * 2 + cellWidth, y, cellWidth, dark.height());
        p.fillRect(light, kWhite);
        p.drawImage(QRect(light.topLeft(), big), item.picture);
        // Natural size, on both grounds.
        const QRect small(kGap * 3 + cellWidth * 2, y, 150, 40);
        checker(p, QRect(small.left(), small.top(), 75, 40));
        p.fillRect(QRect(small.left() + 75, small.top(), 75, 40), kWhite);
        p.drawImage(QPoint(small.left() + 20, small.top() + 8), item.picture);
        p.drawImage(QPoint(small.left() + 95, small.top() + 8), item.picture);
        y += rowHeight + kGap;
    }
    for (const QImage &scene : scenes) {
        p.drawImage(QPoint(kGap, y), scene);
        y += scene.height() + kGap;
    }
    return sheet;
}
