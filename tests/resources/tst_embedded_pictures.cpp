/*
 * Checks the PNG pictures embedded as Base64 text in EmbeddedPictures and how
 * PictureDecoder::Decode turns them into images. Some tests read the PNG bytes directly (header
 * fields, chunk order, raw pixel values) through small big-endian helpers. Others decode the text
 * and inspect pixels of the premultiplied ARGB32 result. One test checks that the files in the art
 * directory match the embedded bytes exactly. The last test feeds damaged text to the decoder,
 * which must return a null image twice in a row. allPictures pairs each constant with its name so
 * data-driven slots can cover all fourteen.
 */
#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"

#include <QFile>
#include <QtTest>
#include <array>
#include <cstdint>

namespace {

// Fields stay -1 when the bytes are too short or do not start with an IHDR chunk, so any
// comparison with a real size or type fails.
struct PngHeader {
    int width = -1;
    int height = -1;
    int bitDepth = -1;
    int colourType = -1;
    int interlace = -1;
};

// Reads four bytes starting at 'at' as the big-endian number PNG uses for lengths and sizes. The
// uint8_t cast keeps a negative char from sign-extending. There is no bounds check, so callers
// must keep at+3 inside b.
std::uint32_t be32(const QByteArray &b, qsizetype at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) |
           (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

// The inverse of be32: for example, v = 200000 (0x00030D40) writes the bytes 00 03 0D 40.
void putBe32(QByteArray &b, qsizetype at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (24 - 8 * i)) & 0xff);
}

QByteArray pngBytes(const char *text) {
    return QByteArray::fromBase64(QByteArray(text));
}

// After the 8-byte signature comes IHDR: length at 8, type at 12, width at 16, height at 20, bit
// depth at 24, colour type at 25, interlace at 28, and its CRC at 29–32. A file needs at least 33
// bytes to hold all of these.
PngHeader headerOf(const QByteArray &png) {
    PngHeader h;
    if (png.size() < 33 || png.mid(12, 4) != "IHDR")
        return h;
    h.width = int(be32(png, 16));
    h.height = int(be32(png, 20));
    h.bitDepth = std::uint8_t(png[24]);
    h.colourType = std::uint8_t(png[25]);
    h.interlace = std::uint8_t(png[28]);
    return h;
}

QList<QByteArray> chunkTypes(const QByteArray &png) {
    QList<QByteArray> types;
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, so the next chunk
    // starts 12 + length bytes on: IHDR at 8 with length 13 puts the next chunk at 33. The walk
    // stops once fewer than 12 bytes remain.
    for (qsizetype at = 8; at + 12 <= png.size(); at += 12 + be32(png, at))
        types << png.mid(at + 4, 4);
    return types;
}

