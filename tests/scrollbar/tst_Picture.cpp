/*
 * Checks the Picture model and its Graphics drawing: masked pictures are white with a lazily
 * created grey mask, where level 0 is opaque and 255 fully transparent, and alpha pictures start
 * fully transparent. Drawing into a mask writes exact levels. Drawing a masked picture blends its
 * colour by its mask level, whether the target is a colour plane, a mask or an alpha picture.
 * ToImage turns the mask into premultiplied alpha of 255 minus the level. The tests also cover
 * size limits, copy independence and the logic_error cases.
 */
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Picture.h"
#include "platform/drawing/PictureSizeError.h"

#include <QTest>
#include <cstdint>
#include <cstdlib>

// The picture model under the scroll bar: masked pictures whose grey levels
// must come out exactly, and blending by mask or alpha.
class tst_Picture : public QObject {
    Q_OBJECT

private slots:
    void newPictures();
    void sizes_data();
    void sizes();
    void maskWritesExactLevels();
    void drawingBlendsByMask_data();
    void drawingBlendsByMask();
    void maskedPictureIntoMask_data();
    void maskedPictureIntoMask();
    void alphaPictureReceivesTransparency();
    void composedImageCarriesTransparency_data();
    void composedImageCarriesTransparency();
    void straightLinesIncludeBothEnds();
    void capsuleLeavesWhiteCorners_data();
    void capsuleLeavesWhiteCorners();
    void copiesAreIndependent();
    void alphaPictureHasNoMask();
};

// A fresh masked picture is white, and its mask does not exist until Mask() is called. A fresh
// alpha picture is all zero. A default Picture is null.
void tst_Picture::newPictures() {
    Picture masked = Picture::WithMask(3, 2);
    QCOMPARE(masked.GetKind(), Picture::Kind::Masked);
    QCOMPARE(masked.Width(), 3);
    QCOMPARE(masked.Height(), 2);
    // Only the RGB bytes are compared, so the alpha byte of Pixel does not matter here.
    QCOMPARE(masked.Pixel(2, 1) & 0xffffffu, 0xffffffu);
    QVERIFY(!masked.HasMask());
    // MaskLevel reports 0 (opaque) for a missing mask without creating it, as the HasMask checks
    // on either side show.
    QCOMPARE(masked.MaskLevel(1, 1), 0);
    QCOMPARE(masked.Mask().GreyLevel(2, 1), 0);
    QVERIFY(masked.HasMask());
    // Level 0 becomes alpha 255 in the image.
    QCOMPARE(qAlpha(masked.ToImage().pixel(0, 0)), 255);

    Picture alpha = Picture::WithAlpha(4, 4);
    QCOMPARE(alpha.GetKind(), Picture::Kind::Alpha);
    QCOMPARE(alpha.ToImage().format(), QImage::Format_ARGB32_Premultiplied);
    // Zero means every channel, alpha included, is 0: fully transparent.
    QCOMPARE(alpha.ToImage().pixel(3, 3), 0u);

    QVERIFY(Picture().IsNull());
    QVERIFY(Picture().ToImage().isNull());
}

// Both dimensions must lie in 1..32767. The last row checks that values far outside int are
// rejected as well.
void tst_Picture::sizes_data() {
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<bool>("valid");
    QTest::newRow("1 x 1") << qint64(1) << qint64(1) << true;
    QTest::newRow("32767 wide") << qint64(32767) << qint64(1) << true;
    QTest::newRow("zero width") << qint64(0) << qint64(10) << false;
    QTest::newRow("zero height") << qint64(10) << qint64(0) << false;
    QTest::newRow("negative") << qint64(-3) << qint64(10) << false;
    QTest::newRow("32768 high") << qint64(1) << qint64(32768) << false;
    QTest::newRow("64-bit extremes")
        << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max() << false;
}

