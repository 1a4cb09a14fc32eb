/*
 * Tests FolderItem, FolderListing and DesktopEntryName against real folders made in a
 * ScratchFolder or a mounted FAT file system. Each test builds entries with the TestFiles helpers
 * and takes a Snapshot. It finds the item through a fresh FolderListing, as Listed does, acts on
 * it, then compares both the folder and the item's own state. Most rename rows run twice, with the
 * no-replace fallback forced off and on. cleanup clears that switch and the birth-time switch
 * after each test, so one test's setting never reaches the next.
 */
#include "TestFolderItem.h"

#include "fixtures/FatMount.h"
#include "fixtures/ScratchFolder.h"
#include "fixtures/TestFiles.h"
#include "platform/files/DesktopEntryName.h"
#include "platform/files/FolderItem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/IOException.h"

#include <QFile>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>

using namespace TestFiles;

namespace {

// Entry kinds Make can build; data rows carry them as int, and the tests turn them back with
// Kind(kind).
enum class Kind { File, Folder, Link, DanglingLink };

// Returns the scratch folder's path bytes unchanged, the form FolderListing and FolderItem take.
QByteArray Encoded(const ScratchFolder &dir) {
    return dir.Path();
}

// Makes an entry of kind; a link points at a file "target.txt" made beside it.
bool Make(const QByteArray &folder, const QByteArray &name, Kind kind) {
    // Returns false as soon as a helper fails, so a QVERIFY around Make stops the test before any
    // rename.
    switch (kind) {
    case Kind::File:
        return Touch(folder, name, "content of " + name);
    case Kind::Folder:
        // The folder gets a file inside so it is not empty; the empty-folder target in
        // renameNeverReplaces is made with MakeFolder instead.
        return MakeFolder(folder, name) && Touch(folder + '/' + name, "inside");
    case Kind::Link:
        // The target file is made first, so a Link row's snapshot holds target.txt as well as the
        // link, and the rename must leave it alone.
        return Touch(folder, "target.txt", "target") && MakeLink(folder, name, "target.txt");
    case Kind::DanglingLink:
        return MakeLink(folder, name, "nowhere");
    }
    // Reached only for a value outside the enum; false then fails the caller's QVERIFY.
    return false;
}

// Gives the words used in row tags, e.g. "dangling link plain (fallback)".
const char *KindName(Kind kind) {
    switch (kind) {
    case Kind::File:
        return "file";
    case Kind::Folder:
        return "folder";
    case Kind::Link:
        return "link";
    case Kind::DanglingLink:
        return "dangling link";
    }
    return "";
}

// The item of name, found through a listing of folder as the Desktop
// listing finds it.
std::shared_ptr<FolderItem> Listed(const QByteArray &folder, const QByteArray &name) {
    // Each call lists the folder afresh, so the item reflects the folder at that moment, not an
    // earlier listing.
    const FolderListing listing(folder);
    // Items are numbered from 1 through Count(); the listing test shows Item(0) throws
    // std::out_of_range. Names are compared byte for byte, so non-UTF-8 names match exactly. No
    // match returns nullptr, which callers check with QVERIFY(item).
    for (int i = 1; i <= listing.Count(); ++i) {
        if (listing.Item(i)->Name() == name)
            return listing.Item(i);
    }
    return nullptr;
}

} // namespace

// Qt Test calls this after each test function even when a QVERIFY failed and returned early, so
// the static switches are cleared here rather than at the end of each test.
void TestFolderItem::cleanup() {
    FolderItem::SetNoReplaceFallbackForced(false);
    FolderItem::SetBirthTimeIgnoredForTesting(false);
}

