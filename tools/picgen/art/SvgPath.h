#pragma once

#include <QByteArray>
#include <QPainterPath>

// A QPainterPath as the "d" text of an SVG path, and numbers as SVG writes
// them: the outline is the same for QPainter and for an SVG renderer.
class SvgPath {
public:
    static QByteArray data(const QPainterPath &path);
    // A short decimal: three places at most, no trailing zeros.
    static QByteArray number(double value);
    // "#rrggbb" for the colour, leaving its alpha to an opacity attribute.
    static QByteArray colour(const QColor &colour);
};
