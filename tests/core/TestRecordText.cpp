/*
 * Checks two text writers against QJsonDocument. JsonText is checked by replaying parsed JSON
 * through Write and comparing both indented and compact output byte for byte. HideRecord::Encode
 * is checked against QtRecordText, which builds the same record with Qt's JSON classes. Every
 * record test also decodes the encoded text and expects equal runs back, so Encode and Decode are
 * tested as a pair. Other cases hand Decode text built by hand and expect HideRecordError, both
 * for numbers beyond 64 bits and for names not in the one percent-encoded form Encode writes.
 */
#include "TestRecordText.h"

#include "core/HideRecord.h"
#include "core/HideRecordError.h"
#include "core/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <limits>

namespace {

using Names = std::vector<QByteArray>;

// Writes a JSON value through JsonText: objects member by member in
// QJsonObject's order, integers as integers.
void Write(JsonText &json, const QJsonValue &value) {
    // Dispatch follows QJsonValue's type. Any value not caught by the object, array, string or
    // bool branches, numbers included, is written through toInteger.
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        json.BeginObject();
        // QJsonObject iterates its keys in sorted order, the order toJson also writes, so the two
        // texts line up. For example, {"z": 1, "a": ...} comes out with "a" first.
        for (auto member = object.begin(); member != object.end(); ++member) {
            json.Key(member.key());
            Write(json, member.value());
        }
        json.EndObject();
    } else if (value.isArray()) {
        json.BeginArray();
        for (const QJsonValue element : value.toArray())
            Write(json, element);
        json.EndArray();
    } else if (value.isString()) {
        json.String(value.toString().toUtf8());
    } else if (value.isBool()) {
        json.Boolean(value.toBool());
    } else {
        json.Integer(value.toInteger());
    }
}

// The record's text as QJsonDocument writes it: two runs, the names split
// between them, the first with inode numbers and what else tells the items.
std::vector<RecordedRun> RunsOf(const Names &names) {
    // The first run is unfinished and the second finished. Names are split by index parity: even
    // indices go to the first run and odd indices to the second.
    std::vector<RecordedRun> runs{
        RecordedRun{"0123456789abcdef", QStringLiteral("screen-share"), false, {}},
        RecordedRun{"1", QStringLiteral("hide-all"), true, {}}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Even indices get the inode 1000 + i, so index 2 gets 1002. Odd indices get 0, which
        // QtRecordText then writes without an inode key.
        RecordedItem item{names[i], i % 2 == 0 ? 1000 + i : 0};
        // What tells the items apart, on every other one with an inode.
        if (i % 4 == 0) {
            item.device = 2049 + i;
            if (i % 8 == 0)
                item.born = BirthTime{qint64(1734450000 + i) * (i % 16 == 0 ? 1 : -1), quint32(i)};
            else
                item.generation = 7 * i;
        }
        runs[i % 2].items.push_back(item);
    }
    // With fewer than two names a run stays empty and is removed. No names gives no runs, and one
    // name gives only the first run.
    std::erase_if(runs, [](const RecordedRun &run) { return run.items.empty(); });
    return runs;
}

// Builds the expected record with Qt's own classes, with keys in QJsonObject's sorted order. It is
// the reference that Encode's bytes must equal.
QByteArray QtRecordText(const QByteArray &desktop, const std::vector<RecordedRun> &runs) {
    QJsonArray list;
    for (const RecordedRun &run : runs) {
        QJsonArray items;
        for (const RecordedItem &item : run.items) {
            QJsonObject object{
                {QStringLiteral("name"), QString::fromLatin1(item.name.toPercentEncoding("/"))}};
            // A zero inode and absent optional fields leave their keys out. Numbers are stored as
            // strings, so 64-bit values never pass through a double.
            if (item.inode != 0)
                object.insert(QStringLiteral("inode"), QString::number(item.inode));
            if (item.device)
                object.insert(QStringLiteral("device"), QString::number(*item.device));
            if (item.generation)
                object.insert(QStringLiteral("generation"), QString::number(*item.generation));
            // A birth time is the seconds, a dot, then the nanoseconds padded to nine digits.
            // Seconds -1 with 5 nanoseconds gives "-1.000000005".
            if (item.born)
                object.insert(QStringLiteral("born"),
                              QStringLiteral("%1.%2")
                                  .arg(item.born->seconds)
                                  .arg(item.born->nanoseconds, 9, 10, QLatin1Char('0')));
            items.append(object);
        }
        list.append(QJsonObject{{QStringLiteral("finished"), run.finished},
                                {QStringLiteral("id"), QString::fromLatin1(run.id)},
                                {QStringLiteral("items"), items},
                                {QStringLiteral("reason"), run.reason}});
    }
    const QJsonObject object{
        {QStringLiteral("format"), QStringLiteral("hushtray hide record")},
        {QStringLiteral("version"), HideRecord::kVersion},
        {QStringLiteral("desktop"), QString::fromLatin1(desktop.toPercentEncoding("/"))},
        {QStringLiteral("runs"), list}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Every byte but NUL and "/", once, in a name.
QByteArray AllBytes() {
    // The name starts with a dot like every recorded name here. It is followed by bytes 1 to 255
    // except '/', which is 254 bytes after the dot.
    QByteArray name(".");
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '/')
            name.append(char(byte));
    }
    return name;
}

} // namespace

