#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// What "Hide all" renamed on one Desktop folder, so that a restore can show
// exactly those items again and never one that was hidden before. The
// record is a small file in the user's state folder, one per Desktop folder
// (named after a hash of the folder's canonical path, which the file also
// holds and which is checked on every read); it is replaced atomically and
// only the user can read it.
//
// The file is JSON text:
//   {"desktop": "/home/me/Desktop", "format": "hushtray hide record",
//    "hidden": [".Notes.txt", ".R%C3%A9sum%C3%A9"], "version": 1}
// Paths and names are raw bytes, percent-encoded so that any byte survives.
// Every recorded name is a hidden name of an entry of that folder: a single
// leading "." and no "/", and a listed name once the dot is gone. A file that is not exactly such a
// record is reported and left alone, never followed or overwritten.
class HideRecord {
public:
    static constexpr int kVersion = 1;
    // Larger files are no record of ours.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

    // The record of the Desktop folder at desktopFolder, kept in stateFolder
    // (by default the user's, see StateFolder::DefaultPath). Throws
    // HideRecordError when the Desktop folder cannot be reached.
    explicit HideRecord(const QByteArray &desktopFolder);
    HideRecord(const QByteArray &desktopFolder, QByteArray stateFolder);

    // The Desktop folder's canonical path, as raw bytes.
    const QByteArray &Desktop() const { return mDesktop; }
    // The record file's path, as raw bytes.
    QByteArray FilePath() const;

    // Whether a record file exists for the folder, whatever it holds.
    bool Exists() const;

    // The recorded names, oldest first; empty when there is no record.
    // Throws HideRecordError when the file cannot be read or is no record of
    // this folder; the file is left alone.
    std::vector<QByteArray> Names() const;

    // Adds hidden names to the record (making it when there is none), each
    // name once, keeping the order. Throws HideRecordError as Names() and
    // when the file cannot be written; then the file keeps what it held.
    void Add(const std::vector<QByteArray> &hiddenNames);

    // Drops names from the record; the file goes when no name is left (also
    // when names is empty and the record lists none).
    // Throws HideRecordError as Add().
    void Remove(const std::vector<QByteArray> &names);

    // The file's text for names of the folder desktop, and back. Decode
    // throws HideRecordError with the reason alone (no file named).
    static QByteArray Encode(const QByteArray &desktop, const std::vector<QByteArray> &names);
    static std::vector<QByteArray> Decode(const QByteArray &text, const QByteArray &desktop);

    // Whether name is one Hide all can have given an entry: a plain file
    // name of one leading "." before a byte that is no ".", whose visible
    // form the listing shows.
    static bool IsRecordableName(const QByteArray &name);

private:
    QByteArray FileName() const;
    QString Shown() const;
    [[noreturn]] void Fail(const QString &reason, bool leftAlone) const;

    QByteArray mDesktop;
    QByteArray mStateFolder;
};
