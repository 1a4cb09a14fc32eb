#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class FolderItem;

// Hiding or showing a list of items, in order, a slice at a time: the caller
// can let its event loop run between two slices and show how far it got.
// Every rename is whole when a slice ends, so stopping between two slices
// (by dropping the object) leaves no item half done; nothing is undone.
//
// An item whose rename is refused for a reason of its own (its new name is
// taken, too long or no valid name, the item may not be renamed, or it is a
// folder an overlay cannot rename because it lies in the lower layer) is
// skipped and the run goes on; the run then ends as not succeeded and tells
// every skipped item and why. A failure of the file system itself (an input
// or output error, a full or read-only disk, a mount gone) ends the run at
// once: the items before it keep their new names, it and the later ones their
// old names.
class BulkRename {
public:
    enum class Direction { Hide, Show };

    // An item left as it was, and why.
    struct Skipped {
        QByteArray name;
        QString reason;
    };

    BulkRename(std::vector<std::shared_ptr<FolderItem>> items, Direction direction);

    // Works on the next items until every item is done, the file system
    // fails, or the clock passes deadline (at least one item is handled per
    // call). True when the run has ended.
    bool Step(std::chrono::steady_clock::time_point deadline);
    // Runs to the end.
    void Run();

    bool Finished() const { return mFinished; }
    // Only meaningful once finished: true when every item was handled, none
    // skipped.
    bool Succeeded() const { return mFinished && mFailure.isEmpty() && mSkipped.empty(); }
    // Why the run ended early (the file system failed), else empty.
    const QString &Failure() const { return mFailure; }
    // The items skipped so far, in order.
    const std::vector<Skipped> &SkippedItems() const { return mSkipped; }
    // Failure(), else the reason of the first skipped item, else empty.
    QString FirstProblem() const;

    Direction Kind() const { return mDirection; }
    // Told of each item right after this run renamed it (not of those it
    // left alone), with the item under its new name: when the run stops at a
    // failure, it has heard of exactly the items renamed before.
    std::function<void(const FolderItem &renamed)> Renamed;
    // Told before the run handles the items from Done() up to end (at most
    // kItemsPerMark of them, none handled yet): a record of how far the run
    // got is written once per that many items, ahead of them.
    std::function<void(std::size_t end)> Reaching;
    static constexpr std::size_t kItemsPerMark = 32;

    // Items handled so far, and all of them.
    std::size_t Done() const { return mNext; }
    std::size_t Total() const { return mItems.size(); }

private:
    void Fail(const QString &reason);

    std::vector<std::shared_ptr<FolderItem>> mItems;
    Direction mDirection;
    std::size_t mNext = 0;
    // Reaching was told of the items up to here.
    std::size_t mReached = 0;
    bool mFinished = false;
    QString mFailure;
    std::vector<Skipped> mSkipped;
};
