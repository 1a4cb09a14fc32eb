/*
 * Exercises DesktopItems::SetShown, HideAll and ShowAll and BulkRename against real entries in a
 * ScratchFolder. Each test builds entries with the TestFiles helpers, finds their FolderItem
 * objects through one FolderListing, acts on them, and then checks the items' names and the folder
 * through Describe, Snapshot and Entries. Failing cases compare a snapshot taken before with one
 * taken after, so a failure must leave the disk as it was. Many rows run twice, once with
 * FolderItem's no-replace fallback forced on. The read-only and overlay tests run inside a helper
 * that can report it could not set up, and then they are skipped.
 */
#include "TestVisibility.h"

#include "core/BulkRename.h"
#include "core/DesktopItems.h"
#include "fixtures/ScratchFolder.h"
#include "fixtures/TestFiles.h"
#include "platform/files/FolderItem.h"
#include "platform/files/FolderListing.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <chrono>

using namespace TestFiles;

namespace {

// The scratch folder's path, as the byte string that FolderListing and the TestFiles helpers take.
QByteArray Encoded(const ScratchFolder &dir) {
    return dir.Path();
}

// Items for names in folder, in the given order, as one listing finds them.
std::vector<std::shared_ptr<FolderItem>> ItemsOf(const QByteArray &folder,
                                                 const QList<QByteArray> &names) {
    // A single listing serves every name, so all items come from the same scan. A name with no
    // entry adds nothing, so the result can be shorter than names, and callers check its size
    // where that matters.
    const FolderListing listing(folder);
    std::vector<std::shared_ptr<FolderItem>> items;
    for (const QByteArray &name : names) {
        // The listing numbers its items from 1 to Count(). Every item is checked for every name,
        // so a name matched by two items would add both.
        for (int i = 1; i <= listing.Count(); ++i) {
            if (listing.Item(i)->Name() == name)
                items.push_back(listing.Item(i));
        }
    }
    return items;
}

std::shared_ptr<FolderItem> ItemOf(const QByteArray &folder, const QByteArray &name) {
    auto items = ItemsOf(folder, {name});
    // An absent name gives nullptr, which SetShown refuses (see showHideWithoutItem).
    return items.empty() ? nullptr : items.front();
}

// The kinds[] tag arrays are indexed by int(kind), so they must follow this order. conflict uses
// -1 for a case outside this enum.
enum class Make { File, Folder, Link, DanglingLink };

bool Create(const QByteArray &folder, const QByteArray &name, Make kind) {
    switch (kind) {
    case Make::File:
        // The file's content is its own name, so it can still be recognised after a rename.
        return Touch(folder, name, name);
    case Make::Folder:
        // The folder gets a file inside so that it is not empty. conflict sets this against an
        // empty folder, which a plain rename could replace.
        return MakeFolder(folder, name) && Touch(folder + '/' + name, "inside");
    case Make::Link:
        // Points at "target", which showHide creates right after. The dangling kind points at
        // "nowhere", which no test creates.
        return MakeLink(folder, name, "target");
    case Make::DanglingLink:
        return MakeLink(folder, name, "nowhere");
    }
    // Reached only by a value outside the four enumerators, such as an int cast to Make.
    return false;
}

} // namespace

// The fallback is switched through a static call, so it outlives the row that set it. Resetting it
// after each test keeps a forced row from changing the rows that follow.
void TestVisibility::cleanup() {
    FolderItem::SetNoReplaceFallbackForced(false);
}

