/*
 * Draws on a Picture's plane in its foreground colour without antialiasing or smooth scaling; each
 * call opens its own painter through Begin, and that painter ends when the call returns.
 */
#include "platform/Graphics.h"

#include "platform/Picture.h"

#include <QPainter>
#include <algorithm>

Graphics::Graphics(Picture &target) : mTarget(target) {}

void Graphics::Begin(QPainter &painter) {
    painter.begin(&mTarget.mPlane);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void Graphics::FillRect(int x, int y, int width, int height) {
    // Empty or negative sizes draw nothing.
    if (width <= 0 || height <= 0)
        return;
    QPainter painter;
    Begin(painter);
    painter.fillRect(QRect(x, y, width, height), mForeColor.toQColor());
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    QPainter painter;
    Begin(painter);
    // From (2,5) to (6,5) this fills x 2 to 6 at y 5, five pixels, whichever point comes first.
    if (x1 == x2 || y1 == y2) {
        // Straight lines as rectangles: exact pixels, both ends included.
        const QRect line(QPoint(std::min(x1, x2), std::min(y1, y2)),
                         QPoint(std::max(x1, x2), std::max(y1, y2)));
        painter.fillRect(line, mForeColor.toQColor());
        return;
    }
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
    // Oval sizes are full diameters, halved into Qt's radii: an ovalWidth of 8 gives a corner
    // radius of 4.
    painter.drawRoundedRect(QRectF(x, y, width, height), ovalWidth / 2.0, ovalHeight / 2.0,
                            Qt::AbsoluteSize);
}

void Graphics::DrawPicture(const Picture &source, int x, int y) {
    if (source.IsNull())
        return;
    QPainter painter;
    Begin(painter);
    if (source.GetKind() == Picture::Kind::Masked && !source.HasMask()) {
        // Opaque: a plain copy.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(x, y, source.Plane());
        return;
    }
    painter.drawImage(x, y, source.ToImage());
}
