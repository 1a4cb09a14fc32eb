#include "core/RecordedHideAll.h"

#include "core/BulkRename.h"
#include "core/DesktopItems.h"
#include "core/HideAllJournal.h"
#include "core/HidingWarnings.h"
#include "core/IconPlaceKeeper.h"
#include "core/RowSink.h"
#include "platform/files/DesktopFolderError.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOException.h"

#include <QCoreApplication>
#include <QStringList>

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

} // namespace

RecordedHideAll::Outcome RecordedHideAll::Run(const QByteArray &desktopFolder,
                                              const QString &reason) {
    Outcome outcome;
    ItemCollector collector;
    try {
        DesktopItems::FillList(collector, desktopFolder);
    } catch (const DesktopFolderError &e) {
        outcome.failure = QString::fromUtf8(e.what());
        return outcome;
    } catch (const IOException &e) {
        outcome.failure = QString::fromUtf8(e.what());
        return outcome;
    }
    if (!collector.anyShown) {
        outcome.alreadyHidden = true;
        return outcome;
    }
    // In a Desktop a sync client keeps without hidden files, hiding deletes
    // the items elsewhere: only when the person has said yes to it once.
    const QString risk = HidingWarnings::SyncRisk(desktopFolder);
    if (!risk.isEmpty() && !HidingWarnings::HidingConfirmed(desktopFolder)) {
        //: %1 says why hiding in this Desktop folder deletes the items elsewhere.
        outcome.failure =
            QCoreApplication::translate("SharingAutoHide", "%1 Nothing was hidden.").arg(risk);
        return outcome;
    }
    // The desktop's places of the items are kept before they go.
    std::vector<QByteArray> visible;
    for (const std::shared_ptr<FolderItem> &item : collector.items) {
        if (!DesktopItems::IsHiddenName(item->Name()))
            visible.push_back(item->Name());
    }
    IconPlaceKeeper::BeforeHide(desktopFolder, visible);
    // The run is recorded before its first rename, and made true for what
    // it renamed at its end; the hide goes ahead when the record cannot be
    // written.
    HideAllJournal journal(reason, collector.items);
    journal.WriteAhead();
    BulkRename run(collector.items, BulkRename::Direction::Hide);
    journal.Follow(run);
    run.Run();
    const QString notRecorded = journal.Finish();
    outcome.runId = journal.RunId();
    for (const RecordedItem &item : journal.RenamedItems())
        outcome.hiddenNames.push_back(item.name);
    QStringList problems;
    if (!run.Succeeded())
        problems << run.FirstProblem();
    if (!notRecorded.isEmpty())
        problems << notRecorded;
    outcome.failure = problems.join(QLatin1Char('\n'));
    return outcome;
}
