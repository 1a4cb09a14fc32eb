#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// The "positions" setting of a Plasma Folder View containment: for each
// screen size ("1024x768") the list Folder View keeps of the grid, two
// numbers (the rows in use and the cells per row), then for each item its
// URL ("desktop:/<name>", as Folder View spells it), its row and its cell in
// the row, all as text.
//
// Plasma 5.27 keeps it as a string list of one item, the whole thing as
// JSON: {"1024x768":["4","9","desktop:/Photos","1","5",...]}. Its scripting
// interface's readConfig gives that item with the list's own escapes ("\,"
// for a comma, "\\" for a backslash); its file escapes each backslash once
// more ("\\," there). Plasma 6 keeps the same JSON as a plain string and
// reads both forms. Folder View matches the URL text exactly, so an entry
// goes back as it was read.
class PlasmaPositions {
public:
    struct Entry {
        QString url;
        QString row;
        QString cell;
    };
    struct Grid {
        // The two numbers before the entries; empty when the list had none.
        QStringList header;
        std::vector<Entry> entries;
        // Where each URL's first entry stands in entries.
        QHash<QString, std::size_t> indexOfUrl;
    };

    // The setting's text in either form; nothing when it is no such JSON.
    static std::optional<PlasmaPositions> FromSetting(const QString &text);
    // An empty setting.
    PlasmaPositions() = default;

    // The JSON, plain: the screen sizes in order, no list escapes.
    QString Json() const;

    // The entry of the item whose name is fileName, directly in the folder
    // Folder View shows (folderPath: "/" for "desktop:/", the path for a
    // "file://" folder), in the grid of screenSize; nothing when there is
    // none.
    std::optional<Entry> EntryOf(const QString &screenSize, const QString &folderPath,
                                 const QString &fileName) const;
    // The entries of the grid of screenSize of items directly in that
    // folder, by file name (one look at each URL, however many names are
    // looked up after).
    QHash<QString, Entry> EntriesByName(const QString &screenSize, const QString &folderPath) const;

    // Sets the entry of its URL in the grid of screenSize: an entry of the
    // same URL is replaced where it stands, else the entry is added at the
    // end (an item that has the cell meanwhile keeps it; Folder View gives
    // the later one a free cell). A grid without its two numbers gets
    // header.
    void Put(const QString &screenSize, const QStringList &header, const Entry &entry);

    const std::map<QString, Grid> &Grids() const { return mGrids; }

    // KConfig's escapes of a string list's items, and back: "\" before
    // each "," and "\".
    static QString ListEscaped(const QString &item);
    static QString ListUnescaped(const QString &text);

private:
    std::map<QString, Grid> mGrids;
};
