#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the test fixtures that mount a folder through FUSE (FatMount,
// BindMount) share: finding and running the mount programs, telling a FUSE
// mount, and taking one away again whoever mounted it.
class FuseMountTools {
public:
    // The program's path, also in the sbin folders a user's PATH may lack;
    // empty when it is not installed.
    static QString Find(const QString &program);
    // Runs program with arguments; empty when it succeeded, else what went
    // wrong.
    static QString Run(const QString &program, const QStringList &arguments);
    static bool IsFuseMount(const QByteArray &path);
    // Unmounts a FUSE mount at mountPoint: by the system call as root, by the
    // FUSE helper as a user, else detached, so that removing the scratch
    // folder around it never reaches into it. Nothing when nothing is mounted.
    static void Unmount(const QByteArray &mountPoint);
};
