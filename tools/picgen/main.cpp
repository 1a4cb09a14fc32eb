// hushtray_picgen: draws the embedded pictures and the desktop icon.
//
//   hushtray_picgen <source root> [--sheet <file.png>]
//
// Writes, below the source root:
//   src/resources/art/<Name>.png            the 1x pictures, for review
//   src/resources/art/<Name>@<scale>x.png   their forms for other scales
//   src/resources/EmbeddedPictures.cpp      the same files as Base64 text
//   data/icons/hicolor/<N>x<N>/apps/hushtray.png
//   data/icons/hicolor/<N>x<N>[@2]/status/hushtray-status.png   the tray eye
//   data/icons/hicolor/scalable/status/hushtray-status.svg        the same, scalable
//   data/icons/hicolor/scalable/status/hushtray-status-symbolic.svg
// and, with --sheet, a contact sheet of everything enlarged.

#include "ButtonArt.h"
#include "ComputerArt.h"
#include "ContactSheet.h"
#include "EyeArt.h"
#include "PngEncoder.h"
#include "RowIconArt.h"
#include "SourceWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

// One embedded picture: its name, used both as its file name and as its entry in the generated
// source, the drawn image, and the PNG colour type it is encoded with.
struct Picture {
    QString name;
    QImage image;
    PngEncoder::ColourType type;
};

// The order matters: main() takes the first two entries as the tray picture and its mask when it
// builds the masked eye for the contact sheet. Whatever colour type an entry names,
// checkRoundTrip() rejects the file unless it decodes to the drawn pixels.
std::vector<Picture> drawPictures() {
    using T = PngEncoder::ColourType;
    return {
        {"StatusEyePicture", EyeArt::statusPicture(), T::Truecolour},
        {"StatusEyeMask", EyeArt::statusMask(), T::Truecolour},
        {"AboutIconPicture", ComputerArt::icon(128), T::TruecolourAlpha},
        {"ButtonLeftCapNormal", ButtonArt::leftCap(false), T::TruecolourAlpha},
        {"ButtonMiddleNormal", ButtonArt::middle(false), T::TruecolourAlpha},
        {"ButtonRightCapNormal", ButtonArt::rightCap(false), T::TruecolourAlpha},
        {"ButtonLeftCapPushed", ButtonArt::leftCap(true), T::TruecolourAlpha},
        {"ButtonMiddlePushed", ButtonArt::middle(true), T::TruecolourAlpha},
        {"ButtonRightCapPushed", ButtonArt::rightCap(true), T::TruecolourAlpha},
        {"RowDotOrange", RowIconArt::dot(RowIconArt::orange()), T::Palette},
        {"RowDotGreen", RowIconArt::dot(RowIconArt::green()), T::Palette},
        {"RowDotGrey", RowIconArt::dot(RowIconArt::grey()), T::Palette},
        {"RowFolderIcon", RowIconArt::folder(), T::Palette},
        {"RowFileIcon", RowIconArt::file(), T::TruecolourAlpha},
    };
}

// The scales of the screens the list, the buttons and the tray eye have forms
// for; other scales are served by the nearest larger form.
const std::vector<double> kScales = {1.25, 1.5, 1.75, 2.0, 3.0};
// The About box's icon is large: two forms are enough.
const std::vector<double> kAboutScales = {1.5, 2.0};
// The sizes trays ask the eye for, besides 16.
const std::vector<int> kTraySizes = {20, 22, 24, 28, 32, 44, 48};

// A picture for another screen scale: the form that goes into the generated source, its PNG
// already encoded, and the image it came from, kept for the round-trip check.
struct DrawnForm {
    SourceWriter::Form form;
    QImage image;
};

