/*
 * Computes the width a row leaves for a name, and elides the name in its middle only when the
 * name's full advance exceeds that width.
 */
#include "ui/list/NameElision.h"

#include <QFontMetrics>
#include <algorithm>

int NameElision::Room(int rowWidth, bool scrollBarShown) {
    return std::max(0, rowWidth - (scrollBarShown ? kScrollBarLane : 0) - kTextLeft);
}

QString NameElision::Fit(const QString &name, const QFont &font, int room) {
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(name) <= room)
        return name;
    // Example: with room 100 the elided text is at most 96 wide, keeping kRightGap clear.
    return metrics.elidedText(name, Qt::ElideMiddle, std::max(0, room - kRightGap));
}

bool NameElision::IsElided(const QString &name, const QFont &font, int room) {
    return QFontMetrics(font).horizontalAdvance(name) > room;
}
