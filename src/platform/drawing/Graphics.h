#pragma once

#include "platform/drawing/Colour.h"

class Picture;
class QPainter;

// The drawing surface of a Picture. Every operation draws without
// antialiasing, so that grey levels written into a mask come out exactly.
// The surface refers to its picture and must not outlive it.
class Graphics {
public:
    explicit Graphics(Picture &target);

    Colour ForeColor() const { return mForeColor; }
    void SetForeColor(Colour c) { mForeColor = c; }

    void FillRect(int x, int y, int width, int height);
    // A one-pixel line that includes both end points.
    void DrawLine(int x1, int y1, int x2, int y2);
    // A rectangle with rounded corners whose corner ellipses are ovalWidth
    // wide and ovalHeight high.
    void FillRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight);
    // Draws a picture with its top-left corner at (x, y), blended by its alpha
    // or its mask.
    void DrawPicture(const Picture &source, int x, int y);

private:
    void Begin(QPainter &painter);

    Picture &mTarget;
    Colour mForeColor{0, 0, 0};
};
