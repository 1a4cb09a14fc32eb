#pragma once

#include <QFont>
#include <QString>

// How a name fits the room its row gives it. A name that fits is drawn as it
// is; a longer one loses its middle to "…", so that its start and its end
// (where the extension is) both show. The row's tooltip and its accessible
// name give the whole name.
class NameElision {
public:
    // Where every name starts in its row.
    static constexpr int kTextLeft = 40;
    // The gap an elided name keeps from the row's right end.
    static constexpr int kRightGap = 4;
    // The lane along the right edge that the scroll bar covers while it shows.
    static constexpr int kScrollBarLane = 16;

    // The width a name may take in a row rowWidth wide: up to the right
    // edge, or up to the scroll bar's lane while the bar shows.
    static int Room(int rowWidth, bool scrollBarShown);

    // The name as a row of that room shows it in that font.
    static QString Fit(const QString &name, const QFont &font, int room);
    // Whether Fit shortens the name.
    static bool IsElided(const QString &name, const QFont &font, int room);
};