// The three predicates are independent, and one column does not follow from another. For example,
// ".ds_store" is excluded yet listed, "budget.$tmp" is neither hidden nor excluded yet not listed,
// and a non-ASCII byte in place of 'D' stops the exclusion match.
void TestVisibility::rules_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("excluded");
    QTest::addColumn<bool>("listed");
    QTest::newRow("plain") << QByteArray("Notes.txt") << false << false << true;
    QTest::newRow("hidden") << QByteArray(".Notes.txt") << true << false << true;
    QTest::newRow("several dots") << QByteArray("..notes") << true << false << true;
    QTest::newRow("dot inside") << QByteArray("a.b") << false << false << true;
    QTest::newRow(".DS_Store") << QByteArray(".DS_Store") << true << true << false;
    QTest::newRow(".ds_store") << QByteArray(".ds_store") << true << true << true;
    QTest::newRow(".DS_STORE") << QByteArray(".DS_STORE") << true << true << false;
    QTest::newRow(".$RECYCLE.BIN") << QByteArray(".$RECYCLE.BIN") << true << true << false;
    QTest::newRow(".$Recycle.Bin") << QByteArray(".$Recycle.Bin") << true << true << false;
    QTest::newRow(".DS_Store2") << QByteArray(".DS_Store2") << true << false << false;
    QTest::newRow("DS_Store") << QByteArray("DS_Store") << false << false << true;
    QTest::newRow("non-ASCII fold") << QByteArray(".\xc4S_Store") << true << false << true;
    QTest::newRow("budget.$tmp") << QByteArray("budget.$tmp") << false << false << false;
    QTest::newRow("Tool.app") << QByteArray("Tool.app") << false << false << false;
    QTest::newRow("Demo.APP") << QByteArray("Demo.APP") << false << false << true;
    QTest::newRow("notes.apple.txt") << QByteArray("notes.apple.txt") << false << false << false;
    QTest::newRow(".application") << QByteArray(".application") << true << false << false;
    QTest::newRow("app") << QByteArray("app") << false << false << true;
    QTest::newRow("x.DS_y") << QByteArray("x.DS_y") << false << false << false;
    QTest::newRow("dollar without dot") << QByteArray("$5") << false << false << true;
}

void TestVisibility::rules() {
    QFETCH(QByteArray, name);
    QFETCH(bool, hidden);
    QFETCH(bool, excluded);
    QFETCH(bool, listed);
    QCOMPARE(DesktopItems::IsHiddenName(name), hidden);
    QCOMPARE(DesktopItems::IsExcludedName(name), excluded);
    QCOMPARE(DesktopItems::IsListedName(name), listed);
}

// The rows are 11 cases for each of 4 kinds, with the fallback off and then on, which makes 88
// rows with tags such as "dangling link hide multi-byte (fallback)". Names that are not UTF-8 must
// be renamed byte for byte.
void TestVisibility::showHide_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fallback");

    const struct {
        const char *tag;
        QByteArray name;
        bool show;
        QByteArray expected;
    } cases[] = {
        {"hide", "Notes.txt", false, ".Notes.txt"},
        {"show", ".Notes.txt", true, "Notes.txt"},
        {"show multi-byte",
         ".R\xc3\xa9sum\xc3\xa9 \xc3\xbc"
         "ber.txt",
         true,
         "R\xc3\xa9sum\xc3\xa9 \xc3\xbc"
         "ber.txt"},
        {"hide multi-byte", "\xe6\x97\xa5\xe6\x9c\xac.txt", false, ".\xe6\x97\xa5\xe6\x9c\xac.txt"},
        {"hide not UTF-8", "bad\xff\xfe\x80", false, ".bad\xff\xfe\x80"},
        {"show not UTF-8", ".\xc3(lone\xa0", true, "\xc3(lone\xa0"},
        {"show removes one dot", "..notes", true, ".notes"},
        {"hide hidden unchanged", ".Notes.txt", false, ".Notes.txt"},
        {"show visible unchanged", "Notes.txt", true, "Notes.txt"},
        {"show by file name, not display name", ".Report.pdf", true, "Report.pdf"},
        {"show launcher by file name", ".web.desktop", true, "web.desktop"},
    };
    for (const bool fallback : {false, true}) {
        for (const Make kind : {Make::File, Make::Folder, Make::Link, Make::DanglingLink}) {
            // Indexed by int(kind), so this follows the enum's order.
            static const char *const kinds[] = {"file", "folder", "link", "dangling link"};
            for (const auto &c : cases) {
                QTest::addRow("%s %s%s", kinds[int(kind)], c.tag, fallback ? " (fallback)" : "")
                    << c.name << c.show << c.expected << int(kind) << fallback;
            }
        }
    }
}