// Builds 2 fallback settings × 4 kinds × 5 name pairs = 40 rows; each pair hides or shows a name
// by adding or removing a leading dot.
void TestFolderItem::rename_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fallback");

    const struct {
        const char *tag;
        QByteArray from;
        QByteArray to;
    } names[] = {
        {"plain", "Notes.txt", ".Notes.txt"},
        {"multi-byte",
         ".R\xc3\xa9sum\xc3\xa9 \xc3\xbc"
         "ber.txt",
         "R\xc3\xa9sum\xc3\xa9 \xc3\xbc"
         "ber.txt"},
        {"not UTF-8", "bad\xff\xfe name\x80", ".bad\xff\xfe name\x80"},
        {"leading dots", "..notes", ".notes"},
        {"255 bytes", LongName(254, ".txt"), "." + LongName(254, ".txt")},
    };
    // Fallback is the outer loop, so every kind and name pair is tried once with the normal rename
    // and once with the forced fallback.
    for (const bool fallback : {false, true}) {
        for (const Kind kind : {Kind::File, Kind::Folder, Kind::Link, Kind::DanglingLink}) {
            for (const auto &n : names) {
                QTest::addRow("%s %s%s", KindName(kind), n.tag, fallback ? " (fallback)" : "")
                    << n.from << n.to << int(kind) << fallback;
            }
        }
    }
}

void TestFolderItem::rename() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(int, kind);
    QFETCH(bool, fallback);

    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    // The int column is turned back into Kind here; Make builds the entry under the from name.
    QVERIFY(Make(folder, from, Kind(kind)));
    // Taken before the fallback switch is set, so only SetName runs under the forced path.
    const auto before = Snapshot(folder);
    FolderItem::SetNoReplaceFallbackForced(fallback);

    // The item comes from a listing, the same route the Desktop listing uses, not from a path.
    const std::shared_ptr<FolderItem> item = Listed(folder, from);
    QVERIFY(item);
    // A name handed out before keeps its bytes, though the item's own name
    // may be rewritten in place.
    const QByteArray handedOut = item->Name();
    item->SetName(to);

    // After the rename, the item's name, the folder on disk and NativePath must all agree on the
    // new name.
    QCOMPARE(item->Name(), to);
    QCOMPARE(handedOut, from);
    // Snapshot acts as a map keyed by entry name: the old key's value moves to the new key and
    // nothing else changes. For a Link row, target.txt keeps its own key untouched.
    auto expected = before;
    expected[to] = expected[from]; // same entry (inode), same content or target
    expected.erase(from);
    QCOMPARE(Snapshot(folder), expected);
    // NativePath is the folder path, a slash and the current name, e.g. folder + "/.Notes.txt"
    // after hiding "Notes.txt".
    QCOMPARE(item->NativePath(), folder + '/' + to);

    // And back, through the same item.
    item->SetName(from);
    // Renaming back restores the exact first snapshot, including the same entry, so neither
    // direction makes a copy.
    QCOMPARE(item->Name(), from);
    QCOMPARE(handedOut, from);
    QCOMPARE(Snapshot(folder), before);
}

// Builds 2 × (4 × 3 + 1) = 26 rows; targetKind -1 stands for an empty folder, made with MakeFolder
// in the test.
void TestFolderItem::renameNeverReplaces_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("targetKind");
    QTest::addColumn<bool>("fallback");
    for (const bool fallback : {false, true}) {
        for (const Kind kind : {Kind::File, Kind::Folder, Kind::Link, Kind::DanglingLink}) {
            for (const Kind target : {Kind::File, Kind::Folder, Kind::DanglingLink}) {
                QTest::addRow("%s onto %s%s", KindName(kind), KindName(target),
                              fallback ? " (fallback)" : "")
                    << int(kind) << int(target) << fallback;
            }
        }
        // A plain rename would replace an empty folder: the check must catch it.
        QTest::addRow("folder onto empty folder%s", fallback ? " (fallback)" : "")
            << int(Kind::Folder) << -1 << fallback;
    }
}

