#include "platform/desktops/linux/IniDesktopIcons.h"

#include "platform/desktops/linux/DesktopProcess.h"
#include "platform/desktops/linux/IniLines.h"
#include "platform/files/posix/OtherProgramFile.h"
#include "platform/session/SystemLog.h"

#include <QFile>
#include <QThread>
#include <atomic>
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

namespace {

// How long a desktop asked to stop is given to end. A desktop on a loaded
// machine may write its file for seconds before it goes; pcmanfm-qt with
// windows of its own does not end at all, its desktop off.
constexpr std::chrono::milliseconds kEndWait{5000};
std::atomic<std::chrono::milliseconds::rep> endWaitMs{0};

int EndWaitMs() {
    const auto set = endWaitMs.load();
    return static_cast<int>(set > 0 ? set : kEndWait.count());
}

} // namespace

void IniDesktopIcons::SetEndWait(std::chrono::milliseconds wait) {
    endWaitMs.store(wait.count());
}

void IniDesktopIcons::PutBack(const QByteArray &folder, const Places &places) {
    if (places.empty() || !Shows(folder))
        return;
    if (!mProcess) {
        Write(folder, places);
        return;
    }
    const QString name = QString::fromLatin1(Name());
    const int waitMs = EndWaitMs();
    // Until the old desktop has ended it still takes requests: a start sent
    // meanwhile would reach it and end with it, leaving no desktop. So it is
    // started again only once it has ended, waited for on the process itself.
    const bool stopped = Stop(*mProcess);
    const bool ended = stopped && mProcess->WaitForEnd(waitMs);
    if (!stopped) {
        SystemLog::Write(
            QStringLiteral("%1 did not stop; its icons keep the places it gave them.").arg(name));
    } else if (!ended) {
        SystemLog::Write(QStringLiteral("%1 did not end within %2 ms of being asked to stop; it "
                                        "is asked to show its icons again.")
                             .arg(name)
                             .arg(waitMs));
    }
    // Written also when the desktop did not stop: it reads the file at its
    // next start.
    try {
        Write(folder, places);
    } catch (...) {
        mProcess->StartAgain();
        throw;
    }
    // A desktop that still runs (pcmanfm-qt with windows of its own) takes
    // this as a request to show its icons again; one that ended starts anew
    // and reads its file.
    if (!mProcess->StartAgain())
        SystemLog::Write(QStringLiteral("%1 could not be started again.").arg(name));
    if (!stopped || ended)
        return;
    // One that was still running may have been ending after all, and taken
    // the request with it. Once it has ended, a desktop must run: else it is
    // started here, its file written again (it may have written its own on
    // the way out).
    if (!mProcess->WaitForEnd(waitMs))
        return;
    for (int check = 0; check < 5; ++check) {
        if (!mProcess->SameProgramRuns()) {
            try {
                Write(folder, places);
            } catch (...) {
                // The places are a help; the desktop is what counts.
            }
            SystemLog::Write(QStringLiteral("%1 ended after it was asked to show its icons "
                                            "again; it is started anew.")
                                 .arg(name));
            if (!mProcess->StartAgain())
                SystemLog::Write(QStringLiteral("%1 could not be started again.").arg(name));
            return;
        }
        // A start that hands its request over is gone in a moment: a desktop
        // must be there a little while to count.
        QThread::msleep(100);
    }
}