// Renames one entry beside a file named "target" and checks that only the name changed. For a
// link, the link itself moves and its target stays put.
void TestVisibility::showHide() {
    QFETCH(QByteArray, name);
    QFETCH(bool, show);
    QFETCH(QByteArray, expected);
    QFETCH(int, kind);
    QFETCH(bool, fallback);

    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Create(folder, name, Make(kind)));
    // Created after the item, so Link rows resolve to it. For other kinds it is simply a second
    // entry.
    QVERIFY(Touch(folder, "target", "the link's target"));
    // Both descriptions are taken before the fallback flag is set and before any rename, as the
    // baseline to compare against.
    const QByteArray entry = Describe(folder, name);
    const QByteArray target = Describe(folder, "target");
    FolderItem::SetNoReplaceFallbackForced(fallback);

    const std::shared_ptr<FolderItem> item = ItemOf(folder, name);
    // SetShown updates the item's Name() in place, which the next line checks.
    QVERIFY(DesktopItems::SetShown(item, show));
    QCOMPARE(item->Name(), expected);
    QCOMPARE(Describe(folder, expected), entry);  // the same entry, byte for byte named
    QCOMPARE(Describe(folder, "target"), target); // a link's target is never renamed
    // Exactly the renamed entry and "target" remain, with no leftover under the old name or a
    // temporary one.
    QCOMPARE(Entries(folder).size(), 2);

    // And back again, byte for byte (unless the name had dots to spare).
    if (expected != name && !name.startsWith("..")) {
        // The same item object is reused, and this relies on its Name() having been updated by the
        // first call.
        QVERIFY(DesktopItems::SetShown(item, !show));
        QCOMPARE(Describe(folder, name), entry);
        QCOMPARE(Entries(folder).size(), 2);
    }
}

// A null item is refused whether or not a reason pointer is passed. When one is passed, it must be
// filled.
void TestVisibility::showHideWithoutItem() {
    QString why;
    QVERIFY(!DesktopItems::SetShown(nullptr, true, &why));
    QVERIFY(!DesktopItems::SetShown(nullptr, false));
    QVERIFY(!why.isEmpty());
}

// The items are listed and then unlinked. Each would otherwise fail: the 255-byte name cannot take
// a dot, and ".Other" would clash with "Other". A gone item must still count as done.
void TestVisibility::showHideGoneItem() {
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    const QByteArray longName = LongName(255);
    QVERIFY(Touch(folder, "Notes.txt"));
    QVERIFY(Touch(folder, ".Other"));
    QVERIFY(Touch(folder, longName));
    const auto items = ItemsOf(folder, {"Notes.txt", ".Other", longName});
    // All three must be found before they are removed, or the indices below would not match.
    QCOMPARE(items.size(), std::size_t(3));
    for (const auto &item : items)
        QVERIFY(::unlink(item->NativePath().constData()) == 0);
    QVERIFY(Touch(folder, "Other")); // what a rename of the gone item would clash with

    // Whatever a rename would have run into, a gone item needs nothing done.
    QVERIFY(DesktopItems::SetShown(items[0], false));
    QVERIFY(DesktopItems::SetShown(items[1], true));
    QVERIFY(DesktopItems::SetShown(items[2], false));
    // Unlike an empty list (bulkEmpty), a list of only gone items succeeds.
    QVERIFY(DesktopItems::HideAll(items));
    QVERIFY(DesktopItems::ShowAll(items));
    // Nothing was recreated under either name.
    QCOMPARE(Entries(folder), QList<QByteArray>{"Other"});
}