void TestFolderItem::renameNeverReplaces() {
    QFETCH(int, kind);
    QFETCH(int, targetKind);
    QFETCH(bool, fallback);

    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Make(folder, "Report", Kind(kind)));
    // MakeFolder leaves the folder empty, the one case where a plain rename of a folder onto it
    // would succeed.
    if (targetKind < 0)
        QVERIFY(MakeFolder(folder, ".Report"));
    else
        QVERIFY(Make(folder, ".Report", Kind(targetKind)));
    const auto before = Snapshot(folder);
    FolderItem::SetNoReplaceFallbackForced(fallback);

    const std::shared_ptr<FolderItem> item = Listed(folder, "Report");
    QVERIFY(item);
    try {
        item->SetName(".Report");
        // Reached only if SetName returned without throwing, i.e. the existing ".Report" could
        // have been replaced.
        QFAIL("the rename replaced an existing entry");
    } catch (const IOException &e) {
        QCOMPARE(e.ErrorNumber(), EEXIST);
        // Both "Report" and ".Report" contain this text, so the message passes if it names either
        // entry.
        QVERIFY2(QByteArray(e.what()).contains("Report"), e.what());
    }
    // A failed rename leaves the item's name and every entry in the folder as they were.
    QCOMPARE(item->Name(), QByteArray("Report"));
    QCOMPARE(Snapshot(folder), before);
}

// An empty existing means no second entry is made; error 0 means the rename must succeed. FAT
// compares names without regard to case, so ".a" blocks ".A" and "B" blocks "b", and each of those
// rows expects EEXIST.
void TestFolderItem::renameWithoutHardLinks_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("error");
    QTest::newRow("hide file") << QByteArray("Notes.txt") << false << QByteArray()
                               << QByteArray(".Notes.txt") << 0;
    QTest::newRow("show file") << QByteArray(".Notes.txt") << false << QByteArray()
                               << QByteArray("Notes.txt") << 0;
    QTest::newRow("hide folder") << QByteArray("Dir") << true << QByteArray() << QByteArray(".Dir")
                                 << 0;
    QTest::newRow("hide file over its hidden twin")
        << QByteArray("A") << false << QByteArray(".A") << QByteArray(".A") << EEXIST;
    QTest::newRow("hide file over a name in other case")
        << QByteArray("A") << false << QByteArray(".a") << QByteArray(".A") << EEXIST;
    QTest::newRow("show file over a name in other case")
        << QByteArray(".b") << false << QByteArray("B") << QByteArray("b") << EEXIST;
    QTest::newRow("hide folder over a name in other case")
        << QByteArray("Dir") << true << QByteArray(".DIR") << QByteArray(".Dir") << EEXIST;
}

void TestFolderItem::renameWithoutHardLinks() {
    // FAT sticks and some FUSE and network mounts refuse both the no-replace
    // rename and a second link; hiding must still work there, and still
    // never replace an entry.
    QFETCH(QByteArray, from);
    QFETCH(bool, folder);
    QFETCH(QByteArray, existing);
    QFETCH(QByteArray, to);
    QFETCH(int, error);
    // Mounting FAT may not be possible here; the test is skipped with the reason from Why() rather
    // than failed.
    FatMount fat;
    if (!fat.IsMounted())
        QSKIP(qPrintable(QStringLiteral("no FAT file system could be mounted: ") + fat.Why()));
    const QByteArray &root = fat.Path();
    // The folder column picks a folder or a file; the file's content is read back after a
    // successful rename.
    QVERIFY(folder ? MakeFolder(root, from) : Touch(root, from, "content of " + from));
    if (!existing.isEmpty())
        QVERIFY(Touch(root, existing, "the existing entry"));
    const auto before = Snapshot(root);

    const std::shared_ptr<FolderItem> item = Listed(root, from);
    QVERIFY(item);
    // Success rows: any IOException fails the test with its message.
    if (error == 0) {
        try {
            item->SetName(to);
        } catch (const IOException &e) {
            QFAIL(e.what());
        }
        QCOMPARE(item->Name(), to);
        // Only the new name may remain, with no leftover old name and no second entry. E.g. "hide
        // file": root holds "Notes.txt" before and only ".Notes.txt" after.
        QCOMPARE(Entries(root), QList<QByteArray>{to});
        if (!folder) {
            QFile file(QFile::decodeName(root + '/' + to));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The content made under the old name must still be there, so the entry was moved and
            // not replaced by a new file.
            QCOMPARE(file.readAll(), "content of " + from);
        }
        return;
    }
    try {
        item->SetName(to);
        QFAIL("the rename replaced an existing entry");
    } catch (const IOException &e) {
        // Failing rows: the error number must be the row's, and afterwards the name and snapshot
        // are unchanged.
        QCOMPARE(e.ErrorNumber(), error);
    }
    QCOMPARE(item->Name(), from);
    QCOMPARE(Snapshot(root), before);
}

