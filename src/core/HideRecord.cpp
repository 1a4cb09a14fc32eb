#include "core/HideRecord.h"

#include "core/DesktopItems.h"
#include "core/HideRecordError.h"
#include "platform/DesktopFolder.h"
#include "platform/FolderItem.h"
#include "platform/IOException.h"
#include "platform/StateFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace {

const QString formatKey = QStringLiteral("format");
const QString versionKey = QStringLiteral("version");
const QString desktopKey = QStringLiteral("desktop");
const QString hiddenKey = QStringLiteral("hidden");
const QString formatName = QStringLiteral("hushtray hide record");

// Bytes as ASCII text: letters, digits, "-._~" and "/" stay, everything
// else becomes %XX.
QString Encoded(const QByteArray &bytes) {
    return QString::fromLatin1(bytes.toPercentEncoding("/"));
}

// The bytes of text written by Encoded; false for any other text, so that
// one list of bytes has exactly one form in the file.
bool Decoded(const QJsonValue &value, QByteArray *bytes) {
    if (!value.isString())
        return false;
    const QString text = value.toString();
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
    }
    const QByteArray ascii = text.toLatin1();
    *bytes = QByteArray::fromPercentEncoding(ascii);
    return bytes->toPercentEncoding("/") == ascii;
}

QString Display(const QByteArray &bytes) {
    return QFile::decodeName(bytes);
}

} // namespace

HideRecord::HideRecord(const QByteArray &desktopFolder)
    : HideRecord(desktopFolder, StateFolder::DefaultPath()) {}

HideRecord::HideRecord(const QByteArray &desktopFolder, QByteArray stateFolder)
    : mStateFolder(std::move(stateFolder)) {
    try {
        mDesktop = DesktopFolder::CanonicalPath(desktopFolder);
    } catch (const IOException &e) {
        throw HideRecordError(QString::fromUtf8(e.what()));
    }
}

QByteArray HideRecord::FileName() const {
    // The folder's path may be long and hold any byte; its hash makes a
    // short plain file name. The file says which folder it is for.
    const QByteArray hash = QCryptographicHash::hash(mDesktop, QCryptographicHash::Sha256).toHex();
    return "desktop-" + hash.left(32) + ".json";
}

QByteArray HideRecord::FilePath() const {
    return mStateFolder + (mStateFolder.endsWith('/') ? "" : "/") + FileName();
}

QString HideRecord::Shown() const {
    return Display(FilePath());
}

void HideRecord::Fail(const QString &reason, bool leftAlone) const {
    if (leftAlone)
        throw HideRecordError(
            QStringLiteral("The record of the last \"Hide all\", \"%1\", %2; it was left alone. "
                           "Move it away to start a new record.")
                .arg(Shown(), reason));
    throw HideRecordError(
        QStringLiteral("Cannot keep the record of the last \"Hide all\" in \"%1\": %2")
            .arg(Shown(), reason));
}

bool HideRecord::Exists() const {
    return StateFolder::Contains(mStateFolder, FileName());
}

bool HideRecord::IsRecordableName(const QByteArray &name) {
    // Hide all only ever hides listed items with no leading dot.
    return name.size() >= 2 && name.size() <= FolderItem::MaxNameBytes && name[0] == '.' &&
           name[1] != '.' && !name.contains('/') && !name.contains('\0') &&
           DesktopItems::IsListedName(name.mid(1));
}

