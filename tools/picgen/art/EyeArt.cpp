#include "EyeArt.h"

#include "Supersampler.h"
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

QByteArray svgHeader() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- Generated by tools/picgen (target hushtray_redraw_art) from the same "
           "artwork as the PNG files. -->\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" "
           "viewBox=\"0 0 16 16\">\n";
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
    return svgHeader() +
           "  <style type=\"text/css\" id=\"current-color-scheme\">"
           ".ColorScheme-Text { color: #2e3436; }</style>\n"
           "  <path class=\"ColorScheme-Text\" fill=\"currentColor\" fill-rule=\"" +
           (shape.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero") + "\" d=\"" +
           SvgPath::data(shape) + "\"/>\n</svg>\n";
}

QByteArray EyeArt::trayIconSvg() {
    using S = SvgPath;
    const Look look;
    const QByteArray almondData = S::data(almond());
    QByteArray svg = svgHeader();
    svg += "  <defs>\n"
           "    <clipPath id=\"almond\"><path d=\"" +
           almondData +
           "\"/></clipPath>\n"
           "    <radialGradient id=\"iris\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
           S::number(kIris.x()) + "\" cy=\"" + S::number(kIris.y()) + "\" r=\"" +
           S::number(kIrisRadius) + "\" fx=\"" + S::number(kIrisFocus.x()) + "\" fy=\"" +
           S::number(kIrisFocus.y()) + "\">\n";
    for (const auto &[at, colour] : kIrisStops)
        svg += "      <stop offset=\"" + S::number(at) + "\" stop-color=\"" + S::colour(colour) +
               "\"/>\n";
    svg += "    </radialGradient>\n"
           "    <linearGradient id=\"shade\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" +
           S::number(kShadeTop) + "\" x2=\"0\" y2=\"" + S::number(kShadeBottom) +
           "\">\n"
           "      <stop offset=\"0\" stop-color=\"#000000\" stop-opacity=\"" +
           S::number(kShadeAlpha / 255.0) +
           "\"/>\n"
           "      <stop offset=\"1\" stop-color=\"#000000\" stop-opacity=\"0\"/>\n"
           "    </linearGradient>\n"
           "  </defs>\n";
    // The white, a little see-through; the iris, pupil, highlight and shade
    // within it; the lids and the lashes over everything.
    svg += "  <path fill=\"#ffffff\" fill-opacity=\"" + S::number(kScleraAlpha / 255.0) +
           "\" d=\"" + almondData + "\"/>\n";
    svg += "  <g clip-path=\"url(#almond)\">\n"
           "    <circle cx=\"" +
           S::number(kIris.x()) + "\" cy=\"" + S::number(kIris.y()) + "\" r=\"" +
           S::number(kIrisRadius) +
           "\" fill=\"url(#iris)\"/>\n"
           "    <circle cx=\"" +
           S::number(kIris.x()) + "\" cy=\"" + S::number(kIris.y()) + "\" r=\"" +
           S::number(kPupilRadius) +
           "\" fill=\"#000000\"/>\n"
           "    <circle cx=\"" +
           S::number(kHighlight.x()) + "\" cy=\"" + S::number(kHighlight.y()) + "\" r=\"" +
           S::number(kHighlightRadius) +
           "\" fill=\"#ffffff\"/>\n"
           "    <path fill=\"url(#shade)\" d=\"" +
           almondData + "\"/>\n  </g>\n";
    const auto lid = [&](const QPainterPath &path, double width) {
        return "  <path fill=\"none\" stroke=\"" + S::colour(look.outline) + "\" stroke-width=\"" +
               S::number(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"" +
               S::data(path) + "\"/>\n";
    };
    svg += lid(lowerLid(), look.lowerLid);
    svg += lid(upperLid(), look.upperLid);
    svg += "  <path fill=\"" + S::colour(look.outline) + "\" d=\"" + S::data(lashes(look.lash)) +
           "\"/>\n</svg>\n";
    return svg;
}
