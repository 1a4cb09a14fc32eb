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

    // Rows without display names (empty), for commands that never print
    // them: the listing then reads no launcher and decodes no name.
    void SetDisplayNamesWanted(bool wanted) { mDisplayNames = wanted; }

    void DeleteAllRows() override;
    void AddRow(const QString &name, bool visible, bool isFolder,
                std::shared_ptr<FolderItem> item) override;
    bool WantsDisplayNames() const override { return mDisplayNames; }

    const std::vector<Row> &Rows() const { return mRows; }

private:
    std::vector<Row> mRows;
    bool mDisplayNames = true;
};
