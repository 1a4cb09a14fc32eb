#pragma once

#include "core/RowSink.h"
#include "ui/list/ItemRow.h"

#include <vector>

// Rows made away from the list, exactly as ItemList::AddRow makes them, to be
// put into the list in one go (ItemList::ReplaceRows). The listing can fill it
// on another thread while the list stays on screen.
class StagedRows : public RowSink {
public:
    void DeleteAllRows() override;
    void AddRow(const QString &name, bool visible, bool isFolder,
                std::shared_ptr<FolderItem> item) override;

    std::vector<ItemRow> &Rows() { return mRows; }

private:
    std::vector<ItemRow> mRows;
};
