#pragma once

#include <QColor>
#include <QImage>

// The 16 x 16 icons of the list rows: the glossy state balls and the kind
// icons of a folder and of a file. They sit on the dark translucent panel, so
// each has a darker edge of its own colour to stand out from the panel and a
// light top to stand out from each other.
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

    static QImage dot(const Ball &ball);
    static QImage folder();
    static QImage file();
};
