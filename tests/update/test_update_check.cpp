// The update check end to end: the real updater module, loaded from the build
// tree by the application's loader, against feeds served on 127.0.0.1.

#include "TestHttpServer.h"
#include "TestKeys.h"
#include "i18n/Translations.h"
#include "platform/session/SystemLog.h"
#include "update/UpdateCheck.h"
#include "update/UpdateLoader.h"
#include "update/UpdaterEvents.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkInterface>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>
#include <sys/stat.h>

using namespace std::chrono_literals;

// Registers UpdateState with Qt's meta-type system; without it, download_data could not use it as
// a QTest column and download could not QFETCH it.
Q_DECLARE_METATYPE(UpdateState)

namespace {

// The exact log a check writes when the feed offers nothing newer than the running 1.1.0.
// twoChecksReplaceTheUpdater expects it twice in a row.
const QStringList kNoUpdateLog{QStringLiteral("didFinishLoadingAppcast"),
                               QStringLiteral("updaterDidNotFindUpdate")};

// Wraps the given item elements in an RSS 2.0 channel that declares the sparkle namespace. Passing
// an empty array gives a valid feed with no items, which the "empty channel" row of noUpdate uses.
QByteArray feedWith(const QByteArray &items) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" "
           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">\n"
           "<channel><title>Hushtray</title>\n" +
           items + "</channel></rss>\n";
}

// Builds one item whose title is the program name plus version and whose sparkle:version is
// version. Extra elements, such as an enclosure or release notes, go after the version and before
// the closing tag.
QByteArray item(const QByteArray &version, const QByteArray &extra = {}) {
    return "<item><title>Hushtray " + version + "</title><sparkle:version>" + version +
           "</sparkle:version>" + extra + "</item>\n";
}

// True for every state except Checking, Downloading and Idle. QTRY loops wait on it so they stop
// at any outcome (UpToDate, UpdateAvailable, Failed, Downloaded and so on), and the QCOMPARE that
// follows names which one was reached.
bool settled(UpdateState state) {
    return state != UpdateState::Checking && state != UpdateState::Downloading &&
           state != UpdateState::Idle;
}

// Counts the top-level widgets that are QDialogs and visible; the bool adds 0 or 1. Tests compare
// this count before and after a Run to prove no new dialog appeared.
int visibleDialogs() {
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<QDialog *>(widget) != nullptr && widget->isVisible();
    return count;
}

// Sorted names of the plain and hidden files in folder, with no subfolders. Tests use it to prove
// that a refused or cancelled download leaves no partial file behind.
QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Every entry of folder (links included, dangling or not) with what it holds:
// a link's target, a file's content.
QMap<QString, QByteArray> snapshot(const QString &folder) {
    // Keyed by entry name, so two snapshots compare equal only if the same names hold the same
    // links or bytes.
    QMap<QString, QByteArray> entries;
    const QDir dir(folder);
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QFileInfo info(dir.filePath(name));
        // Links are checked first so their targets are recorded rather than opened; opening a link
        // would read through it, and a dangling one would fail.
        if (info.isSymLink()) {
            entries.insert(name, "link to " + info.symLinkTarget().toUtf8());
        } else {
            QFile file(info.filePath());
            // Content that cannot be read is stored as a marker rather than skipped, so the entry
            // still counts in a comparison.
            entries.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable");
        }
    }
    return entries;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name. init and cleanup run around every test. The server and key pair last for the whole run,
// while the logs, routes and temporary folder are reset for each test.
class TestUpdateCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loadsTheModuleFromTheProgramsTree();
    void installedSettingsComeWithTheBuild();
    void noUpdate_data();
    void noUpdate();
    void updateFound_data();
    void updateFound();
    void releaseNotes_data();
    void releaseNotes();
    void feedFailures_data();
    void feedFailures();
    void plainHttpElsewhereIsNeverContacted();
    void transferFailuresSayWhatHappened_data();
    void transferFailuresSayWhatHappened();
    void download_data();
    void download();
    void downloadNeverOverwrites();
    void downloadNeverFollowsLinks_data();
    void downloadNeverFollowsLinks();
    void downloadFollowsTheUmask_data();
    void downloadFollowsTheUmask();
    void closingTheWindowCancelsADownload();
    void slowDownloadMeetsADeadline();
    void loadFailureShowsTheMessage_data();
    void loadFailureShowsTheMessage();
    void twoChecksReplaceTheUpdater();
    void withoutAFeedChecksAreNotSetUp_data();
    void withoutAFeedChecksAreNotSetUp();
    void windowSpeaksTheDesktopsLanguage_data();
    void windowSpeaksTheDesktopsLanguage();

private:
    // Writes a fresh settings file naming feed and key, and returns options pointing the updater
    // at it and at this test's Downloads folder.
    UpdaterOptions optionsFor(const QUrl &feed, const QString &key);
    // Shortcut for a feed on the local server, signed with this run's key.
    UpdaterOptions optionsFor(const QString &feedPath);
    // Creates an updater and starts its check at once. The check goes on in the event loop while
    // the caller waits with QTRY.
    std::unique_ptr<UpdaterEvents> startCheck(const UpdaterOptions &options);
    // Serves a feed offering 1.2.0 with the given signature and stated length; see the comment
    // above its definition.
    void routeUpdate(const QByteArray &signature, qint64 feedLength);

    // One local server for all tests. init clears its routes and hit counts; listen is called only
    // once, in initTestCase.
    TestHttpServer mServer;
    // Made once, so rows built in download_data are signed with the same key that optionsFor
    // writes into the settings.
    TestKeys mKeys;
    // The update body served and signed by most download tests, built in initTestCase.
    QByteArray mPayload;
    // Every entry the updater sends to SystemLog, gathered by the sink installed in initTestCase.
    QStringList mLog;
    // Folders the updater asked to show in the file manager; filled by the hook in optionsFor in
    // place of opening one.
    QStringList mRevealed;
    // Texts UpdateCheck sent to its message box; filled by the testing hook in place of showing a
    // box.
    QStringList mMessages;
    // Replaced in init. Destroying the previous QTemporaryDir removes that test's files, including
    // its Downloads.
    std::unique_ptr<QTemporaryDir> mDir;
    QString mDownloads;
    // Never reset, so each optionsFor call in the run gets its own settings file name.
    int mSettingsCount = 0;
};

