#include "core/NameOrder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unicode/ucol.h>
#include <unicode/uset.h>

namespace {

// ICU's sort key bytes: 0 ends the key, 1 separates the levels.
constexpr char kLevelSeparator = 0x01;
// Secondary weights: runs of the common weight are written as one byte
// counting them, below or above the common weight by what follows.
constexpr unsigned char kCommonLow = 0x05;
constexpr unsigned char kCommonMiddle = 0x25;
constexpr unsigned char kCommonHigh = 0x45;
constexpr int kCommonMaxCount = 0x21;

// Numbers collate by value; ICU writes a value of up to seven digits below
// this bound in one weight of two to four bytes.
constexpr int kMaxFastDigits = 7;
constexpr std::uint32_t kMaxFastNumber = 74 + 40 * 254 + 16 * 254 * 254;

// What one character of U+0000..U+00FF adds to a key.
struct CharWeights {
    enum class Kind : unsigned char {
        Unknown,   // not taken from the table: ICU makes the key
        Ignorable, // adds nothing
        Plain,     // its primary bytes, and one common secondary weight
        Marked,    // its primary bytes, a common secondary weight, then the mark's
    };
    Kind kind = Kind::Unknown;
    unsigned char primaryLength = 0;
    unsigned char markLength = 0;
    bool markBelowCommon = false;
    std::array<unsigned char, 4> primary{};
    std::array<unsigned char, 2> mark{};
};

// The table keys names of up to this many characters: each adds at most
// four primary bytes and three secondary ones (a count of common weights
// before a mark of two bytes), which bounds the key's bytes.
constexpr qsizetype kMaxFastName = 255;
constexpr std::size_t kMaxFastKeyBytes = 7 * kMaxFastName + 8;

// Writes the count of a run of common secondary weights, as ICU does.
unsigned char *FlushCommon(unsigned char *out, int &common, bool beforeLower) {
    if (common == 0)
        return out;
    int count = common - 1;
    while (count >= kCommonMaxCount) {
        *out++ = kCommonMiddle;
        count -= kCommonMaxCount;
    }
    *out++ = static_cast<unsigned char>(beforeLower ? kCommonLow + count : kCommonHigh - count);
    common = 0;
    return out;
}

} // namespace

struct NameOrder::Collation {
    UCollator *collator = nullptr;
    std::array<CharWeights, 256> table{};
    unsigned char numberLead = 0;
    bool fast = false;

    explicit Collation(const QLocale &locale);
    ~Collation() {
        if (collator != nullptr)
            ucol_close(collator);
    }
    Collation(const Collation &) = delete;
    Collation &operator=(const Collation &) = delete;

    QByteArray IcuKey(QStringView name) const;
    // Writes the key put together from the table to out (room for
    // kMaxFastKeyBytes) and gives its length, or -1 when a character is not
    // in the table or a number or the name is too long.
    qsizetype FastKey(QStringView name, unsigned char *out) const;
    void BuildTable();
    bool AgreesWithIcu() const;
};

