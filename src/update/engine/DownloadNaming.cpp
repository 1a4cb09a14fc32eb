#include "update/engine/DownloadNaming.h"

namespace {

constexpr qsizetype kMaxNameBytes = 200;

// Where the extension starts ("name.tar.gz" keeps ".tar.gz" together); -1
// when the name has none.
qsizetype suffixStart(const QString &name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return -1;
    const qsizetype tar = name.lastIndexOf(QLatin1String(".tar."), -1, Qt::CaseInsensitive);
    if (tar > 0 && tar + 4 == dot)
        return tar;
    return dot;
}

// Shortens the stem so the whole name fits in kMaxNameBytes of UTF-8.
QString fitted(const QString &name) {
    if (name.toUtf8().size() <= kMaxNameBytes)
        return name;
    const qsizetype start = suffixStart(name);
    QString stem = name;
    QString suffix;
    if (start >= 0 && name.mid(start).toUtf8().size() <= kMaxNameBytes / 2) {
        stem = name.left(start);
        suffix = name.mid(start);
    }
    while (!stem.isEmpty() && (stem + suffix).toUtf8().size() > kMaxNameBytes) {
        stem.chop(1);
        // Never leave half of a surrogate pair behind.
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return stem + suffix;
}

} // namespace

QString DownloadNaming::SafeFileName(const QUrl &url) {
    QString name = url.fileName(QUrl::FullyDecoded);
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            c = QLatin1Char('_');
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    name = name.trimmed();
    // A leading dot would hide the file (and "." or ".." are no file names).
    qsizetype start = 0;
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
        ++start;
    name = fitted(name.mid(start)).trimmed();
    return name.isEmpty() ? QStringLiteral("hushtray-update") : name;
}

QString DownloadNaming::Candidate(const QString &name, int n) {
    if (n <= 0)
        return name;
    const qsizetype start = suffixStart(name);
    const QString stem = start < 0 ? name : name.left(start);
    const QString suffix = start < 0 ? QString() : name.mid(start);
    return QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
}
