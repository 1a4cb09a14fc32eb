#include "TestIconPlaces.h"

#include "core/IconPlaceKeeper.h"
#include "fixtures/FakeDesktopProcess.h"
#include "fixtures/ScratchFolder.h"
#include "fixtures/TestFiles.h"
#include "platform/desktops/linux/DesktopProcess.h"
#include "platform/desktops/linux/PcmanfmQtIcons.h"
#include "platform/desktops/linux/XfdesktopIcons.h"
#include "platform/files/IOException.h"
#include "platform/files/StateFolder.h"
#include "platform/session/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestFiles;

namespace {

QByteArray ReadAll(const QByteArray &path) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteAll(const QByteArray &path, const QByteArray &contents) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents) == contents.size();
}

// Lines of a desktop's file that Hushtray must leave exactly as they are:
// comments, settings of other groups, spacing, a line without its end.
const QByteArray kPcmanfmOther = "; written by hand\n"
                                 "[General]\n"
                                 "iconSize = 48\n"
                                 "\n"
                                 "[other%20item]\n"
                                 "pos=@Point(12 34)\n"
                                 "sticky=true\n";

} // namespace

void TestIconPlaces::pcmanfmNames_data() {
    QTest::addColumn<QByteArray>("name");
    // The group name as pcmanfm-qt (QSettings) writes it.
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("plain") << QByteArray("alpha") << QByteArray("alpha");
    QTest::newRow("space") << QByteArray("beta gamma") << QByteArray("beta%20gamma");
    QTest::newRow("equals") << QByteArray("x=y") << QByteArray("x%3Dy");
    QTest::newRow("brackets") << QByteArray("[br]") << QByteArray("%5Bbr%5D");
    QTest::newRow("latin-1") << QByteArray("R\xc3\xa9sum\xc3\xa9") << QByteArray("R%E9sum%E9");
    QTest::newRow("wide") << QByteArray("\xe6\x97\xa5\xe8\xa8\x98.txt")
                          << QByteArray("%U65E5%U8A18.txt");
    QTest::newRow("percent and backslash")
        << QByteArray("100% a\\b") << QByteArray("100%25%20a%5Cb");
    QTest::newRow("QSettings' own General") << QByteArray("General") << QByteArray("%General");
}

void TestIconPlaces::pcmanfmNames() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, header);
    ScratchFolder home;
    const QByteArray profile = home.Path() + "/pcmanfm-qt/lxqt";
    QVERIFY(MakeFolder(home.Path(), "pcmanfm-qt") &&
            MakeFolder(home.Path() + "/pcmanfm-qt", "lxqt"));
    PcmanfmQtIcons desktop(profile, nullptr);
    QCOMPARE(desktop.PlacesFile(), profile + "/desktop-items-0.conf");
    QCOMPARE(PcmanfmQtIcons::Escaped(name), header);
    QCOMPARE(PcmanfmQtIcons::Unescaped(header), name);

    // Read: the group as pcmanfm-qt wrote it, among others.
    const QByteArray before = kPcmanfmOther + "\n[" + header + "]\npos=@Point(500 60)\n";
    QVERIFY(WriteAll(desktop.PlacesFile(), before));
    const DesktopIcons::Places read = desktop.Read("/any/Desktop", {name, "absent"});
    QCOMPARE(read.size(), std::size_t(1));
    QCOMPARE(read.at(name), QByteArray("pos=@Point(500 60)\n"));

    // Write: only that line changes.
    desktop.Write("/any/Desktop", {{name, "pos=@Point(700 260)\n"}});
    QByteArray expected = before;
    expected.replace("pos=@Point(500 60)", "pos=@Point(700 260)");
    QCOMPARE(ReadAll(desktop.PlacesFile()), expected);

    // A missing group is added at the end, spelt so that QSettings (as
    // pcmanfm-qt reads it) finds the name.
    QVERIFY(WriteAll(desktop.PlacesFile(), kPcmanfmOther));
    desktop.Write("/any/Desktop", read);
    const QByteArray written = ReadAll(desktop.PlacesFile());
    QVERIFY(written.startsWith(kPcmanfmOther));
    QCOMPARE(written.mid(kPcmanfmOther.size()), "\n[" + header + "]\npos=@Point(500 60)\n");
    const QSettings settings(QFile::decodeName(desktop.PlacesFile()), QSettings::IniFormat);
    QCOMPARE(settings.value(QString::fromUtf8(name) + QStringLiteral("/pos")).toPoint(),
             QPoint(500, 60));
}

