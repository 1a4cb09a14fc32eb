#include "platform/shortcuts/linux/PortalRequest.h"

#include <atomic>

namespace {
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
} // namespace

QString PortalRequest::NewToken() {
    static std::atomic<int> counter{0};
    return QStringLiteral("hushtray%1").arg(++counter);
}

PortalRequest::PortalRequest(QDBusConnection bus, const QString &token, Answer answer,
                             QObject *parent)
    : QObject(parent), mBus(std::move(bus)), mAnswer(std::move(answer)) {
    // The sender part of the path: the unique name without its ":", each "."
    // an "_".
    QString sender = mBus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    Listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));
}

void PortalRequest::Follow(const QString &path) {
    if (path == mPath)
        return;
    mBus.disconnect(QString(), mPath, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(OnResponse(uint, QVariantMap)));
    Listen(path);
}

void PortalRequest::Listen(const QString &path) {
    mPath = path;
    mBus.connect(QString(), mPath, kRequestInterface, QStringLiteral("Response"), this,
                 SLOT(OnResponse(uint, QVariantMap)));
}

void PortalRequest::OnResponse(uint response, const QVariantMap &results) {
    mBus.disconnect(QString(), mPath, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(OnResponse(uint, QVariantMap)));
    if (mAnswer)
        mAnswer(response, results);
    deleteLater();
}

// Its own moc output: kept out of the layer's shared moc object, which
// hushctl links (it has no shortcut, and loads neither QtGui nor XCB).
// NOLINTNEXTLINE(bugprone-suspicious-include): the moc output is meant to be included so.
#include "moc_PortalRequest.cpp"
