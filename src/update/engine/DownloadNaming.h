#pragma once

#include <QString>
#include <QUrl>

// Names for downloaded updates in the user's Downloads folder.
class DownloadNaming {
public:
    // A file name taken from the last segment of url's path, made safe: no
    // path separators or control characters, no leading dot or space, at most
    // 200 bytes of UTF-8. "hushtray-update" when nothing usable is left.
    static QString SafeFileName(const QUrl &url);

    // The n-th candidate for name in a folder: name itself for 0, then
    // "stem (n).ext" (a ".tar.*" suffix stays whole).
    static QString Candidate(const QString &name, int n);
};
