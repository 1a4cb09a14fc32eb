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
#include <thread>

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

// Below this many items, starting threads costs more than it saves.
constexpr std::size_t kItemsPerThread = 2048;
constexpr unsigned kMostThreads = 4;

// IdentityNow of items[at] for each at of which, in that order. A large
// Desktop's are taken by a few threads at once: each is one statx, a few
// microseconds of the kernel's, and a Hide all waits for all of them
// before its first rename.
std::vector<std::optional<ItemIdentity>>
IdentitiesNow(const std::vector<std::shared_ptr<FolderItem>> &items,
              const std::vector<std::size_t> &which) {
    std::vector<std::optional<ItemIdentity>> identities(which.size());
    auto take = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            identities[i] = IdentityNow(*items[which[i]]);
    };
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const auto threads = static_cast<std::size_t>(
        std::min<std::size_t>({cores, kMostThreads, which.size() / kItemsPerThread}));
    if (threads <= 1) {
        take(0, which.size());
        return identities;
    }
    // Each thread its own slice; this one the last.
    const std::size_t slice = (which.size() + threads - 1) / threads;
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t t = 0; t + 1 < threads; ++t)
        helpers.emplace_back(take, t * slice, (t + 1) * slice);
    take((threads - 1) * slice, which.size());
    return identities;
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
    // The items to plan, in their order, with their hidden names.
    std::vector<std::size_t> candidates;
    std::vector<QByteArray> hiddenNames;
    candidates.reserve(items.size());
    hiddenNames.reserve(items.size());
    for (std::size_t at = 0; at < items.size(); ++at) {
        const std::shared_ptr<FolderItem> &item = items[at];
        if (!item || DesktopItems::IsHiddenName(item->Name()))
            continue;
        QByteArray hidden = '.' + item->Name();
        if (!HideRecord::IsRecordableName(hidden) || names.contains(hidden))
            continue;
        candidates.push_back(at);
        hiddenNames.push_back(std::move(hidden));
    }
    // Looked at as a restore will look at them, by their names now (the
    // listing's inode number may be another one: FUSE gives one there and
    // another to lstat).
    const std::vector<std::optional<ItemIdentity>> identities = IdentitiesNow(items, candidates);
    mPlanned.items.reserve(candidates.size());
    mPlannedAt.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::optional<ItemIdentity> identity = identities[i];
        if (!identity)
            continue; // gone: nothing to hide
        // A file system that tells two numbers for one entry keeps neither
        // for sure: the item is known by its name.
        const quint64 listed = items[candidates[i]]->ListedInode();
        if (listed != 0 && identity->inode != 0 && listed != identity->inode)
            *identity = ItemIdentity{};
        mPlannedAt.push_back(candidates[i]);
        mPlanned.items.push_back(RecordedItem::Of(std::move(hiddenNames[i]), *identity));
    }
    mRenamed.reserve(mPlanned.items.size());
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
    // The run renames the planned items in the planned order: most often
    // the item is the next one planned.
    const QByteArray &name = item.Name();
    if (mNextPlanned < mPlanned.items.size() && mPlanned.items[mNextPlanned].name == name) {
        mRenamed.push_back(mNextPlanned++);
        return;
    }
    if (mPlannedByName.isEmpty() && !mPlanned.items.empty()) {
        mPlannedByName.reserve(static_cast<qsizetype>(mPlanned.items.size()));
        for (std::size_t i = 0; i < mPlanned.items.size(); ++i)
            mPlannedByName.insert(mPlanned.items[i].name, i);
    }
    const auto planned = mPlannedByName.constFind(name);
    if (planned != mPlannedByName.constEnd()) {
        mRenamed.push_back(planned.value());
        mNextPlanned = planned.value() + 1;
        return;
    }
    // Not planned (its hidden name was taken when the folder was read, and
    // is free now): looked at under its new name.
    mRenamed.push_back(kNotPlanned);
    mUnplanned.push_back(RecordedItem::Of(name, IdentityNow(item).value_or(ItemIdentity{})));
}

std::vector<RecordedItem> HideAllJournal::RenamedItems() const {
    std::vector<RecordedItem> renamed;
    renamed.reserve(mRenamed.size());
    std::size_t unplanned = 0;
    for (const std::size_t planned : mRenamed)
        renamed.push_back(planned == kNotPlanned ? mUnplanned[unplanned++]
                                                 : mPlanned.items[planned]);
    return renamed;
}

bool HideAllJournal::RenamedAsPlanned() const {
    if (mRenamed.size() != mPlanned.items.size())
        return false;
    for (std::size_t i = 0; i < mRenamed.size(); ++i) {
        if (mRenamed[i] != i)
            return false;
    }
    return true;
}

QString HideAllJournal::Finish(int lockWaitMs) {
    if (mFinished)
        return QString();
    // What was written ahead is the truth when every planned item was hidden
    // (in the order planned, as the run goes).
    if (mWrittenAhead && RenamedAsPlanned()) {
        mFinished = true;
        mUnderWay.reset();
        return QString();
    }
    if (!mWrittenAhead && mRenamed.empty()) {
        mFinished = true;
        return QString();
    }
    RecordedRun run{mPlanned.id, mPlanned.reason, mPlanned.finished, RenamedItems()};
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
