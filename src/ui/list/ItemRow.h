#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class FolderItem;

// One row of the Desktop item list: a plain record, filled by
// ItemList::AddRow and read back by the panel (fItem, isVisible).
struct ItemRow {
    // Declared height; every row is drawn ItemList::rowHeight high instead.
    std::int64_t Height = 0;
    // The text drawn for the row: the item's name without its hiding dot.
    QString Text;
    // The pointer is over this row (the orange mark and the hover tint).
    bool Over = false;
    // Set to 6 when the row is added; the text is always drawn at x 40.
    std::int64_t TextLeft = 0;
    // The row's y within the last page drawn.
    std::int64_t Top = 0;
    // The Desktop item the row stands for (may be empty).
    std::shared_ptr<FolderItem> fItem;
    // The item is visible (its file name has no leading ".").
    bool isVisible = false;
    bool isFolder = false;
};
