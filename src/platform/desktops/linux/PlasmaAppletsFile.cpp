/*
 * Holds a KConfig file as its lines, each with its own line end, so Text() gives back the input
 * until SetValue changes a line. No index is kept: HeaderOf takes any trimmed line from "[" to "]"
 * as a header. Value and SetValue walk every line, and each header they pass switches them into or
 * out of the wanted group. Values pass through Unescaped when read and Escaped when written, so
 * callers deal only in plain text.
 */
#include "platform/desktops/linux/PlasmaAppletsFile.h"

namespace {

// -1 marks a character that is no hex digit; Unescaped then leaves a "\x" escape as it stands.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

PlasmaAppletsFile::PlasmaAppletsFile(const QByteArray &text) {
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf('\n', start);
        // The last line without "\n" is kept with an empty end; unlike ended lines, it keeps a
        // trailing "\r" in its text. Text ending in "\n" yields no extra empty line.
        if (newline < 0) {
            mLines.push_back({text.mid(start), {}});
            break;
        }
        QByteArray line = text.mid(start, newline - start);
        QByteArray end = "\n";
        if (line.endsWith('\r')) {
            line.chop(1);
            end = "\r\n";
        }
        mLines.push_back({line, end});
        start = newline + 1;
    }
}

std::optional<QByteArray> PlasmaAppletsFile::HeaderOf(const QByteArray &line) {
    const QByteArray trimmed = line.trimmed();
    // The whole trimmed header is returned and compared as one string, so
    // "[Containments][1][General]" matches only that exact spelling.
    if (!trimmed.startsWith('[') || !trimmed.endsWith(']'))
        return std::nullopt;
    return trimmed;
}

std::optional<QByteArray> PlasmaAppletsFile::KeyOf(const QByteArray &line) {
    const qsizetype equals = line.indexOf('=');
    // equals <= 0 turns away lines with no "=" or starting with one, and a line whose first
    // non-space is "#" is a comment even when it has "=".
    if (equals <= 0 || line.trimmed().startsWith('#'))
        return std::nullopt;
    QByteArray key = line.left(equals).trimmed();
    // Options such as "[$i]" after the key.
    const qsizetype options = key.indexOf('[');
    // For "positions[$i]=..." the key is "positions"; options > 0 leaves a key that begins with
    // "[" whole.
    if (options > 0)
        key = key.left(options).trimmed();
    return key;
}

std::vector<QString> PlasmaAppletsFile::ContainmentIds() const {
    std::vector<QString> ids;
    const QByteArray prefix = "[Containments][";
    for (const Line &line : mLines) {
        const std::optional<QByteArray> header = HeaderOf(line.text);
        if (!header || !header->startsWith(prefix))
            continue;
        // The id is what lies between the prefix and the last "]": "[Containments][7]" gives "7",
        // while "[Containments][7][General]" gives "7][General", which the bracket check drops. A
        // header written twice gives its id twice.
        const QByteArray id = header->mid(prefix.size(), header->size() - prefix.size() - 1);
        if (!id.isEmpty() && !id.contains('[') && !id.contains(']'))
            ids.push_back(QString::fromUtf8(id));
    }
    return ids;
}

std::optional<QString> PlasmaAppletsFile::Value(const QByteArray &header,
                                                const QByteArray &key) const {
    std::optional<QString> value;
    bool inGroup = false;
    for (const Line &line : mLines) {
        // Each header switches inGroup, so a group split over several headers is read in all its
        // parts, and the last matching key wins.
        if (const std::optional<QByteArray> found = HeaderOf(line.text)) {
            inGroup = *found == header;
            continue;
        }
        if (inGroup && KeyOf(line.text) == key)
            value = Unescaped(line.text.mid(line.text.indexOf('=') + 1).trimmed());
    }
    return value;
}

void PlasmaAppletsFile::SetValue(const QByteArray &header, const QByteArray &key,
                                 const QString &value) {
    const QByteArray text = key + '=' + Escaped(value);
    bool inGroup = false;
    std::optional<std::size_t> lastOfGroup;
    bool changed = false;
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        if (const std::optional<QByteArray> found = HeaderOf(mLines[i].text)) {
            // lastOfGroup starts at the group's header, so a group without non-blank lines gets
            // the key right below its header; with several copies of the header it ends in the
            // last copy.
            inGroup = *found == header;
            if (inGroup)
                lastOfGroup = i;
            continue;
        }
        if (!inGroup)
            continue;
        // Each occurrence in each copy is rewritten, and a line that was written as "key[$i]="
        // becomes plain "key=value".
        if (KeyOf(mLines[i].text) == key) {
            mLines[i].text = text;
            changed = true;
        }
        // Blank lines do not move lastOfGroup, so the new key goes before the blank lines that
        // separate this group from the next.
        if (!mLines[i].text.trimmed().isEmpty())
            lastOfGroup = i;
    }
    if (changed)
        return;
    if (!lastOfGroup) {
        // For a missing group, the unterminated last line is ended first, and a blank separator is
        // added unless the file already ends with an empty line; then come the header and the key.
        if (!mLines.empty() && mLines.back().end.isEmpty())
            mLines.back().end = "\n";
        if (!mLines.empty() && !mLines.back().text.trimmed().isEmpty())
            mLines.push_back({{}, "\n"});
        mLines.push_back({header, "\n"});
        mLines.push_back({text, "\n"});
        return;
    }
    Line &after = mLines[*lastOfGroup];
    // When the new line follows the unterminated last line, that line gets "\n" so the two stay
    // apart; the inserted line always ends in "\n".
    if (after.end.isEmpty())
        after.end = "\n";
    mLines.insert(mLines.begin() + qsizetype(*lastOfGroup) + 1, Line{text, "\n"});
}

QByteArray PlasmaAppletsFile::Text() const {
    QByteArray text;
    for (const Line &line : mLines)
        text += line.text + line.end;
    return text;
}

QString PlasmaAppletsFile::Unescaped(const QByteArray &value) {
    QByteArray bytes;
    bytes.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        // A lone backslash at the very end is kept as it is.
        if (c != '\\' || i + 1 >= value.size()) {
            bytes += c;
            continue;
        }
        const char next = value.at(++i);
        switch (next) {
        case '\\':
            bytes += '\\';
            break;
        case 's':
            bytes += ' ';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'x': {
            // "\x41" gives "A"; if either of the next two characters is missing or not hex, "\x"
            // is copied and what follows is read as ordinary text.
            const int high = i + 1 < value.size() ? HexDigit(value.at(i + 1)) : -1;
            const int low = i + 2 < value.size() ? HexDigit(value.at(i + 2)) : -1;
            if (high < 0 || low < 0) {
                bytes += "\\x";
                break;
            }
            bytes += char(high * 16 + low);
            i += 2;
            break;
        }
        default:
            // "\," and "\;" belong to the string list within.
            bytes += '\\';
            // Any other unknown escape also keeps its backslash.
            bytes += next;
        }
    }
    // Bytes become text only at the end, so "\x" escapes can build multi-byte characters:
    // "\xc3\xa9" gives "é".
    return QString::fromUtf8(bytes);
}

QByteArray PlasmaAppletsFile::Escaped(const QString &value) {
    const QByteArray bytes = value.toUtf8();
    QByteArray escaped;
    escaped.reserve(bytes.size() + bytes.size() / 4);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == ' ' && (i == 0 || i == bytes.size() - 1))
            escaped += "\\s";
        else if (c < 0x20 || c == 0x7f)
            escaped += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
        else
            escaped += char(c);
    }
    return escaped;
}
