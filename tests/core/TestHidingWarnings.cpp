/*
 * Checks the two warnings shown before hiding, and the stored answer to them, against real
 * settings files written into a scratch home. The scoped Variable class points DISPLAY,
 * DBUS_SESSION_BUS_ADDRESS and XDG_CONFIG_HOME at that home or at a fake process for one test and
 * puts them back afterwards. That way the code under test reads only the files each row writes.
 * The data functions build their settings text by small replacements on one base string, so
 * neighbouring rows differ in a single value.
 */
#include "TestHidingWarnings.h"

#include "core/HidingWarnings.h"
#include "fixtures/FakeDesktopProcess.h"
#include "fixtures/ScratchFolder.h"
#include "fixtures/TestFiles.h"
#include "platform/desktops/DesktopIcons.h"
#include "platform/desktops/SyncedFolders.h"
#include "platform/desktops/linux/XfdesktopIcons.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <unistd.h>

using namespace TestFiles;

namespace {

// Path of the desktop settings channel, relative to the config folder;
// runningDesktopShowsHiddenFiles_data appends the file name to it.
const QByteArray kChannel = "xfce4/xfconf/xfce-perchannel-xml";

// Wraps the given property lines in the XML header and a channel element; the caller must end its
// lines with a newline, because none is added before the closing tag.
QByteArray XfconfFile(const QByteArray &properties) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<channel name=\"xfce4-desktop\" version=\"1.0\">\n" +
           properties + "</channel>\n";
}

// Sets an environment variable for the time of one test.
class Variable {
public:
    // Records whether the variable was set before overwriting it, because qgetenv gives an empty
    // value both for an unset variable and for one set to empty, and only mHad tells them apart.
    Variable(const char *name, const QByteArray &value)
        : mName(name), mHad(qEnvironmentVariableIsSet(name)), mOld(qgetenv(name)) {
        qputenv(name, value);
    }
    // Runs even when a QTest macro returns early from a failed check, so a failing row still
    // leaves the environment as it found it.
    ~Variable() {
        if (mHad)
            qputenv(mName, mOld);
        else
            qunsetenv(mName);
    }
    // Copying is refused because each copy's destructor would restore the variable again, possibly
    // over a value set by a later Variable.
    Variable(const Variable &) = delete;
    Variable &operator=(const Variable &) = delete;

private:
    // Points at the caller's string; every use here passes a literal, which outlives the object.
    const char *mName;
    bool mHad;
    QByteArray mOld;
};

} // namespace

void TestHidingWarnings::xfconfShowHidden_data() {
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<int>("expected"); // -1: the file does not say
    const QByteArray on =
        "  <property name=\"desktop-icons\" type=\"empty\">\n"
        "    <property name=\"style\" type=\"int\" value=\"2\"/>\n"
        "    <property name=\"show-hidden-files\" type=\"bool\" value=\"true\"/>\n"
        "  </property>\n";
    QTest::newRow("on") << on << 1;
    QByteArray off = on;
    // Built from the "on" text by changing only the value, so this row differs from it in nothing
    // else.
    off.replace("value=\"true\"", "value=\"false\"");
    QTest::newRow("off") << off << 0;
    // The parent property exists but holds no child, which must read as not said (-1) rather than
    // as off.
    QTest::newRow("not set") << QByteArray("  <property name=\"desktop-icons\" type=\"empty\"/>\n")
                             << -1;
    // The same name under another property is another setting.
    QByteArray elsewhere = on;
    elsewhere.replace("desktop-icons", "backdrop");
    QTest::newRow("elsewhere") << elsewhere << -1;
}

// Turns the optional into -1, 0 or 1 so that one int column can hold all three outcomes.
void TestHidingWarnings::xfconfShowHidden() {
    QFETCH(QByteArray, properties);
    QFETCH(int, expected);
    ScratchFolder home;
    QVERIFY(Touch(home.Path(), "xfce4-desktop.xml", XfconfFile(properties)));
    const std::optional<bool> setting =
        XfdesktopIcons::ShowHiddenSetting(home.Path() + "/xfce4-desktop.xml");
    QCOMPARE(setting.has_value() ? int(*setting) : -1, expected);
    // A file that does not exist gives an empty optional; an optional holding false would fail
    // this check.
    QVERIFY(!XfdesktopIcons::ShowHiddenSetting(home.Path() + "/missing.xml"));
}

