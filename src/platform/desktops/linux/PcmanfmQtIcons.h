#pragma once

#include "platform/desktops/linux/IniDesktopIcons.h"

// The desktop of pcmanfm-qt ("pcmanfm-qt --desktop", LXQt's desktop).
//
// It keeps the places the person gave icons in
// <config>/pcmanfm-qt/<profile>/desktop-items-0.conf, a QSettings INI file:
// one group per file name of the Desktop folder (escaped as QSettings
// escapes keys: "%20" for a space, "%UXXXX" past Latin-1), key "pos" with
// the item's top left corner, "@Point(x y)". It reads the file only when
// its desktop starts, and forgets the place of an item that disappears in
// memory only; whether it shows hidden files is "ShowHidden" in the
// "[Desktop]" group of the profile's settings.conf.
//
// It is made to read its file again by turning its desktop off and on
// ("--desktop-off", then its own command line, "--desktop"): the icons go
// and come back once.
class PcmanfmQtIcons : public IniDesktopIcons {
public:
    // The desktop in the profile folder profileFolder
    // (<config>/pcmanfm-qt/<profile>); process may be null (then nothing
    // is stopped or started).
    PcmanfmQtIcons(QByteArray profileFolder, std::unique_ptr<DesktopProcess> process);

    // The running "pcmanfm-qt --desktop" of this user and display, or nullptr.
    static std::unique_ptr<PcmanfmQtIcons> Running();

    QByteArray Name() const override { return "pcmanfm-qt"; }
    bool ShowsHiddenFiles() const override;
    QByteArray PlacesFile() const override;

    // A file name as QSettings writes it as a group name, and back.
    static QByteArray Escaped(const QByteArray &utf8Name);
    static QByteArray Unescaped(const QByteArray &headerName);

protected:
    std::optional<QByteArray> GroupOf(const QByteArray &folder,
                                      const QByteArray &name) const override;
    QByteArray HeaderNameOf(const QByteArray &group) const override;
    QByteArray GroupOfHeader(const QByteArray &headerName) const override;
    QList<QByteArray> PlaceKeys() const override;
    bool Stop(const DesktopProcess &process) const override;

private:
    QByteArray mProfileFolder;
};