std::vector<DrawnForm> drawForms() {
    std::vector<DrawnForm> forms;
    // Every form is encoded with alpha, whatever colour type the 1x picture uses.
    const auto add = [&forms](const char *name, double scale, const QImage &image) {
        forms.push_back({{QString::fromLatin1(name), scale,
                          PngEncoder::encode(image, PngEncoder::TruecolourAlpha)},
                         image});
    };
    for (double scale : kScales) {
        add("RowDotOrange", scale, RowIconArt::dot(RowIconArt::orange(), scale));
        add("RowDotGreen", scale, RowIconArt::dot(RowIconArt::green(), scale));
        add("RowDotGrey", scale, RowIconArt::dot(RowIconArt::grey(), scale));
        add("RowFolderIcon", scale, RowIconArt::folder(scale));
        add("RowFileIcon", scale, RowIconArt::file(scale));
        add("ButtonLeftCapNormal", scale, ButtonArt::leftCap(false, scale));
        add("ButtonMiddleNormal", scale, ButtonArt::middle(false, scale));
        add("ButtonRightCapNormal", scale, ButtonArt::rightCap(false, scale));
        add("ButtonLeftCapPushed", scale, ButtonArt::leftCap(true, scale));
        add("ButtonMiddlePushed", scale, ButtonArt::middle(true, scale));
        add("ButtonRightCapPushed", scale, ButtonArt::rightCap(true, scale));
    }
    for (double scale : kAboutScales)
        add("AboutIconPicture", scale, ComputerArt::icon(int(std::lround(128 * scale))));
    add("StatusEye", 1.0, EyeArt::trayIcon(16));
    // A tray size becomes a scale against the 16-pixel eye: 20 gives 1.25, 22 gives 1.375 and 44
    // gives 2.75.
    for (int size : kTraySizes)
        add("StatusEye", size / 16.0, EyeArt::trayIcon(size));
    return forms;
}

// The tray eye in the icon theme: the sizes panels use, and the same at twice
// the pixels for panels on high-density screens.
const std::vector<int> kStatusSizes = {16, 22, 24, 32, 48, 64};
// Written to folders such as 22x22@2, each drawn at twice its side.
const std::vector<int> kStatusDoubledSizes = {16, 22, 24, 32};

QString formFileName(const SourceWriter::Form &form) {
    return form.name + QLatin1Char('@') + QString::number(form.scale) + QStringLiteral("x.png");
}

QImage desktopIcon(int size) {
    // The computer needs room for its screen to show the eye; below 48
    // pixels its screen alone reads better.
    return size >= 48 ? ComputerArt::icon(size) : ComputerArt::screenIcon(size);
}

// Creates the folder first. A file whose bytes already match is left alone, and a missing file
// simply fails the read and is written. QSaveFile writes a temporary file that commit() puts in
// place, so a failed write leaves the old file untouched and throws, and main() turns that into
// exit status 1.
void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return; // unchanged: keep the time stamp, so nothing rebuilds
    existing.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("wrote %s\n", qPrintable(QDir::cleanPath(path)));
}

// The decoded file must give back exactly the pixels that were drawn.
void checkRoundTrip(const Picture &pic, const QByteArray &png) {
    // Both sides are compared unpremultiplied, pixel by pixel. A pixel fully transparent on both
    // sides matches whatever colour it carries, so only a visible difference or a size change
    // throws.
    const QImage back = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
    QImage drawn = pic.image.convertToFormat(QImage::Format_ARGB32);
    if (back.size() != drawn.size())
        throw std::runtime_error(pic.name.toStdString() + ": size changed in the PNG file");
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const QRgb a = back.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            if (a != b && !(qAlpha(a) == 0 && qAlpha(b) == 0))
                throw std::runtime_error(pic.name.toStdString() + ": pixels changed in the PNG");
        }
}

QImage premultiplied(const QImage &img) {
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The tray icon as a panel shows it: the colour plane with the mask as alpha.
QImage maskedEye(const QImage &picture, const QImage &mask) {
    // The mask is black where the eye is opaque, so alpha is 255 minus its grey level.
    // statusMask() writes 255 minus the eye's alpha into all three channels, and qGray of equal
    // channels is that level: an eye alpha of 210 gives level 45 and comes back as 210.
    QImage out(picture.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            out.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), 255 - qGray(mask.pixel(x, y))));
        }
    return premultiplied(out);
}

