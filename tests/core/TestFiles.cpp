/*
 * Builds and inspects real test folders through POSIX calls on raw byte paths, so names that are
 * not valid UTF-8 pass through unchanged. Entries lists a folder, Describe turns one entry into
 * text from lstat data, and Snapshot maps every entry to that text, so two snapshots compare equal
 * only if kinds, inodes, contents and link targets all match. RunWithFolderReadOnly runs a
 * callback while a folder cannot be written, and reports any setup failure through its why
 * argument.
 */
#include "TestFiles.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestFiles {

namespace {

QByteArray Join(const QByteArray &folder, const QByteArray &name) {
    return folder + '/' + name;
}

// Exit status the child uses when a namespace or mount step fails. It lies above 63, the largest
// value the child passes on from work, so the parent can tell the two apart.
constexpr int unavailable = 77;

} // namespace

// O_EXCL makes creation fail when the name already exists, even as a dangling link, so callers
// must remove an old entry first; true needs a full single write and a successful close.
bool Touch(const QByteArray &folder, const QByteArray &name, const QByteArray &content) {
    const int fd =
        ::open(Join(folder, name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, content.constData(), static_cast<size_t>(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

bool MakeFolder(const QByteArray &folder, const QByteArray &name) {
    return ::mkdir(Join(folder, name).constData(), 0755) == 0;
}

bool MakeLink(const QByteArray &folder, const QByteArray &name, const QByteArray &target) {
    return ::symlink(target.constData(), Join(folder, name).constData()) == 0;
}

QList<QByteArray> Entries(const QByteArray &folder) {
    QList<QByteArray> names;
    DIR *dir = ::opendir(folder.constData());
    if (dir == nullptr)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

QByteArray Describe(const QByteArray &folder, const QByteArray &name) {
    const QByteArray path = Join(folder, name);
    struct stat st;
    // lstat, not stat, so a link is described as itself and a missing entry gives an empty result.
    if (::lstat(path.constData(), &st) != 0)
        return {};
    // The inode number makes a replaced entry differ even with the same content, e.g. "file 1234
    // hello" against "file 5678 hello".
    const QByteArray inode = QByteArray::number(static_cast<qulonglong>(st.st_ino));
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        return "link " + inode + " -> " + QByteArray(target, length < 0 ? 0 : length);
    }
    if (S_ISDIR(st.st_mode))
        return "folder " + inode + " [" + Entries(path).join(',') + "]";
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return "file " + inode + " (unreadable)";
    return "file " + inode + " " + file.readAll();
}

// std::map orders by name, so the top-level order readdir returns does not affect equality.
std::map<QByteArray, QByteArray> Snapshot(const QByteArray &folder) {
    std::map<QByteArray, QByteArray> entries;
    for (const QByteArray &name : Entries(folder))
        entries[name] = Describe(folder, name);
    return entries;
}

// E.g. LongName(10, ".txt") gives "nnnnnn.txt": six fill bytes plus the four-byte tail.
QByteArray LongName(int length, const QByteArray &tail) {
    return QByteArray(length - tail.size(), 'n') + tail;
}

int RunWithFolderReadOnly(const QByteArray &folder, const std::function<int()> &work,
                          QString *why) {
    if (::geteuid() != 0) {
        // File modes bind everyone but root.
        struct stat st;
        if (::stat(folder.constData(), &st) != 0 || ::chmod(folder.constData(), 0555) != 0) {
            *why = QStringLiteral("cannot change the folder's mode");
            return -1;
        }
        const int result = work();
        ::chmod(folder.constData(), st.st_mode & 07777);
        return result;
    }

    // Root ignores file modes: make the folder read-only for real, in a
    // mount namespace of a child process so nothing outside it changes.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        *why = QStringLiteral("pipe failed");
        return -1;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        *why = QStringLiteral("fork failed");
        return -1;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        // errno is saved before snprintf or strerror can change it. _exit skips destructors, so
        // the forked copy never cleans up state it shares with the parent.
        auto fail = [&](const char *step) {
            const int error = errno;
            char message[256];
            std::snprintf(message, sizeof message, "%s: %s", step, std::strerror(error));
            (void)!::write(pipeFds[1], message, std::strlen(message));
            ::_exit(unavailable);
        };
        if (::unshare(CLONE_NEWNS) != 0)
            fail("unshare(CLONE_NEWNS)");
        // Making every mount private, recursively, keeps the bind mount below from propagating
        // back into the parent's namespace.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            fail("making the mounts private");
        // Binding the folder onto itself gives it a mount of its own; a bind mount only turns
        // read-only through the remount that follows.
        if (::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0)
            fail("bind mount");
        if (::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) != 0)
            fail("read-only remount");
        ::_exit(work() & 63);
    }
    ::close(pipeFds[1]);
    QByteArray message;
    char buffer[256];
    ssize_t got;
    // The parent has already closed its own write end, so this loop reaches end of file once the
    // child exits or closes its copy.
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        message.append(buffer, got);
    ::close(pipeFds[0]);
    int status = 0;
    // A failed wait or a child killed by a signal gives 99, kept apart from -1, which means no
    // read-only folder could be made.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        *why = QStringLiteral("the child process did not end normally");
        return 99;
    }
    if (WEXITSTATUS(status) == unavailable) {
        *why = QString::fromUtf8(message);
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace TestFiles