// Link is left out; only file, folder and dangling link meet a clash. The rows are (3 kinds × 2
// directions + 1) with the fallback off and then on, which makes 14. A kind of -1 marks the
// folder-over-empty-folder row.
void TestVisibility::conflict_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fallback");
    for (const bool fallback : {false, true}) {
        for (const Make kind : {Make::File, Make::Folder, Make::DanglingLink}) {
            static const char *const kinds[] = {"file", "folder", "link", "dangling link"};
            const char *suffix = fallback ? " (fallback)" : "";
            QTest::addRow("hide %s Report beside .Report%s", kinds[int(kind)], suffix)
                << QByteArray("Report") << QByteArray(".Report") << false << int(kind) << fallback;
            QTest::addRow("show %s .Report beside Report%s", kinds[int(kind)], suffix)
                << QByteArray(".Report") << QByteArray("Report") << true << int(kind) << fallback;
        }
        // A plain rename would put a folder in place of an empty folder.
        QTest::addRow("hide folder beside empty folder%s", fallback ? " (fallback)" : "")
            << QByteArray("Report") << QByteArray(".Report") << false << -1 << fallback;
    }
}

// Each row's rename would land on an existing entry. It must fail with a reason, keep the item's
// name, and leave the folder byte for byte as it was.
void TestVisibility::conflict() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, existing);
    QFETCH(bool, show);
    QFETCH(int, kind);
    QFETCH(bool, fallback);

    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    // Here the item is a non-empty folder (Create adds "inside") and the entry in the way is an
    // empty folder.
    if (kind < 0) {
        QVERIFY(Create(folder, name, Make::Folder));
        QVERIFY(MakeFolder(folder, existing));
    } else {
        QVERIFY(Create(folder, name, Make(kind)));
        QVERIFY(Touch(folder, existing, "the other entry"));
    }
    // Taken before the flag is set and before anything is attempted, as the state a failure must
    // preserve.
    const auto before = Snapshot(folder);
    FolderItem::SetNoReplaceFallbackForced(fallback);

    const std::shared_ptr<FolderItem> item = ItemOf(folder, name);
    QString why;
    QVERIFY(!DesktopItems::SetShown(item, show, &why));
    // The reason must mention "exists". QVERIFY2 prints it when it does not.
    QVERIFY2(why.contains(QLatin1String("exists")), qPrintable(why));
    QCOMPARE(item->Name(), name);
    QCOMPARE(Snapshot(folder), before);
}

void TestVisibility::nameLimit_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("done");
    QTest::newRow("254 bytes hide to 255") << 254 << true;
    QTest::newRow("255 bytes cannot grow") << 255 << false;
}

// Checks the byte limit on a hidden name. A 254-byte name hides to 255 bytes, while a 255-byte
// name would need 256, so it is refused and left as it was.
void TestVisibility::nameLimit() {
    QFETCH(int, length);
    QFETCH(bool, done);
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    // Multi-byte characters count by their bytes.
    const QByteArray name = LongName(length, "\xc3\xa9.txt");
    QVERIFY(Touch(folder, name));
    const auto before = Snapshot(folder);
    const std::shared_ptr<FolderItem> item = ItemOf(folder, name);

    QCOMPARE(DesktopItems::SetShown(item, false), done);
    // The one entry ends up either dotted or untouched, never as a copy beside the original.
    QCOMPARE(Entries(folder), QList<QByteArray>{done ? "." + name : name});
    if (!done) {
        QCOMPARE(Snapshot(folder), before);
        // HideAll over that single refused item reports failure too and changes nothing either.
        QVERIFY(!DesktopItems::HideAll(ItemsOf(folder, {name})));
        QCOMPARE(Snapshot(folder), before);
    }
}

void TestVisibility::bulk_data() {
    QTest::addColumn<bool>("show");
    QTest::newRow("HideAll") << false;
    QTest::newRow("ShowAll") << true;
}

