#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// The stylised eye of the tray icon, the About icon's screen and the desktop
// icon: an almond with a heavier upper lid, lashes sweeping out to the right,
// a blue iris round a black pupil and a small white highlight. It is drawn in
// a 16 x 16 design box and scaled to wherever it goes.
class EyeArt {
public:
    struct Look {
        QColor outline = QColor(0, 0, 0);
        QColor sclera = QColor(255, 255, 255);
        // Stroke widths in design units; the small pictures need whole-pixel
        // lines, the large ones look better lighter.
        double upperLid = 1.35;
        double lowerLid = 1.0;
        double lash = 1.15;
        bool glossyIris = false;
    };

    // Paints the eye so that its 16 x 16 design box fills `box`.
    static void paint(QPainter &p, const QRectF &box, const Look &look);

    // The tray icon: the eye in colour on opaque white, and its mask, black
    // where the picture stays opaque and white where it becomes transparent.
    static QImage statusPicture();
    static QImage statusMask();
    // The tray icon as it shows, for any size: the eye over a transparent
    // ground, premultiplied; at 16 pixels the picture with its mask applied.
    static QImage trayIcon(int size);

    // The almond outline in design units.
    static QPainterPath almond();

    // The eye in one colour, for trays that draw their icons in the panel's
    // text colour: everything to fill, in design units. The lids are the
    // areas of their strokes, the lashes as they are, the iris and pupil one
    // disc within the almond with the highlight left open.
    static QPainterPath symbolicShape();
    // symbolicShape() filled in colour on size x size pixels.
    static QImage symbolicIcon(int size, const QColor &colour);

    // The icon theme's scalable files, 16 x 16 design units: the tray eye
    // in colour as trayIcon() draws it, and the symbolic eye as one path in
    // the current colour.
    static QByteArray trayIconSvg();
    static QByteArray symbolicSvg();
};
