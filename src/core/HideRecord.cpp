#include "core/HideRecord.h"

#include "core/DesktopItems.h"
#include "core/HideRecordError.h"
#include "core/JsonText.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/FileNameText.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOException.h"
#include "platform/files/RunMarker.h"
#include "platform/files/StateFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

const QString formatKey = QStringLiteral("format");
const QString versionKey = QStringLiteral("version");
const QString desktopKey = QStringLiteral("desktop");
const QString hiddenKey = QStringLiteral("hidden");
const QString runsKey = QStringLiteral("runs");
const QString idKey = QStringLiteral("id");
const QString reasonKey = QStringLiteral("reason");
const QString finishedKey = QStringLiteral("finished");
const QString itemsKey = QStringLiteral("items");
// An item's keys, written and read many thousand times: plain Latin-1.
constexpr QLatin1StringView nameKey("name");
constexpr QLatin1StringView inodeKey("inode");
constexpr QLatin1StringView deviceKey("device");
constexpr QLatin1StringView bornKey("born");
constexpr QLatin1StringView generationKey("generation");
const QString formatName = QStringLiteral("hushtray hide record");
const QString byThePerson = QStringLiteral("hide-all");

// The first version, which held one list of names.
constexpr int kFirstVersion = 1;
constexpr qsizetype kMaxTokenLength = 64;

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
bool Decoded(QStringView text, QByteArray *bytes) {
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

bool Decoded(const QJsonValue &value, QByteArray *bytes) {
    return value.isString() && Decoded(QStringView(value.toString()), bytes);
}

// Run ids and reasons: short plain ASCII words.
bool IsToken(const QString &text) {
    if (text.isEmpty() || text.size() > kMaxTokenLength)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
               c == QLatin1Char('_') || c == QLatin1Char('.');
    });
}

QString Display(const QByteArray &bytes) {
    return FileNameText::Decode(bytes);
}

[[noreturn]] void Damaged(const QString &why) {
    //: Completes "The record of the last "Hide all", "FILE", ...; it was left alone.": %1 says
    //: what is wrong in the file.
    throw HideRecordError(QCoreApplication::translate("HideRecord", "is damaged: %1").arg(why));
}

