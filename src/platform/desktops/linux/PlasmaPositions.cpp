/*
 * Turns the text of a Folder View "positions" setting into one grid per screen-size key, and
 * writes it back as compact JSON. FromSetting accepts the text as plain JSON or in the escaped
 * list form. It fills each grid's header, its URL/row/cell entries and the index of each URL's
 * first entry. Put uses that index to replace an entry in place, so entries keep their order.
 * EntriesByName decodes each entry's URL path and keeps only items directly in the given folder;
 * EntryOf is a single lookup in that map.
 */
#include "platform/desktops/linux/PlasmaPositions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// Nothing when the text fails to parse or its top level is not an object, for example a bare
// array.
std::optional<QJsonObject> JsonObject(const QString &text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A number comes back through toInteger, so both the string "5" and the number 5 give "5". A bool,
// null, array or object gives an empty string.
QString Text(const QJsonValue &value) {
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return {};
}

} // namespace

// The reserve allows about one added backslash per eight characters. For example, "a,b" becomes
// "a\,b".
QString PlasmaPositions::ListEscaped(const QString &item) {
    QString escaped;
    escaped.reserve(item.size() + item.size() / 8);
    for (const QChar c : item) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// A backslash at the very end has nothing after it and is kept as it is.
QString PlasmaPositions::ListUnescaped(const QString &text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // KConfig takes the character after a backslash as it is.
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain;
}

std::optional<PlasmaPositions> PlasmaPositions::FromSetting(const QString &text) {
    // A blank setting is an empty set of grids, not a failure.
    if (text.trimmed().isEmpty())
        return PlasmaPositions();
    // The list's escapes make the JSON invalid wherever they stand (between
    // the array's items), so plain JSON is told from the list form by
    // reading it.
    std::optional<QJsonObject> object = JsonObject(text);
    if (!object)
        object = JsonObject(ListUnescaped(text));
    if (!object)
        return std::nullopt;
    PlasmaPositions positions;
    for (auto it = object->begin(); it != object->end(); ++it) {
        // A single key whose value is not an array rejects the whole setting.
        if (!it.value().isArray())
            return std::nullopt;
        const QJsonArray list = it.value().toArray();
        Grid grid;
        // A list of one item has no header, and that item is dropped.
        if (list.size() >= 2)
            grid.header = {Text(list.at(0)), Text(list.at(1))};
        // Entries are whole triples from index 2. For a list of 9 items, i = 2 and i = 5 give two
        // entries, and item 8 is left out.
        for (qsizetype i = 2; i + 2 < list.size(); i += 3) {
            const QString url = Text(list.at(i));
            // For a repeated URL, the index keeps the first occurrence, but every copy stays in
            // entries and is written back.
            if (!grid.indexOfUrl.contains(url))
                grid.indexOfUrl.insert(url, grid.entries.size());
            grid.entries.push_back({url, Text(list.at(i + 1)), Text(list.at(i + 2))});
        }
        positions.mGrids.emplace(it.key(), std::move(grid));
    }
    return positions;
}

QString PlasmaPositions::Json() const {
    QJsonObject object;
    for (const auto &[screenSize, grid] : mGrids) {
        QJsonArray list;
        // A grid with no header and no entries is still written, as an empty array under its key.
        if (!grid.header.isEmpty() || !grid.entries.empty()) {
            for (const QString &number : grid.header)
                list.append(number);
            for (const Entry &entry : grid.entries) {
                list.append(entry.url);
                list.append(entry.row);
                list.append(entry.cell);
            }
        }
        object.insert(screenSize, list);
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<PlasmaPositions::Entry> PlasmaPositions::EntryOf(const QString &screenSize,
                                                               const QString &folderPath,
                                                               const QString &fileName) const {
    // Builds the whole name map for one lookup. Empty names never get into it.
    const QHash<QString, Entry> entries = EntriesByName(screenSize, folderPath);
    const auto found = entries.constFind(fileName);
    if (found == entries.constEnd() || fileName.isEmpty())
        return std::nullopt;
    return *found;
}

QHash<QString, PlasmaPositions::Entry>
PlasmaPositions::EntriesByName(const QString &screenSize, const QString &folderPath) const {
    QHash<QString, Entry> byName;
    const auto grid = mGrids.find(screenSize);
    if (grid == mGrids.end())
        return byName;
    // "/" stays as it is; "/home/u/Desk" becomes "/home/u/Desk/", so "/home/u/Desktop/x" does not
    // match.
    QString folder = folderPath;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    for (const Entry &entry : grid->second.entries) {
        const QUrl url(entry.url);
        if (!url.isValid())
            continue;
        // Folder View's URL, decoded: the item's name after the folder's
        // path, with no folder between.
        const QString path = url.path(QUrl::FullyDecoded);
        if (!path.startsWith(folder))
            continue;
        // For "desktop:/Photos" the path is "/Photos" and the name is "Photos". "desktop:/a/b" is
        // skipped because its name holds a "/".
        const QString name = path.mid(folder.size());
        // When two URLs decode to the same name, the earlier entry wins.
        if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && !byName.contains(name))
            byName.insert(name, entry);
    }
    return byName;
}

void PlasmaPositions::Put(const QString &screenSize, const QStringList &header,
                          const Entry &entry) {
    // operator[] creates an empty grid for a screen size not seen before.
    Grid &grid = mGrids[screenSize];
    // The given header is used only when the grid does not already hold exactly two numbers.
    if (grid.header.size() != 2)
        grid.header = header;
    const auto found = grid.indexOfUrl.constFind(entry.url);
    if (found != grid.indexOfUrl.constEnd()) {
        grid.entries[*found] = entry;
        return;
    }
    grid.indexOfUrl.insert(entry.url, grid.entries.size());
    grid.entries.push_back(entry);
}
