/*
 * Tests the hide record, the file in a private state folder that lists which Desktop items a Hide
 * all renamed to dot names. The tests use it together with DesktopRestore, which reads that record
 * to show items again, and with HideAllJournal, which writes a run's record ahead of its renames.
 * A Scene builds a scratch Desktop with a state folder path beside it, and every check works on
 * real files through the TestFiles helpers. Tests that need a writer to die fork a child that
 * kills itself with SIGKILL; the parent then inspects the record, markers and temporary files it
 * left behind. cleanup resets the testing hooks after each test.
 */
#include "TestHideRecord.h"

#include "core/BulkRename.h"
#include "core/DesktopItems.h"
#include "core/DesktopRestore.h"
#include "core/HideAllJournal.h"
#include "core/HideRecord.h"
#include "core/HideRecordError.h"
#include "fixtures/ScratchFolder.h"
#include "fixtures/TestFiles.h"
#include "platform/files/FolderItem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/RunMarker.h"
#include "platform/files/StateFolder.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TestFiles;

namespace {

using Names = std::vector<QByteArray>;

// A Desktop folder and a state folder beside it, both scratch.
struct Scene {
    // Declared first, because members start in declaration order: its path must exist before
    // desktop and state are built from it.
    ScratchFolder root;
    QByteArray desktop = root.Path() + "/Desktop";
    QByteArray state = root.Path() + "/state/hushtray";

    // Only Desktop is created. The state folder is left to the code under test, so tests can check
    // which folders it makes and with what mode.
    Scene() { MakeFolder(root.Path(), "Desktop"); }

    // A new HideRecord on each call, so every use reads the file afresh and no test relies on
    // state held from an earlier read.
    HideRecord Record() const { return HideRecord(desktop, state); }

    // Hide all over every entry of the Desktop, recording what it hid, as the
    // panel and hushctl do.
    bool HideAll() const {
        const FolderListing listing(desktop);
        std::vector<std::shared_ptr<FolderItem>> items;
        // FolderListing items are numbered from 1 through Count().
        for (int i = 1; i <= listing.Count(); ++i)
            items.push_back(listing.Item(i));
        Names hidden;
        const bool done = DesktopItems::HideAll(
            items, [&hidden](const QByteArray &name) { hidden.push_back(name); });
        // Names reported through the callback are recorded whatever HideAll returns, so a run that
        // partly failed still records what it renamed.
        Record().Add(hidden);
        return done;
    }

    std::vector<std::shared_ptr<FolderItem>> Items() const {
        const FolderListing listing(desktop);
        std::vector<std::shared_ptr<FolderItem>> items;
        for (int i = 1; i <= listing.Count(); ++i)
            items.push_back(listing.Item(i));
        return items;
    }

    // The marker files in the state folder.
    QList<QByteArray> Markers() const {
        // Markers are picked by suffix only, so those of every record in the state folder are
        // counted, not just this Desktop's.
        QList<QByteArray> markers;
        for (const QByteArray &name : Entries(state)) {
            if (name.endsWith(".under-way"))
                markers.append(name);
        }
        return markers;
    }

    QList<QByteArray> Sorted() const {
        // Entries follows readdir order; sorting makes comparisons independent of the file system.
        QList<QByteArray> names = Entries(desktop);
        std::sort(names.begin(), names.end());
        return names;
    }

    QByteArray RecordBytes() const {
        QFile file(QFile::decodeName(Record().FilePath()));
        // An absent or unreadable file gives empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Writes text straight into the record file, for damaged or old-format records. Both state
    // folder levels are made with mode 0700, and their mkdir results are ignored so that existing
    // folders are fine. Any old file is unlinked first, because Touch refuses an existing name.
    bool WriteRecord(const QByteArray &text) const {
        const QByteArray path = Record().FilePath();
        const qsizetype slash = path.lastIndexOf('/');
        ::mkdir((root.Path() + "/state").constData(), 0700);
        ::mkdir(path.left(slash).constData(), 0700);
        ::unlink(path.constData());
        return Touch(path.left(slash), path.mid(slash + 1), text);
    }
};

// Temporary files a write left in the state folder.
QList<QByteArray> Leftovers(const QByteArray &state) {
    // Names containing ".tmp-" are taken as the temporary files a write uses before the record is
    // in place. Tests expect none to remain once a write ends, whether it failed or not.
    QList<QByteArray> found;
    for (const QByteArray &name : Entries(state)) {
        if (name.contains(".tmp-"))
            found.append(name);
    }
    return found;
}

} // namespace

void TestHideRecord::cleanup() {
    // Runs after every test, failed ones included, so hooks set by one test never reach the next.
    StateFolder::SetInterruptionForTesting({});
    FolderItem::SetBirthTimeIgnoredForTesting(false);
}

void TestHideRecord::encodeDecode_data() {
    // The rows cover multi-byte text, bytes that are not UTF-8, quotes, a percent sign and a
    // newline, in both the folder and the names, plus an empty list.
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QList<QByteArray>>("names");
    QTest::newRow("plain") << QByteArray("/home/me/Desktop")
                           << QList<QByteArray>{".Notes.txt", ".Photos"};
    QTest::newRow("multi-byte and spaces") << QByteArray("/home/me/Bureau \xc3\xa9t\xc3\xa9")
                                           << QList<QByteArray>{".R\xc3\xa9sum\xc3\xa9 \xc3\xbc"
                                                                "ber.txt"};
    QTest::newRow("not UTF-8, quotes, percent, newline")
        << QByteArray("/tmp/d\xff") << QList<QByteArray>{".bad\xffname", ".50% \"off\"\n.txt"};
    QTest::newRow("nothing recorded") << QByteArray("/d") << QList<QByteArray>{};
    QTest::newRow("three, in two runs") << QByteArray("/d") << QList<QByteArray>{".a", ".b", ".c"};
}

void TestHideRecord::encodeDecode() {
    QFETCH(QByteArray, desktop);
    QFETCH(QList<QByteArray>, names);
    // Two runs: one written ahead with inode numbers (the last one as large
    // as they come), one finished without.
    std::vector<RecordedRun> runs(2);
    // The fields are id, reason, finished flag and items. The first run is left unfinished, as a
    // run written ahead would be.
    runs[0] = RecordedRun{HideRecord::NewRunId(), QStringLiteral("screen-share"), false, {}};
    runs[1] = RecordedRun{HideRecord::NewRunId(), QStringLiteral("hide-all"), true, {}};
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Only the last name gets the largest quint64, which checks encoding at the top of the
        // range. With three names: .a gets 1000, .b none, and .c gets ~0.
        const quint64 inode = i + 1 == names.size() ? ~quint64(0) : quint64(1000 + i);
        // Odd positions keep no inode and go to the finished run; even positions go to the
        // unfinished one.
        RecordedItem item{names[i], i % 2 == 0 ? inode : quint64(0)};
        // Written ahead: what tells the items, the first one born before
        // 1970, the last one with a generation instead of a birth time.
        if (i % 2 == 0) {
            item.device = quint64(64769 + i);
            if (i + 1 == names.size())
                item.generation = ~quint64(0);
            else
                item.born = BirthTime{i == 0 ? -86400 : 1734450000 + i, quint32(999999999 - i)};
        }
        runs[i % 2 == 0 ? 0 : 1].items.push_back(item);
    }
    // The compared list then holds only runs with items: with one name only the first run is left,
    // and with none the list is empty.
    std::erase_if(runs, [](const RecordedRun &run) { return run.items.empty(); });
    const QByteArray text = HideRecord::Encode(desktop, runs);
    // Plain ASCII text, whatever the bytes.
    for (char c : text)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    // Besides being ASCII, the text must parse as JSON without error.
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(HideRecord::Decode(text, desktop), runs);
    // The same text decoded for another folder must throw, since a record names the Desktop it is
    // for.
    QVERIFY_THROWS_EXCEPTION(HideRecordError, HideRecord::Decode(text, desktop + "2"));
}

