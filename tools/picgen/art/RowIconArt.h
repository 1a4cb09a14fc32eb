#pragma once

#include <QColor>
#include <QImage>

// The 16 x 16 icons of the list rows: the glossy state balls and the kind
// icons of a folder and of a file. They sit on the dark translucent panel, so
// each has a darker edge of its own colour to stand out from the panel and a
// light top to stand out from each other. Each is drawn for a screen of any
// scale: 16 x 16 design units on 16 * scale pixels (rounded).
class RowIconArt {
public:
    struct Ball {
        QColor light; // the glow low in the ball
        QColor base;  // the body colour
        QColor deep;  // the edge
    };

    static Ball orange();
    static Ball green();
    static Ball grey();

    static QImage dot(const Ball &ball, double scale = 1.0);
    static QImage folder(double scale = 1.0);
    static QImage file(double scale = 1.0);

    // The side in pixels of an icon drawn for scale.
    static int side(double scale);
};
