/*
 * Tests the autostart entry in a fresh temporary home for each test. init points HOME and
 * XDG_CONFIG_HOME into that home and saves PATH; cleanup restores PATH and deletes the folder. The
 * tests cover where the entry's path comes from, creating and removing the entry, keeping a file
 * or link that is already there, reporting a file that blocks the folder, and how Exec quotes the
 * program. Wherever desktop-file-validate is installed, it must accept the written text with no
 * output.
 */
#include "platform/desktops/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// The autostart entry against scratch home and configuration folders.
class AutostartEntryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pathFollowsTheConfigFolder_data();
    void pathFollowsTheConfigFolder();
    void createWritesAValidEntryAndRemoveTakesItAway();
    void whatIsThereAlreadyIsKept_data();
    void whatIsThereAlreadyIsKept();
    void aFileInTheWayIsReported();
    void execQuotesTheProgram_data();
    void execQuotesTheProgram();
    void programIsTheInstalledOneWhenPathHasIt();

private:
    static QByteArray Read(const QString &path);
    static bool Write(const QString &path, const QByteArray &text);

    // Made anew in init. Deleting it in cleanup removes everything the test wrote.
    std::unique_ptr<QTemporaryDir> mHome;
    // PATH as it was before the test. It is restored in cleanup because
    // programIsTheInstalledOneWhenPathHasIt replaces it.
    QByteArray mSavedPath;
};

void AutostartEntryTest::init() {
    mHome = std::make_unique<QTemporaryDir>();
    QVERIFY(mHome->isValid());
    qputenv("HOME", mHome->path().toLocal8Bit());
    // The config folder inside the new home does not exist yet, and
    // createWritesAValidEntryAndRemoveTakesItAway relies on that.
    qputenv("XDG_CONFIG_HOME", (mHome->path() + QStringLiteral("/config")).toLocal8Bit());
    mSavedPath = qgetenv("PATH");
}

void AutostartEntryTest::cleanup() {
    qputenv("PATH", mSavedPath);
    mHome.reset();
}

QByteArray AutostartEntryTest::Read(const QString &path) {
    QFile file(path);
    // A missing or unreadable file reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool AutostartEntryTest::Write(const QString &path, const QByteArray &text) {
    QFile file(path);
    // Returns true only if every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// @HOME@ marks the temporary home and is filled in by the test. In the first row the marker's
// leading slash is replaced along with it, so the value becomes the home's own absolute path plus
// /elsewhere. The null QByteArray in the unset row makes the test unset the variable instead of
// setting it empty.
void AutostartEntryTest::pathFollowsTheConfigFolder_data() {
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("XDG_CONFIG_HOME")
        << QByteArray("/@HOME@/elsewhere") << QStringLiteral("@HOME@/elsewhere/autostart");
    QTest::newRow("unset") << QByteArray() << QStringLiteral("@HOME@/.config/autostart");
    // A relative path is not a valid XDG_CONFIG_HOME: it is ignored.
    QTest::newRow("relative") << QByteArray("relative/config")
                              << QStringLiteral("@HOME@/.config/autostart");
}

void AutostartEntryTest::pathFollowsTheConfigFolder() {
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);
    configHome.replace("/@HOME@", mHome->path().toLocal8Bit());
    expected.replace(QStringLiteral("@HOME@"), mHome->path());
    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
    // The file name is fixed; only the folder varies.
    QCOMPARE(AutostartEntry().Path(), expected + QStringLiteral("/org.hushtray.Hushtray.desktop"));
}

// In a fresh home there is no entry, and Remove with nothing there succeeds. Create must make both
// config and config/autostart, with 0700 on the latter. It must also write a [Desktop Entry] with
// Type=Application and an Exec line naming Program(), either bare or in double quotes.
void AutostartEntryTest::createWritesAValidEntryAndRemoveTakesItAway() {
    const AutostartEntry entry;
    QVERIFY(!entry.IsPresent());
    QVERIFY(entry.Remove()); // nothing there: nothing to do

    // The configuration folder does not exist yet: it is made, for the user only.
    QString why;
    QVERIFY2(entry.Create(&why), qPrintable(why));
    QVERIFY(entry.IsPresent());
    struct stat folder;
    QCOMPARE(
        ::stat(QFile::encodeName(mHome->path() + QStringLiteral("/config/autostart")), &folder), 0);
    // Only the permission bits are compared.
    QCOMPARE(folder.st_mode & 0777, 0700u);
    const QByteArray text = Read(entry.Path());
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    QVERIFY(text.contains("\nType=Application\n"));
    QVERIFY(text.contains("\nExec=" + AutostartEntry::Program().toUtf8()) ||
            text.contains("\nExec=\"" + AutostartEntry::Program().toUtf8() + "\""));

    // The validator a distribution uses accepts it.
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess process;
        process.start(validator, {entry.Path()});
        QVERIFY(process.waitForFinished());
        // Any output on the standard output channel fails the test, and so does a nonzero exit
        // code.
        QCOMPARE(process.readAll(), QByteArray());
        QCOMPARE(process.exitCode(), 0);
    }

    QVERIFY(entry.Remove(&why));
    QVERIFY(!entry.IsPresent());
    QVERIFY(!QFile::exists(entry.Path()));
}

// Rows cover an edited regular file, a link to an existing file, and a link whose target does not
// exist.
void AutostartEntryTest::whatIsThereAlreadyIsKept_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("an entry the user edited") << QStringLiteral("file");
    QTest::newRow("a link to another file") << QStringLiteral("link");
    QTest::newRow("a dangling link") << QStringLiteral("dangling");
}

