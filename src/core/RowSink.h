#pragma once

#include <QString>
#include <memory>

class FolderItem;

// Anything the Desktop listing can fill: the panel's list control and the
// command-line tool both take rows through this.
class RowSink {
public:
    virtual ~RowSink() = default;

    // Drops every row.
    virtual void DeleteAllRows() = 0;

    // Appends one row: the display name, whether the item is visible (its file
    // name has no leading dot), whether it is a folder, and the item itself.
    virtual void AddRow(const QString &name, bool visible, bool isFolder,
                        std::shared_ptr<FolderItem> item) = 0;
};
