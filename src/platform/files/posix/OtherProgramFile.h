#pragma once

#include <QByteArray>
#include <optional>

// A settings file that belongs to another program (a desktop's file of icon
// places), read and replaced with the care Hushtray gives its own state
// files: the file itself is never followed when it is a link, it is read
// whole or not at all, and it is replaced atomically (a temporary file in the
// same folder, flushed to disk, renamed over it) keeping its mode, so that
// the program reads the old contents or the new ones, never a part.
//
// Failures raise IOException.
namespace OtherProgramFile {

// Larger files are no settings file.
constexpr qint64 kMaxBytes = qint64(16) * 1024 * 1024;

// The contents of the regular file at path, or nothing when there is none.
// A link, a folder or anything else that is no regular file is refused.
std::optional<QByteArray> Read(const QByteArray &path);

// Replaces the regular file at path with contents (creates it, mode 0600,
// when there is none). A link or anything else that is no regular file
// there is refused and left alone.
void Replace(const QByteArray &path, const QByteArray &contents);

} // namespace OtherProgramFile
