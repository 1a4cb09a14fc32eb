#include "resources/PictureForms.h"

#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"

#include <QLatin1String>
#include <cmath>

namespace {

// The entries of the table for a name: [first, last), by rising scale.
std::pair<int, int> FormsOf(const QString &name) {
    int first = -1;
    int last = -1;
    for (int i = 0; i < EmbeddedPictures::FormCount; ++i) {
        if (name == QLatin1String(EmbeddedPictures::Forms[i].name)) {
            if (first < 0)
                first = i;
            last = i + 1;
        }
    }
    return {first, last};
}

QImage Decoded(const EmbeddedPictures::Form &form) {
    QImage image = PictureDecoder::Decode(QString::fromLatin1(form.text));
    image.setDevicePixelRatio(form.scale);
    return image;
}

} // namespace

bool PictureForms::SameScale(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

QImage PictureForms::Best(const QString &name, double scale) {
    const auto [first, last] = FormsOf(name);
    if (first < 0)
        return {};
    for (int i = first; i < last; ++i) {
        const EmbeddedPictures::Form &form = EmbeddedPictures::Forms[i];
        if (form.scale > scale || SameScale(form.scale, scale))
            return Decoded(form);
    }
    return Decoded(EmbeddedPictures::Forms[last - 1]);
}

std::vector<QImage> PictureForms::All(const QString &name) {
    std::vector<QImage> all;
    const auto [first, last] = FormsOf(name);
    for (int i = first; i >= 0 && i < last; ++i)
        all.push_back(Decoded(EmbeddedPictures::Forms[i]));
    return all;
}

QImage PictureForms::Exact(const QString &name, double scale) {
    QImage best = Best(name, scale);
    if (best.isNull() || SameScale(best.devicePixelRatio(), scale))
        return best;
    const auto [first, last] = FormsOf(name);
    const QImage one = Decoded(EmbeddedPictures::Forms[first]);
    // A 1x size from the smallest form, which is the 1x picture where there
    // is one.
    const QSizeF logical = QSizeF(one.size()) / one.devicePixelRatio();
    const QSize size(int(std::lround(logical.width() * scale)),
                     int(std::lround(logical.height() * scale)));
    if (size.isEmpty())
        return {};
    // Qt's smooth scaling averages every source pixel into the smaller
    // picture; it never repeats one.
    QImage exact = best.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    exact.setDevicePixelRatio(scale);
    return exact;
}