// A number written as decimal text: digits only, no sign, no spaces.
std::optional<quint64> Number(QStringView text) {
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    quint64 number = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const auto digit = quint64(c.unicode() - '0');
        if (number > (std::numeric_limits<quint64>::max() - digit) / 10)
            return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

std::optional<quint64> Number(const QJsonValue &value) {
    if (!value.isString())
        return std::nullopt;
    return Number(QStringView(value.toString()));
}

// A birth time as Text writes it: seconds (perhaps below 0), a dot and
// nine digits of nanoseconds.
std::optional<BirthTime> Birth(const QJsonValue &value) {
    if (!value.isString())
        return std::nullopt;
    const QString string = value.toString();
    const QStringView text(string);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0 || text.size() - dot - 1 != 9)
        return std::nullopt;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const std::optional<quint64> seconds =
        Number(text.sliced(negative ? 1 : 0, dot - (negative ? 1 : 0)));
    const std::optional<quint64> nanoseconds = Number(text.sliced(dot + 1));
    if (!seconds || !nanoseconds || *seconds > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return BirthTime{negative ? -qint64(*seconds) : qint64(*seconds), quint32(*nanoseconds)};
}

// Room for the longest birth time text: a sign, 19 digits of seconds, a dot
// and the ten digits of the largest 32-bit number.
constexpr std::size_t kBirthTextBytes = 32;

// A birth time as the record writes it, into text; its length.
std::size_t WriteBirthText(const BirthTime &born, char (&text)[kBirthTextBytes]) {
    char *end = std::to_chars(text, text + kBirthTextBytes, born.seconds).ptr;
    *end++ = '.';
    char nanoseconds[10];
    const char *digitsEnd =
        std::to_chars(nanoseconds, nanoseconds + sizeof nanoseconds, born.nanoseconds).ptr;
    const auto digits = std::size_t(digitsEnd - nanoseconds);
    // At least nine digits, as the record reads them.
    end = std::fill_n(end, digits < 9 ? 9 - digits : 0, '0');
    end = std::copy(nanoseconds, nanoseconds + digits, end);
    return std::size_t(end - text);
}

QByteArray BirthText(const BirthTime &born) {
    char text[kBirthTextBytes];
    return QByteArray(text, qsizetype(WriteBirthText(born, text)));
}

RecordedItem DecodeItem(const QJsonValue &value) {
    if (!value.isObject())
        //: What is wrong in a damaged record file, after "is damaged: ".
        Damaged(QCoreApplication::translate("HideRecord",
                                            "an item is not written as Hushtray writes it"));
    const QJsonObject object = value.toObject();
    RecordedItem item;
    if (!Decoded(object.value(nameKey), &item.name))
        Damaged(QCoreApplication::translate("HideRecord",
                                            "a hidden name is not encoded as Hushtray writes it"));
    if (!HideRecord::IsRecordableName(item.name))
        Damaged(QCoreApplication::translate(
                    "HideRecord", "\"%1\" is not the name of an item that \"Hide all\" hid in "
                                  "that folder")
                    .arg(Display(item.name)));
    const QJsonValue inode = object.value(inodeKey);
    if (!inode.isUndefined()) {
        const std::optional<quint64> number = Number(inode);
        item.inode = number.value_or(0);
        if (item.inode == 0)
            Damaged(QCoreApplication::translate("HideRecord",
                                                "the inode number of \"%1\" is not a number")
                        .arg(Display(item.name)));
    }
    const QJsonValue device = object.value(deviceKey);
    const QJsonValue generation = object.value(generationKey);
    const QJsonValue born = object.value(bornKey);
    if (!device.isUndefined())
        item.device = Number(device);
    if (!generation.isUndefined())
        item.generation = Number(generation);
    if (!born.isUndefined())
        item.born = Birth(born);
    if ((!device.isUndefined() && !item.device) ||
        (!generation.isUndefined() && !item.generation) || (!born.isUndefined() && !item.born))
        //: What is wrong in a damaged record file, after "is damaged: ".
        Damaged(QCoreApplication::translate("HideRecord",
                                            "what tells \"%1\" from other items is not "
                                            "written as Hushtray writes it")
                    .arg(Display(item.name)));
    return item;
}

RecordedRun DecodeRun(const QJsonValue &value) {
    if (!value.isObject())
        Damaged(QCoreApplication::translate("HideRecord",
                                            "a run is not written as Hushtray writes it"));
    const QJsonObject object = value.toObject();
    RecordedRun run;
    const QString id = object.value(idKey).toString();
    const QString reason = object.value(reasonKey).toString();
    if (!IsToken(id) || !IsToken(reason) || !object.value(finishedKey).isBool())
        Damaged(QCoreApplication::translate("HideRecord", "a run has no id, reason or end mark"));
    run.id = id.toLatin1();
    run.reason = reason;
    run.finished = object.value(finishedKey).toBool();
    const QJsonValue items = object.value(itemsKey);
    if (!items.isArray())
        Damaged(QCoreApplication::translate("HideRecord", "a run has no list of hidden names"));
    for (const QJsonValue item : items.toArray())
        run.items.push_back(DecodeItem(item));
    return run;
}

// The item of run id with everything recorded of it, as one key.
QByteArray ItemKey(const QByteArray &id, const RecordedItem &item) {
    QByteArray key = id + '\0' + item.name + '\0' + QByteArray::number(item.inode);
    if (item.device)
        key += " d" + QByteArray::number(*item.device);
    if (item.born)
        key += " b" + BirthText(*item.born);
    if (item.generation)
        key += " g" + QByteArray::number(*item.generation);
    return key;
}

void DropEmpty(std::vector<RecordedRun> &runs) {
    std::erase_if(runs, [](const RecordedRun &run) { return run.items.empty(); });
}

} // namespace

RecordedItem RecordedItem::Of(QByteArray name, const ItemIdentity &identity) {
    RecordedItem item(std::move(name), identity.inode);
    // Known by its name alone: nothing else tells anything.
    if (identity.inode == 0)
        return item;
    item.device = identity.device;
    item.born = identity.born;
    item.generation = identity.generation;
    return item;
}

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