// Each row gives the program name and arguments for the fake process, a settings path relative to
// the config folder, its text, whether DISPLAY matches the fake's display, and the expected
// warning (empty for none).
void TestHidingWarnings::runningDesktopShowsHiddenFiles_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("settingsFile");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("sameDisplay");
    QTest::addColumn<QString>("expected");
    const QByteArray xfconf = kChannel + "/xfce4-desktop.xml";
    const QByteArray on = XfconfFile(
        "<property name=\"desktop-icons\" type=\"empty\"><property name=\"show-hidden-files\" "
        "type=\"bool\" value=\"true\"/></property>\n");
    const QString xfdesktopSays = QStringLiteral(
        "The desktop (xfdesktop) shows hidden files: hiding changes nothing you can see.");
    const QString pcmanfmSays = QStringLiteral(
        "The desktop (pcmanfm-qt) shows hidden files: hiding changes nothing you can see.");
    QTest::newRow("xfdesktop, shown")
        << QByteArray("xfdesktop") << QByteArrayList{} << xfconf << on << true << xfdesktopSays;
    // QByteArray(on) makes a modifiable copy, since replace works in place and on is const.
    QTest::newRow("xfdesktop, not shown")
        << QByteArray("xfdesktop") << QByteArrayList{} << xfconf
        << QByteArray(on).replace("\"true\"", "\"false\"") << true << QString();
    // The same settings as the shown row, but on a display other than the fake's, so no warning is
    // given.
    QTest::newRow("xfdesktop, another display")
        << QByteArray("xfdesktop") << QByteArrayList{} << xfconf << on << false << QString();
    // The settings folder follows the --profile argument. ShowHidden=false under [Behavior] does
    // not stop the warning, so only the [Desktop] section is taken into account.
    QTest::newRow("pcmanfm-qt, profile lxqt")
        << QByteArray("pcmanfm-qt") << QByteArrayList{"--desktop", "--profile=lxqt"}
        << QByteArray("pcmanfm-qt/lxqt/settings.conf")
        << QByteArray("[Behavior]\nShowHidden=false\n\n[Desktop]\nShowHidden=true\n") << true
        << pcmanfmSays;
    // Without --profile the settings come from the default profile folder.
    QTest::newRow("pcmanfm-qt, default profile")
        << QByteArray("pcmanfm-qt") << QByteArrayList{"--desktop"}
        << QByteArray("pcmanfm-qt/default/settings.conf")
        << QByteArray("[Desktop]\nShowHidden=true\n") << true << pcmanfmSays;
    QTest::newRow("pcmanfm-qt, not shown")
        << QByteArray("pcmanfm-qt") << QByteArrayList{"--desktop"}
        << QByteArray("pcmanfm-qt/default/settings.conf")
        << QByteArray("[Desktop]\nShowHidden=false\n") << true << QString();
    // Plasma: the Desktop's Folder View containment (its file, when the
    // shell does not answer on the session bus).
    const QByteArray folderView = "[Containments][1]\nplugin=org.kde.plasma.folder\n\n"
                                  "[Containments][1][General]\nshowHiddenFiles=true\n";
    QTest::newRow("plasmashell, shown")
        << QByteArray("plasmashell") << QByteArrayList{}
        << QByteArray("plasma-org.kde.plasma.desktop-appletsrc") << folderView << true
        << QStringLiteral(
               "The desktop (plasmashell) shows hidden files: hiding changes nothing you can see.");
    QTest::newRow("plasmashell, not shown")
        << QByteArray("plasmashell") << QByteArrayList{}
        << QByteArray("plasma-org.kde.plasma.desktop-appletsrc")
        << QByteArray(folderView).replace("=true", "=false") << true << QString();
    // Another folder's Folder View, or a panel, showing hidden files.
    QTest::newRow("plasmashell, a panel")
        << QByteArray("plasmashell") << QByteArrayList{}
        << QByteArray("plasma-org.kde.plasma.desktop-appletsrc")
        << QByteArray(folderView).replace("org.kde.plasma.folder", "org.kde.panel") << true
        << QString();
    // A file manager window is no desktop.
    QTest::newRow("pcmanfm-qt without its desktop")
        << QByteArray("pcmanfm-qt") << QByteArrayList{}
        << QByteArray("pcmanfm-qt/default/settings.conf")
        << QByteArray("[Desktop]\nShowHidden=true\n") << true << QString();
}