// Builds a button 22 pixels high from its pieces: the left cap at 0, one middle piece at each x
// from 10 to width - 11, and the right cap at width - 10. For width 92 the middle runs from 10 to
// 81 and the right cap starts at 82.
QImage button(int width, bool pushed) {
    QImage out(width, 22, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(0, 0, ButtonArt::leftCap(pushed));
    for (int x = 10; x <= width - 11; ++x)
        p.drawImage(x, 0, ButtonArt::middle(pushed));
    p.drawImage(width - 10, 0, ButtonArt::rightCap(pushed));
    return out;
}

// The pieces in place on a dark panel, at natural size and enlarged.
QImage scene(const std::vector<Picture> &pics) {
    // Looks a picture up by name and returns it premultiplied. It throws if no picture has that
    // name, so renaming an entry in drawPictures() stops the run here.
    const auto find = [&](const QString &name) {
        for (const Picture &pic : pics)
            if (pic.name == name)
                return premultiplied(pic.image);
        throw std::runtime_error("no picture " + name.toStdString());
    };
    QImage small(300, 150, QImage::Format_ARGB32_Premultiplied);
    small.fill(QColor(28, 30, 34));
    {
        QPainter p(&small);
        // The left half stays dark and the right half from x 150 is light, so the tray eye is seen
        // on both kinds of panel.
        p.fillRect(QRect(150, 0, 150, 150), QColor(232, 232, 236));
        // Tray: on a dark bar and on a light bar.
        const QImage eye = maskedEye(find("StatusEyePicture"), find("StatusEyeMask"));
        p.drawImage(8, 8, eye);
        p.drawImage(158, 8, eye);
        // List rows.
        const char *dots[] = {"RowDotGreen", "RowDotGrey", "RowDotOrange"};
        const char *kinds[] = {"RowFolderIcon", "RowFileIcon", "RowFileIcon"};
        // Three rows 20 pixels apart: icons at the row's top, the text baseline 13 pixels below it
        // and a faint separator 19 pixels below.
        for (int i = 0; i < 3; ++i) {
            p.drawImage(2, 32 + i * 20, find(dots[i]));
            p.drawImage(20, 32 + i * 20, find(kinds[i]));
            p.setPen(QColor(255, 255, 255));
            p.drawText(40, 45 + i * 20, QStringLiteral("Item %1").arg(i + 1));
            p.setPen(QColor(255, 255, 255, 40));
            p.drawLine(0, 51 + i * 20, 148, 51 + i * 20);
        }
        p.drawImage(4, 100, button(92, false));
        p.drawImage(4, 124, button(92, true));
        p.setPen(QColor(240, 240, 240));
        p.drawText(30, 113, QStringLiteral("Hide all"));
        p.drawText(30, 137, QStringLiteral("Show all"));
        p.drawImage(
            200, 20,
            find("AboutIconPicture").scaled(90, 90, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The scene is enlarged three times. The opaque small scene covers every pixel, so the big
    // image needs no fill, and without the smooth-transform hint each pixel becomes a 3 x 3 block.
    QImage big(small.width() * 3, small.height() * 3, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&big);
        p.drawImage(QRect(QPoint(), big.size()), small);
    }
    return big;
}

// The tray eye at the theme's sizes, and the symbolic eye as a light and a
// dark panel colour it, on such panels.
QImage trayStrip() {
    // Each eye is drawn once on the dark top half and once on the light bottom half. Every icon
    // moves x on by its size plus 8, so the six theme sizes end at x 262 and the four symbolic
    // ones at 412, inside the 700-pixel width.
    QImage out(700, 120, QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(40, 42, 46));
    QPainter p(&out);
    p.fillRect(QRect(0, 60, 700, 60), QColor(236, 236, 240));
    int x = 8;
    for (int size : kStatusSizes) {
        p.drawImage(x, 6, EyeArt::trayIcon(size));
        p.drawImage(x, 66, EyeArt::trayIcon(size));
        x += size + 8;
    }
    for (int size : {16, 22, 32, 48}) {
        // The symbolic eye is light on the dark half and dark on the light half, as a panel's text
        // colour would be.
        p.drawImage(x, 6, EyeArt::symbolicIcon(size, QColor(238, 238, 236)));
        p.drawImage(x, 66, EyeArt::symbolicIcon(size, QColor(46, 52, 54)));
        x += size + 8;
    }
    return out;
}

QImage iconStrip(const std::vector<int> &sizes) {
    QImage out(700, 280, QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(28, 30, 34));
    QPainter p(&out);
    p.fillRect(QRect(0, 140, 700, 140), QColor(240, 240, 244));
    int x = 8;
    for (int size : sizes) {
        // Sizes over 128 would not fit a 140-pixel half, so the 256-pixel icon is written but not
        // shown.
        if (size > 128)
            continue;
        const QImage icon = desktopIcon(size);
        p.drawImage(x, 8, icon);
        p.drawImage(x, 148, icon);
        x += size + 12;
    }
    return out;
}

} // namespace

int main(int argc, char **argv) {
    // Without a display the offscreen platform is used, unless the caller chose a platform. A
    // QGuiApplication is still created, because painting text in the contact sheet needs one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The source root must come first; a missing root, or an option in its place, prints the usage
    // and exits with status 2.
    if (args.size() < 2 || args.at(1).startsWith('-')) {
        std::fprintf(stderr, "usage: hushtray_picgen <source root> [--sheet <file.png>]\n");
        return 2;
    }
    const QDir root(args.at(1));
    // --sheet counts only with a file after it; as the last argument it is ignored and no sheet is
    // written.
    const qsizetype sheetAt = args.indexOf(QStringLiteral("--sheet"));
    const QString sheetPath =
        sheetAt > 0 && sheetAt + 1 < args.size() ? args.at(sheetAt + 1) : QString();
    try {
        const std::vector<Picture> pictures = drawPictures();
        std::vector<SourceWriter::Entry> entries;
        std::vector<ContactSheet::Item> items;
        // Each picture is encoded and checked against its drawing before it is written, then kept
        // for the generated source and the contact sheet.
        for (const Picture &pic : pictures) {
            const QByteArray png = PngEncoder::encode(pic.image, pic.type);
            checkRoundTrip(pic, png);
            writeFile(root.filePath("src/resources/art/" + pic.name + ".png"), png);
            entries.emplace_back(pic.name, png);
            items.push_back({pic.name, premultiplied(pic.image)});
        }
        std::vector<SourceWriter::Form> forms;
        for (const DrawnForm &drawn : drawForms()) {
            checkRoundTrip({drawn.form.name, drawn.image, PngEncoder::TruecolourAlpha},
                           drawn.form.png);
            writeFile(root.filePath("src/resources/art/" + formFileName(drawn.form)),
                      drawn.form.png);
            forms.push_back(drawn.form);
        }
        // Written only after every picture and form has passed its check, so a failed check leaves
        // the generated source as it was.
        writeFile(root.filePath("src/resources/EmbeddedPictures.cpp"),
                  SourceWriter::source(entries, forms));

        const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
        for (int size : sizes) {
            const QByteArray png =
                PngEncoder::encode(desktopIcon(size), PngEncoder::TruecolourAlpha);
            writeFile(root.filePath(
                          QStringLiteral("data/icons/hicolor/%1x%1/apps/hushtray.png").arg(size)),
                      png);
        }

        const auto statusPath = [](const QString &folder) {
            return QStringLiteral("data/icons/hicolor/%1/status/hushtray-status").arg(folder);
        };
        for (int size : kStatusSizes)
            writeFile(root.filePath(statusPath(QStringLiteral("%1x%1").arg(size)) + ".png"),
                      PngEncoder::encode(EyeArt::trayIcon(size), PngEncoder::TruecolourAlpha));
        for (int size : kStatusDoubledSizes)
            writeFile(root.filePath(statusPath(QStringLiteral("%1x%1@2").arg(size)) + ".png"),
                      PngEncoder::encode(EyeArt::trayIcon(2 * size), PngEncoder::TruecolourAlpha));
        writeFile(root.filePath(statusPath(QStringLiteral("scalable")) + ".svg"),
                  EyeArt::trayIconSvg());
        writeFile(root.filePath(statusPath(QStringLiteral("scalable")) + "-symbolic.svg"),
                  EyeArt::symbolicSvg());

        if (!sheetPath.isEmpty()) {
            // The masked eye goes in third, right after the picture and mask it is built from,
            // which drawPictures() puts first.
            items.insert(items.begin() + 2, {QStringLiteral("tray eye, masked"),
                                             maskedEye(pictures[0].image, pictures[1].image)});
            const QImage sheet =
                ContactSheet::build(items, {scene(pictures), iconStrip(sizes), trayStrip()});
            if (!sheet.save(sheetPath, "PNG"))
                throw std::runtime_error("cannot write " + sheetPath.toStdString());
            std::printf("wrote %s\n", qPrintable(sheetPath));
        }
    } catch (const std::exception &e) {
        // Any failure, from a file write to a round-trip check, ends the run here with status 1;
        // files already written stay.
        std::fprintf(stderr, "hushtray_picgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
