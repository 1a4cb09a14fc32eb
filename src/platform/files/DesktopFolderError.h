#pragma once

#include <QString>
#include <stdexcept>

// The Desktop folder cannot be used: it does not exist, cannot be read, is no
// folder, or is the home folder itself (or one of its parents), whose entries
// Hushtray must never rename. The message names the folder.
class DesktopFolderError : public std::runtime_error {
public:
    DesktopFolderError(QString folder, const QString &message);

    // The folder concerned, for display.
    const QString &Folder() const { return mFolder; }

private:
    QString mFolder;
};
