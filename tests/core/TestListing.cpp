/*
 * Tests how DesktopItems fills a list from a real scratch folder: which entries become rows, in
 * what order, and with what name, visibility and folder flag. It also covers how a fill is
 * bracketed and cancelled, and which folders are refused with an error. RecordingList stands in
 * for the list and keeps every row and the order of the calls it receives, so tests check both the
 * result and the sequence. init and cleanup save and restore HOME and XDG_CONFIG_HOME around each
 * test, because several tests point them at the scratch folder.
 */
#include "TestListing.h"

#include "core/DesktopItems.h"
#include "core/RowSink.h"
#include "fixtures/ScratchFolder.h"
#include "fixtures/TestFiles.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/DesktopFolderError.h"
#include "platform/files/FolderItem.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestFiles;

namespace {

// These overloads give a scratch folder or a text path as bytes in the file system's encoding, so
// both can be joined into one QByteArray path.
QByteArray Encoded(const ScratchFolder &dir) {
    return dir.Path();
}
QByteArray Encoded(const QString &path) {
    return QFile::encodeName(path);
}

// Records what the listing does to a list, row by row.
class RecordingList : public RowSink {
public:
    // Keeps exactly what AddRow received. item is null only in the stale rows that tests push in
    // themselves before a fill.
    struct Row {
        QString name;
        bool visible;
        bool isFolder;
        std::shared_ptr<FolderItem> item;
    };

    void DeleteAllRows() override {
        rows.clear();
        calls.append(QStringLiteral("DeleteAllRows"));
    }
    // True by default; withoutDisplayNames turns it off to check that no display name is built.
    bool WantsDisplayNames() const override { return wantsNames; }
    // The brackets of a fill, with the rows seen at each.
    void BeginFill() override { brackets.append(QStringLiteral("begin %1").arg(calls.size())); }
    void EndFill() override { brackets.append(QStringLiteral("end %1").arg(calls.size())); }
    void AddRow(const QString &name, bool visible, bool isFolder,
                std::shared_ptr<FolderItem> item) override {
        rows.push_back(Row{name, visible, isFolder, std::move(item)});
        calls.append(QStringLiteral("AddRow"));
    }

    // Compares by the items' file names rather than the shown names, so a launcher with its own
    // display name still compares by its file. It dereferences item, so it is only valid on rows
    // added by a fill.
    QList<QByteArray> FileNames() const {
        QList<QByteArray> names;
        for (const Row &row : rows)
            names.append(row.item->Name());
        return names;
    }

