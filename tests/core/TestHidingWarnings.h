#pragma once

#include <QObject>

// The two warnings before hiding, each from a real settings file in a
// scratch home: a desktop that shows hidden files (found as a running
// process of this user and display) and a Desktop inside a folder that
// Nextcloud or ownCloud syncs without hidden files; and the answer kept.
class TestHidingWarnings : public QObject {
    Q_OBJECT

private slots:
    void xfconfShowHidden_data();
    void xfconfShowHidden();
    void runningDesktopShowsHiddenFiles_data();
    void runningDesktopShowsHiddenFiles();
    void syncedFolders_data();
    void syncedFolders();
    void confirmationKept();
};
