/*
 * Tests hiding the Desktop while the screen is shared, in two halves. SharingAutoHide's Hide and
 * Restore are checked on a scratch Desktop together with the HideRecord that they share.
 * ScreenShareWatcher and HideWhileSharing are checked against a PrivatePipeWire daemon. init gives
 * each test a fresh scratch folder, a state folder inside it and a daemon that is not yet started.
 * Tests that need PipeWire start it themselves, and others leave it off on purpose.
 */
#include "core/DesktopRestore.h"
#include "core/HideRecord.h"
#include "core/HideWhileSharing.h"
#include "core/SharingAutoHide.h"
#include "fixtures/PrivatePipeWire.h"
#include "fixtures/ScratchFolder.h"
#include "fixtures/TestFiles.h"
#include "platform/sharing/ScreenShareWatcher.h"

#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <cstdio>

// Hiding the Desktop while the screen is shared: the hide and the restore
// of SharingAutoHide on real folders with the real record, and the watching
// and its timing on a PipeWire daemon of the test's own, with nodes made
// and taken away as compositors and cameras do.
class SharingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hideRecordsWhatItHidAndRestoreGivesBackExactlyThat();
    void desktopShowingNothingIsLeftAlone_data();
    void desktopShowingNothingIsLeftAlone();
    void restoreKeepsWhatThePersonDidMeanwhile_data();
    void restoreKeepsWhatThePersonDidMeanwhile();

    void shareHidesAtOnceAndItsEndRestoresAfterTheWait();
    void nodesThatAreNoShareDoNothing_data();
    void nodesThatAreNoShareDoNothing();
    void overlappingSharesEndWithTheLast();
    void aShareWithinTheWaitKeepsTheSession();
    void aShareRunningAtStartCounts();
    void withoutPipeWireTheReasonShowsUntilItComes();
    void pipeWireGoingAwayEndsSharesAndWatchingResumes_data();
    void pipeWireGoingAwayEndsSharesAndWatchingResumes();
    void noRuntimeFolderIsSaid();

private:
    // Every helper below works on this path, which lies inside the current test's scratch folder.
    QByteArray Desktop() const { return mFolder->Path() + "/Desktop"; }
    // Describe returns an empty value for a name that is not there.
    bool Has(const QByteArray &name) const { return TestFiles::Describe(Desktop(), name) != ""; }
    // The record is read afresh on each call, so it shows what is on disk at that moment.
    std::vector<QByteArray> Recorded() const { return HideRecord(Desktop()).Names(); }
    // Desktop: a.txt, b.txt, Folder shown; .before.txt hidden before.
    void MakeDesktop() const;
    // Checks only the hidden names; the plain names are not checked for absence.
    bool AllHidden() const { return Has(".a.txt") && Has(".b.txt") && Has(".Folder"); }
    bool AllShown() const { return Has("a.txt") && Has("b.txt") && Has("Folder"); }

    // Made anew by init and reset by cleanup for each test function and each data row.
    std::unique_ptr<ScratchFolder> mFolder;
    std::unique_ptr<PrivatePipeWire> mPipeWire;
};

namespace {

// The wait from the end of a share to the restore, kept short so the tests run quickly; the timing
// test allows 570 to 1800 ms for it.
constexpr int kShortGraceMs = 600;

// Compared sorted, so the order in which names come back does not matter.
std::vector<QByteArray> Sorted(std::vector<QByteArray> names) {
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Missing tools fail the run instead of skipping it, so a passing run always includes the PipeWire
// half.
void SharingTest::initTestCase() {
    // The daemon is part of the test: without it nothing here says anything.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pipewire")).isEmpty(),
             "pipewire is not installed (run scripts/test.sh)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pw-cli")).isEmpty(),
             "pw-cli is not installed (run scripts/test.sh)");
}

void SharingTest::init() {
    mFolder = std::make_unique<ScratchFolder>();
    QVERIFY(mFolder->IsValid());
    QVERIFY(TestFiles::MakeFolder(mFolder->Path(), "Desktop"));
    // Anything kept under the state folder lands in the scratch folder and goes with it.
    qputenv("XDG_STATE_HOME", mFolder->Path() + "/state");
    // Built after the folder, and its constructor sets XDG_RUNTIME_DIR for the process; Start is
    // left to each test.
    mPipeWire = std::make_unique<PrivatePipeWire>();
    QVERIFY(mPipeWire->IsValid());
}

