/*
 * Draws artwork at a multiple of its final size and shrinks it back by plain averaging. render()
 * makes a transparent premultiplied canvas `factor` times larger, lets the drawing paint on it in
 * picture coordinates, and hands it to reduce(), which averages each factor x factor block into
 * one pixel.
 */
#include "Supersampler.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

QImage Supersampler::render(QSize size, int factor, const Drawing &draw) {
    QImage big(size * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(factor, factor);
        draw(p);
    }
    return reduce(big, factor);
}

QImage Supersampler::reduce(const QImage &big, int factor) {
    const QImage src = big.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width() / factor;
    const int h = src.height() / factor;
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    // With factor 16 each output pixel averages 256 samples: a pixel a quarter covered by opaque
    // white gets alpha round(64 * 255 / 256) = 64.
    const double samples = double(factor) * factor;
    // Four sums per output pixel for one output row, cleared for each row; source rows and columns
    // past h * factor or w * factor fill no whole block and are left out.
    std::vector<double> acc(std::size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0);
        for (int sy = 0; sy < factor; ++sy) {
            const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y * factor + sy));
            for (int x = 0; x < w * factor; ++x) {
                const QRgb px = line[x];
                double *a = &acc[std::size_t(x / factor) * 4];
                a[0] += qAlpha(px);
                a[1] += qRed(px);
                a[2] += qGreen(px);
                a[3] += qBlue(px);
            }
        }
        auto *outLine = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double *a = &acc[std::size_t(x) * 4];
            const auto channel = [&](int i) { return int(std::lround(a[i] / samples)); };
            const int alpha = channel(0);
            // Clamping to alpha keeps each colour channel within the premultiplied rule after
            // rounding.
            outLine[x] = qRgba(std::min(channel(1), alpha), std::min(channel(2), alpha),
                               std::min(channel(3), alpha), alpha);
        }
    }
    return out;
}
