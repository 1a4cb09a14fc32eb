#pragma once

#include <QObject>

// Hiding and showing Desktop items: SetShown, HideAll and ShowAll on real
// folders, their results, and what they leave on disk when they fail.
class TestVisibility : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void rules_data();
    void rules();

    void showHide_data();
    void showHide();
    void showHideWithoutItem();
    void showHideGoneItem();
    void conflict_data();
    void conflict();
    void nameLimit_data();
    void nameLimit();

    void bulk_data();
    void bulk();
    void bulkEmpty();
    void bulkSkipsAnItemItCannotRename_data();
    void bulkSkipsAnItemItCannotRename();
    void awkwardItems_data();
    void awkwardItems();
    void bulkInSlices_data();
    void bulkInSlices();
    void showAllExcluded_data();
    void showAllExcluded();

    void readOnlyFolder();
    void overlayFolderOfTheLowerLayer_data();
    void overlayFolderOfTheLowerLayer();
};