// Names that are empty, are "." or "..", hold a slash or hold a NUL give EINVAL; a name over the
// length limit gives ENAMETOOLONG. The (data, 3) constructor keeps the NUL; built from a plain
// char pointer, the name would stop at "a".
void TestFolderItem::renameRejectsNames_data() {
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("error");
    QTest::newRow("empty") << QByteArray() << EINVAL;
    QTest::newRow("dot") << QByteArray(".") << EINVAL;
    QTest::newRow("dot dot") << QByteArray("..") << EINVAL;
    QTest::newRow("into a subfolder") << QByteArray("sub/x") << EINVAL;
    QTest::newRow("out of the folder") << QByteArray("../x") << EINVAL;
    QTest::newRow("NUL byte") << QByteArray("a\0b", 3) << EINVAL;
    QTest::newRow("256 bytes") << LongName(256) << ENAMETOOLONG;
}

// Desktop sits inside root so a rename that escaped through "../x" would show up in root's
// entries. "sub" exists so "sub/x" would have somewhere to land.
void TestFolderItem::renameRejectsNames() {
    QFETCH(QByteArray, to);
    QFETCH(int, error);
    ScratchFolder dir;
    const QByteArray root = Encoded(dir);
    const QByteArray folder = root + "/Desktop";
    QVERIFY(MakeFolder(root, "Desktop"));
    QVERIFY(Touch(folder, "a", "a"));
    QVERIFY(MakeFolder(folder, "sub"));
    const auto before = Snapshot(folder);
    const std::shared_ptr<FolderItem> item = Listed(folder, "a");
    try {
        item->SetName(to);
        QFAIL("an unsafe name was accepted");
    } catch (const IOException &e) {
        QCOMPARE(e.ErrorNumber(), error);
    }
    QCOMPARE(item->Name(), QByteArray("a"));
    QCOMPARE(Snapshot(folder), before);
    // Nothing new beside Desktop: the rejected names created no entry outside the item's folder.
    QCOMPARE(Entries(root), QList<QByteArray>{"Desktop"});
}

void TestFolderItem::renameFollowsTheFolder() {
    // The item keeps its folder open: after the folder moves, a rename still
    // happens in it, and never in a new folder that took the old path.
    ScratchFolder dir;
    const QByteArray root = Encoded(dir);
    QVERIFY(MakeFolder(root, "Desktop"));
    QVERIFY(Touch(root + "/Desktop", "Notes.txt", "notes"));
    const std::shared_ptr<FolderItem> item = Listed(root + "/Desktop", "Notes.txt");
    // The folder is moved while the item is alive, and a new Desktop with its own "Notes.txt"
    // takes the old path.
    QVERIFY(::rename((root + "/Desktop").constData(), (root + "/Moved").constData()) == 0);
    QVERIFY(MakeFolder(root, "Desktop"));
    QVERIFY(Touch(root + "/Desktop", "Notes.txt", "other"));

    // The rename must land in Moved; the new Desktop's "Notes.txt" (content "other") must stay as
    // it is.
    item->SetName(".Notes.txt");
    QCOMPARE(Entries(root + "/Moved"), QList<QByteArray>{".Notes.txt"});
    QCOMPARE(Entries(root + "/Desktop"), QList<QByteArray>{"Notes.txt"});
}

