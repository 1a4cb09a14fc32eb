/*
 * Keeps where the desktop program placed items' icons while those items are hidden, so they can be
 * put back after a show. Keep reads the places of the named items from the running desktop. It
 * merges them into a JSON file in the state folder, named by a hash of the Desktop folder's
 * canonical path. PutBack takes the named items' places out of that file, rewrites the rest and
 * hands the taken places to the desktop. The file also records the desktop program's name, and
 * places of another program are discarded or ignored. Every failure is caught, logged and turned
 * into a false result.
 */
#include "core/IconPlaceKeeper.h"

#include "platform/desktops/DesktopIcons.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/FileNameText.h"
#include "platform/files/IOException.h"
#include "platform/files/StateFolder.h"
#include "platform/session/SystemLog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace {

const QString formatKey = QStringLiteral("format");
const QString versionKey = QStringLiteral("version");
const QString desktopKey = QStringLiteral("desktop");
const QString programKey = QStringLiteral("program");
const QString placesKey = QStringLiteral("places");
const QString formatName = QStringLiteral("hushtray icon places");
constexpr int kVersion = 1;

// Raw bytes as ASCII text (letters, digits, "-._~" and "/" stay).
QString Encoded(const QByteArray &bytes) {
    return QString::fromLatin1(bytes.toPercentEncoding("/"));
}

QByteArray Decoded(const QString &text) {
    // The text is expected to be the ASCII produced by Encoded, so toLatin1 keeps every byte of
    // it.
    return QByteArray::fromPercentEncoding(text.toLatin1());
}

// What the file holds: the program whose places they are and the places by
// item name.
struct Kept {
    QByteArray program;
    DesktopIcons::Places places;
};

// The kept places of folder; nothing kept when the file is missing, and a
// file that is not ours for that folder is reported (IOException) and left.
Kept ReadKept(const StateFolder &state, const QByteArray &fileName, const QByteArray &folder) {
    Kept kept;
    // Nothing to read (no file) gives an empty Kept: no program and no places.
    const std::optional<QByteArray> text = state.Read(fileName, IconPlaceKeeper::kMaxFileBytes);
    if (!text)
        return kept;
    // Text that is not a JSON object yields an empty object, which fails the format check below
    // and is reported.
    const QJsonObject object = QJsonDocument::fromJson(*text).object();
    // A file of another format, version or Desktop folder throws, and the caller leaves it
    // untouched.
    if (object.value(formatKey).toString() != formatName ||
        object.value(versionKey).toInt() != kVersion ||
        Decoded(object.value(desktopKey).toString()) != folder)
        throw IOException(
            EINVAL, "\"" + FileNameText::Decode(state.Path() + '/' + fileName).toStdString() +
                        "\" is no record of icon places of this Desktop; it is left as it is");
    kept.program = object.value(programKey).toString().toUtf8();
    const QJsonObject places = object.value(placesKey).toObject();
    // Names and places are both stored percent-encoded and decoded here. If two keys decode to the
    // same name, emplace keeps the first.
    for (auto it = places.begin(); it != places.end(); ++it)
        kept.places.emplace(Decoded(it.key()), Decoded(it.value().toString()));
    return kept;
}

