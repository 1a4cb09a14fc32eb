#pragma once

// CONTRACT HEADER: the public surface below is what the list control relies
// on. The scroll bar's own developer fills in the private part and may add to
// the public part, but must not change what is already here.

#include "platform/Colour.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QMenu;
class QAction;
class PointerDriver;

// An overlay scroll bar that is not a widget: its owner sets its geometry and
// range, draws the picture GetImage() hands back at (Left, Top), forwards
// pointer input in the bar's own coordinates and repaints on RefreshMe.
class V_ScrollBar {
public:
    enum class Oriented : std::int64_t { Horizontal = 0, Vertical = 1 };

    // Events: raised synchronously, only when a handler is attached, with the
    // scroll bar as sender.
    std::function<void(V_ScrollBar &)> ValueChanged;
    std::function<void(V_ScrollBar &)> MouseEnter;
    std::function<void(V_ScrollBar &)> MouseExit;
    std::function<void(V_ScrollBar &, std::int64_t x, std::int64_t y)> MouseMove;
    std::function<void(V_ScrollBar &)> RefreshMe;
    std::function<void(V_ScrollBar &)> Open;
    std::function<void(V_ScrollBar &)> Close;
    std::function<bool(V_ScrollBar &, QMenu &base, std::int64_t x, std::int64_t y)>
        ConstructContextualMenu;
    std::function<void(V_ScrollBar &, QAction *chosen)> ContextualMenuAction;

    // A new scroll bar: 16 x 100, range 0-100, hidden. Pointer loops use the
    // given driver, or the application's default one when none is given.
    explicit V_ScrollBar(std::shared_ptr<PointerDriver> driver = nullptr);
    // A scroll bar built from a settings text (see StringValue).
    explicit V_ScrollBar(const QString &settings, std::shared_ptr<PointerDriver> driver = nullptr);
    ~V_ScrollBar();

    V_ScrollBar(const V_ScrollBar &) = delete;
    V_ScrollBar &operator=(const V_ScrollBar &) = delete;

    // The picture to draw at (Left, Top), premultiplied ARGB carrying the
    // bar's transparency; a null image while the bar is invisible.
    QImage GetImage();

    // Pointer input in scroll bar coordinates (owner coordinates minus Left
    // and Top). SimulateMouseClick runs paging or a handle drag until the
    // mouse button is released.
    bool SimulateMouseClick(std::int64_t x, std::int64_t y);
    void SimulateMousePosition(std::int64_t x, std::int64_t y);
    bool SimulateMouseWheel(std::int64_t x, std::int64_t y, std::int64_t deltaX, std::int64_t deltaY);

    QString StringValue() const;
    bool StringValue(const QString &text);

    std::int64_t Value() const;
    void SetValue(std::int64_t v);
    std::int64_t Minimum() const;
    void SetMinimum(std::int64_t v);
    std::int64_t Maximum() const;
    void SetMaximum(std::int64_t v);
    std::int64_t Width() const;
    void SetWidth(std::int64_t v);
    std::int64_t Height() const;
    void SetHeight(std::int64_t v);
    bool Visible() const;
    void SetVisible(bool b);
    bool Enabled() const;
    void SetEnabled(bool b);

    // Public fields.
    std::int64_t PageStep = 32;
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    bool LiveScroll = true;
    std::int64_t DarkOnEnter = 30;

    // ... the scroll bar's developer adds the remaining properties and the
    // private part here.
};
