// The pictures on screens of every scale, checked against the artwork: the
// generator's forms are what the art draws today, the list and the buttons
// place them on whole device pixels, and nothing the program draws at 2x is
// a 1x picture with its pixels doubled.

#include "ButtonArt.h"
#include "ComputerArt.h"
#include "EyeArt.h"
#include "RowIconArt.h"
#include "fixtures/ArtComparison.h"
#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"
#include "resources/PictureForms.h"
#include "ui/button/HudButton.h"
#include "ui/list/ItemList.h"
#include "ui/panel/AboutBox.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <functional>

namespace {

using ArtComparison::Premultiplied;

// The artwork of a form, drawn now.
QImage ArtOf(const QString &name, double scale) {
    const auto ball = [](const QString &colour) {
        return colour == QLatin1String("Orange")  ? RowIconArt::orange()
               : colour == QLatin1String("Green") ? RowIconArt::green()
                                                  : RowIconArt::grey();
    };
    if (name.startsWith(QLatin1String("RowDot")))
        return RowIconArt::dot(ball(name.mid(6)), scale);
    if (name == QLatin1String("RowFolderIcon"))
        return RowIconArt::folder(scale);
    if (name == QLatin1String("RowFileIcon"))
        return RowIconArt::file(scale);
    if (name.startsWith(QLatin1String("Button"))) {
        const bool pushed = name.endsWith(QLatin1String("Pushed"));
        if (name.contains(QLatin1String("LeftCap")))
            return ButtonArt::leftCap(pushed, scale);
        if (name.contains(QLatin1String("RightCap")))
            return ButtonArt::rightCap(pushed, scale);
        return ButtonArt::middle(pushed, scale);
    }
    if (name == QLatin1String("AboutIconPicture"))
        return ComputerArt::icon(int(std::lround(128 * scale)));
    if (name == QLatin1String("StatusEye"))
        return EyeArt::trayIcon(int(std::lround(16 * scale)));
    if (name == QLatin1String("StatusEyePicture"))
        return EyeArt::statusPicture();
    if (name == QLatin1String("StatusEyeMask"))
        return EyeArt::statusMask();
    return {};
}

// Of the aligned 2 x 2 blocks of device pixels that hold part of a shape's
// edge (a pixel neither empty nor solid), the share whose four pixels are
// all the same: 1 for a 1x picture with every pixel doubled, small for one
// drawn on the finer pixels.
double DoubledShare(const QImage &image) {
    int edge = 0;
    int uniform = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = image.pixel(x + 1, y);
            const QRgb c = image.pixel(x, y + 1);
            const QRgb d = image.pixel(x + 1, y + 1);
            const auto partial = [](QRgb p) { return qAlpha(p) > 0 && qAlpha(p) < 255; };
            if (!partial(a) && !partial(b) && !partial(c) && !partial(d))
                continue;
            ++edge;
            uniform += a == b && a == c && a == d;
        }
    return edge == 0 ? 1.0 : double(uniform) / edge;
}