    std::vector<Row> rows;
    QStringList calls;
    QStringList brackets;
    bool wantsNames = true;
};

// The folder's entries in its own order, keeping only listed ones.
QList<QByteArray> ListedInOrder(const QByteArray &folder) {
    QList<QByteArray> names;
    for (const QByteArray &name : Entries(folder)) {
        if (DesktopItems::IsListedName(name))
            names.append(name);
    }
    return names;
}

// Writes a user-dirs.dirs file with the given desktop line, followed by a download line that
// points at the home folder.
void WriteUserDirs(const QByteArray &config, const QByteArray &desktopLine) {
    QDir().mkpath(QFile::decodeName(config));
    QFile file(QFile::decodeName(config + "/user-dirs.dirs"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# written by the test\n" + desktopLine + "\nXDG_DOWNLOAD_DIR=\"$HOME/\"\n");
}

} // namespace

// qgetenv returns a null array for an unset variable, which lets cleanup unset XDG_CONFIG_HOME
// instead of setting it to empty.
void TestListing::init() {
    mSavedHome = qgetenv("HOME");
    mSavedConfig = qgetenv("XDG_CONFIG_HOME");
}

void TestListing::cleanup() {
    qputenv("HOME", mSavedHome);
    if (mSavedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", mSavedConfig);
}

// Builds a folder, a plain file, a hidden file, a skipped name, a link to a folder and a dangling
// link. It checks the order and the flags of the rows, then hides everything through the rows' own
// items.
void TestListing::rows() {
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, "Notes.txt"));
    QVERIFY(Touch(folder, ".Secret.txt"));
    QVERIFY(MakeFolder(folder, "Photos"));
    QVERIFY(MakeFolder(folder, "Tool.app"));
    QVERIFY(MakeLink(folder, "To Photos", "Photos"));
    // The link's target does not exist, so it must list as a row that is not a folder.
    QVERIFY(MakeLink(folder, ".dangling", "nowhere"));

    RecordingList list;
    DesktopItems::FillList(list, folder);

    // Folders first (a link to one is one), then the rest, by the name
    // without its hiding dot.
    const QList<QByteArray> expected{"Photos", "To Photos", ".dangling", "Notes.txt",
                                     ".Secret.txt"};
    // ".dangling" comes before "Notes.txt", so the order is not by raw byte value, where uppercase
    // letters sort first.
    QCOMPARE(list.FileNames(), expected);
    for (const RecordingList::Row &row : list.rows) {
        const QByteArray name = row.item->Name();
        QCOMPARE(row.name, QFile::decodeName(name)); // hidden names keep their dot here
        QCOMPARE(row.visible, !name.startsWith('.'));
        QCOMPARE(row.isFolder, name == "Photos" || name == "To Photos");
        QCOMPARE(row.item->FolderPath(), folder);
    }
    // The list is emptied exactly once, before any row is added.
    QCOMPARE(list.calls.first(), QStringLiteral("DeleteAllRows"));
    QCOMPARE(list.calls.count(QStringLiteral("DeleteAllRows")), 1);

    // The rows' items hide and show the entries they stand for.
    std::vector<std::shared_ptr<FolderItem>> items;
    for (const RecordingList::Row &row : list.rows)
        items.push_back(row.item);
    // After HideAll, a second fill of the same folder must show every row as hidden.
    QVERIFY(DesktopItems::HideAll(items));
    DesktopItems::FillList(list, folder);
    for (const RecordingList::Row &row : list.rows)
        QVERIFY2(!row.visible, row.item->Name().constData());
    QVERIFY(Entries(folder).contains("Tool.app")); // never listed, never touched
}

// Each row gives one entry name and whether the fill lists it. "Demo.app" against "Demo.APP", and
// ".DS_Store" against ".ds_store", show that the skipped names match case-sensitively.
void TestListing::filter_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("listed");
    QTest::newRow("Notes.txt") << QByteArray("Notes.txt") << true;
    QTest::newRow(".DS_Store") << QByteArray(".DS_Store") << false;
    QTest::newRow(".$RECYCLE.BIN") << QByteArray(".$RECYCLE.BIN") << false;
    QTest::newRow("budget.$tmp") << QByteArray("budget.$tmp") << false;
    QTest::newRow("notes.apple.txt") << QByteArray("notes.apple.txt") << false;
    QTest::newRow("Demo.app") << QByteArray("Demo.app") << false;
    QTest::newRow("Demo.APP") << QByteArray("Demo.APP") << true;
    QTest::newRow(".ds_store (case-sensitive)") << QByteArray(".ds_store") << true;
    QTest::newRow("x.DS_y") << QByteArray("x.DS_y") << false;
    QTest::newRow("hidden") << QByteArray(".hidden") << true;
    // A name that is not valid UTF-8 is still listed.
    QTest::newRow("not UTF-8") << QByteArray("\xff.ap\xfe") << true;
}

// "Other" is always added, so a skipped name leaves exactly one row; for example, ".DS_Store"
// gives 1 and "Notes.txt" gives 2.
void TestListing::filter() {
    QFETCH(QByteArray, name);
    QFETCH(bool, listed);
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, name));
    QVERIFY(Touch(folder, "Other"));
    RecordingList list;
    DesktopItems::FillList(list, folder);
    QCOMPARE(list.FileNames().contains(name), listed);
    QVERIFY(list.FileNames().contains("Other"));
    QCOMPARE(list.rows.size(), std::size_t(listed ? 2 : 1));
}

// The stale row is dropped and nothing is added, so the only call is DeleteAllRows.
void TestListing::emptyDesktop() {
    ScratchFolder dir;
    RecordingList list;
    list.rows.push_back({QStringLiteral("stale"), true, false, nullptr});
    DesktopItems::FillList(list, Encoded(dir));
    QVERIFY(list.rows.empty());
    QCOMPARE(list.calls, QStringList{QStringLiteral("DeleteAllRows")});
}

// Filling twice gives 2 rows, not 4, because each fill starts with DeleteAllRows.
void TestListing::refillReplacesRows() {
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, "a"));
    QVERIFY(Touch(folder, ".b"));
    RecordingList list;
    DesktopItems::FillList(list, folder);
    DesktopItems::FillList(list, folder);
    QCOMPARE(list.rows.size(), std::size_t(2));
    QCOMPARE(list.calls, (QStringList{"DeleteAllRows", "AddRow", "AddRow", "DeleteAllRows",
                                      "AddRow", "AddRow"}));
}