void TestHideRecord::hideAllRecordsWhatItRenamed() {
    Scene scene;
    QVERIFY(Touch(scene.desktop, "Notes.txt"));
    // .Secret.txt is already hidden, so it must not be among the names Hide all records.
    QVERIFY(Touch(scene.desktop, ".Secret.txt"));
    QVERIFY(MakeFolder(scene.desktop, "Photos"));
    // A name with a byte not valid in UTF-8 must be recorded as those raw bytes.
    QVERIFY(Touch(scene.desktop, "bad\xffname"));
    QVERIFY(!scene.Record().Exists());
    QVERIFY(scene.HideAll());
    QVERIFY(scene.Record().Exists());
    Names recorded = scene.Record().Names();
    std::sort(recorded.begin(), recorded.end());
    QCOMPARE(recorded, (Names{".Notes.txt", ".Photos", ".bad\xffname"}));
    // The file says which folder it is for; another path to the same folder
    // finds the same record.
    QVERIFY(MakeLink(scene.root.Path(), "link", "Desktop"));
    QCOMPARE(HideRecord(scene.root.Path() + "/link/", scene.state).FilePath(),
             scene.Record().FilePath());
}

void TestHideRecord::restoreKeepsEarlierHiddenItemsHidden() {
    Scene scene;
    // Touch makes plain files, Photos included; .Secret.txt and .Tax start out hidden.
    for (const char *name : {"Notes.txt", ".Secret.txt", "Photos", ".Tax"})
        QVERIFY(Touch(scene.desktop, name));
    const QList<QByteArray> before = scene.Sorted();
    QVERIFY(scene.HideAll());
    QCOMPARE(scene.Sorted(), (QList<QByteArray>{".Notes.txt", ".Photos", ".Secret.txt", ".Tax"}));

    HideRecord record = scene.Record();
    const DesktopRestore::Outcome outcome = DesktopRestore::Run(record);
    // recorded is true because a record was found; ok is true because nothing failed.
    QVERIFY(outcome.recorded);
    QVERIFY(outcome.ok);
    Names shown = outcome.shown;
    std::sort(shown.begin(), shown.end());
    // Only names the Hide all renamed are shown; the two that started hidden stay hidden.
    QCOMPARE(shown, (Names{"Notes.txt", "Photos"}));
    QVERIFY(outcome.skipped.empty());
    QCOMPARE(scene.Sorted(), before);
    // The record file is removed once every recorded item has been handled.
    QVERIFY(!scene.Record().Exists());
}

void TestHideRecord::restoreAfterChanges() {
    Scene scene;
    // Each name sets up one case: left alone, renamed after hiding, deleted, shown by hand, and
    // shown then hidden again by hand. .before was hidden all along.
    for (const char *name : {"kept", "renamed", "deleted", "reshown", "rehidden", ".before"})
        QVERIFY(Touch(scene.desktop, name));
    QVERIFY(scene.HideAll());
    const QByteArray d = scene.desktop + '/';
    QCOMPARE(::rename(d + ".renamed", d + ".renamed2"), 0);
    QCOMPARE(::unlink(d + ".deleted"), 0);
    QCOMPARE(::rename(d + ".reshown", d + "reshown"), 0);
    // Shown and hidden again by hand: still hidden under the recorded name.
    QCOMPARE(::rename(d + ".rehidden", d + "rehidden"), 0);
    QCOMPARE(::rename(d + "rehidden", d + ".rehidden"), 0);

    HideRecord record = scene.Record();
    const DesktopRestore::Outcome outcome = DesktopRestore::Run(record);
    QVERIFY(outcome.ok);
    Names shown = outcome.shown;
    std::sort(shown.begin(), shown.end());
    // An item hidden again under its recorded name is shown as usual.
    QCOMPARE(shown, (Names{"kept", "rehidden"}));
    std::map<QByteArray, DesktopRestore::Skip> skipped(outcome.skipped.begin(),
                                                       outcome.skipped.end());
    // The renamed and deleted items count as Gone and the one shown by hand as ShownAgain.
    // .renamed2 stays untouched because it is not under a recorded name.
    QCOMPARE(skipped.size(), std::size_t(3));
    QVERIFY(skipped.at(".renamed") == DesktopRestore::Skip::Gone);
    QVERIFY(skipped.at(".deleted") == DesktopRestore::Skip::Gone);
    QVERIFY(skipped.at(".reshown") == DesktopRestore::Skip::ShownAgain);
    QCOMPARE(scene.Sorted(),
             (QList<QByteArray>{".before", ".renamed2", "kept", "rehidden", "reshown"}));
    // Skipped items leave the record too, so the file goes.
    QVERIFY(!scene.Record().Exists());
}

