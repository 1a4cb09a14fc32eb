#pragma once

#include <QByteArray>
#include <atomic>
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

    // Whether the folder's file system keeps the inode numbers of its
    // entries while they exist and tells the same number in a listing and
    // to lstat. FUSE file systems number entries as their program likes
    // (fusefat gives one number in the listing and another to lstat, and
    // may give an entry a new one later), FAT and exFAT number them anew
    // each time the kernel reads them, and overlay mounts give an entry
    // another inode once it is copied up (which a rename does). Asked of
    // the system once per handle.
    bool KeepsIdentities() const;

private:
    int mFd;
    QByteArray mPath;
    // -1 not asked yet, else 0 or 1.
    mutable std::atomic<int> mKeepsIdentities{-1};
};
