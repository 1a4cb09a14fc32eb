/*
 * Turns numbers, colours and painter paths into the text that SVG attributes take, so an outline
 * drawn with QPainter can be written into an SVG file unchanged.
 */
#include "SvgPath.h"

#include <QColor>
#include <cmath>

QByteArray SvgPath::number(double value) {
    // Anything that would print as zero becomes plain "0", so a tiny negative never shows as "-0".
    // Otherwise 8.55 goes from "8.550" to "8.55", and 2.0 goes from "2.000" through "2." to "2".
    if (std::abs(value) < 0.0005)
        return "0";
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

QByteArray SvgPath::colour(const QColor &colour) {
    return colour.name(QColor::HexRgb).toLatin1();
}

QByteArray SvgPath::data(const QPainterPath &path) {
    QByteArray d;
    const auto point = [](const QPainterPath::Element &e) {
        return number(e.x) + ' ' + number(e.y);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += 'M' + point(e);
            break;
        case QPainterPath::LineToElement:
            d += 'L' + point(e);
            break;
        case QPainterPath::CurveToElement:
            // A cubic curve: this control point, the next one, the end.
            d += 'C' + point(e) + ' ' + point(path.elementAt(i + 1)) + ' ' +
                 point(path.elementAt(i + 2));
            // The cubic's two trailing points are already written, so they are skipped. Commands
            // follow each other with no separator, as SVG path syntax allows.
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d;
}
