#include "ui/panel/PanelPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps a span of the given length starting at start inside [low, high) with
// the margin on both ends; a span too long for it starts at the low margin.
int KeepInside(int start, int length, int low, int high) {
    const int lowest = low + PanelPlacement::kMargin;
    const int highest = high - PanelPlacement::kMargin - length;
    return std::max(lowest, std::min(start, highest));
}

int Right(const QRect &r) {
    return r.x() + r.width();
}

int Bottom(const QRect &r) {
    return r.y() + r.height();
}

} // namespace

bool PanelPlacement::KnowsIcon() const {
    return !icon.isEmpty() || pointer.has_value();
}

QRect PanelPlacement::Anchor() const {
    if (!icon.isEmpty())
        return icon;
    if (pointer)
        return {*pointer, QSize(1, 1)};
    return {};
}

PanelPlacement::Edge PanelPlacement::TrayEdge() const {
    const QRect anchor = Anchor();
    const QPoint centre = anchor.center();
    // A panel that reserves its strip of the screen shows as the gap between
    // the screen and its available area; the icon lies inside that strip.
    if (available.isValid() && screen.isValid()) {
        if (available.y() > screen.y() && centre.y() < available.y())
            return Edge::Top;
        if (Bottom(available) < Bottom(screen) && centre.y() >= Bottom(available))
            return Edge::Bottom;
        if (available.x() > screen.x() && centre.x() < available.x())
            return Edge::Left;
        if (Right(available) < Right(screen) && centre.x() >= Right(available))
            return Edge::Right;
    }
    // Else the nearest edge. Trays along the top or the bottom are the rule,
    // and an icon in such a tray's corner is about as near a side: a side
    // wins only when it is clearly nearer.
    const int toTop = centre.y() - screen.y();
    const int toBottom = Bottom(screen) - 1 - centre.y();
    const int toLeft = centre.x() - screen.x();
    const int toRight = Right(screen) - 1 - centre.x();
    const int horizontal = std::min(toTop, toBottom);
    const int side = std::min(toLeft, toRight);
    if (side * 2 < horizontal)
        return toLeft <= toRight ? Edge::Left : Edge::Right;
    return toTop <= toBottom ? Edge::Top : Edge::Bottom;
}

int PanelPlacement::InnerEdge(Edge edge) const {
    const QRect anchor = Anchor();
    const int thickness = static_cast<int>(std::lround(statusItemHeight));
    // The strip a panel reserves ends where the available area starts; else
    // the icon's own far side; else, with only the pointer, a tray of the
    // item's thickness that holds the pointer.
    switch (edge) {
    case Edge::Top:
        if (available.y() > screen.y() && anchor.center().y() < available.y())
            return available.y();
        if (!icon.isEmpty())
            return Bottom(icon);
        return std::max(screen.y() + thickness, anchor.y() + 1);
    case Edge::Bottom:
        if (Bottom(available) < Bottom(screen) && anchor.center().y() >= Bottom(available))
            return Bottom(available);
        if (!icon.isEmpty())
            return icon.y();
        return std::min(Bottom(screen) - thickness, anchor.y());
    case Edge::Left:
        if (available.x() > screen.x() && anchor.center().x() < available.x())
            return available.x();
        if (!icon.isEmpty())
            return Right(icon);
        return std::max(screen.x() + thickness, anchor.x() + 1);
    case Edge::Right:
        if (Right(available) < Right(screen) && anchor.center().x() >= Right(available))
            return Right(available);
        if (!icon.isEmpty())
            return icon.x();
        return std::min(Right(screen) - thickness, anchor.x());
    }
    return 0;
}

QPoint PanelPlacement::TopLeft(const QSize &panel) const {
    if (!KnowsIcon() || !screen.isValid()) {
        const int top = static_cast<int>(static_cast<double>(statusItemHeight) + kGap);
        return {kMargin, top};
    }
    const QRect area = available.isValid() ? available : screen;
    const QPoint centre = Anchor().center();
    const Edge edge = TrayEdge();
    const int inner = InnerEdge(edge);
    int x = 0;
    int y = 0;
    switch (edge) {
    case Edge::Top:
        x = centre.x() - panel.width() / 2;
        y = inner + kGap;
        break;
    case Edge::Bottom:
        x = centre.x() - panel.width() / 2;
        y = inner - kGap - panel.height();
        break;
    case Edge::Left:
        x = inner + kGap;
        y = centre.y() - panel.height() / 2;
        break;
    case Edge::Right:
        x = inner - kGap - panel.width();
        y = centre.y() - panel.height() / 2;
        break;
    }
    return {KeepInside(x, panel.width(), area.x(), Right(area)),
            KeepInside(y, panel.height(), area.y(), Bottom(area))};
}