void TestRecordText::jsonTextMatchesQt_data() {
    QTest::addColumn<QByteArray>("json");
    QByteArray controls = "\"";
    for (int c = 0; c < 0x20; ++c)
        controls += "\\u00" + QByteArray::number(c, 16).rightJustified(2, '0');
    controls += "\"";
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("empty array") << QByteArray("[]");
    QTest::newRow("empty containers inside")
        << QByteArray(R"({"a": [], "b": {}, "c": [[], {}, [[]]]})");
    QTest::newRow("nested") << QByteArray(R"({"z": 1, "a": {"y": [1, "two", {"x": -3}]}})");
    QTest::newRow("booleans") << QByteArray(
        R"({"a": true, "b": [false, true], "c": {"d": false}})");
    QTest::newRow("integers") << QByteArray(
        "[0, -1, 7, 2147483648, -9007199254740991, 9007199254740991]");
    QTest::newRow("every control character") << "[" + controls + "]";
    QTest::newRow("quote, backslash, slash, delete")
        << QByteArray(R"(["say \"hi\"", "C:\\dir", "a/b", "\u007f"])");
    QTest::newRow("beyond ASCII") << QByteArray(R"(["résumé", "日本", "\ud83d\ude00"])");
    QTest::newRow("keys to escape") << QByteArray(R"({"a\"b": 1, "tab\there": 2, "é": 3})");
}

void TestRecordText::jsonTextMatchesQt() {
    QFETCH(QByteArray, json);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonValue value =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    // Both of Qt's forms.
    JsonText indented;
    Write(indented, value);
    QCOMPARE(indented.Take(), document.toJson(QJsonDocument::Indented));
    JsonText compact(JsonText::Style::Compact);
    Write(compact, value);
    QCOMPARE(compact.Take(), document.toJson(QJsonDocument::Compact));
}

void TestRecordText::recordTextMatchesQt_data() {
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<Names>("names");
    // With no names, RunsOf drops both runs, so this row covers a record whose runs list is empty.
    QTest::newRow("no name") << QByteArray("/home/me/Desktop") << Names{};
    QTest::newRow("one name") << QByteArray("/home/me/Desktop") << Names{".Notes.txt"};
    QTest::newRow("names to escape") << QByteArray("/home/me/Schreibtisch \xc3\xa4%")
                                     << Names{".R\xc3\xa9sum\xc3\xa9.pdf",
                                              ".a b",
                                              ".100%",
                                              ".\"quoted\"",
                                              ".back\\slash",
                                              ".~tilde-_",
                                              ".line\nbreak"};
    // The desktop path itself holds a control byte and 0xff, so the path's encoding is tested as
    // well as the names'.
    QTest::newRow("every byte") << QByteArray("/d\x01\xff") << Names{AllBytes(), ".x"};
    Names many;
    // With 2000 names, each run gets 1000 items, and RunsOf's every-fourth and every-eighth fields
    // recur many times.
    for (int i = 0; i < 2000; ++i)
        many.push_back(".Item " + QByteArray::number(i) + " r\xc3\xa9sum\xc3\xa9.txt");
    QTest::newRow("many") << QByteArray("/var/tmp/Desktop") << many;
}

namespace {

// The record of one item recorded with this birth time.
std::vector<RecordedRun> BornAt(const BirthTime &born) {
    // A single item with an inode, a device and the birth time under test, in one finished run.
    RecordedItem item(".Notes.txt", 1311);
    item.device = 2049;
    item.born = born;
    return {RecordedRun{"1", QStringLiteral("hide-all"), true, {item}}};
}

} // namespace

void TestRecordText::birthTimesRoundTrip_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<quint32>("nanoseconds");
    QTest::newRow("zero") << qint64(0) << quint32(0);
    QTest::newRow("one nanosecond") << qint64(1734450000) << quint32(1);
    QTest::newRow("nine digits") << qint64(1734450000) << quint32(999999999);
    QTest::newRow("before 1970") << qint64(-1) << quint32(5);
    QTest::newRow("earliest") << std::numeric_limits<qint64>::min() + 1 << quint32(123);
    QTest::newRow("latest") << std::numeric_limits<qint64>::max() << quint32(123456789);
}

void TestRecordText::birthTimesRoundTrip() {
    QFETCH(qint64, seconds);
    QFETCH(quint32, nanoseconds);
    const QByteArray desktop = "/home/me/Desktop";
    const std::vector<RecordedRun> runs = BornAt(BirthTime{seconds, nanoseconds});
    // The text must equal Qt's and decode back to equal runs, so each birth time must survive the
    // seconds.nanoseconds form in both directions.
    const QByteArray text = HideRecord::Encode(desktop, runs);
    QCOMPARE(text, QtRecordText(desktop, runs));
    QCOMPARE(HideRecord::Decode(text, desktop), runs);
}

