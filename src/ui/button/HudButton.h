#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

// The push button of the panel: a translucent pill put together from three
// embedded pictures (left end, one-pixel middle column, right end) with a
// light caption centred on it. A press flashes the pushed look; releasing the
// mouse button, wherever that happens, raises Action. Tab reaches the button
// (a click does not give it the focus), a light ring shows the focus, and
// Space or Return press it as a click does. No disabled look. The widget
// paints only its pill, caption and focus ring; whatever lies behind it
// shows through everywhere else. Assistive technology sees a push button
// named by its caption (HudButtonAccessible).
class HudButton : public QWidget {
    Q_OBJECT

public:
    explicit HudButton(QWidget *parent = nullptr);

    // Plain properties: assigning them does not repaint; the next paint
    // shows the new value.
    bool Pushed = false;
    QString Caption;

    // Raised once at the end of every click that began on the button, with
    // the button as sender; only when a handler is attached.
    std::function<void(HudButton &)> Action;

    // font, set smaller (to three quarters at most) until caption fits a
    // button width wide with a little room at both ends: for captions in
    // other languages, longer than the English ones the buttons were sized for.
    static QFont FontToFit(const QFont &font, const QString &caption, int width);

    QSize sizeHint() const override;

    // The pill of a button width logical pixels wide, for a screen of scale
    // other than 1: put together from the pieces drawn for that scale, or for
    // the next larger one and averaged down to it. Its device pixel ratio is
    // scale. At 1x the button draws its 1x pieces directly.
    static QImage Pill(int width, bool pushed, qreal scale);

    // A press from the keyboard or from assistive technology: the pushed
    // look flashes as for a click, then Action is raised. The handler may
    // delete the button.
    void Press();

    // How long a press lets pending events run while the pushed look shows.
    static constexpr int kPressPassMilliseconds = 10;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // The button's own events, in logical pixels.
    void Paint(QPainter &g);
    bool MouseDown(int x, int y);
    void MouseUp(int x, int y);

private:
    // Paints the pill for a screen of scale other than 1, on whole device
    // pixels.
    void PaintPill(QPainter &g, qreal scale);

    // A click began on the button and its release has not come yet.
    bool mTracking = false;
    // Inside the event pass of MouseDown.
    bool mInPressPass = false;
    // The release came while the press was still running its event pass;
    // it is answered once the press has finished.
    bool mReleasedDuringPass = false;
    QPoint mReleasePos;
};