void TestFolderItem::exists() {
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, "file"));
    QVERIFY(MakeLink(folder, "dangling", "nowhere"));
    const FolderListing listing(folder);
    // The dangling link counts as an entry, so the listing holds 2.
    QCOMPARE(listing.Count(), 2);
    QVERIFY(listing.Child("file")->Exists());
    QVERIFY(listing.Child("dangling")->Exists()); // the link itself is there
    // Child of a name with no entry still gives an item, whose Exists is false, instead of
    // throwing.
    QVERIFY(!listing.Child("missing")->Exists());

    const std::shared_ptr<FolderItem> item = Listed(folder, "file");
    // Removed behind the item's back: Exists reports the loss while Name keeps the old bytes.
    QVERIFY(::unlink((folder + "/file").constData()) == 0);
    QVERIFY(!item->Exists());
    QCOMPARE(item->Name(), QByteArray("file"));
}

// Links to folders count as folders; dangling and self-looping links do not. "gone" is never
// created, so Listed returns nullptr for it and the third check is skipped.
void TestFolderItem::directory_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("isFolder");
    QTest::newRow("file") << QByteArray("file") << false;
    QTest::newRow("folder") << QByteArray("folder") << true;
    QTest::newRow("link to a folder") << QByteArray("to-folder") << true;
    QTest::newRow("link to a file") << QByteArray("to-file") << false;
    QTest::newRow("dangling link") << QByteArray("dangling") << false;
    QTest::newRow("link loop") << QByteArray("loop") << false;
    QTest::newRow("gone") << QByteArray("gone") << false;
}

void TestFolderItem::directory() {
    QFETCH(QByteArray, name);
    QFETCH(bool, isFolder);
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, "file"));
    QVERIFY(MakeFolder(folder, "folder"));
    QVERIFY(MakeLink(folder, "to-folder", "folder"));
    QVERIFY(MakeLink(folder, "to-file", "file"));
    QVERIFY(MakeLink(folder, "dangling", "nowhere"));
    // The link points at itself, so following it cannot reach any entry.
    QVERIFY(MakeLink(folder, "loop", "loop"));

    // As the listing finds it (the entry type known from the folder) and as a
    // path names it (the type found out by examining the entry).
    const FolderListing listing(folder);
    // Three routes to the same answer: Child by name, FromPath, and Listed when the entry exists.
    QCOMPARE(listing.Child(name)->Directory(), isFolder);
    QCOMPARE(FolderItem::FromPath(folder + '/' + name)->Directory(), isFolder);
    if (const auto listed = Listed(folder, name))
        QCOMPARE(listed->Directory(), isFolder);
}

void TestFolderItem::listing() {
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    // Six entries, including a hidden name, a non-UTF-8 name and one folder that gets a file
    // inside.
    const QList<QByteArray> made{"b", ".hidden", "a", "bad\xff", "Folder", "z.app"};
    for (const QByteArray &name : made)
        QVERIFY(name == "Folder" ? MakeFolder(folder, name) : Touch(folder, name));
    QVERIFY(Touch(folder + "/Folder", "inside"));

    const FolderListing listing(folder);
    QCOMPARE(listing.Path(), folder);
    // Count must be 6: the file inside Folder is not listed.
    QCOMPARE(listing.Count(), made.size());
    QList<QByteArray> names;
    for (int i = 1; i <= listing.Count(); ++i)
        names.append(listing.Item(i)->Name());
    // The folder's own order, every entry once, nothing from inside Folder.
    QCOMPARE(names, Entries(folder));
    // Valid indices run 1 through Count(); Child rejects a name that would leave the folder with
    // IOException.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, listing.Item(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, listing.Item(listing.Count() + 1));
    QVERIFY_THROWS_EXCEPTION(IOException, listing.Child("../b"));

    // Items of the listing are shared objects: asking twice gives the same one.
    QCOMPARE(listing.Item(1).get(), listing.Item(1).get());
}

