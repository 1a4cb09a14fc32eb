/*
 * Finds a desktop program of this user on this process's X display by scanning /proc, and keeps
 * the pid, start time, executable, arguments, environment and working folder of the oldest match.
 * The recorded start time lets IsRunning, Terminate and WaitForEnd tell that process from a later
 * one that reuses its pid. ConfigHome and DesktopFolder resolve paths from the recorded
 * environment, not from this process's. Ask runs the recorded executable with that environment and
 * waits for its exit status, while StartAgain starts it detached. SameProgramRuns repeats Find
 * with the stored program name and argument test.
 */
#include "platform/desktops/linux/DesktopProcess.h"

#include "platform/files/FileNameText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A file of /proc/<pid>, read whole; empty when it cannot be read.
QByteArray ProcFile(pid_t pid, const char *name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The lists in /proc end with a NUL, which would leave an empty last part; it is dropped, so
// "a\0b\0" gives two parts and an empty read gives none.
QList<QByteArray> NulSeparated(const QByteArray &bytes) {
    QList<QByteArray> parts = bytes.split('\0');
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

// When the process started, in clock ticks after boot: tells a process from
// a later one that got the same number.
unsigned long long StartTime(pid_t pid) {
    const QByteArray stat = ProcFile(pid, "stat");
    // The name in brackets may hold spaces; the fields after it do not.
    const qsizetype close = stat.lastIndexOf(')');
    // An unreadable or empty stat file has no bracket and gives 0.
    if (close < 0)
        return 0;
    // close + 2 skips ") ", so index 0 is the state letter, which is field 3.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // Field 22 of the whole line is the 20th after the name.
    return fields.size() > 19 ? fields.at(19).toULongLong() : 0;
}

// The state letter of /proc/<pid>/stat ('R', 'S', 'Z', ...), or 0.
char State(pid_t pid) {
    const QByteArray stat = ProcFile(pid, "stat");
    const qsizetype close = stat.lastIndexOf(')');
    // The same offset as in StartTime: the state letter is the first byte after ") ".
    return close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : '\0';
}

QByteArray LinkTarget(const QByteArray &path) {
    QByteArray buffer(4096, '\0');
    const ssize_t got = ::readlink(path.constData(), buffer.data(), std::size_t(buffer.size()));
    // A result that fills the whole buffer may have been cut short, so it is refused like an
    // error; readlink adds no NUL, hence the truncate.
    if (got <= 0 || got >= buffer.size())
        return {};
    buffer.truncate(got);
    return buffer;
}

} // namespace

std::unique_ptr<DesktopProcess> DesktopProcess::Find(const QByteArray &program,
                                                     const QList<QByteArray> &requiredArguments) {
    // Every required argument must appear somewhere after the program, in any order, and an empty
    // list accepts any process; the list is captured by value because the test is kept in mWanted.
    return Find(program, [requiredArguments](const QList<QByteArray> &arguments) {
        return std::ranges::all_of(requiredArguments, [&arguments](const QByteArray &argument) {
            return arguments.contains(argument);
        });
    });
}

std::unique_ptr<DesktopProcess> DesktopProcess::Find(const QByteArray &program,
                                                     const ArgumentTest &wanted) {
    const QByteArray display = qgetenv("DISPLAY");
    // Without a DISPLAY there is nothing to match a process's DISPLAY against.
    if (display.isEmpty())
        return nullptr;
    DIR *proc = ::opendir("/proc");
    if (proc == nullptr)
        return nullptr;
    std::unique_ptr<DesktopProcess> found;
    const uid_t me = ::getuid();
    while (const dirent *entry = ::readdir(proc)) {
        // Only all-digit names in /proc are processes; starting from a non-empty name keeps an
        // empty one from passing.
        bool number = entry->d_name[0] != '\0';
        for (const char *c = entry->d_name; *c != '\0'; ++c)
            number = number && *c >= '0' && *c <= '9';
        if (!number)
            continue;
        const auto pid = static_cast<pid_t>(QByteArray(entry->d_name).toLong());
        struct stat st;
        const QByteArray folder = QByteArray("/proc/") + entry->d_name;
        // The owner of the /proc/<pid> folder is taken as the process's owner.
        if (::stat(folder.constData(), &st) != 0 || st.st_uid != me)
            continue;
        // comm ends in a newline, hence the trim before comparing.
        if (ProcFile(pid, "comm").trimmed() != program)
            continue;
        const QList<QByteArray> commandLine = NulSeparated(ProcFile(pid, "cmdline"));
        // An empty cmdline, as for a kernel thread or an ended process, is skipped.
        if (commandLine.isEmpty())
            continue;
        // The test sees the arguments only, not argv[0].
        if (!wanted(commandLine.mid(1)))
            continue;
        QProcessEnvironment environment;
        for (const QByteArray &variable : NulSeparated(ProcFile(pid, "environ"))) {
            const qsizetype equals = variable.indexOf('=');
            // equals > 0 skips entries with no name before the '='.
            if (equals > 0)
                environment.insert(QString::fromLocal8Bit(variable.left(equals)),
                                   QString::fromLocal8Bit(variable.mid(equals + 1)));
        }
        // Compared byte for byte, so ":0" and ":0.0" count as different displays.
        if (environment.value(QStringLiteral("DISPLAY")).toLocal8Bit() != display)
            continue;
        auto candidate = std::unique_ptr<DesktopProcess>(new DesktopProcess);
        candidate->mProgram = program;
        candidate->mWanted = wanted;
        candidate->mPid = pid;
        candidate->mStartTime = StartTime(pid);
        // When the exe link cannot be read, argv[0] is used instead.
        candidate->mExecutable = LinkTarget(folder + "/exe");
        if (candidate->mExecutable.isEmpty())
            candidate->mExecutable = commandLine.first();
        candidate->mArguments = commandLine.mid(1);
        candidate->mEnvironment = environment;
        // Empty when the link cannot be read; StartAgain then leaves the working folder unset.
        candidate->mWorkingFolder = LinkTarget(folder + "/cwd");
        // The lowest start time is the oldest process; on equal times the one read first stays.
        if (!found || candidate->mStartTime < found->mStartTime)
            found = std::move(candidate);
    }
    ::closedir(proc);
    return found;
}

QByteArray DesktopProcess::Variable(const char *name) const {
    return mEnvironment.value(QString::fromLatin1(name)).toLocal8Bit();
}

QByteArray DesktopProcess::ConfigHome() const {
    QByteArray configured = Variable("XDG_CONFIG_HOME");
    // XDG base directory rules: a relative path in the variable is ignored.
    if (configured.startsWith('/'))
        return configured;
    QByteArray home = Variable("HOME");
    // A missing or relative HOME falls back to this process's home folder.
    if (!home.startsWith('/'))
        home = QFile::encodeName(QDir::homePath());
    return home + "/.config";
}

QByteArray DesktopProcess::DesktopFolder() const {
    QByteArray home = Variable("HOME");
    if (!home.startsWith('/'))
        home = QFile::encodeName(QDir::homePath());
    QFile dirs(FileNameText::Decode(ConfigHome() + "/user-dirs.dirs"));
    if (dirs.open(QIODevice::ReadOnly)) {
        // Lines such as XDG_DESKTOP_DIR="$HOME/Desktop", as xdg-user-dirs
        // writes them; the last one counts.
        QByteArray found;
        while (!dirs.atEnd()) {
            // Each read takes at most 64 KiB; a longer line comes in pieces, and no piece after
            // the first starts with the key.
            const QByteArray line = dirs.readLine(qint64(64) * 1024).trimmed();
            if (!line.startsWith("XDG_DESKTOP_DIR="))
                continue;
            // 16 is the length of "XDG_DESKTOP_DIR=".
            QByteArray value = line.mid(16);
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            // mid(5) drops "$HOME", so "$HOME/Desktop" becomes home + "/Desktop"; values of any
            // other form are ignored.
            if (value.startsWith("$HOME"))
                found = home + value.mid(5);
            else if (value.startsWith('/'))
                found = value;
        }
        if (!found.isEmpty())
            return found;
    }
    return home + "/Desktop";
}

QByteArray DesktopProcess::Option(const QByteArray &name) const {
    // For the name "profile", "--profile=x" gives "x", as does "--profile" followed by "x"; the
    // first match in argument order wins, and a bare "--profile" at the end gives nothing.
    const QByteArray prefix = "--" + name + '=';
    for (qsizetype i = 0; i < mArguments.size(); ++i) {
        if (mArguments.at(i).startsWith(prefix))
            return mArguments.at(i).mid(prefix.size());
        if (mArguments.at(i) == "--" + name && i + 1 < mArguments.size())
            return mArguments.at(i + 1);
    }
    return {};
}

bool DesktopProcess::Ask(const QList<QByteArray> &arguments, int timeoutMs) const {
    QProcess process;
    process.setProgram(FileNameText::Decode(mExecutable));
    QStringList list;
    for (const QByteArray &argument : arguments)
        list.append(FileNameText::Decode(argument));
    process.setArguments(list);
    process.setProcessEnvironment(mEnvironment);
    // All three streams go to the null device, so the child never waits for input or fills a pipe
    // that nobody reads.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    // waitForFinished also returns false when the program could not be started.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // kill sends SIGKILL, and the short second wait lets the child be reaped before the
        // QProcess goes out of scope.
        process.waitForFinished(1000);
        return false;
    }
    // A crash or a nonzero exit code counts as a refused request.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool DesktopProcess::IsRunning() const {
    // The same number may belong to a later process: the start time tells.
    return ::kill(mPid, 0) == 0 && StartTime(mPid) == mStartTime && State(mPid) != 'Z';
}

