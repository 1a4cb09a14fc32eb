#pragma once

#include <QTextDocument>

// A text document for release notes fetched from the network. Their markup is
// shown, but nothing they refer to is loaded: no images, style sheets or local
// files.
class ReleaseNotesDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit ReleaseNotesDocument(QObject *parent = nullptr);

    // Shows text as markup when it looks like HTML (or html says so), as plain
    // text otherwise.
    void setNotes(const QString &text, bool html);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
