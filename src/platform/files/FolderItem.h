#pragma once

#include "platform/files/ItemIdentity.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class FolderHandle;

// One entry of a folder on the file system, named by the raw bytes of its file
// name: a name that is not valid text still reaches the disk byte for byte.
//
// The item keeps its folder open, so every test and rename works relative to
// that folder (never through a path that could be swapped meanwhile) and a
// symbolic link is examined and renamed itself, never its target. Items are
// shared between the list's rows and the bulk operations:
// std::shared_ptr<FolderItem>.
//
// Failures raise IOException.
class FolderItem {
public:
    // What the folder enumeration already told about the entry, so that
    // listing a folder needs no extra system call per entry.
    enum class Kind : unsigned char { Unknown, Folder, Link, Other };

    // The longest file name, in bytes, that Hushtray gives an entry.
    static constexpr int MaxNameBytes = 255;

    FolderItem(std::shared_ptr<const FolderHandle> folder, QByteArray name,
               Kind kind = Kind::Unknown, quint64 inode = 0);
    FolderItem(const FolderItem &) = delete;
    FolderItem &operator=(const FolderItem &) = delete;

    // The entry at path (which need not exist); its folder is opened. Throws
    // IOException when the folder cannot be opened or path names no entry
    // of a folder (empty, ".", "..", or ending in "/").
    static std::shared_ptr<FolderItem> FromPath(const QByteArray &path);

    // Whether the entry is there (a dangling link exists). Throws IOException
    // when the folder cannot be examined for another reason than the entry
    // being gone.
    bool Exists() const;

    // The entry's file name, as raw bytes.
    const QByteArray &Name() const { return mName; }

    // Renames the entry in place, within the same folder, never replacing an
    // existing entry (also when another program creates the target name at
    // the same moment). Throws IOException when the new name is not a plain
    // file name, is longer than MaxNameBytes, already exists, or the system
    // refuses the rename; the entry then keeps its old name.
    void SetName(const QByteArray &newName);

    // True for a folder, or a link to one. A dangling link is no folder.
    bool Directory() const;

    // The entry's inode number as the folder enumeration told it, which a
    // rename keeps: it tells the entry apart from another one given its name
    // later. 0 when not known.
    quint64 ListedInode() const { return mInode; }
    // The inode number of the entry of this name now (a link's own); 0 when
    // there is no such entry. Throws IOException when it cannot be examined.
    quint64 CurrentInode() const;
    // What tells the entry of this name now (a link itself) from another one
    // given that name later; its inode number is 0 where the file system
    // keeps no numbers an entry can be known by (see ItemIdentity). Nothing
    // when there is no such entry. Throws IOException when it cannot be
    // examined.
    std::optional<ItemIdentity> Identity() const;
    // Whether the file system of the item's folder keeps the numbers of its
    // entries (Identity gives more than a name there).
    bool FolderKeepsIdentities() const;

    // The name the desktop shows for the entry: for a launcher (a file ending
    // in ".desktop") its Name entry for the user's language, otherwise the file
    // name decoded for display.
    QString DisplayName() const;

    // Whether the display name of an entry of this file name is read from
    // its contents (a launcher: a name ending in ".desktop").
    static bool NameShownFromContents(const QByteArray &name);

    // True for a link, or an entry whose kind the folder enumeration did not
    // tell: what it is may change without the entry itself changing.
    bool MayBeLink() const { return mKind == Kind::Link || mKind == Kind::Unknown; }

    // The folder's path and the entry's full path, as raw bytes.
    QByteArray FolderPath() const;
    // The absolute path of the item's folder with every link resolved, as it
    // is now: where renames of the item happen, whatever path listed it.
    QByteArray FolderCanonicalPath() const;
    QByteArray NativePath() const;

    // The full path decoded for messages and display.
    QString Path() const;

    // Makes every rename take the path used where the file system refuses the
    // kernel's no-replace rename (link and unlink for files, check then rename
    // for folders). Only tests switch this on.
    static void SetNoReplaceFallbackForced(bool forced);
    static bool NoReplaceFallbackForced();
    // Makes Identity pass over the birth time, as on a file system that does
    // not tell it, so that the inode's generation is looked for. Only tests
    // switch this on.
    static void SetBirthTimeIgnoredForTesting(bool ignored);

private:
    // The name after a rename, written over the old one where it fits.
    void TakeName(const QByteArray &newName);

    std::shared_ptr<const FolderHandle> mFolder;
    QByteArray mName;
    Kind mKind;
    quint64 mInode;
};