NameOrder::Collation::Collation(const QLocale &locale) {
    // The C locale sorts by code points in QCollator; a person who runs a
    // desktop in it still expects numbers by value and letter case ignored,
    // which the root collation gives.
    QByteArray name =
        locale.language() == QLocale::C ? QByteArray() : locale.bcp47Name().toLatin1();
    name.replace('-', '_');
    UErrorCode status = U_ZERO_ERROR;
    collator = ucol_open(name.constData(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
        if (U_FAILURE(status)) {
            collator = nullptr;
            return;
        }
    }
    // As QCollator sets up a numeric, case-insensitive collator.
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    if (U_FAILURE(status))
        return;
    BuildTable();
    fast = AgreesWithIcu();
}

QByteArray NameOrder::Collation::IcuKey(QStringView name) const {
    if (collator == nullptr) // no ICU data at all: code points, still a fixed order
        return name.toString().toCaseFolded().toUtf8();
    const auto *text = reinterpret_cast<const UChar *>(name.utf16());
    const auto length = static_cast<int32_t>(name.size());
    QByteArray key(static_cast<qsizetype>(16 + 3 * name.size()), Qt::Uninitialized);
    int32_t size = ucol_getSortKey(collator, text, length, reinterpret_cast<uint8_t *>(key.data()),
                                   static_cast<int32_t>(key.size()));
    if (size > key.size()) {
        key.resize(size);
        size = ucol_getSortKey(collator, text, length, reinterpret_cast<uint8_t *>(key.data()),
                               static_cast<int32_t>(key.size()));
    }
    // The size counts the terminating 0.
    key.truncate(std::max(0, size - 1));
    return key;
}

void NameOrder::Collation::BuildTable() {
    // Characters that take part in a contraction (Czech "ch", say) or that
    // a locale tailors collate by what stands around them: ICU keys them.
    std::array<bool, 256> contextual{};
    UErrorCode status = U_ZERO_ERROR;
    USet *contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(collator, contractions, nullptr, true, &status);
    USet *tailored = ucol_getTailoredSet(collator, &status);
    if (U_FAILURE(status)) {
        uset_close(contractions);
        return;
    }
    for (const USet *set :
         {static_cast<const USet *>(contractions), static_cast<const USet *>(tailored)}) {
        const int32_t items = uset_getItemCount(set);
        for (int32_t i = 0; i < items; ++i) {
            UChar32 first = 0;
            UChar32 last = 0;
            UChar text[64];
            const int32_t length = uset_getItem(set, i, &first, &last, text, 64, &status);
            if (U_FAILURE(status))
                status = U_ZERO_ERROR; // a string too long for the buffer
            if (length == 0) {
                for (UChar32 c = first; c <= std::min<UChar32>(last, 0xff); ++c)
                    contextual[static_cast<std::size_t>(c)] = true;
            } else {
                for (int32_t k = 0; k < std::min<int32_t>(length, 64); ++k) {
                    if (text[k] <= 0xff)
                        contextual[text[k]] = true;
                }
            }
        }
    }
    uset_close(contractions);
    uset_close(tailored);
    for (char16_t c = 0x20; c <= 0xff; ++c) {
        // Digits are numbers; the superscripts and fractions look like them.
        const bool digitLike = (c >= u'0' && c <= u'9') || c == 0xb2 || c == 0xb3 || c == 0xb9 ||
                               (c >= 0xbc && c <= 0xbe);
        if ((c > 0x7e && c < 0xa0) || digitLike || contextual[c])
            continue;
        const QByteArray key = IcuKey(QStringView(&c, 1));
        const qsizetype separator = key.indexOf(kLevelSeparator);
        if (separator < 0)
            continue;
        const QByteArray primary = key.left(separator);
        const QByteArray secondary = key.mid(separator + 1);
        // One weight with the common secondary weight; or a base weight and a
        // mark (é); or nothing at all. Anything else ICU keys.
        const bool onePrimary = !primary.isEmpty() && primary.size() <= 4;
        const bool marked = (secondary.size() == 2 || secondary.size() == 3) &&
                            (static_cast<unsigned char>(secondary[0]) == kCommonHigh ||
                             static_cast<unsigned char>(secondary[0]) == kCommonLow);
        CharWeights weights;
        if (primary.isEmpty() && secondary.isEmpty()) {
            weights.kind = CharWeights::Kind::Ignorable;
        } else if (onePrimary && secondary == QByteArray(1, static_cast<char>(kCommonLow))) {
            weights.kind = CharWeights::Kind::Plain;
        } else if (onePrimary && marked) {
            weights.kind = CharWeights::Kind::Marked;
            weights.markBelowCommon = static_cast<unsigned char>(secondary[0]) == kCommonLow;
            weights.markLength = static_cast<unsigned char>(secondary.size() - 1);
            std::memcpy(weights.mark.data(), secondary.constData() + 1, weights.markLength);
        } else {
            continue;
        }
        // Scripts with many letters share a lead byte that ICU writes once
        // for a run of their weights (Greek, for the micro sign): the table
        // cannot know what comes before, so ICU keys them.
        if (primary.size() > 1) {
            const char16_t twice[2] = {c, c};
            if (!IcuKey(QStringView(twice, 2)).startsWith(primary + primary))
                continue;
        }
        weights.primaryLength = static_cast<unsigned char>(primary.size());
        std::memcpy(weights.primary.data(), primary.constData(),
                    static_cast<std::size_t>(primary.size()));
        table[c] = weights;
    }
    const char16_t zero = u'0';
    const QByteArray zeroKey = IcuKey(QStringView(&zero, 1));
    if (zeroKey.size() >= 2 && zeroKey[1] == 0x02)
        numberLead = static_cast<unsigned char>(zeroKey[0]);
}

qsizetype NameOrder::Collation::FastKey(QStringView name, unsigned char *out) const {
    const qsizetype length = name.size();
    if (numberLead == 0 || length > kMaxFastName)
        return -1;
    // Primary weights go straight to out; the secondary ones follow them,
    // so they wait here.
    unsigned char secondary[3 * kMaxFastName + 2];
    unsigned char *primary = out;
    unsigned char *marks = secondary;
    // Room for the whole four bytes a weight is written with.
    static_assert(kMaxFastKeyBytes >= 4 * kMaxFastName + 4);
    int common = 0;
    const char16_t *text = name.utf16();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            // A run of digits is one weight by its value, leading zeros left out.
            qsizetype end = i;
            while (end < length && text[end] >= u'0' && text[end] <= u'9')
                ++end;
            qsizetype first = i;
            while (first < end - 1 && text[first] == u'0')
                ++first;
            if (end - first > kMaxFastDigits)
                return -1;
            std::uint32_t value = 0;
            for (qsizetype k = first; k < end; ++k)
                value = value * 10 + static_cast<std::uint32_t>(text[k] - u'0');
            if (value >= kMaxFastNumber)
                return -1;
            *primary++ = numberLead;
            if (value < 74) {
                *primary++ = static_cast<unsigned char>(2 + value);
            } else if (value < 74 + 40 * 254) {
                value -= 74;
                *primary++ = static_cast<unsigned char>(76 + value / 254);
                *primary++ = static_cast<unsigned char>(2 + value % 254);
            } else {
                value -= 74 + 40 * 254;
                const std::uint32_t last = 2 + value % 254;
                value /= 254;
                const std::uint32_t middle = 2 + value % 254;
                value /= 254;
                *primary++ = static_cast<unsigned char>(116 + value);
                *primary++ = static_cast<unsigned char>(middle);
                *primary++ = static_cast<unsigned char>(last);
            }
            ++common;
            i = end - 1;
            continue;
        }
        if (c > 0xff)
            return -1;
        const CharWeights &weights = table[c];
        if (weights.kind == CharWeights::Kind::Unknown)
            return -1;
        if (weights.kind == CharWeights::Kind::Ignorable)
            continue;
        // Four bytes are written whatever the weight's length (the buffer
        // has room past the key); the next character writes over the rest.
        std::memcpy(primary, weights.primary.data(), 4);
        primary += weights.primaryLength;
        ++common;
        if (weights.kind == CharWeights::Kind::Marked) {
            marks = FlushCommon(marks, common, weights.markBelowCommon);
            for (unsigned char k = 0; k < weights.markLength; ++k)
                *marks++ = weights.mark[k];
        }
    }
    marks = FlushCommon(marks, common, true);
    *primary++ = kLevelSeparator;
    const auto secondaryLength = static_cast<std::size_t>(marks - secondary);
    std::memcpy(primary, secondary, secondaryLength);
    return (primary - out) + static_cast<qsizetype>(secondaryLength);
}