// The list mixes shown, hidden and doubly dotted names, a name that is not UTF-8, a folder, and
// ".Gone", which is removed after listing. Each name gains or loses at most one dot: showing "..c"
// gives ".c", hiding ".b" leaves it unchanged, and the gone item neither fails the run nor
// reappears.
void TestVisibility::bulk() {
    QFETCH(bool, show);
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    const QList<QByteArray> names{"a", ".b", "..c", "D\xc3\xa9", "bad\xff", "Folder", ".Gone"};
    for (const QByteArray &name : names)
        QVERIFY(name == "Folder" ? MakeFolder(folder, name) : Touch(folder, name));
    // Listed while ".Gone" still exists, so it is among the items passed in.
    const auto items = ItemsOf(folder, names);
    QVERIFY(::unlink((folder + "/.Gone").constData()) == 0);

    QVERIFY(show ? DesktopItems::ShowAll(items) : DesktopItems::HideAll(items));
    QList<QByteArray> expected =
        show ? QList<QByteArray>{"a", "b", ".c", "D\xc3\xa9", "bad\xff", "Folder"}
             : QList<QByteArray>{".a", ".b", "..c", ".D\xc3\xa9", ".bad\xff", ".Folder"};
    QList<QByteArray> found = Entries(folder);
    // Both lists are sorted, so the order of Entries does not matter.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(found, expected);
}

