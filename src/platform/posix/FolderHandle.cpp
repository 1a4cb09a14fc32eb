/*
 * Keeps one open folder descriptor behind a shared const handle. Open either returns the handle or
 * throws IOException with the errno text, the descriptor closes when the last holder drops it, and
 * PathOf joins entry names onto the path as given.
 */
#include "platform/posix/FolderHandle.h"

#include "platform/IOException.h"

#include <QFile>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

FolderHandle::FolderHandle(int fd, QByteArray path) : mFd(fd), mPath(std::move(path)) {}

FolderHandle::~FolderHandle() {
    ::close(mFd);
}

std::shared_ptr<const FolderHandle> FolderHandle::Open(const QByteArray &path) {
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw IOException(error, "Cannot open the folder \"" +
                                     QFile::decodeName(path).toStdString() +
                                     "\": " + std::generic_category().message(error));
    }
    return std::make_shared<const FolderHandle>(fd, path);
}

QByteArray FolderHandle::PathOf(const QByteArray &name) const {
    // Both "/a/" and "/a" joined with "b" give "/a/b": a slash is added only when missing.
    if (mPath.endsWith('/'))
        return mPath + name;
    return mPath + '/' + name;
}
