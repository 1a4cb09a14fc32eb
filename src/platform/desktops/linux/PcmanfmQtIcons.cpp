/*
 * Adapts pcmanfm-qt's desktop to the IniDesktopIcons base. Running finds the "pcmanfm-qt
 * --desktop" process and picks its profile folder, which holds both the places file and
 * settings.conf. Escaped and Unescaped turn a file name into a QSettings group header and back,
 * and the HeaderNameOf and GroupOfHeader overrides pass through to them. Unescaped is also the
 * decoder IniLines applies to headers when a setting is read. Stop asks the program to turn its
 * desktop off, naming the profile it runs with.
 */
#include "platform/desktops/linux/PcmanfmQtIcons.h"

#include "platform/desktops/linux/DesktopProcess.h"
#include "platform/desktops/linux/IniLines.h"
#include "platform/files/posix/OtherProgramFile.h"

#include <QString>

namespace {

// Only ASCII letters, digits, "_", "-" and "." pass through unescaped; anything else, space and
// "%" included, becomes a %-escape.
bool IsPlain(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

bool IsValidUtf8(const QByteArray &bytes) {
    // A round trip through QString: decoding replaces invalid sequences, so re-encoding differs
    // from the input exactly when the bytes are not valid UTF-8.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

QByteArray Hex(unsigned value, int digits) {
    // Upper-case hex padded on the left: Hex(0x20, 2) is "20" and Hex(0xE9, 4) is "00E9".
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

// The value of key in group of a QSettings INI file, if the file is there.
std::optional<QByteArray> SettingOf(const QByteArray &path, const QByteArray &group,
                                    const QByteArray &key) {
    const std::optional<QByteArray> text = OtherProgramFile::Read(path);
    // A file that cannot be read gives nothing, the same as a missing key, so the caller moves on
    // to its fallback.
    if (!text)
        return std::nullopt;
    // Headers are decoded the way the desktop's own file is, so "[Desktop]" is found as group
    // "Desktop".
    const IniLines lines(*text, &PcmanfmQtIcons::Unescaped);
    return lines.Value(group, key);
}

} // namespace

PcmanfmQtIcons::PcmanfmQtIcons(QByteArray profileFolder, std::unique_ptr<DesktopProcess> process)
    : IniDesktopIcons(std::move(process)), mProfileFolder(std::move(profileFolder)) {}

std::unique_ptr<PcmanfmQtIcons> PcmanfmQtIcons::Running() {
    std::unique_ptr<DesktopProcess> process = DesktopProcess::Find("pcmanfm-qt", {"--desktop"});
    if (!process)
        return nullptr;
    QByteArray profile = process->Option("profile");
    // Any profile value that could not be one folder name below pcmanfm-qt (empty, containing "/",
    // "." or "..") is replaced by "default".
    if (profile.isEmpty() || profile.contains('/') || profile == "." || profile == "..")
        profile = "default";
    const QByteArray folder = process->ConfigHome() + "/pcmanfm-qt/" + profile;
    return std::make_unique<PcmanfmQtIcons>(folder, std::move(process));
}

bool PcmanfmQtIcons::ShowsHiddenFiles() const {
    // The profile's own settings, else the system's defaults for it.
    std::optional<QByteArray> value;
    // An exception while reading either file counts as hidden files not shown.
    try {
        value = SettingOf(mProfileFolder + "/settings.conf", "Desktop", "ShowHidden");
        if (!value) {
            // The profile name is the last part of the folder, so ".../pcmanfm-qt/lxqt" looks in
            // "/etc/xdg/pcmanfm-qt/lxqt/settings.conf".
            const QByteArray profile = mProfileFolder.mid(mProfileFolder.lastIndexOf('/') + 1);
            value = SettingOf("/etc/xdg/pcmanfm-qt/" + profile + "/settings.conf", "Desktop",
                              "ShowHidden");
        }
    } catch (const std::exception &) {
        return false;
    }
    // Only "true" in any case counts; a missing value or any other text means hidden files are not
    // shown.
    return value && value->toLower() == "true";
}

QByteArray PcmanfmQtIcons::PlacesFile() const {
    return mProfileFolder + "/desktop-items-0.conf";
}

QByteArray PcmanfmQtIcons::Escaped(const QByteArray &utf8Name) {
    const QString name = QString::fromUtf8(utf8Name);
    // QSettings keeps "General" for its own keys without a group.
    if (name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return '%' + utf8Name;
    QByteArray escaped;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // "/" is written as a backslash, since QSettings uses "/" to separate nested groups.
        if (u == '/')
            escaped += '\\';
        else if (IsPlain(u))
            escaped += char(u);
        else if (u <= 0xFF)
            escaped += '%' + Hex(u, 2);
        else
            escaped += "%U" + Hex(u, 4);
    }
    return escaped;
}

QByteArray PcmanfmQtIcons::Unescaped(const QByteArray &headerName) {
    // Spaces around the name go first, so "[ General ]" also stands for no group.
    const QByteArray trimmed = headerName.trimmed();
    // "[General]" holds the keys of no group.
    if (trimmed.compare("general", Qt::CaseInsensitive) == 0)
        return {};
    if (trimmed.compare("%general", Qt::CaseInsensitive) == 0)
        return trimmed.mid(1);
    QString name;
    for (qsizetype i = 0; i < trimmed.size();) {
        const char c = trimmed.at(i);
        if (c == '\\') {
            name += QLatin1Char('/');
            ++i;
            continue;
        }
        // A trailing "%", or any byte other than "%" and "\", is taken as the Latin-1 character of
        // that byte.
        if (c != '%' || i + 1 >= trimmed.size()) {
            name += QLatin1Char(c);
            ++i;
            continue;
        }
        const bool wide = trimmed.at(i + 1) == 'U';
        const qsizetype first = wide ? i + 2 : i + 1;
        const int digits = wide ? 4 : 2;
        bool ok = first + digits <= trimmed.size();
        const ushort code = ok ? trimmed.mid(first, digits).toUShort(&ok, 16) : 0;
        // When too few characters follow or they are not hex, the "%" is kept as is and decoding
        // goes on at the next byte, so "%zz" stays "%zz" while "%U20AC" gives "€".
        if (!ok) {
            name += QLatin1Char('%');
            ++i;
            continue;
        }
        name += QChar(code);
        i = first + digits;
    }
    return name.toUtf8();
}

std::optional<QByteArray> PcmanfmQtIcons::GroupOf(const QByteArray &,
                                                  const QByteArray &name) const {
    // The desktop turns a name into text before it looks for its group: a
    // name that is no valid UTF-8 has no group of its own there.
    if (name.isEmpty() || !IsValidUtf8(name))
        return std::nullopt;
    // The group name is the file name unchanged; HeaderNameOf turns it into header text.
    return name;
}

QByteArray PcmanfmQtIcons::HeaderNameOf(const QByteArray &group) const {
    return Escaped(group);
}

QByteArray PcmanfmQtIcons::GroupOfHeader(const QByteArray &headerName) const {
    return Unescaped(headerName);
}

QList<QByteArray> PcmanfmQtIcons::PlaceKeys() const {
    // An item's place is held in this one key, written as "@Point(x y)".
    return {"pos"};
}

bool PcmanfmQtIcons::Stop(const DesktopProcess &process) const {
    QList<QByteArray> arguments{"--desktop-off"};
    const QByteArray profile = process.Option("profile");
    // The profile option is passed on only when the running process had one, so the request names
    // the same profile the desktop runs with.
    if (!profile.isEmpty())
        arguments.append("--profile=" + profile);
    // Without windows of its own the program ends with its desktop; with
    // some it goes on, its desktop off.
    return process.Ask(arguments, 5000);
}
