#pragma once

#include <QString>

// Compares version strings the way update feeds expect: each string is split
// into runs of digits, runs of letters and single separators; digit runs
// compare as numbers, letter runs as text, a number ranks above a letter run
// ("1.0" > "1.0b1"), and missing trailing numbers count as zero ("1.0" ==
// "1.0.0"). A dash after the first character ends the version ("1.2-abc" reads
// as "1.2").
class VersionComparator {
public:
    // Negative when a is older than b, zero when equal, positive when newer.
    static int Compare(const QString &a, const QString &b);
};