// Runs once before all tests: sets the name and version that feeds are compared against, starts
// the server, installs the log and message hooks, builds the payload and loads the updater module.
void TestUpdateCheck::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("hushtray"));
    // Version 1.1.0 is the running version. Feed items at or below it count as no update; 1.2.0
    // counts as an update.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1.0"));
    QVERIFY(mServer.listen());
    // Each log entry is appended to mLog, so tests can compare the exact sequence the updater
    // reported.
    SystemLog::SetSinkForTesting([this](const QString &entry) { mLog.append(entry); });
    UpdateCheck::SetMessageBoxForTesting(
        [this](QWidget *, const QString &text) { mMessages.append(text); });
    // An update file of a few hundred KiB, so it arrives in many pieces.
    for (int i = 0; i < 20000; ++i)
        mPayload += "Hushtray update block " + QByteArray::number(i) + '\n';
    // Loaded once here; cleanup loads it again after tests that point the loader at another
    // folder.
    QVERIFY(UpdateLoader::LoadFramework());
}

// Clears what the previous test gathered, so each comparison of mLog, mRevealed, mMessages or
// server hits sees only this test's activity.
void TestUpdateCheck::init() {
    mLog.clear();
    mRevealed.clear();
    mMessages.clear();
    mServer.reset();
    // A new temporary folder per test, so downloads and settings files never carry over between
    // tests.
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    mDownloads = mDir->filePath(QStringLiteral("Downloads"));
    // The updater saves into this folder but is not asked to create it, so it must exist before
    // any download starts.
    QVERIFY(QDir().mkpath(mDownloads));
}

// Undoes the testing overrides in this order: options first, then the module folder. Only then is
// the module reloaded from the program's own tree, so a test that loaded from an empty folder
// leaves a working module for the next one.
void TestUpdateCheck::cleanup() {
    UpdateCheck::SetOptionsForTesting(std::nullopt);
    UpdateLoader::SetModuleFolderForTesting(QString());
    QVERIFY(UpdateLoader::LoadFramework());
}

UpdaterOptions TestUpdateCheck::optionsFor(const QUrl &feed, const QString &key) {
    // For example, the first call in the run writes update-1.ini in the test's folder, and the
    // second writes update-2.ini.
    const QString path = mDir->filePath(QStringLiteral("update-%1.ini").arg(++mSettingsCount));
    {
        // Kept in its own block so the QSettings object is destroyed, and its values written to
        // disk, before the updater reads the file.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Update/FeedURL"), feed.toString());
        ini.setValue(QStringLiteral("Update/PublicEDKey"), key);
    }
    UpdaterOptions options;
    options.settingsFile = path;
    options.downloadFolder = mDownloads;
    // Short enough that a server which never answers ends the check in well under a second;
    // feedFailures relies on this in its "never answers" row.
    options.idleTimeout = 400ms;
    options.fetchDeadline = 5s;
    // Records the folder instead of opening a file manager; download checks that it receives the
    // absolute Downloads path only on success.
    options.revealInFileManager = [this](const QString &folder) { mRevealed.append(folder); };
    return options;
}

UpdaterOptions TestUpdateCheck::optionsFor(const QString &feedPath) {
    // Uses this run's public key, so payloads signed with mKeys are accepted.
    return optionsFor(mServer.url(feedPath), mKeys.publicKeyBase64());
}

std::unique_ptr<UpdaterEvents> TestUpdateCheck::startCheck(const UpdaterOptions &options) {
    // The caller owns the updater, and the check lasts only as long as it does. Destroying it ends
    // the check and its window.
    auto updater = std::make_unique<UpdaterEvents>(options);
    updater->checkForUpdates();
    return updater;
}

// /appcast.xml offers 1.2.0 as /files/Hushtray-1.2.0.tar.gz, stated to be
// feedLength bytes long and signed with signature.
void TestUpdateCheck::routeUpdate(const QByteArray &signature, qint64 feedLength) {
    // The enclosure URL is relative. Resolved against /appcast.xml it names
    // /files/Hushtray-1.2.0.tar.gz, the path every download test routes.
    TestHttpServer::Response feed;
    feed.contentType = "application/rss+xml";
    feed.body =
        feedWith(item("1.2.0", "<sparkle:shortVersionString>1.2</sparkle:shortVersionString>"
                               "<enclosure url=\"files/Hushtray-1.2.0.tar.gz\" length=\"" +
                                   QByteArray::number(feedLength) + "\" sparkle:edSignature=\"" +
                                   signature + R"(" type="application/octet-stream"/>)"));
    mServer.route(QStringLiteral("/appcast.xml"), feed);
}

// Plants decoys in the working directory, loads the module from there, and checks that the module
// actually found lies under the program's own lib folder.
void TestUpdateCheck::loadsTheModuleFromTheProgramsTree() {
    // A file planted in the current directory under the module's name, or in
    // a lib/hushtray below it, is never what gets loaded.
    const QString moduleName = QFileInfo(UpdateLoader::ModulePath()).fileName();
    QDir cwd(mDir->path());
    QVERIFY(cwd.mkpath(QStringLiteral("lib/hushtray")));
    for (const QString &planted : {moduleName, QStringLiteral("lib/hushtray/") + moduleName}) {
        QFile file(cwd.filePath(planted));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a library");
    }
    // The working directory is restored before any check runs. A failing QVERIFY returns at once
    // and would otherwise leave later tests in the temporary folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(mDir->path()));
    const bool loaded = UpdateLoader::LoadFramework();
    const QString path = UpdateLoader::ModulePath();
    QVERIFY(QDir::setCurrent(previous));

    QVERIFY(loaded);
    QVERIFY(QFileInfo(path).isAbsolute());
    QVERIFY(QFileInfo(path).isFile());
    // The folder above the executable's. For a program in build/bin this is build, and the module
    // must lie under build/lib.
    const QString tree =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    QVERIFY2(path.startsWith(tree + QStringLiteral("/lib")), qPrintable(path));
    // Also rules out the planted copy under lib/hushtray in the temporary folder.
    QVERIFY(!path.startsWith(mDir->path()));
}

// Reads the settings file installed with the build. Its feed must be empty or https, and an
// updater built from it must stay idle with its window hidden.
void TestUpdateCheck::installedSettingsComeWithTheBuild() {
    const QString path = UpdateLoader::SettingsFilePath();
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    QSettings ini(path, QSettings::IniFormat);
    // Empty unless whoever built the program named a feed, which is https.
    const QString feed = ini.value(QStringLiteral("Update/FeedURL")).toString();
    QVERIFY2(feed.isEmpty() || feed.startsWith(QLatin1String("https://")), qPrintable(feed));
    // The application's own updater reads that file; creating it does nothing
    // visible yet.
    UpdaterEvents updater;
    QCOMPARE(updater.engine().state(), UpdateState::Idle);
    QVERIFY(!updater.engine().window()->isVisible());
}

// Rows whose items are all at or below the running 1.1.0: "1.1" equals 1.1.0, and pre-releases of
// 1.1.0 count as older than it.
void TestUpdateCheck::noUpdate_data() {
    QTest::addColumn<QByteArray>("items");
    QTest::newRow("same version") << item("1.1.0");
    QTest::newRow("older and equal") << item("1.0.9") + item("1.1");
    QTest::newRow("pre-release of the running version") << item("1.1.0b3") + item("1.1.0rc1");
    QTest::newRow("empty channel") << QByteArray();
}

// Serves the given items, then checks that the updater reports up to date, logs only the no-update
// sequence and names the running version.
void TestUpdateCheck::noUpdate() {
    QFETCH(QByteArray, items);
    TestHttpServer::Response feed;
    feed.body = feedWith(items);
    mServer.route(QStringLiteral("/appcast.xml"), feed);

    auto updater = startCheck(optionsFor(QStringLiteral("/appcast.xml")));
    // Checked right after starting, with no wait: the check is asynchronous, so the window is
    // already shown while it runs.
    QCOMPARE(updater->engine().state(), UpdateState::Checking);
    QVERIFY(updater->engine().window()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), UpdateState::UpToDate);
    QCOMPARE(mLog, kNoUpdateLog);
    QVERIFY(updater->engine().statusText().contains(QLatin1String("1.1.0")));
    // The window stays open after the answer, so the user can read it.
    QVERIFY(updater->engine().window()->isVisible());
}

