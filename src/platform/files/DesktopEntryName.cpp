/*
 * Reads the localised Name of a desktop entry. CandidateKeys splits a locale into language,
 * country and modifier and lists the Name keys from most to least specific. FromContents scans
 * only the [Desktop Entry] group, keeps the first unescaped value of each candidate key, and
 * returns the first non-empty one in list order. MessagesLocale supplies the locale from the
 * environment.
 */
#include "platform/files/DesktopEntryName.h"

#include <QList>

namespace {

// The Name keys to look for, most specific first.
QList<QByteArray> CandidateKeys(const QByteArray &locale) {
    QByteArray lang = locale;
    QByteArray modifier;
    QByteArray country;
    // The modifier is cut off first: "de_DE.UTF-8@euro" gives modifier "euro", then "de_DE" once
    // the encoding is dropped, then country "DE" and lang "de", so the keys run Name[de_DE@euro],
    // Name[de_DE], Name[de@euro], Name[de], Name.
    if (const qsizetype at = lang.indexOf('@'); at >= 0) {
        modifier = lang.mid(at + 1);
        lang.truncate(at);
    }
    if (const qsizetype dot = lang.indexOf('.'); dot >= 0)
        lang.truncate(dot); // the encoding plays no part in matching
    if (const qsizetype underscore = lang.indexOf('_'); underscore >= 0) {
        country = lang.mid(underscore + 1);
        lang.truncate(underscore);
    }
    QList<QByteArray> keys;
    // An empty, C or POSIX locale yields only the plain Name key.
    if (!lang.isEmpty() && lang != "C" && lang != "POSIX") {
        const QByteArray key = "Name[" + lang;
        if (!country.isEmpty() && !modifier.isEmpty())
            keys.append(key + '_' + country + '@' + modifier + ']');
        if (!country.isEmpty())
            keys.append(key + '_' + country + ']');
        if (!modifier.isEmpty())
            keys.append(key + '@' + modifier + ']');
        keys.append(key + ']');
    }
    keys.append("Name");
    return keys;
}

// Undoes the escapes of a desktop entry string value.
QByteArray Unescaped(const QByteArray &value) {
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == value.size()) {
            out.append(c);
            continue;
        }
        const char next = value[++i];
        switch (next) {
        case 's':
            out.append(' ');
            break;
        case 'n':
            out.append('\n');
            break;
        case 't':
            out.append('\t');
            break;
        case 'r':
            out.append('\r');
            break;
        case '\\':
            out.append('\\');
            break;
        default:
            // An unknown escape keeps both characters, so "\;" stays "\;".
            out.append(c).append(next);
            break;
        }
    }
    return out;
}

} // namespace

namespace DesktopEntryName {

QString FromContents(const QByteArray &contents, const QByteArray &locale) {
    const QList<QByteArray> keys = CandidateKeys(locale);
    QList<QByteArray> values(keys.size());
    QList<bool> found(keys.size(), false);
    bool inEntry = false;
    // Lines are split on newline only; the trailing carriage return is dropped so CRLF files match
    // too.
    for (QByteArray line : contents.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('[')) {
            if (inEntry)
                break; // only the [Desktop Entry] group names the launcher
            // A group before [Desktop Entry] is skipped; the trim lets the header carry
            // surrounding spaces.
            inEntry = line.trimmed() == "[Desktop Entry]";
            continue;
        }
        if (!inEntry || line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        // The key is trimmed, so "Name[de] = Dateien" matches; the value loses only leading spaces
        // and tabs.
        const QByteArray key = line.left(equals).trimmed();
        const qsizetype index = keys.indexOf(key);
        if (index < 0 || found[index])
            continue; // the first occurrence of a key counts
        QByteArray value = line.mid(equals + 1);
        while (!value.isEmpty() && (value[0] == ' ' || value[0] == '\t'))
            value.remove(0, 1);
        values[index] = Unescaped(value);
        // An empty value still counts as found, so a later duplicate of that key is ignored.
        found[index] = true;
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // An empty value falls through to a less specific key: "Name[de]=" with "Name=Files" gives
        // "Files".
        if (found[i] && !values[i].isEmpty())
            return QString::fromUtf8(values[i]);
    }
    return {};
}

QByteArray MessagesLocale() {
    // A variable that is unset and one set to an empty string are both skipped.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace DesktopEntryName
