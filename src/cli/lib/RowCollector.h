#pragma once

#include "core/RowSink.h"

#include <QString>
#include <memory>
#include <vector>

// Keeps the rows the Desktop listing adds, in order, for the command line.
class RowCollector : public RowSink {
public:
    struct Row {
        QString name;
        bool visible = false;
        bool isFolder = false;
        std::shared_ptr<FolderItem> item;
    };

    void DeleteAllRows() override;
    void AddRow(const QString &name, bool visible, bool isFolder,
                std::shared_ptr<FolderItem> item) override;

    const std::vector<Row> &Rows() const { return mRows; }

private:
    std::vector<Row> mRows;
};
