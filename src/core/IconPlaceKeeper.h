#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

class DesktopIcons;

// Keeps the places of the Desktop's icons across a hide and a show.
//
// The desktop forgets where an item stood when it disappears, and may
// rewrite its own file while the item is hidden; so before hiding, the
// places the desktop keeps for the items are copied into a small file of
// Hushtray's own in the state folder, one per Desktop folder
// (icon-places-<hash>.json, beside the hide record). After showing, the
// places of exactly the items just shown are taken out of it, written back
// into the desktop's file and the desktop is reloaded once; the places of
// every other item, as the desktop or the person left them, stay.
//
// Places are a help, never a condition: a failure is written to the system
// log and the hide or show goes on.
class IconPlaceKeeper {
public:
    // The running desktop (nothing happens without one) and the user's
    // state folder.
    IconPlaceKeeper();
    // For tests: a given desktop (may be null) and state folder.
    IconPlaceKeeper(std::unique_ptr<DesktopIcons> desktop, QByteArray stateFolder);
    ~IconPlaceKeeper();
    IconPlaceKeeper(const IconPlaceKeeper &) = delete;
    IconPlaceKeeper &operator=(const IconPlaceKeeper &) = delete;

    // Call with the (visible) names of the items of desktopFolder about to
    // be hidden.
    static void BeforeHide(const QByteArray &desktopFolder, const std::vector<QByteArray> &names);
    // Call with the (visible) names of the items of desktopFolder just shown,
    // once after the whole run.
    static void AfterShow(const QByteArray &desktopFolder, const std::vector<QByteArray> &names);

    // What the two calls do, with this keeper's desktop and state folder.
    // False when something failed (and was logged).
    bool Keep(const QByteArray &desktopFolder, const std::vector<QByteArray> &names);
    bool PutBack(const QByteArray &desktopFolder, const std::vector<QByteArray> &names);

    // The file name of the places kept for desktopFolder (its canonical path).
    static QByteArray FileName(const QByteArray &canonicalFolder);
    static constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;

private:
    DesktopIcons *Desktop();

    bool mLookedForDesktop = false;
    std::unique_ptr<DesktopIcons> mDesktop;
    QByteArray mStateFolder;
};