void AutostartEntryTest::whatIsThereAlreadyIsKept() {
    QFETCH(QString, kind);
    const AutostartEntry entry;
    // The autostart folder is made first, because nothing has created it yet in the new home.
    QVERIFY(QDir().mkpath(QFileInfo(entry.Path()).path()));
    const QString target = mHome->path() + QStringLiteral("/target.desktop");
    const QByteArray edited = "[Desktop Entry]\nType=Application\nName=Mine\nExec=hushtray\n";
    if (kind == QLatin1String("file")) {
        QVERIFY(Write(entry.Path(), edited));
    } else {
        if (kind == QLatin1String("link"))
            QVERIFY(Write(target, edited));
        // In the dangling case the target is never written, so the link points at nothing, yet
        // IsPresent must still count it.
        QVERIFY(QFile::link(target, entry.Path()));
    }
    QVERIFY(entry.IsPresent());

    // Checking it again writes nothing: neither the entry nor a link's target.
    QVERIFY(entry.Create());
    QVERIFY(entry.IsPresent());
    if (kind == QLatin1String("file"))
        QCOMPARE(Read(entry.Path()), edited);
    else
        QCOMPARE(QFileInfo(entry.Path()).symLinkTarget(), target);
    if (kind == QLatin1String("link"))
        QCOMPARE(Read(target), edited);
    if (kind == QLatin1String("dangling"))
        QVERIFY(!QFileInfo::exists(target));

    // Unchecking removes the entry, and a link only as a link.
    QVERIFY(entry.Remove());
    QVERIFY(!entry.IsPresent());
    if (kind == QLatin1String("link"))
        QCOMPARE(Read(target), edited);
}

// Create must fail, and its message must name the config path. The file in the way must keep its
// bytes, and no entry may appear.
void AutostartEntryTest::aFileInTheWayIsReported() {
    // The configuration folder's place is taken by a file.
    QVERIFY(Write(mHome->path() + QStringLiteral("/config"), "not a folder"));
    const AutostartEntry entry;
    QString why;
    QVERIFY(!entry.Create(&why));
    QVERIFY2(why.contains(mHome->path() + QStringLiteral("/config")), qPrintable(why));
    QVERIFY(!entry.IsPresent());
    QCOMPARE(Read(mHome->path() + QStringLiteral("/config")), QByteArray("not a folder"));
}

// A plain path is written bare, a space needs double quotes, and a percent sign is doubled to %%
// either way. In the last row the program /opt/a"b$c\d/hushtray first becomes a\"b\$c\\d inside
// the quotes, and then doubling every backslash gives a\\"b\\$c\\\\d, the text of the raw string.
void AutostartEntryTest::execQuotesTheProgram_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("exec");
    QTest::newRow("installed") << QStringLiteral("hushtray") << QByteArray("Exec=hushtray");
    QTest::newRow("plain path") << QStringLiteral("/opt/hushtray/bin/hushtray")
                                << QByteArray("Exec=/opt/hushtray/bin/hushtray");
    QTest::newRow("space") << QStringLiteral("/home/me/My Builds/hushtray")
                           << QByteArray("Exec=\"/home/me/My Builds/hushtray\"");
    QTest::newRow("percent") << QStringLiteral("/opt/100%/hushtray")
                             << QByteArray("Exec=/opt/100%%/hushtray");
    // Inside quotes ", `, $ and \ take a backslash; then every backslash is
    // written twice as in any string value.
    QTest::newRow("quote, dollar, backslash")
        << QStringLiteral("/opt/a\"b$c\\d/hushtray")
        << QByteArray(R"(Exec="/opt/a\\"b\\$c\\\\d/hushtray")");
}

// Contents takes the program as its argument, so each spelling is checked without touching PATH,
// and the Exec line must be one whole line of the text. Without desktop-file-validate the test
// ends after that check.
void AutostartEntryTest::execQuotesTheProgram() {
    QFETCH(QString, program);
    QFETCH(QByteArray, exec);
    const QByteArray text = AutostartEntry::Contents(program);
    const QList<QByteArray> lines = text.split('\n');
    QVERIFY2(lines.contains(exec), text.constData());

    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        return;
    const QString file = mHome->path() + QStringLiteral("/entry.desktop");
    QVERIFY(Write(file, text));
    QProcess process;
    process.start(validator, {file});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.readAll(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
}

// PATH is narrowed to a folder inside the home. With no file of the program's name in that folder,
// Program() is the running test binary's absolute path. Once an owner-executable file of that name
// is there, Program() is the bare name.
void AutostartEntryTest::programIsTheInstalledOneWhenPathHasIt() {
    const QString bin = mHome->path() + QStringLiteral("/bin");
    QVERIFY(QDir().mkpath(bin));
    qputenv("PATH", bin.toLocal8Bit());
    // Not in PATH: the running program, by its absolute path.
    QCOMPARE(AutostartEntry::Program(), QCoreApplication::applicationFilePath());

    // Only the file's presence and its owner execute bit are set up; its contents are a bare
    // shebang line.
    QVERIFY(Write(bin + QStringLiteral("/hushtray"), "#!/bin/sh\n"));
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/hushtray"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(AutostartEntry::Program(), QStringLiteral("hushtray"));
}

QTEST_GUILESS_MAIN(AutostartEntryTest)
#include "tst_autostart_entry.moc"