void SharingTest::cleanup() {
    // The daemon is stopped before the folder it may be writing into goes away.
    mPipeWire.reset();
    mFolder.reset();
}

// Three shown items that a hide must take, and one already hidden that it must leave alone.
void SharingTest::MakeDesktop() const {
    QVERIFY(TestFiles::Touch(Desktop(), "a.txt", "a"));
    QVERIFY(TestFiles::Touch(Desktop(), "b.txt", "b"));
    QVERIFY(TestFiles::MakeFolder(Desktop(), "Folder"));
    QVERIFY(TestFiles::Touch(Desktop(), ".before.txt", "before"));
}

void SharingTest::hideRecordsWhatItHidAndRestoreGivesBackExactlyThat() {
    MakeDesktop();
    // An earlier "Hide all" by hand is recorded: the share's restore leaves
    // it to "Restore Desktop".
    QVERIFY(TestFiles::Touch(Desktop(), ".earlier.txt"));
    // The record holds .earlier.txt before the hide, so the test can show that Restore takes out
    // only its own names.
    HideRecord(Desktop()).Add({".earlier.txt"});

    const SharingAutoHide autoHide(Desktop());
    const SharingAutoHide::HideOutcome hidden = autoHide.Hide();
    QVERIFY2(hidden.failure.isEmpty(), qPrintable(hidden.failure));
    QVERIFY(!hidden.alreadyHidden);
    const std::vector<QByteArray> expected{".Folder", ".a.txt", ".b.txt"};
    QCOMPARE(Sorted(hidden.token.hiddenNames), expected);
    QVERIFY(AllHidden());
    QVERIFY(Has(".before.txt"));
    // Recorded as any "Hide all", for a restore by hand when no Restore follows.
    QCOMPARE(Sorted(Recorded()),
             (std::vector<QByteArray>{".Folder", ".a.txt", ".b.txt", ".earlier.txt"}));

    const SharingAutoHide::RestoreOutcome restored = autoHide.Restore(hidden.token);
    QVERIFY2(restored.failure.isEmpty(), qPrintable(restored.failure));
    QCOMPARE(Sorted(restored.shown), (std::vector<QByteArray>{"Folder", "a.txt", "b.txt"}));
    QVERIFY(AllShown());
    QVERIFY(Has(".before.txt"));
    QVERIFY(Has(".earlier.txt"));
    // Restore takes out only the three names of its token, so the earlier entry stays and the
    // record remains.
    QCOMPARE(Recorded(), (std::vector<QByteArray>{".earlier.txt"}));
}

void SharingTest::desktopShowingNothingIsLeftAlone_data() {
    QTest::addColumn<QList<QByteArray>>("names");
    QTest::newRow("empty Desktop") << QList<QByteArray>{};
    QTest::newRow("everything hidden") << QList<QByteArray>{".a.txt", ".b.txt"};
    // Names that Hide passes over count the same as an empty Desktop.
    QTest::newRow("only names never listed") << QList<QByteArray>{"x.app", "a.DS_Store", "b.$tmp"};
}

// With nothing to hide, Hide must report alreadyHidden with an empty token and no failure, change
// nothing on disk and create no record.
void SharingTest::desktopShowingNothingIsLeftAlone() {
    QFETCH(QList<QByteArray>, names);
    for (const QByteArray &name : names)
        QVERIFY(TestFiles::Touch(Desktop(), name));
    const auto before = TestFiles::Snapshot(Desktop());
    const SharingAutoHide::HideOutcome outcome = SharingAutoHide(Desktop()).Hide();
    QVERIFY(outcome.alreadyHidden);
    QVERIFY(outcome.token.IsEmpty());
    QVERIFY(outcome.failure.isEmpty());
    QCOMPARE(TestFiles::Snapshot(Desktop()), before);
    QVERIFY(!HideRecord(Desktop()).Exists());
}