void TestIconPlaces::pcmanfmKeepsEverythingElse() {
    ScratchFolder home;
    PcmanfmQtIcons desktop(home.Path(), nullptr);
    // A file whose last line has no end, with CRLF lines and a group spelt
    // with lower-case hex digits and spaces around "=".
    const QByteArray before = "[a%3db]\r\n"
                              "pos = @Point(1 2)\r\n"
                              "[keep]\r\n"
                              "pos=@Point(3 4)";
    QVERIFY(WriteAll(desktop.PlacesFile(), before));
    QCOMPARE(desktop.Read("/D", {"a=b"}).at("a=b"), QByteArray("pos=@Point(1 2)\n"));
    desktop.Write("/D", {{"a=b", "pos=@Point(5 6)\n"}, {"new", "pos=@Point(7 8)\n"}});
    QCOMPARE(ReadAll(desktop.PlacesFile()), QByteArray("[a%3db]\r\n"
                                                       "pos=@Point(5 6)\r\n"
                                                       "[keep]\r\n"
                                                       "pos=@Point(3 4)\n"
                                                       "\n"
                                                       "[new]\n"
                                                       "pos=@Point(7 8)\n"));

    // pcmanfm-qt turns a name into text first: a name that is no valid
    // UTF-8 has no group of its own, and nothing is read or written for it.
    const QByteArray file = ReadAll(desktop.PlacesFile());
    const QByteArray bad = "bad\xff";
    QVERIFY(desktop.Read("/D", {bad}).empty());
    desktop.Write("/D", {{bad, "pos=@Point(1 1)\n"}});
    QCOMPARE(ReadAll(desktop.PlacesFile()), file);
    // Nor does a place bring in other keys or line ends.
    desktop.Write("/D", {{"keep", "sticky=true\npos=@Point(9 9)\r\n"}});
    QCOMPARE(ReadAll(desktop.PlacesFile()), file);
}

void TestIconPlaces::xfdesktopNames_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("kept");
    QTest::newRow("plain") << QByteArray("alpha") << true;
    QTest::newRow("space") << QByteArray("beta gamma") << true;
    QTest::newRow("equals") << QByteArray("x=y") << true;
    QTest::newRow("open bracket") << QByteArray("[draft") << true;
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9 \xff") << true;
    // xfdesktop reads a group's name up to the first "]", a line at a time.
    QTest::newRow("close bracket") << QByteArray("[br]") << false;
    QTest::newRow("line end") << QByteArray("two\nlines") << false;
    QTest::newRow("too long") << LongName(2100) << false;
}

void TestIconPlaces::xfdesktopNames() {
    QFETCH(QByteArray, name);
    QFETCH(bool, kept);
    ScratchFolder home;
    const QByteArray folder = home.Path() + "/xfce4/desktop";
    QVERIFY(MakeFolder(home.Path(), "xfce4") && MakeFolder(home.Path() + "/xfce4", "desktop"));
    XfdesktopIcons desktop(home.Path(), nullptr);
    const QByteArray rc = folder + "/icons.screen0-1024x600.rc";
    const QByteArray before = "[xfdesktop-version-4.10.3+-rcfile_format]\n4.10.3+=true\n\n"
                              "[/home/me/Desktop/other]\nrow=1\ncol=2\n\n";
    QVERIFY(WriteAll(rc, before));
    QCOMPARE(desktop.PlacesFile(), rc);

    // The desktop's folder may be given with a trailing slash.
    desktop.Write("/home/me/Desktop/", {{name, "row=3\ncol=5\n"}});
    const QByteArray written = ReadAll(rc);
    if (!kept) {
        QCOMPARE(written, before);
        QVERIFY(desktop.Read("/home/me/Desktop", {name}).empty());
        return;
    }
    QCOMPARE(written, before + "[/home/me/Desktop/" + name + "]\nrow=3\ncol=5\n");
    QCOMPARE(desktop.Read("/home/me/Desktop", {name, "other", "absent"}),
             (DesktopIcons::Places{{name, "row=3\ncol=5\n"}, {"other", "row=1\ncol=2\n"}}));
    // Only the wanted values change when the group is there.
    desktop.Write("/home/me/Desktop", {{name, "row=0\ncol=8\n"}});
    QCOMPARE(ReadAll(rc), before + "[/home/me/Desktop/" + name + "]\nrow=0\ncol=8\n");
    // A group that lacks one of the keys gives no place.
    QVERIFY(WriteAll(rc, "[/home/me/Desktop/" + name + "]\nrow=3\n"));
    QVERIFY(desktop.Read("/home/me/Desktop", {name}).empty());
}

