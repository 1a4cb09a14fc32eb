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
// The first failed rename ends the run: the items before it keep their new
// names, it and the later ones their old names.
class BulkRename {
public:
    enum class Direction { Hide, Show };

    BulkRename(std::vector<std::shared_ptr<FolderItem>> items, Direction direction);

    // Works on the next items until every item is done, a rename fails, or
    // the clock passes deadline (at least one item is handled per call).
    // True when the run has ended.
    bool Step(std::chrono::steady_clock::time_point deadline);
    // Runs to the end.
    void Run();

    bool Finished() const { return mFinished; }
    // Only meaningful once finished: true when every item was handled.
    bool Succeeded() const { return mSucceeded; }
    // Why the run failed, once it has.
    const QString &Failure() const { return mFailure; }

    Direction Kind() const { return mDirection; }
    // Told the new file name of each item right after this run renamed it
    // (not of those it skipped): when the run stops at a failure, it has
    // heard of exactly the items renamed before.
    std::function<void(const QByteArray &newName)> Renamed;

    // Items handled so far, and all of them.
    std::size_t Done() const { return mNext; }
    std::size_t Total() const { return mItems.size(); }

private:
    void Fail(const QString &reason);

    std::vector<std::shared_ptr<FolderItem>> mItems;
    Direction mDirection;
    std::size_t mNext = 0;
    bool mFinished = false;
    bool mSucceeded = false;
    QString mFailure;
};
