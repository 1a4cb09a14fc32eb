#include "FatMount.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

constexpr long kFuseSuperMagic = 0x65735546;

QString Find(const QString &program) {
    QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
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

bool IsFuseMount(const QByteArray &path) {
    struct statfs info;
    return ::statfs(path.constData(), &info) == 0 && long(info.f_type) == kFuseSuperMagic;
}

} // namespace

FatMount::FatMount() {
    if (!mScratch.IsValid()) {
        mWhy = QStringLiteral("no scratch folder");
        return;
    }
    const QString mkfs = Find(QStringLiteral("mkfs.fat"));
    const QString fusefat = Find(QStringLiteral("fusefat"));
    if (mkfs.isEmpty() || fusefat.isEmpty()) {
        mWhy = QStringLiteral("mkfs.fat (dosfstools) or fusefat is not installed");
        return;
    }
    const QString image = QFile::decodeName(mScratch.Path() + "/fat.img");
    mMountPoint = mScratch.Path() + "/mnt";
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(4) * 1024 * 1024) ||
        ::mkdir(mMountPoint.constData(), 0700) != 0) {
        mWhy = QStringLiteral("the image could not be made");
        return;
    }
    file.close();
    mWhy = Run(mkfs, {image});
    if (!mWhy.isEmpty())
        return;
    mWhy = Run(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), image,
                         QFile::decodeName(mMountPoint)});
    mMounted = IsFuseMount(mMountPoint);
    if (mMounted)
        mWhy.clear();
    else if (mWhy.isEmpty())
        mWhy = QStringLiteral("fusefat did not mount the image");
    // fusefat may have mounted and failed afterwards: whatever is there goes.
    if (!mMounted)
        Unmount();
}

FatMount::~FatMount() {
    Unmount();
}

void FatMount::Unmount() {
    if (mMountPoint.isEmpty() || !IsFuseMount(mMountPoint))
        return;
    if (::umount2(mMountPoint.constData(), 0) == 0)
        return;
    // Not root: the FUSE helper unmounts what the user mounted.
    for (const char *helper : {"fusermount", "fusermount3"}) {
        const QString path = Find(QString::fromLatin1(helper));
        if (!path.isEmpty() &&
            Run(path, {QStringLiteral("-u"), QFile::decodeName(mMountPoint)}).isEmpty())
            return;
    }
    // Busy: detached, so the scratch folder's removal never reaches into it.
    ::umount2(mMountPoint.constData(), MNT_DETACH);
}