bool DesktopProcess::SameProgramRuns() const {
    // A new search, so it may match a process other than this one, such as a fresh start.
    return Find(mProgram, mWanted) != nullptr;
}

bool DesktopProcess::Terminate(int timeoutMs) const {
    // A process that has already ended counts as terminated.
    if (!IsRunning())
        return true;
    if (::kill(mPid, SIGTERM) != 0)
        return false;
    return WaitForEnd(timeoutMs);
}

bool DesktopProcess::WaitForEnd(int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
#ifdef SYS_pidfd_open
    // A pidfd becomes readable when the process ends, without a poll loop.
    // It is taken before the start time is checked, so that it cannot
    // stand for a later process of the same number.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, mPid, 0));
    if (pidfd >= 0) {
        // Checked after the pidfd is open, so an end that came earlier is still seen.
        bool ended = !IsRunning();
        while (!ended) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                break;
            pollfd ready{pidfd, POLLIN, 0};
            // poll returns 0 on timeout, which loops back to the elapsed check; EINTR retries with
            // the time that is left.
            const int got = ::poll(&ready, 1, static_cast<int>(left));
            if (got > 0)
                ended = true;
            else if (got < 0 && errno != EINTR)
                break;
        }
        ::close(pidfd);
        if (ended)
            return true;
        // After a timeout or a poll error, the state is checked once more.
        return !IsRunning();
    }
#endif
    // No pidfd (an old kernel), or the process is gone already.
    while (IsRunning()) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        // Checks are 20 ms apart, so the wait may run that much past timeoutMs.
        QThread::msleep(20);
    }
    return true;
}

bool DesktopProcess::StartAgain() const {
    QProcess process;
    process.setProgram(FileNameText::Decode(mExecutable));
    QStringList list;
    for (const QByteArray &argument : mArguments)
        list.append(FileNameText::Decode(argument));
    process.setArguments(list);
    process.setProcessEnvironment(mEnvironment);
    if (!mWorkingFolder.isEmpty())
        process.setWorkingDirectory(FileNameText::Decode(mWorkingFolder));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // startDetached lets the child outlive the QProcess; the result says only that it started, not
    // that it keeps running.
    return process.startDetached();
}