// Writes the settings under home/config, starts a fake process with that config, and then checks
// both the warning text and which desktop Running reports.
void TestHidingWarnings::runningDesktopShowsHiddenFiles() {
    QFETCH(QByteArray, program);
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, settingsFile);
    QFETCH(QByteArray, settings);
    QFETCH(bool, sameDisplay);
    QFETCH(QString, expected);
    ScratchFolder home;
    const QByteArray config = home.Path() + "/config";
    // section('/', 0, -2) drops the last path part, for example
    // config/pcmanfm-qt/lxqt/settings.conf gives config/pcmanfm-qt/lxqt, so the file's parent
    // folder exists before Touch writes it.
    QVERIFY(QDir().mkpath(QFile::decodeName(config + '/' + settingsFile).section('/', 0, -2)));
    QVERIFY(Touch(config, settingsFile, settings));

    // A real process of that name, this user's, on a display of its own.
    const FakeDesktopProcess fake(program, arguments, home.Path(), config);
    QVERIFY(fake.IsRunning());
    // Appending "-other" makes DISPLAY differ from the fake's display for rows that want another
    // display.
    const Variable ownDisplay("DISPLAY", sameDisplay ? fake.Display() : fake.Display() + "-other");
    // No session bus: a shell of the person running the tests stays out.
    const Variable noBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    QCOMPARE(HidingWarnings::HiddenFilesShown(), expected);
    const std::unique_ptr<DesktopIcons> found = DesktopIcons::Running();
    // A desktop is found only on the same display. A process of the file-manager program counts
    // only when it has arguments, and in these rows its arguments always include --desktop.
    QCOMPARE(found != nullptr, sameDisplay && (program != "pcmanfm-qt" || !arguments.isEmpty()));
    if (found)
        QCOMPARE(found->Name(), program);
}

// Each row gives the client name, its settings text, the Desktop path relative to the scratch
// home, and the client name expected in the warning (empty for none).
void TestHidingWarnings::syncedFolders_data() {
    QTest::addColumn<QByteArray>("client");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QString>("expected");
    // %1 stands for the scratch home.
    const QByteArray account = "[Accounts]\n0\\url=https://cloud.example.org\n"
                               "0\\Folders\\1\\localPath=%1/Nextcloud/\n"
                               "0\\Folders\\1\\targetPath=/\n"
                               "0\\Folders\\1\\paused=false\n";
    // Hidden files are explicitly left out of the sync, so a Desktop inside the synced folder is
    // at risk.
    QTest::newRow("hidden files left out")
        << QByteArray("Nextcloud") << account + "0\\Folders\\1\\ignoreHiddenFiles=true\n"
        << QByteArray("Nextcloud/Desktop") << QStringLiteral("Nextcloud");
    // No ignoreHiddenFiles key at all must count as leaving hidden files out.
    QTest::newRow("the client's default")
        << QByteArray("Nextcloud") << account << QByteArray("Nextcloud/Desktop")
        << QStringLiteral("Nextcloud");
    // The Desktop being the synced folder itself counts, not only a folder below it.
    QTest::newRow("the sync folder itself")
        << QByteArray("Nextcloud") << account << QByteArray("Nextcloud")
        << QStringLiteral("Nextcloud");
    QTest::newRow("hidden files synced")
        << QByteArray("Nextcloud") << account + "0\\Folders\\1\\ignoreHiddenFiles=false\n"
        << QByteArray("Nextcloud/Desktop") << QString();
    QTest::newRow("outside") << QByteArray("Nextcloud") << account << QByteArray("Desktop")
                             << QString();
    // The configured localPath ends in a slash, and a folder whose name only starts with the same
    // letters lies outside it.
    QTest::newRow("a name that only begins alike")
        << QByteArray("Nextcloud") << account << QByteArray("Nextcloud2/Desktop") << QString();
    // Placeholder folders sit under a different group, account index and folder number, and their
    // localPath has no trailing slash.
    QTest::newRow("virtual files folder")
        << QByteArray("Nextcloud")
        << QByteArray("[Accounts]\n1\\FoldersWithPlaceholders\\3\\localPath=%1/Cloud\n"
                      "1\\FoldersWithPlaceholders\\3\\ignoreHiddenFiles=true\n")
        << QByteArray("Cloud/Desktop") << QStringLiteral("Nextcloud");
    // Uses the same settings with the client name swapped, so the client's own config folder and
    // file name are exercised.
    QTest::newRow("ownCloud") << QByteArray("ownCloud")
                              << QByteArray(account).replace("Nextcloud", "ownCloud")
                              << QByteArray("ownCloud/Desktop") << QStringLiteral("ownCloud");
}

