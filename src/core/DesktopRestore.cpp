#include "core/DesktopRestore.h"

#include "core/DesktopItems.h"
#include "core/HideRecord.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/FolderItem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/IOException.h"

namespace DesktopRestore {

Outcome Run(HideRecord &record, const QByteArray &onlyRun) {
    Outcome outcome;
    const bool exists = record.Exists();
    std::vector<RecordedRun> runs = record.Runs();
    if (!onlyRun.isEmpty())
        std::erase_if(runs, [&onlyRun](const RecordedRun &run) { return run.id != onlyRun; });
    outcome.recorded = !runs.empty() || (exists && onlyRun.isEmpty());
    if (runs.empty()) {
        if (onlyRun.isEmpty())
            record.Remove({}); // a record that lists nothing goes too
        return outcome;
    }
    // Opening the folder as the Desktop refuses the home folder, whatever a
    // record says.
    const FolderListing desktop = DesktopFolder::Open(record.Desktop());
    // What was handled, as it was read: only that goes from the record.
    std::vector<std::pair<QByteArray, RecordedItem>> handled;
    const auto skip = [&](const QByteArray &run, const RecordedItem &item, Skip why) {
        outcome.skipped.emplace_back(item.name, why);
        handled.emplace_back(run, item);
    };
    try {
        for (const RecordedRun &run : runs) {
            // A Hide all still under way is not undone half-way: its items
            // may be about to be hidden, and stay as they are and recorded.
            if (record.IsUnderWay(run)) {
                outcome.underWay += run.items.size();
                continue;
            }
            for (const RecordedItem &item : run.items) {
                // Every recorded name is a plain file name (the record
                // checked), so Child stays in this folder.
                const std::shared_ptr<FolderItem> hidden = desktop.Child(item.name);
                const quint64 inode = hidden->CurrentInode();
                if (inode == 0) {
                    const bool visible = desktop.Child(item.name.mid(1))->Exists();
                    skip(run.id, item, visible ? Skip::ShownAgain : Skip::Gone);
                    continue;
                }
                if (item.inode != 0 && inode != item.inode) {
                    // Another item took the name: it is not ours to show.
                    skip(run.id, item, Skip::Replaced);
                    continue;
                }
                try {
                    if (!DesktopItems::PutInState(*hidden, true)) {
                        skip(run.id, item, Skip::Gone); // went in the meantime
                        continue;
                    }
                } catch (const IOException &e) {
                    if (!DesktopItems::IsItemFailure(e.ErrorNumber()))
                        throw;
                    outcome.ok = false;
                    outcome.failed.push_back(Failed{item.name, QString::fromUtf8(e.what())});
                    continue;
                }
                outcome.shown.push_back(hidden->Name());
                handled.emplace_back(run.id, item);
            }
        }
    } catch (const IOException &e) {
        outcome.ok = false;
        outcome.failure = QString::fromUtf8(e.what());
    }
    if (outcome.failure.isEmpty() && !outcome.failed.empty())
        outcome.failure = outcome.failed.front().reason;
    record.DropHandled(handled);
    return outcome;
}

} // namespace DesktopRestore