// An empty list is a failure that comes with a reason, unlike a list of gone items.
void TestVisibility::bulkEmpty() {
    QString why;
    QVERIFY(!DesktopItems::HideAll({}, &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!DesktopItems::ShowAll({}));
}

void TestVisibility::bulkSkipsAnItemItCannotRename_data() {
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("fallback");
    QTest::newRow("HideAll") << false << false;
    QTest::newRow("ShowAll") << true << false;
    QTest::newRow("HideAll (fallback)") << false << true;
    QTest::newRow("ShowAll (fallback)") << true << true;
}

// Five items, where the third one's new name is already taken. The bulk call returns false and
// names "three" in its reason, but the other four are still renamed. For example, when showing,
// ".one"…".five" become "one", "two", ".three", "four", "five", with "three" in the way.
void TestVisibility::bulkSkipsAnItemItCannotRename() {
    QFETCH(bool, show);
    QFETCH(bool, fallback);
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    const QList<QByteArray> visible{"one", "two", "three", "four", "five"};
    QList<QByteArray> names;
    for (const QByteArray &name : visible)
        names.append(show ? "." + name : name);
    for (const QByteArray &name : names)
        QVERIFY(Touch(folder, name, name));
    // The third item's new name is taken.
    QVERIFY(Touch(folder, show ? "three" : ".three", "in the way"));
    const auto items = ItemsOf(folder, names);
    QCOMPARE(items.size(), std::size_t(5));
    FolderItem::SetNoReplaceFallbackForced(fallback);

    QString why;
    QVERIFY(!(show ? DesktopItems::ShowAll(items, &why) : DesktopItems::HideAll(items, &why)));
    QVERIFY2(why.contains(QLatin1String("three")), qPrintable(why));

    // Every other item has its new name; the third and what stands in its
    // way are as they were.
    for (int i = 0; i < 5; ++i) {
        // Item 2 keeps its old name, and every other item has its new one.
        const QByteArray now = i != 2 ? (show ? visible[i] : "." + visible[i]) : names[i];
        QCOMPARE(items[std::size_t(i)]->Name(), now);
        // Each file's content is its original name, so it must have moved with the entry.
        QVERIFY2(Describe(folder, now).endsWith(names[i]), now.constData());
    }
    const QByteArray blocker = show ? "three" : ".three";
    QVERIFY(Describe(folder, blocker).endsWith(" in the way"));
    // The five items plus the blocker, and nothing more.
    QCOMPARE(Entries(folder).size(), 6);
}

// Four ways one item can fail on its own: a 255-byte name cannot take a dot, hiding "a" clashes
// with ".a", showing "..." would give "..", and showing ".b" clashes with "b". The reason column
// is a substring the skip reason must contain.
void TestVisibility::awkwardItems_data() {
    QTest::addColumn<bool>("show");
    QTest::addColumn<QByteArray>("awkward");
    QTest::addColumn<QByteArray>("inTheWay");
    QTest::addColumn<QString>("reason");
    // A name one dot too long for the file system, a hidden name taken by
    // another item, and a name whose shown form is no file name.
    QTest::newRow("255 bytes") << false << QByteArray(255, 'n') << QByteArray()
                               << QStringLiteral("longer than 255");
    QTest::newRow("both a and .a")
        << false << QByteArray("a") << QByteArray(".a") << QStringLiteral("File exists");
    QTest::newRow("...") << true << QByteArray("...") << QByteArray()
                         << QStringLiteral("not a valid file name");
    QTest::newRow("shown name taken")
        << true << QByteArray(".b") << QByteArray("b") << QStringLiteral("File exists");
}

// Runs BulkRename over twenty ordinary items plus the awkward one. The run must finish, report no
// success and no failure of the run itself, skip exactly the awkward item with its reason, and
// move every other item in the chosen direction.
void TestVisibility::awkwardItems() {
    QFETCH(bool, show);
    QFETCH(QByteArray, awkward);
    QFETCH(QByteArray, inTheWay);
    QFETCH(QString, reason);
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    // Twenty ordinary items around the awkward one.
    QList<QByteArray> names;
    for (int i = 0; i < 20; ++i) {
        names.append((show ? "." : "") + QByteArray("item ") + QByteArray::number(i));
        // The awkward name goes right after "item 10", in the middle of the run.
        if (i == 10)
            names.append(awkward);
    }
    for (const QByteArray &name : names)
        QVERIFY(Touch(folder, name, name));
    // The entry in the way is not among the listed items, so it is never renamed itself.
    if (!inTheWay.isEmpty())
        QVERIFY(Touch(folder, inTheWay, "in the way"));
    const auto items = ItemsOf(folder, names);

    BulkRename run(items, show ? BulkRename::Direction::Show : BulkRename::Direction::Hide);
    run.Run();
    QVERIFY(run.Finished());
    QVERIFY(!run.Succeeded());
    QVERIFY(run.Failure().isEmpty()); // the run went on to the end
    QCOMPARE(run.SkippedItems().size(), std::size_t(1));
    QCOMPARE(run.SkippedItems().front().name, awkward);
    QVERIFY2(run.SkippedItems().front().reason.contains(reason),
             qPrintable(run.SkippedItems().front().reason));
    for (const auto &item : items) {
        if (item->Name() == awkward)
            continue;
        // Every other item is now hidden when hiding and shown when showing.
        QCOMPARE(DesktopItems::IsHiddenName(item->Name()), !show);
    }
    // The skipped item is still on disk under its old name.
    QVERIFY(Entries(folder).contains(awkward));
}

void TestVisibility::bulkInSlices_data() {
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("blocked");
    QTest::newRow("hide, all done") << false << -1;
    QTest::newRow("show, all done") << true << -1;
    QTest::newRow("hide, item 30 blocked") << false << 30;
    QTest::newRow("show, item 30 blocked") << true << 30;
}

// Drives BulkRename over 70 items with Step and a deadline already past. Each call must advance
// Done(), Finished() must stay false until Step returns true, and the end state must match a
// one-go run. With blocked at 30 and showing, ".item 30" stays while "item 30" is in the way.
void TestVisibility::bulkInSlices() {
    QFETCH(bool, show);
    QFETCH(int, blocked);
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    constexpr int count = 70;
    QList<QByteArray> visible;
    QList<QByteArray> names;
    for (int i = 0; i < count; ++i) {
        visible.append("item " + QByteArray::number(i));
        names.append(show ? "." + visible.back() : visible.back());
        QVERIFY(Touch(folder, names.back()));
    }
    if (blocked >= 0)
        QVERIFY(Touch(folder, show ? visible[blocked] : "." + visible[blocked], "in the way"));
    const auto items = ItemsOf(folder, names);
    QCOMPARE(items.size(), std::size_t(count));

    BulkRename run(items, show ? BulkRename::Direction::Show : BulkRename::Direction::Hide);
    // Total is known before any step.
    QCOMPARE(run.Total(), std::size_t(count));
    // A deadline already past: every call still makes progress, a little at a
    // time, and the run ends where the one-go operation would.
    int slices = 0;
    std::size_t done = 0;
    // The deadline lies a second in the past, so each Step has no time to spare and must still
    // make progress.
    while (!run.Step(std::chrono::steady_clock::now() - std::chrono::seconds(1))) {
        ++slices;
        QVERIFY(run.Done() > done);
        QVERIFY(!run.Finished());
        done = run.Done();
        // Each false return advanced Done() by at least one, so fewer than 70 of them can occur.
        // This guards against a loop that never ends.
        QVERIFY(slices < count);
    }
    // A past deadline must have split the run into at least two calls.
    QVERIFY(slices >= 1);
    QVERIFY(run.Finished());
    QCOMPARE(run.Succeeded(), blocked < 0);
    // A skipped item counts toward Done(), so Done() reaches 70 even with a blocked item.
    QCOMPARE(run.Done(), std::size_t(count));
    QVERIFY(run.Failure().isEmpty());
    if (blocked >= 0) {
        // Skipped, and said; the run went on past it.
        QCOMPARE(run.SkippedItems().size(), std::size_t(1));
        // The skip is reported under the item's old name.
        QCOMPARE(run.SkippedItems().front().name, names[blocked]);
    } else {
        QVERIFY(run.SkippedItems().empty());
    }
    for (int i = 0; i < count; ++i) {
        const QByteArray now = i != blocked ? (show ? visible[i] : "." + visible[i]) : names[i];
        QCOMPARE(items[std::size_t(i)]->Name(), now);
        QVERIFY2(!Describe(folder, now).isEmpty(), now.constData());
    }
    // The items plus one blocker, if there is one.
    QCOMPARE(Entries(folder).size(), count + (blocked >= 0 ? 1 : 0));
}

// Six spellings of the two excluded names, in different letter cases.
void TestVisibility::showAllExcluded_data() {
    QTest::addColumn<QByteArray>("name");
    for (const char *name :
         {".DS_Store", ".ds_store", ".Ds_StOrE", ".$RECYCLE.BIN", ".$recycle.bin", ".$Recycle.Bin"})
        QTest::newRow(name) << QByteArray(name);
}

// ShowAll leaves an excluded name hidden and still reports success, while ".DS_Store2", which is
// not excluded, is shown.
void TestVisibility::showAllExcluded() {
    QFETCH(QByteArray, name);
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, name));
    QVERIFY(Touch(folder, ".Notes.txt"));
    QVERIFY(Touch(folder, ".DS_Store2"));
    const auto items = ItemsOf(folder, {name, ".Notes.txt", ".DS_Store2"});
    QVERIFY(DesktopItems::ShowAll(items));
    QList<QByteArray> found = Entries(folder);
    std::sort(found.begin(), found.end());
    QList<QByteArray> expected{name, "DS_Store2", "Notes.txt"};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(found, expected);
    // Hiding leaves it alone too: it is hidden already.
    QVERIFY(DesktopItems::HideAll(ItemsOf(folder, {name})));
    QVERIFY(Entries(folder).contains(name));
}