void SharingTest::restoreKeepsWhatThePersonDidMeanwhile_data() {
    QTest::addColumn<QString>("change");
    // How a.txt is named after the restore; b.txt and Folder always come back.
    QTest::addColumn<QByteArray>("after");
    // Whether .a.txt is still recorded afterwards.
    QTest::addColumn<bool>("stillRecorded");
    // Whether Restore reports a failure; only the taken name does.
    QTest::addColumn<bool>("fails");
    QTest::newRow("shown by hand") << "show" << QByteArray("a.txt") << false << false;
    QTest::newRow("restored by hand, then hidden again by hand")
        << "restore and hide" << QByteArray(".a.txt") << false << false;
    // What the panel's double-click and hushctl hide/show do: rename, and
    // drop the item from the record.
    QTest::newRow("shown, then hidden again by hand")
        << "show and hide" << QByteArray(".a.txt") << false << false;
    QTest::newRow("taken out of the record by a hide of the person's own")
        << "unrecord" << QByteArray(".a.txt") << false << false;
    QTest::newRow("deleted") << "delete" << QByteArray() << false << false;
    // Its visible name taken by a new file: it stays hidden and recorded,
    // the others come back all the same.
    QTest::newRow("visible name taken") << "name taken" << QByteArray(".a.txt") << true << true;
}

void SharingTest::restoreKeepsWhatThePersonDidMeanwhile() {
    QFETCH(QString, change);
    QFETCH(QByteArray, after);
    QFETCH(bool, stillRecorded);
    QFETCH(bool, fails);
    MakeDesktop();
    const SharingAutoHide autoHide(Desktop());
    // The token holds .a.txt, .b.txt and .Folder; each row changes only a.txt before the restore.
    const SharingAutoHide::Token token = autoHide.Hide().token;
    QVERIFY(AllHidden());

    const QByteArray hidden = Desktop() + "/.a.txt";
    const QByteArray shown = Desktop() + "/a.txt";
    if (change == QLatin1String("show")) {
        QCOMPARE(std::rename(hidden.constData(), shown.constData()), 0);
    } else if (change == QLatin1String("restore and hide")) {
        HideRecord record(Desktop());
        // The hand restore shows b.txt and Folder too, so Restore finds them shown already and
        // leaves them out of outcome.shown.
        DesktopRestore::Run(record);
        QCOMPARE(std::rename(shown.constData(), hidden.constData()), 0);
    } else if (change == QLatin1String("show and hide")) {
        QCOMPARE(std::rename(hidden.constData(), shown.constData()), 0);
        // Forget is called after each rename, as a double-click does, so the record ends up
        // without .a.txt.
        HideRecord(Desktop()).Forget({".a.txt"});
        QCOMPARE(std::rename(shown.constData(), hidden.constData()), 0);
        HideRecord(Desktop()).Forget({".a.txt"});
    } else if (change == QLatin1String("unrecord")) {
        HideRecord(Desktop()).Remove({".a.txt"});
    } else if (change == QLatin1String("delete")) {
        QCOMPARE(std::remove(hidden.constData()), 0);
    } else if (change == QLatin1String("name taken")) {
        QVERIFY(TestFiles::Touch(Desktop(), "a.txt", "new"));
    }
    // A snapshot of the name a.txt does not end up under. For "name taken", after is .a.txt, so
    // this describes the new a.txt with the text "new", which Restore must not overwrite.
    const auto other = TestFiles::Describe(Desktop(), after == "a.txt" ? ".a.txt" : "a.txt");

    const SharingAutoHide::RestoreOutcome outcome = autoHide.Restore(token);
    QCOMPARE(!outcome.failure.isEmpty(), fails);
    if (!after.isEmpty())
        QVERIFY(Has(after));
    // The other name of a.txt is as the person left it.
    QCOMPARE(TestFiles::Describe(Desktop(), after == "a.txt" ? ".a.txt" : "a.txt"), other);
    const bool restoredByHand = change == QLatin1String("restore and hide");
    // The rest of the hide comes back (the person's restore showed it already).
    QVERIFY(Has("b.txt") && Has("Folder"));
    // Shown by Restore once, or not at all when the hand restore showed it first.
    QCOMPARE(std::count(outcome.shown.begin(), outcome.shown.end(), QByteArray("b.txt")),
             restoredByHand ? 0 : 1);
    const std::vector<QByteArray> recorded = Recorded();
    QCOMPARE(std::count(recorded.begin(), recorded.end(), QByteArray(".a.txt")),
             stillRecorded ? 1 : 0);
    // Nothing else stays recorded; in "name taken" only .a.txt does.
    QCOMPARE(recorded.size(), std::size_t(stillRecorded ? 1 : 0));
}