// The CRC-32 that PNG specifies: reflected polynomial 0xEDB88320, with the register starting as
// all ones and inverted at the end. 0u - (crc & 1u) is all ones when the low bit is set and zero
// otherwise, so the polynomial is XORed in without a branch.
std::uint32_t crc32(const QByteArray &data) {
    std::uint32_t crc = 0xffffffffu;
    for (char ch : data) {
        crc ^= std::uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QImage picture(const char *text) {
    return PictureDecoder::Decode(QString::fromLatin1(text));
}

struct Named {
    const char *name;
    const char *text;
};

// Built once, on the first call. The 14 in the type must match the entries listed, since unlisted
// slots would be null pointers.
const std::array<Named, 14> &allPictures() {
    using namespace EmbeddedPictures;
    static const std::array<Named, 14> all = {{
        {"StatusEyePicture", StatusEyePicture},
        {"StatusEyeMask", StatusEyeMask},
        {"AboutIconPicture", AboutIconPicture},
        {"ButtonLeftCapNormal", ButtonLeftCapNormal},
        {"ButtonMiddleNormal", ButtonMiddleNormal},
        {"ButtonRightCapNormal", ButtonRightCapNormal},
        {"ButtonLeftCapPushed", ButtonLeftCapPushed},
        {"ButtonMiddlePushed", ButtonMiddlePushed},
        {"ButtonRightCapPushed", ButtonRightCapPushed},
        {"RowDotOrange", RowDotOrange},
        {"RowDotGreen", RowDotGreen},
        {"RowDotGrey", RowDotGrey},
        {"RowFolderIcon", RowFolderIcon},
        {"RowFileIcon", RowFileIcon},
    }};
    return all;
}

// Decoded images hold premultiplied pixels, whose colour channels shrink with alpha. This returns
// the colour as stored, so brightness comparisons on half-transparent pixels stay fair.
QRgb unpremultiplied(const QImage &img, int x, int y) {
    return qUnpremultiply(img.pixel(x, y));
}

} // namespace

class EmbeddedPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void decodesToItsSizeAndForm_data();
    void decodesToItsSizeAndForm();
    void reviewFilesAreTheEmbeddedOnes_data();
    void reviewFilesAreTheEmbeddedOnes();
    void truecolourPicturesAreOpaque_data();
    void truecolourPicturesAreOpaque();
    void trayEyeMaskCoversTheEye();
    void roundIconsHaveTransparentCornersAndSoftRims_data();
    void roundIconsHaveTransparentCornersAndSoftRims();
    void kindIconsStandOnATransparentGround_data();
    void kindIconsStandOnATransparentGround();
    void middleStripsCarryTheButtonRows_data();
    void middleStripsCarryTheButtonRows();
    void buttonEndsJoinTheMiddleWithoutASeam_data();
    void buttonEndsJoinTheMiddleWithoutASeam();
    void aboutIconHasATransparentSurround();
    void everyCallGivesItsOwnPicture_data();
    void everyCallGivesItsOwnPicture();
    void badTextGivesNoPicture_data();
    void badTextGivesNoPicture();
};

void EmbeddedPicturesTest::decodesToItsSizeAndForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colourType");
    using namespace EmbeddedPictures;
    const auto row = [](const char *name, const char *text, QSize size, int type) {
        QTest::newRow(name) << QString::fromLatin1(text) << size << type;
    };
    // PNG colour types: 2 is RGB with no alpha, 3 is a palette, 6 is RGBA.
    row("StatusEyePicture", StatusEyePicture, {16, 16}, 2);
    row("StatusEyeMask", StatusEyeMask, {16, 16}, 2);
    row("AboutIconPicture", AboutIconPicture, {128, 128}, 6);
    row("ButtonLeftCapNormal", ButtonLeftCapNormal, {10, 20}, 6);
    row("ButtonMiddleNormal", ButtonMiddleNormal, {1, 20}, 6);
    row("ButtonRightCapNormal", ButtonRightCapNormal, {10, 20}, 6);
    row("ButtonLeftCapPushed", ButtonLeftCapPushed, {10, 20}, 6);
    row("ButtonMiddlePushed", ButtonMiddlePushed, {1, 20}, 6);
    row("ButtonRightCapPushed", ButtonRightCapPushed, {10, 20}, 6);
    row("RowDotOrange", RowDotOrange, {16, 16}, 3);
    row("RowDotGreen", RowDotGreen, {16, 16}, 3);
    row("RowDotGrey", RowDotGrey, {16, 16}, 3);
    row("RowFolderIcon", RowFolderIcon, {16, 16}, 3);
    row("RowFileIcon", RowFileIcon, {16, 16}, 6);
}

void EmbeddedPicturesTest::decodesToItsSizeAndForm() {
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(int, colourType);

    // The raw header is checked first and the decoded image after, and both must give the same
    // size.
    const QByteArray png = QByteArray::fromBase64(text.toLatin1());
    const PngHeader header = headerOf(png);
    QCOMPARE(QSize(header.width, header.height), size);
    QCOMPARE(header.colourType, colourType);
    QCOMPARE(header.bitDepth, 8);
    QCOMPARE(header.interlace, 0);
    // A palette picture carries its transparency in a tRNS chunk.
    QCOMPARE(chunkTypes(png).contains("tRNS"), colourType == 3);
    // IEND must be the last chunk, which also shows the walk in chunkTypes stayed aligned all the
    // way through.
    QVERIFY(chunkTypes(png).endsWith("IEND"));

    const QImage img = PictureDecoder::Decode(text);
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), size);
    // Whatever the file's colour type, Decode hands back premultiplied ARGB32.
    QCOMPARE(img.format(), QImage::Format_ARGB32_Premultiplied);
    // Nothing embedded is blank.
    bool anyInk = false;
    // The scan stops at the first pixel with any alpha.
    for (int y = 0; y < img.height() && !anyInk; ++y)
        for (int x = 0; x < img.width() && !anyInk; ++x)
            anyInk = qAlpha(img.pixel(x, y)) > 0;
    QVERIFY(anyInk);
}

