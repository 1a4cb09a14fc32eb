#pragma once

#include "platform/drawing/Colour.h"
#include "platform/drawing/Picture.h"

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
class OverlayScrollBar {
public:
    enum class Oriented : std::int64_t { Horizontal = 0, Vertical = 1 };

    // Events: raised synchronously, only when a handler is attached, with the
    // scroll bar as sender.
    std::function<void(OverlayScrollBar &)> ValueChanged;
    std::function<void(OverlayScrollBar &)> MouseEnter;
    std::function<void(OverlayScrollBar &)> MouseExit;
    std::function<void(OverlayScrollBar &, std::int64_t x, std::int64_t y)> MouseMove;
    std::function<void(OverlayScrollBar &)> RefreshMe;
    std::function<void(OverlayScrollBar &)> Open;
    std::function<void(OverlayScrollBar &)> Close;
    std::function<bool(OverlayScrollBar &, QMenu &base, std::int64_t x, std::int64_t y)>
        ConstructContextualMenu;
    std::function<void(OverlayScrollBar &, QAction *chosen)> ContextualMenuAction;

    // A new scroll bar: 16 x 100, range 0-100, hidden. Pointer loops use the
    // given driver, or the application's default one when none is given.
    explicit OverlayScrollBar(std::shared_ptr<PointerDriver> driver = nullptr);
    // A scroll bar built from a settings text (see StringValue).
    explicit OverlayScrollBar(const QString &settings,
                              std::shared_ptr<PointerDriver> driver = nullptr);
    ~OverlayScrollBar();

    OverlayScrollBar(const OverlayScrollBar &) = delete;
    OverlayScrollBar &operator=(const OverlayScrollBar &) = delete;

    // The picture to draw at (Left, Top), premultiplied ARGB carrying the
    // bar's transparency; a null image while the bar is invisible.
    QImage GetImage();
    // The same picture for a screen of `scale` device pixels per pixel (its
    // device pixel ratio): the track's stripes as wide as the screen makes
    // them and the handle's rounded ends drawn on the screen's own pixels,
    // not a 1x picture with every pixel repeated. GetImage() at scale 1.
    QImage GetImage(double scale);

    // Pointer input in scroll bar coordinates (owner coordinates minus Left
    // and Top). SimulateMouseClick runs paging or a handle drag until the
    // mouse button is released.
    bool SimulateMouseClick(std::int64_t x, std::int64_t y);
    void SimulateMousePosition(std::int64_t x, std::int64_t y);
    bool SimulateMouseWheel(std::int64_t x, std::int64_t y, std::int64_t deltaX,
                            std::int64_t deltaY);

    // The settings as one compact JSON object of 13 members (Width, range,
    // value, colours as "r,g,b", transparencies, DarkOnEnter, LiveScroll,
    // Enabled, Visible, Left).
    QString StringValue() const;
    // Applies such a text; true when all 13 members were applied. Text that
    // is not a JSON object, or lacks a member, changes nothing. Members are
    // then applied one by one, and the first that cannot be converted ends
    // the work with false, leaving those before it applied and LockRefresh
    // set: numbers must be JSON numbers within the 64-bit range (fractions
    // are truncated toward zero), booleans true or false, colours strings
    // (read leniently: the number at the start of each of the first three
    // comma-separated fields, 0 where there is none, kept within 0-255).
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

    // Look.
    std::int64_t HandleTrasparency() const;
    void SetHandleTrasparency(std::int64_t v);
    Colour HandleColor() const;
    void SetHandleColor(Colour c);
    std::int64_t BackDropTrasparency() const;
    void SetBackDropTrasparency(std::int64_t v);
    Colour BackDropColor() const;
    void SetBackDropColor(Colour c);

    // Nothing in the class reads it; setting it to true asks for a repaint.
    bool LockRefresh() const;
    void SetLockRefresh(bool b);

    // True while the pointer is over the bar (follows SimulateMousePosition).
    bool MouseIn() const;

    // Vertical when Height >= Width.
    Oriented GetOriented() const;

    // Inspection of the state that drawing and input depend on.
    bool IsHandleVisible() const { return HandleVisible; }
    bool IsScrolling() const { return Scrolling; }
    bool RedrawBackdrop() const { return mRedrawBackdrop; }
    bool RedrawHandle() const { return mRedrawHandle; }
    bool RedrawScrollBar() const { return mRedrawScrollBar; }
    // The three cached pictures (a null Picture until built). The track and
    // the composed bar carry grey masks; read them with Picture::MaskLevel.
    const Picture &BackDropPicture() const { return BackDropImage; }
    const Picture &HandlePicture() const { return HandleImage; }
    const Picture &ScrollBarPicture() const { return ScrollBarImage; }
    // Where the handle starts on the main axis for the current value.
    std::int64_t HandlePosition() const;

private:
    void SetMouseIn(bool b);
    void SetRedrawBackdrop(bool b);
    void SetRedrawHandle(bool b);
    void SetRedrawScrollBar(bool b);

    void PrepareBackdrop();
    void PrepareHandle();
    void PrepareScrollBar();
    QImage DragImage();
    QImage DisabledImage();
    // The 1x picture drawn again for another scale.
    QImage ScaledImage(const QImage &plain, double scale) const;

    void HandleTook();
    void MakeStep();
    void StepTowardsPointer();
    std::int64_t GetValueFromActualMousePosition() const;
    bool GetInScrollBarAreaFromActualMousePosition() const;
    bool GetInHandleArea() const;
    bool InClickArea(std::int64_t x, std::int64_t y) const;
    double DragRatio() const;
    std::int64_t TrackedX() const;
    std::int64_t TrackedY() const;

    bool ApplySettings(const QString &text);
    static QString ColorToString(Colour c);
    static Colour StringToColor(const QString &text);

    void RaiseEventRefreshMe();
    PointerDriver &Driver();

    std::int64_t mMinimum = 0;
    std::int64_t mMaximum = 100;
    std::int64_t mValue = 0;
    std::int64_t mWidth = 16;
    std::int64_t mHeight = 100;
    Picture BackDropImage;
    Colour mBackDropColor{255, 255, 255};
    std::int64_t mBackDropTrasparency = 20;
    Picture HandleImage;
    Colour mHandleColor{182, 182, 182};
    std::int64_t mHandleTrasparency = 30;
    bool HandleVisible = true;
    bool mRedrawHandle = true;
    bool mRedrawBackdrop = true;
    bool mRedrawScrollBar = true;
    Picture ScrollBarImage;
    // ScrollBarImage composed to premultiplied ARGB, handed out as it is.
    QImage mScrollBarComposed;
    // The last picture made for another scale, and what it was made from.
    QImage mScaledImage;
    qint64 mScaledFrom = 0;
    double mScaledScale = 0.0;
    // The last rebuild failed (a picture size out of range): the previous
    // pictures stay, and GetImage hands out nothing until a rebuild succeeds.
    bool mBuildFailed = false;
    std::int64_t OffsetHandleX = 0;
    std::int64_t OffsetHandleY = 0;
    std::int64_t SystemMouseX = 0;
    std::int64_t SystemMouseY = 0;
    std::int64_t LastClickX = 0;
    std::int64_t LastClickY = 0;
    bool mMouseIn = false;
    bool Scrolling = false;
    bool mVisible = true;
    bool mEnabled = true;
    bool mLockRefresh = false;

    std::shared_ptr<PointerDriver> mDriver;
};
