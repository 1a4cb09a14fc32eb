/*
 * Reads and replaces whole files at paths another program also uses. Read opens without following
 * a link or waiting on a FIFO, refuses anything but a regular file of at most kMaxBytes, and gives
 * nullopt when nothing is there. Replace writes the contents to a new temporary file in the same
 * folder, gives it the target's permission bits, syncs and closes it, then renames it over the
 * target, so a reader sees either the old contents or the new. On any failure it removes the
 * temporary and leaves the target as it was. Fd closes each descriptor on every way out,
 * exceptions included.
 */
#include "platform/files/posix/OtherProgramFile.h"

#include "platform/files/FileNameText.h"
#include "platform/files/IOException.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string Shown(const QByteArray &path) {
    return FileNameText::Decode(path).toStdString();
}

// errno is read first, because building the message can change it.
[[noreturn]] void FailNow(const char *verb, const QByteArray &path) {
    const int error = errno;
    throw IOException(error, std::string(verb) + " \"" + Shown(path) +
                                 "\": " + std::generic_category().message(error));
}

class Fd {
public:
    explicit Fd(int fd) : mFd(fd) {}
    ~Fd() {
        if (mFd >= 0)
            ::close(mFd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int Get() const { return mFd; }
    // Closes now, reporting the result (a late write error shows here).
    int Close() {
        const int fd = mFd;
        mFd = -1;
        return ::close(fd);
    }

private:
    int mFd;
};

// The folder part and the last part of path.
QByteArray FolderOf(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    // "a/b/c" gives "a/b", "/c" gives "/" and "c" gives ".".
    return slash <= 0 ? QByteArray(slash == 0 ? "/" : ".") : path.left(slash);
}

QByteArray NameOf(const QByteArray &path) {
    // With no slash, lastIndexOf gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf('/') + 1);
}

void WriteAll(int fd, const QByteArray &contents, const QByteArray &path) {
    const char *data = contents.constData();
    qsizetype left = contents.size();
    // write may take fewer bytes than asked; the loop moves on by what was written until none are
    // left, and retries after a signal.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            FailNow("Cannot write", path);
        }
        data += written;
        left -= written;
    }
}

} // namespace

namespace OtherProgramFile {

std::optional<QByteArray> Read(const QByteArray &path) {
    if (path.isEmpty() || path.contains('\0'))
        throw IOException(EINVAL, "\"" + Shown(path) + "\" is not a valid path");
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO is refused, never followed
    // or waited on.
    const Fd fd(
        ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        // Only a missing file counts as absent; every other error throws.
        if (errno == ENOENT)
            return std::nullopt;
        FailNow("Cannot read", path);
    }
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0)
        FailNow("Cannot read", path);
    if (!S_ISREG(st.st_mode))
        throw IOException(EINVAL, "\"" + Shown(path) + "\" is not a regular file");
    // Checked before reading and again in the loop below, since the file can grow while it is
    // read.
    if (st.st_size > kMaxBytes)
        throw IOException(EFBIG, "\"" + Shown(path) + "\" is too large");
    QByteArray contents;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            FailNow("Cannot read", path);
        }
        if (got == 0)
            break;
        contents.append(buffer, got);
        if (contents.size() > kMaxBytes)
            throw IOException(EFBIG, "\"" + Shown(path) + "\" is too large");
    }
    return contents;
}

void Replace(const QByteArray &path, const QByteArray &contents) {
    if (path.isEmpty() || path.contains('\0') || path.endsWith('/'))
        throw IOException(EINVAL, "\"" + Shown(path) + "\" is not a valid path");
    const Fd folder(::open(FolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        FailNow("Cannot write", path);
    const QByteArray name = NameOf(path);
    // A new file is made 0600; an existing one keeps its permission bits, set-id and sticky bits
    // included.
    mode_t mode = 0600;
    struct stat st;
    // AT_SYMLINK_NOFOLLOW: a link at the name is refused as not a regular file rather than having
    // its target looked at.
    if (::fstatat(folder.Get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(st.st_mode))
            throw IOException(EINVAL, "\"" + Shown(path) + "\" is not a regular file");
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        FailNow("Cannot write", path);
    }
    // A name of its own per writer: O_EXCL never opens a file someone put
    // there. It starts with a dot and ends in neither program's pattern.
    const QByteArray temporary = '.' + name + ".hushtray-" +
                                 QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    Fd fd(::openat(folder.Get(), temporary.constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0)
        FailNow("Cannot write", path);
    // From here on the temporary file exists, so any failure below removes it before rethrowing;
    // the target is untouched until the rename.
    try {
        // The mode given to openat is reduced by the umask; fchmod sets the bits exactly.
        if (::fchmod(fd.Get(), mode) != 0)
            FailNow("Cannot write", path);
        WriteAll(fd.Get(), contents, path);
        if (::fsync(fd.Get()) != 0)
            FailNow("Cannot write", path);
        // Closing reports a late write error before the rename, so incomplete contents never take
        // the target's place.
        if (fd.Close() != 0)
            FailNow("Cannot write", path);
        // Both names are in the same folder, so the target is replaced in one step.
        if (::renameat(folder.Get(), temporary.constData(), folder.Get(), name.constData()) != 0)
            FailNow("Cannot replace", path);
    } catch (...) {
        ::unlinkat(folder.Get(), temporary.constData(), 0);
        throw;
    }
    // The rename reaches the disk with the folder; the new contents are in
    // place already, so a failure here is not reported.
    ::fsync(folder.Get());
}

} // namespace OtherProgramFile
