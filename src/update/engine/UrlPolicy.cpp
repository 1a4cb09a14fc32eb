#include "update/engine/UrlPolicy.h"

#include <QHostAddress>

bool UrlPolicy::IsLoopbackHost(const QString &host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only a numeric address is taken at its word: a name could resolve
    // anywhere.
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

bool UrlPolicy::IsAllowed(const QUrl &url) {
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && IsLoopbackHost(url.host());
}

QString UrlPolicy::RefusalMessage(const QUrl &url) {
    return QStringLiteral("Only secure (https) addresses are used for updates; \"%1\" was refused.")
        .arg(url.toDisplayString());
}