// Rows that each offer 1.2.0, with the title and version expected in the log. The displayed
// version comes from shortVersionString when the feed gives one, whether as an element or as an
// enclosure attribute; otherwise it comes from sparkle:version.
void TestUpdateCheck::updateFound_data() {
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("version");
    const QByteArray notes = "<sparkle:releaseNotesLink>notes.html</sparkle:releaseNotesLink>";
    // The signature text is only carried to the log here; it is never checked, because updateFound
    // never downloads.
    const QByteArray enclosure = "<enclosure url=\"files/Hushtray-1.2.0.tar.gz\" length=\"10\" "
                                 "sparkle:edSignature=\"U0lHTkFUVVJF\"/>";
    QTest::newRow("newest of several")
        << item("1.0.5") +
               item("1.2.0", "<sparkle:shortVersionString>1.2</sparkle:shortVersionString>" +
                                 notes + enclosure) +
               item("1.1.5")
        << "Hushtray 1.2.0"
        << "1.2";
    QTest::newRow("fields on the enclosure")
        << "<item><title>Hushtray 1.2</title>" + notes +
               "<enclosure url=\"files/Hushtray-1.2.0.tar.gz\" length=\"10\" "
               "sparkle:version=\"1.2.0\" sparkle:shortVersionString=\"1.2 (Autumn)\" "
               "sparkle:edSignature=\"U0lHTkFUVVJF\"/></item>"
        << "Hushtray 1.2"
        << "1.2 (Autumn)";
    // The newline inside the title must become a single space in the log.
    QTest::newRow("title kept on one line")
        << "<item><title>Hushtray\n1.2</title><sparkle:version>1.2</sparkle:version>" + notes +
               enclosure + "</item>"
        << "Hushtray 1.2"
        << "1.2";
}

// Serves the feed and the release notes, then checks the found update, its log entries, the notes
// shown as text and an enabled Download button.
void TestUpdateCheck::updateFound() {
    QFETCH(QByteArray, items);
    QFETCH(QString, title);
    QFETCH(QString, version);
    TestHttpServer::Response feed;
    feed.body = feedWith(items);
    mServer.route(QStringLiteral("/appcast.xml"), feed);
    TestHttpServer::Response notes;
    notes.contentType = "text/html; charset=utf-8";
    notes.body = "<html><body><h1>What's new</h1><p>Better hiding.</p></body></html>";
    mServer.route(QStringLiteral("/notes.html"), notes);

    auto updater = startCheck(optionsFor(QStringLiteral("/appcast.xml")));
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), UpdateState::UpdateAvailable);
    // The signature is logged under the DSASignature label exactly as the feed gave it.
    const QStringList expected{
        QStringLiteral("didFinishLoadingAppcast"), QStringLiteral("didFindValidUpdate"),
        QStringLiteral("Title: ") + title, QStringLiteral("Version: ") + version,
        QStringLiteral("DSASignature: U0lHTkFUVVJF")};
    QCOMPARE(mLog, expected);
    QVERIFY(updater->engine().statusText().contains(version));
    // Notes arrive after the state settles, since they are a separate request, so this waits
    // again.
    QTRY_VERIFY_WITH_TIMEOUT(
        updater->engine().releaseNotesText().contains(QLatin1String("Better hiding.")), 10000);
    // Markup is shown as text, not as its source.
    QVERIFY(!updater->engine().releaseNotesText().contains(QLatin1String("<p>")));
    // Found by object name, as other tests find the close button and heading.
    auto *download =
        updater->engine().window()->findChild<QPushButton *>(QStringLiteral("download"));
    QVERIFY(download != nullptr);
    QVERIFY(download->isVisible());
    QVERIFY(download->isEnabled());
}

// Each row puts different release notes in the feed and names text the notes area must then
// contain: inline HTML, none, a page too large, a missing page, plain http elsewhere, and plain
// text containing markup.
void TestUpdateCheck::releaseNotes_data() {
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QString>("shown");
    QTest::newRow("inline description")
        << QByteArray("<description><![CDATA[<ul><li>Inline notes</li></ul>]]></description>")
        << "Inline notes";
    QTest::newRow("none") << QByteArray() << "No release notes";
    QTest::newRow("too large")
        << QByteArray("<sparkle:releaseNotesLink>big.html</sparkle:releaseNotesLink>")
        << "too large";
    QTest::newRow("missing on the server")
        << QByteArray("<sparkle:releaseNotesLink>gone.html</sparkle:releaseNotesLink>")
        << "HTTP 404";
    QTest::newRow("plain http elsewhere")
        << QByteArray("<sparkle:releaseNotesLink>http://example.org/notes.html"
                      "</sparkle:releaseNotesLink>")
        << "https";
    QTest::newRow("plain text kept as text")
        << QByteArray("<sparkle:releaseNotesLink>notes.txt</sparkle:releaseNotesLink>")
        << "1 < 2 & <b>not bold</b>";
}

