#include "platform/session/LocalSocketName.h"

#include <QFile>
#include <fcntl.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The longest path a socket address holds, without its ending NUL.
constexpr qsizetype kMaxPathBytes = sizeof(sockaddr_un::sun_path) - 1;

} // namespace

LocalSocketName::LocalSocketName(const QString &folder)
    : mFolder(folder),
      // Opened only to be named: O_PATH reads nothing and needs no right but
      // to reach the folder.
      mFd(folder.isEmpty()
              ? -1
              : ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

LocalSocketName::~LocalSocketName() {
    if (mFd >= 0)
        ::close(mFd);
}

QString LocalSocketName::Of(const QString &name) const {
    QString path = mFolder + QLatin1Char('/') + name;
    if (QFile::encodeName(path).size() <= kMaxPathBytes || mFd < 0)
        return path;
    // The descriptor's entry in /proc leads to the folder itself, also for
    // the kernel's bind and connect.
    const QString descriptor = QStringLiteral("/proc/self/fd/%1").arg(mFd);
    QString throughDescriptor = descriptor + QLatin1Char('/') + name;
    if (QFile::encodeName(throughDescriptor).size() > kMaxPathBytes || !QFile::exists(descriptor))
        return path;
    return throughDescriptor;
}
