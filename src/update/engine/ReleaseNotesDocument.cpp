/*
 * Renders release notes as HTML or plain text; loadResource answers every request empty, so
 * nothing the markup refers to is fetched.
 */
#include "update/engine/ReleaseNotesDocument.h"

#include <QUrl>
#include <QVariant>

ReleaseNotesDocument::ReleaseNotesDocument(QObject *parent) : QTextDocument(parent) {}

void ReleaseNotesDocument::setNotes(const QString &text, bool html) {
    const QString start = text.left(512).trimmed();
    // Only the first 512 characters, trimmed, are looked at; a leading '<' means markup.
    const bool looksLikeHtml = start.startsWith(QLatin1Char('<'));
    if (html || looksLikeHtml)
        setHtml(text);
    else
        setPlainText(text);
}

QVariant ReleaseNotesDocument::loadResource(int, const QUrl &) {
    return {};
}
