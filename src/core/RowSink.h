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

    // Whether the rows' names are shown anywhere. A sink that only acts on
    // the items (hiding or showing all of them) answers false and gets empty
    // names: building a display name decodes the file name and reads every
    // launcher file, which is most of the cost of a listing.
    virtual bool WantsDisplayNames() const { return true; }

    // Whether the rows must come in the listing's order (NameOrder). A sink
    // nobody reads in order (one that acts on every row, or counts them)
    // answers false and gets them in the folder's own order, which saves
    // sorting them.
    virtual bool WantsOrder() const { return WantsDisplayNames(); }

    // The listing brackets its rows with these, also when it ends by an
    // error: a sink that repaints may wait for the end instead of asking for
    // a repaint per row.
    virtual void BeginFill() {}
    virtual void EndFill() {}
};