void TestIconPlaces::xfdesktopPlacesFile() {
    ScratchFolder home;
    const QByteArray folder = home.Path() + "/xfce4/desktop";
    QVERIFY(MakeFolder(home.Path(), "xfce4") && MakeFolder(home.Path() + "/xfce4", "desktop"));
    XfdesktopIcons desktop(home.Path(), nullptr);
    QCOMPARE(desktop.PlacesFile(), QByteArray());
    // Without the link: the newest file of the pattern.
    QVERIFY(Touch(folder, "icons.screen0-800x600.rc"));
    QVERIFY(Touch(folder, "icons.screen0-1920x1080.rc"));
    QVERIFY(Touch(folder, "icons.screen1-640x480.rc"));
    QVERIFY(Touch(folder, "notes.rc"));
    const QByteArray older = folder + "/icons.screen0-800x600.rc";
    struct timespec times[2] = {{1000000, 0}, {1000000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, older.constData(), times, 0), 0);
    QCOMPARE(desktop.PlacesFile(), folder + "/icons.screen0-1920x1080.rc");
    // The link xfdesktop leaves to the file it wrote last wins, by full path
    // or by name.
    QVERIFY(MakeLink(folder, "icons.screen.latest.rc", older));
    QCOMPARE(desktop.PlacesFile(), older);
    QCOMPARE(::unlink((folder + "/icons.screen.latest.rc").constData()), 0);
    QVERIFY(MakeLink(folder, "icons.screen.latest.rc", "icons.screen0-800x600.rc"));
    QCOMPARE(desktop.PlacesFile(), older);
    // A link that leads elsewhere or to another kind of file is not followed.
    for (const QByteArray &target :
         {QByteArray("/etc/passwd"), home.Path() + "/icons.screen0-1x1.rc",
          QByteArray("notes.rc")}) {
        QCOMPARE(::unlink((folder + "/icons.screen.latest.rc").constData()), 0);
        QVERIFY(MakeLink(folder, "icons.screen.latest.rc", target));
        QCOMPARE(desktop.PlacesFile(), folder + "/icons.screen0-1920x1080.rc");
    }
}

