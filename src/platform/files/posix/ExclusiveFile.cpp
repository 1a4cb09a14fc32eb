#include "platform/files/ExclusiveFile.h"

#include "platform/files/FileNameText.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOException.h"
#include "platform/files/posix/FolderHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string Quoted(const QByteArray &name) {
    return "\"" + FileNameText::Decode(name).toStdString() + "\"";
}

bool IsPlainName(const QByteArray &name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\0');
}

} // namespace

ExclusiveFile::ExclusiveFile(std::shared_ptr<const FolderHandle> folder, QByteArray name, int fd)
    : mFolder(std::move(folder)), mName(std::move(name)) {
    // The QFile owns the descriptor from here on.
    mFile.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
}

std::unique_ptr<ExclusiveFile> ExclusiveFile::Create(const QString &folderPath,
                                                     const QString &name) {
    const QByteArray encoded = QFile::encodeName(name);
    std::shared_ptr<const FolderHandle> folder = FolderHandle::Open(QFile::encodeName(folderPath));
    if (!IsPlainName(encoded))
        throw IOException(EINVAL, "Cannot create " + Quoted(encoded) + " in " +
                                      FileNameText::Decode(folder->Path()).toStdString() +
                                      ": not a valid file name");
    // O_EXCL: only a name that no entry has, and an existing link is never
    // followed (O_NOFOLLOW says so once more). 0666: the umask decides.
    const int fd = ::openat(folder->Fd(), encoded.constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        const int error = errno;
        throw IOException(error, "Cannot create " + Quoted(encoded) + " in " +
                                     FileNameText::Decode(folder->Path()).toStdString() + ": " +
                                     std::generic_category().message(error));
    }
    return std::unique_ptr<ExclusiveFile>(new ExclusiveFile(std::move(folder), encoded, fd));
}

ExclusiveFile::~ExclusiveFile() {
    // Only this file goes: an entry that has taken its name meanwhile stays.
    if (!mKept && StillThere())
        ::unlinkat(mFolder->Fd(), mName.constData(), 0);
    mFile.close();
}

QString ExclusiveFile::Name() const {
    return FileNameText::Decode(mName);
}

QString ExclusiveFile::Path() const {
    return FileNameText::Decode(mFolder->PathOf(mName));
}

bool ExclusiveFile::StillThere() const {
    struct stat own;
    struct stat entry;
    return mFile.isOpen() && ::fstat(mFile.handle(), &own) == 0 &&
           ::fstatat(mFolder->Fd(), mName.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
           own.st_dev == entry.st_dev && own.st_ino == entry.st_ino;
}

void ExclusiveFile::Keep(const QString &newName) {
    const QByteArray encoded = QFile::encodeName(newName);
    if (!StillThere())
        throw IOException(EBUSY, "Cannot rename " + Quoted(mName) + " to " + Quoted(encoded) +
                                     " in " + FileNameText::Decode(mFolder->Path()).toStdString() +
                                     ": the file was replaced while it was being written");
    // The rename of the file items: never over an existing entry, with the
    // fallbacks for file systems that lack the kernel's no-replace rename.
    FolderItem item(mFolder, mName, FolderItem::Kind::Other);
    item.SetName(encoded);
    mName = encoded;
    mKept = true;
}
