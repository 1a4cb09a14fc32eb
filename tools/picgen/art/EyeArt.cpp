#include "EyeArt.h"

#include "Supersampler.h"
#include "SvgElement.h"
#include "SvgPath.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Design units: a 16 x 16 box.
const QPointF kInner(1.1, 8.7);  // inner corner of the eye
const QPointF kOuter(14.7, 7.9); // outer corner, where the lashes sweep out
const QPointF kIris(8.1, 8.55);
constexpr double kIrisRadius = 3.45;
constexpr double kPupilRadius = 1.6;

// Opacity of the white of the eye in the tray icon: a little see-through, so
// the eye sits in the panel rather than on it, yet keeps its shape on light
// and dark panels alike.
constexpr int kScleraAlpha = 210;

// The iris: lit from the upper left, deepening to its rim.
const QPointF kIrisFocus = kIris + QPointF(-0.6, -0.9);
const std::pair<double, QColor> kIrisStops[] = {{0.0, QColor(60, 205, 245)},
                                                {0.45, QColor(0, 171, 223)},
                                                {0.85, QColor(0, 104, 168)},
                                                {1.0, QColor(0, 52, 104)}};
// The highlight on the iris.
const QPointF kHighlight = kIris + QPointF(-1.2, -1.25);
constexpr double kHighlightRadius = 0.85;
// The shade under the upper lid.
constexpr double kShadeTop = 3.5;
constexpr double kShadeBottom = 7.0;
constexpr int kShadeAlpha = 70;

QPainterPath upperLid() {
    QPainterPath path(kInner);
    path.cubicTo(QPointF(4.0, 3.7), QPointF(10.6, 2.9), kOuter);
    return path;
}

QPainterPath lowerLid() {
    QPainterPath path(kOuter);
    path.cubicTo(QPointF(11.6, 13.4), QPointF(4.6, 13.6), kInner);
    return path;
}

// A lash: a curved stroke from `base` to `tip` bending towards `bend`, as wide
// as `width` at its root and pointed at its end.
QPainterPath lash(QPointF base, QPointF bend, QPointF tip, double width) {
    constexpr int kSteps = 24;
    QPolygonF left;
    QPolygonF right;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        const double u = 1.0 - t;
        const QPointF pt = u * u * base + 2 * u * t * bend + t * t * tip;
        const QPointF d = 2 * u * (bend - base) + 2 * t * (tip - bend);
        const double len = std::hypot(d.x(), d.y());
        const QPointF normal(-d.y() / len, d.x() / len);
        const double half = width * 0.5 * (1.0 - t * 0.92);
        left << pt + normal * half;
        right.prepend(pt - normal * half);
    }
    QPainterPath path;
    path.addPolygon(left + right);
    path.closeSubpath();
    return path;
}

QPainterPath lashes(double width) {
    const QPainterPath lid = upperLid();
    QPainterPath all;
    // Three lashes rising from the outer half of the upper lid, each leaning
    // further to the right, and a wing continuing the outer corner.
    struct LashShape {
        double at;
        double dx, dy; // tip relative to the root
        double bx, by; // bend relative to the root
    };
    const LashShape shapes[] = {
        {0.50, 1.3, -2.55, 0.1, -1.45},
        {0.65, 2.0, -2.25, 0.5, -1.4},
        {0.79, 2.45, -1.7, 0.95, -1.15},
    };
    for (const LashShape &s : shapes) {
        const QPointF root = lid.pointAtPercent(s.at);
        all.addPath(lash(root, root + QPointF(s.bx, s.by), root + QPointF(s.dx, s.dy), width));
    }
    all.addPath(lash(kOuter + QPointF(-0.9, 0.35), kOuter + QPointF(0.2, -0.2),
                     kOuter + QPointF(1.15, -1.35), width * 1.05));
    return all.simplified();
}

void paintIris(QPainter &p, const EyeArt::Look &look) {
    QRadialGradient iris(kIris, kIrisRadius, kIrisFocus);
    for (const auto &[at, colour] : kIrisStops)
        iris.setColorAt(at, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(kIris, kIrisRadius, kIrisRadius);

    if (look.glossyIris) {
        // Fine fibres round the pupil, only where there is room for them.
        p.setPen(QPen(QColor(170, 235, 255, 70), 0.12));
        for (int i = 0; i < 28; ++i) {
            const double a = i * 2.0 * M_PI / 28.0;
            const QPointF dir(std::cos(a), std::sin(a));
            p.drawLine(kIris + dir * (kPupilRadius + 0.25), kIris + dir * (kIrisRadius - 0.45));
        }
        p.setPen(Qt::NoPen);
    }

    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(kIris, kPupilRadius, kPupilRadius);

    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(kHighlight, kHighlightRadius, kHighlightRadius);
    if (look.glossyIris) {
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(kIris + QPointF(1.25, 1.0), 0.35, 0.35);
    }
}

} // namespace

