#pragma once

#include <QByteArray>
#include <map>
#include <memory>
#include <vector>

// The desktop program that draws the icons of the Desktop folder, as far as
// Hushtray must know it: where it keeps the place of each icon, whether it
// shows hidden files, and how it is made to read the places again.
//
// A desktop forgets the place of an item that disappears (it is hidden) and
// puts it somewhere free when it comes back. The places it kept are read
// before hiding and written back after showing; only those items' entries
// in the desktop's file change, every other line stays as it was.
//
// A place is the desktop's own text for it (its file's values), opaque to
// the callers: it goes back only to the same desktop.
class DesktopIcons {
public:
    // Item name -> the desktop's text of its place.
    using Places = std::map<QByteArray, QByteArray>;

    virtual ~DesktopIcons() = default;
    DesktopIcons(const DesktopIcons &) = delete;
    DesktopIcons &operator=(const DesktopIcons &) = delete;

    // The desktop program that runs for this user on this display and draws
    // the icons, or nullptr when none that Hushtray knows does (then nothing
    // is read, written or restarted).
    static std::unique_ptr<DesktopIcons> Running();

    // A short name of the desktop program ("pcmanfm-qt", "xfdesktop",
    // "plasmashell", "DING").
    virtual QByteArray Name() const = 0;

    // Whether the desktop shows hidden files: hiding then changes nothing
    // that can be seen.
    virtual bool ShowsHiddenFiles() const = 0;
    // Where the person switches that: the desktop's own settings, or GTK's
    // file chooser setting (org.gtk.Settings.FileChooser show-hidden, which
    // Ctrl+H in a file dialog switches).
    enum class HiddenFilesSwitch { DesktopSettings, GtkFileChooser };
    virtual HiddenFilesSwitch HiddenFilesSwitchedBy() const {
        return HiddenFilesSwitch::DesktopSettings;
    }

    // The places the desktop keeps for the entries names (file names) of the
    // folder; names it keeps no place for are left out. Throws IOException
    // when its file exists but cannot be read.
    virtual Places Read(const QByteArray &folder, const std::vector<QByteArray> &names) const = 0;

    // Writes places back into the desktop's file (every other line stays
    // byte for byte) and has the desktop show them: the desktop is reloaded
    // once, whatever the number of places. Throws IOException when the file
    // cannot be written.
    virtual void PutBack(const QByteArray &folder, const Places &places) = 0;

protected:
    DesktopIcons() = default;
};