// Opening the listing itself throws for a missing folder, with ENOENT and the path in the message.
void TestFolderItem::listingOfMissingFolder() {
    ScratchFolder dir;
    try {
        FolderListing listing(Encoded(dir) + "/missing");
        QFAIL("a missing folder was listed");
    } catch (const IOException &e) {
        QCOMPARE(e.ErrorNumber(), ENOENT);
        QVERIFY2(QByteArray(e.what()).contains("/missing"), e.what());
    }
}

void TestFolderItem::fromPath() {
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, "Notes.txt"));
    const std::shared_ptr<FolderItem> item = FolderItem::FromPath(folder + "/Notes.txt");
    QCOMPARE(item->Name(), QByteArray("Notes.txt"));
    // FromPath splits the path into the folder's bytes and the last part's name; Path() gives the
    // decoded QString form.
    QCOMPARE(item->FolderPath(), folder);
    QCOMPARE(item->Path(), QFile::decodeName(dir.Path()) + "/Notes.txt");
    QVERIFY(item->Exists());
    // Empty, a trailing slash, "." and ".." leave no entry name to take, and each throws
    // IOException.
    for (const QByteArray &bad : {QByteArray(), folder + "/", folder + "/.", folder + "/.."})
        QVERIFY_THROWS_EXCEPTION(IOException, FolderItem::FromPath(bad));
    // A missing parent folder throws, while a missing entry in an existing folder, as in exists(),
    // does not.
    QVERIFY_THROWS_EXCEPTION(IOException, FolderItem::FromPath(folder + "/missing/x"));
}

// The rows expect the most specific Name key present for the locale, ignoring the encoding part.
// E.g. "sr_ME.UTF-8@latin" finds no key for sr_ME, so it uses Name[sr@latin]. "C", "C.UTF-8", an
// empty locale and a language with no key all give plain Name.
void TestFolderItem::launcherName_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("expected");

    const QByteArray all = "[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=Browser\n"
                           "Name[de]=Webbrowser\n"
                           "Name[de_AT]=Webbrowser AT\n"
                           "Name[sr@latin]=Pregledač\n"
                           "Name[sr_RS@latin]=Pregledač RS\n"
                           "Name[sr]=Прегледач\n"
                           "Exec=browser\n";
    QTest::newRow("no locale") << all << QByteArray() << "Browser";
    QTest::newRow("C") << all << QByteArray("C") << "Browser";
    QTest::newRow("C.UTF-8") << all << QByteArray("C.UTF-8") << "Browser";
    QTest::newRow("lang") << all << QByteArray("de") << "Webbrowser";
    QTest::newRow("lang_COUNTRY, only lang given")
        << all << QByteArray("de_DE.UTF-8") << "Webbrowser";
    QTest::newRow("lang_COUNTRY") << all << QByteArray("de_AT.UTF-8") << "Webbrowser AT";
    QTest::newRow("lang_COUNTRY@MOD") << all << QByteArray("sr_RS.UTF-8@latin") << "Pregledač RS";
    QTest::newRow("lang_COUNTRY@MOD falls to lang@MOD")
        << all << QByteArray("sr_ME.UTF-8@latin") << "Pregledač";
    QTest::newRow("lang@MOD") << all << QByteArray("sr@latin") << "Pregledač";
    QTest::newRow("lang@MOD falls to lang") << all << QByteArray("sr@ijekavian") << "Прегледач";
    QTest::newRow("lang_COUNTRY falls to lang") << all << QByteArray("sr_RS") << "Прегледач";
    QTest::newRow("other language") << all << QByteArray("fr_FR.UTF-8") << "Browser";

    QTest::newRow("spaces around =, CRLF")
        << QByteArray("[Desktop Entry]\r\nName = Spaced\r\n") << QByteArray() << "Spaced";
    QTest::newRow("escapes") << QByteArray("[Desktop Entry]\nName=\\sA\\\\B\\tC\n") << QByteArray()
                             << " A\\B\tC";
    QTest::newRow("comments and blank lines")
        << QByteArray("# Name=Comment\n\n[Desktop Entry]\n#Name=No\nName=Yes\n") << QByteArray()
        << "Yes";
    QTest::newRow("first key wins")
        << QByteArray("[Desktop Entry]\nName=First\nName=Second\n") << QByteArray() << "First";
    QTest::newRow("other group only")
        << QByteArray("[Desktop Action new]\nName=Action\n") << QByteArray() << QString();
    QTest::newRow("action group after the entry")
        << QByteArray("[Desktop Entry]\nExec=x\n[Desktop Action new]\nName=Action\n")
        << QByteArray() << QString();
    QTest::newRow("entry group after another")
        << QByteArray("[Other]\nName=Other\n[Desktop Entry]\nName=Entry\n") << QByteArray()
        << "Entry";
    QTest::newRow("no Name") << QByteArray("[Desktop Entry]\nType=Link\n") << QByteArray()
                             << QString();
    QTest::newRow("empty localised Name falls back")
        << QByteArray("[Desktop Entry]\nName=Plain\nName[de]=\n") << QByteArray("de") << "Plain";
    QTest::newRow("Name prefix is no match")
        << QByteArray("[Desktop Entry]\nNameX=No\nGenericName=No\nName=Yes\n") << QByteArray()
        << "Yes";
    // Content that is not a desktop entry gives an empty QString, as does an entry without Name.
    QTest::newRow("not a desktop entry")
        << QByteArray("\x89PNG\r\n\x1a\n") << QByteArray() << QString();
}

