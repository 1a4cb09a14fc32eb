#pragma once

#include "platform/drawing/Colour.h"

#include <QImage>
#include <cstdint>
#include <memory>

class Graphics;

// An off-screen picture of one of two kinds:
//  - Alpha: premultiplied ARGB pixels with their own alpha channel; a new one
//    is fully transparent.
//  - Masked: 32-bit colour pixels that are opaque by themselves plus an
//    optional grey mask of the same size, in which grey level k makes the
//    pixel k/255 transparent (0 opaque, 255 fully transparent). A new one is
//    opaque white; its mask, created on first use, starts at level 0, so a
//    picture with a fresh mask looks exactly like one without.
// Drawing a picture into another (Graphics::DrawPicture) blends it by its
// alpha or by its mask. The mask is itself a picture with a drawing surface
// of its own, so drawing into it writes grey levels, blended in the same way
// when the picture drawn into the mask carries a mask itself.
class Picture {
public:
    enum class Kind { Alpha, Masked };

    static constexpr std::int64_t MaxDimension = 32767;

    // No picture.
    Picture() = default;

    // Both throw PictureSizeError when width or height lies outside 1-32767.
    static Picture WithAlpha(std::int64_t width, std::int64_t height);
    static Picture WithMask(std::int64_t width, std::int64_t height);
    // A masked picture holding the colour image with the grey image as its
    // mask (black opaque, white transparent). Throws PictureSizeError when a
    // size lies outside 1-32767 or the two sizes differ.
    static Picture WithMask(const QImage &colour, const QImage &mask);

    Picture(const Picture &other);
    Picture &operator=(const Picture &other);
    Picture(Picture &&other) noexcept;
    Picture &operator=(Picture &&other) noexcept;
    ~Picture();

    bool IsNull() const { return mPlane.isNull(); }
    Kind GetKind() const { return mKind; }
    int Width() const { return mPlane.width(); }
    int Height() const { return mPlane.height(); }

    // The drawing surface of the picture's colour pixels.
    Graphics GetGraphics();

    // The grey mask of a masked picture, created (all level 0) on first use.
    // Throws std::logic_error for an alpha picture or no picture.
    Picture &Mask();
    bool HasMask() const { return mMask != nullptr; }
    // The mask if there is one, else nullptr.
    const Picture *MaskOrNull() const { return mMask.get(); }

    // The stored colour pixel (premultiplied for an alpha picture).
    QRgb Pixel(int x, int y) const;
    // The grey level of a pixel of this picture read as a mask.
    int GreyLevel(int x, int y) const;
    // The mask level of a pixel: 0 when the picture has no mask.
    int MaskLevel(int x, int y) const;

    // The picture as premultiplied ARGB for drawing with QPainter: an alpha
    // picture as it is, a masked one with alpha 255 - mask level.
    QImage ToImage() const;
    // The colour pixels as stored: ARGB32_Premultiplied or RGB32.
    const QImage &Plane() const { return mPlane; }

private:
    friend class Graphics;

    Picture(QImage plane, Kind kind);
    static QImage Allocate(std::int64_t width, std::int64_t height, QImage::Format format);

    QImage mPlane;
    Kind mKind = Kind::Alpha;
    std::unique_ptr<Picture> mMask;
};