QByteArray HideRecord::Encode(const QByteArray &desktop, const std::vector<QByteArray> &names) {
    QJsonArray hidden;
    for (const QByteArray &name : names)
        hidden.append(Encoded(name));
    const QJsonObject object{{formatKey, formatName},
                             {versionKey, kVersion},
                             {desktopKey, Encoded(desktop)},
                             {hiddenKey, hidden}};
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::vector<QByteArray> HideRecord::Decode(const QByteArray &text, const QByteArray &desktop) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw HideRecordError(QStringLiteral("is not a Hushtray record (no JSON object)"));
    const QJsonObject object = document.object();
    if (object.value(formatKey) != QJsonValue(formatName))
        throw HideRecordError(QStringLiteral("is not a Hushtray record"));
    const QJsonValue version = object.value(versionKey);
    if (!version.isDouble())
        throw HideRecordError(QStringLiteral("is damaged: it has no record version"));
    if (version != QJsonValue(kVersion))
        throw HideRecordError(
            QStringLiteral("has the record version %1, which this Hushtray (version %2) does "
                           "not know")
                .arg(version.toVariant().toString())
                .arg(kVersion));
    QByteArray folder;
    if (!Decoded(object.value(desktopKey), &folder))
        throw HideRecordError(QStringLiteral("is damaged: it names no Desktop folder"));
    if (folder != desktop)
        throw HideRecordError(QStringLiteral("belongs to the folder \"%1\", not to \"%2\"")
                                  .arg(Display(folder), Display(desktop)));
    const QJsonValue hidden = object.value(hiddenKey);
    if (!hidden.isArray())
        throw HideRecordError(QStringLiteral("is damaged: it has no list of hidden names"));
    std::vector<QByteArray> names;
    for (const QJsonValue value : hidden.toArray()) {
        QByteArray name;
        if (!Decoded(value, &name))
            throw HideRecordError(QStringLiteral("is damaged: a hidden name is not encoded as "
                                                 "Hushtray writes it"));
        if (!IsRecordableName(name))
            throw HideRecordError(
                QStringLiteral("is damaged: \"%1\" is not the name of an item that \"Hide all\" "
                               "hid in that folder")
                    .arg(Display(name)));
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<QByteArray> HideRecord::Names() const {
    std::optional<QByteArray> text;
    try {
        std::unique_ptr<StateFolder> folder = StateFolder::Open(mStateFolder, false);
        if (!folder)
            return {};
        text = folder->Read(FileName(), kMaxFileBytes);
    } catch (const IOException &e) {
        Fail(QStringLiteral("cannot be read (%1)").arg(QString::fromUtf8(e.what())), true);
    }
    if (!text)
        return {};
    try {
        return Decode(*text, mDesktop);
    } catch (const HideRecordError &e) {
        Fail(QString::fromUtf8(e.what()), true);
    }
}

void HideRecord::Add(const std::vector<QByteArray> &hiddenNames) {
    if (hiddenNames.empty())
        return;
    for (const QByteArray &name : hiddenNames) {
        if (!IsRecordableName(name))
            Fail(QStringLiteral("\"%1\" is no hidden name").arg(Display(name)), false);
    }
    try {
        // The lock is held from the read to the write: a Hide all in another
        // Hushtray program at the same moment adds its names after these.
        std::unique_ptr<StateFolder> folder = StateFolder::Open(mStateFolder, true);
        std::optional<QByteArray> text = folder->Read(FileName(), kMaxFileBytes);
        std::vector<QByteArray> names;
        if (text) {
            try {
                names = Decode(*text, mDesktop);
            } catch (const HideRecordError &e) {
                Fail(QString::fromUtf8(e.what()), true);
            }
        }
        std::set<QByteArray> known(names.begin(), names.end());
        for (const QByteArray &name : hiddenNames) {
            if (known.insert(name).second)
                names.push_back(name);
        }
        folder->Write(FileName(), Encode(mDesktop, names));
    } catch (const IOException &e) {
        Fail(QString::fromUtf8(e.what()), false);
    }
}

void HideRecord::Remove(const std::vector<QByteArray> &names) {
    try {
        std::unique_ptr<StateFolder> folder = StateFolder::Open(mStateFolder, false);
        if (!folder)
            return;
        std::optional<QByteArray> text = folder->Read(FileName(), kMaxFileBytes);
        if (!text)
            return;
        std::vector<QByteArray> kept;
        try {
            kept = Decode(*text, mDesktop);
        } catch (const HideRecordError &e) {
            Fail(QString::fromUtf8(e.what()), true);
        }
        const std::set<QByteArray> dropped(names.begin(), names.end());
        kept.erase(
            std::remove_if(kept.begin(), kept.end(),
                           [&dropped](const QByteArray &name) { return dropped.contains(name); }),
            kept.end());
        if (kept.empty())
            folder->Remove(FileName());
        else
            folder->Write(FileName(), Encode(mDesktop, kept));
    } catch (const IOException &e) {
        Fail(QString::fromUtf8(e.what()), false);
    }
}
