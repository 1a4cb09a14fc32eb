#include "ComputerArt.h"

#include "EyeArt.h"
#include "Supersampler.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

QPainterPath stand() {
    // The neck widens a little towards the foot; the foot is a flat slab.
    QPainterPath path;
    path.moveTo(53.0, 95.0);
    path.lineTo(75.0, 95.0);
    path.lineTo(79.0, 112.0);
    path.lineTo(49.0, 112.0);
    path.closeSubpath();
    QPainterPath foot;
    foot.addRoundedRect(QRectF(38.0, 110.0, 52.0, 5.0), 2.5, 2.5);
    return path.united(foot);
}

void paintStand(QPainter &p) {
    QLinearGradient metal(QPointF(48.0, 0), QPointF(80.0, 0));
    metal.setColorAt(0.0, QColor(150, 154, 160));
    metal.setColorAt(0.35, QColor(222, 225, 230));
    metal.setColorAt(0.65, QColor(200, 203, 209));
    metal.setColorAt(1.0, QColor(132, 136, 142));
    p.setBrush(metal);
    p.setPen(QPen(QColor(98, 102, 110), 0.8));
    p.drawPath(stand());
    // The shade the body casts on the top of the neck.
    QLinearGradient shade(QPointF(0, 95.0), QPointF(0, 101.0));
    shade.setColorAt(0.0, QColor(0, 0, 0, 90));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRect(QRectF(53.0, 95.0, 22.0, 6.0));
}

void paintReflection(QPainter &p) {
    // The stand mirrored in the desk below it, fading out.
    QImage layer(128 * 4, 128 * 4, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.scale(4, 4);
        lp.translate(0, 2 * 115.5);
        lp.scale(1, -1);
        paintStand(lp);
        lp.resetTransform();
        lp.scale(4, 4);
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(QPointF(0, 115.5), QPointF(0, 126.0));
        fade.setColorAt(0.0, QColor(0, 0, 0, 80));
        fade.setColorAt(1.0, QColor(0, 0, 0, 0));
        lp.fillRect(QRectF(0, 115.5, 128, 12.5), fade);
        lp.fillRect(QRectF(0, 0, 128, 115.5), Qt::transparent);
    }
    p.drawImage(QRectF(0, 0, 128, 128), layer);
}

void paintBody(QPainter &p) {
    const QRectF body(8.0, 12.0, 112.0, 84.0);
    constexpr double radius = 6.0;

    // Aluminium: light at the top, a touch darker towards the chin.
    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0.0, QColor(236, 238, 241));
    metal.setColorAt(0.8, QColor(208, 211, 216));
    metal.setColorAt(1.0, QColor(178, 181, 187));
    p.setBrush(metal);
    p.setPen(QPen(QColor(104, 108, 116), 1.0));
    p.drawRoundedRect(body, radius, radius);

    // The black glass front over all but the chin.
    const QRectF glass(11.0, 15.0, 106.0, 65.0);
    QLinearGradient black(glass.topLeft(), glass.bottomLeft());
    black.setColorAt(0.0, QColor(34, 36, 40));
    black.setColorAt(1.0, QColor(6, 6, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(black);
    p.drawRoundedRect(glass, 3.5, 3.5);

    // The lit screen inside the glass: deep blue-black, lighter in the middle.
    const QRectF screen(17.0, 20.0, 94.0, 55.0);
    QRadialGradient glow(screen.center(), 58.0);
    glow.setColorAt(0.0, QColor(26, 40, 58));
    glow.setColorAt(1.0, QColor(4, 6, 12));
    p.setBrush(glow);
    p.drawRect(screen);

    // The eye on the screen, light lines on the dark glass.
    EyeArt::Look look;
    look.outline = QColor(226, 232, 240);
    look.sclera = QColor(250, 252, 255);
    look.upperLid = 0.75;
    look.lowerLid = 0.5;
    look.lash = 0.75;
    look.glossyIris = true;
    p.save();
    p.setClipRect(screen);
    EyeArt::paint(p, QRectF(30.0, 14.5, 68.0, 68.0), look);
    p.restore();

    // Camera dot on the bezel.
    p.setBrush(QColor(60, 64, 72));
    p.drawEllipse(QPointF(64.0, 17.5), 0.9, 0.9);

    // The gloss of the glass: a broad diagonal sheen over the upper left.
    QPainterPath sheen;
    sheen.moveTo(glass.topLeft());
    sheen.lineTo(glass.left() + 70.0, glass.top());
    sheen.lineTo(glass.left(), glass.top() + 52.0);
    sheen.closeSubpath();
    QLinearGradient sheenFill(glass.topLeft(), QPointF(glass.left() + 30.0, glass.top() + 30.0));
    sheenFill.setColorAt(0.0, QColor(255, 255, 255, 70));
    sheenFill.setColorAt(1.0, QColor(255, 255, 255, 12));
    p.save();
    QPainterPath glassPath;
    glassPath.addRoundedRect(glass, 3.5, 3.5);
    p.setClipPath(glassPath);
    p.setBrush(sheenFill);
    p.drawPath(sheen);
    p.restore();

    // A highlight along the top edge of the aluminium.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    p.drawLine(QPointF(body.left() + radius, body.top() + 0.9),
               QPointF(body.right() - radius, body.top() + 0.9));
}

} // namespace

