// Every place that names the version says the same, and says what the build
// was configured with.

#include "ui/panel/AboutBox.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The version the build was configured with, compiled in as a definition; every data row expects
// it, either bare or inside a fixed phrase.
const QString kVersion = QStringLiteral(PROJECT_VERSION_TEXT);

// An unreadable file yields an empty string, so a Capture on it finds nothing and the row fails
// against kVersion instead of aborting the run.
QString ReadText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The first capture of pattern in text, or a null string.
QString Capture(const QString &text, const QString &pattern) {
    // MultilineOption lets ^ in the patterns anchor at the start of each line, not only at the
    // start of the text.
    const QRegularExpressionMatch match =
        QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Runs a built program and returns its standard output, or the marker "(failed)" when it runs past
// 30 seconds, crashes or exits non-zero, so the failure is visible in the comparison.
QString Output(const QString &program, const QStringList &arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forces the C locale with UTF-8 so the output is not translated and can be compared word for
    // word.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("(failed)");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The release date of the changelog's top entry as the build turns it into
// ISO form: " -- Name <address>  Wed, 16 Dec 2026 12:00:00 +0000".
QString ChangelogDate(const QString &changelog) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^ -- .*>  \\w\\w\\w, (\\d\\d?) (\\w\\w\\w) (\\d{4}) "),
                           QRegularExpression::MultilineOption)
            .match(changelog);
    if (!match.hasMatch())
        return QString();
    // Month names map to their list index plus one: for "Mar" and day "6" the result is
    // year-03-06, both fields padded to two digits. An unlisted name gives index -1 and so month
    // 00, which the ISO check in releaseDatesAgree rejects.
    const QStringList months =
        QStringLiteral("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec").split(QLatin1Char(' '));
    return QStringLiteral("%1-%2-%3")
        .arg(match.captured(3))
        .arg(months.indexOf(match.captured(2)) + 1, 2, 10, QLatin1Char('0'))
        .arg(match.captured(1).toInt(), 2, 10, QLatin1Char('0'));
}

} // namespace

class VersionTest : public QObject {
    Q_OBJECT

private slots:
    void everyPlaceNamesTheProjectVersion_data();
    void everyPlaceNamesTheProjectVersion();
    void releaseDatesAgree();
};

// Each row pairs the version that one place shows with what it should show; the test function only
// compares the two columns.
void VersionTest::everyPlaceNamesTheProjectVersion_data() {
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("expected");

    // The trailing space in the pattern ends the capture at the end of the version number in the
    // top-level project() call.
    QTest::newRow("project(VERSION)")
        << Capture(ReadText(QStringLiteral(SOURCE_DIR "/CMakeLists.txt")),
                   QStringLiteral("^project\\(Hushtray VERSION ([0-9.]+) "))
        << kVersion;
    // The output must be exactly the program name, a space, the version and one newline.
    QTest::newRow("hushtray --version")
        << Output(QStringLiteral(HUSHTRAY_PATH), {QStringLiteral("--version")})
        << QStringLiteral("hushtray %1\n").arg(kVersion);
    QTest::newRow("hushctl --version")
        << Output(QStringLiteral(HUSHCTL_PATH), {QStringLiteral("--version")})
        << QStringLiteral("hushctl %1\n").arg(kVersion);

    // Showing the box needs the QApplication that QTEST_MAIN creates; if no box comes up, the row
    // gets an empty string and fails.
    AboutBox::ShowOrRaise();
    const AboutBox *about = AboutBox::Current();
    QTest::newRow("About box") << (about ? about->VersionText() : QString())
                               << QStringLiteral("Version %1").arg(kVersion);
    // Closed once read, so the window does not stay open for the rest of the run.
    if (about)
        const_cast<AboutBox *>(about)->close();

    // Read from the build tree, where the build writes it.
    const QString metainfo =
        ReadText(QStringLiteral(BUILD_DIR "/data/org.hushtray.Hushtray.metainfo.xml"));
    QTest::newRow("AppStream release")
        << Capture(metainfo, QStringLiteral("<release version=\"([^\"]*)\"")) << kVersion;
    // The version sits inside the quoted field that follows the section number and the date on
    // each manual page's .TH line.
    for (const char *page : {"hushtray", "hushctl"}) {
        const QString text = ReadText(QStringLiteral(BUILD_DIR "/data/man/%1.1").arg(page));
        QTest::newRow(qPrintable(QStringLiteral("manual page of %1").arg(page)))
            << Capture(text, QStringLiteral("^\\.TH \\S+ 1 \\S+ \"Hushtray ([^\"]*)\""))
            << kVersion;
    }
    // The version written into the CPack config that the build generates.
    QTest::newRow("package") << Capture(
                                    ReadText(QStringLiteral(BUILD_DIR "/CPackConfig.cmake")),
                                    QStringLiteral("^set\\(CPACK_PACKAGE_VERSION \"([^\"]*)\"\\)"))
                             << kVersion;
    // The changelog's top entry names the version in parentheses after the package name.
    QTest::newRow("package changelog")
        << Capture(ReadText(QStringLiteral(SOURCE_DIR "/data/debian/changelog")),
                   QStringLiteral("^hushtray \\(([^)]*)\\) "))
        << kVersion;
}

void VersionTest::everyPlaceNamesTheProjectVersion() {
    QFETCH(QString, found);
    QFETCH(QString, expected);
    QCOMPARE(found, expected);
}

// The changelog's top entry is the reference date; the metainfo release and both manual pages must
// carry the same ISO date.
void VersionTest::releaseDatesAgree() {
    const QString date =
        ChangelogDate(ReadText(QStringLiteral(SOURCE_DIR "/data/debian/changelog")));
    // A null or malformed date fails here first and prints the text found, so the comparisons
    // below can never pass on two empty strings.
    QVERIFY2(QDate::fromString(date, Qt::ISODate).isValid(), qPrintable(date));
    const QString metainfo =
        ReadText(QStringLiteral(BUILD_DIR "/data/org.hushtray.Hushtray.metainfo.xml"));
    // The pattern needs the date attribute to come right after version in the release element.
    QCOMPARE(Capture(metainfo, QStringLiteral("<release version=\"[^\"]*\" date=\"([^\"]*)\"")),
             date);
    for (const char *page : {"hushtray", "hushctl"}) {
        const QString text = ReadText(QStringLiteral(BUILD_DIR "/data/man/%1.1").arg(page));
        // The .TH field between the section number and the quoted version holds the date.
        QCOMPARE(Capture(text, QStringLiteral("^\\.TH \\S+ 1 (\\S+) ")), date);
    }
}

QTEST_MAIN(VersionTest)
#include "tst_version.moc"
