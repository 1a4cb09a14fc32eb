/*
 * Finds and opens the user's Desktop folder for listing, and refuses a folder that is the home
 * folder or lies above it. Open turns the path into a FolderHandle and maps IOException error
 * numbers to translated DesktopFolderError messages. It then checks the open descriptor against
 * each home folder from HomeFolders, walking up from that home with RelationToHome. Only after
 * that does it read a FolderListing from the same handle. IdentityOf and CanonicalPath are
 * separate stat- and realpath-based helpers on raw byte paths.
 */
#include "platform/files/DesktopFolder.h"

#include "platform/files/DesktopFolderError.h"
#include "platform/files/FileNameText.h"
#include "platform/files/IOException.h"
#include "platform/files/posix/FolderHandle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// None means unrelated; Home means the same folder; AboveHome means an ancestor reached by one or
// more ".." steps.
enum class HomeRelation { None, Home, AboveHome };

// Whether the folder open in fd is the home folder or one of the folders
// above it (walking up by "..", so links cannot disguise it).
HomeRelation RelationToHome(int fd, const QByteArray &home) {
    struct stat folder;
    if (::fstat(fd, &folder) != 0)
        return HomeRelation::None;
    // O_PATH descriptors suffice, since they are only compared by fstat and walked up with openat.
    // A home that cannot be opened leaves current negative, so the answer stays None.
    int current = ::open(home.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    HomeRelation found = HomeRelation::None;
    // Deep enough for any real home folder; the loop also ends at the root.
    for (int depth = 0; current >= 0 && depth < 256; ++depth) {
        struct stat here;
        if (::fstat(current, &here) != 0)
            break;
        // Folders are compared by device and inode, so a path through links still matches.
        // Example: if the Desktop is /home and home is /home/ann, depth 0 differs and depth 1
        // matches, giving AboveHome.
        if (here.st_dev == folder.st_dev && here.st_ino == folder.st_ino) {
            found = depth == 0 ? HomeRelation::Home : HomeRelation::AboveHome;
            break;
        }
        // At the root, ".." leads back to the root itself, so an equal device and inode means the
        // walk cannot rise further. A failed open or fstat also ends the walk.
        const int parent = ::openat(current, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat up;
        const bool atRoot = parent < 0 || ::fstat(parent, &up) != 0 ||
                            (up.st_dev == here.st_dev && up.st_ino == here.st_ino);
        ::close(current);
        // current now owns parent (or -1), so the close after the loop releases whichever
        // descriptor is left.
        current = parent;
        if (atRoot)
            break;
    }
    if (current >= 0)
        ::close(current);
    return found;
}

QString Reason(const IOException &e) {
    return QString::fromStdString(std::generic_category().message(e.ErrorNumber()));
}

// The home folder as the environment gives it and as the user database has it;
// either may be what the desktop location fell back to.
QList<QByteArray> HomeFolders() {
    // QDir::homePath follows $HOME, and the passwd entry may differ from it, so both are checked
    // without duplicates.
    QList<QByteArray> homes{QFile::encodeName(QDir::homePath())};
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may return -1 when there is no fixed limit; 16384 bytes is used then.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry;
    passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
        const QByteArray home(found->pw_dir);
        if (!homes.contains(home))
            homes.append(home);
    }
    return homes;
}

} // namespace

namespace DesktopFolder {

QByteArray Location() {
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

FolderListing Open(const QByteArray &path) {
    // The path is decoded once for every message below, keeping a leading U+FEFF.
    const QString shown = FileNameText::Decode(path);
    if (path.isEmpty())
        throw DesktopFolderError(
            shown, QCoreApplication::translate("DesktopFolder", "The Desktop folder has no path."));
    std::shared_ptr<const FolderHandle> handle;
    try {
        // The handle opened here is the one both checked and listed, so a path changed meanwhile
        // cannot slip another folder past the home check.
        handle = FolderHandle::Open(path);
    } catch (const IOException &e) {
        switch (e.ErrorNumber()) {
        case ENOENT:
            throw DesktopFolderError(
                shown, QCoreApplication::translate("DesktopFolder",
                                                   "The Desktop folder \"%1\" does not exist.")
                           .arg(shown));
        case ENOTDIR:
            throw DesktopFolderError(
                shown, QCoreApplication::translate("DesktopFolder",
                                                   "The Desktop folder \"%1\" is not a folder.")
                           .arg(shown));
        default:
            throw DesktopFolderError(
                shown, QCoreApplication::translate("DesktopFolder",
                                                   "The Desktop folder \"%1\" cannot be read: %2")
                           .arg(shown, Reason(e)));
        }
    }
    // The first home that the open folder equals or lies above throws; the listing is never read
    // then.
    for (const QByteArray &home : HomeFolders()) {
        const HomeRelation relation = RelationToHome(handle->Fd(), home);
        if (relation == HomeRelation::None)
            continue;
        const QString advice = QCoreApplication::translate(
            "DesktopFolder", "Hushtray never hides the items of your home folder; make a Desktop "
                             "folder (such as ~/Desktop) or set XDG_DESKTOP_DIR in "
                             "~/.config/user-dirs.dirs.");
        const QString problem =
            relation == HomeRelation::Home
                ? QCoreApplication::translate("DesktopFolder",
                                              "The Desktop folder \"%1\" is your home folder.")
                      .arg(shown)
                : QCoreApplication::translate(
                      "DesktopFolder", R"(The Desktop folder "%1" holds your home folder "%2".)")
                      .arg(shown, FileNameText::Decode(home));
        // The message joins the problem and the advice with one space.
        throw DesktopFolderError(shown, problem + QLatin1Char(' ') + advice);
    }
    try {
        // A failure while reading, after the checks passed, is reported as an unreadable folder.
        return FolderListing(handle);
    } catch (const IOException &e) {
        throw DesktopFolderError(
            shown, QCoreApplication::translate("DesktopFolder",
                                               "The Desktop folder \"%1\" cannot be read: %2")
                       .arg(shown, Reason(e)));
    }
}

FolderListing Open() {
    return Open(Location());
}

FolderIdentity IdentityOf(const QByteArray &path) {
    struct stat st;
    // Any failure, including a path with a NUL byte that stat would cut short, gives the default
    // identity.
    if (path.isEmpty() || path.contains('\0') || ::stat(path.constData(), &st) != 0)
        return {};
    return FolderIdentity{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
}

QByteArray CanonicalPath(const QByteArray &path) {
    // A NUL byte would truncate the C string, so such a path is refused with EINVAL rather than
    // resolved as a shorter one.
    if (path.isEmpty() || path.contains('\0'))
        throw IOException(EINVAL, "\"" + FileNameText::Decode(path).toStdString() +
                                      "\" is not a valid path");
    // With a null buffer, realpath allocates the result, which is copied and then freed below;
    // every component must exist.
    char *resolved = ::realpath(path.constData(), nullptr);
    if (resolved == nullptr) {
        // errno is saved before building the message, which could change it.
        const int error = errno;
        throw IOException(error, "Cannot find the folder \"" +
                                     FileNameText::Decode(path).toStdString() +
                                     "\": " + std::generic_category().message(error));
    }
    QByteArray canonical(resolved);
    std::free(resolved);
    return canonical;
}

} // namespace DesktopFolder
