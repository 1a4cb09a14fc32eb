#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Sync clients that leave hidden files out: an item hidden inside such a
// folder is deleted on the server and on the person's other devices.
namespace SyncedFolders {

struct Sync {
    // The client's name ("Nextcloud", "ownCloud").
    QString client;
    // The synced folder that holds the path.
    QString folder;
};

// The sync folder of a client whose settings leave hidden files out and
// that holds path (or is path), if any. Reads the clients' own settings
// files in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config); a missing or unreadable file counts as no sync.
std::optional<Sync> WithoutHiddenFiles(const QByteArray &path);

} // namespace SyncedFolders
