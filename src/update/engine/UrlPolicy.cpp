/*
 * Decides which update addresses may be fetched. IsAllowed checks one URL on its own, and
 * IsAllowedFrom adds the rule that an https origin leads only to https. IsLoopbackHost supplies
 * the local-machine test behind the plain-http exception.
 */
#include "update/engine/UrlPolicy.h"

#include <QCoreApplication>
#include <QHostAddress>

bool UrlPolicy::IsLoopbackHost(const QString &host) {
    // Other names, such as "localhost." or a machine name, fall through to the numeric test and
    // are refused.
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

bool UrlPolicy::IsAllowedFrom(const QUrl &origin, const QUrl &url) {
    if (!IsAllowed(url))
        return false;
    const bool secureOrigin =
        origin.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    return !secureOrigin || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

QString UrlPolicy::RefusalMessage(const QUrl &url) {
    return QCoreApplication::translate(
               "UrlPolicy",
               "Only secure (https) addresses are used for updates; \"%1\" was refused.")
        .arg(url.toDisplayString());
}
