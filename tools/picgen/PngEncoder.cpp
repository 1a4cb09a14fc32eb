/*
 * Produces PNG bytes of one fixed form by letting Qt encode the picture and then reading the
 * written IHDR back. toExactPalette builds the indexed picture that the palette form needs.
 * readHeader serves both encode's check and colourTypeOf. Failures surface as std::runtime_error
 * from toExactPalette and encode.
 */
#include "PngEncoder.h"

#include <QBuffer>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

// The fields stay -1 when the bytes are not a PNG with a leading IHDR, so they never match a real
// depth or type.
struct Header {
    int bitDepth = -1;
    int colourType = -1;
    int interlace = -1;
};

Header readHeader(const QByteArray &png) {
    // The 29-byte minimum reaches the interlace byte at offset 28. Bit depth and colour type sit
    // at offsets 24 and 25, after the 8-byte signature, the 4-byte length and type, and the two
    // 4-byte dimensions.
    Header h;
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4),
    // bit depth, colour type, compression, filter, interlace.
    if (png.size() < 29 || !png.startsWith(QByteArray(kSignature, 8)) || png.mid(12, 4) != "IHDR") {
        return h;
    }
    // Read as unsigned so bytes above 127 do not turn negative.
    h.bitDepth = static_cast<unsigned char>(png[24]);
    h.colourType = static_cast<unsigned char>(png[25]);
    h.interlace = static_cast<unsigned char>(png[28]);
    return h;
}

} // namespace

int PngEncoder::colourTypeOf(const QByteArray &png) {
    return readHeader(png).colourType;
}

QImage PngEncoder::toExactPalette(const QImage &picture) {
    // Converting to unpremultiplied ARGB32 puts the colours into the palette entries as drawn.
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRgb> colours;
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // Fully transparent pixels all share one entry.
            colours.push_back(qAlpha(line[x]) == 0 ? qRgba(0, 0, 0, 0) : line[x]);
        }
    }
    // Ordering by alpha first puts every translucent colour before the opaque ones, so the
    // transparency chunk can end after the last translucent entry; equal colours also end up next
    // to each other for std::unique.
    std::sort(colours.begin(), colours.end(), [](QRgb a, QRgb b) {
        if (qAlpha(a) != qAlpha(b))
            return qAlpha(a) < qAlpha(b);
        return (a & 0xffffff) < (b & 0xffffff);
    });
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    if (colours.size() > 256)
        throw std::runtime_error("more than 256 colours for a palette picture");

    // Maps each colour to its table position; transparent, half-transparent red and opaque white
    // would get 0, 1 and 2.
    std::map<QRgb, int> index;
    QList<QRgb> table;
    for (QRgb c : colours) {
        index[c] = int(table.size());
        table.push_back(c);
    }
    QImage out(src.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x)
            dst[x] = uchar(index.at(qAlpha(line[x]) == 0 ? qRgba(0, 0, 0, 0) : line[x]));
    }
    return out;
}

QByteArray PngEncoder::encode(const QImage &picture, ColourType type) {
    QImage form;
    switch (type) {
    case Truecolour:
        // One translucent pixel rejects the whole picture rather than losing its alpha silently.
        form = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < form.height(); ++y)
            for (int x = 0; x < form.width(); ++x)
                if (qAlpha(form.pixel(x, y)) != 255)
                    throw std::runtime_error("a truecolour picture must be opaque");
        form = form.convertToFormat(QImage::Format_RGB32);
        break;
    case Palette:
        form = toExactPalette(picture);
        break;
    case TruecolourAlpha:
        form = picture.convertToFormat(QImage::Format_ARGB32);
        break;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!form.save(&buffer, "PNG"))
        throw std::runtime_error("Qt could not write the PNG file");
    const Header h = readHeader(bytes);
    // The enum values equal the PNG colour type bytes, so the header byte compares directly
    // against type.
    if (h.bitDepth != 8 || h.colourType != type || h.interlace != 0) {
        throw std::runtime_error("Qt wrote colour type " + std::to_string(h.colourType) +
                                 ", bit depth " + std::to_string(h.bitDepth) + " instead of " +
                                 std::to_string(int(type)));
    }
    return bytes;
}
