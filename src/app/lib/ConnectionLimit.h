#pragma once

#include <QObject>
#include <chrono>

class QLocalSocket;

// Keeps what the clients of a local server can hold in check: a few
// connections open at once, each for a short time. Every open connection
// costs the program a file descriptor; clients that connect and say nothing,
// or dribble a byte now and then, could otherwise take them all, and once the
// process has none left its libraries fail in ways it cannot recover from.
class ConnectionLimit : public QObject {
    Q_OBJECT

public:
    ConnectionLimit(int maxOpen, std::chrono::milliseconds maxDuration, QObject *parent = nullptr);

    // Takes in a connection just accepted and closes it should it still be
    // open after maxDuration. When maxOpen connections are open already it
    // is closed at once instead, and the answer is false.
    bool Admit(QLocalSocket *socket);

    int OpenCount() const { return mOpen; }

private:
    int mMaxOpen;
    std::chrono::milliseconds mMaxDuration;
    int mOpen = 0;
};
