#pragma once

#include "ScratchFolder.h"

#include <QByteArray>
#include <QString>

// A scratch folder mounted a second time through FUSE (bindfs) for the
// lifetime of the object: what is changed in the folder itself goes unseen
// by inotify on the mount, as on any FUSE or network file system. Where it
// cannot be mounted (no bindfs, no /dev/fuse), IsMounted() is false and
// Why() says why. It is always unmounted when the object goes.
class BindMount {
public:
    BindMount();
    ~BindMount();
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    bool IsMounted() const { return mMounted; }
    const QString &Why() const { return mWhy; }
    // The folder beneath and the mount point, as raw bytes.
    const QByteArray &Beneath() const { return mBeneath; }
    const QByteArray &Path() const { return mMountPoint; }

private:
    void Unmount();

    ScratchFolder mScratch; // holds both folders; goes last
    QByteArray mBeneath;
    QByteArray mMountPoint;
    bool mMounted = false;
    QString mWhy;
};
