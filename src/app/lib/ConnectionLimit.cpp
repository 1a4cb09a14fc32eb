#include "app/lib/ConnectionLimit.h"

#include <QLocalSocket>
#include <QTimer>

namespace {

// Closes at once, also with unsent answers, and lets its descriptor go now
// rather than when the object goes.
void Close(QLocalSocket *socket) {
    socket->abort();
    socket->deleteLater();
}

} // namespace

ConnectionLimit::ConnectionLimit(int maxOpen, std::chrono::milliseconds maxDuration,
                                 QObject *parent)
    : QObject(parent), mMaxOpen(maxOpen), mMaxDuration(maxDuration) {}

bool ConnectionLimit::Admit(QLocalSocket *socket) {
    // A newcomer is refused rather than an older connection dropped for it:
    // a client that asks at once is answered within moments, so the places
    // are taken only by those that say nothing, and they leave soon.
    if (mOpen >= mMaxOpen) {
        Close(socket);
        return false;
    }
    ++mOpen;
    // The place is free again when the connection object goes, whoever
    // closed it.
    connect(socket, &QObject::destroyed, this, [this] { --mOpen; });
    QTimer::singleShot(mMaxDuration, socket, [socket] { Close(socket); });
    return true;
}
