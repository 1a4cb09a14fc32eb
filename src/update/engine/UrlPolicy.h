#pragma once

#include <QString>
#include <QUrl>

// Which addresses the updater may fetch from: https anywhere, plain http only
// on the local machine (127.0.0.0/8, ::1, "localhost"), which is what a local
// test server uses. Everything else (http elsewhere, file:, ftp:, ...) is
// refused before any connection is made.
class UrlPolicy {
public:
    static bool IsAllowed(const QUrl &url);
    // For an address that origin led to (a redirect, the feed's links): it
    // must be allowed, and what started on https stays on https, so a remote
    // feed never reaches into the local machine.
    static bool IsAllowedFrom(const QUrl &origin, const QUrl &url);
    static bool IsLoopbackHost(const QString &host);
    // A sentence for the user saying why url is refused.
    static QString RefusalMessage(const QUrl &url);
};