bool NameOrder::Collation::AgreesWithIcu() const {
    // Every character of the table alone, twice, and beside letters, digits,
    // marks and spaces; numbers at the edges of each length of weight; long
    // runs of common weights. Where one key differs, ICU makes them all.
    std::vector<QString> probes;
    const QString partners = QStringLiteral("aZ0 _.\u00e9\u00c5\u00f87");
    for (char16_t c = 0x20; c <= 0xff; ++c) {
        if (table[c].kind == CharWeights::Kind::Unknown)
            continue;
        const QString one(QChar{c});
        probes.push_back(one);
        probes.push_back(one + one);
        for (const QChar partner : partners) {
            probes.push_back(one + partner);
            probes.push_back(partner + one);
        }
    }
    for (const char *number : {"0", "00", "007", "1", "9", "73", "74", "75", "327", "10233",
                               "10234", "10235", "99999", "123456", "1042489", "0001042489"}) {
        const QString digits = QString::fromLatin1(number);
        probes.push_back(digits);
        probes.push_back(QStringLiteral("a") + digits + QStringLiteral("\u00e9 b"));
        probes.push_back(digits + QStringLiteral(".txt"));
    }
    probes.emplace_back(100, QLatin1Char(' '));
    probes.push_back(QString(40, QChar(0xe9)) + QString(70, QLatin1Char('e')) + QChar(0xe9));
    probes.push_back(QStringLiteral("Item 000123 r\u00e9sum\u00e9 (copy 2).tar.gz"));
    for (const QString &probe : probes) {
        // A probe the table cannot key goes to ICU anyway; only a key that
        // differs counts.
        unsigned char tableKey[kMaxFastKeyBytes];
        const qsizetype length = FastKey(probe, tableKey);
        if (length >= 0 &&
            QByteArrayView(reinterpret_cast<const char *>(tableKey), length) != IcuKey(probe))
            return false;
    }
    return true;
}