void HideRecord::Fail(const QString &reason, bool leftAlone, bool busy) const {
    //: %1 is the record file, %2 what it is or has (a text of its own).
    if (leftAlone)
        throw HideRecordError(
            QCoreApplication::translate(
                "HideRecord", "The record of the last \"Hide all\", \"%1\", %2; it was left alone. "
                              "Move it away to start a new record.")
                .arg(Shown(), reason));
    //: %1 is the record file, %2 why it cannot be kept.
    throw HideRecordError(
        QCoreApplication::translate("HideRecord",
                                    R"(Cannot keep the record of the last "Hide all" in "%1": %2)")
            .arg(Shown(), reason),
        busy);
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

QByteArray HideRecord::NewRunId() {
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
}

QByteArray HideRecord::Encode(const QByteArray &desktop, const std::vector<RecordedRun> &runs) {
    // The text QJsonDocument would write for the object (members by key),
    // written directly: a Hide all of a large Desktop writes this before its
    // first rename. Compact, without the indented form's spaces and line
    // breaks, which made up nearly half of a large record, to be written,
    // flushed and read again.
    std::size_t items = 0;
    for (const RecordedRun &run : runs)
        items += run.items.size();
    JsonText json(JsonText::Style::Compact);
    json.Reserve(256 + qsizetype(items) * 80);
    std::string encoded;
    json.BeginObject();
    json.Key(desktopKey);
    PercentEncode(desktop, &encoded);
    json.String(encoded);
    json.Key(formatKey);
    json.String(formatName.toUtf8());
    json.Key(runsKey);
    json.BeginArray();
    for (const RecordedRun &run : runs) {
        json.BeginObject();
        json.Key(finishedKey);
        json.Boolean(run.finished);
        json.Key(idKey);
        json.String(run.id);
        json.Key(itemsKey);
        json.BeginArray();
        for (const RecordedItem &item : run.items) {
            json.BeginObject();
            if (item.born) {
                json.Key(bornKey);
                char born[kBirthTextBytes];
                json.String(QByteArrayView(born, qsizetype(WriteBirthText(*item.born, born))));
            }
            if (item.device) {
                json.Key(deviceKey);
                json.DecimalString(*item.device);
            }
            if (item.generation) {
                json.Key(generationKey);
                json.DecimalString(*item.generation);
            }
            if (item.inode != 0) {
                json.Key(inodeKey);
                json.DecimalString(item.inode);
            }
            json.Key(nameKey);
            PercentEncode(item.name, &encoded);
            json.String(encoded);
            json.EndObject();
        }
        json.EndArray();
        json.Key(reasonKey);
        json.String(run.reason.toUtf8());
        json.EndObject();
    }
    json.EndArray();
    json.Key(versionKey);
    json.Integer(kVersion);
    json.EndObject();
    return json.Take();
}

std::vector<RecordedRun> HideRecord::Decode(const QByteArray &text, const QByteArray &desktop) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        //: Completes "The record of the last "Hide all", "FILE", ...; it was left alone.": says
        //: what the record file is or has.
        throw HideRecordError(
            QCoreApplication::translate("HideRecord", "is not a Hushtray record (no JSON object)"));
    const QJsonObject object = document.object();
    if (object.value(formatKey) != QJsonValue(formatName))
        throw HideRecordError(
            QCoreApplication::translate("HideRecord", "is not a Hushtray record"));
    const QJsonValue version = object.value(versionKey);
    if (!version.isDouble())
        Damaged(QCoreApplication::translate("HideRecord", "it has no record version"));
    if (version != QJsonValue(kVersion) && version != QJsonValue(kFirstVersion))
        throw HideRecordError(
            QCoreApplication::translate(
                "HideRecord", "has the record version %1, which this Hushtray (version %2) does "
                              "not know")
                .arg(version.toVariant().toString())
                .arg(kVersion));
    QByteArray folder;
    if (!Decoded(object.value(desktopKey), &folder))
        Damaged(QCoreApplication::translate("HideRecord", "it names no Desktop folder"));
    if (folder != desktop)
        throw HideRecordError(
            QCoreApplication::translate("HideRecord", R"(belongs to the folder "%1", not to "%2")")
                .arg(Display(folder), Display(desktop)));
    std::vector<RecordedRun> runs;
    if (version == QJsonValue(kFirstVersion)) {
        // One list of names, each hidden by a Hide all that ended.
        const QJsonValue hidden = object.value(hiddenKey);
        if (!hidden.isArray())
            Damaged(QCoreApplication::translate("HideRecord", "it has no list of hidden names"));
        RecordedRun run{QByteArrayLiteral("1"), byThePerson, true, {}};
        for (const QJsonValue value : hidden.toArray()) {
            RecordedItem item;
            if (!Decoded(value, &item.name))
                Damaged(QCoreApplication::translate(
                    "HideRecord", "a hidden name is not encoded as Hushtray writes it"));
            if (!IsRecordableName(item.name))
                Damaged(QCoreApplication::translate(
                            "HideRecord", "\"%1\" is not the name of an item that \"Hide all\" hid "
                                          "in that folder")
                            .arg(Display(item.name)));
            run.items.push_back(std::move(item));
        }
        runs.push_back(std::move(run));
    } else {
        const QJsonValue list = object.value(runsKey);
        if (!list.isArray())
            Damaged(QCoreApplication::translate("HideRecord", "it has no list of runs"));
        for (const QJsonValue run : list.toArray())
            runs.push_back(DecodeRun(run));
    }
    DropEmpty(runs);
    return runs;
}

