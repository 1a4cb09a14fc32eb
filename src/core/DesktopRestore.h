#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

class HideRecord;

// Undoing "Hide all": shows again exactly the items its record names, and
// only those that are still there, still hidden and still the same items.
namespace DesktopRestore {

// Why a recorded item was not shown.
enum class Skip {
    Gone,       // neither the hidden nor the visible name is there: renamed or deleted
    ShownAgain, // the visible name is there and the hidden one is not (for a run that
                // was cut short: it may never have been hidden)
    Replaced,   // the hidden name belongs to another item now (one the file system put on
                // the same inode number too)
};

// A recorded item that could not be shown: its hidden name and why. It stays
// recorded, so a later restore takes it up again.
struct Failed {
    QByteArray name;
    QString reason;
};

struct Outcome {
    // A record existed for the folder.
    bool recorded = false;
    // The names the shown items have now, in the record's order.
    std::vector<QByteArray> shown;
    // Recorded (hidden) names that were left alone and dropped from the
    // record, and why.
    std::vector<std::pair<QByteArray, Skip>> skipped;
    // Items whose rename was refused (the visible name is taken, say).
    std::vector<Failed> failed;
    // Recorded items of a "Hide all" still under way, left alone.
    std::size_t underWay = 0;
    // False when a rename failed or the file system failed; failure then says
    // why.
    bool ok = true;
    QString failure;
};

// Settles what killed runs left (HideRecord::SettleEndedRuns), then shows,
// in the record's order, every recorded item of the record's Desktop folder
// (of the run onlyRun, when given; a run still under way is left alone)
// that is still there under its hidden name and, where the record tells
// what the item was (its inode number, birth time or generation, device),
// is the same item; then drops the handled items from the record (the
// record goes when none is left). An item whose rename is refused, or that
// cannot be told to be the same one, is not shown and stays recorded; a
// failure of the file system itself ends the restore there. The
// record's lock is not held while renaming: what another program records
// meanwhile stays recorded. Throws DesktopFolderError when the Desktop
// folder cannot be used and HideRecordError when the record cannot be read,
// is damaged or cannot be changed; nothing is renamed when the record cannot
// be read.
Outcome Run(HideRecord &record, const QByteArray &onlyRun = {});

} // namespace DesktopRestore