// A share hides the Desktop within a second, and its end restores it, but only after the grace
// wait.
void SharingTest::shareHidesAtOnceAndItsEndRestoresAfterTheWait() {
    MakeDesktop();
    QVERIFY(mPipeWire->Start());
    HideWhileSharing watch(Desktop(), kShortGraceMs);
    QSignalSpy hidden(&watch, &HideWhileSharing::DesktopHidden);
    QSignalSpy ended(&watch, &HideWhileSharing::SharingEnded);
    QSignalSpy restored(&watch, &HideWhileSharing::DesktopRestored);
    // The wait is timed from the end of the share to the restore, as they
    // happen.
    QElapsedTimer sinceEnd;
    // Stays -1 unless DesktopRestored fires.
    qint64 restoredAfterMs = -1;
    // Both handlers are connected before Start, so no signal is missed.
    connect(&watch, &HideWhileSharing::SharingEnded, this, [&sinceEnd] { sinceEnd.start(); });
    connect(&watch, &HideWhileSharing::DesktopRestored, this,
            [&] { restoredAfterMs = sinceEnd.elapsed(); });
    watch.Start();
    QVERIFY(watch.IsWatching());
    QVERIFY(watch.Unavailable().isEmpty());

    QElapsedTimer clock;
    clock.start();
    QVERIFY(mPipeWire->StartShare(QStringLiteral("share")));
    QTRY_VERIFY_WITH_TIMEOUT(AllHidden(), 1000);
    // Informational only; nothing asserts on this figure.
    qInfo("hidden %lld ms after pw-cli began to make the node", clock.elapsed());
    QCOMPARE(hidden.count(), 1);
    // The first argument is 3, as many items as MakeDesktop leaves shown.
    QCOMPARE(hidden.at(0).at(0).toInt(), 3);
    QVERIFY(watch.InSharingSession());
    QVERIFY(Has(".before.txt"));

    QVERIFY(mPipeWire->RemoveNode(QStringLiteral("share")));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 1000);
    // 3 × 600 = 1800 ms as the upper bound for the restore after the end.
    QTRY_VERIFY_WITH_TIMEOUT(AllShown(), 3 * kShortGraceMs);
    // Not before the wait is over (a coarse timer may fire up to 5% early).
    QVERIFY2(restoredAfterMs >= kShortGraceMs * 95 / 100,
             qPrintable(QString::number(restoredAfterMs)));
    QCOMPARE(restored.count(), 1);
    QCOMPARE(restored.at(0).at(0).toInt(), 3);
    QVERIFY(!watch.InSharingSession());
    QVERIFY(Has(".before.txt"));
    // With no earlier entry, restoring everything leaves no record at all.
    QVERIFY(!HideRecord(Desktop()).Exists());
}

void SharingTest::nodesThatAreNoShareDoNothing_data() {
    QTest::addColumn<QString>("properties");
    // The camera carries the share's media.name, so the name alone must not decide.
    QTest::newRow("V4L2 camera") << "media.class=Video/Source media.role=Camera device.api=v4l2 "
                                    "media.name=meta-screen-cast-src";
    QTest::newRow("libcamera camera") << "media.class=Video/Source device.api=libcamera";
    QTest::newRow("microphone") << "media.class=Audio/Source";
    QTest::newRow("program reading a share")
        << "media.class=Stream/Input/Video media.name=meta-screen-cast-src";
    QTest::newRow("audio named like a share")
        << "media.class=Stream/Output/Audio media.name=kwin-screencast-HDMI-A-1";
}

