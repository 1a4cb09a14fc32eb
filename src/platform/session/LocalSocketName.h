#pragma once

#include <QString>

// The name by which a local socket in a folder is listened on and reached
// (QLocalServer::listen, QLocalSocket::connectToServer). A socket's address
// holds a path of at most 107 bytes, and a folder deep in a long home
// folder's path leaves too few for it. The folder is held open for the life
// of the object, and a socket whose path is too long is named through its
// descriptor (/proc/self/fd/N/name): the same file for every process,
// whatever the folder's path. A path that fits is used as it is.
class LocalSocketName {
public:
    explicit LocalSocketName(const QString &folder);
    ~LocalSocketName();
    LocalSocketName(const LocalSocketName &) = delete;
    LocalSocketName &operator=(const LocalSocketName &) = delete;

    // The name to listen on or connect to for the socket name in the
    // folder; the socket's own path when no shorter name can be had.
    QString Of(const QString &name) const;

private:
    QString mFolder;
    int mFd = -1;
};
