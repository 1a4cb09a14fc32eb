/*
 * Hides or shows items by renaming them, in slices bounded by a deadline, and records what went
 * wrong. The constructor stores the items. Step walks them from mNext, calling Reaching ahead of
 * each block and Renamed after each rename. Run calls Step with no deadline until it ends. Fail
 * sets both the failure and mFinished, so later Step calls do nothing.
 */
#include "core/BulkRename.h"

#include "core/DesktopItems.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOException.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
// The clock is read once per this many items: a rename costs micro-seconds,
// reading the clock after each would cost more than it tells.
constexpr std::size_t kItemsPerClockRead = 16;
} // namespace

BulkRename::BulkRename(std::vector<std::shared_ptr<FolderItem>> items, Direction direction)
    : mItems(std::move(items)), mDirection(direction) {
    // An empty list ends the run at once as failed, so Succeeded is false.
    if (mItems.empty())
        Fail(QCoreApplication::translate("BulkRename", "There are no items."));
}

void BulkRename::Fail(const QString &reason) {
    mFinished = true;
    mFailure = reason;
}

QString BulkRename::FirstProblem() const {
    if (!mFailure.isEmpty())
        return mFailure;
    return mSkipped.empty() ? QString() : mSkipped.front().reason;
}

bool BulkRename::Step(std::chrono::steady_clock::time_point deadline) {
    const bool show = mDirection == Direction::Show;
    std::size_t sinceClock = 0;
    while (!mFinished) {
        if (mNext == mItems.size()) {
            mFinished = true;
            break;
        }
        // Example with 70 items: Reaching hears 32 at mNext 0, then 64 at 64, then 70, capped at
        // the item count.
        if (Reaching && mNext >= mReached) {
            mReached = std::min(mNext + kItemsPerMark, mItems.size());
            Reaching(mReached);
        }
        const std::shared_ptr<FolderItem> &item = mItems[mNext];
        if (!item) {
            Fail(QCoreApplication::translate("BulkRename", "An item is missing."));
            break;
        }
        // Excluded names are never shown, but hiding one still goes ahead.
        if (!(show && DesktopItems::IsExcludedName(item->Name()))) {
            try {
                if (DesktopItems::PutInState(*item, show) && Renamed)
                    Renamed(*item);
            } catch (const IOException &e) {
                // An item's own error is recorded and the loop moves on; any other error stops the
                // run before mNext counts that item as done.
                if (!DesktopItems::IsItemFailure(e.ErrorNumber())) {
                    Fail(QString::fromUtf8(e.what()));
                    break;
                }
                mSkipped.push_back(Skipped{item->Name(), QString::fromUtf8(e.what())});
            }
        }
        ++mNext;
        if (++sinceClock == kItemsPerClockRead) {
            sinceClock = 0;
            if (std::chrono::steady_clock::now() >= deadline)
                break;
        }
    }
    return mFinished;
}

void BulkRename::Run() {
    while (!Step(std::chrono::steady_clock::time_point::max())) {
    }
}
