#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

class HideRecord;

// Undoing "Hide all": shows again exactly the items its record names, and
// only those that are still there and still hidden.
namespace DesktopRestore {

// Why a recorded item was not shown.
enum class Skip {
    Gone,      // neither the hidden nor the visible name is there: renamed or deleted
    ShownAgain // the visible name is there and the hidden one is not
};

struct Outcome {
    // A record existed for the folder.
    bool recorded = false;
    // The names the shown items have now, in the record's order.
    std::vector<QByteArray> shown;
    // Recorded (hidden) names that were left alone, and why.
    std::vector<std::pair<QByteArray, Skip>> skipped;
    // False when a rename failed; failure then says why.
    bool ok = true;
    QString failure;
};

// Shows, in the record's order, every recorded item of the record's Desktop
// folder that is still there under its hidden name, then drops the handled
// names from the record (the record goes when none is left). Stops at the
// first failed rename: the failing item and those after it stay hidden and
// stay recorded, so a later restore takes them up again. Throws
// DesktopFolderError when the Desktop folder cannot be used and
// HideRecordError when the record cannot be read, is damaged or cannot be
// changed; nothing is renamed when the record cannot be read.
Outcome Run(HideRecord &record);

} // namespace DesktopRestore
