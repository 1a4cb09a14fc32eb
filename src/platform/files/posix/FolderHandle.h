#pragma once

#include <QByteArray>
#include <memory>

// An open folder (a directory file descriptor) with the path it was opened
// by. File items and folder listings share one handle, so that every system
// call on an entry is made relative to the same folder.
class FolderHandle {
public:
    FolderHandle(int fd, QByteArray path);
    ~FolderHandle();
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;

    // Opens the folder at path. Throws IOException when it cannot.
    static std::shared_ptr<const FolderHandle> Open(const QByteArray &path);

    int Fd() const { return mFd; }
    const QByteArray &Path() const { return mPath; }

    // path joined with name, as raw bytes.
    QByteArray PathOf(const QByteArray &name) const;

    // The absolute path of the folder this handle has open, with every link
    // resolved: where it is now, whatever path opened it (a link to it may
    // point elsewhere since). Throws IOException when it cannot be told.
    QByteArray CanonicalPath() const;

private:
    int mFd;
    QByteArray mPath;
};
