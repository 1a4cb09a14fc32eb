#include "platform/files/StateFolder.h"

#include "platform/files/FileNameText.h"
#include "platform/files/IOException.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::function<void()> &InterruptionHook() {
    static std::function<void()> hook;
    return hook;
}

std::string Decoded(const QByteArray &path) {
    return FileNameText::Decode(path).toStdString();
}

[[noreturn]] void Fail(int error, const std::string &what) {
    throw IOException(error, what + ": " + std::generic_category().message(error));
}

// Fails with errno as the last system call left it: taken before any message
// is put together.
[[noreturn]] void FailNow(const char *verb, const std::string &file) {
    const int error = errno;
    Fail(error, std::string(verb) + " \"" + file + "\"");
}

[[noreturn]] void FailNow(const char *verb, const QByteArray &path) {
    const int error = errno;
    Fail(error, std::string(verb) + " \"" + Decoded(path) + "\"");
}

QByteArray Joined(const QByteArray &folder, const QByteArray &name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Makes path and its missing parents, each with mode 0700 as the XDG base
// directories ask for the folders a program creates there.
void MakeFolders(const QByteArray &path) {
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (!part.isEmpty() && ::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            FailNow("Cannot create the folder", part);
        if (slash < 0)
            break;
    }
}

void WriteAll(int fd, const char *data, qsizetype size, const std::string &file) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            FailNow("Cannot write", file);
        }
        data += written;
        size -= written;
    }
}

// Removes what writers killed midway left of their temporary files for one
// file. Safe only under the folder's lock: no writer is at work then.
void RemoveTemporaries(int folder, const QByteArray &prefix) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    QList<QByteArray> found;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(prefix))
            found.append(name);
    }
    ::closedir(dir);
    for (const QByteArray &name : found)
        ::unlinkat(folder, name.constData(), 0);
}

// How the temporary files of a Write of name begin.
QByteArray LeftoverPrefix(const QByteArray &name) {
    return '.' + name + ".tmp-";
}

} // namespace

StateFolder::StateFolder(int fd, QByteArray path) : mFd(fd), mPath(std::move(path)) {}

StateFolder::~StateFolder() {
    ::close(mFd); // also lets the lock go
}

QByteArray StateFolder::DefaultPath() {
    QByteArray base = qgetenv("XDG_STATE_HOME");
    // XDG base directory rules: a relative path in the variable is ignored.
    if (!base.startsWith('/'))
        base = Joined(QFile::encodeName(QDir::homePath()), ".local/state");
    return Joined(base, "hushtray");
}

std::unique_ptr<StateFolder> StateFolder::Open(const QByteArray &path, bool create,
                                               int lockWaitMs) {
    std::unique_ptr<StateFolder> folder = OpenFolder(path, create);
    if (!folder)
        return nullptr;
    // Another program of the user's may be changing a file in here: wait for
    // it, a while.
    QElapsedTimer waited;
    waited.start();
    for (int pause = 1;;) {
        if (::flock(folder->mFd, LOCK_EX | LOCK_NB) == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            FailNow("Cannot lock the folder", path);
        if (waited.elapsed() >= lockWaitMs)
            throw IOException(EWOULDBLOCK,
                              "Another Hushtray is writing in \"" + Decoded(path) + "\"");
        ::usleep(static_cast<useconds_t>(pause) * 1000);
        pause = std::min(pause * 2, 50);
    }
    return folder;
}

std::unique_ptr<StateFolder> StateFolder::OpenUnlocked(const QByteArray &path) {
    return OpenFolder(path, false);
}

std::unique_ptr<StateFolder> StateFolder::OpenFolder(const QByteArray &path, bool create) {
    if (path.isEmpty() || path.contains('\0'))
        throw IOException(EINVAL, "The state folder \"" + Decoded(path) + "\" is not a valid path");
    if (create)
        MakeFolders(path);
    // O_NOFOLLOW: a link put in the folder's place is not taken for it.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT && !create)
            return nullptr;
        if (error == ELOOP || error == ENOTDIR)
            throw IOException(EPERM, "The state folder \"" + Decoded(path) +
                                         "\" is not a folder of its own (a link or a file); "
                                         "it was not used");
        Fail(error, "Cannot open the folder \"" + Decoded(path) + "\"");
    }
    std::unique_ptr<StateFolder> folder(new StateFolder(fd, path));
    struct stat st;
    if (::fstat(fd, &st) != 0)
        FailNow("Cannot examine the folder", path);
    if (st.st_uid != ::geteuid())
        throw IOException(EPERM, "The state folder \"" + Decoded(path) +
                                     "\" belongs to another user; it was not used");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw IOException(EPERM, "Others may write into the state folder \"" + Decoded(path) +
                                     "\"; it was not used (it must be the user's alone, mode "
                                     "0700)");
    // Others may read it: close it to them, as the XDG rules ask. Nobody but
    // the user can have written anything into it.
    if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        FailNow("Cannot make the folder private", path);
    return folder;
}