QImage ComputerArt::icon(int size) {
    const int factor = std::max(2, 512 / size);
    return Supersampler::render(QSize(size, size), factor, [size](QPainter &p) {
        p.scale(size / 128.0, size / 128.0);
        paintReflection(p);
        paintStand(p);
        paintBody(p);
    });
}

QImage ComputerArt::screenIcon(int size) {
    const int factor = std::max(4, 512 / size);
    return Supersampler::render(QSize(size, size), factor, [size](QPainter &p) {
        const double s = size;
        // Whole-pixel rim at every size; the corners round with the size.
        const QRectF tile(0.5, 0.5 + std::round(s * 0.1), s - 1.0, std::round(s * 0.8) - 1.0);
        const double radius = std::max(1.5, s * 0.12);
        QLinearGradient rim(tile.topLeft(), tile.bottomLeft());
        rim.setColorAt(0.0, QColor(236, 238, 242));
        rim.setColorAt(1.0, QColor(168, 172, 180));
        p.setPen(QPen(QColor(96, 100, 108), 1.0));
        p.setBrush(rim);
        p.drawRoundedRect(tile, radius, radius);

        const double inset = std::max(1.0, s / 16.0);
        const QRectF glass = tile.adjusted(inset, inset, -inset, -inset);
        QRadialGradient glow(glass.center(), glass.width() * 0.7);
        glow.setColorAt(0.0, QColor(28, 42, 60));
        glow.setColorAt(1.0, QColor(4, 6, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        const double glassRadius = std::max(0.5, radius - inset);
        p.drawRoundedRect(glass, glassRadius, glassRadius);

        EyeArt::Look look;
        look.outline = QColor(226, 232, 240);
        look.sclera = QColor(250, 252, 255);
        // Light lines need less weight than dark ones to read.
        look.upperLid = std::max(0.55, 16.0 / s * 0.9);
        look.lowerLid = std::max(0.4, 16.0 / s * 0.6);
        look.lash = std::max(0.6, 16.0 / s * 1.0);
        look.glossyIris = size >= 24;
        const double eye = glass.width() * 1.02;
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(glass, glassRadius, glassRadius);
        p.setClipPath(clip);
        EyeArt::paint(
            p, QRectF(glass.center().x() - eye / 2, glass.center().y() - eye * 0.54, eye, eye),
            look);

        // The glass's sheen over the upper left.
        QPainterPath sheen;
        sheen.moveTo(glass.topLeft());
        sheen.lineTo(glass.left() + glass.width() * 0.75, glass.top());
        sheen.lineTo(glass.left(), glass.top() + glass.height() * 0.9);
        sheen.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 30));
        p.drawPath(sheen);
        p.restore();
    });
}