// Serves every notes page any row might name, so each row differs only in its feed fields.
void TestUpdateCheck::releaseNotes() {
    QFETCH(QByteArray, fields);
    QFETCH(QString, shown);
    TestHttpServer::Response feed;
    feed.body = feedWith(item("1.2.0", fields));
    mServer.route(QStringLiteral("/appcast.xml"), feed);
    TestHttpServer::Response big;
    big.contentType = "text/html";
    // 300 KiB of text inside one paragraph; the "too large" row expects it to be refused rather
    // than shown.
    big.body = "<p>" + QByteArray(qsizetype(300) * 1024, 'n') + "</p>";
    mServer.route(QStringLiteral("/big.html"), big);
    TestHttpServer::Response text;
    text.contentType = "text/plain";
    // Markup served as text/plain must be shown literally, not rendered.
    text.body = "1 < 2 & <b>not bold</b>";
    mServer.route(QStringLiteral("/notes.txt"), text);

    auto updater = startCheck(optionsFor(QStringLiteral("/appcast.xml")));
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), UpdateState::UpdateAvailable);
    // Notes load after the update is found, so this retries. On failure the message shows what the
    // notes area held.
    QTRY_VERIFY2_WITH_TIMEOUT(updater->engine().releaseNotesText().contains(shown),
                              qPrintable(updater->engine().releaseNotesText()), 10000);
    // The local server must have no hit recorded under this path; the check applies to every row.
    QCOMPARE(mServer.hits(QStringLiteral("/example.org")), 0);
}

// Rows covering bad content, an HTTP error, a server that never answers, bodies too large whether
// or not their length is sent ahead, and a port where nothing listens. Each names part of the
// expected failure text.
void TestUpdateCheck::feedFailures_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("contentLength");
    QTest::addColumn<bool>("hang");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<QString>("message");
    // One byte over 1 MiB, i.e. 1048577 bytes.
    const QByteArray oversized(1024 * 1024 + 1, ' ');
    QTest::newRow("malformed") << QByteArray("<rss version=\"2.0\"><channel><item>") << 200
                               << qint64(-1) << false << false << "malformed";
    QTest::newRow("not a feed") << QByteArray("<html><body>Hello</body></html>") << 200
                                << qint64(-1) << false << false << "malformed";
    QTest::newRow("not found") << QByteArray("nothing here") << 404 << qint64(-1) << false << false
                               << "HTTP 404";
    QTest::newRow("never answers")
        << QByteArray() << 200 << qint64(-1) << true << false << "did not answer in time";
    QTest::newRow("oversized, announced")
        << oversized << 200 << qint64(-1) << false << false << "too large";
    QTest::newRow("oversized, unannounced")
        << oversized << 200 << qint64(-2) << false << false << "too large";
    QTest::newRow("nobody listening")
        << QByteArray() << 200 << qint64(-1) << false << true << "could not be reached";
}

void TestUpdateCheck::feedFailures() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(qint64, contentLength);
    QFETCH(bool, hang);
    QFETCH(bool, closedPort);
    QFETCH(QString, message);
    TestHttpServer::Response feed;
    feed.status = status;
    // Any status other than 200 gets the "Not Found" reason; only the 404 row uses one.
    feed.reason = status == 200 ? "OK" : "Not Found";
    feed.body = body;
    feed.contentLength = contentLength;
    feed.hang = hang;
    mServer.route(QStringLiteral("/appcast.xml"), feed);
    QUrl url = mServer.url(QStringLiteral("/appcast.xml"));
    if (closedPort) {
        // The probe is destroyed at the closing brace, so the port it was given is closed again
        // when the check starts.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        url.setPort(probe.serverPort());
    }

    QElapsedTimer clock;
    clock.start();
    // The URL may carry the probe's port, so the URL overload of optionsFor is used.
    auto updater = startCheck(optionsFor(url, mKeys.publicKeyBase64()));
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), UpdateState::Failed);
    QVERIFY2(updater->engine().statusText().contains(message),
             qPrintable(updater->engine().statusText()));
    QVERIFY(updater->engine().window()->isVisible());
    // Only a feed that was read is reported to the log.
    QCOMPARE(mLog, QStringList());
    // With the 400 ms idle timeout from optionsFor, a silent server must end the check well before
    // the 5 s fetch deadline.
    if (hang)
        QVERIFY(clock.elapsed() < 5000);
}

// Proves that a plain http feed on another host is refused whether it is named directly or reached
// by a redirect, that a file: URL is refused, and that a redirect staying on the local server is
// followed.
void TestUpdateCheck::plainHttpElsewhereIsNeverContacted() {
    // An outside address of this machine, served by a second server that
    // counts connections; TEST-NET-1 stands in where there is none.
    QString outsideHost = QStringLiteral("192.0.2.1");
    // Picks the first non-loopback IPv4 address, so the outside server is reachable yet is not the
    // local host the updater allows.
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            outsideHost = address.toString();
            break;
        }
    }
    TestHttpServer outside;
    // Listens on all IPv4 addresses so that, if the updater did connect to outsideHost, the
    // connection would be counted.
    QVERIFY(outside.listen(QHostAddress::AnyIPv4));
    TestHttpServer::Response feed;
    feed.body = feedWith(item("1.0"));
    outside.route(QStringLiteral("/appcast.xml"), feed);
    const QUrl outsideFeed = outside.url(QStringLiteral("/appcast.xml"), outsideHost);

    // Named directly: refused before any connection is tried.
    auto direct = startCheck(optionsFor(outsideFeed, mKeys.publicKeyBase64()));
    // Compared with no wait: the refusal happens inside checkForUpdates, before any network
    // request.
    QCOMPARE(direct->engine().state(), UpdateState::Failed);
    QVERIFY(direct->engine().statusText().contains(QLatin1String("https")));

    // Reached through a redirect from the local server: refused as well.
    TestHttpServer::Response redirect;
    // Serves only a redirect to the outside feed; the updater must fetch it and then refuse the
    // target.
    redirect.status = 302;
    redirect.reason = "Found";
    redirect.headers.append({"Location", outsideFeed.toEncoded()});
    mServer.route(QStringLiteral("/redirect.xml"), redirect);
    auto redirected = startCheck(optionsFor(QStringLiteral("/redirect.xml")));
    QTRY_VERIFY_WITH_TIMEOUT(settled(redirected->engine().state()), 10000);
    QCOMPARE(redirected->engine().state(), UpdateState::Failed);
    QVERIFY(redirected->engine().statusText().contains(QLatin1String("https")));

    // A file: address is no feed either.
    auto file = startCheck(optionsFor(QUrl(QStringLiteral("file:///etc/hostname")), {}));
    // Also refused at once, before any read of the file.
    QCOMPARE(file->engine().state(), UpdateState::Failed);

    // Gives any stray connection time to reach the outside server before its count is read.
    QTest::qWait(200);
    QCOMPARE(outside.connections(), 0);
    // The redirect itself was requested exactly once; only its target was refused.
    QCOMPARE(mServer.hits(QStringLiteral("/redirect.xml")), 1);
    QCOMPARE(mLog, QStringList());

    // A redirect that stays on the local machine is followed.
    redirect.headers = {{"Location", "/appcast-moved.xml"}};
    mServer.route(QStringLiteral("/redirect.xml"), redirect);
    mServer.route(QStringLiteral("/appcast-moved.xml"), feed);
    auto followed = startCheck(optionsFor(QStringLiteral("/redirect.xml")));
    QTRY_VERIFY_WITH_TIMEOUT(settled(followed->engine().state()), 10000);
    QCOMPARE(followed->engine().state(), UpdateState::UpToDate);
}

