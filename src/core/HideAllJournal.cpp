#include "core/HideAllJournal.h"

#include "core/DesktopItems.h"
#include "core/HideRecordError.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOException.h"
#include "platform/files/RunMarker.h"
#include "platform/files/StateFolder.h"

#include <QSet>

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
    mInodes.reserve(static_cast<qsizetype>(items.size()));
    for (const std::shared_ptr<FolderItem> &item : items) {
        if (!item || DesktopItems::IsHiddenName(item->Name()))
            continue;
        QByteArray hidden = '.' + item->Name();
        if (!HideRecord::IsRecordableName(hidden) || names.contains(hidden))
            continue;
        // The listing tells the inode number; an item made otherwise is
        // looked at.
        quint64 inode = item->ListedInode();
        if (inode == 0) {
            try {
                inode = item->CurrentInode();
            } catch (const IOException &) {
                inode = 0;
            }
            if (inode == 0)
                continue; // gone: nothing to hide
        }
        mInodes.insert(hidden, inode);
        mPlanned.items.push_back(RecordedItem{std::move(hidden), inode});
    }
}

HideAllJournal::~HideAllJournal() = default;

HideRecord HideAllJournal::Record() const {
    return HideRecord(mDesktop, mStateFolder);
}

QString HideAllJournal::WriteAhead(int lockWaitMs) {
    if (mPlanned.items.empty())
        return QString();
    try {
        HideRecord record = Record();
        mUnderWay = record.MarkUnderWay(mPlanned);
        record.AddRun(mPlanned, lockWaitMs);
        mWrittenAhead = true;
        mBusy = false;
    } catch (const HideRecordError &e) {
        mUnderWay.reset();
        mBusy = e.Busy();
        return QString::fromUtf8(e.what());
    }
    return QString();
}

void HideAllJournal::Renamed(const FolderItem &item) {
    const quint64 inode = mInodes.value(item.Name(), item.ListedInode());
    mRenamed.push_back(RecordedItem{item.Name(), inode});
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