void WriteKept(StateFolder &state, const QByteArray &fileName, const QByteArray &folder,
               const Kept &kept) {
    // No places left: the file is removed rather than written empty. PutBack relies on this once
    // its last entry is taken.
    if (kept.places.empty()) {
        state.Remove(fileName);
        return;
    }
    QJsonObject places;
    for (const auto &[name, place] : kept.places)
        places.insert(Encoded(name), Encoded(place));
    const QJsonObject object{{formatKey, formatName},
                             {versionKey, kVersion},
                             {desktopKey, Encoded(folder)},
                             {programKey, QString::fromUtf8(kept.program)},
                             {placesKey, places}};
    state.Write(fileName, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void Log(const char *what, const std::exception &error) {
    SystemLog::Write(QStringLiteral("Icon places %1: %2")
                         .arg(QLatin1String(what), QString::fromUtf8(error.what())));
}

} // namespace

// mLookedForDesktop stays false, so the running desktop is only looked up when Desktop() is first
// needed.
IconPlaceKeeper::IconPlaceKeeper() : mStateFolder(StateFolder::DefaultPath()) {}

IconPlaceKeeper::IconPlaceKeeper(std::unique_ptr<DesktopIcons> desktop, QByteArray stateFolder)
    : mLookedForDesktop(true), mDesktop(std::move(desktop)), mStateFolder(std::move(stateFolder)) {}

IconPlaceKeeper::~IconPlaceKeeper() = default;

void IconPlaceKeeper::BeforeHide(const QByteArray &desktopFolder,
                                 const std::vector<QByteArray> &names) {
    // A fresh keeper per call, so each call looks for the running desktop anew.
    IconPlaceKeeper().Keep(desktopFolder, names);
}

void IconPlaceKeeper::AfterShow(const QByteArray &desktopFolder,
                                const std::vector<QByteArray> &names) {
    IconPlaceKeeper().PutBack(desktopFolder, names);
}

QByteArray IconPlaceKeeper::FileName(const QByteArray &canonicalFolder) {
    // The folder's path may be long and hold any byte; its hash makes a
    // short, plain file name.
    const QByteArray hash =
        QCryptographicHash::hash(canonicalFolder, QCryptographicHash::Sha256).toHex();
    // The first 32 hex digits, 128 bits of the SHA-256, give names like "icon-places-<32
    // hex>.json".
    return "icon-places-" + hash.left(32) + ".json";
}

DesktopIcons *IconPlaceKeeper::Desktop() {
    if (!mLookedForDesktop) {
        // The lookup happens once per keeper; a null result is remembered too and not retried.
        mLookedForDesktop = true;
        mDesktop = DesktopIcons::Running();
    }
    return mDesktop.get();
}

bool IconPlaceKeeper::Keep(const QByteArray &desktopFolder, const std::vector<QByteArray> &names) {
    if (names.empty())
        return true;
    DesktopIcons *desktop = Desktop();
    if (desktop == nullptr)
        return true;
    try {
        const DesktopIcons::Places places = desktop->Read(desktopFolder, names);
        // The desktop knows no place for any of the names: the state folder is not opened and no
        // file is touched.
        if (places.empty())
            return true;
        const QByteArray folder = DesktopFolder::CanonicalPath(desktopFolder);
        const QByteArray fileName = FileName(folder);
        const std::unique_ptr<StateFolder> state = StateFolder::Open(mStateFolder, true);
        // A foreign or damaged file throws here and is caught below, so the hide goes on without
        // keeping places.
        Kept kept = ReadKept(*state, fileName, folder);
        // Places of another desktop program mean nothing to this one.
        if (kept.program != desktop->Name())
            kept = Kept{desktop->Name(), {}};
        for (const auto &[name, place] : places)
            kept.places[name] = place;
        WriteKept(*state, fileName, folder, kept);
    } catch (const std::exception &error) {
        Log("not kept", error);
        return false;
    }
    return true;
}

bool IconPlaceKeeper::PutBack(const QByteArray &desktopFolder,
                              const std::vector<QByteArray> &names) {
    if (names.empty())
        return true;
    // Declared outside the try, because the desktop is only told after the state folder has been
    // let go below.
    Kept taken;
    try {
        const QByteArray folder = DesktopFolder::CanonicalPath(desktopFolder);
        const QByteArray fileName = FileName(folder);
        // Most shows have nothing kept: no lock, no look for the desktop.
        if (!StateFolder::Contains(mStateFolder, fileName))
            return true;
        const std::unique_ptr<StateFolder> state = StateFolder::Open(mStateFolder, false);
        if (!state)
            return true;
        Kept kept = ReadKept(*state, fileName, folder);
        // The taken places carry the program that wrote them, checked against the running desktop
        // further down.
        taken.program = kept.program;
        for (const QByteArray &name : names) {
            const auto found = kept.places.find(name);
            // Names with no kept place, such as items shown that were never kept, are skipped.
            if (found == kept.places.end())
                continue;
            taken.places.insert(*found);
            kept.places.erase(found);
        }
        // None of the names had a kept place: the file is not rewritten and the desktop is not
        // looked up or reloaded.
        if (taken.places.empty())
            return true;
        // The taken places leave the file before the desktop is told. If the desktop's PutBack
        // below fails, they are not in the file any more.
        WriteKept(*state, fileName, folder, kept);
    } catch (const std::exception &error) {
        Log("not put back", error);
        return false;
    }
    // The state folder's lock is let go before the desktop restarts.
    DesktopIcons *desktop = Desktop();
    // Places kept for another desktop program are not applied; they have already left the file.
    if (desktop == nullptr || desktop->Name() != taken.program)
        return true;
    try {
        desktop->PutBack(desktopFolder, taken.places);
    } catch (const std::exception &error) {
        Log("not put back", error);
        return false;
    }
    return true;
}
