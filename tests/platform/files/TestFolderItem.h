#pragma once

#include <QObject>

// The file item and folder listing on real folders: renames that never
// replace, byte-exact names, links, the fallback for file systems without the
// no-replace rename, and display names of launchers.
class TestFolderItem : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void rename_data();
    void rename();
    void renameNeverReplaces_data();
    void renameNeverReplaces();
    void renameRejectsNames_data();
    void renameRejectsNames();
    void renameFollowsTheFolder();
    void renameWithoutHardLinks_data();
    void renameWithoutHardLinks();

    void exists();
    void identity();
    void identityOnFat();
    void directory_data();
    void directory();

    void listing();
    void listingOfMissingFolder();
    void fromPath();

    void launcherName_data();
    void launcherName();
    void displayName_data();
    void displayName();
};
