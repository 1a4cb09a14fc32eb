// The tray icon by name: found in a theme that has it, the built-in eye in
// one that has not, and the theme's files (PNG at every size, the scalable
// SVG, the symbolic SVG) the same artwork as the built-in eye.

#include "EyeArt.h"
#include "fixtures/ArtComparison.h"
#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"
#include "tray/StatusItem.h"
#include "tray/TrayIcon.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>

namespace {

const QString kIcons = QStringLiteral(HUSHTRAY_ICONS_DIR);

using ArtComparison::Premultiplied;

// The status icons the package installs: folder below hicolor, and the
// pixels they hold.
QList<QPair<QString, int>> StatusFiles() {
    QList<QPair<QString, int>> files;
    QDirIterator it(kIcons + QStringLiteral("/hicolor"), {QStringLiteral("hushtray-status.png")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString folder = QFileInfo(path).dir().dirName() == QLatin1String("status")
                                   ? QFileInfo(QFileInfo(path).path()).dir().dirName()
                                   : QString();
        const int size = folder.section(QLatin1Char('x'), 0, 0).toInt();
        files.append({folder, folder.endsWith(QLatin1String("@2")) ? 2 * size : size});
    }
    return files;
}

// A theme folder holding hicolor with the program's status icons, and an
// index that names their folders as the hicolor theme does.
bool MakeTheme(const QString &root) {
    QString directories;
    QString sections;
    for (const auto &[folder, pixels] : StatusFiles()) {
        const QString dir = folder + QStringLiteral("/status");
        directories += dir + QLatin1Char(',');
        const bool doubled = folder.endsWith(QLatin1String("@2"));
        sections += QStringLiteral("[%1]\nSize=%2\nScale=%3\nContext=Status\nType=Fixed\n\n")
                        .arg(dir)
                        .arg(doubled ? pixels / 2 : pixels)
                        .arg(doubled ? 2 : 1);
        if (!QDir().mkpath(root + QStringLiteral("/hicolor/") + dir) ||
            !QFile::copy(kIcons + QStringLiteral("/hicolor/") + dir + "/hushtray-status.png",
                         root + QStringLiteral("/hicolor/") + dir + "/hushtray-status.png"))
            return false;
    }
    QFile index(root + QStringLiteral("/hicolor/index.theme"));
    return index.open(QIODevice::WriteOnly) &&
           index.write(QStringLiteral("[Icon Theme]\nName=Hicolor\nDirectories=%1\n\n%2")
                           .arg(directories, sections)
                           .toUtf8()) > 0;
}

QImage Pixels(const QIcon &icon, int size) {
    return Premultiplied(icon.pixmap(QSize(size, size), 1.0).toImage());
}

// An SVG file drawn by librsvg, as the desktops' trays draw it.
QImage RenderSvg(const QString &path, int size) {
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-w"), QString::number(size),
                                                QStringLiteral("-h"), QString::number(size), path});
    if (!rsvg.waitForFinished(30000) || rsvg.exitCode() != 0)
        return {};
    return Premultiplied(QImage::fromData(rsvg.readAllStandardOutput(), "PNG"));
}

// The mean difference of two pictures' pixels, over alpha and colour.
double MeanDifference(const QImage &a, const QImage &b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qAlpha(p) - qAlpha(q)) + std::abs(qRed(p) - qRed(q)) +
                   std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (4.0 * a.width() * a.height());
}

} // namespace

class TrayIconTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void builtInEyeWhereTheThemeHasNone();
    void neverAnotherIconOfTheTheme();
    void takenByNameFromTheTheme();
    void themeFilesAreTheArtwork();
    void scalableFilesAreTheArtwork_data();
    void scalableFilesAreTheArtwork();
    void symbolicFileIsOneColour();

private:
    QStringList mSearchPaths;
    QTemporaryDir mTheme;
};

void TrayIconTest::init() {
    QIcon::setThemeName(QStringLiteral("hicolor"));
}

void TrayIconTest::builtInEyeWhereTheThemeHasNone() {
    // No theme folder to look in.
    QIcon::setThemeSearchPaths({});
    QIcon::setFallbackSearchPaths({});
    const QIcon icon = TrayIcon::ByName();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.name().isEmpty());
    // At 16 pixels exactly the eye as it always was: its picture and mask.
    const QIcon one = StatusItem::ImageWithMask(
        PictureDecoder::Decode(QString::fromLatin1(EmbeddedPictures::StatusEyePicture)),
        PictureDecoder::Decode(QString::fromLatin1(EmbeddedPictures::StatusEyeMask)));
    QCOMPARE(Pixels(icon, 16), Pixels(one, 16));
    // Larger trays get an eye drawn at their size, never a small one enlarged.
    for (const int size : {22, 24, 32, 48}) {
        QCOMPARE(icon.actualSize(QSize(size, size)), QSize(size, size));
        const QString difference =
            ArtComparison::Difference(Pixels(icon, size), EyeArt::trayIcon(size));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    QCOMPARE(Pixels(icon, 16).size(), QSize(16, 16));
    QCOMPARE(icon.pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));
}

