#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

class FolderHandle;

// A new file that this program alone created in a folder, for saving
// something that arrives bit by bit (a download) and keeping it only once it
// is complete and checked.
//
// The file is created relative to the open folder under a name that no entry
// has: an existing entry of that name, a symbolic link above all, is never
// opened, followed or replaced. It is written and read back through its own
// descriptor, never through its path. Keeping it gives it its final name in
// the same folder with a rename that never replaces an entry. A file that was
// not kept is deleted when the object goes.
//
// Failures raise IOException.
class ExclusiveFile {
public:
    // Creates name in the folder at folderPath, empty, open for reading and
    // writing, with the permissions 0666 less the umask (as any saved file).
    // Throws IOException: EEXIST when an entry of that name exists (a
    // dangling link included), EINVAL when name is no plain file name.
    static std::unique_ptr<ExclusiveFile> Create(const QString &folderPath, const QString &name);

    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile &) = delete;
    ExclusiveFile &operator=(const ExclusiveFile &) = delete;

    // The open file.
    QFile &File() { return mFile; }

    // The file's name and full path as they are now.
    QString Name() const;
    QString Path() const;

    // Renames the file to newName in its folder and keeps it. Throws
    // IOException: EEXIST when an entry named newName exists (the file then
    // keeps its name and can be given another one), EBUSY when another entry
    // has taken the file's own name meanwhile.
    void Keep(const QString &newName);

private:
    ExclusiveFile(std::shared_ptr<const FolderHandle> folder, QByteArray name, int fd);

    // Whether the folder's entry under mName is still this file.
    bool StillThere() const;

    std::shared_ptr<const FolderHandle> mFolder;
    QByteArray mName;
    QFile mFile;
    bool mKept = false;
};