void TestListing::displayNameFromLauncher() {
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, ".mail.desktop",
                  "[Desktop Entry]\nType=Application\nName=Mail\nName[fr]=Courriel\n"));
    // LC_ALL is set only around the fill, so the localized Name[fr] is the one that becomes the
    // row's name.
    qputenv("LC_ALL", "fr_FR.UTF-8");
    RecordingList list;
    DesktopItems::FillList(list, folder);
    qunsetenv("LC_ALL");
    QCOMPARE(list.rows.size(), std::size_t(1));
    QCOMPARE(list.rows[0].name, QStringLiteral("Courriel"));
    QCOMPARE(list.rows[0].visible, false); // the state comes from the file name
    QCOMPARE(list.rows[0].isFolder, false);
}

void TestListing::withoutDisplayNames() {
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, "mail.desktop", "[Desktop Entry]\nType=Application\nName=Mail\n"));
    QVERIFY(Touch(folder, ".notes.txt"));
    RecordingList list;
    list.wantsNames = false;
    DesktopItems::FillList(list, folder);
    QCOMPARE(list.rows.size(), std::size_t(2));
    for (const RecordingList::Row &row : list.rows) {
        // Only the items and their states: no name is made.
        QVERIFY(row.name.isEmpty());
        QCOMPARE(row.visible, !row.item->Name().startsWith('.'));
    }
    // Opened before the list is emptied, closed after the last row.
    QCOMPARE(list.brackets, (QStringList{QStringLiteral("begin 0"), QStringLiteral("end 3")}));

    // The fill is closed also when the listing fails.
    list.calls.clear();
    list.brackets.clear();
    try {
        DesktopItems::FillList(list, folder + "/missing");
        QFAIL("a missing folder was listed");
    } catch (const DesktopFolderError &) {
    }
    QCOMPARE(list.brackets, (QStringList{QStringLiteral("begin 0"), QStringLiteral("end 1")}));
}

void TestListing::namesKeepALeadingMark() {
    // U+FEFF at the start of a name is part of the name, not a byte-order
    // mark to drop: the two rows must not read the same, in the panel as in
    // hushctl.
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, "\xef\xbb\xbfnotes.txt"));
    QVERIFY(Touch(folder, "notes.txt"));
    QVERIFY(Touch(folder, ".\xef\xbb\xbfhidden"));
    RecordingList list;
    DesktopItems::FillList(list, folder);
    QStringList names;
    for (const RecordingList::Row &row : list.rows)
        names.append(row.name);
    // Sorted because only the set of names matters here, not the fill's order.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral(".\ufeffhidden"), QStringLiteral("notes.txt"),
                                 QStringLiteral("\ufeffnotes.txt")}));
}

void TestListing::folderContentsNotRead() {
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(MakeFolder(folder, "Projects"));
    QVERIFY(Touch(folder + "/Projects", "inside.txt"));
    QVERIFY(MakeFolder(folder + "/Projects", "deeper"));
    // With the subfolder unreadable, the fill still lists it as a folder, which shows that its
    // contents are never opened.
    QVERIFY(::chmod((folder + "/Projects").constData(), 0) == 0); // unreadable is fine
    RecordingList list;
    DesktopItems::FillList(list, folder);
    ::chmod((folder + "/Projects").constData(), 0755);
    QCOMPARE(list.FileNames(), QList<QByteArray>{"Projects"});
    QVERIFY(list.rows[0].isFolder);
}

// asked starts at 1 on the first call, so a stopAfter of 0 never matches and all 8 rows come. A
// stopAfter of 8 stops at the last entry and also gives 8.
void TestListing::cancel_data() {
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<int>("rows");
    QTest::newRow("never") << 0 << 8;
    QTest::newRow("after the first row") << 1 << 1;
    QTest::newRow("after three rows") << 3 << 3;
    QTest::newRow("after the last row") << 8 << 8;
}

void TestListing::cancel() {
    QFETCH(int, stopAfter);
    QFETCH(int, rows);
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    for (int i = 0; i < 8; ++i)
        QVERIFY(Touch(folder, "item" + QByteArray::number(i)));
    QVERIFY(Touch(folder, ".DS_Store")); // skipped entries ask nothing

    RecordingList list;
    int asked = 0;
    // The callback returns true to stop the fill; stopAfter 3 means the third call returns true
    // after the third listed entry.
    DesktopItems::FillList(list, folder, [&] {
        ++asked;
        return asked == stopAfter;
    });
    QCOMPARE(int(list.rows.size()), rows);
    QCOMPARE(asked, rows); // asked once after each listed entry read
    // The entries read before the stop are listed, in the listing's order.
    QList<QByteArray> read = ListedInOrder(folder).mid(0, rows);
    std::sort(read.begin(), read.end());
    QCOMPARE(list.FileNames(), read);
}