std::vector<RecordedRun> HideRecord::Runs() const {
    std::optional<QByteArray> text;
    try {
        std::unique_ptr<StateFolder> folder =
            StateFolder::Open(mStateFolder, false, kDefaultLockWaitMs);
        if (!folder)
            return {};
        text = folder->Read(FileName(), kMaxFileBytes);
    } catch (const IOException &e) {
        if (e.ErrorNumber() == ELOOP)
            //: Completes "The record of the last "Hide all", "FILE", ...; it was left alone.": says
            //: what the record file is or has.
            Fail(QCoreApplication::translate("HideRecord", "is a symbolic link"), true);
        if (e.ErrorNumber() == EWOULDBLOCK)
            //: Why the record cannot be kept, after "Cannot keep the record of the last "Hide all"
            //: in "FILE": ".
            Fail(
                QCoreApplication::translate("HideRecord", "another Hushtray is writing the record"),
                false, true);
        Fail(QCoreApplication::translate("HideRecord", "cannot be read (%1)")
                 .arg(QString::fromUtf8(e.what())),
             true);
    }
    if (!text)
        return {};
    try {
        return Decode(*text, mDesktop);
    } catch (const HideRecordError &e) {
        Fail(QString::fromUtf8(e.what()), true);
    }
}

std::vector<QByteArray> HideRecord::Names() const {
    std::vector<QByteArray> names;
    std::set<QByteArray> seen;
    for (const RecordedRun &run : Runs()) {
        for (const RecordedItem &item : run.items) {
            if (seen.insert(item.name).second)
                names.push_back(item.name);
        }
    }
    return names;
}

template <typename Change>
void HideRecord::Update(bool create, int lockWaitMs, const Change &change) {
    std::unique_ptr<StateFolder> folder;
    std::optional<QByteArray> text;
    try {
        folder = StateFolder::Open(mStateFolder, create, lockWaitMs);
        if (!folder)
            return; // no state folder: nothing recorded, nothing to change
    } catch (const IOException &e) {
        if (e.ErrorNumber() == EWOULDBLOCK)
            Fail(
                QCoreApplication::translate("HideRecord", "another Hushtray is writing the record"),
                false, true);
        Fail(QString::fromUtf8(e.what()), false);
    }
    try {
        text = folder->Read(FileName(), kMaxFileBytes);
    } catch (const IOException &e) {
        if (e.ErrorNumber() == ELOOP)
            Fail(QCoreApplication::translate("HideRecord", "is a symbolic link"), true);
        Fail(QCoreApplication::translate("HideRecord", "cannot be read (%1)")
                 .arg(QString::fromUtf8(e.what())),
             true);
    }
    std::vector<RecordedRun> runs;
    if (text && mReadAheadText && *text == *mReadAheadText) {
        // The same text, so the same runs: read ahead once, used once.
        runs = std::move(mReadAheadRuns);
        mReadAheadText.reset();
    } else if (text) {
        try {
            runs = Decode(*text, mDesktop);
        } catch (const HideRecordError &e) {
            Fail(QString::fromUtf8(e.what()), true);
        }
    }
    // Every change starts from settled runs: a killed run's count of the
    // items it reached tells them only in the list as it was written ahead.
    std::vector<QByteArray> left;
    const bool settled = Settle(runs, &left);
    if (!change(runs) && !settled) {
        // A Write would have taken away what killed writers left; so does
        // looking without writing.
        folder->RemoveLeftovers(FileName());
        RemoveMarkers(left);
        return;
    }
    std::erase_if(runs, [](const RecordedRun &run) { return run.items.empty(); });
    try {
        if (!runs.empty())
            folder->Write(FileName(), Encode(mDesktop, runs));
        else if (text)
            folder->Remove(FileName());
    } catch (const IOException &e) {
        Fail(QString::fromUtf8(e.what()), false);
    }
    // Their counts are in the record now.
    RemoveMarkers(left);
}

