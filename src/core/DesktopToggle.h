#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// "Hide or restore the Desktop" in one step, as `hushctl toggle` does: when a
// "Hide all" is recorded for the Desktop folder, the restore that shows
// exactly what it hid; otherwise a "Hide all" with its record, the icon
// places kept first and the same refusal in a Desktop synced without hidden
// files. What the keyboard shortcut runs.
namespace DesktopToggle {

enum class Direction {
    Hid,      // a "Hide all" ran (it may have hidden nothing: see hidden)
    Restored, // a recorded "Hide all" was restored
};

struct Outcome {
    Direction direction = Direction::Hid;
    // How many items were hidden or shown.
    int count = 0;
    // What could not be done, in a sentence or more; empty when all went well.
    QString failure;
    // Recorded items a restore could not show, with why; they stay recorded.
    std::vector<std::pair<QByteArray, QString>> notShown;
};

// Runs the step for desktopFolder (raw bytes); never throws.
Outcome Run(const QByteArray &desktopFolder);

} // namespace DesktopToggle
