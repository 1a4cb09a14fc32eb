/*
 * Lays out pictures for visual review in a grid of three columns. Each cell shows one picture
 * enlarged on a checkered dark panel and on white, and at natural size on both grounds. The scene
 * images are stacked below the grid. build works out the whole sheet's size first, so the image is
 * allocated once, then paints the cells in item order and the scenes in vector order under the
 * last row.
 */
#include "ContactSheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kZoom = 8;
constexpr int kGap = 12;
constexpr int kLabel = 20;
constexpr int kColumns = 3;
constexpr int kZoomBox = 160; // room for one enlarged picture
constexpr int kNatural = 40;  // room for the picture at natural size

// The panel as it looks over a desktop: dark, translucent, with a little of
// the lighter ground showing through.
void panel(QPainter &p, const QRect &r) {
    p.fillRect(r, QColor(96, 100, 108));
    // An 8-pixel checkerboard of lighter squares, shifted by one square on every other row, is
    // covered by a near-opaque dark fill (alpha 225), so only a hint of it shows through.
    for (int y = r.top(); y <= r.bottom(); y += 8)
        for (int x = r.left() + ((y - r.top()) / 8 % 2) * 8; x <= r.right(); x += 16)
            p.fillRect(QRect(x, y, 8, 8).intersected(r), QColor(124, 128, 136));
    p.fillRect(r, QColor(30, 32, 36, 225));
}

// Pictures up to 32 pixels wide are enlarged eight times, so a 16 x 16 icon becomes 128 x 128 and
// fits the 160-pixel box; wider pictures are drawn unscaled.
int zoomOf(const QImage &img) {
    return img.width() > 32 ? 1 : kZoom;
}

} // namespace

QImage ContactSheet::build(const std::vector<Item> &items, const std::vector<QImage> &scenes) {
    // Two zoom boxes, the natural column and three gaps give 2*160 + 40 + 36 = 396; the height is
    // label 20 + max(160, 92) + gap 12 = 192.
    const int cellWidth = 2 * kZoomBox + kNatural + 3 * kGap;
    const int cellHeight = kLabel + std::max(kZoomBox, 2 * kNatural + kGap) + kGap;
    // Rounds up, so seven items give (7 + 2) / 3 = 3 rows.
    const int rows = int(items.size() + kColumns - 1) / kColumns;
    int width = kGap + kColumns * (cellWidth + kGap);
    int height = kGap + rows * cellHeight;
    // The sheet widens to fit the widest scene with a gap on either side.
    for (const QImage &scene : scenes) {
        width = std::max(width, scene.width() + 2 * kGap);
        height += scene.height() + kGap;
    }

    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(70, 74, 80));
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        const int x = kGap + int(i % kColumns) * (cellWidth + kGap);
        const int y = kGap + int(i / kColumns) * cellHeight;
        p.setPen(QColor(230, 230, 230));
        p.drawText(QPoint(x, y + 13), QStringLiteral("%1  %2x%3")
                                          .arg(item.name)
                                          .arg(item.picture.width())
                                          .arg(item.picture.height()));
        const QSize big = item.picture.size() * zoomOf(item.picture);
        const QRect dark(x, y + kLabel, kZoomBox, kZoomBox);
        panel(p, dark);
        // The target rectangle has the enlarged size, so drawImage scales the picture; no
        // smooth-transform render hint is set, so the pixels stay hard.
        p.drawImage(QRect(dark.topLeft(), big), item.picture);
        const QRect light(dark.right() + 1 + kGap, dark.top(), kZoomBox, kZoomBox);
        p.fillRect(light, Qt::white);
        p.drawImage(QRect(light.topLeft(), big), item.picture);
        // Natural size on both grounds.
        const QRect smallDark(light.right() + 1 + kGap, dark.top(), kNatural, kNatural);
        const QRect smallLight = smallDark.translated(0, kNatural + kGap);
        panel(p, smallDark);
        p.fillRect(smallLight, Qt::white);
        // A picture wider than the natural slot is left out of it rather than clipped.
        if (item.picture.width() <= kNatural) {
            p.drawImage(smallDark.topLeft() + QPoint(4, 4), item.picture);
            p.drawImage(smallLight.topLeft() + QPoint(4, 4), item.picture);
        }
    }
    // Scenes start right under the last grid row, matching the height reserved above.
    int y = kGap + rows * cellHeight;
    for (const QImage &scene : scenes) {
        p.drawImage(QPoint(kGap, y), scene);
        y += scene.height() + kGap;
    }
    return sheet;
}