void TestIconPlaces::linksAndModes() {
    ScratchFolder home;
    PcmanfmQtIcons desktop(home.Path(), nullptr);
    // A link in place of the desktop's file is neither read nor written
    // through, and what it points at stays as it was.
    QVERIFY(Touch(home.Path(), "elsewhere.conf", "[alpha]\npos=@Point(1 1)\n"));
    QVERIFY(MakeLink(home.Path(), "desktop-items-0.conf", home.Path() + "/elsewhere.conf"));
    QVERIFY_THROWS_EXCEPTION(IOException, desktop.Read("/D", {"alpha"}));
    QVERIFY_THROWS_EXCEPTION(IOException, desktop.Write("/D", {{"alpha", "pos=@Point(2 2)\n"}}));
    QCOMPARE(ReadAll(home.Path() + "/elsewhere.conf"), QByteArray("[alpha]\npos=@Point(1 1)\n"));
    QCOMPARE(Describe(home.Path(), "desktop-items-0.conf").left(4), QByteArray("link"));

    // The file keeps its mode; no temporary file is left.
    QCOMPARE(::unlink((home.Path() + "/desktop-items-0.conf").constData()), 0);
    QVERIFY(Touch(home.Path(), "desktop-items-0.conf", "[alpha]\npos=@Point(1 1)\n"));
    QCOMPARE(::chmod((home.Path() + "/desktop-items-0.conf").constData(), 0640), 0);
    desktop.Write("/D", {{"alpha", "pos=@Point(2 2)\n"}});
    struct stat st;
    QCOMPARE(::stat((home.Path() + "/desktop-items-0.conf").constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QCOMPARE(Entries(home.Path()).size(), 2);
    // A file that is not there yet is made, the user's alone.
    ScratchFolder fresh;
    PcmanfmQtIcons empty(fresh.Path(), nullptr);
    empty.Write("/D", {{"alpha", "pos=@Point(2 2)\n"}});
    QCOMPARE(ReadAll(empty.PlacesFile()), QByteArray("[alpha]\npos=@Point(2 2)\n"));
    QCOMPARE(::stat(empty.PlacesFile().constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
}

void TestIconPlaces::keptAcrossHideAndShow() {
    ScratchFolder home;
    QVERIFY(MakeFolder(home.Path(), "Desktop"));
    const QByteArray desktopFolder = home.Path() + "/Desktop";
    for (const QByteArray name : {"alpha", "beta", "gamma", "caf\xe9"})
        QVERIFY(Touch(desktopFolder, name));
    QVERIFY(MakeFolder(home.Path(), "xfce4") && MakeFolder(home.Path() + "/xfce4", "desktop"));
    const QByteArray rc = home.Path() + "/xfce4/desktop/icons.screen0-1024x600.rc";
    const QByteArray group = '[' + desktopFolder + '/';
    QVERIFY(WriteAll(rc, "[xfdesktop-version-4.10.3+-rcfile_format]\n4.10.3+=true\n\n" + group +
                             "alpha]\nrow=0\ncol=5\n\n" + group + "beta]\nrow=2\ncol=7\n\n" +
                             group + "gamma]\nrow=1\ncol=1\n\n" + group +
                             "caf\xe9]\nrow=4\ncol=4\n\n"));
    const QByteArray state = home.Path() + "/state";
    auto keeper = [&] {
        return IconPlaceKeeper(std::make_unique<XfdesktopIcons>(home.Path(), nullptr), state);
    };
    QVERIFY(keeper().Keep(desktopFolder, {"alpha", "beta", "caf\xe9"}));
    const QByteArray kept = IconPlaceKeeper::FileName(desktopFolder);
    QVERIFY(StateFolder::Contains(state, kept));

    // While they are hidden the desktop writes its file anew without them,
    // and the person moves gamma.
    const QByteArray rewritten = "[xfdesktop-version-4.10.3+-rcfile_format]\n4.10.3+=true\n\n" +
                                 group + "gamma]\nrow=3\ncol=6\n\n";
    QVERIFY(WriteAll(rc, rewritten));

    // Showing beta puts back beta alone; the others stay kept.
    QVERIFY(keeper().PutBack(desktopFolder, {"beta"}));
    QCOMPARE(ReadAll(rc), rewritten + group + "beta]\nrow=2\ncol=7\n");
    QVERIFY(StateFolder::Contains(state, kept));
    // A show of an item that was never kept changes nothing.
    QVERIFY(keeper().PutBack(desktopFolder, {"gamma", "beta"}));
    QCOMPARE(ReadAll(rc), rewritten + group + "beta]\nrow=2\ncol=7\n");
    // The rest come back where they stood; gamma stays where it was moved,
    // and the kept file goes with its last places.
    QVERIFY(keeper().PutBack(desktopFolder, {"alpha", "caf\xe9"}));
    QCOMPARE(ReadAll(rc), rewritten + group + "beta]\nrow=2\ncol=7\n\n" + group +
                              "alpha]\nrow=0\ncol=5\n\n" + group + "caf\xe9]\nrow=4\ncol=4\n");
    QVERIFY(!StateFolder::Contains(state, kept));

    // Without a desktop nothing is kept.
    QVERIFY(IconPlaceKeeper(nullptr, state).Keep(desktopFolder, {"alpha"}));
    QVERIFY(!StateFolder::Contains(state, kept));
}

void TestIconPlaces::keptPlacesOfAnotherDesktop() {
    ScratchFolder home;
    QVERIFY(MakeFolder(home.Path(), "Desktop"));
    const QByteArray desktopFolder = home.Path() + "/Desktop";
    QVERIFY(Touch(desktopFolder, "alpha"));
    const QByteArray conf = home.Path() + "/desktop-items-0.conf";
    QVERIFY(WriteAll(conf, "[alpha]\npos=@Point(500 60)\n"));
    const QByteArray state = home.Path() + "/state";
    QVERIFY(IconPlaceKeeper(std::make_unique<PcmanfmQtIcons>(home.Path(), nullptr), state)
                .Keep(desktopFolder, {"alpha"}));
    // The person changed desktops meanwhile: xfdesktop gets no pcmanfm-qt
    // place, and the kept place is used up all the same.
    QVERIFY(MakeFolder(home.Path(), "xfce4") && MakeFolder(home.Path() + "/xfce4", "desktop"));
    const QByteArray rc = home.Path() + "/xfce4/desktop/icons.screen0-1024x600.rc";
    QVERIFY(WriteAll(rc, "[x]\nrow=1\ncol=1\n"));
    QVERIFY(IconPlaceKeeper(std::make_unique<XfdesktopIcons>(home.Path(), nullptr), state)
                .PutBack(desktopFolder, {"alpha"}));
    QCOMPARE(ReadAll(rc), QByteArray("[x]\nrow=1\ncol=1\n"));
    QVERIFY(!StateFolder::Contains(state, IconPlaceKeeper::FileName(desktopFolder)));
}

void TestIconPlaces::damagedKeptPlaces() {
    ScratchFolder home;
    QVERIFY(MakeFolder(home.Path(), "Desktop"));
    const QByteArray desktopFolder = home.Path() + "/Desktop";
    QVERIFY(WriteAll(home.Path() + "/desktop-items-0.conf", "[alpha]\npos=@Point(500 60)\n"));
    QVERIFY(MakeFolder(home.Path(), "state"));
    const QByteArray state = home.Path() + "/state";
    const QByteArray kept = IconPlaceKeeper::FileName(desktopFolder);
    for (const QByteArray &damaged :
         {QByteArray("not json"), QByteArray(R"({"format": "hushtray hide record"})"),
          QByteArray("{\"format\":\"hushtray icon places\",\"version\":1,\"desktop\":\"/else\","
                     "\"program\":\"pcmanfm-qt\",\"places\":{}}")}) {
        ::unlink((state + '/' + kept).constData());
        QVERIFY(Touch(state, kept, damaged));
        IconPlaceKeeper keeper(std::make_unique<PcmanfmQtIcons>(home.Path(), nullptr), state);
        QVERIFY(!keeper.Keep(desktopFolder, {"alpha"}));
        QVERIFY(!keeper.PutBack(desktopFolder, {"alpha"}));
        QCOMPARE(ReadAll(state + '/' + kept), damaged);
    }
}

void TestIconPlaces::onlyTheFolderTheDesktopShows() {
    // pcmanfm-qt runs on this display, showing ~/Bureau as its Desktop
    // (user-dirs.dirs of its configuration folder); its places name items by
    // file name alone.
    ScratchFolder home;
    const QByteArray config = home.Path() + "/config";
    QVERIFY(QDir().mkpath(QFile::decodeName(config + "/pcmanfm-qt/lxqt")));
    QVERIFY(Touch(config, "user-dirs.dirs",
                  "# written by xdg-user-dirs-update\n"
                  "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"));
    QVERIFY(Touch(config + "/pcmanfm-qt/lxqt", "desktop-items-0.conf",
                  "[alpha]\npos=@Point(500 60)\n"));
    QVERIFY(MakeFolder(home.Path(), "Bureau") && MakeFolder(home.Path(), "Other"));
    QVERIFY(MakeLink(home.Path(), "link", home.Path() + "/Bureau"));
    const FakeDesktopProcess fake("pcmanfm-qt", {"--desktop", "--profile=lxqt"}, home.Path(),
                                  config);
    QVERIFY(fake.IsRunning());
    const std::unique_ptr<PcmanfmQtIcons> desktop = PcmanfmQtIcons::Running();
    QVERIFY(desktop);
    QCOMPARE(desktop->PlacesFile(), config + "/pcmanfm-qt/lxqt/desktop-items-0.conf");
    QCOMPARE(desktop->Read(home.Path() + "/Bureau", {"alpha"}).size(), std::size_t(1));
    QCOMPARE(desktop->Read(home.Path() + "/link", {"alpha"}).size(), std::size_t(1));
    // Another folder's "alpha" is not the desktop's: nothing is read, and
    // nothing is written or restarted for it.
    QVERIFY(desktop->Read(home.Path() + "/Other", {"alpha"}).empty());
    desktop->PutBack(home.Path() + "/Other", {{"alpha", "pos=@Point(1 1)\n"}});
    QCOMPARE(ReadAll(desktop->PlacesFile()), QByteArray("[alpha]\npos=@Point(500 60)\n"));
    QVERIFY(fake.IsRunning());
}

void TestIconPlaces::aDesktopRunsAfterAShow_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("onStop");
    QTest::addColumn<int>("endingMs");
    QTest::addColumn<int>("waitMs");
    using Kind = FakeDesktopProcess::OnStop::Kind;
    // The wait for the desktop's end is the program's own (0) or made short,
    // so that a desktop that ends later than it can be seen in a moment.
    QTest::newRow("pcmanfm-qt ends at once")
        << QByteArray("pcmanfm-qt") << int(Kind::End) << 0 << 0;
    QTest::newRow("pcmanfm-qt ends slowly")
        << QByteArray("pcmanfm-qt") << int(Kind::EndSlowly) << 3500 << 0;
    QTest::newRow("pcmanfm-qt ends after the wait")
        << QByteArray("pcmanfm-qt") << int(Kind::EndSlowly) << 900 << 600;
    QTest::newRow("pcmanfm-qt keeps running with windows of its own")
        << QByteArray("pcmanfm-qt") << int(Kind::KeepRunning) << 0 << 600;
    QTest::newRow("xfdesktop ends slowly")
        << QByteArray("xfdesktop") << int(Kind::EndSlowly) << 3500 << 0;
    QTest::newRow("xfdesktop ends after the wait")
        << QByteArray("xfdesktop") << int(Kind::EndSlowly) << 900 << 600;
}

void TestIconPlaces::aDesktopRunsAfterAShow() {
    // The desktop is stopped before its file is written and started again
    // after. One that takes its time to end (a loaded machine) must not take
    // the request to start again while it ends, and end with it: the person
    // would be left without a desktop.
    QFETCH(QByteArray, program);
    QFETCH(int, onStop);
    QFETCH(int, endingMs);
    QFETCH(int, waitMs);
    ScratchFolder home;
    const QByteArray config = home.Path() + "/config";
    const QByteArray desktopFolder = home.Path() + "/Desktop";
    QVERIFY(MakeFolder(home.Path(), "config") && MakeFolder(home.Path(), "Desktop"));
    QVERIFY(Touch(desktopFolder, "alpha"));
    const bool pcmanfm = program == "pcmanfm-qt";
    QByteArray file;
    QByteArray ours;
    QByteArray its;
    if (pcmanfm) {
        QVERIFY(QDir().mkpath(QFile::decodeName(config + "/pcmanfm-qt/default")));
        file = config + "/pcmanfm-qt/default/desktop-items-0.conf";
        ours = "[alpha]\npos=@Point(500 60)\n";
        its = "[alpha]\npos=@Point(0 0)\n";
    } else {
        QVERIFY(QDir().mkpath(QFile::decodeName(config + "/xfce4/desktop")));
        file = config + "/xfce4/desktop/icons.screen0-1024x600.rc";
        const QByteArray group = '[' + desktopFolder + "/alpha]\n";
        ours = group + "row=2\ncol=7\n";
        its = group + "row=0\ncol=0\n";
    }
    QVERIFY(WriteAll(file, its));
    FakeDesktopProcess::OnStop stop;
    stop.kind = FakeDesktopProcess::OnStop::Kind(onStop);
    stop.endingMs = endingMs;
    // While it ends it writes its file with the places it gave the icons.
    stop.file = file;
    stop.contents = its;
    const FakeDesktopProcess fake(program, pcmanfm ? QByteArrayList{"--desktop"} : QByteArrayList{},
                                  home.Path(), config, stop);
    QVERIFY(fake.IsRunning());
    QVERIFY(fake.ShowsDesktop());
    std::unique_ptr<IniDesktopIcons> desktop;
    if (pcmanfm)
        desktop = PcmanfmQtIcons::Running();
    else
        desktop = XfdesktopIcons::Running();
    QVERIFY(desktop);
    QCOMPARE(desktop->PlacesFile(), file);
    QStringList logged;
    SystemLog::SetSinkForTesting([&logged](const QString &entry) { logged.append(entry); });
    if (waitMs > 0)
        IniDesktopIcons::SetEndWait(std::chrono::milliseconds(waitMs));
    const auto placeKeys =
        pcmanfm ? QByteArray("pos=@Point(500 60)\n") : QByteArray("row=2\ncol=7\n");
    desktop->PutBack(desktopFolder, {{"alpha", placeKeys}});
    IniDesktopIcons::SetEndWait({});
    SystemLog::SetSinkForTesting({});

    // A desktop runs, with the places put back, and goes on running once
    // the old one has surely ended.
    QTRY_VERIFY_WITH_TIMEOUT(fake.ShowsDesktop(), 3000);
    QTest::qWait(endingMs > 0 ? 300 : 0);
    QVERIFY2(fake.ShowsDesktop(), fake.Log().join('\n').constData());
    QCOMPARE(ReadAll(file), ours);
    // A desktop still running after the wait is said in the system log.
    QCOMPARE(logged.filter(QStringLiteral("did not end within")).size(), waitMs > 0 ? 1 : 0);
}
