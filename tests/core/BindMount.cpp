#include "BindMount.h"

#include <QProcess>
#include <QStandardPaths>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

constexpr long kFuseSuperMagic = 0x65735546;

bool IsFuseMount(const QByteArray &path) {
    struct statfs info;
    return ::statfs(path.constData(), &info) == 0 && long(info.f_type) == kFuseSuperMagic;
}

// Runs program with arguments; empty when it succeeded, else what went wrong.
QString Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return program + QStringLiteral(" did not finish");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") +
               QString::fromLocal8Bit(process.readAll()).trimmed();
    return {};
}

} // namespace

BindMount::BindMount() {
    if (!mScratch.IsValid()) {
        mWhy = QStringLiteral("no scratch folder");
        return;
    }
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty()) {
        mWhy = QStringLiteral("bindfs is not installed");
        return;
    }
    mBeneath = mScratch.Path() + "/beneath";
    mMountPoint = mScratch.Path() + "/mnt";
    if (::mkdir(mBeneath.constData(), 0700) != 0 || ::mkdir(mMountPoint.constData(), 0700) != 0) {
        mWhy = QStringLiteral("the folders could not be made");
        return;
    }
    mWhy = Run(bindfs, {QString::fromLocal8Bit(mBeneath), QString::fromLocal8Bit(mMountPoint)});
    mMounted = IsFuseMount(mMountPoint);
    if (mMounted)
        mWhy.clear();
    else if (mWhy.isEmpty())
        mWhy = QStringLiteral("bindfs did not mount the folder");
}

BindMount::~BindMount() {
    Unmount();
}

void BindMount::Unmount() {
    if (mMountPoint.isEmpty() || !IsFuseMount(mMountPoint))
        return;
    if (::umount2(mMountPoint.constData(), 0) == 0)
        return;
    for (const char *helper : {"fusermount", "fusermount3"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(helper));
        if (!path.isEmpty() &&
            Run(path, {QStringLiteral("-u"), QString::fromLocal8Bit(mMountPoint)}).isEmpty())
            return;
    }
    ::umount2(mMountPoint.constData(), MNT_DETACH);
}