void EmbeddedPicturesTest::reviewFilesAreTheEmbeddedOnes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("png");
    for (const Named &pic : allPictures())
        QTest::newRow(pic.name) << QString::fromLatin1(pic.name) << pngBytes(pic.text);
}

void EmbeddedPicturesTest::reviewFilesAreTheEmbeddedOnes() {
    QFETCH(QString, name);
    QFETCH(QByteArray, png);
    // HUSHTRAY_ART_DIR must be a string-literal macro, joined to "/%1.png" at compile time. The
    // row name picks the file, so each file must be named exactly like its constant.
    QFile file(QStringLiteral(HUSHTRAY_ART_DIR "/%1.png").arg(name));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QVERIFY2(file.readAll() == png, "the art folder and EmbeddedPictures.cpp differ: run the "
                                    "generator (target hushtray_redraw_art)");
}

void EmbeddedPicturesTest::truecolourPicturesAreOpaque_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("StatusEyePicture") << QString::fromLatin1(EmbeddedPictures::StatusEyePicture);
    QTest::newRow("StatusEyeMask") << QString::fromLatin1(EmbeddedPictures::StatusEyeMask);
}

// Both pictures are colour type 2, which has no alpha channel, so every pixel must decode fully
// opaque.
void EmbeddedPicturesTest::truecolourPicturesAreOpaque() {
    QFETCH(QString, text);
    const QImage img = PictureDecoder::Decode(text);
    QVERIFY(!img.isNull());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QCOMPARE(qAlpha(img.pixel(x, y)), 255);
    // The ground is opaque white: the corners lie outside the eye.
    for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
        QCOMPARE(img.pixel(corner), qRgba(255, 255, 255, 255));
}

void EmbeddedPicturesTest::trayEyeMaskCoversTheEye() {
    // Black in the mask keeps the picture, white drops it: the iris (blue in
    // the picture) must be kept whole, the white ground dropped.
    const QImage eye = picture(EmbeddedPictures::StatusEyePicture);
    const QImage mask = picture(EmbeddedPictures::StatusEyeMask);
    int iris = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb c = eye.pixel(x, y);
            const QRgb m = mask.pixel(x, y);
            // The mask must be grey (all three channels equal), so that qGray reads its value
            // exactly.
            QVERIFY(qRed(m) == qGreen(m) && qGreen(m) == qBlue(m)); // grey
            // A pixel counts as iris when it is strongly blue and nearly free of red.
            if (qBlue(c) > 150 && qRed(c) < 60) {
                ++iris;
                QCOMPARE(qGray(m), 0);
            }
            if (qGray(m) == 255)
                QCOMPARE(c, qRgba(255, 255, 255, 255));
        }
    }
    // At least 8 iris pixels, so the mask check above cannot pass by finding no iris at all.
    QVERIFY2(iris >= 8, "the eye has a blue iris");
    // The brightest blue of the iris is about RGB 0, 171, 223.
    int bestBlue = 0;
    // A looser red limit than the iris test, searching for the strongest blue anywhere in the eye.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (qRed(eye.pixel(x, y)) < 80)
                bestBlue = std::max(bestBlue, qBlue(eye.pixel(x, y)));
    QVERIFY(bestBlue >= 200);
}

void EmbeddedPicturesTest::roundIconsHaveTransparentCornersAndSoftRims_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("RowDotOrange") << QString::fromLatin1(EmbeddedPictures::RowDotOrange);
    QTest::newRow("RowDotGreen") << QString::fromLatin1(EmbeddedPictures::RowDotGreen);
    QTest::newRow("RowDotGrey") << QString::fromLatin1(EmbeddedPictures::RowDotGrey);
}