// Rows of transfers that fail for a named reason: a loop, a long chain, redirects to file: or
// plain http, and a body claiming gzip that is not. Each gives the start of the expected message.
void TestUpdateCheck::transferFailuresSayWhatHappened_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("redirect loop") << 302 << QByteArray("Location") << QByteArray("/appcast.xml")
                                   << QByteArray() << "too many redirects";
    // Starts the /r1 chain built in transferFailuresSayWhatHappened.
    QTest::newRow("redirect chain too long") << 307 << QByteArray("Location") << QByteArray("/r1")
                                             << QByteArray() << "too many redirects";
    QTest::newRow("redirect to a file address")
        << 302 << QByteArray("Location") << QByteArray("file:///etc/hostname") << QByteArray()
        << "redirected to an address that is not https (";
    QTest::newRow("redirect to plain http elsewhere")
        << 301 << QByteArray("Location") << QByteArray("http://example.org/appcast.xml")
        << QByteArray() << "redirected to an address that is not https (";
    QTest::newRow("broken compression")
        << 200 << QByteArray("Content-Encoding") << QByteArray("gzip")
        << QByteArray("this is not gzip data, though the server says it is")
        << "could not be decompressed: ";
}

// Serves the row's response and checks that the failure message names the reason and does not fall
// back to "malformed".
void TestUpdateCheck::transferFailuresSayWhatHappened() {
    QFETCH(int, status);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    TestHttpServer::Response feed;
    feed.status = status;
    // Every redirect row, including 301 and 307, gets the "Found" reason; only the status code
    // varies.
    feed.reason = status == 200 ? "OK" : "Found";
    feed.contentType = "application/rss+xml";
    feed.headers.append({header, value});
    feed.body = body;
    mServer.route(QStringLiteral("/appcast.xml"), feed);
    // /r1 leads to /r2 and so on: a chain longer than any updater follows.
    for (int n = 1; n <= 10; ++n) {
        // Copies status and body but replaces the headers, so the chain links carry only their
        // Location. For example /r1 leads to /r2, and /r10 leads to /r11, which has no route.
        TestHttpServer::Response next = feed;
        next.headers = {{"Location", "/r" + QByteArray::number(n + 1)}};
        mServer.route(QStringLiteral("/r%1").arg(n), next);
    }

    auto updater = startCheck(optionsFor(QStringLiteral("/appcast.xml")));
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), UpdateState::Failed);
    const QString text = updater->engine().statusText();
    QVERIFY2(text.contains(message), qPrintable(text));
    // The message ends in what happened, not in an empty reason.
    QVERIFY2(!text.trimmed().endsWith(QLatin1Char(':')), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("malformed")), qPrintable(text));
    QCOMPARE(mLog, QStringList());
}

// Rows that download the update, giving what is served, the feed's stated length, signature and
// key, the end state, the expected message, and whether the file is requested at all.
void TestUpdateCheck::download_data() {
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<qint64>("feedLength");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<bool>("keyConfigured");
    QTest::addColumn<UpdateState>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("fetched");

    // Built here, before init, with the same mKeys used when each row runs.
    const QByteArray good = mKeys.sign(mPayload).toLatin1();
    const qint64 size = mPayload.size();
    // A second key pair, so a signature that is valid but made by another key can be tested.
    TestKeys stranger;
    QTest::newRow("good signature") << mPayload << qint64(-1) << size << good << true
                                    << UpdateState::Downloaded << "signature was checked" << true;
    QTest::newRow("bad signature")
        << mPayload << qint64(-1) << size << mKeys.sign("another file").toLatin1() << true
        << UpdateState::Failed << "signature does not match" << true;
    QTest::newRow("another key's signature")
        << mPayload << qint64(-1) << size << stranger.sign(mPayload).toLatin1() << true
        << UpdateState::Failed << "signature does not match" << true;
    // Replaces "100" with "1oo", keeping the length at 548890 bytes, so only the signature check
    // can catch it.
    QTest::newRow("tampered file")
        << QByteArray(mPayload).replace("block 100\n", "block 1oo\n") << qint64(-1) << size << good
        << true << UpdateState::Failed << "signature does not match" << true;
    QTest::newRow("malformed signature")
        << mPayload << qint64(-1) << size << QByteArray("bm90IGEgc2lnbmF0dXJl") << true
        << UpdateState::Failed << "malformed" << true;
    // Ten bytes short of the stated length.
    QTest::newRow("shorter than stated") << mPayload.left(size - 10) << qint64(-1) << size << good
                                         << true << UpdateState::Failed << "wrong length" << true;
    // Four bytes longer than stated. The two rows differ in the announced column, whose values are
    // passed to the server as they stand.
    QTest::newRow("longer than stated, announced")
        << mPayload + "tail" << qint64(-1) << size << good << true << UpdateState::Failed
        << "longer than" << true;
    QTest::newRow("longer than stated, unannounced")
        << mPayload + "tail" << qint64(-2) << size << good << true << UpdateState::Failed
        << "longer than" << true;
    // The last three rows are refused before the download, so the file is never requested.
    QTest::newRow("no signature in the feed")
        << mPayload << qint64(-1) << size << QByteArray() << true << UpdateState::Failed
        << "no signature" << false;
    // The feed states the length as -1.
    QTest::newRow("no length in the feed") << mPayload << qint64(-1) << qint64(-1) << good << true
                                           << UpdateState::Failed << "no usable size" << false;
    QTest::newRow("no key configured") << mPayload << qint64(-1) << size << good << false
                                       << UpdateState::Failed << "No valid key" << false;
}

