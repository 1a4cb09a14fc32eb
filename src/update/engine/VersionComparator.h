#pragma once

#include <QString>

// Compares version strings the way update feeds expect. A dash after the
// first character ends the version ("1.2-abc" reads as "1.2"). What remains
// is read in two parts:
//  - the leading numbers and periods, as numbers split at periods; an empty
//    part counts as zero ("1..1" is "1.0.1") and missing trailing numbers
//    count as zero ("1.0" == "1.0.0" == "1.");
//  - the rest, as runs of digits, runs of letters and single separators.
// The leading numbers decide first, number by number; then the rest, token by
// token: digit runs compare as numbers, letter runs as text, any two
// separators are alike, and where the kinds differ a number ranks above a
// separator, a separator above the end of the version, and the end above a
// letter run (so "1.0" > "1.0b1": extra letters make a pre-release).
//
// Every string maps to one such reading and readings compare
// lexicographically, so the comparison is a strict weak ordering over any
// text, not only over well-formed versions.
class VersionComparator {
public:
    // Negative when a is older than b, zero when equal, positive when newer.
    static int Compare(const QString &a, const QString &b);
};
