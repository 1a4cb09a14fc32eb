#include "platform/drawing/Graphics.h"

#include "platform/drawing/Picture.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace {

// The part of (x, y, w, h) that lies inside an image, or an empty rectangle.
QRect Clip(const QImage &image, int x, int y, int width, int height) {
    return QRect(x, y, width, height).intersected(image.rect());
}

// Two 8-bit channels held in the 16-bit lanes 0x00ff00ff: source * lay +
// target * keep, divided by 255 and rounded to the nearest value. lay and keep
// add up to 255, so every lane stays below 0x10000 and the division is exact.
inline std::uint32_t MixLanes(std::uint32_t source, std::uint32_t target, std::uint32_t lay,
                              std::uint32_t keep) {
    std::uint32_t t = source * lay + target * keep + 0x00800080u;
    t = (t + ((t >> 8) & 0x00ff00ffu)) >> 8;
    return t & 0x00ff00ffu;
}

// An opaque source pixel laid over a target pixel: (255 - keep)/255 of the
// source, keep/255 of the target. Alpha comes out the same way, so a
// premultiplied target gains coverage and an opaque one stays opaque.
inline QRgb Blend(QRgb source, QRgb target, std::uint32_t keep) {
    const std::uint32_t lay = 255 - keep;
    const std::uint32_t rb = MixLanes(source & 0x00ff00ffu, target & 0x00ff00ffu, lay, keep);
    const std::uint32_t ag =
        MixLanes((source >> 8) & 0x00ff00ffu, (target >> 8) & 0x00ff00ffu, lay, keep);
    return rb | (ag << 8);
}

} // namespace

Graphics::Graphics(Picture &target) : mTarget(target) {}

void Graphics::Begin(QPainter &painter) {
    painter.begin(&mTarget.mPlane);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void Graphics::FillRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    if (mForeColor.Alpha() != 0) {
        QPainter painter;
        Begin(painter);
        painter.fillRect(QRect(x, y, width, height), mForeColor.toQColor());
        return;
    }
    // Opaque: plain stores, the same pixel value in both picture formats.
    const QRect area = Clip(mTarget.mPlane, x, y, width, height);
    if (area.isEmpty())
        return;
    const QRgb value = qRgb(mForeColor.Red(), mForeColor.Green(), mForeColor.Blue());
    uchar *bits = mTarget.mPlane.bits();
    const qsizetype stride = mTarget.mPlane.bytesPerLine();
    for (int row = area.top(); row <= area.bottom(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(bits + row * stride);
        std::fill(line + area.left(), line + area.right() + 1, value);
    }
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) {
        // Straight lines are one-pixel rectangles, both ends included.
        const int left = std::min(x1, x2);
        const int top = std::min(y1, y2);
        FillRect(left, top, std::max(x1, x2) - left + 1, std::max(y1, y2) - top + 1);
        return;
    }
    QPainter painter;
    Begin(painter);
    QPen pen(mForeColor.toQColor());
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(x1, y1, x2, y2);
}

void Graphics::FillRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight) {
    if (width <= 0 || height <= 0)
        return;
    QPainter painter;
    Begin(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mForeColor.toQColor());
    painter.drawRoundedRect(QRectF(x, y, width, height), ovalWidth / 2.0, ovalHeight / 2.0,
                            Qt::AbsoluteSize);
}

void Graphics::DrawPicture(const Picture &source, int x, int y) {
    if (source.IsNull())
        return;
    if (source.GetKind() == Picture::Kind::Alpha) {
        QPainter painter;
        Begin(painter);
        painter.drawImage(x, y, source.Plane());
        return;
    }

    QImage &target = mTarget.mPlane;
    const QRect area = Clip(target, x, y, source.Width(), source.Height());
    if (area.isEmpty())
        return;
    const int count = area.width();
    const Picture *mask = source.MaskOrNull();

    // Raw rows: scanLine() on a writable image checks for sharing on every
    // call, once is enough.
    uchar *targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();
    const uchar *sourceBits = source.Plane().constBits();
    const qsizetype sourceStride = source.Plane().bytesPerLine();
    const uchar *maskBits = mask ? mask->Plane().constBits() : nullptr;
    const qsizetype maskStride = mask ? mask->Plane().bytesPerLine() : 0;
    const int sx = area.left() - x;

    for (int row = area.top(); row <= area.bottom(); ++row) {
        const int sy = row - y;
        const auto *src = reinterpret_cast<const QRgb *>(sourceBits + sy * sourceStride) + sx;
        auto *dst = reinterpret_cast<QRgb *>(targetBits + row * targetStride) + area.left();
        if (!maskBits) {
            // Opaque colour pixels carry alpha 255 already: a straight copy.
            std::copy(src, src + count, dst);
            continue;
        }
        const auto *levels = reinterpret_cast<const QRgb *>(maskBits + sy * maskStride) + sx;
        for (int i = 0; i < count; ++i) {
            // Level k keeps k/255 of the target and lays (255 - k)/255 of
            // the source over it.
            const int keep = qGray(levels[i]);
            if (keep == 0)
                dst[i] = src[i];
            else if (keep != 255)
                dst[i] = Blend(src[i] | 0xff000000u, dst[i], std::uint32_t(keep));
        }
    }
}
