#include "core/DesktopRestore.h"

#include "core/DesktopItems.h"
#include "core/HideRecord.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/FolderItem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/IOException.h"

#include <QCoreApplication>

namespace DesktopRestore {

namespace {

enum class Match { Same, Other, Unsure };

// Whether the entry with identity now is the recorded item.
Match Compare(const RecordedItem &recorded, const ItemIdentity &now) {
    // Known by name: recorded so (by an earlier version, or where the file
    // system keeps no numbers), or looked at where it keeps none now.
    if (recorded.inode == 0 || now.inode == 0)
        return Match::Same;
    if (recorded.inode != now.inode)
        return Match::Other;
    // A new entry on a freed inode number has another birth time and
    // another generation. With either, the device's number is not needed
    // (it may change from one mount to the next; btrfs gives one per mount).
    if (recorded.born && now.born)
        return *recorded.born == *now.born ? Match::Same : Match::Other;
    if (recorded.generation && now.generation)
        return *recorded.generation == *now.generation ? Match::Same : Match::Other;
    // Inode numbers tell only within one file system.
    if (recorded.device && *recorded.device != now.device)
        return Match::Unsure;
    return Match::Same;
}

} // namespace

Outcome Run(HideRecord &record, const QByteArray &onlyRun) {
    Outcome outcome;
    // What runs that were killed left is settled first: their items after
    // the last one they may have reached go, their markers too.
    record.SettleEndedRuns();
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
                const std::optional<ItemIdentity> identity = hidden->Identity();
                if (!identity) {
                    const bool visible = desktop.Child(item.name.mid(1))->Exists();
                    skip(run.id, item, visible ? Skip::ShownAgain : Skip::Gone);
                    continue;
                }
                const Match match = Compare(item, *identity);
                if (match == Match::Other) {
                    // Another item took the name: it is not ours to show.
                    skip(run.id, item, Skip::Replaced);
                    continue;
                }
                if (match == Match::Unsure) {
                    // Left hidden and recorded: a restore never shows an
                    // item it cannot tell is the one hidden.
                    outcome.ok = false;
                    outcome.failed.push_back(Failed{
                        item.name,
                        QCoreApplication::translate(
                            "DesktopRestore",
                            "cannot tell whether it is the item \"Hide all\" hid: its file "
                            "system has another device number now; show it by hand if it is")});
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
