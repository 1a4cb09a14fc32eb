#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

// Tells when the entries of one folder change: added, removed or renamed
// entries, and launchers (whose display name comes from their contents)
// written anew. Folders among the entries are not entered, and link targets
// elsewhere are not followed.
//
// The answer is never "unchanged" unless the folder really is watched and
// nothing happened to it: a folder that cannot be watched, that was removed
// or moved away, a path that leads to another folder now (a link pointed
// elsewhere), or changes the system dropped because too many came at once,
// all count as a change. A folder on a file system whose changes the system
// does not all hear of (FUSE mounts, network file systems) is never watched.
class FolderWatcher {
public:
    FolderWatcher();
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher &) = delete;
    FolderWatcher &operator=(const FolderWatcher &) = delete;

    // Watches the folder at path (raw bytes) from now on, in place of any
    // folder watched before; watching the same folder again keeps what was
    // seen. False when the folder cannot be watched.
    bool Watch(const QByteArray &path);
    // Stops watching.
    void Stop();
    bool IsWatching() const;
    // The folder being watched (empty when none).
    QByteArray Path() const;

    // Forgets the changes seen so far: ChangedSinceMark() speaks of what
    // happens from this call on. A listing made right after Mark() shows
    // every change before it.
    void Mark();
    // Whether the folder may have changed since the last Mark() (also true
    // before the first Mark() and whenever the folder is not watched).
    bool ChangedSinceMark();
    // As ChangedSinceMark, without looking whether the path still leads to
    // the watched folder: for a caller that has just looked itself.
    bool EventsSinceMark();

    // Called from the event loop soon after the folder changed; changes that
    // come in a burst may make several calls.
    std::function<void()> Changed;

private:
    struct State;
    std::unique_ptr<State> d;
};