QImage RenderList(ItemList &list, qreal dpr) {
    QImage image(qCeil(list.width() * dpr), qCeil(list.height() * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    list.Paint(painter);
    return image;
}

QImage RenderButton(HudButton &button, qreal dpr) {
    QImage image(qCeil(button.width() * dpr), qCeil(button.height() * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The device pixels of image at `at` (device pixels), as large as part.
QImage Part(const QImage &image, QPoint at, const QImage &part) {
    return Premultiplied(image.copy(QRect(at, part.size())));
}

} // namespace

class ScaledArtTest : public QObject {
    Q_OBJECT

private slots:
    void formsAreTheArtwork_data();
    void formsAreTheArtwork();
    void listDrawsTheArtOfItsScale_data();
    void listDrawsTheArtOfItsScale();
    void buttonDrawsTheArtOfItsScale_data();
    void buttonDrawsTheArtOfItsScale();
    void scrollBarHandleIsRoundAtItsScale();
    void nothingIsDoubledAtTwice_data();
    void nothingIsDoubledAtTwice();
    void aboutIconFollowsTheScreen();
};

void ScaledArtTest::formsAreTheArtwork_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("text");
    for (int i = 0; i < EmbeddedPictures::FormCount; ++i) {
        const EmbeddedPictures::Form &form = EmbeddedPictures::Forms[i];
        QTest::addRow("%s at %gx", form.name, form.scale)
            << QString::fromLatin1(form.name) << form.scale << QString::fromLatin1(form.text);
    }
}

void ScaledArtTest::formsAreTheArtwork() {
    QFETCH(QString, name);
    QFETCH(double, scale);
    QFETCH(QString, text);
    const QImage art = ArtOf(name, scale);
    QVERIFY2(!art.isNull(), "no artwork for this form");
    const QImage embedded = PictureDecoder::Decode(text);
    QVERIFY(!embedded.isNull());
    // A form that differs was drawn by an older artwork: run the generator
    // (target hushtray_redraw_art).
    const QString difference = ArtComparison::Difference(embedded, art);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void ScaledArtTest::listDrawsTheArtOfItsScale_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("1.25x") << 1.25;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
    QTest::newRow("3x") << 3.0;
}

void ScaledArtTest::listDrawsTheArtOfItsScale() {
    QFETCH(double, scale);
    ItemList list;
    list.resize(291, 234);
    list.rowDivisor = true;
    list.rowColorSelected = Colour(179, 233, 255);
    list.AddRow(QStringLiteral("Notes.txt"), true, false, nullptr);
    list.AddRow(QStringLiteral("Photos"), false, true, nullptr);
    list.AddRow(QStringLiteral("Budget.ods"), true, false, nullptr);
    list.rows[2].Over = true;
    const QImage image = RenderList(list, scale);

    // Each row's mark at (2, 8) and kind icon at (20, 8), on whole device
    // pixels, exactly as the artwork draws them for this scale.
    const auto at = [scale](int x, int y) {
        return QPoint(int(std::lround(x * scale)), int(std::lround(y * scale)));
    };
    const struct {
        int row;
        QImage mark;
        QImage kind;
    } rows[] = {
        {0, RowIconArt::dot(RowIconArt::green(), scale), RowIconArt::file(scale)},
        {1, RowIconArt::dot(RowIconArt::grey(), scale), RowIconArt::folder(scale)},
        {2, RowIconArt::dot(RowIconArt::orange(), scale), RowIconArt::file(scale)},
    };
    for (const auto &row : rows) {
        const int top = row.row * 32;
        if (row.row != 2) {
            QCOMPARE(Part(image, at(2, top + 8), row.mark), Premultiplied(row.mark));
            QCOMPARE(Part(image, at(20, top + 8), row.kind), Premultiplied(row.kind));
        } else {
            // Under the hover tint the mark is drawn last, over it: compare
            // where the orange ball is solid.
            const QImage drawn = Part(image, at(2, top + 8), row.mark);
            const QImage art = Premultiplied(row.mark);
            for (int y = 0; y < art.height(); ++y)
                for (int x = 0; x < art.width(); ++x)
                    if (qAlpha(art.pixel(x, y)) == 255)
                        QCOMPARE(drawn.pixel(x, y), art.pixel(x, y));
        }
    }
}

void ScaledArtTest::buttonDrawsTheArtOfItsScale_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("pushed");
    for (const double scale : {1.25, 1.5, 2.0, 3.0})
        for (const bool pushed : {false, true})
            QTest::addRow("%gx %s", scale, pushed ? "pushed" : "normal") << scale << pushed;
}

void ScaledArtTest::buttonDrawsTheArtOfItsScale() {
    QFETCH(double, scale);
    QFETCH(bool, pushed);
    HudButton button;
    button.resize(92, 22);
    button.Pushed = pushed;
    const QImage image = RenderButton(button, scale);
    // The ends and the middle as the artwork samples them on this scale's
    // pixels, joined without a seam.
    const QImage left = Premultiplied(ButtonArt::leftCap(pushed, scale));
    const QImage middle = Premultiplied(ButtonArt::middle(pushed, scale));
    const QImage right = Premultiplied(ButtonArt::rightCap(pushed, scale));
    const int width = int(std::lround(92 * scale));
    QCOMPARE(Part(image, QPoint(0, 0), left), left);
    QCOMPARE(Part(image, QPoint(width - right.width(), 0), right), right);
    for (int x = left.width(); x < width - right.width(); ++x)
        QCOMPARE(Part(image, QPoint(x, 0), middle), middle);
}

void ScaledArtTest::scrollBarHandleIsRoundAtItsScale() {
    OverlayScrollBar bar;
    bar.SetWidth(16);
    bar.SetHeight(200);
    bar.SetMaximum(400);
    bar.SetValue(120);
    bar.SetVisible(true);
    const QImage one = bar.GetImage();
    QVERIFY(!one.isNull());
    for (const double scale : {1.5, 2.0}) {
        const QImage image = bar.GetImage(scale);
        QCOMPARE(image.devicePixelRatio(), scale);
        QCOMPARE(image.size(), QSize(int(std::lround(16 * scale)), int(std::lround(200 * scale))));
        // The track away from the handle: the 1x stripes, each as wide as
        // the screen makes a pixel.
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, 0), one.pixel(int(x / scale), 0));
        // The handle's middle has its own colour.
        const int middle = int(std::lround(static_cast<double>(bar.HandlePosition() + 40) * scale));
        QCOMPARE(image.pixel(image.width() / 2, middle),
                 one.pixel(8, int(bar.HandlePosition()) + 40));
    }
    // Its rounded ends are drawn on the finer pixels.
    const QImage twice = bar.GetImage(2.0);
    const int top = int(bar.HandlePosition()) * 2;
    const QImage end = twice.copy(6, top, 20, 20);
    int shades = 0;
    for (int y = 0; y < end.height(); ++y)
        for (int x = 0; x < end.width(); ++x)
            shades +=
                end.pixel(x, y) != twice.pixel(6, top + 40) && end.pixel(x, y) != twice.pixel(0, 0);
    QVERIFY2(shades > 8, qPrintable(QString::number(shades)));
}