void tst_Picture::sizes() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(bool, valid);
    // Kind 0 builds a masked picture and kind 1 an alpha picture; both must keep the same limits.
    for (int kind = 0; kind < 2; ++kind) {
        bool threw = false;
        try {
            Picture p =
                kind == 0 ? Picture::WithMask(width, height) : Picture::WithAlpha(width, height);
            // Reached only when construction succeeded, and every valid size fits in int, so the
            // narrowing is exact.
            QCOMPARE(p.Width(), int(width));
            QCOMPARE(p.Height(), int(height));
        } catch (const PictureSizeError &) {
            threw = true;
        }
        // A throw is expected for exactly the invalid rows.
        QCOMPARE(threw, !valid);
    }
}

void tst_Picture::maskWritesExactLevels() {
    Picture p = Picture::WithMask(8, 8);
    Graphics mask = p.Mask().GetGraphics();
    mask.SetForeColor(Colour(204, 204, 204));
    mask.FillRect(0, 0, 8, 8);
    mask.SetForeColor(Colour(25, 25, 25));
    mask.FillRect(2, 2, 3, 3);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inner = x >= 2 && x < 5 && y >= 2 && y < 5;
            QCOMPARE(p.MaskLevel(x, y), inner ? 25 : 204);
        }
    }
    // Drawing into the mask leaves the colour alone.
    QCOMPARE(p.Pixel(3, 3) & 0xffffffu, 0xffffffu);
}

// Rows follow result = source × (255 − level) / 255 + target × level / 255. For example, black at
// level 51 over white gives 0 + 255 × 51 / 255 = 51.
void tst_Picture::drawingBlendsByMask_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("opaque source replaces") << 10 << 0 << 200 << 10 << 0;
    QTest::newRow("transparent source keeps the target") << 10 << 255 << 200 << 200 << 0;
    QTest::newRow("black at 25 over white") << 0 << 25 << 255 << 25 << 0;
    QTest::newRow("black at 51 over white") << 0 << 51 << 255 << 51 << 0;
    // 254 × 128 / 255 = 127.5, so rounding either way passes with tolerance 1.
    QTest::newRow("half way") << 0 << 128 << 254 << 128 << 1;
}

void tst_Picture::drawingBlendsByMask() {
    QFETCH(int, source);
    QFETCH(int, level);
    QFETCH(int, target);
    QFETCH(int, expected);
    QFETCH(int, tolerance);

    Picture src = Picture::WithMask(4, 4);
    Graphics s = src.GetGraphics();
    s.SetForeColor(Colour(source, source, source));
    s.FillRect(0, 0, 4, 4);
    Graphics sm = src.Mask().GetGraphics();
    sm.SetForeColor(Colour(level, level, level));
    sm.FillRect(0, 0, 4, 4);

    Picture dst = Picture::WithMask(6, 6);
    Graphics d = dst.GetGraphics();
    d.SetForeColor(Colour(target, target, target));
    d.FillRect(0, 0, 6, 6);
    // The 4×4 source lands on 1..4, so (2,2) is inside and (0,0) and (5,5) are outside.
    d.DrawPicture(src, 1, 1);

    const int got = qRed(dst.Pixel(2, 2));
    QVERIFY2(std::abs(got - expected) <= tolerance, qPrintable(QString::number(got)));
    // Outside the drawn picture nothing changes, and the target's mask is
    // not touched.
    QCOMPARE(qRed(dst.Pixel(0, 0)), target);
    QCOMPARE(qRed(dst.Pixel(5, 5)), target);
    // Blending into the colour plane never creates the target's mask.
    QVERIFY(!dst.HasMask());
}

// Drawing a masked picture into a mask blends its grey by its level over the old level: expected =
// colour × (255 − level) / 255 + before × level / 255. For the first row that is 255 × 51 / 255 +
// 0 = 51.
void tst_Picture::maskedPictureIntoMask_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("expected");
    // White carrying a copy of a mask at level 204, drawn into an opaque
    // mask: level 51, the inverse transparency.
    QTest::newRow("white at 204 into level 0") << 255 << 204 << 0 << 51;
    QTest::newRow("white at 0 into level 0") << 255 << 0 << 0 << 255;
    QTest::newRow("white at 255 into level 0") << 255 << 255 << 0 << 0;
    QTest::newRow("grey 76 opaque into 51") << 76 << 0 << 51 << 76;
    QTest::newRow("grey 76 transparent into 51") << 76 << 255 << 51 << 51;
}