// Writes config/<client>/<client in lowercase>.cfg, for example config/ownCloud/owncloud.cfg, then
// asks both SyncedFolders and HidingWarnings about the row's Desktop path.
void TestHidingWarnings::syncedFolders() {
    QFETCH(QByteArray, client);
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, desktop);
    QFETCH(QString, expected);
    ScratchFolder home;
    QVERIFY(MakeFolder(home.Path(), "config") && MakeFolder(home.Path() + "/config", client));
    // replace changes the fetched copy in place, putting the scratch home wherever %1 stands.
    QVERIFY(Touch(home.Path() + "/config/" + client, client.toLower() + ".cfg",
                  settings.replace("%1", home.Path())));
    // Every candidate folder is created, so each row's Desktop path exists and the outcome depends
    // only on the settings.
    for (const QByteArray folder : {"Nextcloud", "Nextcloud2", "ownCloud", "Cloud", "Desktop"})
        QVERIFY(MakeFolder(home.Path(), folder));
    for (const QByteArray folder : {"Nextcloud", "Nextcloud2", "ownCloud", "Cloud"})
        QVERIFY(MakeFolder(home.Path() + '/' + folder, "Desktop"));
    const Variable config("XDG_CONFIG_HOME", home.Path() + "/config");
    const QByteArray path = home.Path() + '/' + desktop;
    const std::optional<SyncedFolders::Sync> sync = SyncedFolders::WithoutHiddenFiles(path);
    // A found sync is compared by client name; no sync compares as an empty string.
    QCOMPARE(sync ? sync->client : QString(), expected);
    const QString risk = HidingWarnings::SyncRisk(path);
    // The warning is empty exactly when no sync is found; otherwise it must name the client and
    // mention deletion on the server.
    QCOMPARE(risk.isEmpty(), expected.isEmpty());
    if (!expected.isEmpty()) {
        QVERIFY2(risk.contains(expected) && risk.contains(QStringLiteral("deleted on the server")),
                 qPrintable(risk));
    }
}

// The answer is kept per folder, is recognised through a link to that folder, and is written to a
// file under XDG_CONFIG_HOME.
void TestHidingWarnings::confirmationKept() {
    ScratchFolder home;
    QVERIFY(MakeFolder(home.Path(), "Desktop") && MakeFolder(home.Path(), "Other"));
    QVERIFY(MakeLink(home.Path(), "link", home.Path() + "/Desktop"));
    const Variable config("XDG_CONFIG_HOME", home.Path() + "/config");
    const QByteArray desktop = home.Path() + "/Desktop";
    // Nothing is confirmed before ConfirmHiding runs in a fresh config home.
    QVERIFY(!HidingWarnings::HidingConfirmed(desktop));
    QString why;
    QVERIFY2(HidingWarnings::ConfirmHiding(desktop, &why), qPrintable(why));
    QVERIFY(HidingWarnings::HidingConfirmed(desktop));
    // One folder however it is reached; no other folder.
    QVERIFY(HidingWarnings::HidingConfirmed(home.Path() + "/link"));
    QVERIFY(!HidingWarnings::HidingConfirmed(home.Path() + "/Other"));
    // Confirming a second folder must not drop the first confirmation.
    QVERIFY(HidingWarnings::ConfirmHiding(home.Path() + "/Other"));
    QVERIFY(HidingWarnings::HidingConfirmed(desktop));
    QVERIFY(QFile::exists(QFile::decodeName(home.Path() + "/config/hushtray/hushtray.conf")));
}
