#pragma once

#include <QByteArray>
#include <QLabel>
#include <functional>

// The panel's word on hiding where it does not do what the person expects:
// one line above the list while the desktop shows hidden files, and the
// question asked before the first hide in a Desktop folder that a sync
// client syncs without hidden files.
class HidingNotice : public QLabel {
    Q_OBJECT

public:
    // The height of the line above the list, when it shows.
    static constexpr int kHeight = 18;

    explicit HidingNotice(QWidget *parent);

    // Reads again whether the desktop shows hidden files, and shows or hides
    // the line.
    void Refresh();
    // Shows the line for a sentence from HidingWarnings::HiddenFilesShown
    // (read elsewhere, such as on a worker thread), or hides it when empty.
    void Show(const QString &sentence);

    // Whether hiding in desktopFolder may go on: yes unless the folder is
    // synced without hidden files and the person, asked now for the first
    // time, says no. A yes is kept in the user settings and not asked again.
    static bool MayHide(const QByteArray &desktopFolder, QWidget *parent);

    // Tests answer the question instead of a modal dialog (they receive
    // its text); an empty function restores the dialog.
    static void SetAnswerForTesting(std::function<bool(const QString &)> answer);
};
