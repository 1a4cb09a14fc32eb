/*
 * Collects rows built by ItemList::MakeRow into a vector that DeleteAllRows empties.
 */
#include "ui/list/StagedRows.h"

#include "ui/list/ItemList.h"

void StagedRows::DeleteAllRows() {
    mRows.clear();
}

void StagedRows::AddRow(const QString &name, bool visible, bool isFolder,
                        std::shared_ptr<FolderItem> item) {
    mRows.push_back(ItemList::MakeRow(name, visible, isFolder, std::move(item)));
}