void TestRecordText::numbersOutOfRangeAreRefused() {
    // One past the largest 64-bit number, in each place a number is kept.
    const QByteArray tooLarge = "18446744073709551616";
    const QByteArray desktop = "/home/me/Desktop";
    // Each pass puts the too-large value under one key in an otherwise well-formed record, so the
    // exception can only come from that number.
    for (const char *key : {"inode", "device", "generation"}) {
        const QByteArray text = R"({"desktop":"/home/me/Desktop","format":"hushtray hide record",)"
                                R"("runs":[{"finished":true,"id":"1","items":[{")" +
                                QByteArray(key) + R"(":")" + tooLarge +
                                R"(","name":".a"}],"reason":"hide-all"}],"version":2})";
        QVERIFY_THROWS_EXCEPTION(HideRecordError, HideRecord::Decode(text, desktop));
    }
}

void TestRecordText::recordTextMatchesQt() {
    QFETCH(QByteArray, desktop);
    QFETCH(Names, names);
    const std::vector<RecordedRun> runs = RunsOf(names);
    const QByteArray text = HideRecord::Encode(desktop, runs);
    QCOMPARE(text, QtRecordText(desktop, runs));
    QCOMPARE(HideRecord::Decode(text, desktop), runs);
}

void TestRecordText::nameEncodings_data() {
    QTest::addColumn<QByteArray>("encoded");
    // Empty when the text is not the one form Encode writes.
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("plain") << QByteArray(".Notes.txt") << QByteArray(".Notes.txt");
    QTest::newRow("escaped bytes")
        << QByteArray(".R%C3%A9sum%C3%A9%20%25") << QByteArray(".R\xc3\xa9sum\xc3\xa9 %");
    QTest::newRow("every byte") << AllBytes().toPercentEncoding("/") << AllBytes();
    // Encode's form, like toPercentEncoding, uses upper-case hex digits, so lower-case escapes are
    // refused.
    QTest::newRow("lower-case hex digits") << QByteArray(".R%c3%a9") << QByteArray();
    // The byte 'A' is never escaped by Encode, so %41 is not its form even though it decodes to a
    // valid byte.
    QTest::newRow("a kept byte escaped") << QByteArray(".%41") << QByteArray();
    QTest::newRow("an escaped slash") << QByteArray(".a%2Fb") << QByteArray();
    // A percent sign must be followed by two hex digits. Spaces and bytes beyond ASCII must appear
    // escaped, so each of these rows has to be refused.
    QTest::newRow("a stray percent") << QByteArray(".100%") << QByteArray();
    QTest::newRow("one hex digit") << QByteArray(".a%4") << QByteArray();
    QTest::newRow("no hex digit") << QByteArray(".a%G1") << QByteArray();
    QTest::newRow("a space") << QByteArray(".a b") << QByteArray();
    QTest::newRow("beyond ASCII") << QByteArray(".r\xc3\xa9sum\xc3\xa9") << QByteArray();
}

void TestRecordText::nameEncodings() {
    QFETCH(QByteArray, encoded);
    QFETCH(QByteArray, name);
    const QByteArray desktop = "/home/me/Desktop";
    // The encoded text goes into the JSON directly rather than through Encode, so Decode sees
    // forms that Encode would never write.
    const QJsonObject item{{QStringLiteral("name"), QString::fromUtf8(encoded)}};
    const QJsonObject run{{QStringLiteral("finished"), true},
                          {QStringLiteral("id"), QStringLiteral("1")},
                          {QStringLiteral("items"), QJsonArray{item}},
                          {QStringLiteral("reason"), QStringLiteral("hide-all")}};
    QJsonObject object{{QStringLiteral("format"), QStringLiteral("hushtray hide record")},
                       {QStringLiteral("version"), HideRecord::kVersion},
                       {QStringLiteral("desktop"), QString::fromLatin1(desktop)},
                       {QStringLiteral("runs"), QJsonArray{run}}};
    const QByteArray text = QJsonDocument(object).toJson();
    // An empty expected name means Decode must throw. The message must mention "not encoded", so
    // the refusal is for the name rather than for some other field.
    if (name.isEmpty()) {
        try {
            HideRecord::Decode(text, desktop);
            QFAIL("a name in another form was taken");
        } catch (const HideRecordError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("not encoded")), e.what());
        }
        return;
    }
    // Otherwise the record decodes to exactly one run with one item, whose name is the decoded raw
    // bytes.
    const std::vector<RecordedRun> runs = HideRecord::Decode(text, desktop);
    QCOMPARE(runs.size(), std::size_t(1));
    QCOMPARE(runs.front().items.size(), std::size_t(1));
    QCOMPARE(runs.front().items.front().name, name);
}
