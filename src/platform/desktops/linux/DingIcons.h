#pragma once

#include "platform/desktops/DesktopIcons.h"

class DesktopProcess;

// The desktop of GNOME's "Desktop Icons NG" extension (DING,
// ding@rastersoft.com): a gjs program the extension starts ("ding.js").
//
// It keeps each icon's place in GIO metadata by path
// (metadata::nautilus-icon-position), which the metadata daemon keeps under
// the name while the item is hidden: nothing to read or write here. It
// shows hidden files when GTK's file chooser does, the key show-hidden of
// org.gtk.Settings.FileChooser, which Ctrl+H in a GTK file dialog (and on
// DING's desktop) switches.
class DingIcons : public DesktopIcons {
public:
    explicit DingIcons(std::unique_ptr<DesktopProcess> process);
    ~DingIcons() override;

    // The running DING of this user and display, or nullptr.
    static std::unique_ptr<DingIcons> Running();

    QByteArray Name() const override { return "DING"; }
    bool ShowsHiddenFiles() const override;
    HiddenFilesSwitch HiddenFilesSwitchedBy() const override {
        return HiddenFilesSwitch::GtkFileChooser;
    }
    Places Read(const QByteArray &, const std::vector<QByteArray> &) const override { return {}; }
    void PutBack(const QByteArray &, const Places &) override {}

private:
    std::unique_ptr<DesktopProcess> mProcess;
};
