#include "ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Empties a folder given as a descriptor, going down into subfolders. Every name is opened or
// removed relative to its parent's descriptor, and a failure on one entry skips that entry.
void RemoveInside(int folder) {
    // Reopening "." gives fdopendir a descriptor of its own. closedir then closes only that one,
    // and the caller's descriptor stays open.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat st;
        // With AT_SYMLINK_NOFOLLOW, a link to a folder is removed as a link and never followed.
        // O_NOFOLLOW below keeps it so if the entry changes in between.
        if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            ::fchmodat(folder, name.constData(), 0700, 0); // tests take modes away
            const int child =
                ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) {
                RemoveInside(child);
                ::close(child);
            }
            ::unlinkat(folder, name.constData(), AT_REMOVEDIR);
        } else {
            ::unlinkat(folder, name.constData(), 0);
        }
    }
    ::closedir(dir);
}

} // namespace

ScratchFolder::ScratchFolder() {
    // mkdtemp replaces the six X's in place. If it fails, mPath stays empty.
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/hushtray-test-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr)
        mPath = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (IsValid())
        RemoveAll(mPath);
}

void ScratchFolder::RemoveAll(const QByteArray &path) {
    ::chmod(path.constData(), 0700);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        RemoveInside(fd);
        ::close(fd);
    }
    ::rmdir(path.constData());
}
