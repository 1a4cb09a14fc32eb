#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <string>
#include <vector>

// JSON text written as it goes, byte for byte as QJsonDocument::toJson writes
// it (in either of its forms), without building a QJsonDocument first: for a
// record of many thousand names, building the document (a QCborValue per
// string, then the text) costs many times what writing the text does.
//
// Members of an object must be given in the order QJsonObject keeps them, by
// key; each value is a string, an integer, a boolean, an object or an
// array. Strings
// are UTF-8 and escaped as Qt escapes them.
class JsonText {
public:
    // QJsonDocument's two forms: one member or element per line, indented
    // by four spaces per level (the default), or no spaces at all.
    enum class Style { Indented, Compact };
    explicit JsonText(Style style = Style::Indented) : mStyle(style) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    // The key of the next member of the object being written.
    void Key(QStringView key);
    // The same for a key of plain ASCII, without converting it.
    void Key(QLatin1StringView ascii);
    void String(QByteArrayView utf8);
    void Integer(qint64 value);
    // A number written as a string of decimal digits, without building the
    // string first (a record holds a few per item).
    void DecimalString(quint64 value);
    void Boolean(bool value);

    // Room for about bytes more text, so that a long array grows in one go.
    void Reserve(qsizetype bytes);

    // The text, once the outermost object or array is ended.
    QByteArray Take() const { return QByteArray(mText.data(), qsizetype(mText.size())); }

private:
    // Before a value: the separator after the previous one and the indent
    // of an array element; a member's value follows its key at once.
    void BeforeValue();
    void Begin(char bracket);
    void End(char bracket);
    void Indent(std::size_t depth);
    void WriteKey(QByteArrayView utf8);
    void Escaped(QByteArrayView utf8);

    // Grown here rather than in a QByteArray: std::string appends a short
    // piece without QByteArray's general insertion path, many times faster.
    std::string mText;
    Style mStyle;
    // Per open object or array: how many values it has so far.
    std::vector<qsizetype> mCounts;
    bool mAfterKey = false;
};
