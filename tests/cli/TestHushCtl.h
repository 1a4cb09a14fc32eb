/*
 * Declares the Qt Test cases for hushctl as one test class. Qt Test runs each private slot as one
 * test function, in the order declared. A slot whose name ends in _data fills a table of rows for
 * the slot of the same name without that ending, and that slot then runs once per row.
 */
#pragma once

#include <QObject>

// hushctl as scripts use it: the real program on real folders, its output,
// exit codes, and what it leaves on disk.
class TestHushCtl : public QObject {
    Q_OBJECT

private slots:
    void listText();
    // Each row added here runs listedNamesPasteBack once more, and the row's name appears in the
    // test output, so a failure points to one row.
    void listedNamesPasteBack_data();
    void listedNamesPasteBack();
    void completionNames();
    void namesAfterDoubleDash();
    void listJson();
    void invisibleMarks_data();
    void invisibleMarks();
    void hideShow_data();
    void hideShow();
    void namesAsBytes();
    void usageErrors_data();
    void usageErrors();
    void unknownNames_data();
    void unknownNames();
    void conflict();
    void hideAllShowAll();
    void hideAllSkipsWhatItCannotHide();
    void emptyDesktop();
    void desktopErrors_data();
    void desktopErrors();
    void userDesktop_data();
    void userDesktop();
    void helpAndVersion();
    void readOnlyDesktop();
    void restoreAfterHideAll();
    void restoreVerbose();
    void toggleTwice();
    void showAllForgetsWhatItShowed();
    void restoreRenameFails();
    void damagedRecord();
    void killedHideAllLeavesAnExactRecord_data();
    void killedHideAllLeavesAnExactRecord();
    void newItemOnAReusedInodeStaysHidden_data();
    void newItemOnAReusedInodeStaysHidden();
    void killedHideAllShowsNoItemItNeverReached();
    void restoreOnAFuseDesktop();
    void staleRunMarkerGoes_data();
    void staleRunMarkerGoes();
    void restoreBesideHideAll();
    void recordLockHeldElsewhere();
    void showOddNames_data();
    void showOddNames();
    void syncedDesktop();
    void hiddenFilesNote();
    void showWithADesktopThatEndsSlowly();
    void translatedTexts_data();
    void translatedTexts();
    void listSameInEveryLanguage();
};
