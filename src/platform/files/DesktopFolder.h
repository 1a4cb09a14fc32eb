#pragma once

#include "platform/files/FolderListing.h"

#include <QByteArray>

// The user's Desktop folder, as the desktop environment defines it (the XDG
// user directories).
namespace DesktopFolder {

// The path of the user's Desktop folder, as raw bytes. It may not exist.
QByteArray Location();

// Reads the folder at path as a Desktop folder. Throws DesktopFolderError when
// it does not exist, cannot be read, is no folder, or is the user's home
// folder or one of its parents (a desktop location that falls back to the home
// folder must never have the home folder's entries hidden).
FolderListing Open(const QByteArray &path);

// Open(Location()).
FolderListing Open();

// Which folder a path leads to (links followed): its device and inode
// numbers. Two readings of the same path that give different identities
// mean the path points elsewhere now (a Desktop that is a link, pointed at
// another folder).
struct FolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FolderIdentity &other) const = default;
};
// The identity of the folder at path; a default one (all zero) when it
// cannot be reached.
FolderIdentity IdentityOf(const QByteArray &path);

// The absolute path of the folder at path with every link, "." and ".."
// resolved, as raw bytes: one Desktop folder has one canonical path however
// it is reached. Throws IOException when the folder cannot be reached.
QByteArray CanonicalPath(const QByteArray &path);

} // namespace DesktopFolder
