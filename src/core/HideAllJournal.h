#pragma once

#include "core/HideRecord.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class BulkRename;
class FolderItem;
class RunMarker;

// The record's side of one "Hide all": the items it is about to hide are
// written to the record before the first rename, and how far the run got is
// noted as it goes (one plain write per few dozen items, ahead of them), so
// that a crash, a kill or a logout at any moment leaves a record from which
// a restore gives back what the run hid and leaves alone what it never
// reached; once the run has ended the record is made to hold exactly the
// items it renamed.
//
// A record that cannot be written does not stop the hide (what the person
// wants hidden goes first); the names are kept here and written again by
// Finish. The steps may run on another thread than the renames, one after
// the other.
class HideAllJournal {
public:
    // For a Hide all of these items of one folder's listing. reason says
    // who asked ("hide-all", "screen-share"). The record is the one of the
    // folder the items are in, wherever a path to it (a Desktop link) leads
    // by now.
    HideAllJournal(QString reason, const std::vector<std::shared_ptr<FolderItem>> &items);
    ~HideAllJournal();
    HideAllJournal(const HideAllJournal &) = delete;
    HideAllJournal &operator=(const HideAllJournal &) = delete;
    // Keeps the record in stateFolder instead of the user's state folder.
    void SetStateFolder(QByteArray stateFolder) { mStateFolder = std::move(stateFolder); }

    // The items about to be hidden: visible ones whose hidden name the
    // listing does not show taken, each with what tells it from another
    // item (its identity, looked at now).
    const RecordedRun &Planned() const { return mPlanned; }
    const QByteArray &RunId() const { return mPlanned.id; }

    // Writes the planned run to the record, flushed to disk, waiting at most
    // lockWaitMs for the record's lock. Empty when written, else why not.
    // Until Finish (or until this journal goes), the record tells that the
    // run is under way, so that a restore leaves it alone meanwhile.
    QString WriteAhead(int lockWaitMs = HideRecord::kDefaultLockWaitMs);

    // Has run (a BulkRename of the items this journal was made with, in
    // the same order) tell this journal how far it gets and what it renamed.
    void Follow(BulkRename &run);
    // Told before the run handles its items up to end, an index into the
    // items this journal was made with (BulkRename::Reaching).
    void Reaching(std::size_t end);
    // Told of each item the run renamed (BulkRename::Renamed).
    void Renamed(const FolderItem &item);

    // Makes the record hold exactly the items renamed: nothing is written
    // when that is what was written ahead. Empty when done, else why not;
    // Pending() then says whether trying again later may succeed (another
    // program held the lock).
    QString Finish(int lockWaitMs = HideRecord::kDefaultLockWaitMs);
    // Whether Finish is still to be done, or to be done again.
    bool Pending() const { return !mFinished; }
    // Whether the last failure was a lock held by another program.
    bool Busy() const { return mBusy; }

    // The items renamed so far, in the order they were renamed.
    std::vector<RecordedItem> RenamedItems() const;

private:
    HideRecord Record() const;
    // Whether the items renamed are exactly the planned ones, in order.
    bool RenamedAsPlanned() const;

    QByteArray mDesktop;
    QByteArray mStateFolder;
    RecordedRun mPlanned;
    // Where each planned item is among the items, in the same order.
    std::vector<std::size_t> mPlannedAt;
    // The planned items by hidden name: their place in mPlanned.items. Made
    // only once an item is renamed out of the planned order.
    QHash<QByteArray, std::size_t> mPlannedByName;
    // The planned item the run renames next, as it goes in the planned order.
    std::size_t mNextPlanned = 0;
    std::unique_ptr<RunMarker> mUnderWay;
    // How many planned items the marker says the run may have reached.
    std::size_t mNoted = 0;
    // What was renamed, in order: a planned item by its place in
    // mPlanned.items, another one (kNotPlanned) by its entry in mUnplanned.
    static constexpr std::size_t kNotPlanned = std::size_t(-1);
    std::vector<std::size_t> mRenamed;
    std::vector<RecordedItem> mUnplanned;
    bool mWrittenAhead = false;
    bool mFinished = false;
    bool mBusy = false;
};
