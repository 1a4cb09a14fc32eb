#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// One "Hide all" of a Desktop folder with its record, for the callers that
// run it to the end in one go (the hide while the screen is shared, the
// keyboard shortcut): the items' icon places are kept first, the run is
// written to the record before its first rename and made true for what it
// renamed at its end. The hide goes ahead when the record cannot be written.
namespace RecordedHideAll {

struct Outcome {
    // The id of the run in the record.
    QByteArray runId;
    // The hidden names of the items it hid.
    std::vector<QByteArray> hiddenNames;
    // Nothing was shown on the Desktop: nothing was hidden or recorded.
    bool alreadyHidden = false;
    // Why the hide stopped or could not be recorded; hiddenNames still holds
    // every item hidden before.
    QString failure;
};

// Hides every listed item of desktopFolder (raw bytes); reason says who asked
// ("hide-all", "screen-share"). In a Desktop that a sync client keeps
// without hidden files nothing is hidden until the person has said yes to it
// once.
Outcome Run(const QByteArray &desktopFolder, const QString &reason);

} // namespace RecordedHideAll
