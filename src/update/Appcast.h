#pragma once

#include "update/AppcastItem.h"

#include <QList>
#include <QString>

// An update feed as read: its channel title and its items in feed order.
struct Appcast {
    QString title;
    QList<AppcastItem> items;
};
