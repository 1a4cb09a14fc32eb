/*
 * Keeps the listing's rows in the order they arrive, each with its item.
 */
#include "cli/lib/RowCollector.h"

void RowCollector::DeleteAllRows() {
    mRows.clear();
}

void RowCollector::AddRow(const QString &name, bool visible, bool isFolder,
                          std::shared_ptr<FolderItem> item) {
    mRows.push_back(Row{name, visible, isFolder, std::move(item)});
}
