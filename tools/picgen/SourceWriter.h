#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// Writes the C++ source that carries the pictures: one Base64 string
// constant per picture, split into lines of a readable length.
class SourceWriter {
public:
    using Entry = std::pair<QString, QByteArray>; // name, PNG file bytes

    static QByteArray source(const std::vector<Entry> &entries);
};
