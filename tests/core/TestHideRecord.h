#pragma once

#include <QObject>

// The record of "Hide all" and the restore it allows, on real folders: what
// is recorded, what a restore shows and skips, damaged and foreign records,
// the file's mode and its atomic replacement, how a restore tells an item
// from a new one, and what a killed run leaves.
class TestHideRecord : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void encodeDecode_data();
    void encodeDecode();
    void hideAllRecordsWhatItRenamed();
    void restoreKeepsEarlierHiddenItemsHidden();
    void restoreAfterChanges();
    void twoHideAllsOneRestore();
    void restoreSkipsAnItemWhoseNameIsTaken();
    void restoreWithoutRecord();
    void damagedRecord_data();
    void damagedRecord();
    void fileModeAndFolderMode();
    void failureMidWriteKeepsTheOldRecord();
    void killMidWriteKeepsTheOldRecord();
    void firstVersionIsRead();
    void recordThatIsALinkIsSaid();
    void stateFolderTrustedOnlyWhenPrivate_data();
    void stateFolderTrustedOnlyWhenPrivate();
    void restoreDropsOnlyWhatItHandled();
    void runUnderWayIsLeftAlone();
    void recordedIdentityTellsTheItem_data();
    void recordedIdentityTellsTheItem();
    void killedRunGivesBackOnlyWhatItReached();
    void leftMarkersGo();
    void largeHideAllRecordsEachItemsIdentity();
    void readAheadRecordChangedMeanwhile();
};
