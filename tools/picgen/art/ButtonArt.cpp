#include "ButtonArt.h"

#include <algorithm>
#include <cmath>

namespace {

// The outline of the body: rows 0-17, the left end a half circle of radius 9
// whose centre lies on the join column's left edge, so column 9 is straight.
constexpr double kRadius = 9.0;
constexpr double kCentreX = 9.0;
constexpr double kTop = 0.0;
constexpr double kBottom = 18.0;

constexpr QRgb kRim = qRgba(242, 246, 255, 191);
constexpr int kShadowNear = 143; // row 18
constexpr int kShadowFar = 48;   // row 19

constexpr int kSamples = 16; // per axis and pixel

// Whether (x, y) lies inside the pill outline moved down by `drop` and shrunk
// by `inset` on every side. Only the left end matters here; the right end is
// the mirror image.
bool inside(double x, double y, double inset, double drop) {
    const double top = kTop + inset + drop;
    const double bottom = kBottom - inset + drop;
    if (y < top || y > bottom)
        return false;
    if (x >= kCentreX)
        return true;
    const double r = kRadius - inset;
    const double cy = (kTop + kBottom) / 2.0 + drop;
    const double dx = x - kCentreX;
    const double dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

double coverage(int px, int py, double inset, double drop) {
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const double x = px + (sx + 0.5) / kSamples;
            const double y = py + (sy + 0.5) / kSamples;
            hits += inside(x, y, inset, drop) ? 1 : 0;
        }
    }
    return double(hits) / (kSamples * kSamples);
}

int lerp(int from, int to, int row) {
    // Rows 1-16 run from `from` to `to`.
    return int(std::lround(from + (to - from) * (row - 1) / 15.0));
}

struct Premultiplied {
    double a = 0, r = 0, g = 0, b = 0;
    void add(QRgb c, double weight) {
        const double alpha = qAlpha(c) * weight;
        a += alpha;
        r += qRed(c) * alpha;
        g += qGreen(c) * alpha;
        b += qBlue(c) * alpha;
    }
    QRgb unpremultiplied() const {
        const int alpha = int(std::lround(a));
        if (alpha == 0)
            return qRgba(0, 0, 0, 0);
        const auto ch = [&](double v) { return std::clamp(int(std::lround(v / a)), 0, 255); };
        return qRgba(ch(r), ch(g), ch(b), alpha);
    }
};

} // namespace

QRgb ButtonArt::bodyColour(int row, bool pushed) {
    if (pushed)
        return qRgba(245, 249, 255, lerp(157, 99, row));
    const int level = lerp(118, 31, row);
    return qRgba(level, level, level, lerp(97, 58, row));
}

QImage ButtonArt::middle(bool pushed) {
    QImage img(1, kHeight, QImage::Format_ARGB32);
    img.setPixel(0, 0, kRim);
    for (int row = 1; row <= 16; ++row)
        img.setPixel(0, row, bodyColour(row, pushed));
    img.setPixel(0, 17, kRim);
    img.setPixel(0, 18, qRgba(0, 0, 0, kShadowNear));
    img.setPixel(0, 19, qRgba(0, 0, 0, kShadowFar));
    return img;
}

QImage ButtonArt::leftCap(bool pushed) {
    QImage img(kCapWidth, kHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kCapWidth; ++x) {
            Premultiplied px;
            if (y <= 17) {
                const double outer = coverage(x, y, 0.0, 0.0);
                const double body = coverage(x, y, 1.0, 0.0);
                px.add(kRim, outer - body);
                if (y >= 1 && y <= 16)
                    px.add(bodyColour(y, pushed), body);
            } else {
                // The shadow is the outline dropped by one and by two rows,
                // seen only below the body.
                const double near = coverage(x, y, 0.0, 1.0);
                const double far = coverage(x, y, 0.0, 2.0);
                const double alpha = kShadowNear * near + kShadowFar * std::max(0.0, far - near);
                px.add(qRgba(0, 0, 0, 255), alpha / 255.0);
            }
            img.setPixel(x, y, px.unpremultiplied());
        }
    }
    return img;
}

QImage ButtonArt::rightCap(bool pushed) {
    return leftCap(pushed).mirrored(true, false);
}

namespace {

// The body's colour at a height y in design units, between the rows' centres
// of the 1x picture (row r has its colour at r + 0.5).
QRgb bodyAt(double y, bool pushed) {
    const double t = std::clamp((y - 1.5) / 15.0, 0.0, 1.0);
    const auto mix = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
    if (pushed)
        return qRgba(245, 249, 255, mix(157, 99));
    const int level = mix(118, 31);
    return qRgba(level, level, level, mix(97, 58));
}

// One pixel of the left end drawn for scale: every sample point classified
// as body, rim, shadow or nothing, in design units.
QRgb scaledPixel(int px, int py, double scale, bool pushed) {
    Premultiplied colour;
    const double weight = 1.0 / (kSamples * kSamples);
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const double x = (px + (sx + 0.5) / kSamples) / scale;
            const double y = (py + (sy + 0.5) / kSamples) / scale;
            if (y < kBottom) {
                if (inside(x, y, 1.0, 0.0))
                    colour.add(bodyAt(y, pushed), weight);
                else if (inside(x, y, 0.0, 0.0))
                    colour.add(kRim, weight);
            } else if (inside(x, y, 0.0, 1.0)) {
                colour.add(qRgba(0, 0, 0, kShadowNear), weight);
            } else if (inside(x, y, 0.0, 2.0)) {
                colour.add(qRgba(0, 0, 0, kShadowFar), weight);
            }
        }
    }
    return colour.unpremultiplied();
}

} // namespace

int ButtonArt::capWidth(double scale) {
    // Far enough for the last column to lie where the outline is straight.
    return int(std::ceil(kCapWidth * scale - 1e-9));
}

int ButtonArt::height(double scale) {
    return int(std::lround(kHeight * scale));
}

QImage ButtonArt::leftCap(bool pushed, double scale) {
    if (scale == 1.0)
        return leftCap(pushed);
    QImage img(capWidth(scale), height(scale), QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, scaledPixel(x, y, scale, pushed));
    return img;
}

QImage ButtonArt::middle(bool pushed, double scale) {
    if (scale == 1.0)
        return middle(pushed);
    // The end's last column: the outline is straight there.
    return leftCap(pushed, scale).copy(capWidth(scale) - 1, 0, 1, height(scale));
}

QImage ButtonArt::rightCap(bool pushed, double scale) {
    return leftCap(pushed, scale).mirrored(true, false);
}
