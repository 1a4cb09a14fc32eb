/*
 * Runs the external programs that the FUSE fixtures need, and tells and removes FUSE mounts. Find
 * and Run are used both by the fixtures and by Unmount itself, which tries the plain system call,
 * then the user helpers, then a detach.
 */
#include "FuseMountTools.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <sys/mount.h>
#include <sys/vfs.h>

namespace {
// Compared with the f_type that statfs reports for the path.
constexpr long kFuseSuperMagic = 0x65735546;
} // namespace

QString FuseMountTools::Find(const QString &program) {
    // The user's PATH is searched first, so a copy there wins over the one in /usr/sbin or /sbin.
    QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

QString FuseMountTools::Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program still running after 20 seconds is killed and reaped, so no child outlives the
    // call.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return program + QStringLiteral(" did not finish");
    }
    // A crash or a nonzero exit code gives the program's merged output, trimmed, as the reason.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") +
               QString::fromLocal8Bit(process.readAll()).trimmed();
    return {};
}

bool FuseMountTools::IsFuseMount(const QByteArray &path) {
    struct statfs info;
    // A path that statfs cannot reach counts as not mounted.
    return ::statfs(path.constData(), &info) == 0 && long(info.f_type) == kFuseSuperMagic;
}

void FuseMountTools::Unmount(const QByteArray &mountPoint) {
    if (mountPoint.isEmpty() || !IsFuseMount(mountPoint))
        return;
    if (::umount2(mountPoint.constData(), 0) == 0)
        return;
    // Not root: the FUSE helper unmounts what the user mounted.
    for (const char *helper : {"fusermount", "fusermount3"}) {
        const QString path = Find(QString::fromLatin1(helper));
        if (!path.isEmpty() &&
            Run(path, {QStringLiteral("-u"), QFile::decodeName(mountPoint)}).isEmpty())
            return;
    }
    // Busy: detached, so the scratch folder's removal never reaches into it.
    ::umount2(mountPoint.constData(), MNT_DETACH);
}
