#pragma once

#include <QByteArray>
#include <QImage>

// Turns a drawn picture into the bytes of a PNG file of one exact form: 8 bits
// per sample, not interlaced, and the requested colour type (2 truecolour, 3
// palette with a transparency chunk, 6 truecolour with alpha). The encoding
// itself is Qt's; the written header is read back and checked, so a change in
// Qt's writer cannot slip a different form into the program unnoticed.
class PngEncoder {
public:
    enum ColourType { Truecolour = 2, Palette = 3, TruecolourAlpha = 6 };

    // Throws std::runtime_error when the picture cannot take that form (alpha
    // in a truecolour picture, more than 256 colours for a palette) or when
    // the written file does not have it.
    static QByteArray encode(const QImage &picture, ColourType type);

    // The colour type byte of a PNG file's header, or -1 when the bytes do
    // not start with a PNG signature and an IHDR chunk.
    static int colourTypeOf(const QByteArray &png);

    // An exact palette picture: every distinct colour gets its own entry, the
    // translucent entries first so the transparency chunk stays short.
    static QImage toExactPalette(const QImage &picture);
};
