#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

class FolderHandle;
class FolderItem;

// The entries of one folder, read once when the listing is made, in the order
// the file system returns them (no sorting), without "." and "..". Entries
// are reached by count and 1-based index. Folders among them are not entered.
class FolderListing {
public:
    // Opens and reads the folder at path. Throws IOException when it cannot.
    explicit FolderListing(const QByteArray &path);

    // Reads the folder already open in handle.
    explicit FolderListing(std::shared_ptr<const FolderHandle> handle);

    int Count() const { return static_cast<int>(mItems.size()); }

    // Entry index, from 1 to Count(). Throws std::out_of_range otherwise.
    const std::shared_ptr<FolderItem> &Item(int index) const;

    // An item for name in this folder, whether or not such an entry exists.
    // Throws IOException when name is not a plain file name.
    std::shared_ptr<FolderItem> Child(const QByteArray &name) const;

    // The folder's path, as raw bytes.
    const QByteArray &Path() const;

private:
    void Read();

    std::shared_ptr<const FolderHandle> mFolder;
    std::vector<std::shared_ptr<FolderItem>> mItems;
};
