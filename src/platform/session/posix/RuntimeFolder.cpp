#include "platform/session/RuntimeFolder.h"

#include "platform/files/FileNameText.h"
#include "platform/files/StateFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Shown(const QByteArray &path) {
    return FileNameText::Decode(path);
}

QString OwnerOf(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return QCoreApplication::translate("RuntimeFolder", "user %1 (uid %2)")
            .arg(QString::fromLocal8Bit(entry.pw_name))
            .arg(uid);
    return QCoreApplication::translate("RuntimeFolder", "uid %1").arg(uid);
}

// Why path is no folder of the user's that only the user may enter, or
// nothing when it is one: what the folder is, said of it in the notes below
// ("... %2 and was not used"), so each a predicate to its translators. A link is refused even when
// it leads to such a folder: whoever may change the link may point it elsewhere between two starts.
std::optional<QString> WhyNotPrivate(const QByteArray &path) {
    if (!path.startsWith('/'))
        return QCoreApplication::translate("RuntimeFolder", "is not an absolute path");
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno == ENOENT)
            return QCoreApplication::translate("RuntimeFolder", "does not exist");
        return QCoreApplication::translate("RuntimeFolder", "cannot be looked at (%1)")
            .arg(Reason(errno));
    }
    if (S_ISLNK(info.st_mode))
        return QCoreApplication::translate("RuntimeFolder", "is a symbolic link");
    if (!S_ISDIR(info.st_mode))
        return QCoreApplication::translate("RuntimeFolder", "is not a folder");
    if (info.st_uid != ::geteuid())
        return QCoreApplication::translate("RuntimeFolder", "belongs to %1")
            .arg(OwnerOf(info.st_uid));
    if ((info.st_mode & 077) != 0)
        return QCoreApplication::translate("RuntimeFolder", "is open to other users (mode %1)")
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return std::nullopt;
}

// Makes path and its missing parents, each with mode 0700 as the XDG base
// directory rules ask of folders a program creates. Whatever is already there
// is left as it is, for WhyNotPrivate to judge.
std::optional<QString> MakeFolders(const QByteArray &path) {
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (!part.isEmpty() && ::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return QCoreApplication::translate("RuntimeFolder", "cannot be made (%1: %2)")
                .arg(Shown(part), Reason(errno));
        if (slash < 0)
            return std::nullopt;
    }
}

} // namespace

RuntimeFolder RuntimeFolder::Find() {
    return Choose(qgetenv("XDG_RUNTIME_DIR"), StateFolder::DefaultPath() + "/instance");
}

RuntimeFolder RuntimeFolder::Choose(const QByteArray &runtime, const QByteArray &fallback) {
    RuntimeFolder chosen;
    QStringList notes;
    if (!runtime.isEmpty()) {
        const std::optional<QString> why = WhyNotPrivate(runtime);
        if (!why) {
            chosen.mPath = Shown(runtime);
            return chosen;
        }
        notes <<
            //: %2 says what the folder is ("is a symbolic link").
            QCoreApplication::translate("RuntimeFolder", "XDG_RUNTIME_DIR (%1) %2 and was not used")
                .arg(Shown(runtime), *why);
    }
    std::optional<QString> why =
        fallback.startsWith('/')
            ? MakeFolders(fallback)
            : QCoreApplication::translate("RuntimeFolder", "is not an absolute path");
    if (!why)
        why = WhyNotPrivate(fallback);
    if (!why) {
        chosen.mPath = Shown(fallback);
        if (!notes.isEmpty())
            notes << QCoreApplication::translate("RuntimeFolder",
                                                 "the lock and the socket are kept in %1")
                         .arg(chosen.mPath);
    } else {
        notes <<
            //: %1 is a folder, %2 says what it is ("is a symbolic link").
            QCoreApplication::translate("RuntimeFolder", "%1 %2 and was not used")
                .arg(Shown(fallback), *why);
    }
    chosen.mNote = notes.join(QStringLiteral("; "));
    return chosen;
}
