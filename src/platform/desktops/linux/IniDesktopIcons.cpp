#include "platform/desktops/linux/IniDesktopIcons.h"

#include "platform/desktops/linux/DesktopProcess.h"
#include "platform/desktops/linux/IniLines.h"
#include "platform/files/posix/OtherProgramFile.h"
#include "platform/session/SystemLog.h"

#include <QFile>
#include <cstdlib>

IniDesktopIcons::IniDesktopIcons(std::unique_ptr<DesktopProcess> process)
    : mProcess(std::move(process)) {}

IniDesktopIcons::~IniDesktopIcons() = default;

bool IniDesktopIcons::Shows(const QByteArray &folder) const {
    if (!mProcess)
        return true;
    // One folder has one canonical path however it is written.
    const auto canonical = [](const QByteArray &path) {
        char *resolved = ::realpath(path.constData(), nullptr);
        if (resolved == nullptr)
            return path;
        QByteArray result(resolved);
        std::free(resolved);
        return result;
    };
    return canonical(folder) == canonical(mProcess->DesktopFolder());
}

DesktopIcons::Places IniDesktopIcons::Read(const QByteArray &folder,
                                           const std::vector<QByteArray> &names) const {
    Places places;
    const QByteArray path = PlacesFile();
    if (path.isEmpty() || !Shows(folder))
        return places;
    const std::optional<QByteArray> text = OtherProgramFile::Read(path);
    if (!text)
        return places;
    const IniLines lines(*text, [this](const QByteArray &header) { return GroupOfHeader(header); });
    for (const QByteArray &name : names) {
        const std::optional<QByteArray> group = GroupOf(folder, name);
        if (!group)
            continue;
        QByteArray place;
        for (const QByteArray &key : PlaceKeys()) {
            const std::optional<QByteArray> value = lines.Value(*group, key);
            if (!value) {
                place.clear();
                break;
            }
            place += key + '=' + *value + '\n';
        }
        if (!place.isEmpty())
            places.emplace(name, place);
    }
    return places;
}

void IniDesktopIcons::Write(const QByteArray &folder, const Places &places) const {
    const QByteArray path = PlacesFile();
    if (path.isEmpty() || places.empty())
        return;
    const QByteArray before = OtherProgramFile::Read(path).value_or(QByteArray());
    IniLines lines(before, [this](const QByteArray &header) { return GroupOfHeader(header); });
    const QList<QByteArray> keys = PlaceKeys();
    for (const auto &[name, place] : places) {
        const std::optional<QByteArray> group = GroupOf(folder, name);
        if (!group)
            continue;
        for (const QByteArray &line : place.split('\n')) {
            const qsizetype equals = line.indexOf('=');
            // Only the keys of a place, and no value that would end the line.
            if (equals <= 0 || !keys.contains(line.left(equals)) || line.contains('\r'))
                continue;
            lines.SetValue(*group, HeaderNameOf(*group), line.left(equals), line.mid(equals + 1));
        }
    }
    const QByteArray after = lines.Text();
    if (after != before)
        OtherProgramFile::Replace(path, after);
}

void IniDesktopIcons::PutBack(const QByteArray &folder, const Places &places) {
    if (places.empty() || !Shows(folder))
        return;
    if (!mProcess) {
        Write(folder, places);
        return;
    }
    if (!Stop(*mProcess)) {
        SystemLog::Write(QStringLiteral("%1 did not stop; its icons keep the places it gave them.")
                             .arg(QString::fromLatin1(Name())));
    }
    // Written also when the desktop did not stop: it reads the file at its
    // next start.
    try {
        Write(folder, places);
    } catch (...) {
        mProcess->StartAgain();
        throw;
    }
    // A desktop that still runs takes this as a request to show its icons
    // again; one that ended starts anew and reads its file.
    if (!mProcess->StartAgain())
        SystemLog::Write(
            QStringLiteral("%1 could not be started again.").arg(QString::fromLatin1(Name())));
}
