#include "RowIconArt.h"

#include "Supersampler.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace {

constexpr int kSize = 16;
constexpr int kFactor = 16;

// Draws in design units on the pixels of an icon for scale.
QImage render(double scale, const std::function<void(QPainter &)> &draw) {
    const int side = RowIconArt::side(scale);
    return Supersampler::render(QSize(side, side), kFactor, [&](QPainter &p) {
        p.scale(side / double(kSize), side / double(kSize));
        draw(p);
    });
}

} // namespace

int RowIconArt::side(double scale) {
    return int(std::lround(kSize * scale));
}

RowIconArt::Ball RowIconArt::orange() {
    return {QColor(255, 214, 96), QColor(255, 140, 16), QColor(178, 64, 0)};
}

RowIconArt::Ball RowIconArt::green() {
    return {QColor(170, 250, 120), QColor(52, 190, 40), QColor(14, 104, 18)};
}

RowIconArt::Ball RowIconArt::grey() {
    return {QColor(242, 244, 248), QColor(190, 193, 200), QColor(108, 111, 120)};
}

QImage RowIconArt::dot(const Ball &ball, double scale) {
    return render(scale, [&ball](QPainter &p) {
        const QPointF centre(8.0, 8.0);
        constexpr double r = 7.55;
        p.setPen(Qt::NoPen);

        // Body: lit from inside at the bottom, deepening towards the edge.
        QRadialGradient body(QPointF(8.0, 10.2), 9.0, QPointF(8.0, 12.4));
        body.setColorAt(0.0, ball.light);
        body.setColorAt(0.45, ball.base);
        body.setColorAt(0.9, ball.deep);
        body.setColorAt(1.0, ball.deep.darker(115));
        p.setBrush(body);
        p.drawEllipse(centre, r, r);

        // A darker edge keeps the ball round against the panel.
        QColor edge = ball.deep.darker(140);
        edge.setAlpha(170);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(edge, 0.75));
        p.drawEllipse(centre, r - 0.375, r - 0.375);
        p.setPen(Qt::NoPen);

        // The gloss: a bright cap over the upper half, tinted by the ball's
        // own light so it does not wash out into a pale band.
        QColor glossTop = ball.light;
        glossTop = QColor((glossTop.red() + 3 * 255) / 4, (glossTop.green() + 3 * 255) / 4,
                          (glossTop.blue() + 3 * 255) / 4, 240);
        QColor glossMid = ball.light;
        glossMid.setAlpha(120);
        QColor glossEnd = ball.light;
        glossEnd.setAlpha(0);
        QLinearGradient gloss(QPointF(0, 1.2), QPointF(0, 7.6));
        gloss.setColorAt(0.0, glossTop);
        gloss.setColorAt(0.5, glossMid);
        gloss.setColorAt(1.0, glossEnd);
        p.setBrush(gloss);
        p.drawEllipse(QRectF(3.4, 1.2, 9.2, 6.4));

        // A small sharp spark on the gloss.
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(QPointF(6.2, 3.6), 1.15, 0.8);
    });
}

QImage RowIconArt::folder(double scale) {
    return render(scale, [](QPainter &p) {
        const QColor line(138, 88, 6);

        // The back wall with its tab at the upper left.
        QPainterPath back;
        back.moveTo(1.5, 13.5);
        back.lineTo(1.5, 3.0);
        back.quadTo(1.5, 2.5, 2.0, 2.5);
        back.lineTo(6.0, 2.5);
        back.lineTo(7.5, 4.0);
        back.lineTo(14.0, 4.0);
        back.quadTo(14.5, 4.0, 14.5, 4.5);
        back.lineTo(14.5, 13.5);
        back.closeSubpath();
        QLinearGradient backFill(QPointF(0, 2.5), QPointF(0, 13.5));
        backFill.setColorAt(0.0, QColor(236, 178, 40));
        backFill.setColorAt(1.0, QColor(206, 142, 18));
        p.setBrush(backFill);
        p.setPen(QPen(line, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(back);

        // A sheet of paper showing between the walls.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 253, 240));
        p.drawRect(QRectF(3.0, 5.0, 10.0, 2.0));

        // The front wall, lighter, seen straight on.
        QPainterPath front;
        front.moveTo(1.5, 13.5);
        front.lineTo(1.5, 6.5);
        front.lineTo(14.5, 6.5);
        front.lineTo(14.5, 13.5);
        front.closeSubpath();
        QLinearGradient frontFill(QPointF(0, 6.5), QPointF(0, 13.5));
        frontFill.setColorAt(0.0, QColor(255, 230, 118));
        frontFill.setColorAt(1.0, QColor(250, 192, 52));
        p.setBrush(frontFill);
        p.setPen(QPen(line, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(front);

        // A light line under the front's top edge.
        p.setPen(QPen(QColor(255, 246, 196, 220), 1.0));
        p.drawLine(QPointF(2.0, 7.5), QPointF(14.0, 7.5));
    });
}

QImage RowIconArt::file(double scale) {
    return render(scale, [](QPainter &p) {
        const QColor line(150, 104, 10);

        QPainterPath sheet;
        sheet.moveTo(2.5, 0.5);
        sheet.lineTo(9.5, 0.5);
        sheet.lineTo(13.5, 4.5);
        sheet.lineTo(13.5, 15.5);
        sheet.lineTo(2.5, 15.5);
        sheet.closeSubpath();
        QLinearGradient fill(QPointF(2.5, 0.5), QPointF(13.5, 15.5));
        fill.setColorAt(0.0, QColor(255, 246, 186));
        fill.setColorAt(1.0, QColor(250, 210, 96));
        p.setBrush(fill);
        p.setPen(QPen(line, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(sheet);

        // Lines of writing.
        p.setPen(QPen(QColor(196, 146, 40, 200), 1.0, Qt::SolidLine, Qt::FlatCap));
        for (double y : {7.5, 9.5, 11.5})
            p.drawLine(QPointF(4.0, y), QPointF(12.0, y));
        p.drawLine(QPointF(4.0, 13.5), QPointF(9.0, 13.5));

        // The folded corner, lighter, casting a little shade on the sheet.
        QPainterPath fold;
        fold.moveTo(9.5, 0.5);
        fold.lineTo(9.5, 4.5);
        fold.lineTo(13.5, 4.5);
        fold.closeSubpath();
        QLinearGradient foldFill(QPointF(9.5, 4.5), QPointF(11.5, 2.5));
        foldFill.setColorAt(0.0, QColor(255, 252, 230));
        foldFill.setColorAt(1.0, QColor(238, 196, 88));
        p.setBrush(foldFill);
        p.setPen(QPen(line, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(fold);
    });
}
