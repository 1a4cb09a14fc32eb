#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <functional>
#include <memory>
#include <sys/types.h>

// A desktop program that runs for this user: found in /proc by its program
// name, its owner and the X display it draws on, with the command line and
// environment it was started with, so that it can be asked to stop and be
// started again as it was.
class DesktopProcess {
public:
    // The process of this user named program (its /proc comm) whose
    // environment has the same DISPLAY as this process, and whose command
    // line holds every one of requiredArguments; nullptr when there is none,
    // when this process has no DISPLAY, or when the process cannot be read.
    // The oldest one wins when several match.
    static std::unique_ptr<DesktopProcess> Find(const QByteArray &program,
                                                const QList<QByteArray> &requiredArguments = {});
    // The same, for a process whose arguments (after the program) the test
    // accepts.
    using ArgumentTest = std::function<bool(const QList<QByteArray> &arguments)>;
    static std::unique_ptr<DesktopProcess> Find(const QByteArray &program,
                                                const ArgumentTest &wanted);

    pid_t Pid() const { return mPid; }
    // The program file and arguments it was started with.
    const QByteArray &Executable() const { return mExecutable; }
    const QList<QByteArray> &Arguments() const { return mArguments; }
    // Its environment, and one variable of it (empty when unset).
    const QProcessEnvironment &Environment() const { return mEnvironment; }
    QByteArray Variable(const char *name) const;
    // $XDG_CONFIG_HOME as the process sees it: the variable when it is an
    // absolute path, else $HOME/.config.
    QByteArray ConfigHome() const;
    // The Desktop folder the process shows: XDG_DESKTOP_DIR of the
    // user-dirs.dirs file in its ConfigHome() ("$HOME/..." or an absolute
    // path), else $HOME/Desktop.
    QByteArray DesktopFolder() const;
    // The value of an option given as "--name=value" or "--name value",
    // else empty.
    QByteArray Option(const QByteArray &name) const;

    // Runs the program with arguments in the process's environment (a
    // request that the program passes on to the running one), and waits at
    // most timeoutMs for it. True when it ran and ended with status 0.
    bool Ask(const QList<QByteArray> &arguments, int timeoutMs) const;
    // Waits at most timeoutMs for the process to end, on the process itself
    // (a pidfd where the kernel has them); true when it has ended.
    bool WaitForEnd(int timeoutMs) const;
    // Whether it still runs; a process that has ended and is yet to be
    // reaped (a zombie) runs no more.
    bool IsRunning() const;
    // Asks the process to end (SIGTERM, on which a desktop saves its state)
    // and waits at most timeoutMs; true when it has ended.
    bool Terminate(int timeoutMs) const;
    // Whether a process of the same program, with the same required
    // arguments, runs on this display now: this one or another.
    bool SameProgramRuns() const;
    // Starts the program again with the command line and environment it had,
    // detached from this process (it outlives it). True when it started.
    bool StartAgain() const;

private:
    DesktopProcess() = default;

    QByteArray mProgram;
    // What the arguments of a process of the same program must satisfy.
    ArgumentTest mWanted;
    pid_t mPid = 0;
    unsigned long long mStartTime = 0;
    QByteArray mExecutable;
    QList<QByteArray> mArguments;
    QProcessEnvironment mEnvironment;
    QByteArray mWorkingFolder;
};
