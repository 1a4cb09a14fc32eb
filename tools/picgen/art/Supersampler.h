#pragma once

#include <QImage>
#include <QSize>
#include <functional>

class QPainter;

// Draws artwork on a canvas `factor` times larger than the picture and
// averages each factor x factor block down to one pixel. QPainter's own
// antialiasing is good for edges but not for shapes thinner than a pixel;
// averaging many samples gives even, predictable coverage at 16 pixels.
class Supersampler {
public:
    using Drawing = std::function<void(QPainter &)>;

    // The painter handed to `draw` works in the picture's own pixel
    // coordinates, with antialiasing on, over a transparent canvas.
    static QImage render(QSize size, int factor, const Drawing &draw);

    // Box-filter reduction of a premultiplied image by an integer factor.
    static QImage reduce(const QImage &big, int factor);
};