void TestFolderItem::launcherName() {
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, locale);
    QFETCH(QString, expected);
    // An empty expected QString means no name was found in the contents.
    QCOMPARE(DesktopEntryName::FromContents(contents, locale), expected);
}

// A name ending in lowercase ".desktop" is shown by its localised Name when it is a file, or a
// link to one, that holds a Name. A folder, a FIFO, a dangling link, an uppercase extension, the
// bare ".desktop" name, or an entry without Name shows the file name.
void TestFolderItem::displayName_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain file") << QByteArray("Notes.txt") << "Notes.txt";
    QTest::newRow("multi-byte") << QByteArray("R\xc3\xa9sum\xc3\xa9.txt") << "Résumé.txt";
    QTest::newRow("not UTF-8") << QByteArray("bad\xffname") << "bad\xef\xbf\xbdname";
    QTest::newRow("launcher") << QByteArray("browser.desktop") << "Webbrowser";
    QTest::newRow("hidden launcher") << QByteArray(".browser.desktop") << "Webbrowser";
    QTest::newRow("link to a launcher") << QByteArray("link.desktop") << "Webbrowser";
    QTest::newRow("launcher without Name") << QByteArray("bare.desktop") << "bare.desktop";
    QTest::newRow("folder named like a launcher") << QByteArray("dir.desktop") << "dir.desktop";
    QTest::newRow("pipe named like a launcher") << QByteArray("pipe.desktop") << "pipe.desktop";
    QTest::newRow("dangling launcher link") << QByteArray("gone.desktop") << "gone.desktop";
    QTest::newRow("extension in another case") << QByteArray("upper.DESKTOP") << "upper.DESKTOP";
    QTest::newRow("just the extension") << QByteArray(".desktop") << ".desktop";
}