NameOrder::NameOrder() : NameOrder(QLocale::system().collation()) {}

NameOrder::NameOrder(const QLocale &locale) {
    // Setting up a collation reads ICU's data and checks the table against
    // it: a few milliseconds, once per thread and locale. An ICU collator
    // may be used by one thread at a time, so each thread has its own.
    thread_local std::vector<std::pair<QString, std::shared_ptr<const Collation>>> made;
    const QString name = locale.name();
    for (const auto &[madeFor, collation] : made) {
        if (madeFor == name) {
            mCollation = collation;
            return;
        }
    }
    mCollation = std::make_shared<const Collation>(locale);
    made.emplace_back(name, mCollation);
}

NameOrder::~NameOrder() = default;

bool NameOrder::HasFastKeys() const {
    return mCollation->fast;
}

QByteArray NameOrder::CollationKeyFromIcu(QStringView name) const {
    return mCollation->IcuKey(name);
}

QByteArray NameOrder::CollationKey(QStringView name) const {
    QByteArray key;
    AppendKey(key, name, '\x01');
    return key.mid(1, key.size() - 2);
}

void NameOrder::AppendKey(QByteArray &out, QStringView name, char first) const {
    // One append per key: the first byte, the key, its terminator.
    unsigned char key[kMaxFastKeyBytes + 2];
    key[0] = static_cast<unsigned char>(first);
    const qsizetype length = mCollation->fast ? mCollation->FastKey(name, key + 1) : -1;
    if (length < 0) {
        out.append(first);
        out.append(mCollation->IcuKey(name));
        out.append('\0');
        return;
    }
    key[length + 1] = 0;
    out.append(reinterpret_cast<const char *>(key), length + 2);
}

NameOrder::Sorter::Sorter(const NameOrder &order, std::size_t expected) : mOrder(order) {
    mEntries.reserve(expected);
    mKeys.reserve(static_cast<qsizetype>(expected) * 32);
}

namespace {

// A file name without its leading dots.
std::string_view WithoutDots(const QByteArray &name) {
    qsizetype dots = 0;
    while (dots < name.size() && name[dots] == '.')
        ++dots;
    return {name.constData() + dots, static_cast<std::size_t>(name.size() - dots)};
}

} // namespace

