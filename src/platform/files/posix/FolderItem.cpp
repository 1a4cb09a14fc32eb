#include "platform/files/FolderItem.h"

#include "platform/files/DesktopEntryName.h"
#include "platform/files/FileNameText.h"
#include "platform/files/IOException.h"
#include "platform/files/posix/FolderHandle.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

std::atomic<bool> fallbackForced{false};
std::atomic<bool> birthTimeIgnored{false};

// A launcher file is read for its Name entry only up to this size; real ones
// are a few kilobytes.
constexpr qint64 maxLauncherBytes = 1 << 20;

std::string Quoted(const QByteArray &name) {
    return "\"" + FileNameText::Decode(name).toStdString() + "\"";
}

std::string Decoded(const QByteArray &path) {
    return FileNameText::Decode(path).toStdString();
}

[[noreturn]] void Fail(int error, const std::string &what) {
    throw IOException(error, what + ": " + std::generic_category().message(error));
}

// Fail with the current errno, taken before the message is made.
template <typename Message> [[noreturn]] void FailWith(int error, const Message &what) {
    Fail(error, what());
}

int RenameNoReplace(int folder, const char *from, const char *to) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    return ::renameat2(folder, from, folder, to, RENAME_NOREPLACE);
#else
    return static_cast<int>(::syscall(SYS_renameat2, folder, from, folder, to, RENAME_NOREPLACE));
#endif
}

// A name that stays inside its folder: not empty, no "/", no NUL, not "." or "..".
bool IsPlainName(const QByteArray &name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\0');
}

bool SameEntry(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The answers of a file system that cannot give a file a second name: no hard
// links at all (EPERM, EOPNOTSUPP), none more for this file (EMLINK), or a
// mount that links only within itself (EXDEV).
bool IsLinkRefused(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == EXDEV;
}

// After linkat gave the entry its new name: takes the old name away, once
// both names are seen to be still this entry; if another program swapped
// either meanwhile, nothing more is touched.
template <typename Message>
void RemoveOldLink(int fd, const char *from, const char *to, const struct stat &source,
                   const Message &what) {
    struct stat linked;
    struct stat current;
    if (::fstatat(fd, to, &linked, AT_SYMLINK_NOFOLLOW) != 0 || !SameEntry(linked, source) ||
        ::fstatat(fd, from, &current, AT_SYMLINK_NOFOLLOW) != 0 || !SameEntry(current, source))
        throw IOException(EBUSY, what() + ": the entry changed while it was being renamed");
    if (::unlinkat(fd, from, 0) != 0) {
        const int error = errno;
        ::unlinkat(fd, to, 0); // the entry is still there under its old name
        Fail(error, what());
    }
}

// A plain rename once the new name is seen to be free. A plain rename could
// replace an entry that appears between the check and the rename; this is
// only used where the file system offers nothing atomic, and the check also
// catches what such file systems fold together (on a case-insensitive one,
// ".a" is taken when ".A" is asked for).
template <typename Message>
void RenameIfFree(int fd, const char *from, const char *to, const Message &what) {
    struct stat target;
    if (::fstatat(fd, to, &target, AT_SYMLINK_NOFOLLOW) == 0)
        Fail(EEXIST, what());
    if (errno != ENOENT)
        FailWith(errno, what);
    if (::renameat(fd, from, fd, to) != 0)
        FailWith(errno, what);
}

} // namespace

FolderItem::FolderItem(std::shared_ptr<const FolderHandle> folder, QByteArray name, Kind kind,
                       quint64 inode)
    : mFolder(std::move(folder)), mName(std::move(name)), mKind(kind), mInode(inode) {}

std::shared_ptr<FolderItem> FolderItem::FromPath(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = slash < 0 ? path : path.mid(slash + 1);
    QByteArray folder = slash < 0 ? QByteArray(".") : path.left(slash);
    if (slash == 0)
        folder = "/";
    if (!IsPlainName(name) || folder.contains('\0'))
        throw IOException(EINVAL, "\"" + Decoded(path) + "\" names no entry of a folder");
    return std::make_shared<FolderItem>(FolderHandle::Open(folder), name);
}

