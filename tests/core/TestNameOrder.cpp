/*
 * Tests NameOrder, the sort behind the listing rows, by running names through a NameOrder::Sorter
 * and checking the result against fixed expected lists, against QCollator, and against ICU's own
 * keys. Sorted is the shared helper: it takes a trailing slash off a name to mark a folder, keeps
 * each UTF-8 file name alive in a vector while the sorter reads it, and maps the sorted indices
 * back to the input strings. RandomName supplies names to the two randomized tests. Their
 * generators use fixed seeds, so every run sees the same names.
 */
#include "TestNameOrder.h"

#include "core/NameOrder.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>
#include <vector>

namespace {

// Names as listed; a trailing "/" marks a folder (and is not part of it).
QStringList Sorted(const QStringList &names, const QLocale &locale = QLocale(QLocale::English)) {
    // The Sorter is built from the order, so the order must outlive it. Both are locals here and
    // are still alive when Sorted() is read.
    const NameOrder order(locale);
    NameOrder::Sorter sorter(order);
    // The sorter reads the file names until it has sorted.
    std::vector<QByteArray> fileNames;
    // Reserving the full count means push_back never reallocates. The QByteArray handed to Add for
    // each name therefore stays where it was while the sorter still reads it.
    fileNames.reserve(static_cast<std::size_t>(names.size()));
    for (const QString &entry : names) {
        // The trailing slash is only a marker. "zeta/" is added as the folder "zeta", while the
        // returned list still holds the original "zeta/".
        const bool folder = entry.endsWith(QLatin1Char('/'));
        const QString name = folder ? entry.chopped(1) : entry;
        fileNames.push_back(name.toUtf8());
        sorter.Add(name, folder, fileNames.back());
    }
    QStringList sorted;
    // Sorted() yields indices in the order of the Add calls, which are also positions in names, so
    // the slash markers come back with the result.
    for (const std::uint32_t i : sorter.Sorted())
        sorted.append(names[static_cast<qsizetype>(i)]);
    return sorted;
}

// Random names of the characters the fast keys take, and some they leave to
// ICU.
QString RandomName(QRandomGenerator &random) {
    // The alphabet is static, so it is built once across the tens of thousands of calls. It mixes
    // ASCII letters, digits and punctuation with characters beyond ASCII.
    static const QString alphabet =
        QStringLiteral("aAbBeEzZ019 _-.,()[]'~$&+=@#%\u00e9\u00c9\u00e8\u00ea\u00eb\u00e0\u00e4"
                       "\u00c5\u00f1\u00f8\u00e7\u00df\u00e6\u00fe\u00d7\u00a0\u00ad\u00bf");
    // bounded(1, 24) excludes the upper bound, so a name has 1 to 23 picks. A digit run counts as
    // one pick, so the string itself can be longer.
    const int length = random.bounded(1, 24);
    QString name;
    for (int i = 0; i < length; ++i) {
        // About one pick in six becomes a digit run, which exercises numeric ordering. The run is
        // 1 to 8 digits long and may start with zeros, as in "007".
        if (random.bounded(6) == 0) {
            // A run of digits, sometimes with leading zeros, up to eight long.
            const int digits = random.bounded(1, 9);
            for (int k = 0; k < digits; ++k)
                name += QChar(u'0' + random.bounded(10));
        } else {
            name += alphabet[random.bounded(static_cast<int>(alphabet.size()))];
        }
    }
    return name;
}

} // namespace

// Each row gives the input names and the exact expected order. The "alike names" row pins how
// names the collation treats as equal are ordered, for example "A" before ".a" before "a".
void TestNameOrder::order_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("folders first") << QStringList{"Alpha.txt", "zeta/", "Beta/", "aardvark"}
                                   << QStringList{"Beta/", "zeta/", "aardvark", "Alpha.txt"};
    QTest::newRow("letter case ignored") << QStringList{"cherry", "Banana", "apple", "Apricot"}
                                         << QStringList{"apple", "Apricot", "Banana", "cherry"};
    // Digits compare by value, so "File 010" and "File 10" both read as ten; the expected row puts
    // "010" first.
    QTest::newRow("numbers by value")
        << QStringList{"File 10", "File 9", "File 2", "File 100", "File 010"}
        << QStringList{"File 2", "File 9", "File 010", "File 10", "File 100"};
    // The leading dot is ignored when placing a name, so ".Notes.txt" sits between "Letter" and
    // "Photos" as if it were "Notes.txt".
    QTest::newRow("hiding dot left out")
        << QStringList{"Photos", ".Notes.txt", "Letter", ".Secret.txt", "Report.pdf"}
        << QStringList{"Letter", ".Notes.txt", "Photos", "Report.pdf", ".Secret.txt"};
    QTest::newRow("several leading dots")
        << QStringList{"..notes", "memo", "a"} << QStringList{"a", "memo", "..notes"};
    QTest::newRow("accents after the plain letter")
        << QStringList{"r\u00e9sum\u00e9", "resume", "Resumes", "\u00c9clair", "Eclair"}
        << QStringList{"Eclair", "\u00c9clair", "resume", "r\u00e9sum\u00e9", "Resumes"};
    QTest::newRow("punctuation before digits before letters")
        << QStringList{"b", "2", "_a", " space", "(x)"}
        << QStringList{" space", "_a", "(x)", "2", "b"};
    QTest::newRow("scripts") << QStringList{"\u65e5\u672c\u8a9e",
                                            "\u042f\u0431\u043b\u043e\u043a\u043e", "Zebra",
                                            "\u0391\u03b8\u03ae\u03bd\u03b1"}
                             << QStringList{"Zebra", "\u0391\u03b8\u03ae\u03bd\u03b1",
                                            "\u042f\u0431\u043b\u043e\u043a\u043e",
                                            "\u65e5\u672c\u8a9e"};
    QTest::newRow("alike names in one fixed order")
        << QStringList{"a", "A", ".a", "file01", "file1"}
        << QStringList{"A", ".a", "a", "file01", "file1"};
    // A name made only of dots is empty once the dots are dropped, and it sorts before any letter.
    QTest::newRow("empty once the dots are gone")
        << QStringList{"b", "...", "a"} << QStringList{"...", "a", "b"};
}

