#include "core/DesktopToggle.h"

#include "core/DesktopRestore.h"
#include "core/HideRecord.h"
#include "core/HideRecordError.h"
#include "core/IconPlaceKeeper.h"
#include "core/RecordedHideAll.h"
#include "platform/files/DesktopFolderError.h"

DesktopToggle::Outcome DesktopToggle::Run(const QByteArray &desktopFolder) {
    Outcome outcome;
    try {
        HideRecord record(desktopFolder);
        if (record.Exists()) {
            outcome.direction = Direction::Restored;
            const DesktopRestore::Outcome restored = DesktopRestore::Run(record);
            IconPlaceKeeper::AfterShow(desktopFolder, restored.shown);
            outcome.count = int(restored.shown.size());
            for (const DesktopRestore::Failed &failed : restored.failed)
                outcome.notShown.emplace_back(failed.name, failed.reason);
            if (!restored.ok && restored.failed.empty())
                outcome.failure = restored.failure;
            return outcome;
        }
    } catch (const HideRecordError &error) {
        // A damaged or foreign record is left alone, and nothing is hidden
        // on top of it: the next press would not know what to restore.
        outcome.failure = QString::fromUtf8(error.what());
        return outcome;
    } catch (const DesktopFolderError &error) {
        outcome.failure = QString::fromUtf8(error.what());
        return outcome;
    }
    // The same reason as hushctl's hide-all: to the record it is a Hide all
    // the person asked for.
    const RecordedHideAll::Outcome hidden =
        RecordedHideAll::Run(desktopFolder, QStringLiteral("hide-all"));
    outcome.direction = Direction::Hid;
    outcome.count = int(hidden.hiddenNames.size());
    outcome.failure = hidden.failure;
    return outcome;
}
