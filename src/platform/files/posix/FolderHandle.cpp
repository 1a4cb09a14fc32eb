#include "platform/files/posix/FolderHandle.h"

#include "platform/files/FileNameText.h"
#include "platform/files/IOException.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/vfs.h>
#include <system_error>
#include <unistd.h>

namespace {

// The file systems whose inode numbers tell no entry for long (statfs's
// f_type; linux/magic.h).
constexpr long kFuse = 0x65735546;
constexpr long kMsdos = 0x4d44;
constexpr long kExfat = 0x2011BAB0;
constexpr long kOverlay = 0x794c7630;

} // namespace

FolderHandle::FolderHandle(int fd, QByteArray path) : mFd(fd), mPath(std::move(path)) {}

FolderHandle::~FolderHandle() {
    ::close(mFd);
}

std::shared_ptr<const FolderHandle> FolderHandle::Open(const QByteArray &path) {
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw IOException(error, "Cannot open the folder \"" +
                                     FileNameText::Decode(path).toStdString() +
                                     "\": " + std::generic_category().message(error));
    }
    return std::make_shared<const FolderHandle>(fd, path);
}

QByteArray FolderHandle::CanonicalPath() const {
    // The kernel keeps the open folder's path; a path that was opened
    // through a link resolves to where it pointed at that moment.
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(mFd);
    char buffer[PATH_MAX + 1];
    const ssize_t length = ::readlink(link.constData(), buffer, sizeof buffer - 1);
    if (length > 0 && buffer[0] == '/' && length < PATH_MAX)
        return QByteArray(buffer, length);
    // No /proc: the path it was opened by, resolved now.
    char *resolved = ::realpath(mPath.constData(), nullptr);
    if (resolved == nullptr) {
        const int error = errno;
        throw IOException(error, "Cannot find the folder \"" +
                                     FileNameText::Decode(mPath).toStdString() +
                                     "\": " + std::generic_category().message(error));
    }
    QByteArray canonical(resolved);
    std::free(resolved);
    return canonical;
}

QByteArray FolderHandle::PathOf(const QByteArray &name) const {
    if (mPath.endsWith('/'))
        return mPath + name;
    return mPath + '/' + name;
}

bool FolderHandle::KeepsIdentities() const {
    int known = mKeepsIdentities.load(std::memory_order_relaxed);
    if (known < 0) {
        struct statfs info;
        // Not known: the numbers are taken as they come, as everywhere else.
        known = 1;
        if (::fstatfs(mFd, &info) == 0) {
            const long type = static_cast<long>(info.f_type);
            known = (type == kFuse || type == kMsdos || type == kExfat || type == kOverlay) ? 0 : 1;
        }
        mKeepsIdentities.store(known, std::memory_order_relaxed);
    }
    return known == 1;
}
