#pragma once

#include "platform/desktops/linux/IniDesktopIcons.h"

// The desktop of XFCE, xfdesktop.
//
// It keeps the places of all its icons in
// <config>/xfce4/desktop/icons.screen0-<W>x<H>.rc (W x H: the work area),
// an XfceRc file it writes anew, whole, a second after any change, from the
// icons it shows at that moment; icons.screen.latest.rc links to the last
// one written. One group per item, named by the item's full path as raw
// bytes between brackets (a "]" or a line end in the path cannot be kept
// there), keys "row" and "col". It reads the places when it starts; an item
// renamed back onto the Desktop while it runs gets the first free cell.
// Whether it shows hidden files is the xfconf property
// /desktop-icons/show-hidden-files of the channel xfce4-desktop, kept in
// <config>/xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml.
//
// It is made to read its places again by stopping it ("xfdesktop --quit",
// which writes what it shows) and starting it again after the file is
// written: the desktop goes and comes back once.
class XfdesktopIcons : public IniDesktopIcons {
public:
    // The desktop with its configuration in configHome; process may be
    // null (then nothing is stopped or started).
    XfdesktopIcons(QByteArray configHome, std::unique_ptr<DesktopProcess> process);

    // The running xfdesktop of this user and display, or nullptr.
    static std::unique_ptr<XfdesktopIcons> Running();

    QByteArray Name() const override { return "xfdesktop"; }
    bool ShowsHiddenFiles() const override;
    // The file icons.screen.latest.rc links to, else the newest
    // icons.screen0-*.rc; empty when there is none.
    QByteArray PlacesFile() const override;

    // Whether the xfconf channel file at path sets
    // /desktop-icons/show-hidden-files; nothing when it does not say.
    static std::optional<bool> ShowHiddenSetting(const QByteArray &path);

protected:
    std::optional<QByteArray> GroupOf(const QByteArray &folder,
                                      const QByteArray &name) const override;
    QByteArray HeaderNameOf(const QByteArray &group) const override;
    QByteArray GroupOfHeader(const QByteArray &headerName) const override;
    QList<QByteArray> PlaceKeys() const override;
    bool Stop(const DesktopProcess &process) const override;

private:
    QByteArray mConfigHome;
};