// Reaches UpdateAvailable, presses Download, and checks the end state, message and request count.
// On success it also checks the saved file and the reveal call; on refusal it checks that nothing
// is left.
void TestUpdateCheck::download() {
    QFETCH(QByteArray, served);
    QFETCH(qint64, announced);
    QFETCH(qint64, feedLength);
    QFETCH(QByteArray, signature);
    QFETCH(bool, keyConfigured);
    QFETCH(UpdateState, outcome);
    QFETCH(QString, message);
    QFETCH(bool, fetched);
    routeUpdate(signature, feedLength);
    TestHttpServer::Response file;
    file.body = served;
    file.contentLength = announced;
    mServer.route(QStringLiteral("/files/Hushtray-1.2.0.tar.gz"), file);

    auto updater = startCheck(optionsFor(mServer.url(QStringLiteral("/appcast.xml")),
                                         keyConfigured ? mKeys.publicKeyBase64() : QString()));
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), UpdateState::UpdateAvailable);
    // Only entries written by the download itself are compared below.
    mLog.clear();
    // The user presses "Download".
    updater->engine().window()->findChild<QPushButton *>(QStringLiteral("download"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), outcome);
    QVERIFY2(updater->engine().statusText().contains(message),
             qPrintable(updater->engine().statusText()));
    // A refusal decided from the feed alone must not contact the server.
    QCOMPARE(mServer.hits(QStringLiteral("/files/Hushtray-1.2.0.tar.gz")), fetched ? 1 : 0);

    if (outcome == UpdateState::Downloaded) {
        // The sole entry a successful download adds.
        QCOMPARE(mLog, QStringList{QStringLiteral("willInstallUpdate")});
        const QString kept = QDir(mDownloads).filePath(QStringLiteral("Hushtray-1.2.0.tar.gz"));
        QCOMPARE(updater->engine().downloadedFile(), kept);
        QCOMPARE(filesIn(mDownloads), QStringList{QStringLiteral("Hushtray-1.2.0.tar.gz")});
        QFile saved(kept);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), mPayload);
        // Reveal gets the absolute folder, not the file.
        QCOMPARE(mRevealed, QStringList{QDir(mDownloads).absolutePath()});
    } else {
        // Refused: nothing is kept, not even the partial file.
        QCOMPARE(mLog, QStringList());
        QCOMPARE(filesIn(mDownloads), QStringList());
        QCOMPARE(updater->engine().downloadedFile(), QString());
        QCOMPARE(mRevealed, QStringList());
    }
}

// With the file's name and its "(1)" variant already taken by the user's files, the download must
// go to "(2)" and leave both untouched.
void TestUpdateCheck::downloadNeverOverwrites() {
    routeUpdate(mKeys.sign(mPayload).toLatin1(), mPayload.size());
    TestHttpServer::Response file;
    file.body = mPayload;
    mServer.route(QStringLiteral("/files/Hushtray-1.2.0.tar.gz"), file);
    for (const QString &name :
         {QStringLiteral("Hushtray-1.2.0.tar.gz"), QStringLiteral("Hushtray-1.2.0 (1).tar.gz")}) {
        QFile mine(QDir(mDownloads).filePath(name));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("the user's own file");
    }

    auto updater = startCheck(optionsFor(QStringLiteral("/appcast.xml")));
    QTRY_VERIFY_WITH_TIMEOUT(updater->engine().state() == UpdateState::UpdateAvailable, 10000);
    // Called directly; it has the same effect as the Download button pressed in download.
    updater->engine().acceptDownload();
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), UpdateState::Downloaded);
    const QString kept = QDir(mDownloads).filePath(QStringLiteral("Hushtray-1.2.0 (2).tar.gz"));
    QCOMPARE(updater->engine().downloadedFile(), kept);
    for (const QString &name :
         {QStringLiteral("Hushtray-1.2.0.tar.gz"), QStringLiteral("Hushtray-1.2.0 (1).tar.gz")}) {
        QFile mine(QDir(mDownloads).filePath(name));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("the user's own file"));
    }
    // The user's two files plus the update, and no leftover partial file.
    QCOMPARE(filesIn(mDownloads).size(), 3);
}

// Puts a link at either the final or the partial file name, with a dangling or a real target, and
// names the file the update must end up in. A link at the final name pushes the update to "(1)"; a
// link at the partial name still allows the final name.
void TestUpdateCheck::downloadNeverFollowsLinks_data() {
    QTest::addColumn<QString>("linkName");
    QTest::addColumn<QString>("linkTarget");
    QTest::addColumn<QString>("kept");
    const QString final = QStringLiteral("Hushtray-1.2.0.tar.gz");
    const QString partial = QStringLiteral("Hushtray-1.2.0.tar.gz.part");
    const QString next = QStringLiteral("Hushtray-1.2.0 (1).tar.gz");
    QTest::newRow("dangling link at the final name") << final << "new.tar.gz" << next;
    QTest::newRow("link to a file at the final name") << final << "existing.txt" << next;
    QTest::newRow("dangling link at the temporary name") << partial << "new.part" << final;
    QTest::newRow("link to a file at the temporary name") << partial << "existing.txt" << final;
}

// Checks that Downloads changes only by the new file and that the folder the link points into does
// not change at all.
void TestUpdateCheck::downloadNeverFollowsLinks() {
    // A link in Downloads (the user's or another program's) never takes the
    // update elsewhere: it is neither written through nor replaced.
    QFETCH(QString, linkName);
    QFETCH(QString, linkTarget);
    QFETCH(QString, kept);
    const QString outside = mDir->filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    QFile existing(QDir(outside).filePath(QStringLiteral("existing.txt")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("a file outside Downloads");
    existing.close();
    QVERIFY(QFile::link(QDir(outside).filePath(linkTarget), QDir(mDownloads).filePath(linkName)));
    const auto outsideBefore = snapshot(outside);
    // The expected end state: everything that was there before, links unchanged, plus the kept
    // file holding the payload. Any leftover partial file would make the comparison fail.
    auto expected = snapshot(mDownloads);
    expected.insert(kept, mPayload);

    routeUpdate(mKeys.sign(mPayload).toLatin1(), mPayload.size());
    TestHttpServer::Response file;
    file.body = mPayload;
    mServer.route(QStringLiteral("/files/Hushtray-1.2.0.tar.gz"), file);
    auto updater = startCheck(optionsFor(QStringLiteral("/appcast.xml")));
    QTRY_VERIFY_WITH_TIMEOUT(updater->engine().state() == UpdateState::UpdateAvailable, 10000);
    updater->engine().acceptDownload();
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);

    QCOMPARE(updater->engine().state(), UpdateState::Downloaded);
    const QString status = updater->engine().statusText();
    // The status quotes the name actually used, which may differ from the one in the feed.
    QVERIFY2(status.contains(QLatin1Char('"') + kept + QLatin1Char('"')), qPrintable(status));
    QCOMPARE(updater->engine().downloadedFile(), QDir(mDownloads).filePath(kept));
    QVERIFY(!QFileInfo(updater->engine().downloadedFile()).isSymLink());
    QCOMPARE(snapshot(mDownloads), expected);
    QCOMPARE(snapshot(outside), outsideBefore);
}

void TestUpdateCheck::downloadFollowsTheUmask_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("002") << 002 << 0664;
    QTest::newRow("077") << 077 << 0600;
}

