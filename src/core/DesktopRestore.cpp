#include "core/DesktopRestore.h"

#include "core/DesktopItems.h"
#include "core/HideRecord.h"
#include "platform/DesktopFolder.h"
#include "platform/FolderItem.h"
#include "platform/FolderListing.h"
#include "platform/IOException.h"

namespace DesktopRestore {

Outcome Run(HideRecord &record) {
    Outcome outcome;
    const std::vector<QByteArray> names = record.Names();
    outcome.recorded = !names.empty() || record.Exists();
    if (names.empty()) {
        record.Remove({}); // a record that lists nothing goes too
        return outcome;
    }
    // Opening the folder as the Desktop refuses the home folder, whatever a
    // record says.
    const FolderListing desktop = DesktopFolder::Open(record.Desktop());
    std::vector<QByteArray> handled;
    try {
        for (const QByteArray &name : names) {
            // Every recorded name is a plain file name (the record checked),
            // so Child stays in this folder.
            const std::shared_ptr<FolderItem> item = desktop.Child(name);
            if (!item->Exists()) {
                const bool visible = desktop.Child(name.mid(1))->Exists();
                outcome.skipped.emplace_back(name, visible ? Skip::ShownAgain : Skip::Gone);
                handled.push_back(name);
                continue;
            }
            QString why;
            if (!DesktopItems::SetShown(item, true, &why)) {
                outcome.ok = false;
                outcome.failure = why;
                break;
            }
            if (item->Name() == name)
                outcome.skipped.emplace_back(name, Skip::Gone); // went in the meantime
            else
                outcome.shown.push_back(item->Name());
            handled.push_back(name);
        }
    } catch (const IOException &e) {
        outcome.ok = false;
        outcome.failure = QString::fromUtf8(e.what());
    }
    record.Remove(handled);
    return outcome;
}

} // namespace DesktopRestore