void HideRecord::AddRun(const RecordedRun &run, int lockWaitMs) {
    if (run.items.empty())
        return;
    for (const RecordedItem &item : run.items) {
        if (!IsRecordableName(item.name))
            //: Why the record cannot be kept, after "Cannot keep the record of the last "Hide all"
            //: in "FILE": ".
            Fail(QCoreApplication::translate("HideRecord", "\"%1\" is no hidden name")
                     .arg(Display(item.name)),
                 false);
    }
    Update(true, lockWaitMs, [&run](std::vector<RecordedRun> &runs) {
        runs.push_back(run);
        return true;
    });
}

void HideRecord::FinishRun(const RecordedRun &run, int lockWaitMs) {
    for (const RecordedItem &item : run.items) {
        if (!IsRecordableName(item.name))
            Fail(QCoreApplication::translate("HideRecord", "\"%1\" is no hidden name")
                     .arg(Display(item.name)),
                 false);
    }
    Update(!run.items.empty(), lockWaitMs, [&run](std::vector<RecordedRun> &runs) {
        RecordedRun finished = run;
        finished.finished = true;
        const auto same = std::find_if(runs.begin(), runs.end(),
                                       [&run](const RecordedRun &r) { return r.id == run.id; });
        if (same != runs.end()) {
            *same = std::move(finished);
        } else {
            if (run.items.empty())
                return false;
            runs.push_back(std::move(finished));
        }
        return true;
    });
}

void HideRecord::DropHandled(const std::vector<std::pair<QByteArray, RecordedItem>> &handled,
                             int lockWaitMs) {
    if (handled.empty())
        return;
    Update(false, lockWaitMs, [&handled](std::vector<RecordedRun> &runs) {
        std::set<QByteArray> dropped;
        for (const auto &[id, item] : handled)
            dropped.insert(ItemKey(id, item));
        for (RecordedRun &run : runs) {
            std::erase_if(run.items, [&](const RecordedItem &item) {
                return dropped.contains(ItemKey(run.id, item));
            });
        }
        return true;
    });
}

template <typename Forgotten>
void HideRecord::ForgetItems(int lockWaitMs, const Forgotten &forgotten) {
    Update(false, lockWaitMs, [&forgotten](std::vector<RecordedRun> &runs) {
        bool changed = false;
        for (RecordedRun &run : runs)
            changed |= std::erase_if(run.items, forgotten) > 0;
        // A record that lists nothing goes too.
        return changed || std::all_of(runs.begin(), runs.end(),
                                      [](const RecordedRun &run) { return run.items.empty(); });
    });
}

void HideRecord::Forget(const std::vector<QByteArray> &hiddenNames, int lockWaitMs) {
    // Nothing recorded: nothing to read or lock.
    if (!Exists())
        return;
    QSet<QByteArray> forgotten;
    forgotten.reserve(qsizetype(hiddenNames.size()));
    for (const QByteArray &name : hiddenNames)
        forgotten.insert(name);
    ForgetItems(lockWaitMs,
                [&forgotten](const RecordedItem &item) { return forgotten.contains(item.name); });
}

void HideRecord::ReadAhead() {
    mReadAheadText.reset();
    mReadAheadRuns.clear();
    try {
        // Without the lock: the file is only ever replaced whole, so what is
        // read is one version of it, old or new.
        const std::unique_ptr<StateFolder> folder = StateFolder::OpenUnlocked(mStateFolder);
        if (!folder)
            return;
        std::optional<QByteArray> text = folder->Read(FileName(), kMaxFileBytes);
        if (!text)
            return;
        mReadAheadRuns = Decode(*text, mDesktop);
        mReadAheadText = std::move(text);
    } catch (const IOException &) {
    } catch (const HideRecordError &) {
    }
}

void HideRecord::ForgetShown(const std::vector<QByteArray> &shownNames, int lockWaitMs) {
    // Nothing recorded: nothing to read or lock.
    if (shownNames.empty() || !Exists())
        return;
    // Each recorded name is the shown one behind its dot: looked up as it
    // stands in the record, without making the hidden names of a large
    // Show all first.
    QSet<QByteArray> shown;
    shown.reserve(qsizetype(shownNames.size()));
    for (const QByteArray &name : shownNames)
        shown.insert(name);
    ForgetItems(lockWaitMs, [&shown](const RecordedItem &item) {
        return item.name.startsWith('.') && shown.contains(QByteArray::fromRawData(
                                                item.name.constData() + 1, item.name.size() - 1));
    });
}

