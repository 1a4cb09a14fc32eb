/*
 * Builds and reads off-screen pictures held in QImage planes. Allocate checks the size, and that
 * memory could be had, before any plane exists; the factories fill a new plane and tag it with its
 * Kind. Mask() adds a second masked Picture of the same size when it is first asked for. Copies
 * duplicate that mask picture too. ToImage merges the colour plane and the mask into one
 * premultiplied image for drawing.
 */
#include "platform/drawing/Picture.h"

#include "platform/drawing/Graphics.h"
#include "platform/drawing/PictureSizeError.h"

#include <stdexcept>
#include <string>
#include <utility>

Picture::Picture(QImage plane, Kind kind) : mPlane(std::move(plane)), mKind(kind) {}

QImage Picture::Allocate(std::int64_t width, std::int64_t height, QImage::Format format) {
    // The range check runs on the 64-bit values before they are narrowed to int, so a width of
    // 40000 is rejected rather than truncated.
    if (width < 1 || width > MaxDimension || height < 1 || height > MaxDimension) {
        throw PictureSizeError("picture size out of range: " + std::to_string(width) + " x " +
                               std::to_string(height));
    }
    QImage plane(static_cast<int>(width), static_cast<int>(height), format);
    // QImage gives a null image when it cannot get the memory; this turns that into the same error
    // type as a bad size.
    if (plane.isNull()) {
        throw PictureSizeError("cannot allocate a picture of " + std::to_string(width) + " x " +
                               std::to_string(height));
    }
    return plane;
}

Picture Picture::WithAlpha(std::int64_t width, std::int64_t height) {
    QImage plane = Allocate(width, height, QImage::Format_ARGB32_Premultiplied);
    plane.fill(Qt::transparent);
    return Picture(std::move(plane), Kind::Alpha);
}

Picture Picture::WithMask(std::int64_t width, std::int64_t height) {
    QImage plane = Allocate(width, height, QImage::Format_RGB32);
    plane.fill(qRgb(255, 255, 255));
    return Picture(std::move(plane), Kind::Masked);
}

Picture Picture::WithMask(const QImage &colour, const QImage &mask) {
    if (colour.size() != mask.size())
        throw PictureSizeError("a picture and its mask differ in size");
    // Going through the size-checked factory makes an out-of-range size throw before any
    // conversion; the white plane it makes is then replaced.
    Picture picture = WithMask(colour.width(), colour.height());
    picture.mPlane = colour.convertToFormat(QImage::Format_RGB32);
    picture.Mask().mPlane = mask.convertToFormat(QImage::Format_RGB32);
    return picture;
}

Picture::Picture(const Picture &other)
    : mPlane(other.mPlane), mKind(other.mKind),
      mMask(other.mMask ? std::make_unique<Picture>(*other.mMask) : nullptr) {}

Picture &Picture::operator=(const Picture &other) {
    if (this != &other) {
        // The copy is built before this picture changes, so a throw while copying leaves it as it
        // was.
        Picture copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Picture::Picture(Picture &&other) noexcept = default;
Picture &Picture::operator=(Picture &&other) noexcept = default;
Picture::~Picture() = default;

Graphics Picture::GetGraphics() {
    if (IsNull())
        throw std::logic_error("no picture to draw into");
    return Graphics(*this);
}

Picture &Picture::Mask() {
    if (IsNull() || mKind != Kind::Masked)
        throw std::logic_error("only a masked picture carries a mask");
    if (!mMask) {
        // A non-null picture's size is already in range, so here Allocate can fail only for lack
        // of memory.
        QImage plane = Allocate(Width(), Height(), QImage::Format_RGB32);
        // Level 0 is opaque, so a fresh mask leaves ToImage's output unchanged.
        plane.fill(qRgb(0, 0, 0));
        mMask.reset(new Picture(std::move(plane), Kind::Masked));
    }
    return *mMask;
}

QRgb Picture::Pixel(int x, int y) const {
    if (!mPlane.valid(x, y))
        throw std::out_of_range("pixel outside the picture");
    return mPlane.pixel(x, y);
}

int Picture::GreyLevel(int x, int y) const {
    return qGray(Pixel(x, y));
}

int Picture::MaskLevel(int x, int y) const {
    // Bounds are checked against the colour plane, so a picture without a mask still throws for
    // outside coordinates instead of answering 0.
    if (!mPlane.valid(x, y))
        throw std::out_of_range("pixel outside the picture");
    return mMask ? mMask->GreyLevel(x, y) : 0;
}

QImage Picture::ToImage() const {
    // An alpha plane is already premultiplied ARGB and is returned as it is.
    if (IsNull() || mKind == Kind::Alpha)
        return mPlane;
    // Without a mask every pixel is opaque, so converting the format gives alpha 255 everywhere.
    if (!mMask)
        return mPlane.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    QImage out(mPlane.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        throw PictureSizeError("cannot allocate a composed picture");
    const int w = Width();
    uchar *outBits = out.bits();
    // Rows are addressed by bytesPerLine because they may be padded; every plane here holds 32
    // bits per pixel, so a row can be read as QRgb.
    const qsizetype outStride = out.bytesPerLine();
    const uchar *colourBits = mPlane.constBits();
    const qsizetype colourStride = mPlane.bytesPerLine();
    const uchar *maskBits = mMask->mPlane.constBits();
    const qsizetype maskStride = mMask->mPlane.bytesPerLine();
    for (int y = 0; y < Height(); ++y) {
        const auto *colour = reinterpret_cast<const QRgb *>(colourBits + y * colourStride);
        const auto *mask = reinterpret_cast<const QRgb *>(maskBits + y * maskStride);
        auto *dst = reinterpret_cast<QRgb *>(outBits + y * outStride);
        for (int x = 0; x < w; ++x) {
            // Mask grey 64 gives alpha 191, and red 200 becomes (200*191+127)/255 = 150; mask grey
            // 255 gives alpha 0 and black.
            const int alpha = 255 - qGray(mask[x]);
            const QRgb c = colour[x];
            // Round to nearest so that full and zero alpha stay exact.
            dst[x] = qRgba((qRed(c) * alpha + 127) / 255, (qGreen(c) * alpha + 127) / 255,
                           (qBlue(c) * alpha + 127) / 255, alpha);
        }
    }
    return out;
}