void NameOrder::Sorter::Add(QStringView shownName, bool isFolder, const QByteArray &fileName) {
    Entry entry;
    entry.offset = static_cast<std::uint32_t>(mKeys.size());
    entry.fileName = &fileName;
    // Folders first, then the collation key of the name without its leading
    // dots.
    qsizetype dots = 0;
    while (dots < shownName.size() && shownName[dots] == QLatin1Char('.'))
        ++dots;
    mOrder.AppendKey(mKeys, shownName.mid(dots), isFolder ? '\x01' : '\x02');
    entry.length = static_cast<std::uint32_t>(mKeys.size()) - entry.offset;
    mEntries.push_back(entry);
}

bool NameOrder::Sorter::Before(const Entry &x, const Entry &y, std::uint32_t from) const {
    const char *keys = mKeys.constData();
    if (x.length > from && y.length > from) {
        const std::uint32_t common = std::min(x.length, y.length) - from;
        const int byBytes = std::memcmp(keys + x.offset + from, keys + y.offset + from, common);
        if (byBytes != 0)
            return byBytes < 0;
    }
    if (x.length != y.length)
        return x.length < y.length;
    // Names that collate alike ("a" and "A", "File 01" and "File 1") come
    // in the order of their file names' bytes without and with the dots, so
    // that the order never depends on how the folder happened to be read.
    const int stripped = WithoutDots(*x.fileName).compare(WithoutDots(*y.fileName));
    if (stripped != 0)
        return stripped < 0;
    return *x.fileName < *y.fileName;
}

std::vector<std::uint32_t> NameOrder::Sorter::Sorted() {
    std::vector<std::uint32_t> order;
    if (mEntries.empty())
        return order;
    const auto *keys = reinterpret_cast<const unsigned char *>(mKeys.constData());
    // Names on one Desktop often begin alike ("IMG_", "Scan 2024-"): the
    // bytes all keys share decide nothing and are skipped.
    std::uint32_t shared = mEntries.front().length;
    for (const Entry &entry : mEntries) {
        std::uint32_t same = 0;
        const std::uint32_t most = std::min(shared, entry.length);
        while (same < most && keys[entry.offset + same] == keys[mEntries.front().offset + same])
            ++same;
        shared = same;
    }
    // The next eight bytes of each key, big-endian, decide most comparisons
    // without reaching into the keys; the sortable are sorted, not the
    // entries, so that a comparison reads two neighbours in memory.
    struct Slot {
        std::uint64_t window;
        std::uint32_t entry;
    };
    std::vector<Slot> sortable;
    sortable.reserve(mEntries.size());
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        const Entry &entry = mEntries[i];
        std::uint64_t window = 0;
        for (std::uint32_t k = 0; k < 8; ++k) {
            const std::uint32_t at = shared + k;
            window = (window << 8) | (at < entry.length ? keys[entry.offset + at] : 0U);
        }
        sortable.push_back(Slot{window, static_cast<std::uint32_t>(i)});
    }
    // Sorted by the windows a byte at a time, from the last byte to the
    // first (a comparison sort mispredicts a branch at every other step),
    // skipping bytes all windows share; then runs of equal windows by the
    // rest of their keys.
    std::vector<Slot> spare(sortable.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<std::uint32_t, 257> starts{};
        for (const Slot &slot : sortable)
            ++starts[((slot.window >> shift) & 0xff) + 1];
        if (std::find(starts.begin() + 1, starts.end(), sortable.size()) != starts.end())
            continue;
        for (std::size_t b = 1; b < starts.size(); ++b)
            starts[b] += starts[b - 1];
        for (const Slot &slot : sortable)
            spare[starts[(slot.window >> shift) & 0xff]++] = slot;
        sortable.swap(spare);
    }
    const std::uint32_t from = shared + 8;
    for (auto run = sortable.begin(); run != sortable.end();) {
        const auto end = std::find_if(
            run, sortable.end(), [run](const Slot &slot) { return slot.window != run->window; });
        if (end - run > 1) {
            std::sort(run, end, [this, from](const Slot &x, const Slot &y) {
                return Before(mEntries[x.entry], mEntries[y.entry], from);
            });
        }
        run = end;
    }
    order.reserve(sortable.size());
    for (const Slot &slot : sortable)
        order.push_back(slot.entry);
    return order;
}
