#pragma once

#include <QString>
#include <chrono>
#include <functional>

// How one updater is set up. The application only ever fills settingsFile with
// the settings installed beside it; the other members exist so tests can run a
// check against a local server without touching the user's folders.
struct UpdaterOptions {
    // The INI file with the feed address and the public key (required).
    QString settingsFile;
    // The version the feed is compared with; empty: the running application's.
    QString currentVersion;
    // Where downloads are saved; empty: the user's Downloads folder.
    QString downloadFolder;
    // A transfer that receives nothing for this long is abandoned.
    std::chrono::milliseconds idleTimeout{30000};
    // The feed and the release notes must arrive completely within this time.
    std::chrono::milliseconds fetchDeadline{120000};
    // A download must arrive completely within the time its stated length
    // takes at this many bytes a second, and is given at least
    // downloadMinimumTime.
    qint64 downloadFloorBytesPerSecond = qint64(16) * 1024;
    std::chrono::milliseconds downloadMinimumTime{60000};
    // Shows the folder of a verified download; empty: the desktop's file manager.
    std::function<void(const QString &folder)> revealInFileManager;
};