// A path is taken relative to the scratch root unless it starts with '/'. An empty path is the
// root itself, which holds the home folder.
void TestListing::desktopErrors_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing"
                             << "does not exist";
    QTest::newRow("a file") << "file"
                            << "is not a folder";
    QTest::newRow("the home folder") << "home"
                                     << "is your home folder";
    QTest::newRow("the home folder through a link") << "home-link"
                                                    << "is your home folder";
    QTest::newRow("above the home folder") << ""
                                           << "holds your home folder";
    QTest::newRow("the root folder") << "/"
                                     << "holds your home folder";
}

// HOME points at root/home, and a snapshot of it is taken before the fill, so a refused folder is
// shown to leave the home folder untouched.
void TestListing::desktopErrors() {
    QFETCH(QString, path);
    QFETCH(QString, message);
    ScratchFolder dir;
    const QByteArray root = Encoded(dir);
    QVERIFY(Touch(root, "file"));
    QVERIFY(MakeFolder(root, "home"));
    QVERIFY(Touch(root + "/home", "Documents"));
    QVERIFY(MakeLink(root, "home-link", "home"));
    qputenv("HOME", root + "/home");

    const QByteArray folder = path.startsWith('/') ? Encoded(path) : root + '/' + Encoded(path);
    const auto before = Snapshot(root + "/home");
    RecordingList list;
    list.rows.push_back({QStringLiteral("stale"), true, false, nullptr});
    try {
        DesktopItems::FillList(list, folder);
        QFAIL("the folder was listed");
    } catch (const DesktopFolderError &e) {
        const QString text = QString::fromUtf8(e.what());
        QVERIFY2(text.contains(message), qPrintable(text));
        // The message names the refused folder, and Folder() returns the same path as text.
        QVERIFY2(text.contains(QFile::decodeName(folder)), qPrintable(text));
        QCOMPARE(e.Folder(), QFile::decodeName(folder));
    }
    QVERIFY(list.rows.empty()); // emptied first, nothing added
    QCOMPARE(Snapshot(root + "/home"), before);
}

// Each row gives the user-dirs line (empty means no file is written), the expected Desktop
// relative to home, and the error text expected (empty when the folder can be listed).
void TestListing::desktopLocation_data() {
    QTest::addColumn<QByteArray>("userDirs");
    QTest::addColumn<QString>("folder"); // relative to the home folder
    QTest::addColumn<QString>("error");  // empty when the folder can be listed
    QTest::newRow("user dirs point at Bureau")
        << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Bureau\"") << "Bureau" << QString();
    QTest::newRow("no user dirs: ~/Desktop") << QByteArray() << "Desktop" << QString();
    QTest::newRow("user dirs point at the home folder")
        << QByteArray("XDG_DESKTOP_DIR=\"$HOME/\"") << ""
        << "is your home folder";
    QTest::newRow("user dirs point at a missing folder")
        << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"") << "Schreibtisch"
        << "does not exist";
}

// Both Bureau and Desktop exist with one distinct file each, so the file that is listed shows
// which folder the location resolved to.
void TestListing::desktopLocation() {
    QFETCH(QByteArray, userDirs);
    QFETCH(QString, folder);
    QFETCH(QString, error);
    ScratchFolder dir;
    const QByteArray home = Encoded(dir);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    if (!userDirs.isEmpty())
        WriteUserDirs(home + "/config", userDirs);
    QVERIFY(MakeFolder(home, "Bureau"));
    QVERIFY(Touch(home + "/Bureau", "on-bureau"));
    QVERIFY(MakeFolder(home, "Desktop"));
    QVERIFY(Touch(home + "/Desktop", "on-desktop"));
    QVERIFY(Touch(home, "Notes.txt"));
    const auto before = Snapshot(home);

    // cleanPath on both sides makes a trailing slash irrelevant; for example, an empty folder
    // gives home + "/", which cleans to home itself.
    const QString expected = QDir::cleanPath(QFile::decodeName(dir.Path()) + '/' + folder);
    QCOMPARE(QDir::cleanPath(QFile::decodeName(DesktopFolder::Location())), expected);

    RecordingList list;
    try {
        // With no folder given, FillList lists DesktopFolder::Location.
        DesktopItems::FillList(list);
        QVERIFY2(error.isEmpty(), "the Desktop folder was listed");
        QCOMPARE(list.FileNames(),
                 QList<QByteArray>{folder == "Bureau" ? "on-bureau" : "on-desktop"});
    } catch (const DesktopFolderError &e) {
        const QString text = QString::fromUtf8(e.what());
        QVERIFY2(!error.isEmpty(), qPrintable(text));
        QVERIFY2(text.contains(error), qPrintable(text));
        QVERIFY2(text.contains(QFile::decodeName(dir.Path())), qPrintable(text));
        QVERIFY(list.rows.empty());
    }
    QCOMPARE(Snapshot(home), before);
}