// Checks that the saved file's permission bits are the default file mode with the umask removed.
void TestUpdateCheck::downloadFollowsTheUmask() {
    // A saved update is a file like any other the user saves.
    QFETCH(int, mask);
    QFETCH(int, mode);
    routeUpdate(mKeys.sign(mPayload).toLatin1(), mPayload.size());
    TestHttpServer::Response file;
    file.body = mPayload;
    mServer.route(QStringLiteral("/files/Hushtray-1.2.0.tar.gz"), file);
    auto updater = startCheck(optionsFor(QStringLiteral("/appcast.xml")));
    QTRY_VERIFY_WITH_TIMEOUT(updater->engine().state() == UpdateState::UpdateAvailable, 10000);
    // The umask is changed only around acceptDownload and restored at once, so the test expects
    // the file to be created inside that call. For example, mask 022 gives 0666 & ~022 = 0644.
    const mode_t previous = ::umask(mode_t(mask));
    updater->engine().acceptDownload();
    ::umask(previous);
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), UpdateState::Downloaded);
    struct stat saved;
    // lstat does not follow links, so a link at this path would fail S_ISREG.
    QCOMPARE(::lstat(QFile::encodeName(updater->engine().downloadedFile()).constData(), &saved), 0);
    QVERIFY(S_ISREG(saved.st_mode));
    QCOMPARE(int(saved.st_mode & 07777), mode);
}

// Starts a download the server never answers, then closes the window and expects it cancelled with
// the partial file removed.
void TestUpdateCheck::closingTheWindowCancelsADownload() {
    routeUpdate(mKeys.sign(mPayload).toLatin1(), mPayload.size());
    TestHttpServer::Response file;
    file.hang = true;
    mServer.route(QStringLiteral("/files/Hushtray-1.2.0.tar.gz"), file);

    UpdaterOptions options = optionsFor(QStringLiteral("/appcast.xml"));
    // Long enough that only closing the window can end the hung download within the test.
    options.idleTimeout = 60s;
    auto updater = startCheck(options);
    QTRY_VERIFY_WITH_TIMEOUT(updater->engine().state() == UpdateState::UpdateAvailable, 10000);
    updater->engine().acceptDownload();
    QCOMPARE(updater->engine().state(), UpdateState::Downloading);
    QTRY_COMPARE_WITH_TIMEOUT(mServer.hits(QStringLiteral("/files/Hushtray-1.2.0.tar.gz")), 1,
                              10000);
    // The partial file exists as soon as the request is out, which proves the removal below has
    // something to remove.
    QCOMPARE(filesIn(mDownloads).size(), 1); // the partial file
    updater->engine().window()->close();
    // Compared with no wait: closing the window cancels at once.
    QCOMPARE(updater->engine().state(), UpdateState::Cancelled);
    QCOMPARE(filesIn(mDownloads), QStringList());
    QVERIFY(!mLog.contains(QStringLiteral("willInstallUpdate")));
}

// Sends the payload slowly and expects the download to fail once its deadline passes.
void TestUpdateCheck::slowDownloadMeetsADeadline() {
    // A server that sends one byte at a time keeps sending, so the idle
    // timeout never fires; the download still ends, once its stated length
    // could have arrived at the floor rate.
    const QByteArray payload(100000, 'u');
    routeUpdate(mKeys.sign(payload).toLatin1(), payload.size());
    TestHttpServer::Response file;
    file.body = payload;
    file.trickleMs = 20;
    mServer.route(QStringLiteral("/files/Hushtray-1.2.0.tar.gz"), file);

    UpdaterOptions options = optionsFor(QStringLiteral("/appcast.xml"));
    // At 1,000,000 bytes per second the stated 100000 bytes would take 0.1 s, below the 1 s
    // minimum. The check at least 900 ms below expects the minimum to set the deadline, with 100
    // ms of timer slack.
    options.downloadFloorBytesPerSecond = qint64(1000) * 1000;
    options.downloadMinimumTime = 1s;
    auto updater = startCheck(options);
    QTRY_VERIFY_WITH_TIMEOUT(updater->engine().state() == UpdateState::UpdateAvailable, 10000);
    mLog.clear();
    QElapsedTimer clock;
    clock.start();
    updater->engine().acceptDownload();
    QCOMPARE(updater->engine().state(), UpdateState::Downloading);
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), UpdateState::Failed);
    QVERIFY(clock.elapsed() >= 900);
    const QString status = updater->engine().statusText();
    QVERIFY2(status.contains(QLatin1String("too slow")), qPrintable(status));
    // The message states the length the deadline was based on.
    QVERIFY2(status.contains(QLatin1String("100000 bytes")), qPrintable(status));
    QCOMPARE(filesIn(mDownloads), QStringList());
    QCOMPARE(mLog, QStringList());
}

// Two ways loading fails: no module in the folder, or a file there that is not a library.
void TestUpdateCheck::loadFailureShowsTheMessage_data() {
    QTest::addColumn<bool>("plantGarbage");
    QTest::newRow("module absent") << false;
    QTest::newRow("not a library") << true;
}

