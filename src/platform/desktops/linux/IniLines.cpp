/*
 * Splits INI text into lines that each keep their own line end, so Text() gives back the input
 * byte for byte until SetValue changes something. While splitting, the constructor files each
 * header line's index under its decoded group name in mHeaders. Value and SetValue use those
 * indices to walk a group's lines, from just after a header up to the next header line. Any line
 * SetValue inserts shifts the indices of the lines after it, so mHeaders must be moved along with
 * mLines.
 */
#include "platform/desktops/linux/IniLines.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

IniLines::IniLines(const QByteArray &text, const HeaderDecoder &decoder) {
    qsizetype start = 0;
    // Text ending in "\n" yields no empty last line: start reaches text.size() and the loop stops,
    // so "a\n" gives one line, "a" with end "\n".
    while (start < text.size()) {
        const qsizetype newline = text.indexOf('\n', start);
        Line line;
        if (newline < 0) {
            line.text = text.mid(start);
            start = text.size();
        } else {
            line.text = text.mid(start, newline - start);
            line.end = "\n";
            start = newline + 1;
        }
        // A "\r" before the line end moves into the end, so "a=1\r\n" keeps text "a=1" and end
        // "\r\n", and key parsing never sees the "\r"; an unterminated "a\r" keeps end "\r".
        if (line.text.endsWith('\r')) {
            line.text.chop(1);
            line.end.prepend('\r');
        }
        qsizetype first = 0;
        while (first < line.text.size() && IsBlank(line.text.at(first)))
            ++first;
        // Only the first "]" after the "[" ends the name, and a line "[a" with no "]" is no header
        // and stays in the group above; "[]" is a header whose empty name still goes through the
        // decoder.
        if (first < line.text.size() && line.text.at(first) == '[') {
            const qsizetype close = line.text.indexOf(']', first + 1);
            if (close > first) {
                line.isHeader = true;
                line.group = decoder(line.text.mid(first + 1, close - first - 1));
                // The index is taken before the push_back, so it is this line's own position;
                // several headers decoding to one name collect under one key, in file order.
                mHeaders[line.group].push_back(mLines.size());
            }
        }
        mLines.push_back(std::move(line));
    }
}

IniLines::Line IniLines::PlainLine(const QByteArray &text) {
    Line line;
    line.text = text;
    line.end = "\n";
    return line;
}

std::vector<std::size_t> IniLines::HeadersOf(const QByteArray &group) const {
    return mHeaders.value(group);
}

std::optional<QByteArray> IniLines::KeyOf(const QByteArray &line) {
    const qsizetype equals = line.indexOf('=');
    // equals <= 0 turns away both a line with no "=" (index -1) and a line starting with "=".
    if (equals <= 0)
        return std::nullopt;
    const QByteArray key = line.left(equals).trimmed();
    // After trimming, a commented line such as " #a=1" or ";a=1" has no key.
    if (key.isEmpty() || key.startsWith('#') || key.startsWith(';'))
        return std::nullopt;
    return key;
}

std::optional<QByteArray> IniLines::Value(const QByteArray &group, const QByteArray &key) const {
    std::optional<QByteArray> value;
    // Every copy of the group is scanned, and a later match overwrites an earlier one: "a=1" under
    // one [g] and "a=2" under a second [g] give "2". The value is everything after the first "=",
    // trimmed, so "a = b=c " gives "b=c".
    for (const std::size_t header : HeadersOf(group)) {
        for (std::size_t i = header + 1; i < mLines.size() && !mLines[i].isHeader; ++i) {
            const QByteArray &text = mLines[i].text;
            if (KeyOf(text) == key)
                value = text.mid(text.indexOf('=') + 1).trimmed();
        }
    }
    return value;
}

void IniLines::SetValue(const QByteArray &group, const QByteArray &headerName,
                        const QByteArray &key, const QByteArray &value) {
    const QByteArray text = key + '=' + value;
    const std::vector<std::size_t> headers = HeadersOf(group);
    bool changed = false;
    // Each line of the key in each copy of the group is rewritten, so Value reads the new value
    // whichever copy holds the last match.
    for (const std::size_t header : headers) {
        for (std::size_t i = header + 1; i < mLines.size() && !mLines[i].isHeader; ++i) {
            if (KeyOf(mLines[i].text) == key) {
                mLines[i].text = text;
                changed = true;
            }
        }
    }
    if (changed)
        return;
    // Only the first copy of the group gets the new key; last starts at its header, so a group
    // with only blank lines gets the key right below the header.
    if (!headers.empty()) {
        // After the group's last line that is not blank.
        std::size_t last = headers.front();
        for (std::size_t i = last + 1; i < mLines.size() && !mLines[i].isHeader; ++i) {
            if (!mLines[i].text.trimmed().isEmpty())
                last = i;
        }
        const std::size_t header = last;
        Line line;
        line.text = text;
        // The new line copies the end of the line it follows, so a CRLF file stays CRLF; when that
        // line is the unterminated last line, both get "\n" and the key starts a line of its own.
        line.end = mLines[header].end.isEmpty() ? QByteArray("\n") : mLines[header].end;
        if (mLines[header].end.isEmpty())
            mLines[header].end = "\n";
        mLines.insert(mLines.begin() + static_cast<std::ptrdiff_t>(header) + 1, std::move(line));
        // Every header below the new line moved down by one.
        for (auto &indices : mHeaders) {
            for (std::size_t &index : indices) {
                // Strictly greater: a header standing at index last stays where it is, because the
                // new line goes in after it.
                if (index > header)
                    ++index;
            }
        }
        return;
    }
    // An unterminated last line is ended first so the header is not joined to it, and a blank
    // separator is added unless the file already ends with an empty line.
    if (!mLines.empty()) {
        if (mLines.back().end.isEmpty())
            mLines.back().end = "\n";
        if (!mLines.back().text.trimmed().isEmpty())
            mLines.push_back(PlainLine(QByteArray()));
    }
    // The new header is filed under group exactly as given; headerName is not run through the
    // decoder.
    Line header = PlainLine('[' + headerName + ']');
    header.isHeader = true;
    header.group = group;
    // mLines.size() before the push_back is the header's own index.
    mHeaders[group].push_back(mLines.size());
    mLines.push_back(std::move(header));
    mLines.push_back(PlainLine(text));
}

QByteArray IniLines::Text() const {
    QByteArray text;
    // Each line's text followed by its stored end; with no SetValue call this rebuilds the
    // constructor's input exactly.
    for (const Line &line : mLines)
        text += line.text + line.end;
    return text;
}