QPainterPath EyeArt::almond() {
    QPainterPath path = upperLid();
    path.connectPath(lowerLid());
    path.closeSubpath();
    return path;
}

void EyeArt::paint(QPainter &p, const QRectF &box, const Look &look) {
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 16.0, box.height() / 16.0);

    const QPainterPath eye = almond();
    p.setPen(Qt::NoPen);
    p.setBrush(look.sclera);
    p.drawPath(eye);

    p.save();
    p.setClipPath(eye);
    paintIris(p, look);
    // A soft shade under the upper lid gives the eyeball its roundness.
    QLinearGradient shade(QPointF(0, kShadeTop), QPointF(0, kShadeBottom));
    shade.setColorAt(0.0, QColor(0, 0, 0, kShadeAlpha));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setBrush(shade);
    p.drawPath(eye);
    p.restore();

    QPen lower(look.outline, look.lowerLid, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    p.setPen(lower);
    p.drawPath(lowerLid());
    QPen upper(look.outline, look.upperLid, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(upper);
    p.drawPath(upperLid());

    p.setPen(Qt::NoPen);
    p.setBrush(look.outline);
    p.drawPath(lashes(look.lash));
    p.restore();
}

namespace {

// The tray eye on size x size pixels, unpremultiplied: its colour, and as
// alpha the opacity that the mask must give. The iris is solid in the mask: a
// pixel that is mostly iris is kept whole even where it borders the
// see-through white.
QImage trayEye(int size = 16) {
    QImage eye = Supersampler::render(QSize(size, size), 16, [size](QPainter &p) {
                     EyeArt::Look look;
                     look.sclera = QColor(255, 255, 255, kScleraAlpha);
                     EyeArt::paint(p, QRectF(0, 0, size, size), look);
                 }).convertToFormat(QImage::Format_ARGB32);
    const QImage iris = Supersampler::render(QSize(size, size), 16, [size](QPainter &p) {
        p.scale(size / 16.0, size / 16.0);
        p.setClipPath(EyeArt::almond());
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(kIris, kIrisRadius, kIrisRadius);
    });
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (qAlpha(iris.pixel(x, y)) >= 128)
                eye.setPixel(x, y, eye.pixel(x, y) | 0xff000000u);
    return eye;
}

} // namespace

QImage EyeArt::statusPicture() {
    // The colour plane keeps the eye's own colour wherever the mask lets any
    // of it through, so the edges blend with the panel behind the icon rather
    // than with white.
    const QImage eye = trayEye();
    QImage out(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb px = eye.pixel(x, y);
            out.setPixel(x, y, qAlpha(px) == 0 ? qRgb(255, 255, 255) : (px | 0xff000000u));
        }
    return out;
}

QImage EyeArt::trayIcon(int size) {
    return trayEye(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage EyeArt::statusMask() {
    const QImage eye = trayEye();
    QImage out(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int level = 255 - qAlpha(eye.pixel(x, y));
            out.setPixel(x, y, qRgb(level, level, level));
        }
    return out;
}

namespace {

// A lid as the area its stroke covers.
QPainterPath strokeArea(const QPainterPath &lid, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(lid);
}

// The file's start: what wrote it, and a 16 x 16 drawing in design units.
QByteArray svgOpening() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           "\n<!-- Generated by tools/picgen (target hushtray_redraw_art) from the same "
           "artwork as the PNG files. -->\n" +
           SvgElement("svg")
               .Attr("xmlns", "http://www.w3.org/2000/svg")
               .Attr("width", 16)
               .Attr("height", 16)
               .Attr("viewBox", "0 0 16 16")
               .Open(0);
}

SvgElement circle(QPointF centre, double radius, const QByteArray &fill) {
    SvgElement element("circle");
    element.Attr("cx", centre.x()).Attr("cy", centre.y()).Attr("r", radius).Attr("fill", fill);
    return element;
}

SvgElement stop(double at, const QColor &colour, double opacity = 1.0) {
    SvgElement element("stop");
    element.Attr("offset", at).Attr("stop-color", SvgPath::colour(colour));
    if (opacity < 1.0)
        element.Attr("stop-opacity", opacity);
    return element;
}

} // namespace

QPainterPath EyeArt::symbolicShape() {
    // Qt's path operations turn curves into straight segments a fraction of
    // a unit long: done on the eye enlarged, the outline stays round at any
    // size it is drawn at.
    constexpr double kFine = 16.0;
    const QTransform up = QTransform::fromScale(kFine, kFine);
    const Look look;
    QPainterPath shape = strokeArea(up.map(upperLid()), look.upperLid * kFine);
    shape = shape.united(strokeArea(up.map(lowerLid()), look.lowerLid * kFine));
    shape = shape.united(up.map(lashes(look.lash)));
    // The iris with the pupil, one disc inside the almond; the highlight
    // stays open, so that the eye looks out of it.
    QPainterPath iris;
    iris.addEllipse(kIris * kFine, kIrisRadius * kFine, kIrisRadius * kFine);
    QPainterPath highlight;
    highlight.addEllipse(kHighlight * kFine, kHighlightRadius * kFine, kHighlightRadius * kFine);
    shape = shape.united(iris.intersected(up.map(almond())).subtracted(highlight));
    return QTransform::fromScale(1.0 / kFine, 1.0 / kFine).map(shape.simplified());
}

QImage EyeArt::symbolicIcon(int size, const QColor &colour) {
    return Supersampler::render(QSize(size, size), 16, [size, &colour](QPainter &p) {
        p.scale(size / 16.0, size / 16.0);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(symbolicShape());
    });
}

QByteArray EyeArt::symbolicSvg() {
    // One path in the current colour: GTK fills it with the panel's text
    // colour, Plasma with its colour scheme's (ColorScheme-Text).
    const QPainterPath shape = symbolicShape();
    return svgOpening() +
           SvgElement("style").Attr("type", "text/css").Attr("id", "current-color-scheme").Open(2) +
           "    .ColorScheme-Text { color: #2e3436; }\n" + SvgElement::Close("style", 2) +
           SvgElement("path")
               .Attr("class", "ColorScheme-Text")
               .Attr("fill", "currentColor")
               .Attr("fill-rule", shape.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero")
               .Attr("d", SvgPath::data(shape))
               .Empty(2) +
           SvgElement::Close("svg", 0);
}

QByteArray EyeArt::trayIconSvg() {
    const Look look;
    const QByteArray almondData = SvgPath::data(almond());
    QByteArray svg = svgOpening() + SvgElement("defs").Open(2);
    svg += SvgElement("clipPath").Attr("id", "almond").Open(4) +
           SvgElement("path").Attr("d", almondData).Empty(6) + SvgElement::Close("clipPath", 4);
    svg += SvgElement("radialGradient")
               .Attr("id", "iris")
               .Attr("gradientUnits", "userSpaceOnUse")
               .Attr("cx", kIris.x())
               .Attr("cy", kIris.y())
               .Attr("r", kIrisRadius)
               .Attr("fx", kIrisFocus.x())
               .Attr("fy", kIrisFocus.y())
               .Open(4);
    for (const auto &[at, colour] : kIrisStops)
        svg += stop(at, colour).Empty(6);
    svg += SvgElement::Close("radialGradient", 4);
    svg += SvgElement("linearGradient")
               .Attr("id", "shade")
               .Attr("gradientUnits", "userSpaceOnUse")
               .Attr("x1", 0.0)
               .Attr("y1", kShadeTop)
               .Attr("x2", 0.0)
               .Attr("y2", kShadeBottom)
               .Open(4) +
           stop(0.0, Qt::black, kShadeAlpha / 255.0).Empty(6) + stop(1.0, Qt::black, 0.0).Empty(6) +
           SvgElement::Close("linearGradient", 4) + SvgElement::Close("defs", 2);
    // The white, a little see-through; the iris, pupil, highlight and shade
    // within it; the lids and the lashes over everything.
    svg += SvgElement("path")
               .Attr("fill", "#ffffff")
               .Attr("fill-opacity", kScleraAlpha / 255.0)
               .Attr("d", almondData)
               .Empty(2);
    svg += SvgElement("g").Attr("clip-path", "url(#almond)").Open(2) +
           circle(kIris, kIrisRadius, "url(#iris)").Empty(4) +
           circle(kIris, kPupilRadius, "#000000").Empty(4) +
           circle(kHighlight, kHighlightRadius, "#ffffff").Empty(4) +
           SvgElement("path").Attr("fill", "url(#shade)").Attr("d", almondData).Empty(4) +
           SvgElement::Close("g", 2);
    const auto lid = [&look](const QPainterPath &path, double width) {
        return SvgElement("path")
            .Attr("fill", "none")
            .Attr("stroke", SvgPath::colour(look.outline))
            .Attr("stroke-width", width)
            .Attr("stroke-linecap", "round")
            .Attr("stroke-linejoin", "round")
            .Attr("d", SvgPath::data(path))
            .Empty(2);
    };
    svg += lid(lowerLid(), look.lowerLid) + lid(upperLid(), look.upperLid);
    svg += SvgElement("path")
               .Attr("fill", SvgPath::colour(look.outline))
               .Attr("d", SvgPath::data(lashes(look.lash)))
               .Empty(2);
    return svg + SvgElement::Close("svg", 0);
}
