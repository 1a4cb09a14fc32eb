#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>

// The program's own folder of small state files, readable only by the user
// ($XDG_STATE_HOME/hushtray, by default ~/.local/state/hushtray). Files are
// named by raw bytes and replaced atomically: a reader sees the old contents
// or the new ones, never a part, also when the writer is killed midway.
//
// An open StateFolder holds an exclusive lock on the folder until it goes, so
// that the panel and hushctl never change one file at the same moment. The
// wait for the lock is bounded: any program of the user can hold it.
//
// The folder is trusted only when it is a real folder (no link), owned by
// the user and closed to everyone else; its files only when they are regular
// files of the user's.
//
// Failures raise IOException.
class StateFolder {
public:
    ~StateFolder();
    StateFolder(const StateFolder &) = delete;
    StateFolder &operator=(const StateFolder &) = delete;

    // $XDG_STATE_HOME/hushtray when XDG_STATE_HOME is an absolute path, else
    // $HOME/.local/state/hushtray.
    static QByteArray DefaultPath();

    // How long Open waits for another program's lock by default.
    static constexpr int kLockWaitMs = 3000;

    // Opens the folder at path and locks it, waiting at most lockWaitMs for
    // another holder of the lock (0: not at all). When create is true, a
    // missing folder is made (with its missing parents) with mode 0700;
    // otherwise a missing folder gives nullptr. Throws IOException with
    // EWOULDBLOCK when the lock stays taken, and with EPERM when the folder
    // is a link, belongs to someone else, or others may write into it (a
    // folder of the user's that others may only read is closed to them).
    static std::unique_ptr<StateFolder> Open(const QByteArray &path, bool create,
                                             int lockWaitMs = kLockWaitMs);

    // Opens the folder at path as Open does, but without its lock, for a
    // look at a file (Read) while another program may hold the lock: files
    // are only ever replaced whole, so the look sees one version of a file.
    // Nothing is to be changed through it. nullptr when there is no folder.
    static std::unique_ptr<StateFolder> OpenUnlocked(const QByteArray &path);

    // Whether a file name exists in the folder at path (no lock is taken).
    static bool Contains(const QByteArray &path, const QByteArray &name);

    const QByteArray &Path() const { return mPath; }

    // The contents of the regular file name, or nothing when there is no such
    // entry. Throws IOException when it cannot be read, is a link (ELOOP), is
    // no regular file, belongs to someone else or is larger than maxBytes.
    std::optional<QByteArray> Read(const QByteArray &name, qint64 maxBytes) const;

    // Replaces the file name with contents, mode 0600: a temporary file in
    // the same folder is written, flushed to disk and renamed over name. On
    // failure the old file is untouched and the temporary file is removed;
    // temporary files of writers killed earlier go with the next Write.
    void Write(const QByteArray &name, const QByteArray &contents);

    // Removes the file name; nothing happens when it is not there.
    void Remove(const QByteArray &name);

    // Removes what writers of the file name killed midway left (their
    // temporary files), as the next Write of it does.
    void RemoveLeftovers(const QByteArray &name);

    // Tests only: called once half of the contents of a Write are in the
    // temporary file, before anything is flushed or renamed. The hook may
    // throw (a failure midway) or end the process (a kill midway). An empty
    // function switches it off.
    static void SetInterruptionForTesting(std::function<void()> hook);

private:
    StateFolder(int fd, QByteArray path);
    // Open without the lock.
    static std::unique_ptr<StateFolder> OpenFolder(const QByteArray &path, bool create);

    int mFd;
    QByteArray mPath;
};
