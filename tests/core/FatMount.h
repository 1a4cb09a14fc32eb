#pragma once

#include "ScratchFolder.h"

#include <QByteArray>
#include <QString>

// A small FAT file system, made in a scratch image and mounted through FUSE
// (fusefat) for the lifetime of the object: a real file system without hard
// links, without the no-replace rename, and on which names that differ only
// in case are one name. Where it cannot be mounted (no fusefat, no mkfs.fat,
// no /dev/fuse), IsMounted() is false and Why() says why. It is always
// unmounted when the object goes.
class FatMount {
public:
    FatMount();
    ~FatMount();
    FatMount(const FatMount &) = delete;
    FatMount &operator=(const FatMount &) = delete;

    bool IsMounted() const { return mMounted; }
    const QString &Why() const { return mWhy; }
    // The mount point, as raw bytes.
    const QByteArray &Path() const { return mMountPoint; }

private:
    void Unmount();

    ScratchFolder mScratch; // holds the image and the mount point; goes last
    QByteArray mMountPoint;
    bool mMounted = false;
    QString mWhy;
};