namespace {

// Markers of runs written by earlier versions: "run-<id>.under-way".
const QByteArray legacyMarkerPrefix = "run-";

// The run id in a marker's name after prefix; empty when it is none.
QByteArray MarkerRunId(const QByteArray &name, const QByteArray &prefix) {
    const auto suffix = qsizetype(sizeof RunMarker::kSuffix - 1);
    if (!name.startsWith(prefix) || name.size() <= prefix.size() + suffix)
        return {};
    return name.mid(prefix.size(), name.size() - prefix.size() - suffix);
}

} // namespace

QByteArray HideRecord::MarkerName(const RecordedRun &run) const {
    // Named after the record, so that settling one record leaves the
    // markers of runs of other Desktop folders alone.
    return FileName().chopped(5) + ".run-" + run.id + RunMarker::kSuffix;
}

std::unique_ptr<RunMarker> HideRecord::WriteAhead(const RecordedRun &run, int lockWaitMs) {
    for (const RecordedItem &item : run.items) {
        if (!IsRecordableName(item.name))
            Fail(QCoreApplication::translate("HideRecord", "\"%1\" is no hidden name")
                     .arg(Display(item.name)),
                 false);
    }
    std::unique_ptr<RunMarker> marker;
    Update(true, lockWaitMs, [&](std::vector<RecordedRun> &runs) {
        // Held before the record names the run, and made under the lock,
        // where no other program settles: nobody takes it for one left.
        marker = RunMarker::Hold(mStateFolder, MarkerName(run));
        if (!marker)
            Fail(QCoreApplication::translate("HideRecord", "cannot mark the run as under way"),
                 false);
        RecordedRun ahead = run;
        ahead.finished = false;
        runs.push_back(std::move(ahead));
        return true;
    });
    return marker;
}

bool HideRecord::IsUnderWay(const RecordedRun &run) const {
    return !run.finished &&
           (RunMarker::IsHeld(mStateFolder, MarkerName(run)) ||
            RunMarker::IsHeld(mStateFolder, legacyMarkerPrefix + run.id + RunMarker::kSuffix));
}

bool HideRecord::Settle(std::vector<RecordedRun> &runs, std::vector<QByteArray> *left) const {
    const QByteArray prefix = FileName().chopped(5) + ".run-";
    bool changed = false;
    for (const QByteArray &name : RunMarker::List(mStateFolder)) {
        const QByteArray id = MarkerRunId(name, prefix);
        const QByteArray legacyId = MarkerRunId(name, legacyMarkerPrefix);
        if ((id.isEmpty() && legacyId.isEmpty()) || RunMarker::IsHeld(mStateFolder, name))
            continue;
        left->push_back(name);
        // A marker of an earlier version tells no count: its run stays as
        // it was written ahead.
        if (id.isEmpty())
            continue;
        const auto run = std::find_if(runs.begin(), runs.end(), [&id](const RecordedRun &r) {
            return r.id == id && !r.finished;
        });
        if (run == runs.end())
            continue; // killed before its record was written, or done
        const quint64 reached = RunMarker::NotedCount(mStateFolder, name).value_or(0);
        if (reached < run->items.size())
            run->items.resize(std::size_t(reached));
        run->finished = true;
        changed = true;
    }
    return changed;
}

void HideRecord::RemoveMarkers(const std::vector<QByteArray> &left) const {
    // Only once the record no longer needs their counts.
    for (const QByteArray &name : left)
        RunMarker::RemoveIfLeft(mStateFolder, name);
}

void HideRecord::SettleEndedRuns(int lockWaitMs) {
    // Every change settles first; this one changes nothing else.
    Update(false, lockWaitMs, [](std::vector<RecordedRun> &) { return false; });
}

void HideRecord::Add(const std::vector<QByteArray> &hiddenNames) {
    RecordedRun run{NewRunId(), byThePerson, true, {}};
    for (const QByteArray &name : hiddenNames)
        run.items.emplace_back(name, 0);
    AddRun(run);
}

void HideRecord::Remove(const std::vector<QByteArray> &names) {
    Forget(names);
}
