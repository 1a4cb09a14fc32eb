#include "app/lib/SingleInstance.h"

#include "platform/session/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>
#include <unistd.h>

namespace {

// The one request there is, and its answer. Anything else a client sends is
// ignored: what arrives on the socket never chooses what the program does.
constexpr char kOpenRequest[] = "open\n";
constexpr char kOpenAnswer[] = "ok\n";
constexpr int kLineLimit = 16;
constexpr int kRetryMs = 50;
// A start asks the moment it is connected; connections beyond these, or
// longer, are no start's.
constexpr int kMaxOpenConnections = 8;
constexpr std::chrono::milliseconds kMaxConnectionTime{2000};

} // namespace

SingleInstance::SingleInstance(QString folder, QString name, QObject *parent)
    : QObject(parent), mFolder(std::move(folder)), mName(std::move(name)), mSocketName(mFolder),
      mConnections(kMaxOpenConnections, kMaxConnectionTime) {
    connect(&mServer, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

SingleInstance::~SingleInstance() {
    mServer.close();
    if (mLock)
        mLock->unlock();
}

QString SingleInstance::DefaultFolder() {
    const RuntimeFolder folder = RuntimeFolder::Find();
    if (!folder.Note().isEmpty())
        qWarning("hushtray: %s.", qPrintable(folder.Note()));
    return folder.Path();
}

QString SingleInstance::DefaultName() {
    QByteArray session = qgetenv("XDG_SESSION_ID");
    session += '\n' + qgetenv("WAYLAND_DISPLAY") + '\n' + qgetenv("DISPLAY");
    session += '\n' + QSysInfo::machineUniqueId();
    const QByteArray tag =
        QCryptographicHash::hash(session, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("hushtray-%1-%2").arg(::getuid()).arg(QString::fromLatin1(tag));
}

QString SingleInstance::LockPath() const {
    return mFolder + QLatin1Char('/') + mName + QStringLiteral(".lock");
}

QString SingleInstance::SocketPath() const {
    return mFolder + QLatin1Char('/') + mName + QStringLiteral(".socket");
}

SingleInstance::Outcome SingleInstance::Claim(int waitMs) {
    if (mFolder.isEmpty() || !QFileInfo(mFolder).isDir())
        return Outcome::Unavailable;
    mLock = std::make_unique<QLockFile>(LockPath());
    // Age alone never makes a lock stale: the program runs for days. A lock
    // whose process has gone is stale at once.
    mLock->setStaleLockTime(0);
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (mLock->tryLock(0)) {
            if (!Listen())
                qWarning("hushtray: cannot listen on %s; later starts will not find this one",
                         qPrintable(SocketPath()));
            return Outcome::First;
        }
        if (mLock->error() != QLockFile::LockFailedError)
            return Outcome::Unavailable;
        // The holder may still be starting, before it listens: ask again
        // until it answers or the time is up.
        if (AskRunningInstance(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000))))
            return Outcome::HandedOver;
        if (deadline.hasExpired())
            return Outcome::NoAnswer;
        QThread::msleep(kRetryMs);
    }
}

bool SingleInstance::Listen() {
    // A socket file left by a run that crashed would block listening.
    const QString name = mSocketName.Of(mName + QStringLiteral(".socket"));
    QLocalServer::removeServer(name);
    mServer.setSocketOptions(QLocalServer::UserAccessOption);
    return mServer.listen(name);
}

bool SingleInstance::AskRunningInstance(int waitMs) const {
    QLocalSocket socket;
    socket.connectToServer(mSocketName.Of(mName + QStringLiteral(".socket")));
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(kOpenRequest);
    if (!socket.waitForBytesWritten(waitMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(waitMs))
        answer += socket.read(kLineLimit);
    return answer == kOpenAnswer;
}

void SingleInstance::OnConnection() {
    while (QLocalSocket *socket = mServer.nextPendingConnection()) {
        if (!mConnections.Admit(socket))
            continue;
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QByteArray line = socket->property("line").toByteArray();
            line += socket->read(kLineLimit);
            if (!line.contains('\n') && line.size() < kLineLimit) {
                socket->setProperty("line", line);
                return;
            }
            const bool open = line == kOpenRequest;
            if (open) {
                socket->write(kOpenAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
            if (open)
                emit OpenRequested();
        });
    }
}
