#pragma once

#include <QObject>

// Whether a watched folder changed since the last listing: what counts as a
// change, what does not, and that the answer is never "unchanged" when the
// folder is not really watched.
class TestFolderWatcher : public QObject {
    Q_OBJECT

private slots:
    void changes_data();
    void changes();
    void changedIsCalledFromTheEventLoop();
    void folderGoneCountsAsChanged();
    void unwatchableFolderIsAlwaysChanged();
    void fuseFolderIsNeverWatched();
    void linkPointedElsewhereIsAChange();
};