// With the folder read-only, every rename is refused with a reason and both names stay as they
// were. The lambda reports through distinct return codes rather than QVERIFY, so the result shows
// which check failed.
void TestVisibility::readOnlyFolder() {
    ScratchFolder dir;
    const QByteArray folder = Encoded(dir);
    QVERIFY(Touch(folder, "Notes.txt", "notes"));
    QVERIFY(Touch(folder, ".Secret.txt", "secret"));
    const auto before = Snapshot(folder);

    QString why;
    const int result = RunWithFolderReadOnly(
        folder,
        [&]() -> int {
            const auto items = ItemsOf(folder, {"Notes.txt", ".Secret.txt"});
            if (items.size() != 2)
                return 1;
            QString failure;
            if (DesktopItems::SetShown(items[0], false, &failure))
                return 2;
            if (failure.isEmpty())
                return 3;
            if (DesktopItems::SetShown(items[1], true))
                return 4;
            if (DesktopItems::HideAll(items) || DesktopItems::ShowAll(items))
                return 5;
            if (items[0]->Name() != "Notes.txt" || items[1]->Name() != ".Secret.txt")
                return 6;
            return 0;
        },
        &why);
    // A negative result means the helper could not make a read-only folder, and why holds its
    // reason.
    if (result < 0)
        QSKIP(qPrintable(QStringLiteral("No read-only folder can be made here (running as root, "
                                        "and a private read-only bind mount failed: %1)")
                             .arg(why)));
    QCOMPARE(result, 0);
    // Checked after the helper returns, so the folder must be unchanged on disk.
    QCOMPARE(Snapshot(folder), before);
}

