#pragma once

#include "app/lib/ConnectionLimit.h"
#include "platform/session/LocalSocketName.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

// One Hushtray per user and session. The first start holds a lock file and
// listens on a local socket beside it, both in the user's private runtime
// folder; a later start finds the lock taken, asks the first one over the
// socket to open its panel and ends. A lock left by a run that crashed is
// recognised as stale (its process is gone) and taken over, and the socket
// such a run left behind is replaced. Only a few connections are served at
// once, each for a moment: idle clients cannot take the program's descriptors.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        // This is the one instance; OpenRequested() reports later starts.
        First,
        // The running instance took the request; this start should end.
        HandedOver,
        // Another instance holds the lock but did not answer in time.
        NoAnswer,
        // The lock could not be made (no usable folder): run on alone.
        Unavailable,
    };

    // folder holds the lock and the socket and must be private to the user;
    // name tells sessions apart.
    SingleInstance(QString folder, QString name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The user's runtime folder, or where the session has none (or one that
    // is not the user's own and private), a private folder in the user's
    // state folder (RuntimeFolder). Says on standard error what it found and
    // did not use. Empty when no folder is fit for use.
    static QString DefaultFolder();
    // "hushtray-<uid>-<session>", where <session> is derived from the login
    // session, the display and the machine, so that two logins never meet,
    // also on two machines that share the home folder.
    static QString DefaultName();

    // Becomes the one instance or hands over to it, waiting up to waitMs for
    // an instance that is still starting.
    Outcome Claim(int waitMs = 5000);

    QString LockPath() const;
    // The socket's path; it is listened on and reached through the name
    // LocalSocketName gives, which fits a socket address for any folder.
    QString SocketPath() const;

signals:
    // A later start asked for the panel.
    void OpenRequested();

private:
    bool Listen();
    bool AskRunningInstance(int waitMs) const;
    void OnConnection();

    QString mFolder;
    QString mName;
    LocalSocketName mSocketName;
    std::unique_ptr<QLockFile> mLock;
    ConnectionLimit mConnections;
    QLocalServer mServer;
};