void EmbeddedPicturesTest::roundIconsHaveTransparentCornersAndSoftRims() {
    QFETCH(QString, text);
    const QImage img = PictureDecoder::Decode(text);
    QVERIFY(!img.isNull());
    // The corners of the 16×16 square.
    for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
        QCOMPARE(qAlpha(img.pixel(corner)), 0);
    // The ball fills the square: solid in the middle and reaching each edge.
    QCOMPARE(qAlpha(img.pixel(8, 8)), 255);
    for (const QPoint edge : {QPoint(8, 0), QPoint(0, 8), QPoint(15, 8), QPoint(8, 15)})
        QVERIFY(qAlpha(img.pixel(edge)) > 0);
    // The rim is softened: partly transparent pixels all round.
    int soft = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (qAlpha(img.pixel(x, y)) > 0 && qAlpha(img.pixel(x, y)) < 255)
                ++soft;
    QVERIFY2(soft >= 16, qPrintable(QString::number(soft)));
    // Glossy: a highlight in the upper part, clearly lighter than the ball
    // as a whole.
    int highlight = 0;
    // Rows 1–5 and columns 4–11 make up the upper middle of the ball. Colours are unpremultiplied,
    // so an edge pixel's alpha does not darken it.
    for (int y = 1; y <= 5; ++y)
        for (int x = 4; x <= 11; ++x)
            highlight = std::max(highlight, qGray(unpremultiplied(img, x, y)));
    int sum = 0;
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (qAlpha(img.pixel(x, y)) == 255) {
                sum += qGray(unpremultiplied(img, x, y));
                ++opaque;
            }
    // More than 100 of the 256 pixels must be opaque, which keeps the average meaningful and the
    // division below safe.
    QVERIFY(opaque > 100);
    // Integer average: if the opaque pixels average grey 120, the highlight must reach at least
    // 151.
    QVERIFY2(highlight > sum / opaque + 30,
             qPrintable(QStringLiteral("%1 vs %2").arg(highlight).arg(sum / opaque)));
}

void EmbeddedPicturesTest::kindIconsStandOnATransparentGround_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("RowFolderIcon") << QString::fromLatin1(EmbeddedPictures::RowFolderIcon);
    QTest::newRow("RowFileIcon") << QString::fromLatin1(EmbeddedPictures::RowFileIcon);
}

void EmbeddedPicturesTest::kindIconsStandOnATransparentGround() {
    QFETCH(QString, text);
    const QImage img = PictureDecoder::Decode(text);
    QVERIFY(!img.isNull());
    // The upper-right corner is empty for both: the folder's tab is at the
    // left and the sheet's corner is folded away.
    QCOMPARE(qAlpha(img.pixel(15, 0)), 0);
    // Upper left must be empty as well.
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    // Solid and yellow in the middle.
    const QRgb middle = unpremultiplied(img, 8, 10);
    QCOMPARE(qAlpha(middle), 255);
    QVERIFY(qRed(middle) > 200 && qGreen(middle) > 150 && qBlue(middle) < 160);
}

void EmbeddedPicturesTest::middleStripsCarryTheButtonRows_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pushed");
    QTest::newRow("normal") << QString::fromLatin1(EmbeddedPictures::ButtonMiddleNormal) << false;
    QTest::newRow("pushed") << QString::fromLatin1(EmbeddedPictures::ButtonMiddlePushed) << true;
}

void EmbeddedPicturesTest::middleStripsCarryTheButtonRows() {
    QFETCH(QString, text);
    QFETCH(bool, pushed);
    // Compare the file's own values: decoding premultiplies.
    const QImage strip = QImage::fromData(QByteArray::fromBase64(text.toLatin1()), "PNG")
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(strip.size(), QSize(1, 20));
    // Rows 0 and 17 share the same light, partly transparent colour. Rows 18 and 19 are black with
    // falling alpha.
    QCOMPARE(strip.pixel(0, 0), qRgba(242, 246, 255, 191));
    QCOMPARE(strip.pixel(0, 17), qRgba(242, 246, 255, 191));
    QCOMPARE(strip.pixel(0, 18), qRgba(0, 0, 0, 143));
    QCOMPARE(strip.pixel(0, 19), qRgba(0, 0, 0, 48));
    if (pushed) {
        QCOMPARE(strip.pixel(0, 1), qRgba(245, 249, 255, 157));
        QCOMPARE(strip.pixel(0, 16), qRgba(245, 249, 255, 99));
    } else {
        QCOMPARE(strip.pixel(0, 1), qRgba(118, 118, 118, 97));
        QCOMPARE(strip.pixel(0, 16), qRgba(31, 31, 31, 58));
    }
    // A steady gradient in between: never rising, colour and alpha alike.
    for (int row = 2; row <= 16; ++row) {
        const QRgb above = strip.pixel(0, row - 1);
        const QRgb here = strip.pixel(0, row);
        QVERIFY(qAlpha(here) <= qAlpha(above));
        QVERIFY(qGray(here) <= qGray(above));
        // The normal strip is grey in every row (red equals green), while the pushed strip is
        // tinted in every row.
        QCOMPARE(qRed(here) == qGreen(here), !pushed);
    }
    // Through the decoder it is still one column of 20 rows, not empty.
    const QImage decoded = PictureDecoder::Decode(text);
    QCOMPARE(decoded.size(), QSize(1, 20));
    // Premultiplying 242 by alpha 191 gives 181 for red; the other channels scale the same way.
    QCOMPARE(decoded.pixel(0, 0), qPremultiply(qRgba(242, 246, 255, 191)));
}

