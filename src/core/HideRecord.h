#pragma once

#include "platform/files/ItemIdentity.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One item a "Hide all" hid, or was about to hide: its hidden name and what
// told the entry from others when the run looked at it (ItemIdentity): its
// inode number (0 when not known, or where the file system keeps none: the
// item is then known by its name alone) and, when known, its file system's
// device number and its birth time or inode generation. A rename keeps them
// all, so a restore can tell the item from another one given the name
// since, also one the file system put on the same inode number.
struct RecordedItem {
    RecordedItem() = default;
    // An item known by its name and, unless it is 0, its inode number.
    RecordedItem(QByteArray hiddenName, quint64 inodeNumber)
        : name(std::move(hiddenName)), inode(inodeNumber) {}

    QByteArray name;
    quint64 inode = 0;
    std::optional<quint64> device;
    std::optional<BirthTime> born;
    std::optional<quint64> generation;

    // The item of hidden name whose entry has identity.
    static RecordedItem Of(QByteArray name, const ItemIdentity &identity);

    bool operator==(const RecordedItem &other) const = default;
};

// One "Hide all". Written before its first rename with every item it is
// about to hide (not finished), and again once it has ended with exactly the
// items it hid (finished), unless that is the same list. While it is under
// way its marker file notes how many of those items it may have reached;
// a run killed meanwhile is settled from that count (SettleEndedRuns).
struct RecordedRun {
    QByteArray id;
    // Who asked: "hide-all" (the person) or "screen-share" (Hushtray, when
    // the screen began to be shared).
    QString reason;
    bool finished = false;
    std::vector<RecordedItem> items;

    bool operator==(const RecordedRun &other) const = default;
};

// What "Hide all" renamed on one Desktop folder, so that a restore can show
// exactly those items again and never one that was hidden before. The
// record is a small file in the user's state folder, one per Desktop folder
// (named after a hash of the folder's canonical path, which the file also
// holds and which is checked on every read); it is replaced atomically and
// only the user can read it.
//
// The file is JSON text:
//   {"desktop": "/home/me/Desktop", "format": "hushtray hide record",
//    "runs": [{"finished": true, "id": "...", "reason": "hide-all",
//              "items": [{"born": "1734450000.123456789", "device": "2049",
//                         "inode": "1311", "name": ".Notes.txt"}, ...]}],
//    "version": 2}
// Paths and names are raw bytes, percent-encoded so that any byte survives;
// numbers are decimal text, a birth time its seconds and nanoseconds. An
// item may also have a "generation", and may lack any of these but its
// name (items recorded by earlier versions have at most an inode number). Every recorded name is a
// hidden name of an entry of that folder: a single leading "." and no "/", and a listed name once
// the dot is gone. Each run keeps only what it hid itself (two Hide all runs at once may both plan
// one item; the one that renames it keeps it), so a name may stand in two runs: a restore shows it
// once. Version 1 files
// ({"hidden": [names]}, no runs) are read as one finished run. A file that is
// not exactly such a record is reported and left alone, never followed or
// overwritten.
//
// Every change reads, changes and writes the file under the state folder's
// lock, waiting for it at most lockWaitMs (StateFolder::kLockWaitMs by
// default); a lock that stays taken raises a busy HideRecordError. Every
// change settles runs that were killed first (SettleEndedRuns).
class RunMarker;

class HideRecord {
public:
    static constexpr int kVersion = 2;
    // Larger files are no record of ours.
    static constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;
    static constexpr int kDefaultLockWaitMs = 3000;

    // The record of the Desktop folder at desktopFolder, kept in stateFolder
    // (by default the user's, see StateFolder::DefaultPath). Throws
    // HideRecordError when the Desktop folder cannot be reached.
    explicit HideRecord(const QByteArray &desktopFolder);
    HideRecord(const QByteArray &desktopFolder, QByteArray stateFolder);

    // The Desktop folder's canonical path, as raw bytes.
    const QByteArray &Desktop() const { return mDesktop; }
    // The record file's path, as raw bytes.
    QByteArray FilePath() const;

    // Whether a record file exists for the folder, whatever it holds.
    bool Exists() const;

    // The recorded runs, oldest first; none when there is no record. Throws
    // HideRecordError when the file cannot be read or is no record of this
    // folder; the file is left alone.
    std::vector<RecordedRun> Runs() const;
    // Every recorded name, oldest first, each once.
    std::vector<QByteArray> Names() const;

