#include "platform/desktops/AutostartEntry.h"

#include "platform/files/FileNameText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file name is the application's id, so that desktops that match
// autostart entries with menu entries see the two as one program.
const char *const entryName = "org.hushtray.Hushtray.desktop";

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void Report(QString *why, const QString &text) {
    if (why != nullptr)
        *why = text;
}

// The user's configuration folder as the XDG base directory rules define it:
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
QString ConfigHome() {
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.config");
}

// Creates the folder and whatever is missing above it, readable by the user
// only, as the XDG rules ask of folders a program creates there.
bool MakeFolder(const QByteArray &path, int *error) {
    struct stat info;
    if (::stat(path.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        *error = ENOTDIR;
        return false;
    }
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0 && !MakeFolder(path.left(slash), error))
        return false;
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *error = errno;
        return false;
    }
    return true;
}

// A string for the Exec key: every argument that holds a character the
// desktop entry rules reserve is double-quoted, with ", `, $ and \ escaped
// inside; then the value's own escapes apply (a backslash is written twice),
// and a % is doubled so that it is not read as a field code.
QString ExecArgument(const QString &argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString out;
    if (quote) {
        out += QLatin1Char('"');
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    } else {
        out = argument;
    }
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return out;
}

} // namespace

AutostartEntry::AutostartEntry()
    : mPath(ConfigHome() + QStringLiteral("/autostart/") + QLatin1String(entryName)) {}

bool AutostartEntry::IsPresent() const {
    struct stat info;
    return ::lstat(QFile::encodeName(mPath).constData(), &info) == 0;
}

bool AutostartEntry::Create(QString *why) const {
    const QByteArray path = QFile::encodeName(mPath);
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    int error = 0;
    if (!MakeFolder(folder, &error)) {
        Report(why, QCoreApplication::translate("AutostartEntry",
                                                "Could not create the folder \"%1\": %2.")
                        .arg(FileNameText::Decode(folder), Reason(error)));
        return false;
    }
    // O_EXCL: whatever is at the path already, even a link, stays untouched.
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return true;
        Report(why, QCoreApplication::translate("AutostartEntry", "Could not write \"%1\": %2.")
                        .arg(mPath, Reason(errno)));
        return false;
    }
    const QByteArray text = Contents(Program());
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + written,
                                  static_cast<std::size_t>(text.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        written += n;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        // A half-written entry would start nothing or the wrong thing.
        ::unlink(path.constData());
        Report(why, QCoreApplication::translate("AutostartEntry", "Could not write \"%1\": %2.")
                        .arg(mPath, Reason(error)));
        return false;
    }
    return true;
}

bool AutostartEntry::Remove(QString *why) const {
    if (::unlink(QFile::encodeName(mPath).constData()) == 0 || errno == ENOENT)
        return true;
    Report(why, QCoreApplication::translate("AutostartEntry", "Could not remove \"%1\": %2.")
                    .arg(mPath, Reason(errno)));
    return false;
}

QString AutostartEntry::Program() {
    // The entry outlives the program that writes it: the login of next week
    // must find the Hushtray installed then, after upgrades, reinstalls or a
    // move to another prefix. The installed program is found through PATH by
    // its name, so the name is what the entry runs whenever PATH has it. Only
    // a program that PATH does not reach (a build tree, an unpacked copy) is
    // run by its absolute path, so that the entry still starts something.
    QString name = QStringLiteral("hushtray");
    if (!QStandardPaths::findExecutable(name).isEmpty())
        return name;
    const QString running = QCoreApplication::applicationFilePath();
    return running.isEmpty() ? name : running;
}

QByteArray AutostartEntry::Contents(const QString &program) {
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Hushtray\n"
                                  "Comment=Start Hushtray in the system tray when you log in\n"
                                  "Exec=%1\n"
                                  "Icon=hushtray\n"
                                  "Terminal=false\n"
                                  "NoDisplay=true\n"
                                  "X-GNOME-Autostart-Delay=2\n")
                       .arg(ExecArgument(program));
    return text.toUtf8();
}