void ScaledArtTest::nothingIsDoubledAtTwice_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QImage>("oneX");
    // The pictures with curved edges: the dots, the button's ends, the tray
    // eye and the About icon as the program draws them at 2x.
    ItemList list;
    list.resize(291, 234);
    list.AddRow(QStringLiteral("Notes.txt"), true, false, nullptr);
    const QImage rendered = RenderList(list, 2.0);
    const QImage dot = Premultiplied(rendered.copy(4, 16, 32, 32));
    QTest::newRow("list mark") << dot
                               << PictureDecoder::Decode(
                                      QString::fromLatin1(EmbeddedPictures::RowDotGreen));
    HudButton button;
    button.resize(92, 22);
    QTest::newRow("button end") << Premultiplied(RenderButton(button, 2.0).copy(0, 0, 20, 40))
                                << PictureDecoder::Decode(
                                       QString::fromLatin1(EmbeddedPictures::ButtonLeftCapNormal));
    QTest::newRow("tray eye") << Premultiplied(
                                     PictureForms::Exact(QStringLiteral("StatusEye"), 2.0))
                              << PictureForms::Exact(QStringLiteral("StatusEye"), 1.0);
    QTest::newRow("About icon")
        << Premultiplied(PictureForms::Exact(QStringLiteral("AboutIconPicture"), 2.0))
        << PictureDecoder::Decode(QString::fromLatin1(EmbeddedPictures::AboutIconPicture));
}

void ScaledArtTest::nothingIsDoubledAtTwice() {
    QFETCH(QImage, image);
    QFETCH(QImage, oneX);
    QCOMPARE(image.size(), oneX.size() * 2);
    // The check tells the two apart: the 1x picture doubled is all blocks.
    const QImage doubled =
        Premultiplied(oneX).scaled(oneX.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(DoubledShare(doubled), 1.0);
    const double share = DoubledShare(image);
    QVERIFY2(share < 0.5, qPrintable(QString::number(share)));
}

void ScaledArtTest::aboutIconFollowsTheScreen() {
    // Run at the scale Qt is set to (QT_SCALE_FACTOR): the About box shows
    // the icon drawn for that scale.
    AboutBox::ShowOrRaise();
    AboutBox *box = AboutBox::Current();
    QVERIFY(box);
    const QLabel *icon = box->findChild<QLabel *>(QStringLiteral("icon"));
    QVERIFY(icon);
    const qreal scale = box->devicePixelRatioF();
    const QPixmap pixmap = icon->pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), scale);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(128, 128));
    const QImage expected =
        scale == 1.0
            ? PictureDecoder::Decode(QString::fromLatin1(EmbeddedPictures::AboutIconPicture))
            : PictureForms::Exact(QStringLiteral("AboutIconPicture"), scale);
    QCOMPARE(Premultiplied(pixmap.toImage()), Premultiplied(expected));
    if (scale > 1.0)
        QCOMPARE(Premultiplied(pixmap.toImage()),
                 Premultiplied(ComputerArt::icon(int(std::lround(128 * scale)))));
    box->close();
}

QTEST_MAIN(ScaledArtTest)
#include "tst_scaled_art.moc"