void TestNameOrder::order() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QCOMPARE(Sorted(names), expected);
    // The order does not depend on the order the folder was read in.
    QStringList reversed(names.rbegin(), names.rend());
    QCOMPARE(Sorted(reversed), expected);
}

void TestNameOrder::hidingNeverMoves() {
    // A mixed Desktop, then each item hidden in turn: every row keeps its
    // place among the others.
    const QStringList names{
        "Projects/", "Photos/",    "Report.pdf",
        "Notes.txt", "Secret.txt", "\u00dcn\u00efc\u00f8d\u00e9 \u2014 \u65e5\u672c\u8a9e.md",
        "IMG 2.png", "IMG 10.png", "zz top.mp3"};
    const QStringList expected = Sorted(names);
    // For each index, one name gets a leading dot. After sorting, that dot is stripped again, and
    // the list must equal the undotted order exactly. None of the original names starts with a
    // dot, so only the changed name is stripped.
    for (qsizetype i = 0; i < names.size(); ++i) {
        QStringList changed = names;
        changed[i] = QLatin1Char('.') + changed[i];
        QStringList stripped;
        for (const QString &name : Sorted(changed))
            stripped.append(name.startsWith(QLatin1Char('.')) ? name.mid(1) : name);
        QCOMPARE(stripped, expected);
    }
}

void TestNameOrder::tailoredLocales_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    // Swedish puts å, ä and ö after z; Czech puts "ch" after "h"; German
    // keeps ä beside a.
    QTest::newRow("sv") << QStringLiteral("sv_SE") << QStringList{"\u00e5ra", "zon", "apa"}
                        << QStringList{"apa", "zon", "\u00e5ra"};
    QTest::newRow("cs") << QStringLiteral("cs_CZ") << QStringList{"chata", "hrad", "dum"}
                        << QStringList{"dum", "hrad", "chata"};
    QTest::newRow("de") << QStringLiteral("de_DE") << QStringList{"\u00e4pfel", "zug", "apfel"}
                        << QStringList{"apfel", "\u00e4pfel", "zug"};
}

void TestNameOrder::tailoredLocales() {
    QFETCH(QString, locale);
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QCOMPARE(Sorted(names, QLocale(locale)), expected);
}

void TestNameOrder::fastKeysAreIcuKeys_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("C") << QStringLiteral("C");
    QTest::newRow("de_DE") << QStringLiteral("de_DE");
    QTest::newRow("fr_FR") << QStringLiteral("fr_FR");
    QTest::newRow("sv_SE") << QStringLiteral("sv_SE");
}

void TestNameOrder::fastKeysAreIcuKeys() {
    QFETCH(QString, locale);
    // sv_SE is exempt from the HasFastKeys check, but the byte-for-byte key comparison below still
    // runs for every locale.
    const NameOrder order{QLocale(locale)};
    if (locale != QLatin1String("sv_SE"))
        QVERIFY2(order.HasFastKeys(), "the table's keys should agree with ICU here");
    // The fixed seed makes the 50000 names identical on every run, so a failure reproduces.
    QRandomGenerator random(20261217);
    for (int i = 0; i < 50000; ++i) {
        const QString name = RandomName(random);
        // Hex with spaces makes a mismatched byte easy to spot in QCOMPARE's failure output.
        QCOMPARE(order.CollationKey(name).toHex(' '), order.CollationKeyFromIcu(name).toHex(' '));
    }
}

void TestNameOrder::agreesWithQCollator() {
    // The order is the one QCollator gives for numeric, case-insensitive
    // comparison in the same locale (names it finds equal come in a fixed
    // order of their own).
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    // Numeric mode and case insensitivity match the fixed rows above, for example "File 9" before
    // "File 10" and "apple" before "Apricot".
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const NameOrder order(locale);
    QRandomGenerator random(42);
    for (int i = 0; i < 20000; ++i) {
        const QString a = RandomName(random);
        const QString b = RandomName(random);
        const int expected = collator.compare(a, b);
        // Pairs that QCollator finds equal are skipped, because NameOrder settles those ties its
        // own way. Only the sign of unequal pairs must agree.
        if (expected == 0)
            continue;
        const int got = order.CollationKey(a).compare(order.CollationKey(b));
        // The failure message names the pair, so a mismatch shows which two random names
        // disagreed.
        QVERIFY2((got < 0) == (expected < 0), qPrintable(a + QStringLiteral(" | ") + b));
    }
}
