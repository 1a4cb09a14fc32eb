#include "core/SharingAutoHide.h"

#include "core/DesktopItems.h"
#include "core/HideRecord.h"
#include "core/HideRecordError.h"
#include "core/RowSink.h"
#include "platform/DesktopFolder.h"
#include "platform/DesktopFolderError.h"
#include "platform/FolderItem.h"
#include "platform/FolderListing.h"
#include "platform/IOException.h"

#include <set>

namespace {

// The Desktop's items, no display names: only the items are acted on.
class ItemCollector : public RowSink {
public:
    void DeleteAllRows() override {
        items.clear();
        anyShown = false;
    }
    void AddRow(const QString &, bool visible, bool, std::shared_ptr<FolderItem> item) override {
        anyShown = anyShown || visible;
        items.push_back(std::move(item));
    }
    bool WantsDisplayNames() const override { return false; }

    std::vector<std::shared_ptr<FolderItem>> items;
    bool anyShown = false;
};

QString Reason(const std::exception &error) {
    return QString::fromUtf8(error.what());
}

} // namespace

SharingAutoHide::SharingAutoHide(QByteArray desktopFolder) : mDesktop(std::move(desktopFolder)) {}

SharingAutoHide::HideOutcome SharingAutoHide::Hide() const {
    HideOutcome outcome;
    ItemCollector collector;
    try {
        DesktopItems::FillList(collector, mDesktop);
    } catch (const DesktopFolderError &e) {
        outcome.failure = Reason(e);
        return outcome;
    } catch (const IOException &e) {
        outcome.failure = Reason(e);
        return outcome;
    }
    if (!collector.anyShown) {
        outcome.alreadyHidden = true;
        return outcome;
    }
    std::vector<QByteArray> &hidden = outcome.token.hiddenNames;
    QString why;
    const bool done = DesktopItems::HideAll(
        collector.items, [&hidden](const QByteArray &name) { hidden.push_back(name); }, &why);
    // What was hidden is recorded also when the run stopped at a failure.
    try {
        HideRecord(mDesktop).Add(hidden);
    } catch (const HideRecordError &e) {
        outcome.failure = Reason(e);
    }
    if (!done)
        outcome.failure = outcome.failure.isEmpty() ? why : why + '\n' + outcome.failure;
    return outcome;
}

SharingAutoHide::RestoreOutcome SharingAutoHide::Restore(const Token &token) const {
    RestoreOutcome outcome;
    if (token.IsEmpty())
        return outcome;
    try {
        HideRecord record(mDesktop);
        const std::vector<QByteArray> recordedNames = record.Names();
        const std::set<QByteArray> recorded(recordedNames.begin(), recordedNames.end());
        // Opening the folder as the Desktop refuses the home folder.
        const FolderListing desktop = DesktopFolder::Open(mDesktop);
        // The names this restore is done with: shown, or no longer there to show.
        std::vector<QByteArray> handled;
        for (const QByteArray &name : token.hiddenNames) {
            // Out of the record: the person restored or changed it since.
            if (!recorded.contains(name))
                continue;
            const std::shared_ptr<FolderItem> item = desktop.Child(name);
            // An item that cannot be shown (its visible name taken by
            // another entry since) stays hidden and recorded, for "Restore
            // Desktop" later; the others are shown all the same.
            QString why;
            if (!DesktopItems::SetShown(item, true, &why)) {
                if (outcome.failure.isEmpty())
                    outcome.failure = why;
                continue;
            }
            if (item->Name() != name)
                outcome.shown.push_back(item->Name());
            handled.push_back(name);
        }
        record.Remove(handled);
    } catch (const HideRecordError &e) {
        outcome.failure = Reason(e);
    } catch (const DesktopFolderError &e) {
        outcome.failure = Reason(e);
    } catch (const IOException &e) {
        outcome.failure = Reason(e);
    }
    return outcome;
}