bool FolderItem::Exists() const {
    struct stat st;
    if (::fstatat(mFolder->Fd(), mName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR)
        return false;
    Fail(error, "Cannot examine " + Quoted(mName) + " in " + Decoded(mFolder->Path()));
}

quint64 FolderItem::CurrentInode() const {
    struct stat st;
    if (::fstatat(mFolder->Fd(), mName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return static_cast<quint64>(st.st_ino);
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR)
        return 0;
    Fail(error, "Cannot examine " + Quoted(mName) + " in " + Decoded(mFolder->Path()));
}

std::optional<ItemIdentity> FolderItem::Identity() const {
    struct statx sx;
    if (::statx(mFolder->Fd(), mName.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_TYPE | STATX_INO | STATX_BTIME, &sx) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return std::nullopt;
        Fail(error, "Cannot examine " + Quoted(mName) + " in " + Decoded(mFolder->Path()));
    }
    ItemIdentity identity;
    if (!mFolder->KeepsIdentities())
        return identity; // known by its name only
    identity.inode = static_cast<quint64>(sx.stx_ino);
    identity.device = static_cast<quint64>(makedev(sx.stx_dev_major, sx.stx_dev_minor));
    if ((sx.stx_mask & STATX_BTIME) != 0 && !birthTimeIgnored.load(std::memory_order_relaxed)) {
        identity.born = BirthTime{static_cast<qint64>(sx.stx_btime.tv_sec),
                                  static_cast<quint32>(sx.stx_btime.tv_nsec)};
        return identity;
    }
    // No birth time (ext2, ext3, older kernels): the inode's generation,
    // which asks for the entry to be opened. Only files and folders are:
    // opening anything else (a device, say) may do something.
    const mode_t type = sx.stx_mode & S_IFMT;
    if ((sx.stx_mask & STATX_TYPE) == 0 || (type != S_IFREG && type != S_IFDIR))
        return identity;
    const int fd = ::openat(mFolder->Fd(), mName.constData(),
                            O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return identity;
    struct stat opened;
    int generation = 0;
    // The same entry, not one put in its place meanwhile.
    if (::fstat(fd, &opened) == 0 && static_cast<quint64>(opened.st_ino) == identity.inode &&
        ::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0)
        identity.generation = static_cast<quint32>(generation);
    ::close(fd);
    return identity;
}

bool FolderItem::FolderKeepsIdentities() const {
    return mFolder->KeepsIdentities();
}

void FolderItem::SetName(const QByteArray &newName) {
    // The message is only put together when something fails.
    const auto what = [this, &newName] {
        return "Cannot rename " + Quoted(mName) + " to " + Quoted(newName) + " in " +
               Decoded(mFolder->Path());
    };
    if (!IsPlainName(newName))
        throw IOException(EINVAL, what() + ": not a valid file name");
    if (newName.size() > MaxNameBytes)
        throw IOException(ENAMETOOLONG, what() + ": the new name is longer than " +
                                            std::to_string(MaxNameBytes) + " bytes");
    if (newName == mName)
        return;

    const int fd = mFolder->Fd();
    const char *from = mName.constData();
    const char *to = newName.constData();
    if (!fallbackForced.load(std::memory_order_relaxed)) {
        if (RenameNoReplace(fd, from, to) == 0) {
            TakeName(newName);
            return;
        }
        // EINVAL: the file system does not take the no-replace flag (NFS,
        // some FUSE and ZFS mounts); ENOSYS: the kernel predates it.
        if (errno != EINVAL && errno != ENOSYS)
            FailWith(errno, what);
    }

    struct stat source;
    if (::fstatat(fd, from, &source, AT_SYMLINK_NOFOLLOW) != 0)
        FailWith(errno, what);

    // Files and links: a new link fails atomically when the target exists;
    // then the old name goes. The link itself is linked, never its target. A
    // folder cannot take a second link, and some file systems give files none
    // either (FAT, some FUSE and network mounts): both take the checked
    // rename instead.
    if (!S_ISDIR(source.st_mode)) {
        if (::linkat(fd, from, fd, to, 0) == 0) {
            RemoveOldLink(fd, from, to, source, what);
            TakeName(newName);
            return;
        }
        if (!IsLinkRefused(errno))
            FailWith(errno, what);
    }
    RenameIfFree(fd, from, to, what);
    TakeName(newName);
}

void FolderItem::TakeName(const QByteArray &newName) {
    // Hiding and showing a whole Desktop renames every entry while the rows
    // read next are being made. A new block per name would free the old one
    // among blocks that live on, and the next reading's names would be
    // scattered into those holes, keeping pages of memory held long after.
    // The listing leaves room for the hiding dot, so the name is rewritten
    // in place; a copy of it held elsewhere keeps its own bytes (resize
    // detaches).
    if (mName.capacity() < newName.size()) {
        mName = newName;
        return;
    }
    mName.resize(newName.size());
    std::memcpy(mName.data(), newName.constData(), static_cast<std::size_t>(newName.size()));
}

bool FolderItem::Directory() const {
    switch (mKind) {
    case Kind::Folder:
        return true;
    case Kind::Other:
        return false;
    case Kind::Unknown: {
        struct stat st;
        if (::fstatat(mFolder->Fd(), mName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int error = errno;
            if (error == ENOENT || error == ENOTDIR)
                return false;
            Fail(error, "Cannot examine " + Quoted(mName) + " in " + Decoded(mFolder->Path()));
        }
        if (!S_ISLNK(st.st_mode))
            return S_ISDIR(st.st_mode);
        break;
    }
    case Kind::Link:
        break;
    }
    // A link counts as what it points at; a dangling or unreachable one is no
    // folder.
    struct stat target;
    return ::fstatat(mFolder->Fd(), mName.constData(), &target, 0) == 0 && S_ISDIR(target.st_mode);
}

QString FolderItem::DisplayName() const {
    if (NameShownFromContents(mName)) {
        // O_NONBLOCK: a FIFO named like a launcher must not hang the listing.
        const int fd = ::openat(mFolder->Fd(), mName.constData(),
                                O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd >= 0) {
            QByteArray contents;
            struct stat st;
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
                QFile file;
                if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
                    contents = file.read(maxLauncherBytes);
            }
            ::close(fd);
            QString name =
                DesktopEntryName::FromContents(contents, DesktopEntryName::MessagesLocale());
            if (!name.isEmpty())
                return name;
        }
    }
    return FileNameText::Decode(mName);
}

bool FolderItem::NameShownFromContents(const QByteArray &name) {
    return name.size() > 8 && name.endsWith(".desktop");
}

QByteArray FolderItem::FolderPath() const {
    return mFolder->Path();
}

QByteArray FolderItem::FolderCanonicalPath() const {
    return mFolder->CanonicalPath();
}

QByteArray FolderItem::NativePath() const {
    return mFolder->PathOf(mName);
}

QString FolderItem::Path() const {
    return FileNameText::Decode(NativePath());
}

void FolderItem::SetNoReplaceFallbackForced(bool forced) {
    fallbackForced.store(forced, std::memory_order_relaxed);
}

bool FolderItem::NoReplaceFallbackForced() {
    return fallbackForced.load(std::memory_order_relaxed);
}

void FolderItem::SetBirthTimeIgnoredForTesting(bool ignored) {
    birthTimeIgnored.store(ignored, std::memory_order_relaxed);
}