// Checks that a failed load shows the load message and keeps the earlier updater in the slot. It
// must open no dialog, write no log and make building an updater throw.
void TestUpdateCheck::loadFailureShowsTheMessage() {
    QFETCH(bool, plantGarbage);
    TestHttpServer::Response feed;
    feed.body = feedWith(item("1.0"));
    mServer.route(QStringLiteral("/appcast.xml"), feed);
    UpdateCheck::SetOptionsForTesting(optionsFor(QStringLiteral("/appcast.xml")));

    // An earlier check left its updater in the slot.
    std::shared_ptr<UpdaterEvents> slot;
    // Run fills the empty slot with a working updater while the module is still the program's own.
    UpdateCheck::Run(slot, nullptr);
    QVERIFY(slot);
    QTRY_VERIFY_WITH_TIMEOUT(settled(slot->engine().state()), 10000);
    // Hidden so the dialog count below does not include it.
    slot->engine().window()->hide();
    const UpdaterEvents *earlier = slot.get();
    mLog.clear();

    const QString moduleName = QFileInfo(UpdateLoader::ModulePath()).fileName();
    QTemporaryDir empty;
    if (plantGarbage) {
        QFile file(QDir(empty.path()).filePath(moduleName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file that starts like a library but is not one.
        file.write("\x7f"
                   "ELF but not really");
    }
    // From here the loader looks only in the temporary folder; cleanup restores the program's
    // folder.
    UpdateLoader::SetModuleFolderForTesting(empty.path());
    const int dialogsBefore = visibleDialogs();
    UpdateCheck::Run(slot, nullptr);

    QCOMPARE(mMessages, QStringList{QStringLiteral("Failed to load Sparkle framework")});
    // The failed Run leaves the slot holding the same updater.
    QCOMPARE(slot.get(), earlier);
    QCOMPARE(visibleDialogs(), dialogsBefore);
    // Lets any late event run before checking that nothing was logged.
    QTest::qWait(50);
    QCOMPARE(mLog, QStringList());
    // Without a loaded module no updater can be made.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, UpdaterEvents());
}

// Runs two checks through the same slot. The second must destroy the first updater and its window,
// and each must fetch the feed once.
void TestUpdateCheck::twoChecksReplaceTheUpdater() {
    TestHttpServer::Response feed;
    feed.body = feedWith(item("1.0"));
    mServer.route(QStringLiteral("/appcast.xml"), feed);
    UpdateCheck::SetOptionsForTesting(optionsFor(QStringLiteral("/appcast.xml")));

    std::shared_ptr<UpdaterEvents> slot;
    UpdateCheck::Run(slot, nullptr);
    QVERIFY(slot);
    QTRY_COMPARE_WITH_TIMEOUT(slot->engine().state(), UpdateState::UpToDate, 10000);
    // A weak_ptr and a QPointer watch the first updater and its window without keeping them alive.
    std::weak_ptr<UpdaterEvents> first = slot;
    QPointer<QWidget> firstWindow = slot->engine().window();

    UpdateCheck::Run(slot, nullptr);
    QVERIFY(slot);
    // The slot held the only strong reference, so replacing it frees the first updater.
    QVERIFY(first.expired());
    QVERIFY(firstWindow.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(slot->engine().state(), UpdateState::UpToDate, 10000);
    QCOMPARE(mLog, kNoUpdateLog + kNoUpdateLog);
    QCOMPARE(mMessages, QStringList());
    QCOMPARE(mServer.hits(QStringLiteral("/appcast.xml")), 2);
}

// An empty feed in a test settings file, and the build's own settings when they name no feed.
void TestUpdateCheck::withoutAFeedChecksAreNotSetUp_data() {
    QTest::addColumn<bool>("installedSettings");
    QTest::newRow("settings with an empty feed") << false;
    QTest::newRow("the build's own settings") << true;
}

// Checks that a missing feed gets a plain message naming the settings file, with no updater,
// dialog, request or log entry.
void TestUpdateCheck::withoutAFeedChecksAreNotSetUp() {
    QFETCH(bool, installedSettings);
    QString settingsFile = UpdateLoader::SettingsFilePath();
    if (installedSettings) {
        QSettings ini(settingsFile, QSettings::IniFormat);
        // Only meaningful when the installed file names no feed, so the row is skipped otherwise.
        if (!ini.value(QStringLiteral("Update/FeedURL")).toString().isEmpty())
            QSKIP("this build names an update feed");
    } else {
        // An empty QUrl writes an empty FeedURL into a fresh settings file, and the message must
        // name that file.
        UpdaterOptions options = optionsFor(QUrl(), mKeys.publicKeyBase64());
        settingsFile = options.settingsFile;
        UpdateCheck::SetOptionsForTesting(options);
    }

    std::shared_ptr<UpdaterEvents> slot;
    const int dialogsBefore = visibleDialogs();
    UpdateCheck::Run(slot, nullptr);

    // Said plainly, naming the file; no updater, no window, no request.
    QCOMPARE(mMessages, QStringList{QStringLiteral("Update checks are not set up in this build: "
                                                   "no update feed is named in %1.")
                                        .arg(settingsFile)});
    QVERIFY(!slot);
    QCOMPARE(visibleDialogs(), dialogsBefore);
    QCOMPARE(mServer.hits(QStringLiteral("/appcast.xml")), 0);
    QCOMPARE(mLog, QStringList());
}

void TestUpdateCheck::windowSpeaksTheDesktopsLanguage_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("button");
    QTest::newRow("Italian") << QByteArray("it") << QStringLiteral("Aggiornamento software")
                             << QStringLiteral("Hai già la versione più recente.")
                             << QStringLiteral("è la versione più recente disponibile.")
                             << QStringLiteral("Chiudi");
    QTest::newRow("German") << QByteArray("de") << QStringLiteral("Softwareaktualisierung")
                            << QStringLiteral("Sie sind auf dem neuesten Stand.")
                            << QStringLiteral("ist die neueste verfügbare Version.")
                            << QStringLiteral("Schließen");
}

// Sets the desktop language, installs the program's translations, and checks the updater window's
// title, heading, status and button in that language.
void TestUpdateCheck::windowSpeaksTheDesktopsLanguage() {
    QFETCH(QByteArray, language);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    QFETCH(QString, status);
    QFETCH(QString, button);
    // LANG names no language, so the language comes from LANGUAGE.
    qputenv("LANG", "C.UTF-8");
    qputenv("LANGUAGE", language);
    Translations::Install();
    // Runs at every exit, including an early return from a failed QCOMPARE, so later tests run
    // with the translations removed.
    const auto english = qScopeGuard([] {
        Translations::Uninstall();
        qunsetenv("LANGUAGE");
    });
    TestHttpServer::Response feed;
    // Same as the running version, so the check ends UpToDate, which the heading and status
    // expect.
    feed.body = feedWith(item("1.1.0"));
    mServer.route(QStringLiteral("/appcast.xml"), feed);

    // The window comes from the module: the program's catalogs reach it.
    auto updater = startCheck(optionsFor(QStringLiteral("/appcast.xml")));
    QTRY_VERIFY_WITH_TIMEOUT(settled(updater->engine().state()), 10000);
    QCOMPARE(updater->engine().state(), UpdateState::UpToDate);
    QWidget *window = updater->engine().window();
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("heading"))->text(), heading);
    // The status ends with the translated phrase; the version number comes before it.
    QVERIFY2(updater->engine().statusText().endsWith(status),
             qPrintable(updater->engine().statusText()));
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("close"))->text(), button);
}

// Creates the application object and runs every private slot, with its data rows, in declaration
// order.
QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