    // Adds a run; the other runs stay as they are.
    void AddRun(const RecordedRun &run, int lockWaitMs = kDefaultLockWaitMs);
    // Puts run in the place of the run of the same id, finished; adds it
    // when there is none (writing it ahead failed). A run without items
    // goes.
    void FinishRun(const RecordedRun &run, int lockWaitMs = kDefaultLockWaitMs);
    // Drops each of these items from its run, but only where the run still
    // records it as it was read: a "Hide all" that hid the item again
    // meanwhile keeps it recorded. The file goes when nothing is left.
    void DropHandled(const std::vector<std::pair<QByteArray, RecordedItem>> &handled,
                     int lockWaitMs = kDefaultLockWaitMs);
    // Drops every item of these hidden names, from whichever run: the
    // person hid or showed the item by hand, and that choice stands.
    void Forget(const std::vector<QByteArray> &hiddenNames, int lockWaitMs = kDefaultLockWaitMs);
    // Forget for items a Show all showed, named as they are now (shown).
    void ForgetShown(const std::vector<QByteArray> &shownNames,
                     int lockWaitMs = kDefaultLockWaitMs);

    // Reads and decodes the file now, without the lock, so that the next
    // change takes its runs from here rather than decoding again when the
    // file still holds the same text under the lock: a Show all reads a
    // large record while its renames go on, and only compares it afterwards.
    // Reports nothing: a file that cannot be read here is read, and its
    // trouble told, by the change. May run on another thread than the
    // change, but before it.
    void ReadAhead();

    // Adds run, not finished, marked as under way until the marker goes
    // (with the process that holds it, at the latest): the marker is made
    // and held before the record names the run, under the record's lock.
    // Throws HideRecordError when the record cannot be written; no marker
    // is left then.
    std::unique_ptr<RunMarker> WriteAhead(const RecordedRun &run,
                                          int lockWaitMs = kDefaultLockWaitMs);
    // Whether run was marked under way by a process still running.
    bool IsUnderWay(const RecordedRun &run) const;
    // What runs ended before they were done (killed, say) left: a run whose
    // marker nobody holds keeps only the items its marker says it may have
    // reached, and is finished; items after those were never renamed by
    // it. Marker files nobody holds go, also those of runs that never made
    // it into the record. A run recorded without a marker file (by an
    // earlier version) stays as it is. Throws HideRecordError as Runs().
    void SettleEndedRuns(int lockWaitMs = kDefaultLockWaitMs);

    // A finished run of names (no inode numbers) by the person.
    void Add(const std::vector<QByteArray> &hiddenNames);
    // Forget(names); a record that lists nothing goes too.
    void Remove(const std::vector<QByteArray> &names);

    // The file's text for the runs of the folder desktop, and back. Decode
    // throws HideRecordError with the reason alone (no file named).
    static QByteArray Encode(const QByteArray &desktop, const std::vector<RecordedRun> &runs);
    static std::vector<RecordedRun> Decode(const QByteArray &text, const QByteArray &desktop);
    // A run id no other run has.
    static QByteArray NewRunId();

    // Whether name is one Hide all can have given an entry: a plain file
    // name of one leading "." before a byte that is no ".", whose visible
    // form the listing shows.
    static bool IsRecordableName(const QByteArray &name);

private:
    QByteArray FileName() const;
    QByteArray MarkerName(const RecordedRun &run) const;
    // Settles runs as SettleEndedRuns says; the marker files to remove once
    // the runs are written go into left.
    bool Settle(std::vector<RecordedRun> &runs, std::vector<QByteArray> *left) const;
    void RemoveMarkers(const std::vector<QByteArray> &left) const;
    QString Shown() const;
    [[noreturn]] void Fail(const QString &reason, bool leftAlone, bool busy = false) const;
    // Reads the runs under the lock, lets change alter them, and writes them
    // back (removing the file when no run is left); nothing is written when
    // change returns false.
    template <typename Change> void Update(bool create, int lockWaitMs, const Change &change);
    // Drops every recorded item for which forgotten(item) holds, from
    // whichever run; the file goes when nothing is left.
    template <typename Forgotten> void ForgetItems(int lockWaitMs, const Forgotten &forgotten);

    QByteArray mDesktop;
    QByteArray mStateFolder;
    // What ReadAhead read (nothing when it read no record), and its runs.
    std::optional<QByteArray> mReadAheadText;
    std::vector<RecordedRun> mReadAheadRuns;
};
