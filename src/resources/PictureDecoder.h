#pragma once

#include <QImage>
#include <QString>

// Decodes one embedded picture: Base64 text of a whole PNG file. Every call
// returns a new picture with equal pixels (premultiplied ARGB, the PNG's size
// and alpha; opaque where the PNG has none). Text that is not Base64 of a
// valid PNG gives a null image.
namespace PictureDecoder {
QImage Decode(const QString &text);
} // namespace PictureDecoder
