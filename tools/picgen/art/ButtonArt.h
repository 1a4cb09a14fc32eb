#pragma once

#include <QImage>

// The six pieces of the panel's push button: a 10 x 20 left end, a 1 x 20
// middle column and the mirrored right end, in a normal and a pushed look.
// Joined as left end, any number of middle columns and right end they make one
// pill 20 pixels high: a light rim on rows 0 and 17 (and round the ends), the
// body on rows 1-16 and a soft shadow on rows 18 and 19.
//
// The pieces are computed per pixel rather than painted: the column of an end
// next to the middle must equal the middle column exactly, or every button
// would show a seam ten pixels in from each side.
//
// For a screen of another scale the same outline and colours are sampled on
// that screen's pixels: the ends are capWidth(scale) pixels wide (the last
// column already straight, equal to the middle one), the pieces height(scale)
// high, and the body's gradient runs smoothly over the finer rows.
class ButtonArt {
public:
    static QImage middle(bool pushed);
    static QImage leftCap(bool pushed);
    static QImage rightCap(bool pushed);

    static QImage middle(bool pushed, double scale);
    static QImage leftCap(bool pushed, double scale);
    static QImage rightCap(bool pushed, double scale);
    static int capWidth(double scale);
    static int height(double scale);

    // Colour of the body on one row (1-16), unpremultiplied.
    static QRgb bodyColour(int row, bool pushed);

    static constexpr int kHeight = 20;
    static constexpr int kCapWidth = 10;
};