void tst_Picture::maskedPictureIntoMask() {
    QFETCH(int, colour);
    QFETCH(int, level);
    QFETCH(int, before);
    QFETCH(int, expected);

    Picture src = Picture::WithMask(5, 5);
    Graphics s = src.GetGraphics();
    s.SetForeColor(Colour(colour, colour, colour));
    s.FillRect(0, 0, 5, 5);
    Graphics sm = src.Mask().GetGraphics();
    sm.SetForeColor(Colour(level, level, level));
    sm.FillRect(0, 0, 5, 5);

    Picture target = Picture::WithMask(5, 5);
    Graphics tm = target.Mask().GetGraphics();
    tm.SetForeColor(Colour(before, before, before));
    tm.FillRect(0, 0, 5, 5);
    // The Graphics comes from the target's mask, so the blend lands on mask levels rather than on
    // colour.
    tm.DrawPicture(src, 0, 0);
    QCOMPARE(target.MaskLevel(2, 2), expected);
}

// Red at mask level 51 drawn into an alpha picture gives alpha 255 − 51 = 204, and red
// premultiplied to 255 × 204 / 255 = 204.
void tst_Picture::alphaPictureReceivesTransparency() {
    Picture src = Picture::WithMask(2, 2);
    Graphics s = src.GetGraphics();
    s.SetForeColor(Colour(255, 0, 0));
    s.FillRect(0, 0, 2, 2);
    Graphics sm = src.Mask().GetGraphics();
    sm.SetForeColor(Colour(51, 51, 51));
    sm.FillRect(0, 0, 2, 2);

    Picture r = Picture::WithAlpha(2, 2);
    r.GetGraphics().DrawPicture(src, 0, 0);
    const QRgb px = r.ToImage().pixel(1, 1);
    QCOMPARE(qAlpha(px), 204);
    QCOMPARE(qRed(px), 204); // premultiplied
    QCOMPARE(qGreen(px), 0);
}

// alpha = 255 − level. The colour is premultiplied with rounding, as (c × alpha + 127) / 255. For
// the track row, red gives (200 × 204 + 127) / 255 = 160.
void tst_Picture::composedImageCarriesTransparency_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("alpha");
    QTest::newRow("opaque") << 0 << 255;
    QTest::newRow("track") << 51 << 204;
    QTest::newRow("handle") << 76 << 179;
    QTest::newRow("almost clear") << 254 << 1;
    QTest::newRow("clear") << 255 << 0;
}

void tst_Picture::composedImageCarriesTransparency() {
    QFETCH(int, level);
    QFETCH(int, alpha);
    Picture p = Picture::WithMask(3, 3);
    Graphics g = p.GetGraphics();
    g.SetForeColor(Colour(200, 100, 50));
    g.FillRect(0, 0, 3, 3);
    Graphics m = p.Mask().GetGraphics();
    m.SetForeColor(Colour(level, level, level));
    m.FillRect(0, 0, 3, 3);
    const QImage image = p.ToImage();
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    const QRgb px = image.pixel(1, 1);
    QCOMPARE(qAlpha(px), alpha);
    QCOMPARE(qRed(px), (200 * alpha + 127) / 255);
    QCOMPARE(qBlue(px), (50 * alpha + 127) / 255);
}

