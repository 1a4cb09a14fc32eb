/*
 * Supplies the xfdesktop parts of IniDesktopIcons. It finds the running process and its
 * configuration home, and reads the show-hidden-files property from the user's xfconf channel
 * file, falling back to the one under /etc/xdg. It picks the places file, first through the latest
 * link and otherwise as the newest matching file. It names each item's group by its full path with
 * keys row and col. It stops the process with --quit.
 */
#include "platform/desktops/linux/XfdesktopIcons.h"

#include "platform/desktops/linux/DesktopProcess.h"
#include "platform/files/FileNameText.h"
#include "platform/files/posix/OtherProgramFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <unistd.h>

namespace {

// xfdesktop reads its file a line at a time into a buffer of LINE_MAX
// bytes: a longer header would be cut.
constexpr qsizetype kLongestHeader = 2000;

// Needed because the directory glob "icons.screen0-*.rc" also admits names that are not of the
// form screen0-<W>x<H>.
bool IsPlacesFileName(const QString &name) {
    static const QRegularExpression pattern(QStringLiteral("^icons\\.screen0-\\d+x\\d+\\.rc$"));
    return pattern.match(name).hasMatch();
}

} // namespace

XfdesktopIcons::XfdesktopIcons(QByteArray configHome, std::unique_ptr<DesktopProcess> process)
    : IniDesktopIcons(std::move(process)), mConfigHome(std::move(configHome)) {}

// Null when no xfdesktop process is found. The configuration home comes from that process, not
// from this one.
std::unique_ptr<XfdesktopIcons> XfdesktopIcons::Running() {
    std::unique_ptr<DesktopProcess> process = DesktopProcess::Find("xfdesktop");
    if (!process)
        return nullptr;
    const QByteArray configHome = process->ConfigHome();
    return std::make_unique<XfdesktopIcons>(configHome, std::move(process));
}

std::optional<bool> XfdesktopIcons::ShowHiddenSetting(const QByteArray &path) {
    std::optional<QByteArray> text;
    try {
        text = OtherProgramFile::Read(path);
    } catch (const std::exception &) {
        // An unreadable file, or one that throws, counts as not saying anything.
        return std::nullopt;
    }
    if (!text)
        return std::nullopt;
    QXmlStreamReader xml(*text);
    // names is a stack with one name per open element. Any element other than property pushes an
    // empty name, which stands for the root channel element.
    QStringList names;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() != QLatin1String("property")) {
                names.append(QString());
                continue;
            }
            const QXmlStreamAttributes attributes = xml.attributes();
            names.append(attributes.value(QLatin1String("name")).toString());
            // Matches only property name="show-hidden-files" directly inside property
            // name="desktop-icons" directly under the root. The value is compared to "true"
            // ignoring case, and anything else is false.
            if (names == QStringList{QString(), QStringLiteral("desktop-icons"),
                                     QStringLiteral("show-hidden-files")}) {
                return attributes.value(QLatin1String("value")).toString().toLower() ==
                       QLatin1String("true");
            }
        } else if (token == QXmlStreamReader::EndElement && !names.isEmpty()) {
            names.removeLast();
        }
    }
    return std::nullopt;
}

bool XfdesktopIcons::ShowsHiddenFiles() const {
    const QByteArray channel = "xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml";
    // The user's file wins whenever it sets the property. Otherwise the system file decides, and
    // when neither says anything the answer is false.
    if (const std::optional<bool> own = ShowHiddenSetting(mConfigHome + '/' + channel))
        return *own;
    return ShowHiddenSetting("/etc/xdg/" + channel).value_or(false);
}

QByteArray XfdesktopIcons::PlacesFile() const {
    const QByteArray folder = mConfigHome + "/xfce4/desktop";
    QByteArray target(4096, '\0');
    const QByteArray latest = folder + "/icons.screen.latest.rc";
    const ssize_t got =
        ::readlink(latest.constData(), target.data(), static_cast<std::size_t>(target.size()));
    // readlink writes no terminating NUL. A result that fills the whole buffer may be cut short,
    // so it is not used.
    if (got > 0 && got < target.size()) {
        target.truncate(got);
        // Only a file of the same folder, named as xfdesktop names them.
        const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
        // Accepts a relative target with no slash, or an absolute one whose directory is exactly
        // this folder. Any other target falls through to the listing.
        const bool here = !target.contains('/') || target.left(target.lastIndexOf('/')) == folder;
        if (here && IsPlacesFileName(FileNameText::Decode(name)))
            return folder + '/' + name;
    }
    QDir dir(FileNameText::Decode(folder));
    // Sorted by modification time, newest first. Links are left out.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("icons.screen0-*.rc")},
                                                  QDir::Files | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo &file : files) {
        if (IsPlacesFileName(file.fileName()))
            return folder + '/' + QFile::encodeName(file.fileName());
    }
    return {};
}

std::optional<QByteArray> XfdesktopIcons::GroupOf(const QByteArray &folder,
                                                  const QByteArray &name) const {
    QByteArray path = folder;
    // A lone "/" is never chopped. For example, "/home/u/Desktop/" with "a.txt" gives
    // "/home/u/Desktop/a.txt".
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    path += '/' + name;
    // A "]" would end the bracketed header early, and a line break would split it. A header longer
    // than kLongestHeader would be cut when xfdesktop reads it.
    if (name.isEmpty() || path.contains(']') || path.contains('\n') || path.contains('\r') ||
        path.size() > kLongestHeader)
        return std::nullopt;
    return path;
}

QByteArray XfdesktopIcons::HeaderNameOf(const QByteArray &group) const {
    // The header holds the group's bytes unchanged, in both directions.
    return group;
}

QByteArray XfdesktopIcons::GroupOfHeader(const QByteArray &headerName) const {
    return headerName;
}

QList<QByteArray> XfdesktopIcons::PlaceKeys() const {
    return {"row", "col"};
}

bool XfdesktopIcons::Stop(const DesktopProcess &process) const {
    // It writes what it shows on the way out; the file is ours once it ended.
    return process.Ask({"--quit"}, 5000);
}
