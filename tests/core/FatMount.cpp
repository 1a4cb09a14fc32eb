/*
 * Builds a FAT file system and mounts it. It makes an empty image file in a scratch folder,
 * formats it with mkfs.fat, and mounts it with fusefat on a folder beside it. The first step that
 * fails stops the rest and leaves its reason in mWhy. A failed mount is still unmounted, as is
 * every mount when the object goes.
 */
#include "FatMount.h"

#include "FuseMountTools.h"

#include <QFile>
#include <sys/stat.h>

using Tools = FuseMountTools;

FatMount::FatMount() {
    if (!mScratch.IsValid()) {
        mWhy = QStringLiteral("no scratch folder");
        return;
    }
    const QString mkfs = Tools::Find(QStringLiteral("mkfs.fat"));
    const QString fusefat = Tools::Find(QStringLiteral("fusefat"));
    if (mkfs.isEmpty() || fusefat.isEmpty()) {
        mWhy = QStringLiteral("mkfs.fat (dosfstools) or fusefat is not installed");
        return;
    }
    const QString image = QFile::decodeName(mScratch.Path() + "/fat.img");
    mMountPoint = mScratch.Path() + "/mnt";
    QFile file(image);
    // The image is 4 * 1024 * 1024 = 4194304 bytes. The qint64 makes the multiplication 64-bit
    // before resize takes it.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(4) * 1024 * 1024) ||
        ::mkdir(mMountPoint.constData(), 0700) != 0) {
        mWhy = QStringLiteral("the image could not be made");
        return;
    }
    file.close();
    // mkfs.fat formats the file in place. If it fails, fusefat is never run.
    mWhy = Tools::Run(mkfs, {image});
    if (!mWhy.isEmpty())
        return;
    // These arguments are passed unchanged. The image and mount point come last.
    mWhy = Tools::Run(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), image,
                                QFile::decodeName(mMountPoint)});
    mMounted = Tools::IsFuseMount(mMountPoint);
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
    Tools::Unmount(mMountPoint);
}