void TestHideRecord::twoHideAllsOneRestore() {
    Scene scene;
    QVERIFY(Touch(scene.desktop, "first"));
    QVERIFY(Touch(scene.desktop, ".before"));
    QVERIFY(scene.HideAll());
    QVERIFY(Touch(scene.desktop, "second")); // arrived between the two
    QVERIFY(scene.HideAll());
    // The second Hide all records only second, since first is already hidden; the names are
    // expected in the order they were hidden.
    QCOMPARE(scene.Record().Names(), (Names{".first", ".second"}));

    HideRecord record = scene.Record();
    const DesktopRestore::Outcome outcome = DesktopRestore::Run(record);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.shown, (Names{"first", "second"}));
    QCOMPARE(scene.Sorted(), (QList<QByteArray>{".before", "first", "second"}));
    QVERIFY(!scene.Record().Exists());
}

void TestHideRecord::restoreSkipsAnItemWhoseNameIsTaken() {
    Scene scene;
    QVERIFY(Touch(scene.desktop, "a"));
    QVERIFY(scene.HideAll());
    QVERIFY(Touch(scene.desktop, "b"));
    QVERIFY(Touch(scene.desktop, "c"));
    QVERIFY(scene.HideAll());
    // Two runs: a first, then b and c.
    QCOMPARE(scene.Record().Names(), (Names{".a", ".b", ".c"}));
    // A new "b" stands where the hidden one would go.
    QVERIFY(Touch(scene.desktop, "b", "new"));
    // The snapshot covers the new b's inode and content, to prove that restore leaves it
    // untouched.
    const auto before = Snapshot(scene.desktop);

    HideRecord record = scene.Record();
    const DesktopRestore::Outcome outcome = DesktopRestore::Run(record);
    // A name clash is a failure, not a skip: ok is false and the failure text mentions b.
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.failed.size(), std::size_t(1));
    QCOMPARE(outcome.failed.front().name, QByteArray(".b"));
    QVERIFY2(outcome.failure.contains(QLatin1String("b")), qPrintable(outcome.failure));
    // The rest went on.
    QCOMPARE(outcome.shown, (Names{"a", "c"}));
    // The new "b" is untouched; the hidden one stays recorded.
    QCOMPARE(Describe(scene.desktop, "b"), before.at("b"));
    QCOMPARE(scene.Sorted(), (QList<QByteArray>{".b", "a", "b", "c"}));
    // Only the item that could not be shown stays in the record; a and c were dropped from it.
    QCOMPARE(scene.Record().Names(), Names{".b"});

    // Once the name is free, a later restore takes it up.
    QCOMPARE(::rename((scene.desktop + "/b").constData(), (scene.desktop + "/b2").constData()), 0);
    HideRecord again = scene.Record();
    // With the name freed by moving the new b to b2, the next restore shows the hidden one and the
    // record goes.
    const DesktopRestore::Outcome later = DesktopRestore::Run(again);
    QVERIFY(later.ok);
    QCOMPARE(later.shown, Names{"b"});
    QVERIFY(!scene.Record().Exists());
}

void TestHideRecord::restoreWithoutRecord() {
    Scene scene;
    QVERIFY(Touch(scene.desktop, ".hidden"));
    HideRecord record = scene.Record();
    const DesktopRestore::Outcome outcome = DesktopRestore::Run(record);
    // With no record, restore reports nothing recorded, still succeeds, and renames nothing, not
    // even a hidden item on the Desktop.
    QVERIFY(!outcome.recorded);
    QVERIFY(outcome.ok);
    QVERIFY(outcome.shown.empty());
    QCOMPARE(Entries(scene.desktop), QList<QByteArray>{".hidden"});
    // Looking made no state folder.
    QVERIFY(Entries(scene.root.Path() + "/state").isEmpty());
}

