#pragma once

#include <QImage>
#include <QString>
#include <vector>

// A review sheet: every picture enlarged eight times without smoothing, over
// a dark translucent panel and over white, beside its natural size, and the
// pictures put together as the program uses them.
class ContactSheet {
public:
    struct Item {
        QString name;
        QImage picture; // premultiplied ARGB
    };

    static QImage build(const std::vector<Item> &items, const std::vector<QImage> &scenes);
};
