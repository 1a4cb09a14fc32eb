#include "platform/files/RunMarker.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenFolder(const QByteArray &path) {
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
}

bool IsPlainName(const QByteArray &name) {
    return !name.isEmpty() && !name.contains('/') && !name.contains('\0') && name != "." &&
           name != "..";
}

} // namespace

RunMarker::RunMarker(int folder, int fd, QByteArray name)
    : mFolder(folder), mFd(fd), mName(std::move(name)) {}

RunMarker::~RunMarker() {
    // Removed while still locked: nobody takes a marker that is going for a
    // held one.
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

bool RunMarker::IsHeld(const QByteArray &stateFolder, const QByteArray &name) {
    if (!IsPlainName(name))
        return false;
    const int folder = OpenFolder(stateFolder);
    if (folder < 0)
        return false;
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        ::close(folder);
        return false;
    }
    bool held = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        held = errno == EWOULDBLOCK;
    } else {
        // Left by a holder that is gone.
        ::unlinkat(folder, name.constData(), 0);
    }
    ::close(fd);
    ::close(folder);
    return held;
}