void TestVisibility::overlayFolderOfTheLowerLayer_data() {
    QTest::addColumn<bool>("show");
    QTest::newRow("HideAll") << false;
    QTest::newRow("ShowAll") << true;
}

void TestVisibility::overlayFolderOfTheLowerLayer() {
    // A Desktop that is an overlay (a live system, a container): its folders
    // that come from the lower layer cannot be renamed (EXDEV), its files
    // can. Such a folder is the item's own failure: the run names it, skips
    // it and goes on.
    QFETCH(bool, show);
    ScratchFolder dir;
    const QByteArray root = Encoded(dir);
    const QByteArray lower = root + "/lower";
    const QByteArray merged = root + "/merged";
    for (const char *name : {"lower", "upper", "work", "merged"})
        QVERIFY(MakeFolder(root, name));
    // When showing, the items start hidden, so they carry a leading dot.
    const QByteArray dot = show ? "." : "";
    QVERIFY(Touch(lower, dot + "Alpha.txt", "alpha"));
    QVERIFY(MakeFolder(lower, dot + "Photos") && Touch(lower + '/' + dot + "Photos", "inside"));
    QVERIFY(Touch(lower, dot + "Zeta.txt", "zeta"));

    QString why;
    // The items are listed and renamed through the merged mount, not through lower.
    const int result = RunOnOverlay(
        lower, root + "/upper", root + "/work", merged,
        [&]() -> int {
            const auto items =
                ItemsOf(merged, {dot + "Alpha.txt", dot + "Photos", dot + "Zeta.txt"});
            if (items.size() != 3)
                return 1;
            BulkRename run(items, show ? BulkRename::Direction::Show : BulkRename::Direction::Hide);
            run.Run();
            if (!run.Finished() || run.Succeeded())
                return 2;
            if (!run.Failure().isEmpty()) {
                qWarning("the run ended: %s", qPrintable(run.Failure()));
                return 3;
            }
            // Only the folder from the lower layer is skipped, under its old name.
            if (run.SkippedItems().size() != 1 || run.SkippedItems().front().name != dot + "Photos")
                return 4;
            if (!run.SkippedItems().front().reason.contains(QLatin1String("Photos")))
                return 5;
            // The prefix the two files must end up with, the opposite of dot.
            const QByteArray other = show ? "" : ".";
            QList<QByteArray> entries = Entries(merged);
            std::sort(entries.begin(), entries.end());
            QList<QByteArray> expected{other + "Alpha.txt", dot + "Photos", other + "Zeta.txt"};
            std::sort(expected.begin(), expected.end());
            return entries == expected ? 0 : 6;
        },
        &why);
    // A negative result means no overlay could be mounted, and why says why.
    if (result < 0)
        QSKIP(qPrintable(QStringLiteral("No overlay can be mounted here: %1").arg(why)));
    QCOMPARE(result, 0);
}
