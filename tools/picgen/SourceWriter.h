#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// Writes the C++ source that carries the pictures: one Base64 string
// constant per 1x picture, one per form drawn for another scale, split into
// lines of a readable length, and the table of every form by name and scale.
class SourceWriter {
public:
    using Entry = std::pair<QString, QByteArray>; // name, PNG file bytes
    struct Form {
        QString name;
        double scale;
        QByteArray png;
    };

    // pictures: the 1x pictures with constants of their own; forms: the
    // other scales' forms, and the 1x forms of pictures without a constant.
    static QByteArray source(const std::vector<Entry> &pictures, const std::vector<Form> &forms);
};