void TestHideRecord::damagedRecord_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    // Builds a version-1 record as raw JSON from a desktop path, the body of the hidden list and a
    // version number. reason is a fragment the error message must contain.
    const auto record = [](const QByteArray &desktop, const QByteArray &hidden,
                           const QByteArray &version = "1") {
        return R"({"desktop": ")" + desktop +
               R"(", "format": "hushtray hide record", "hidden": [)" + hidden +
               R"(], "version": )" + version + "}";
    };
    // "DESKTOP" stands for the scene's Desktop folder.
    QTest::newRow("garbage") << QByteArray("\x01\x02 not json") << "no JSON object";
    // An empty file and a JSON array are refused the same way as text that is not JSON at all.
    QTest::newRow("empty file") << QByteArray() << "no JSON object";
    QTest::newRow("a JSON array") << QByteArray("[\".a\"]") << "no JSON object";
    QTest::newRow("another format")
        << QByteArray(R"({"format": "something else", "version": 1})") << "not a Hushtray";
    QTest::newRow("no version") << QByteArray(R"({"format": "hushtray hide record"})")
                                << "no record version";
    // A version above 2 is refused with its number, and version 2 needs a list of runs in place of
    // hidden.
    QTest::newRow("newer version") << record("DESKTOP", "\".a\"", "3") << "record version 3";
    QTest::newRow("version 2 without runs")
        << record("DESKTOP", "\".a\"", "2") << "no list of runs";
    // Builds a version-2 record for the scene's Desktop holding the given runs.
    const auto run = [](const QByteArray &body) {
        return R"({"desktop": "DESKTOP", "format": "hushtray hide record", "runs": [)" + body +
               R"(], "version": 2})";
    };
    QTest::newRow("a run without id")
        << run(R"({"finished": true, "reason": "hide-all", "items": []})") << "no id";
    // An id containing a space counts as no id.
    QTest::newRow("a run with an odd id")
        << run(R"({"finished": true, "id": "a b", "reason": "hide-all", "items": []})") << "no id";
    QTest::newRow("a run without items")
        << run(R"({"finished": true, "id": "a", "reason": "hide-all"})") << "no list";
    QTest::newRow("an item that is text")
        << run(R"({"finished": true, "id": "a", "reason": "hide-all", "items": [".a"]})")
        << "an item";
    QTest::newRow("an inode that is no number")
        << run(R"({"finished": true, "id": "a", "reason": "hide-all", "items": [{"name": ".a", "inode": "x1"}]})")
        << "inode";
    // Inodes must be given as strings of digits; a JSON number is refused just like text that is
    // not a number.
    QTest::newRow("an inode as a JSON number")
        << run(R"({"finished": true, "id": "a", "reason": "hide-all", "items": [{"name": ".a", "inode": 7}]})")
        << "inode";
    // Builds one run whose single item, .a, carries the given extra fields.
    const auto item = [&run](const QByteArray &fields) {
        return run(
            R"({"finished": true, "id": "a", "reason": "hide-all", "items": [{"name": ".a", )" +
            fields + "}]}");
    };
    // A birth time must carry its nanoseconds in full; none at all, or a one-digit fraction, is
    // refused.
    QTest::newRow("a birth time without nanoseconds")
        << item(R"("born": "1734450000")") << "from other items";
    QTest::newRow("a birth time with a short fraction")
        << item(R"("born": "1734450000.5")") << "from other items";
    // Device numbers are digits only, with no sign.
    QTest::newRow("a device below 0") << item(R"("device": "-1")") << "from other items";
    QTest::newRow("a device with a sign") << item(R"("device": "+1")") << "from other items";
    QTest::newRow("a generation as a JSON number")
        << item(R"("generation": 5)") << "from other items";
    // Every item in a run must be a hidden name, and the message quotes the offending name.
    QTest::newRow("a run item not hidden")
        << run(R"({"finished": true, "id": "a", "reason": "hide-all", "items": [{"name": "a"}]})")
        << "\"a\"";
    QTest::newRow("foreign folder") << record("/elsewhere/Desktop", "\".a\"") << "/elsewhere";
    QTest::newRow("no folder") << QByteArray("{\"format\": \"hushtray hide record\", \"hidden\": "
                                             "[], \"version\": 1}")
                               << "names no Desktop";
    // The empty hidden list is turned into an object, {}, where a list is needed.
    QTest::newRow("no list") << record("DESKTOP", "").replace("[]", "{}") << "no list";
    // Names are refused when they hold a slash, leave the folder, are . or .., lack a leading dot,
    // or start with two dots.
    QTest::newRow("a slash") << record("DESKTOP", "\".a/b\"") << ".a/b";
    QTest::newRow("leaves the folder") << record("DESKTOP", "\"../outside\"") << "../outside";
    QTest::newRow("dot-dot") << record("DESKTOP", "\"..\"") << "\"..\"";
    QTest::newRow("dot") << record("DESKTOP", "\".\"") << "\".\"";
    QTest::newRow("not hidden") << record("DESKTOP", "\"visible\"") << "visible";
    QTest::newRow("two dots") << record("DESKTOP", "\"..x\"") << "..x";
    QTest::newRow("never listed") << record("DESKTOP", "\".Tool.app\"") << ".Tool.app";
    // A percent-encoded slash and an invalid escape are refused as bad encoding, as is a number
    // where a string belongs.
    QTest::newRow("encoded slash") << record("DESKTOP", "\".a%2Fb\"") << "encoded";
    QTest::newRow("bad escape") << record("DESKTOP", "\".a%zz\"") << "encoded";
    QTest::newRow("not a string") << record("DESKTOP", "7") << "encoded";
}

void TestHideRecord::damagedRecord() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    Scene scene;
    QVERIFY(Touch(scene.desktop, ".a"));
    QVERIFY(Touch(scene.desktop, "visible"));
    // outside exists beside Desktop, so the name ../outside would point at a real folder.
    QVERIFY(MakeFolder(scene.root.Path(), "outside"));
    // DESKTOP is replaced by the path the record itself stores for the scene's Desktop.
    text.replace("DESKTOP", scene.Record().Desktop());
    QVERIFY(scene.WriteRecord(text));
    const auto desktopBefore = Snapshot(scene.desktop);
    const auto rootBefore = Snapshot(scene.root.Path());

    // Each use must throw a HideRecordError whose message gives the reason and the record's path
    // and says the file was left alone.
    const auto expectFailure = [&](const std::function<void()> &work) {
        try {
            work();
            QFAIL("no HideRecordError");
        } catch (const HideRecordError &e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.contains(reason), e.what());
            QVERIFY2(message.contains(QFile::decodeName(scene.Record().FilePath())), e.what());
            QVERIFY2(message.contains(QLatin1String("left alone")), e.what());
        }
    };
    // Reading, restoring, adding and removing are each expected to refuse the damaged record.
    expectFailure([&] { scene.Record().Names(); });
    expectFailure([&] {
        HideRecord record = scene.Record();
        DesktopRestore::Run(record);
    });
    expectFailure([&] { scene.Record().Add({".visible"}); });
    expectFailure([&] { scene.Record().Remove({".a"}); });
    // Nothing renamed, the file as it was.
    QCOMPARE(Snapshot(scene.desktop), desktopBefore);
    // The root snapshot catches a changed state folder or a new entry beside it; the record's
    // bytes and presence are compared directly.
    QCOMPARE(Snapshot(scene.root.Path()), rootBefore);
    QCOMPARE(scene.RecordBytes(), text);
    QVERIFY(scene.Record().Exists());
}

