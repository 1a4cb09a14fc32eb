#include "core/HideAllJournal.h"

#include "core/BulkRename.h"
#include "core/DesktopItems.h"
#include "core/HideRecordError.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOException.h"
#include "platform/files/RunMarker.h"
#include "platform/files/StateFolder.h"

#include <QSet>
#include <algorithm>

namespace {

// What tells the item from a new one, as it is now; none when it is gone or
// cannot be looked at.
std::optional<ItemIdentity> IdentityNow(const FolderItem &item) {
    try {
        return item.Identity();
    } catch (const IOException &) {
        return std::nullopt;
    }
}

} // namespace

HideAllJournal::HideAllJournal(QString reason,
                               const std::vector<std::shared_ptr<FolderItem>> &items)
    : mStateFolder(StateFolder::DefaultPath()) {
    if (!items.empty() && items.front()) {
        try {
            mDesktop = items.front()->FolderCanonicalPath();
        } catch (const IOException &) {
            mDesktop = items.front()->FolderPath();
        }
    }
    mPlanned.id = HideRecord::NewRunId();
    mPlanned.reason = std::move(reason);
    mPlanned.finished = false;
    // A hidden name the listing shows taken is no item of this run: its
    // rename will be refused.
    QSet<QByteArray> names;
    names.reserve(static_cast<qsizetype>(items.size()));
    for (const std::shared_ptr<FolderItem> &item : items) {
        if (item)
            names.insert(item->Name());
    }
    mPlanned.items.reserve(items.size());
    mPlannedAt.reserve(items.size());
    mPlannedByName.reserve(static_cast<qsizetype>(items.size()));
    for (std::size_t at = 0; at < items.size(); ++at) {
        const std::shared_ptr<FolderItem> &item = items[at];
        if (!item || DesktopItems::IsHiddenName(item->Name()))
            continue;
        QByteArray hidden = '.' + item->Name();
        if (!HideRecord::IsRecordableName(hidden) || names.contains(hidden))
            continue;
        // Looked at as a restore will look at it, by its name now (the
        // listing's inode number may be another one: FUSE gives one there
        // and another to lstat).
        std::optional<ItemIdentity> identity = IdentityNow(*item);
        if (!identity)
            continue; // gone: nothing to hide
        // A file system that tells two numbers for one entry keeps neither
        // for sure: the item is known by its name.
        if (item->ListedInode() != 0 && identity->inode != 0 &&
            item->ListedInode() != identity->inode)
            *identity = ItemIdentity{};
        mPlannedByName.insert(hidden, mPlanned.items.size());
        mPlannedAt.push_back(at);
        mPlanned.items.push_back(RecordedItem::Of(std::move(hidden), *identity));
    }
}

HideAllJournal::~HideAllJournal() {
    // Ended before its record was made true: the marker's count stays for
    // the restore, which settles the run from it.
    if (mUnderWay && !mFinished)
        mUnderWay->Keep();
}

HideRecord HideAllJournal::Record() const {
    return HideRecord(mDesktop, mStateFolder);
}

QString HideAllJournal::WriteAhead(int lockWaitMs) {
    if (mPlanned.items.empty())
        return QString();
    try {
        mUnderWay = Record().WriteAhead(mPlanned, lockWaitMs);
        mWrittenAhead = true;
        mBusy = false;
    } catch (const HideRecordError &e) {
        mUnderWay.reset();
        mBusy = e.Busy();
        return QString::fromUtf8(e.what());
    }
    return QString();
}

void HideAllJournal::Follow(BulkRename &run) {
    run.Renamed = [this](const FolderItem &item) { Renamed(item); };
    run.Reaching = [this](std::size_t end) { Reaching(end); };
}

void HideAllJournal::Reaching(std::size_t end) {
    if (!mUnderWay)
        return;
    const auto reached = static_cast<std::size_t>(
        std::lower_bound(mPlannedAt.begin(), mPlannedAt.end(), end) - mPlannedAt.begin());
    // Items that are no planned ones need no word.
    if (reached <= mNoted)
        return;
    mUnderWay->Note(reached);
    mNoted = reached;
}

void HideAllJournal::Renamed(const FolderItem &item) {
    const auto planned = mPlannedByName.constFind(item.Name());
    if (planned != mPlannedByName.constEnd()) {
        mRenamed.push_back(mPlanned.items[planned.value()]);
        return;
    }
    // Not planned (its hidden name was taken when the folder was read, and
    // is free now): looked at under its new name.
    mRenamed.push_back(RecordedItem::Of(item.Name(), IdentityNow(item).value_or(ItemIdentity{})));
}

QString HideAllJournal::Finish(int lockWaitMs) {
    if (mFinished)
        return QString();
    // What was written ahead is the truth when every planned item was hidden
    // (in the order planned, as the run goes).
    if (mWrittenAhead && mRenamed == mPlanned.items) {
        mFinished = true;
        mUnderWay.reset();
        return QString();
    }
    if (!mWrittenAhead && mRenamed.empty()) {
        mFinished = true;
        return QString();
    }
    RecordedRun run = mPlanned;
    run.items = mRenamed;
    try {
        Record().FinishRun(run, lockWaitMs);
        mFinished = true;
        mUnderWay.reset();
        mBusy = false;
    } catch (const HideRecordError &e) {
        mBusy = e.Busy();
        return QString::fromUtf8(e.what());
    }
    return QString();
}
