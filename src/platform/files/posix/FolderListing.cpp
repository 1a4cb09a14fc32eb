/*
 * Reads a folder's entries once, when the listing is built, into FolderItem objects that all share
 * one FolderHandle, so every later call on any item is made relative to the same open folder. The
 * path constructor opens that handle first; the other one reuses a handle it is given. Item looks
 * entries up by position counted from 1, and Child makes an item for any plain name, listed or
 * not. Failures to open or read throw IOException.
 */
#include "platform/files/FolderListing.h"

#include "platform/files/FileNameText.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOException.h"
#include "platform/files/posix/FolderHandle.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace {

// DT_UNKNOWN (a file system that leaves d_type unfilled) stays Unknown, so FolderItem::Directory
// asks fstatat later; files, FIFOs, sockets and devices all become Other.
FolderItem::Kind KindOf(unsigned char type) {
    switch (type) {
    case DT_DIR:
        return FolderItem::Kind::Folder;
    case DT_LNK:
        return FolderItem::Kind::Link;
    case DT_UNKNOWN:
        return FolderItem::Kind::Unknown;
    default:
        return FolderItem::Kind::Other;
    }
}

[[noreturn]] void FailReading(int error, const QByteArray &path) {
    throw IOException(error, "Cannot read the folder \"" +
                                 FileNameText::Decode(path).toStdString() +
                                 "\": " + std::generic_category().message(error));
}

} // namespace

FolderListing::FolderListing(const QByteArray &path) : mFolder(FolderHandle::Open(path)) {
    Read();
}

FolderListing::FolderListing(std::shared_ptr<const FolderHandle> handle)
    : mFolder(std::move(handle)) {
    Read();
}

void FolderListing::Read() {
    // The stream reads through its own descriptor so the shared one stays
    // open for the items after the stream is closed.
    const int fd = ::openat(mFolder->Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        FailReading(errno, mFolder->Path());
    DIR *dir = ::fdopendir(fd);
    if (dir == nullptr) {
        const int error = errno;
        ::close(fd);
        FailReading(error, mFolder->Path());
    }
    for (;;) {
        // readdir returns null both at the end and on error; only an errno still zero after the
        // loop means the end.
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (entry == nullptr)
            break;
        const char *name = entry->d_name;
        // Only "." and ".." are skipped; every other name, hidden ones too, is listed.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        // One byte more, for the hiding dot: hiding the entry then rewrites
        // its name in place (FolderItem::SetName).
        const auto length = static_cast<qsizetype>(std::strlen(name));
        QByteArray entryName;
        entryName.reserve(length + 1);
        entryName.append(name, length);
        mItems.push_back(std::make_shared<FolderItem>(mFolder, std::move(entryName),
                                                      KindOf(entry->d_type),
                                                      static_cast<quint64>(entry->d_ino)));
    }
    // Taken before closedir, which may set errno itself.
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        FailReading(error, mFolder->Path());
}

const std::shared_ptr<FolderItem> &FolderListing::Item(int index) const {
    // Counted from 1: index 1 is mItems[0], and 0 or Count() + 1 throws out_of_range.
    if (index < 1 || index > Count())
        throw std::out_of_range("Folder entry " + std::to_string(index) + " of " +
                                std::to_string(Count()));
    return mItems[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<FolderItem> FolderListing::Child(const QByteArray &name) const {
    // The same test as IsPlainName in FolderItem.cpp; the entry itself is not looked up.
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\0'))
        throw IOException(EINVAL, "\"" + FileNameText::Decode(name).toStdString() +
                                      "\" names no entry of a folder");
    return std::make_shared<FolderItem>(mFolder, name);
}

const QByteArray &FolderListing::Path() const {
    return mFolder->Path();
}