void TestHideRecord::fileModeAndFolderMode() {
    Scene scene;
    // umask 0 means the modes checked are exactly those the record code asks for, not ones masked
    // by the environment. The old umask is restored straight after.
    const mode_t old = ::umask(0);
    scene.Record().Add({".a"});
    ::umask(old);
    struct stat st;
    QCOMPARE(::stat(scene.Record().FilePath().constData(), &st), 0);
    // The file must be 0600, and both levels of the state folder 0700.
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    QCOMPARE(::stat(scene.state.constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
    QCOMPARE(::stat((scene.root.Path() + "/state").constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
    // Replacing keeps the mode; nothing else is left in the folder.
    scene.Record().Add({".b"});
    QCOMPARE(::stat(scene.Record().FilePath().constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    // A single entry means no temporary file survived the replacement.
    QCOMPARE(Entries(scene.state).size(), 1);
    // A link in the record's place is never followed.
    const QByteArray path = scene.Record().FilePath();
    QCOMPARE(::unlink(path.constData()), 0);
    QVERIFY(Touch(scene.root.Path(), "target", "{}"));
    // The record is replaced by a link to a file outside. Reading and writing must both refuse it,
    // and the target keeps its two bytes.
    QCOMPARE(::symlink((scene.root.Path() + "/target").constData(), path.constData()), 0);
    QVERIFY_THROWS_EXCEPTION(HideRecordError, scene.Record().Names());
    QVERIFY_THROWS_EXCEPTION(HideRecordError, scene.Record().Add({".c"}));
    QFile target(QFile::decodeName(scene.root.Path() + "/target"));
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("{}"));
}

void TestHideRecord::failureMidWriteKeepsTheOldRecord() {
    Scene scene;
    scene.Record().Add({".old"});
    const QByteArray before = scene.RecordBytes();
    // The hook runs during the write and throws, and Add must pass the exception on.
    StateFolder::SetInterruptionForTesting([] { throw std::runtime_error("disk gone"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, scene.Record().Add({".new"}));
    StateFolder::SetInterruptionForTesting({});
    // The old bytes are unchanged and no temporary file is left, so a failed write cleans up after
    // itself.
    QCOMPARE(scene.RecordBytes(), before);
    QCOMPARE(scene.Record().Names(), Names{".old"});
    QVERIFY(Leftovers(scene.state).isEmpty());
}

void TestHideRecord::killMidWriteKeepsTheOldRecord() {
    Scene scene;
    scene.Record().Add({".old"});
    const QByteArray before = scene.RecordBytes();
    // Forked so that SIGKILL ends only the child, while the parent checks what is left on disk.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The writer dies with half the new record in its temporary file.
        StateFolder::SetInterruptionForTesting([] { ::raise(SIGKILL); });
        // The hook kills the child while Add writes. _exit, reached only if no kill happened,
        // skips destructors, so the child's copy of scene never removes the shared scratch folder.
        try {
            scene.Record().Add({".new"});
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The child must have died from the signal, not exited.
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The record is the old one, whole; the half-written file is only under
    // a temporary name, which no reader takes for the record.
    QCOMPARE(scene.RecordBytes(), before);
    QCOMPARE(scene.Record().Names(), Names{".old"});
    // Exactly one temporary file is left by the killed write.
    QCOMPARE(Leftovers(scene.state).size(), 1);
    // The next write goes through and clears what the killed one left.
    scene.Record().Add({".new"});
    // The next Add keeps .old, adds .new and removes that leftover.
    QCOMPARE(scene.Record().Names(), (Names{".old", ".new"}));
    QVERIFY(Leftovers(scene.state).isEmpty());
}

void TestHideRecord::firstVersionIsRead() {
    // A record written by Hushtray 1.1: one list of names.
    Scene scene;
    // .mine is hidden but not in the record, so restore must leave it alone.
    for (const char *name : {".a", ".b", ".mine"})
        QVERIFY(Touch(scene.desktop, name));
    QVERIFY(scene.WriteRecord(R"({"desktop": ")" + scene.Record().Desktop() +
                              R"(", "format": "hushtray hide record", "hidden": [".a", ".b"],)"
                              R"( "version": 1})"));
    // A version-1 list reads as a single finished run.
    const std::vector<RecordedRun> runs = scene.Record().Runs();
    QCOMPARE(runs.size(), std::size_t(1));
    QVERIFY(runs.front().finished);
    QCOMPARE(scene.Record().Names(), (Names{".a", ".b"}));
    // A new Hide all writes the file anew, in the new form, keeping both.
    QVERIFY(Touch(scene.desktop, "c"));
    QVERIFY(scene.HideAll());
    // After a new Hide all the file is rewritten as version 2, still holding a and b.
    QCOMPARE(QJsonDocument::fromJson(scene.RecordBytes()).object().value(QStringLiteral("version")),
             QJsonValue(2));
    QCOMPARE(scene.Record().Names(), (Names{".a", ".b", ".c"}));
    HideRecord record = scene.Record();
    const DesktopRestore::Outcome outcome = DesktopRestore::Run(record);
    QVERIFY(outcome.ok);
    // Restore shows all three and leaves .mine hidden.
    QCOMPARE(scene.Sorted(), (QList<QByteArray>{".mine", "a", "b", "c"}));
}

void TestHideRecord::recordThatIsALinkIsSaid() {
    Scene scene;
    scene.Record().Add({".a"});
    const QByteArray path = scene.Record().FilePath();
    QCOMPARE(::unlink(path.constData()), 0);
    QVERIFY(Touch(scene.root.Path(), "elsewhere.json", "{}"));
    QCOMPARE(::symlink((scene.root.Path() + "/elsewhere.json").constData(), path.constData()), 0);
    // Both reading and adding meet the link.
    for (const auto &use : std::vector<std::function<void()>>{
             [&] { scene.Record().Names(); }, [&] { scene.Record().Add({".b"}); }}) {
        try {
            use();
            QFAIL("no HideRecordError");
        } catch (const HideRecordError &e) {
            const QString message = QString::fromUtf8(e.what());
            // The message must say in its own words that the record is a symbolic link and was
            // left alone, without the system's ELOOP text.
            QVERIFY2(message.contains(QLatin1String("is a symbolic link")) &&
                         message.contains(QLatin1String("left alone")) &&
                         !message.contains(QLatin1String("Too many levels")),
                     e.what());
        }
    }
}

void TestHideRecord::stateFolderTrustedOnlyWhenPrivate_data() {
    // how says how state/hushtray is prepared, and used says whether the record code is expected
    // to write there.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("used");
    QTest::newRow("0700") << "0700" << true;
    // A folder others can read is expected to be used once its mode is narrowed to 0700, as
    // checked below.
    QTest::newRow("0755: closed to others, then used") << "0755" << true;
    QTest::newRow("0777: others may have written") << "0777" << false;
    QTest::newRow("0770") << "0770" << false;
    QTest::newRow("a link to a folder") << "link" << false;
    QTest::newRow("another user's") << "other user" << false;
}

void TestHideRecord::stateFolderTrustedOnlyWhenPrivate() {
    QFETCH(QString, how);
    QFETCH(bool, used);
    Scene scene;
    // The parent state folder is private, so only the last level varies between rows.
    QCOMPARE(::mkdir((scene.root.Path() + "/state").constData(), 0700), 0);
    if (how == QLatin1String("link")) {
        QVERIFY(MakeFolder(scene.root.Path(), "real"));
        QVERIFY(MakeLink(scene.root.Path() + "/state", "hushtray", "../real"));
    } else {
        QCOMPARE(::mkdir(scene.state.constData(), 0700), 0);
        if (how == QLatin1String("other user")) {
            if (::geteuid() != 0)
                QSKIP("Only root can give a folder to another user");
            // Another user and group id with the mode left at 0700, so only the owner differs.
            QCOMPARE(::chown(scene.state.constData(), 65534, 65534), 0);
        } else {
            // The row's text is read as octal, e.g. "0770" gives mode 0770.
            QCOMPARE(::chmod(scene.state.constData(), how.toUInt(nullptr, 8)), 0);
        }
    }
    QVERIFY(Touch(scene.desktop, "a"));
    if (used) {
        QVERIFY(scene.HideAll());
        QCOMPARE(scene.Record().Names(), Names{".a"});
        struct stat st;
        QCOMPARE(::stat(scene.state.constData(), &st), 0);
        // A used folder must end with mode 0700, even if it started at 0755.
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
        return;
    }
    try {
        scene.Record().Add({".a"});
        QFAIL("the folder was used");
    } catch (const HideRecordError &e) {
        // A refused folder makes Add throw with "not used" in the message.
        QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("not used")), e.what());
    }
    // Nothing may be written into the folder; in the link row, Entries follows the link and lists
    // real.
    QVERIFY(Entries(scene.state).isEmpty());
}

void TestHideRecord::restoreDropsOnlyWhatItHandled() {
    // A restore read the record, then a Hide all hid ".b" again and
    // recorded it in a run of its own: dropping what the restore handled
    // keeps ".b" recorded.
    Scene scene;
    // The items are given as name and inode pairs.
    RecordedRun first{HideRecord::NewRunId(),
                      QStringLiteral("hide-all"),
                      true,
                      {{".a", 11}, {".b", 12}, {".c", 13}}};
    scene.Record().AddRun(first);
    // What a restore would have read before the second run was added.
    const std::vector<RecordedRun> read = scene.Record().Runs();
    RecordedRun again{HideRecord::NewRunId(), QStringLiteral("hide-all"), false, {{".b", 12}}};
    scene.Record().AddRun(again);
    // Handled items are paired with their run's id. .b in the second run carries another id, so it
    // is not dropped even though it has the same name and inode.
    std::vector<std::pair<QByteArray, RecordedItem>> handled;
    for (const RecordedItem &item : read.front().items)
        handled.emplace_back(read.front().id, item);
    scene.Record().DropHandled(handled);
    const std::vector<RecordedRun> left = scene.Record().Runs();
    // The emptied first run is removed; the second stays whole.
    QCOMPARE(left.size(), std::size_t(1));
    QCOMPARE(left.front().id, again.id);
    QCOMPARE(scene.Record().Names(), Names{".b"});
}

void TestHideRecord::runUnderWayIsLeftAlone() {
    Scene scene;
    for (const char *name : {"a", "b", "c"})
        QVERIFY(Touch(scene.desktop, name));
    const FolderListing listing(scene.desktop);
    std::vector<std::shared_ptr<FolderItem>> items;
    for (int i = 1; i <= listing.Count(); ++i)
        items.push_back(listing.Item(i));
    {
        // The journal lives in a block; its destruction at the end of the block stands for the run
        // ending without finishing its record.
        HideAllJournal journal(QStringLiteral("hide-all"), items);
        journal.SetStateFolder(scene.state);
        // An empty result from WriteAhead is taken as success, here and in the forked tests.
        QVERIFY(journal.WriteAhead().isEmpty());
        // Half the run done, the rest to come: the first item was reached.
        journal.Reaching(1);
        QVERIFY(DesktopItems::PutInState(*items[0], false));
        journal.Renamed(*items[0]);
        HideRecord record = scene.Record();
        const DesktopRestore::Outcome meanwhile = DesktopRestore::Run(record);
        QVERIFY(meanwhile.ok);
        QVERIFY(meanwhile.shown.empty());
        // While the run is under way, restore shows nothing, counts all three planned items as
        // under way, and the record keeps their three names.
        QCOMPARE(meanwhile.underWay, std::size_t(3));
        QCOMPARE(scene.Record().Names().size(), std::size_t(3));
        // The run ends without finishing its record (killed, say): its
        // marker is no longer held, and tells how far it got.
    }
    HideRecord record = scene.Record();
    const DesktopRestore::Outcome after = DesktopRestore::Run(record);
    QVERIFY(after.ok);
    // Only the reached item is shown. PutInState ran in this process, so items[0] already carries
    // the hidden name, and mid(1) drops its dot.
    QCOMPARE(after.shown, Names{items[0]->Name().mid(1)});
    QCOMPARE(after.underWay, std::size_t(0));
    QCOMPARE(scene.Sorted(), (QList<QByteArray>{"a", "b", "c"}));
    // b and c were never renamed, so nothing else changes and the record goes.
    QVERIFY(!scene.Record().Exists());
}

void TestHideRecord::recordedIdentityTellsTheItem_data() {
    // What the record says of ".a" beside what the file ".a" is now: the
    // file's own identity, changed as the row says.
    QTest::addColumn<QString>("recorded");
    // recorded says how the stored identity differs from the file's real one, and birthTimeTold
    // whether FolderItem reports birth times. outcome says whether restore shows the item, skips
    // it as Replaced, or keeps it recorded as a failure.
    QTest::addColumn<bool>("birthTimeTold");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("the same item") << "same" << true << "shown";
    QTest::newRow("another birth time: a new file on the number")
        << "born+1ns" << true << "replaced";
    QTest::newRow("another device, the same birth time: mounted anew")
        << "device+1" << true << "shown";
    QTest::newRow("another inode number") << "inode+1" << true << "replaced";
    QTest::newRow("no birth time told: the same generation") << "same" << false << "shown";
    QTest::newRow("no birth time told: another generation")
        << "generation+1" << false << "replaced";
    // A device and inode alone, with another device, cannot be told apart from a different item,
    // so the item is kept.
    QTest::newRow("only the device and inode, another device")
        << "numbers, device+1" << true << "kept";
    // An inode alone is accepted when it matches, and a name alone is accepted with no inode to
    // check.
    QTest::newRow("an inode number alone (earlier versions)") << "inode" << true << "shown";
    QTest::newRow("an inode number alone, another one") << "inode+1 alone" << true << "replaced";
    QTest::newRow("a name alone") << "name" << true << "shown";
}

void TestHideRecord::recordedIdentityTellsTheItem() {
    QFETCH(QString, recorded);
    QFETCH(bool, birthTimeTold);
    QFETCH(QString, outcome);
    Scene scene;
    QVERIFY(Touch(scene.desktop, ".a", "mine"));
    // Set per row and reset in cleanup.
    FolderItem::SetBirthTimeIgnoredForTesting(!birthTimeTold);
    const FolderListing listing(scene.desktop);
    const std::optional<ItemIdentity> identity = listing.Child(".a")->Identity();
    QVERIFY(identity && identity->inode != 0);
    // A missing birth time fails the test when birth times are wanted; a missing generation only
    // skips the row.
    if (birthTimeTold)
        QVERIFY2(identity->born, "this file system tells no birth time");
    else if (!identity->generation)
        QSKIP("This file system tells no inode generation");
    RecordedItem item = RecordedItem::Of(".a", *identity);
    if (recorded == QLatin1String("born+1ns"))
        item.born->nanoseconds = (item.born->nanoseconds + 1) % 1000000000;
    else if (recorded == QLatin1String("device+1"))
        *item.device += 1;
    else if (recorded == QLatin1String("inode+1"))
        item.inode += 1;
    else if (recorded == QLatin1String("generation+1"))
        *item.generation += 1;
    else if (recorded == QLatin1String("numbers, device+1")) {
        // Device and inode only, with the device one too high.
        item = RecordedItem(".a", identity->inode);
        item.device = identity->device + 1;
    } else if (recorded == QLatin1String("inode"))
        item = RecordedItem(".a", identity->inode);
    else if (recorded == QLatin1String("inode+1 alone"))
        item = RecordedItem(".a", identity->inode + 1);
    else if (recorded == QLatin1String("name"))
        item = RecordedItem(".a", 0);
    scene.Record().AddRun(
        RecordedRun{HideRecord::NewRunId(), QStringLiteral("hide-all"), true, {item}});
    // What is written is read back as it was.
    QCOMPARE(scene.Record().Runs().front().items.front(), item);

    HideRecord record = scene.Record();
    const DesktopRestore::Outcome restored = DesktopRestore::Run(record);
    if (outcome == QLatin1String("shown")) {
        QVERIFY(restored.ok);
        QCOMPARE(restored.shown, Names{"a"});
        QVERIFY(!scene.Record().Exists());
    } else if (outcome == QLatin1String("replaced")) {
        QVERIFY(restored.ok);
        QVERIFY(restored.shown.empty());
        QCOMPARE(restored.skipped.size(), std::size_t(1));
        QVERIFY(restored.skipped.front().second == DesktopRestore::Skip::Replaced);
        QVERIFY(!scene.Record().Exists());
    } else {
        // Cannot be told: not shown, and kept for the person to decide.
        QVERIFY(!restored.ok);
        // A kept item makes ok false and is listed as failed, and the failure text names the
        // device number.
        QCOMPARE(restored.failed.size(), std::size_t(1));
        QVERIFY2(restored.failure.contains(QLatin1String("device number")),
                 qPrintable(restored.failure));
        QCOMPARE(scene.Record().Names(), Names{".a"});
    }
    const bool shown = outcome == QLatin1String("shown");
    // The file survives in every case, under its shown name only when it was shown.
    QCOMPARE(Describe(scene.desktop, shown ? "a" : ".a").isEmpty(), false);
}

void TestHideRecord::killedRunGivesBackOnlyWhatItReached() {
    // A Hide all of 300 items killed right after its 100th rename, as
    // hushctl and the panel run it. The person then hides by hand an item
    // the run never reached, and one far ahead of it, and shows one it hid:
    // a restore shows the other 99 and nothing else.
    Scene scene;
    for (int i = 0; i < 300; ++i)
        QVERIFY(Touch(scene.desktop, "item " + QByteArray::number(i)));
    const std::vector<std::shared_ptr<FolderItem>> items = scene.Items();
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        HideAllJournal journal(QStringLiteral("hide-all"), items);
        journal.SetStateFolder(scene.state);
        // Exit codes 1 and 2 mark a failed write-ahead and a run that was never killed; either one
        // fails the signal check in the parent.
        if (!journal.WriteAhead().isEmpty())
            ::_exit(1);
        BulkRename run(items, BulkRename::Direction::Hide);
        // Follow is called before run.Renamed is read, so told holds whatever callback Follow set.
        // It is called first, so the 100th rename is reported before the kill.
        journal.Follow(run);
        const auto told = run.Renamed;
        int renamed = 0;
        run.Renamed = [&](const FolderItem &item) {
            told(item);
            if (++renamed == 100)
                ::raise(SIGKILL);
        };
        run.Run();
        ::_exit(2);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The run goes in the listing's order: it noted, ahead of every 32
    // items, that it may reach 128 of them. The person hides by hand the
    // first item after those and the last one, and shows the first one
    // again by hand, which takes it out of the record.
    const QByteArray d = scene.desktop + '/';
    // Using the test comment's numbers: the last note before the kill came after 96 renames and
    // covered 96 + 32 = 128 items, indexes 0 to 127. Index 128 is therefore the first item the run
    // could not have reached.
    const QByteArray beyond = items[128]->Name();
    const QByteArray last = items.back()->Name();
    // All listed names are visible, so the names hidden by hand differ from the originals only by
    // the dot.
    QVERIFY(!beyond.startsWith('.') && !last.startsWith('.'));
    QCOMPARE(::rename(d + beyond, d + '.' + beyond), 0);
    QCOMPARE(::rename(d + last, d + '.' + last), 0);
    // The child renamed it; the items here still have the names listed.
    const QByteArray first = '.' + items[0]->Name();
    // The child did the renames, so the parent's items still carry the listed names. This check
    // confirms that items[0] really was hidden before it is shown by hand.
    QVERIFY(!Describe(scene.desktop, first).isEmpty());
    QCOMPARE(::rename(d + first, d + first.mid(1)), 0);
    // Forget takes the item shown by hand out of the record, leaving 99 of the 100 renamed items
    // to show.
    scene.Record().Forget({first});
    // No marker is expected in the state folder after the kill.
    QVERIFY(scene.Markers().isEmpty());

    HideRecord record = scene.Record();
    const DesktopRestore::Outcome restored = DesktopRestore::Run(record);
    QVERIFY(restored.ok);
    // Exactly the 99 recorded items are shown, and the two hidden by hand stay hidden.
    QCOMPARE(restored.shown.size(), std::size_t(99));
    QCOMPARE(restored.underWay, std::size_t(0));
    QList<QByteArray> hidden;
    for (const QByteArray &name : Entries(scene.desktop)) {
        if (name.startsWith('.'))
            hidden.append(name);
    }
    std::sort(hidden.begin(), hidden.end());
    QList<QByteArray> expected{'.' + beyond, '.' + last};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(hidden, expected);
    QVERIFY(!scene.Record().Exists());
}

void TestHideRecord::leftMarkersGo() {
    // A Hide all killed while it puts the record written ahead in place: it
    // holds its marker, and the record never names the run.
    Scene scene;
    QVERIFY(Touch(scene.desktop, "a"));
    const std::vector<std::shared_ptr<FolderItem>> items = scene.Items();
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The hook kills the child during the state folder write that WriteAhead starts, before
        // any record exists.
        StateFolder::SetInterruptionForTesting([] { ::raise(SIGKILL); });
        HideAllJournal journal(QStringLiteral("hide-all"), items);
        journal.SetStateFolder(scene.state);
        journal.WriteAhead();
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // One marker is left, and no record names its run.
    QCOMPARE(scene.Markers().size(), 1);
    QVERIFY(!scene.Record().Exists());
    // Beside it: a marker an earlier version left, one of a run of another
    // Desktop folder's record (its restore settles it), and one held by a
    // run under way.
    QVERIFY(Touch(scene.state, "run-0123456789abcdef.under-way"));
    QVERIFY(Touch(scene.state, "desktop-0123.run-0123456789abcdef.under-way"));
    // The held marker's name is the record's file name relative to the state folder, less its last
    // five bytes, followed by the run part.
    const std::unique_ptr<RunMarker> held = RunMarker::Hold(
        scene.state, scene.Record().FilePath().mid(scene.state.size() + 1).chopped(5) +
                         ".run-fedcba9876543210.under-way");
    QVERIFY(held);

    HideRecord record = scene.Record();
    const DesktopRestore::Outcome restored = DesktopRestore::Run(record);
    // Restore succeeds with nothing recorded. It removes only the killed run's marker and the
    // earlier version's, while the other Desktop's marker and the held one stay.
    QVERIFY(restored.ok);
    QVERIFY(!restored.recorded);
    QList<QByteArray> left = scene.Markers();
    QList<QByteArray> expected{"desktop-0123.run-0123456789abcdef.under-way",
                               scene.Record().FilePath().mid(scene.state.size() + 1).chopped(5) +
                                   ".run-fedcba9876543210.under-way"};
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(left, expected);
    // Nor is the half-written record left.
    QVERIFY(Leftovers(scene.state).isEmpty());
    QVERIFY(!Describe(scene.desktop, "a").isEmpty());
}

void TestHideRecord::largeHideAllRecordsEachItemsIdentity() {
    // Enough items for the identities to be taken by several threads, each
    // its own slice: every planned item has the identity of its own entry,
    // in the listing's order, the last slice's too.
    Scene scene;
    // 9001 is prime, so any split into equal slices across several threads leaves a last slice of
    // a different size.
    constexpr int kItems = 9001;
    for (int i = 0; i < kItems; ++i)
        QVERIFY(Touch(scene.desktop, "item " + QByteArray::number(i)));
    const std::vector<std::shared_ptr<FolderItem>> items = scene.Items();
    // The journal is given no state folder and writes nothing; only its plan is checked.
    const HideAllJournal journal(QStringLiteral("hide-all"), items);
    const std::vector<RecordedItem> &planned = journal.Planned().items;
    QCOMPARE(planned.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        QCOMPARE(planned[i].name, '.' + items[i]->Name());
        const std::optional<ItemIdentity> identity = items[i]->Identity();
        QVERIFY(identity);
        // Each planned item must equal the identity of the item at the same position.
        QCOMPARE(planned[i], RecordedItem::Of('.' + items[i]->Name(), *identity));
    }
}

void TestHideRecord::readAheadRecordChangedMeanwhile() {
    // A record read ahead (as hushctl's Show all reads it during its
    // renames), then changed by another program before the change that
    // read it ahead: that change starts from the record as it is now, and
    // gives back nothing the other program took out.
    Scene scene;
    RecordedRun run{HideRecord::NewRunId(), QStringLiteral("hide-all"), true, {}};
    for (const char *name : {".a", ".b", ".c"})
        run.items.emplace_back(name, 0);
    scene.Record().AddRun(run);
    HideRecord reader = scene.Record();
    // ReadAhead reads the record now; the change it feeds comes later.
    reader.ReadAhead();
    // Another HideRecord drops .b in between.
    scene.Record().Forget({".b"});
    // ForgetShown takes shown names without their dot. Because it starts from the record as it is
    // now, only .c remains and .b is not written back.
    reader.ForgetShown({"a"});
    QCOMPARE(scene.Record().Names(), (Names{".c"}));
    // Read ahead of an unchanged record, the change is made as well.
    HideRecord again = scene.Record();
    again.ReadAhead();
    again.ForgetShown({"c"});
    // With the record unchanged since the read, dropping its last name removes the file.
    QVERIFY(!scene.Record().Exists());
}
