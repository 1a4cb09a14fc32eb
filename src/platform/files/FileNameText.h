#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names and paths as text. Names are bytes: QString::fromUtf8 and
// QFile::decodeName take a U+FEFF at the start for a byte-order mark and drop
// it, so "\ufeffnotes.txt" would read as "notes.txt", another item's name.
// Every name is decoded here instead, each of its characters kept; bytes that
// are not UTF-8 become U+FFFD as elsewhere.
class FileNameText {
public:
    static QString Decode(QByteArrayView bytes);
    // Whether bytes are valid UTF-8, which Decode gives back exactly.
    static bool IsUtf8(QByteArrayView bytes);
};
