#include "resources/PictureDecoder.h"

#include <QByteArray>
#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <cstdint>

namespace {

// Decoded pictures by their text. The push button alone asks for its middle
// column dozens of times per paint; decoding a PNG each time would cost more
// than the paint itself. Every caller still gets its own QImage: a copy
// shares the pixels only until one of them is changed.
constexpr qsizetype kCacheBytes = qsizetype(4) * 1024 * 1024;

QMutex &cacheLock() {
    static QMutex lock;
    return lock;
}

QCache<QString, QImage> &cache() {
    static QCache<QString, QImage> decoded(kCacheBytes);
    return decoded;
}

std::uint32_t bigEndian32(const QByteArray &bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return std::uint32_t(std::uint8_t(bytes[at + i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

// Whether the bytes are a PNG file that is all there: the signature, IHDR
// first and a chain of chunks that ends with a complete IEND. The PNG reader
// checks everything inside the chunks; this only keeps a file cut short from
// being taken as a picture.
bool isWholePng(const QByteArray &bytes) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature))
        return false;
    qsizetype at = signature.size();
    bool first = true;
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = bigEndian32(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (first && type != "IHDR")
            return false;
        first = false;
        // Length, type, data and CRC.
        if (length > std::uint32_t(bytes.size() - at - 12))
            return false;
        at += 12 + qsizetype(length);
        if (type == "IEND")
            return true;
    }
    return false;
}

QImage decode(const QString &text) {
    // Base64 is ASCII: any other character makes the text invalid, and
    // toLatin1() turns it into '?', which the strict decoder rejects.
    const auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || !isWholePng(*result))
        return {};
    const QImage image = QImage::fromData(*result, "PNG");
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

namespace PictureDecoder {

QImage Decode(const QString &text) {
    {
        QMutexLocker locker(&cacheLock());
        if (const QImage *known = cache().object(text))
            return *known;
    }
    QImage image = decode(text);
    if (image.isNull())
        return image;
    QMutexLocker locker(&cacheLock());
    const qsizetype cost = qMax<qsizetype>(1, image.sizeInBytes() + text.size() * 2);
    if (cost <= kCacheBytes)
        cache().insert(text, new QImage(image), cost);
    return image;
}

} // namespace PictureDecoder