bool StateFolder::Contains(const QByteArray &path, const QByteArray &name) {
    struct stat st;
    return ::lstat(Joined(path, name).constData(), &st) == 0;
}

std::optional<QByteArray> StateFolder::Read(const QByteArray &name, qint64 maxBytes) const {
    const std::string file = Decoded(Joined(mPath, name));
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO put there is refused, never
    // followed or waited on.
    const int fd =
        ::openat(mFd, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        if (errno == ELOOP)
            throw IOException(ELOOP, "\"" + file + "\" is a symbolic link");
        FailNow("Cannot read", file);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0)
        FailNow("Cannot read", file);
    if (!S_ISREG(st.st_mode))
        throw IOException(EINVAL, "\"" + file + "\" is not a regular file");
    if (st.st_uid != ::geteuid())
        throw IOException(EPERM, "\"" + file + "\" belongs to another user");
    if (st.st_size > maxBytes)
        throw IOException(EFBIG,
                          "\"" + file + "\" is larger than " + std::to_string(maxBytes) + " bytes");
    QByteArray contents;
    // Most often read in one go: the size is known.
    contents.reserve(qsizetype(st.st_size) + 1);
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            FailNow("Cannot read", file);
        }
        if (got == 0)
            break;
        contents.append(buffer, got);
        if (contents.size() > maxBytes)
            throw IOException(EFBIG, "\"" + file + "\" is larger than " + std::to_string(maxBytes) +
                                         " bytes");
    }
    return contents;
}

void StateFolder::Write(const QByteArray &name, const QByteArray &contents) {
    const std::string file = Decoded(Joined(mPath, name));
    const QByteArray prefix = LeftoverPrefix(name);
    RemoveTemporaries(mFd, prefix);
    // A name of its own per writer: O_EXCL never opens a file someone put there.
    const QByteArray temporary =
        prefix + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    const int fd = ::openat(mFd, temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        FailNow("Cannot write", file);
    bool open = true;
    try {
        // The creation mode went through the umask; the file is the user's alone.
        if (::fchmod(fd, 0600) != 0)
            FailNow("Cannot write", file);
        const qsizetype half = contents.size() / 2;
        WriteAll(fd, contents.constData(), half, file);
        if (InterruptionHook())
            InterruptionHook()();
        WriteAll(fd, contents.constData() + half, contents.size() - half, file);
        if (::fsync(fd) != 0)
            FailNow("Cannot write", file);
        open = false;
        if (::close(fd) != 0)
            FailNow("Cannot write", file);
        if (::renameat(mFd, temporary.constData(), mFd, name.constData()) != 0)
            FailNow("Cannot replace", file);
    } catch (...) {
        if (open)
            ::close(fd);
        ::unlinkat(mFd, temporary.constData(), 0);
        throw;
    }
    // The rename itself reaches the disk with the folder. The new contents are
    // in place already; a failure here only loses durability, so it is not
    // reported.
    ::fsync(mFd);
}

void StateFolder::Remove(const QByteArray &name) {
    if (::unlinkat(mFd, name.constData(), 0) != 0 && errno != ENOENT) {
        const int error = errno;
        Fail(error, "Cannot remove \"" + Decoded(Joined(mPath, name)) + "\"");
    }
    ::fsync(mFd);
}

void StateFolder::RemoveLeftovers(const QByteArray &name) {
    RemoveTemporaries(mFd, LeftoverPrefix(name));
}

void StateFolder::SetInterruptionForTesting(std::function<void()> hook) {
    InterruptionHook() = std::move(hook);
}
