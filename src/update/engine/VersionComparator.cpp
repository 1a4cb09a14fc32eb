#include "update/engine/VersionComparator.h"

#include <QList>
#include <QStringView>
#include <algorithm>

namespace {

// The kinds of token after the leading numbers, in their rank order: a
// letter run ranks lowest, then the end of the version, a separator, and a
// number highest. End is never stored; it stands for "no more tokens".
enum class Kind { Text = 0, End = 1, Separator = 2, Number = 3 };

struct Token {
    Kind kind;
    QStringView text;
};

struct Reading {
    QList<QStringView> numbers; // the leading numbers, trailing zeros dropped
    QList<Token> rest;
};

bool isDigit(QChar c) {
    return c.isDigit();
}

bool isSeparator(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char('-') || c.isSpace() || c.isPunct();
}

// Digits without their leading zeros; "" for zero.
QStringView significant(QStringView digits) {
    qsizetype start = 0;
    while (start < digits.size() && digits.at(start).digitValue() == 0)
        ++start;
    return digits.mid(start);
}

Reading read(const QString &version) {
    // A dash after the first character ends the version.
    QStringView text(version);
    const qsizetype dash = text.indexOf(QLatin1Char('-'), 1);
    if (dash > 0)
        text = text.left(dash);

    Reading reading;
    qsizetype i = 0;
    // The leading numbers: digit runs split at periods, an empty run being
    // zero. They end at the first character that is neither.
    if (!text.isEmpty() && (isDigit(text.front()) || text.front() == QLatin1Char('.'))) {
        while (true) {
            const qsizetype start = i;
            while (i < text.size() && isDigit(text.at(i)))
                ++i;
            reading.numbers.append(significant(text.mid(start, i - start)));
            if (i < text.size() && text.at(i) == QLatin1Char('.'))
                ++i;
            else
                break;
        }
    }
    while (!reading.numbers.isEmpty() && reading.numbers.back().isEmpty())
        reading.numbers.removeLast();

    // The rest: separators stand alone; digits and letters gather into runs.
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (isSeparator(c)) {
            reading.rest.append(Token{Kind::Separator, text.mid(i, 1)});
            ++i;
            continue;
        }
        const bool digits = isDigit(c);
        const qsizetype start = i;
        while (i < text.size() && isDigit(text.at(i)) == digits && !isSeparator(text.at(i)))
            ++i;
        const QStringView run = text.mid(start, i - start);
        reading.rest.append(digits ? Token{Kind::Number, significant(run)}
                                   : Token{Kind::Text, run});
    }
    return reading;
}

// Digit runs of any length compare without overflow: by length once leading
// zeros are gone, then digit by digit.
int compareNumbers(QStringView x, QStringView y) {
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const int dx = x.at(i).digitValue();
        const int dy = y.at(i).digitValue();
        if (dx != dy)
            return dx < dy ? -1 : 1;
    }
    return 0;
}

int compareTokens(const Token &x, const Token &y) {
    if (x.kind != y.kind)
        return x.kind < y.kind ? -1 : 1;
    switch (x.kind) {
    case Kind::Number:
        return compareNumbers(x.text, y.text);
    case Kind::Text: {
        const int result = x.text.compare(y.text, Qt::CaseSensitive);
        return (result > 0) - (result < 0);
    }
    case Kind::Separator:
    case Kind::End:
        break;
    }
    return 0; // any two separators are alike
}

} // namespace

int VersionComparator::Compare(const QString &a, const QString &b) {
    const Reading x = read(a);
    const Reading y = read(b);

    // Leading numbers, the shorter list padded with zeros.
    const qsizetype numbers = std::max(x.numbers.size(), y.numbers.size());
    for (qsizetype i = 0; i < numbers; ++i) {
        const QStringView nx = i < x.numbers.size() ? x.numbers.at(i) : QStringView();
        const QStringView ny = i < y.numbers.size() ? y.numbers.at(i) : QStringView();
        if (const int result = compareNumbers(nx, ny))
            return result;
    }

    // Then the rest, the shorter one going on with the end of the version.
    const Token end{Kind::End, {}};
    const qsizetype tokens = std::max(x.rest.size(), y.rest.size());
    for (qsizetype i = 0; i < tokens; ++i) {
        const Token &tx = i < x.rest.size() ? x.rest.at(i) : end;
        const Token &ty = i < y.rest.size() ? y.rest.at(i) : end;
        if (const int result = compareTokens(tx, ty))
            return result;
    }
    return 0;
}