void SharingTest::nodesThatAreNoShareDoNothing() {
    QFETCH(QString, properties);
    QVERIFY(mPipeWire->Start());
    ScreenShareWatcher watcher;
    QSignalSpy changed(&watcher, &ScreenShareWatcher::SharingChanged);
    watcher.Start();
    // Made before the share, so when the share is seen this node has been read too.
    QVERIFY(mPipeWire->MakeNode(QStringLiteral("other"), properties));
    // A share made afterwards is seen: the node above was read by then.
    QVERIFY(mPipeWire->StartShare(QStringLiteral("share")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 1000);
    QVERIFY(mPipeWire->RemoveNode(QStringLiteral("share")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, 1000);
    QVERIFY(!watcher.IsSharing());
    // Gives a late signal from the other node 200 ms to show up.
    QTest::qWait(200);
    QCOMPARE(changed.count(), 2);
}

void SharingTest::overlappingSharesEndWithTheLast() {
    QVERIFY(mPipeWire->Start());
    ScreenShareWatcher watcher;
    QSignalSpy changed(&watcher, &ScreenShareWatcher::SharingChanged);
    watcher.Start();
    QVERIFY(mPipeWire->StartShare(QStringLiteral("first")));
    // The second share takes another form, an output stream with a screencast name.
    QVERIFY(mPipeWire->MakeNode(QStringLiteral("second"),
                                QStringLiteral("media.class=Stream/Output/Video "
                                               "media.name=kwin-screencast-HDMI-A-1")));
    QTRY_VERIFY_WITH_TIMEOUT(watcher.IsSharing(), 1000);
    QVERIFY(mPipeWire->RemoveNode(QStringLiteral("first")));
    // Sharing must hold while the second share lives, with no false and true in between, as the
    // count of 2 below confirms.
    QTest::qWait(300);
    QVERIFY(watcher.IsSharing());
    QVERIFY(mPipeWire->RemoveNode(QStringLiteral("second")));
    QTRY_VERIFY_WITH_TIMEOUT(!watcher.IsSharing(), 1000);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
}

void SharingTest::aShareWithinTheWaitKeepsTheSession() {
    MakeDesktop();
    QVERIFY(mPipeWire->Start());
    // Long enough for pw-cli to make the second node on a busy machine.
    constexpr int grace = 3000;
    HideWhileSharing watch(Desktop(), grace);
    QSignalSpy hidden(&watch, &HideWhileSharing::DesktopHidden);
    QSignalSpy restored(&watch, &HideWhileSharing::DesktopRestored);
    watch.Start();
    QVERIFY(mPipeWire->StartShare(QStringLiteral("first")));
    QTRY_VERIFY_WITH_TIMEOUT(AllHidden(), 1000);
    QVERIFY(mPipeWire->RemoveNode(QStringLiteral("first")));
    // Shown by hand between the two shares: the second hides nothing again.
    QCOMPARE(std::rename((Desktop() + "/.b.txt").constData(), (Desktop() + "/b.txt").constData()),
             0);
    QVERIFY(mPipeWire->StartShare(QStringLiteral("second")));
    // 3300 ms after the second share began, the grace has long run out, yet no restore has come.
    QTest::qWait(grace + 300);
    QVERIFY(Has(".a.txt"));
    QVERIFY(Has("b.txt"));
    QCOMPARE(restored.count(), 0);
    QVERIFY(mPipeWire->RemoveNode(QStringLiteral("second")));
    // Up to 2 × 3000 = 6000 ms for the restore after the last share.
    QTRY_VERIFY_WITH_TIMEOUT(AllShown(), 2 * grace);
    // One hide and one restore for both shares together.
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(restored.count(), 1);
}

// A share that is already there when watching begins counts, like one made later.
void SharingTest::aShareRunningAtStartCounts() {
    MakeDesktop();
    QVERIFY(mPipeWire->Start());
    QVERIFY(mPipeWire->MakeNode(QStringLiteral("portal"),
                                QStringLiteral("media.class=Video/Source "
                                               "media.name=xdpw-stream-a1B2c3")));
    HideWhileSharing watch(Desktop(), kShortGraceMs);
    watch.Start();
    QTRY_VERIFY_WITH_TIMEOUT(AllHidden(), 1000);
}

// The daemon is never started here, so its socket is missing; Probe names the socket's path.
void SharingTest::withoutPipeWireTheReasonShowsUntilItComes() {
    const QString socket = mPipeWire->RuntimeFolder() + QStringLiteral("/pipewire-0");
    const QString reason =
        QStringLiteral("PipeWire is not running (there is no socket \"%1\").").arg(socket);
    QCOMPARE(ScreenShareWatcher::Probe(), reason);
    MakeDesktop();
    HideWhileSharing watch(Desktop(), kShortGraceMs);
    QSignalSpy watching(&watch, &HideWhileSharing::WatchingChanged);
    watch.Start();
    QVERIFY(!watch.IsWatching());
    QCOMPARE(watch.Unavailable(), reason);

    // It comes: watching starts by itself, and a share is seen.
    QVERIFY(mPipeWire->Start());
    // Watching begins by itself once the daemon is up, with 5000 ms allowed for it.
    QTRY_COMPARE_WITH_TIMEOUT(watching.count(), 1, 5000);
    QCOMPARE(watching.at(0).at(0).toBool(), true);
    QVERIFY(watch.IsWatching());
    QVERIFY(watch.Unavailable().isEmpty());
    QVERIFY(ScreenShareWatcher::Probe().isEmpty());
    QVERIFY(mPipeWire->StartShare(QStringLiteral("share")));
    QTRY_VERIFY_WITH_TIMEOUT(AllHidden(), 1000);
}

void SharingTest::pipeWireGoingAwayEndsSharesAndWatchingResumes_data() {
    QTest::addColumn<bool>("killed");
    // Stopped, the daemon ends normally and closes its socket.
    QTest::newRow("stopped") << false;
    // Killed, it leaves its socket behind: nothing answers there.
    QTest::newRow("killed") << true;
}

void SharingTest::pipeWireGoingAwayEndsSharesAndWatchingResumes() {
    QFETCH(bool, killed);
    QVERIFY(mPipeWire->Start());
    ScreenShareWatcher watcher;
    QSignalSpy sharing(&watcher, &ScreenShareWatcher::SharingChanged);
    QSignalSpy watching(&watcher, &ScreenShareWatcher::WatchingChanged);
    watcher.Start();
    // Checked without waiting: watching is reported during Start itself.
    QCOMPARE(watching.count(), 1);
    QVERIFY(mPipeWire->StartShare(QStringLiteral("share")));
    QTRY_VERIFY_WITH_TIMEOUT(watcher.IsSharing(), 1000);

    mPipeWire->Stop(killed);
    // The watcher must notice the loss by itself, within 5000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(watching.count(), 2, 5000);
    QCOMPARE(watching.at(1).at(0).toBool(), false);
    QVERIFY(!watcher.IsWatching());
    QCOMPARE(watcher.Unavailable(),
             QStringLiteral("PipeWire went away; watching resumes when it is back."));
    QVERIFY(!watcher.IsSharing());
    // A share cut off by the daemon's loss is ended with a false.
    QCOMPARE(sharing.count(), 2);
    QCOMPARE(sharing.at(1).at(0).toBool(), false);

    QVERIFY(mPipeWire->Start());
    // Watching resumes on its own, which is the third change.
    QTRY_COMPARE_WITH_TIMEOUT(watching.count(), 3, 5000);
    QVERIFY(watcher.IsWatching());
    QVERIFY(mPipeWire->StartShare(QStringLiteral("again")));
    QTRY_VERIFY_WITH_TIMEOUT(watcher.IsSharing(), 1000);
}

void SharingTest::noRuntimeFolderIsSaid() {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // Probe and the watcher must say why without the runtime folder, before any socket is tried.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString reason =
        QStringLiteral("PipeWire cannot be reached: XDG_RUNTIME_DIR is not set.");
    QCOMPARE(ScreenShareWatcher::Probe(), reason);
    ScreenShareWatcher watcher;
    watcher.Start();
    QVERIFY(!watcher.IsWatching());
    QCOMPARE(watcher.Unavailable(), reason);
    // A failed check above returns before this line; the next init's PrivatePipeWire sets the
    // variable again anyway.
    qputenv("XDG_RUNTIME_DIR", saved);
}

// A QCoreApplication without a GUI; its event loop runs the QTRY waits and qWait.
QTEST_GUILESS_MAIN(SharingTest)
#include "tst_sharing.moc"
