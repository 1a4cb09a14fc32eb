#include "core/HideRecord.h"

#include "core/DesktopItems.h"
#include "core/HideRecordError.h"
#include "core/JsonText.h"
#include "platform/DesktopFolder.h"
#include "platform/FolderItem.h"
#include "platform/IOException.h"
#include "platform/StateFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

const QString formatKey = QStringLiteral("format");
const QString versionKey = QStringLiteral("version");
const QString desktopKey = QStringLiteral("desktop");
const QString hiddenKey = QStringLiteral("hidden");
const QString formatName = QStringLiteral("hushtray hide record");

// The bytes that stand for themselves in the file: letters, digits, "-._~"
// and "/".
bool IsKept(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

// Bytes as ASCII text in text: kept bytes stay, every other byte becomes %XX
// (hex digits in upper case), as QByteArray::toPercentEncoding("/") writes
// it; written here in one pass into one buffer for all the names, since a
// record may hold many thousand.
void PercentEncode(const QByteArray &bytes, std::string *text) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    text->resize(std::size_t(bytes.size()) * 3);
    char *out = text->data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsKept(byte)) {
            *out++ = c;
        } else {
            *out++ = '%';
            *out++ = hexDigits[byte >> 4];
            *out++ = hexDigits[byte & 0xf];
        }
    }
    text->resize(std::size_t(out - text->data()));
}

int HexDigit(char16_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes of text written by PercentEncode; false for any other text (a byte
// escaped that stands for itself, a lower-case hex digit, a stray "%"), so
// that one list of bytes has exactly one form in the file.
bool Decoded(const QJsonValue &value, QByteArray *bytes) {
    if (!value.isString())
        return false;
    const QString text = value.toString();
    bytes->resize(text.size());
    char *out = bytes->data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (IsKept(c)) {
            *out++ = static_cast<char>(c);
            continue;
        }
        if (c != '%' || i + 2 >= text.size())
            return false;
        const int high = HexDigit(text[i + 1].unicode());
        const int low = HexDigit(text[i + 2].unicode());
        if (high < 0 || low < 0 || IsKept(char16_t(high * 16 + low)))
            return false;
        *out++ = static_cast<char>(high * 16 + low);
        i += 2;
    }
    bytes->truncate(out - bytes->constData());
    return true;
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
           DesktopItems::IsListedName(
               QByteArray::fromRawData(name.constData() + 1, name.size() - 1));
}

QByteArray HideRecord::Encode(const QByteArray &desktop, const std::vector<QByteArray> &names) {
    // The text QJsonDocument would write for the object (members by key),
    // written directly: a record of many names is written at every Hide all.
    JsonText json;
    json.Reserve(qsizetype(names.size()) * 64);
    json.BeginObject();
    std::string encoded;
    json.Key(desktopKey);
    PercentEncode(desktop, &encoded);
    json.String(encoded);
    json.Key(formatKey);
    json.String(formatName.toUtf8());
    json.Key(hiddenKey);
    json.BeginArray();
    for (const QByteArray &name : names) {
        PercentEncode(name, &encoded);
        json.String(encoded);
    }
    json.EndArray();
    json.Key(versionKey);
    json.Integer(kVersion);
    json.EndObject();
    return json.Take();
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
        QSet<QByteArray> known;
        known.reserve(qsizetype(names.size()) + qsizetype(hiddenNames.size()));
        for (const QByteArray &name : names)
            known.insert(name);
        for (const QByteArray &name : hiddenNames) {
            if (!known.contains(name)) {
                known.insert(name);
                names.push_back(name);
            }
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
