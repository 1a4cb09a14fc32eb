#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// Where the panel opens: beside the tray, on the tray icon's side of the
// screen, when anything tells where the icon is. A plain value: everything it
// needs is handed in, so the rule can be checked without a window system.
class PanelPlacement {
public:
    // The gap between the tray's edge and the panel, and the least distance
    // between the panel and the border of the screen's available area.
    static constexpr int kGap = 40;
    static constexpr int kMargin = 5;

    enum class Edge { Top, Bottom, Left, Right };

    // The tray icon's geometry in screen coordinates, where the tray reports
    // it (XEmbed trays do); empty when unknown.
    QRect icon;
    // The pointer at the press on the icon, where the window system tells it;
    // used only when the icon's geometry is unknown.
    std::optional<QPoint> pointer;
    // The tray item's height: where nothing else tells the tray's thickness.
    float statusItemHeight = 22.0f;
    // The whole screen the icon is on, and the part of it that the desktop's
    // panels leave free.
    QRect screen;
    QRect available;

    // True when the icon's place is known, from its geometry or the pointer.
    bool KnowsIcon() const;
    // The screen edge the tray lies along, judged from the icon's place.
    // Only meaningful when KnowsIcon().
    Edge TrayEdge() const;
    // The top-left corner of a panel of the given size. Beside the tray's
    // inner edge, kGap away: below the tray on the top edge, above it on the
    // bottom edge, beside it on a side; centred on the icon along the tray
    // and kept kMargin inside the available area. Where the icon's place is
    // unknown, the panel goes kGap below a tray of the item's height, kMargin
    // from the left: (5, height + 40).
    QPoint TopLeft(const QSize &panel) const;

private:
    QRect Anchor() const;
    // The coordinate of the tray's side that faces the screen's middle.
    int InnerEdge(Edge edge) const;
};
