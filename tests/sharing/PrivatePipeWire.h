#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PipeWire daemon of the test's own in a runtime folder of its own, with
// no session manager: XDG_RUNTIME_DIR points there for the whole process
// (and for pw-cli, which makes and takes away nodes as compositors and
// cameras do). Stopped when it goes.
class PrivatePipeWire {
public:
    PrivatePipeWire();
    ~PrivatePipeWire();
    PrivatePipeWire(const PrivatePipeWire &) = delete;
    PrivatePipeWire &operator=(const PrivatePipeWire &) = delete;

    // The runtime folder is there and the environment points at it.
    bool IsValid() const { return mRuntime.isValid(); }
    QString RuntimeFolder() const { return mRuntime.path(); }

    // Starts the daemon and waits until it answers.
    bool Start();
    // Ends it and waits for it (kill: SIGKILL, which leaves its socket).
    void Stop(bool kill = false);
    bool IsRunning() const { return mDaemon.state() == QProcess::Running; }

    // A node that stays after pw-cli ends: node.name name, and the further
    // properties ("key=value key=value").
    bool MakeNode(const QString &name, const QString &properties);
    // A screen cast node as GNOME's Mutter makes it.
    bool StartShare(const QString &name);
    // Takes the node named name away.
    bool RemoveNode(const QString &name);

private:
    static bool PwCli(const QStringList &arguments, QByteArray *output = nullptr);

    QTemporaryDir mRuntime;
    QProcess mDaemon;
};
