#pragma once

#include <QByteArray>
#include <QLocale>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

// The order in which the Desktop's items are listed, as file managers list
// them: folders first, then by the name as shown, in the collation of the
// user's locale (LC_COLLATE), letter case ignored and numbers in numeric
// order ("File 9" before "File 10"). The hiding dot takes no part: hiding or
// showing an item never moves it. Items whose shown names collate alike
// keep one fixed order by their file names.
//
// The collation is ICU's, set up as QCollator sets it up for numeric,
// case-insensitive comparison. ICU makes a sort key in about a microsecond;
// for names made of Latin-1 letters, digits and punctuation, whose keys are
// a plain sequence of per-character weights, the keys are put together from
// a table of those weights read from ICU once, byte for byte the keys ICU
// would make (a check against ICU at set-up turns this off where they would
// differ).
class NameOrder {
public:
    // The collation of the user's locale for collating. An order is used on
    // the thread that made it.
    NameOrder();
    explicit NameOrder(const QLocale &locale);
    ~NameOrder();
    NameOrder(const NameOrder &) = delete;
    NameOrder &operator=(const NameOrder &) = delete;

    // The collation sort key of a shown name (without a terminator), the
    // bytes ICU gives for it: equal keys for names that collate alike.
    QByteArray CollationKey(QStringView name) const;

    // Whether keys are put together from the table (tests compare both ways).
    bool HasFastKeys() const;
    // The key as ICU itself makes it.
    QByteArray CollationKeyFromIcu(QStringView name) const;

    // Collects entries and gives their order. Add every entry, then ask for
    // Sorted(). The file names handed in must stay as they are until then.
    class Sorter {
    public:
        explicit Sorter(const NameOrder &order, std::size_t expected = 0);
        // shownName is the name as listed, with or without the hiding dot;
        // leading dots are left out of the comparison.
        void Add(QStringView shownName, bool isFolder, const QByteArray &fileName);
        // The entries' indexes (in the order they were added), sorted.
        std::vector<std::uint32_t> Sorted();

    private:
        struct Entry {
            std::uint32_t offset = 0;
            std::uint32_t length = 0;
            const QByteArray *fileName = nullptr;
        };
        // Whether entry x comes before entry y, comparing their keys from
        // byte from on and then their file names.
        bool Before(const Entry &x, const Entry &y, std::uint32_t from) const;

        const NameOrder &mOrder;
        QByteArray mKeys;
        std::vector<Entry> mEntries;
    };

private:
    struct Collation;
    // Appends first, then the key of name, then a 0 byte, to out.
    void AppendKey(QByteArray &out, QStringView name, char first) const;

    std::shared_ptr<const Collation> mCollation;
};
