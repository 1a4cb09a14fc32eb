/*
 * Writes JSON text into mText, piece by piece, in Compact or Indented style, mirroring the layout
 * and escaping of Qt's QJsonDocument. mCounts holds, per open object or array, how many values it
 * has so far, which decides commas and indentation. mAfterKey marks that the next value belongs to
 * the key just written. Callers pair each Begin with its End and call Key before each value inside
 * an object.
 */
#include "core/JsonText.h"

#include <charconv>

void JsonText::Reserve(qsizetype bytes) {
    // Reserves bytes more on top of the text already written.
    mText.reserve(mText.size() + std::size_t(bytes));
}

void JsonText::Indent(std::size_t depth) {
    mText.append(depth * 4, ' ');
}

void JsonText::BeforeValue() {
    // A value right after its key gets no comma or indent; WriteKey already placed them.
    if (mAfterKey) {
        mAfterKey = false;
        return;
    }
    // A top-level value, outside any container, gets no separator.
    if (mCounts.empty())
        return;
    // Post-increment: the test sees the count before this value, so the first value of a container
    // sees 0.
    const bool first = mCounts.back()++ == 0;
    if (mStyle == Style::Compact) {
        if (!first)
            mText.push_back(',');
        return;
    }
    if (!first)
        mText.append(",\n");
    // Indent by the number of open containers; a member of a top-level object gets 4 spaces.
    Indent(mCounts.size());
}

void JsonText::Begin(char bracket) {
    BeforeValue();
    mText.push_back(bracket);
    if (mStyle == Style::Indented)
        mText.push_back('\n');
    mCounts.push_back(0);
}

void JsonText::End(char bracket) {
    if (mStyle == Style::Compact) {
        mCounts.pop_back();
        mText.push_back(bracket);
        return;
    }
    // An empty object or array keeps its line break: "[\n    ]", as Qt has it.
    if (mCounts.back() > 0)
        mText.push_back('\n');
    mCounts.pop_back();
    // The closing bracket lines up with the container's parent depth, after its count is popped.
    Indent(mCounts.size());
    mText.push_back(bracket);
    // The document's text ends with a line break.
    if (mCounts.empty())
        mText.push_back('\n');
}

void JsonText::BeginObject() {
    Begin('{');
}

void JsonText::EndObject() {
    End('}');
}

void JsonText::BeginArray() {
    Begin('[');
}

void JsonText::EndArray() {
    End(']');
}

void JsonText::Key(QStringView key) {
    WriteKey(key.toUtf8());
}

void JsonText::Key(QLatin1StringView ascii) {
    // The Latin-1 bytes are passed as they are as UTF-8, which is right only for ASCII keys.
    WriteKey(QByteArrayView(ascii.data(), ascii.size()));
}

void JsonText::WriteKey(QByteArrayView utf8) {
    BeforeValue();
    mText.push_back('"');
    Escaped(utf8);
    mText.append(mStyle == Style::Compact ? "\":" : "\": ");
    // Tells BeforeValue that the coming value continues this key's line.
    mAfterKey = true;
}

void JsonText::String(QByteArrayView utf8) {
    BeforeValue();
    mText.push_back('"');
    Escaped(utf8);
    mText.push_back('"');
}

void JsonText::Boolean(bool value) {
    BeforeValue();
    mText.append(value ? "true" : "false");
}

void JsonText::Integer(qint64 value) {
    BeforeValue();
    mText.append(std::to_string(value));
}

void JsonText::DecimalString(quint64 value) {
    BeforeValue();
    // 24 chars hold the largest quint64, 18446744073709551615, which has 20 digits. to_chars
    // writes no terminator, so only up to end.ptr is appended.
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    mText.push_back('"');
    mText.append(digits, end.ptr);
    mText.push_back('"');
}

void JsonText::Escaped(QByteArrayView utf8) {
    // Qt escapes the quote, the backslash and the control characters below
    // 0x20, the common ones by letter; every other byte goes as it is.
    static constexpr char hexDigits[] = "0123456789abcdef";
    // Start of the current run of bytes needing no escape, copied in one append when an escaped
    // byte or the end is reached.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // Bytes from 0x20 up, including 0x7f and every byte of a multi-byte UTF-8 character, pass
        // through unchanged.
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        mText.append(utf8.data() + plain, std::size_t(i - plain));
        plain = i + 1;
        switch (byte) {
        case '"':
            mText.append("\\\"");
            break;
        case '\\':
            mText.append("\\\\");
            break;
        case '\b':
            mText.append("\\b");
            break;
        case '\f':
            mText.append("\\f");
            break;
        case '\n':
            mText.append("\\n");
            break;
        case '\r':
            mText.append("\\r");
            break;
        case '\t':
            mText.append("\\t");
            break;
        default: {
            const char escape[] = {
                '\\', 'u', '0', '0', hexDigits[byte >> 4], hexDigits[byte & 0xf]};
            mText.append(escape, sizeof escape);
        }
        }
    }
    // Copies the plain bytes after the last escaped one, or the whole text when none needed
    // escaping.
    mText.append(utf8.data() + plain, std::size_t(utf8.size() - plain));
}
