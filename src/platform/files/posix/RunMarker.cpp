#include "platform/files/RunMarker.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The count is written as this many decimal digits and a newline, always at
// the start of the file: each write replaces the last one whole.
constexpr int kCountDigits = 20;

int OpenFolder(const QByteArray &path) {
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
}

bool IsPlainName(const QByteArray &name) {
    return !name.isEmpty() && !name.contains('/') && !name.contains('\0') && name != "." &&
           name != "..";
}

// The marker file name in stateFolder, open for reading; -1 when there is
// none (or it cannot be opened).
int OpenMarker(const QByteArray &stateFolder, const QByteArray &name, int *folder) {
    *folder = -1;
    if (!IsPlainName(name))
        return -1;
    *folder = OpenFolder(stateFolder);
    if (*folder < 0)
        return -1;
    // O_NONBLOCK: a FIFO put there is never waited on.
    return ::openat(*folder, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

} // namespace

RunMarker::RunMarker(int folder, int fd, QByteArray name)
    : mFolder(folder), mFd(fd), mName(std::move(name)) {}

RunMarker::~RunMarker() {
    // Removed while still locked: nobody takes a marker that is going for a
    // held one.
    if (!mKept)
        ::unlinkat(mFolder, mName.constData(), 0);
    ::close(mFd);
    ::close(mFolder);
}

std::unique_ptr<RunMarker> RunMarker::Hold(const QByteArray &stateFolder, const QByteArray &name) {
    if (!IsPlainName(name))
        return nullptr;
    const int folder = OpenFolder(stateFolder);
    if (folder < 0)
        return nullptr;
    const int fd = ::openat(folder, name.constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0) {
            ::unlinkat(folder, name.constData(), 0);
            ::close(fd);
        }
        ::close(folder);
        return nullptr;
    }
    return std::unique_ptr<RunMarker>(new RunMarker(folder, fd, name));
}

void RunMarker::Note(quint64 count) {
    char text[kCountDigits + 2];
    const QByteArray digits = QByteArray::number(count).rightJustified(kCountDigits, '0');
    std::memcpy(text, digits.constData(), kCountDigits);
    text[kCountDigits] = '\n';
    // One write into the page cache: whole once the call returns, whatever
    // ends the process afterwards.
    [[maybe_unused]] const ssize_t written = ::pwrite(mFd, text, kCountDigits + 1, 0);
}

bool RunMarker::IsHeld(const QByteArray &stateFolder, const QByteArray &name) {
    int folder = -1;
    const int fd = OpenMarker(stateFolder, name, &folder);
    bool held = false;
    if (fd >= 0) {
        held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd); // also lets a lock taken here go
    }
    if (folder >= 0)
        ::close(folder);
    return held;
}

std::optional<quint64> RunMarker::NotedCount(const QByteArray &stateFolder,
                                             const QByteArray &name) {
    int folder = -1;
    const int fd = OpenMarker(stateFolder, name, &folder);
    const int error = errno;
    if (folder >= 0)
        ::close(folder);
    if (fd < 0)
        return error == ENOENT ? std::nullopt : std::optional<quint64>(0);
    char text[kCountDigits + 1];
    struct stat st;
    const ssize_t got =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::pread(fd, text, kCountDigits + 1, 0) : -1;
    ::close(fd);
    if (got != kCountDigits + 1 || text[kCountDigits] != '\n')
        return 0;
    quint64 count = 0;
    for (int i = 0; i < kCountDigits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        count = count * 10 + quint64(text[i] - '0');
    }
    return count;
}

std::vector<QByteArray> RunMarker::List(const QByteArray &stateFolder) {
    std::vector<QByteArray> names;
    const int fd = OpenFolder(stateFolder);
    if (fd < 0)
        return names;
    DIR *dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.endsWith(kSuffix) && name.size() > qsizetype(sizeof kSuffix - 1))
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

void RunMarker::RemoveIfLeft(const QByteArray &stateFolder, const QByteArray &name) {
    int folder = -1;
    const int fd = OpenMarker(stateFolder, name, &folder);
    // Removed while locked here: a holder would hold the lock.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, name.constData(), 0);
    if (fd >= 0)
        ::close(fd);
    if (folder >= 0)
        ::close(folder);
}