void TrayIconTest::neverAnotherIconOfTheTheme() {
    // A theme with the program's own icon but no tray eye: the name falls
    // back to "hushtray" there, which is not the eye.
    QVERIFY(mTheme.isValid());
    const QString root = mTheme.path() + QStringLiteral("/other");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/hicolor/48x48/apps")));
    QVERIFY(QFile::copy(kIcons + QStringLiteral("/hicolor/48x48/apps/hushtray.png"),
                        root + QStringLiteral("/hicolor/48x48/apps/hushtray.png")));
    QFile index(root + QStringLiteral("/hicolor/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nContext=Applications\nType=Fixed\n");
    index.close();
    QIcon::setThemeSearchPaths({root});
    QIcon::setFallbackSearchPaths({});
    QVERIFY(!QIcon::fromTheme(QStringLiteral("hushtray")).isNull());
    const QIcon icon = TrayIcon::ByName();
    QVERIFY(icon.name().isEmpty());
    const QString difference = ArtComparison::Difference(Pixels(icon, 48), EyeArt::trayIcon(48));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TrayIconTest::takenByNameFromTheTheme() {
    QVERIFY(mTheme.isValid());
    QVERIFY(MakeTheme(mTheme.path()));
    QIcon::setThemeSearchPaths({mTheme.path()});
    QIcon::setFallbackSearchPaths({});
    const QIcon icon = TrayIcon::ByName();
    // By name, so that a tray asked over D-Bus loads it from its own theme.
    QCOMPARE(icon.name(), QLatin1String(TrayIcon::kThemeName));
    for (const int size : {16, 22, 24, 32, 48}) {
        QImage installed(kIcons +
                         QStringLiteral("/hicolor/%1x%1/status/hushtray-status.png").arg(size));
        QVERIFY(!installed.isNull());
        QCOMPARE(Pixels(icon, size), Premultiplied(installed));
    }
}

void TrayIconTest::themeFilesAreTheArtwork() {
    const auto files = StatusFiles();
    // The sizes panels use, and twice those for panels on dense screens.
    QVERIFY2(files.size() >= 10, qPrintable(QString::number(files.size())));
    for (const auto &[folder, pixels] : files) {
        const QImage installed(kIcons + QStringLiteral("/hicolor/") + folder +
                               QStringLiteral("/status/hushtray-status.png"));
        QCOMPARE(installed.size(), QSize(pixels, pixels));
        // Another file means an older artwork: run the generator (target
        // hushtray_redraw_art).
        const QString difference = ArtComparison::Difference(installed, EyeArt::trayIcon(pixels));
        QVERIFY2(difference.isEmpty(), qPrintable(folder + QStringLiteral(": ") + difference));
    }
}

void TrayIconTest::scalableFilesAreTheArtwork_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("symbolic");
    for (const int size : {16, 32, 64}) {
        QTest::addRow("colour at %d", size)
            << QStringLiteral("hushtray-status.svg") << size << false;
        QTest::addRow("symbolic at %d", size)
            << QStringLiteral("hushtray-status-symbolic.svg") << size << true;
    }
}

void TrayIconTest::scalableFilesAreTheArtwork() {
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(bool, symbolic);
    const QImage drawn =
        RenderSvg(kIcons + QStringLiteral("/hicolor/scalable/status/") + file, size);
    QVERIFY2(!drawn.isNull(), "rsvg-convert could not draw the file");
    QCOMPARE(drawn.size(), QSize(size, size));
    // Two renderers never agree to the last pixel; the same artwork comes
    // within a few levels on average.
    const QImage art = symbolic
                           ? Premultiplied(EyeArt::symbolicIcon(size, QColor(0x2e, 0x34, 0x36)))
                           : Premultiplied(EyeArt::trayIcon(size));
    const double difference = MeanDifference(drawn, art);
    QVERIFY2(difference < 6.0, qPrintable(QString::number(difference)));
}

void TrayIconTest::symbolicFileIsOneColour() {
    // What a tray recolours: GTK fills every path with the panel's text
    // colour, Plasma sets ColorScheme-Text's. A stroke or a colour of its
    // own would stay as it is on a dark panel.
    QFile file(kIcons + QStringLiteral("/hicolor/scalable/status/hushtray-status-symbolic.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int paths = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("svg")) {
            QCOMPARE(xml.attributes().value(QStringLiteral("viewBox")), QLatin1String("0 0 16 16"));
        } else if (name == QLatin1String("path")) {
            ++paths;
            QCOMPARE(xml.attributes().value(QStringLiteral("fill")), QLatin1String("currentColor"));
            QCOMPARE(xml.attributes().value(QStringLiteral("class")),
                     QLatin1String("ColorScheme-Text"));
            QVERIFY(!xml.attributes().hasAttribute(QStringLiteral("stroke")));
        } else {
            QVERIFY2(name == QLatin1String("style"), qPrintable(name.toString()));
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(paths, 1);
}

QTEST_MAIN(TrayIconTest)
#include "tst_tray_icon.moc"
