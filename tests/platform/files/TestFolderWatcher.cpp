#include "TestFolderWatcher.h"

#include "fixtures/BindMount.h"
#include "fixtures/ScratchFolder.h"
#include "fixtures/TestFiles.h"
#include "platform/files/FolderWatcher.h"

#include <QFile>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace TestFiles;

namespace {

bool Append(const QByteArray &path, const QByteArray &text) {
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), std::size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

} // namespace

void TestFolderWatcher::changes_data() {
    QTest::addColumn<QByteArray>("what");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing") << QByteArray("nothing") << false;
    QTest::newRow("entry added") << QByteArray("add") << true;
    QTest::newRow("entry removed") << QByteArray("remove") << true;
    QTest::newRow("entry renamed") << QByteArray("rename") << true;
    QTest::newRow("entry hidden") << QByteArray("hide") << true;
    QTest::newRow("folder added") << QByteArray("folder") << true;
    QTest::newRow("launcher written") << QByteArray("launcher") << true;
    QTest::newRow("plain file written") << QByteArray("write") << false;
    QTest::newRow("inside a folder entry") << QByteArray("inside") << false;
}

void TestFolderWatcher::changes() {
    QFETCH(QByteArray, what);
    QFETCH(bool, changed);
    ScratchFolder dir;
    const QByteArray &folder = dir.Path();
    QVERIFY(Touch(folder, "notes.txt", "a"));
    QVERIFY(Touch(folder, "app.desktop", "[Desktop Entry]\nName=A\n"));
    QVERIFY(MakeFolder(folder, "Photos"));

    FolderWatcher watcher;
    QVERIFY(watcher.Watch(folder));
    QVERIFY(watcher.IsWatching());
    QCOMPARE(watcher.Path(), folder);
    // Nothing is known before the first mark.
    QVERIFY(watcher.ChangedSinceMark());
    watcher.Mark();
    QVERIFY(!watcher.ChangedSinceMark());

    const QByteArray at = folder + '/';
    if (what == "add")
        QVERIFY(Touch(folder, "new.txt"));
    else if (what == "remove")
        QCOMPARE(::unlink((at + "notes.txt").constData()), 0);
    else if (what == "rename")
        QCOMPARE(::rename((at + "notes.txt").constData(), (at + "other.txt").constData()), 0);
    else if (what == "hide")
        QCOMPARE(::rename((at + "notes.txt").constData(), (at + ".notes.txt").constData()), 0);
    else if (what == "folder")
        QVERIFY(MakeFolder(folder, "More"));
    else if (what == "launcher")
        QVERIFY(Append(at + "app.desktop", "Name[de]=B\n"));
    else if (what == "write")
        QVERIFY(Append(at + "notes.txt", "more"));
    else if (what == "inside")
        QVERIFY(Touch(at + "Photos", "holiday.jpg"));

    // Asked straight away, without the event loop running in between.
    QCOMPARE(watcher.ChangedSinceMark(), changed);
    // The answer stays until the next mark.
    QCOMPARE(watcher.ChangedSinceMark(), changed);
    watcher.Mark();
    QVERIFY(!watcher.ChangedSinceMark());
    // Watching the same folder again keeps what was seen.
    QVERIFY(watcher.Watch(folder));
    QVERIFY(!watcher.ChangedSinceMark());
}

void TestFolderWatcher::changedIsCalledFromTheEventLoop() {
    ScratchFolder dir;
    FolderWatcher watcher;
    int calls = 0;
    watcher.Changed = [&calls] { ++calls; };
    QVERIFY(watcher.Watch(dir.Path()));
    watcher.Mark();
    QVERIFY(Touch(dir.Path(), "a.txt"));
    QVERIFY(Touch(dir.Path(), "b.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(calls >= 1, 5000);
    QVERIFY(watcher.ChangedSinceMark());
}

void TestFolderWatcher::folderGoneCountsAsChanged() {
    ScratchFolder dir;
    const QByteArray folder = dir.Path() + "/Desktop";
    QVERIFY(MakeFolder(dir.Path(), "Desktop"));
    FolderWatcher watcher;
    QVERIFY(watcher.Watch(folder));
    watcher.Mark();

    // Moved away and another folder put in its place: the path no longer
    // leads to the watched folder.
    QCOMPARE(::rename(folder.constData(), (dir.Path() + "/Old").constData()), 0);
    QVERIFY(MakeFolder(dir.Path(), "Desktop"));
    QVERIFY(watcher.ChangedSinceMark());
    watcher.Mark();
    QVERIFY(watcher.ChangedSinceMark());
    // Watching again follows the new folder.
    QVERIFY(watcher.Watch(folder));
    watcher.Mark();
    QVERIFY(!watcher.ChangedSinceMark());

    // Removed.
    QCOMPARE(::rmdir(folder.constData()), 0);
    QVERIFY(watcher.ChangedSinceMark());
    QVERIFY(!watcher.IsWatching());
}

void TestFolderWatcher::unwatchableFolderIsAlwaysChanged() {
    ScratchFolder dir;
    FolderWatcher watcher;
    QVERIFY(!watcher.Watch(dir.Path() + "/missing"));
    QVERIFY(!watcher.IsWatching());
    watcher.Mark();
    QVERIFY(watcher.ChangedSinceMark());
    QVERIFY(Touch(dir.Path(), "file"));
    QVERIFY(!watcher.Watch(dir.Path() + "/file"));
    watcher.Mark();
    QVERIFY(watcher.ChangedSinceMark());
    watcher.Stop();
    QVERIFY(watcher.ChangedSinceMark());
}

void TestFolderWatcher::fuseFolderIsNeverWatched() {
    // inotify on a FUSE mount hears nothing of what is changed beneath it:
    // such a folder counts as not watched, so it is always read again.
    BindMount mount;
    if (!mount.IsMounted())
        QSKIP(qPrintable(QStringLiteral("No FUSE mount here: %1").arg(mount.Why())));
    FolderWatcher watcher;
    QVERIFY(!watcher.Watch(mount.Path()));
    watcher.Mark();
    QVERIFY(Touch(mount.Beneath(), "new.txt"));
    QVERIFY(QFile::exists(QFile::decodeName(mount.Path() + "/new.txt")));
    QVERIFY(watcher.ChangedSinceMark());
}

void TestFolderWatcher::linkPointedElsewhereIsAChange() {
    // A Desktop that is a link, pointed at another folder while watched: the
    // watcher says so from the event loop, not only when asked.
    ScratchFolder dir;
    QVERIFY(MakeFolder(dir.Path(), "deskA"));
    QVERIFY(MakeFolder(dir.Path(), "deskB"));
    const QByteArray link = dir.Path() + "/Desktop";
    QVERIFY(MakeLink(dir.Path(), "Desktop", "deskA"));
    FolderWatcher watcher;
    int calls = 0;
    watcher.Changed = [&calls] { ++calls; };
    QVERIFY(watcher.Watch(link));
    watcher.Mark();
    QVERIFY(!watcher.ChangedSinceMark());
    // ln -sfn: a new link renamed over the old one.
    QVERIFY(MakeLink(dir.Path(), "Desktop.new", "deskB"));
    QCOMPARE(::rename((dir.Path() + "/Desktop.new").constData(), link.constData()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(calls >= 1, 5000);
    QVERIFY(watcher.ChangedSinceMark());
    // Watching again follows the link to its new folder.
    QVERIFY(watcher.Watch(link));
    watcher.Mark();
    QVERIFY(!watcher.ChangedSinceMark());
}