// Lines cover both end points in either direction: (5,2)→(3,2) blackens x 3..5. Every other pixel
// stays white.
void tst_Picture::straightLinesIncludeBothEnds() {
    Picture p = Picture::WithMask(6, 6);
    Graphics g = p.GetGraphics();
    g.SetForeColor(Colour(0, 0, 0));
    g.DrawLine(1, 1, 1, 4);
    g.DrawLine(5, 2, 3, 2);
    for (int y = 0; y < 6; ++y)
        QCOMPARE(qRed(p.Pixel(1, y)), (y >= 1 && y <= 4) ? 0 : 255);
    // Column 1 is skipped because the vertical line already blackened (1,2).
    for (int x = 2; x < 6; ++x)
        QCOMPARE(qRed(p.Pixel(x, 2)), x >= 3 ? 0 : 255);
    // A line running past the picture is clipped.
    g.DrawLine(0, 0, 0, 100);
    // The end at y 100 is clipped, yet the visible part down to the last row 5 is still drawn.
    QCOMPARE(qRed(p.Pixel(0, 5)), 0);
}

// A round rect whose corner size equals its shorter side forms a capsule. The rows cover a
// vertical one, a horizontal one and an odd thickness.
void tst_Picture::capsuleLeavesWhiteCorners_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("list handle, shortest") << 10 << 13;
    QTest::newRow("list handle, long") << 10 << 134;
    QTest::newRow("horizontal") << 150 << 10;
    QTest::newRow("odd thickness") << 9 << 40;
}

void tst_Picture::capsuleLeavesWhiteCorners() {
    QFETCH(int, width);
    QFETCH(int, height);
    const int t = qMin(width, height);
    Picture p = Picture::WithMask(width, height);
    Graphics m = p.Mask().GetGraphics();
    m.SetForeColor(Colour(255, 255, 255));
    m.FillRect(0, 0, width, height);
    m.SetForeColor(Colour(0, 0, 0));
    // The mask starts all white (transparent); the capsule is filled opaque with both corner sizes
    // equal to the thickness.
    m.FillRoundRect(0, 0, width, height, t, t);

    const Picture &mask = p.Mask();
    // Only the two levels, white corners, an opaque middle.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int level = mask.GreyLevel(x, y);
            // No antialiasing: every level is exactly 0 or 255.
            QVERIFY(level == 0 || level == 255);
        }
    }
    QCOMPARE(mask.Pixel(0, 0) & 0xffffffu, 0xffffffu);
    QCOMPARE(mask.Pixel(width - 1, 0) & 0xffffffu, 0xffffffu);
    QCOMPARE(mask.Pixel(0, height - 1) & 0xffffffu, 0xffffffu);
    QCOMPARE(mask.Pixel(width - 1, height - 1) & 0xffffffu, 0xffffffu);
    QCOMPARE(mask.GreyLevel(width / 2, height / 2), 0);
    // The ends reach the edges in the middle of the cross axis.
    if (height >= width) {
        QCOMPARE(mask.GreyLevel(width / 2, 0), 0);
        QCOMPARE(mask.GreyLevel(width / 2, height - 1), 0);
        QCOMPARE(mask.GreyLevel(0, height / 2), 0);
    } else {
        QCOMPARE(mask.GreyLevel(0, height / 2), 0);
        QCOMPARE(mask.GreyLevel(width - 1, height / 2), 0);
    }
}

// Copy construction and assignment give each picture its own mask. Writing 99 into b's mask leaves
// a's at 0, and c takes b's 99 by assignment.
void tst_Picture::copiesAreIndependent() {
    Picture a = Picture::WithMask(4, 4);
    // Creates a's mask first, so the copy is of a picture that already has one.
    a.Mask();
    Picture b = a;
    Graphics bm = b.Mask().GetGraphics();
    bm.SetForeColor(Colour(99, 99, 99));
    bm.FillRect(0, 0, 4, 4);
    QCOMPARE(a.MaskLevel(1, 1), 0);
    QCOMPARE(b.MaskLevel(1, 1), 99);
    Picture c;
    c = b;
    QCOMPARE(c.MaskLevel(3, 3), 99);
}

// Mask() on an alpha picture and GetGraphics() on a null picture both throw std::logic_error.
void tst_Picture::alphaPictureHasNoMask() {
    Picture alpha = Picture::WithAlpha(2, 2);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, alpha.Mask());
    Picture none;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, none.GetGraphics());
}

// The tests draw only into pictures and images, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_Picture)
#include "tst_Picture.moc"