void EmbeddedPicturesTest::buttonEndsJoinTheMiddleWithoutASeam_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("right");
    using namespace EmbeddedPictures;
    QTest::newRow("normal") << QString::fromLatin1(ButtonLeftCapNormal)
                            << QString::fromLatin1(ButtonMiddleNormal)
                            << QString::fromLatin1(ButtonRightCapNormal);
    QTest::newRow("pushed") << QString::fromLatin1(ButtonLeftCapPushed)
                            << QString::fromLatin1(ButtonMiddlePushed)
                            << QString::fromLatin1(ButtonRightCapPushed);
}

void EmbeddedPicturesTest::buttonEndsJoinTheMiddleWithoutASeam() {
    QFETCH(QString, left);
    QFETCH(QString, middle);
    QFETCH(QString, right);
    const QImage l = PictureDecoder::Decode(left);
    const QImage m = PictureDecoder::Decode(middle);
    const QImage r = PictureDecoder::Decode(right);
    QCOMPARE(l.size(), QSize(10, 20));
    QCOMPARE(r.size(), QSize(10, 20));
    for (int y = 0; y < 20; ++y) {
        // The columns next to the middle continue it exactly.
        QCOMPARE(l.pixel(9, y), m.pixel(0, y));
        QCOMPARE(r.pixel(0, y), m.pixel(0, y));
        // The right end mirrors the left.
        for (int x = 0; x < 10; ++x)
            QCOMPARE(r.pixel(9 - x, y), l.pixel(x, y));
    }
    // The outer end is rounded: its corners are see-through, its middle rows
    // carry the rim.
    QCOMPARE(qAlpha(l.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(l.pixel(0, 17)), 0);
    QCOMPARE(qAlpha(l.pixel(0, 19)), 0);
    QVERIFY(qAlpha(l.pixel(0, 9)) > 0);
    // Rows 18 and 19 are shadow only: black.
    for (int x = 0; x < 10; ++x)
        for (int y : {18, 19})
            QCOMPARE(qRed(l.pixel(x, y)) | qGreen(l.pixel(x, y)) | qBlue(l.pixel(x, y)), 0);
}

void EmbeddedPicturesTest::aboutIconHasATransparentSurround() {
    const QImage img = picture(EmbeddedPictures::AboutIconPicture);
    QCOMPARE(img.size(), QSize(128, 128));
    for (const QPoint corner : {QPoint(0, 0), QPoint(127, 0), QPoint(0, 127), QPoint(127, 127)})
        QCOMPARE(qAlpha(img.pixel(corner)), 0);
    // The screen in the middle is solid; the eye on it shows a blue iris.
    QCOMPARE(qAlpha(img.pixel(64, 30)), 255);
    bool blue = false;
    // Searches the box x 40–89, y 30–69 for a strongly blue, low-red pixel, stopping at the first
    // one.
    for (int y = 30; y < 70 && !blue; ++y)
        for (int x = 40; x < 90 && !blue; ++x) {
            const QRgb c = img.pixel(x, y);
            blue = qBlue(c) > 180 && qRed(c) < 60;
        }
    QVERIFY(blue);
}

void EmbeddedPicturesTest::everyCallGivesItsOwnPicture_data() {
    QTest::addColumn<QString>("text");
    for (const Named &pic : allPictures())
        QTest::newRow(pic.name) << QString::fromLatin1(pic.text);
}

void EmbeddedPicturesTest::everyCallGivesItsOwnPicture() {
    QFETCH(QString, text);
    QImage first = PictureDecoder::Decode(text);
    const QImage second = PictureDecoder::Decode(text);
    QVERIFY(!first.isNull());
    // QImage comparison is by pixel values, so two decodes must match.
    QCOMPARE(first, second);
    // Drawing into one picture leaves the other and every later one alone.
    first.fill(qRgba(1, 2, 3, 255));
    QVERIFY(first != second);
    const QImage third = PictureDecoder::Decode(text);
    QCOMPARE(third, second);
    // The third image must not use the same pixel buffer as the one that was filled.
    QVERIFY(third.constBits() != first.constBits());
}

void EmbeddedPicturesTest::badTextGivesNoPicture_data() {
    QTest::addColumn<QString>("text");
    const QByteArray good = pngBytes(EmbeddedPictures::RowDotGreen);
    const auto b64 = [](const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); };

    QTest::newRow("empty") << QString();
    QTest::newRow("not Base64") << QStringLiteral("this is not *Base64*!");
    QTest::newRow("non-ASCII") << QStringLiteral("iVBORw0KGgo\u00e9\u4e2d");
    QTest::newRow("Base64 of text") << b64("hello, world");
    // 64 zero bytes: valid Base64 of data with no PNG signature.
    QTest::newRow("Base64 of nothing useful") << b64(QByteArray(64, '\0'));
    QTest::newRow("signature only") << b64(good.left(8));
    // 20 bytes ends inside IHDR, which runs up to byte 33.
    QTest::newRow("cut in the header") << b64(good.left(20));
    QTest::newRow("cut in half") << b64(good.left(good.size() / 2));
    // Removes the 4-byte CRC of the last chunk, IEND.
    QTest::newRow("cut in the end chunk") << b64(good.left(good.size() - 4));
    // Removing three characters leaves an incomplete final group of four Base64 characters.
    QTest::newRow("Base64 cut mid-quantum")
        << QString::fromLatin1(EmbeddedPictures::RowDotGreen).chopped(3);

    QByteArray badCrc = good;
    // Byte 29 is the first byte of the IHDR CRC; XOR with 0x55 always changes it.
    badCrc[29] = char(badCrc[29] ^ 0x55); // IHDR's CRC
    QTest::newRow("damaged header checksum") << b64(badCrc);

    QByteArray badData = good;
    const qsizetype idat = badData.indexOf("IDAT");
    // The chunk data starts at idat + 4. Beginning at idat + 6 leaves the two-byte zlib header
    // intact and overwrites up to 14 bytes of compressed data after it, stopping at the end of the
    // buffer.
    for (qsizetype i = idat + 6; i < idat + 20 && i < badData.size(); ++i)
        badData[i] = char(0xff);
    QTest::newRow("damaged image data") << b64(badData);

    // A header claiming an enormous picture: refused, not allocated.
    QByteArray huge = good;
    // 200000 × 200000 is 40,000,000,000 pixels, about 160 GB at four bytes each.
    putBe32(huge, 16, 200000);
    putBe32(huge, 20, 200000);
    // The CRC is recomputed over bytes 12–28 (type plus 13 data bytes), so the size is the only
    // fault in the file.
    putBe32(huge, 29, crc32(huge.mid(12, 17)));
    QTest::newRow("enormous size") << b64(huge);

    // Another image format entirely.
    QByteArray bmp("BM");
    // "BM" followed by 60 zero bytes.
    bmp += QByteArray(60, '\0');
    QTest::newRow("not a PNG") << b64(bmp);
}

void EmbeddedPicturesTest::badTextGivesNoPicture() {
    QFETCH(QString, text);
    QVERIFY(PictureDecoder::Decode(text).isNull());
    // And a second time, now that the decoder has seen it once.
    QVERIFY(PictureDecoder::Decode(text).isNull());
}

// A GUI-less main with a QCoreApplication is enough for QImage decoding. The .moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(EmbeddedPicturesTest)
#include "tst_embedded_pictures.moc"