void TestFolderItem::displayName() {
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    const QByteArray launcher = "[Desktop Entry]\nName=Browser\nName[de]=Webbrowser\n";
    for (const char *plain : {"Notes.txt", "R\xc3\xa9sum\xc3\xa9.txt", "bad\xffname"})
        QVERIFY(Touch(folder, plain));
    // "upper.DESKTOP" and ".desktop" hold the launcher text too, so their rows show that the name
    // alone decides.
    for (const char *file : {"browser.desktop", ".browser.desktop", "upper.DESKTOP", ".desktop"})
        QVERIFY(Touch(folder, file, launcher));
    QVERIFY(Touch(folder, "bare.desktop", "[Desktop Entry]\nType=Link\n"));
    QVERIFY(MakeLink(folder, "link.desktop", "browser.desktop"));
    QVERIFY(MakeLink(folder, "gone.desktop", "nowhere.desktop"));
    QVERIFY(MakeFolder(folder, "dir.desktop"));
    // Opening a FIFO to read blocks while it has no writer, so this row also hangs if DisplayName
    // reads the pipe.
    QVERIFY(::mkfifo((folder + "/pipe.desktop").constData(), 0644) == 0);

    // LC_ALL is set to a German locale so launchers show Name[de]. It is restored before any
    // QVERIFY, because a failing check returns early and would leave it set; a saved empty value
    // is treated as unset.
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "de_DE.UTF-8");
    const std::shared_ptr<FolderItem> item = Listed(folder, name);
    const QString shown = item ? item->DisplayName() : QString();
    if (saved.isEmpty())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", saved);
    QVERIFY(item);
    QCOMPARE(shown, expected);
}

void TestFolderItem::identity() {
    ScratchFolder dir;
    QVERIFY(Touch(dir.Path(), "a", "first"));
    QVERIFY(MakeLink(dir.Path(), "link", "nowhere"));
    const FolderListing listing(dir.Path());
    const std::shared_ptr<FolderItem> a = listing.Child("a");
    // An ordinary scratch folder keeps stable inode numbers, unlike the FAT case below.
    QVERIFY(a->FolderKeepsIdentities());
    const std::optional<ItemIdentity> before = a->Identity();
    QVERIFY(before);
    struct stat st;
    QCOMPARE(::lstat((dir.Path() + "/a").constData(), &st), 0);
    // Identity matches lstat, not stat, so a link is known as itself rather than its target.
    QCOMPARE(before->inode, quint64(st.st_ino));
    QCOMPARE(before->device, quint64(st.st_dev));
    // Requires a file system that reports birth times; elsewhere this check fails with the given
    // message.
    QVERIFY2(before->born, "this file system tells no birth time");
    // A rename keeps it; a link is looked at itself; a gone entry has none.
    a->SetName(".a");
    // Renaming keeps the same entry, so the identity is unchanged.
    QCOMPARE(a->Identity(), before);
    const std::optional<ItemIdentity> link = listing.Child("link")->Identity();
    QVERIFY(link && link->inode != before->inode);
    // A fresh Child("a") after the rename names no entry, so it has no identity.
    QCOMPARE(listing.Child("a")->Identity(), std::nullopt);
    // Without the birth time, the generation tells it where the file system
    // keeps one (ext4, btrfs, XFS).
    FolderItem::SetBirthTimeIgnoredForTesting(true);
    const std::optional<ItemIdentity> without = a->Identity();
    FolderItem::SetBirthTimeIgnoredForTesting(false);
    QVERIFY(without && !without->born && without->inode == before->inode);
}

void TestFolderItem::identityOnFat() {
    // fusefat lists one inode number and gives lstat another, and may give
    // an entry a new one later: an item there is known by its name.
    FatMount fat;
    // Skipped, not failed, when FAT cannot be mounted.
    if (!fat.IsMounted())
        QSKIP(qPrintable(QStringLiteral("no FAT file system could be mounted: ") + fat.Why()));
    QVERIFY(Touch(fat.Path(), "a", "first"));
    const std::shared_ptr<FolderItem> a = Listed(fat.Path(), "a");
    QVERIFY(a);
    // On FAT the folder is not taken to keep identities, so an existing entry gets a default
    // ItemIdentity and a missing one gets nullopt.
    QVERIFY(!a->FolderKeepsIdentities());
    const std::optional<ItemIdentity> identity = a->Identity();
    QVERIFY(identity);
    QCOMPARE(*identity, ItemIdentity{});
    QCOMPARE(FolderListing(fat.Path()).Child("b")->Identity(), std::nullopt);
}
