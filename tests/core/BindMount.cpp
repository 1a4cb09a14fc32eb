/*
 * Mounts a folder a second time through bindfs. It makes a source folder and an empty mount point
 * inside a scratch folder, runs bindfs on them, and keeps the reason for any failed step in mWhy.
 * Unmount passes the mount point to the shared FUSE tools, which do nothing when no FUSE mount is
 * there.
 */
#include "BindMount.h"

#include "FuseMountTools.h"

#include <sys/stat.h>

using Tools = FuseMountTools;

BindMount::BindMount() {
    if (!mScratch.IsValid()) {
        mWhy = QStringLiteral("no scratch folder");
        return;
    }
    const QString bindfs = Tools::Find(QStringLiteral("bindfs"));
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
    // The text from Run is kept only while the mount check below fails: a mount that is found
    // clears it, and a failure that printed nothing gets a reason of its own.
    mWhy =
        Tools::Run(bindfs, {QString::fromLocal8Bit(mBeneath), QString::fromLocal8Bit(mMountPoint)});
    mMounted = Tools::IsFuseMount(mMountPoint);
    if (mMounted)
        mWhy.clear();
    else if (mWhy.isEmpty())
        mWhy = QStringLiteral("bindfs did not mount the folder");
}

// This also runs after a failed constructor, where the mount point is empty or unmounted and
// Unmount does nothing.
BindMount::~BindMount() {
    Unmount();
}

void BindMount::Unmount() {
    Tools::Unmount(mMountPoint);
}
