#pragma once

#include <QImage>
#include <QString>
#include <vector>

// The forms of the embedded pictures (EmbeddedPictures::Forms), picked by the
// device pixel ratio of where they are drawn. A picture drawn on a screen of
// scale 2 from its 1x form would have every pixel doubled; the form drawn for
// that scale has edges as fine as the screen's pixels.
class PictureForms {
public:
    // The form for a screen of `scale`: the one drawn for the smallest scale
    // at or above it, else the largest there is; decoded, its scale as its
    // device pixel ratio. A null image for a name with no forms.
    static QImage Best(const QString &name, double scale);

    // The picture for exactly `scale`, its 1x size times scale (rounded) in
    // pixels and scale as its device pixel ratio: the form drawn for that
    // scale, else the best one averaged down (or smoothly up, above the
    // largest form) to that size. No pixel is ever repeated.
    static QImage Exact(const QString &name, double scale);

    // Every form of a picture, decoded, by rising scale (each with its scale
    // as its device pixel ratio).
    static std::vector<QImage> All(const QString &name);

    // Whether two scales are the same for the purpose of picking a form.
    static bool SameScale(double a, double b);
};
