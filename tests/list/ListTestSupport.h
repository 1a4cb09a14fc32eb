#pragma once

// Helpers shared by the list's tests: offscreen rendering and pointer input
// delivered the way Qt delivers it to a widget.

#include "ui/list/ItemList.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QString>
#include <QWheelEvent>
#include <memory>

namespace ListTest {

// The panel's list: 291 x 234 with the panel's settings.
inline void ApplyPanelSettings(ItemList &list) {
    list.resize(291, 234);
    list.rowAlternated = true;
    list.rowDivisor = true;
    list.rowColor = Colour(255, 255, 255);
    list.rowColorAlternated = Colour(162, 227, 180);
    list.rowColorSelected = Colour(179, 233, 255);
    list.rowColorDivisor = Colour(192, 192, 192);
    list.rowTextColor = Colour(0, 0, 0);
}

// Adds count rows named "Item 0", "Item 1", ...; even rows are files shown,
// odd rows folders hidden.
inline void AddRows(ItemList &list, int count) {
    for (int i = 0; i < count; ++i)
        list.AddRow(QStringLiteral("Item %1").arg(i), i % 2 == 0, i % 2 == 1, nullptr);
}

// Paints the list into a fresh, fully transparent image at the given device
// pixel ratio, through the same routine as its paint event.
inline QImage Render(ItemList &list, qreal dpr = 1.0) {
    QImage image(qRound(list.width() * dpr), qRound(list.height() * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    list.Paint(painter);
    painter.end();
    return image;
}

// Paints the list through Qt's own widget rendering (its paint event).
inline QImage RenderWidget(ItemList &list, qreal dpr = 1.0) {
    QImage image(qRound(list.width() * dpr), qRound(list.height() * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    list.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline bool Send(ItemList &list, QEvent &event) {
    QCoreApplication::sendEvent(&list, &event);
    return event.isAccepted();
}

inline void Move(ItemList &list, QPointF pos, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent event(QEvent::MouseMove, pos, list.mapToGlobal(pos), Qt::NoButton, buttons,
                      Qt::NoModifier);
    Send(list, event);
}

inline void Press(ItemList &list, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent event(QEvent::MouseButtonPress, pos, list.mapToGlobal(pos), button, button,
                      Qt::NoModifier);
    Send(list, event);
}

inline void Release(ItemList &list, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent event(QEvent::MouseButtonRelease, pos, list.mapToGlobal(pos), button, Qt::NoButton,
                      Qt::NoModifier);
    Send(list, event);
}

// The second press of a double-click, as Qt reports it.
inline void DoubleClickPress(ItemList &list, QPointF pos) {
    QMouseEvent event(QEvent::MouseButtonDblClick, pos, list.mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    Send(list, event);
}

// A whole double-click in Qt's order: press, release, double-click, release.
inline void DoubleClick(ItemList &list, QPointF pos) {
    Press(list, pos);
    Release(list, pos);
    DoubleClickPress(list, pos);
    Release(list, pos);
}

inline void Click(ItemList &list, QPointF pos) {
    Press(list, pos);
    Release(list, pos);
}

// A wheel turn; returns whether the list accepted it.
inline bool Wheel(ItemList &list, QPointF pos, QPoint pixelDelta, QPoint angleDelta) {
    QWheelEvent event(pos, list.mapToGlobal(pos), pixelDelta, angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    return Send(list, event);
}

inline void Enter(ItemList &list, QPointF pos = QPointF(10, 10)) {
    QEnterEvent event(pos, pos, list.mapToGlobal(pos));
    Send(list, event);
}

inline void Leave(ItemList &list) {
    QEvent event(QEvent::Leave);
    Send(list, event);
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
    explicit EventCounter(QObject *target, QEvent::Type type) : mType(type) {
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override {
        if (event->type() == mType)
            ++count;
        return false;
    }

private:
    QEvent::Type mType;
};

} // namespace ListTest
