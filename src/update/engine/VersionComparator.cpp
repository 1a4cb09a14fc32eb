#include "update/engine/VersionComparator.h"

#include <QList>
#include <algorithm>

namespace {

enum class Kind { Number, Text, Period, Separator, Dash };

Kind kindOf(QChar c) {
    if (c == QLatin1Char('.'))
        return Kind::Period;
    if (c == QLatin1Char('-'))
        return Kind::Dash;
    if (c.isDigit())
        return Kind::Number;
    if (c.isSpace() || c.isPunct())
        return Kind::Separator;
    return Kind::Text;
}

bool isSeparator(Kind kind) {
    return kind == Kind::Period || kind == Kind::Separator;
}

struct Part {
    Kind kind;
    QString text;
};

QList<Part> split(const QString &version) {
    QList<Part> parts;
    if (version.isEmpty())
        return parts;
    Part current{kindOf(version.front()), QString(version.front())};
    for (qsizetype i = 1; i < version.size(); ++i) {
        const QChar c = version.at(i);
        const Kind kind = kindOf(c);
        if (kind == Kind::Dash)
            break;
        // Separators stand alone; digits and letters gather into runs.
        if (kind != current.kind || isSeparator(current.kind)) {
            parts.append(current);
            current = Part{kind, QString(c)};
        } else {
            current.text.append(c);
        }
    }
    parts.append(current);
    return parts;
}

qsizetype leadingNumbersAndPeriods(const QList<Part> &parts) {
    qsizetype count = 0;
    while (count < parts.size() &&
           (parts[count].kind == Kind::Number || parts[count].kind == Kind::Period))
        ++count;
    return count;
}

// Pads the shorter numeric prefix with "." and "0" parts copied from the
// longer one, so that "1.0" meets "1.0.0" as "1.0.0".
void balance(QList<Part> &a, QList<Part> &b) {
    const qsizetype countA = leadingNumbersAndPeriods(a);
    const qsizetype countB = leadingNumbersAndPeriods(b);
    QList<Part> &shorter = countA < countB ? a : b;
    const QList<Part> &longer = countA < countB ? b : a;
    const qsizetype from = std::min(countA, countB);
    const qsizetype to = std::max(countA, countB);
    for (qsizetype i = from; i < to; ++i) {
        if (longer[i].kind == Kind::Period)
            shorter.insert(i, Part{Kind::Period, QStringLiteral(".")});
        else
            shorter.insert(i, Part{Kind::Number, QStringLiteral("0")});
    }
}

// Digit runs of any length compare without overflow: by their digit values,
// leading zeros ignored.
int compareNumbers(const QString &a, const QString &b) {
    auto significant = [](const QString &digits) {
        qsizetype start = 0;
        while (start < digits.size() - 1 && digits.at(start).digitValue() == 0)
            ++start;
        return digits.mid(start);
    };
    const QString x = significant(a);
    const QString y = significant(b);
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

int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

int VersionComparator::Compare(const QString &a, const QString &b) {
    QList<Part> partsA = split(a);
    QList<Part> partsB = split(b);
    balance(partsA, partsB);

    const qsizetype common = std::min(partsA.size(), partsB.size());
    for (qsizetype i = 0; i < common; ++i) {
        const Part &x = partsA[i];
        const Part &y = partsB[i];
        const bool sameClass = x.kind == y.kind || (isSeparator(x.kind) && isSeparator(y.kind));
        if (sameClass) {
            if (x.kind == Kind::Number) {
                if (const int result = compareNumbers(x.text, y.text))
                    return result;
            } else if (x.kind == Kind::Text) {
                if (const int result = sign(QString::compare(x.text, y.text, Qt::CaseSensitive)))
                    return result;
            }
            // Any two separators are equal.
        } else if (y.kind == Kind::Text) {
            // A number or separator ranks above a letter run: 1.0 > 1.0b1.
            return 1;
        } else if (x.kind == Kind::Text) {
            return -1;
        } else {
            // A number against a separator: the number wins.
            return x.kind == Kind::Number ? 1 : -1;
        }
    }
    if (partsA.size() == partsB.size())
        return 0;
    // One goes on where the other ended: extra letters make a pre-release
    // (older), extra numbers a later version.
    const bool aLonger = partsA.size() > partsB.size();
    const Part &extra = aLonger ? partsA[common] : partsB[common];
    const int longerIsNewer = extra.kind == Kind::Text ? -1 : 1;
    return aLonger ? longerIsNewer : -longerIsNewer;
}
