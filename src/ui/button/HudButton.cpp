#include "ui/button/HudButton.h"

#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"
#include "resources/PictureForms.h"
#include "ui/button/HudButtonAccessible.h"

#include <QEventLoop>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// Every piece is 20 pixels high and drawn from the top edge; the ends are 10
// pixels wide.
constexpr int kCapWidth = 10;
constexpr int kCaptionBaseline = 13;
// A fitted caption keeps this far from either end of the pill, set smaller
// down to kSmallestCaption of its size.
constexpr qreal kCaptionInset = 5.0;
constexpr qreal kSmallestCaption = 0.75;
const QColor kCaptionColour(240, 240, 240);
// The focus ring: a light blue line along the pill's rim, clear on the dark
// panel and unlike the pushed look.
const QColor kFocusRing(150, 200, 255, 235);
constexpr qreal kPieceHeight = 20.0;

} // namespace

HudButton::HudButton(QWidget *parent) : QWidget(parent) {
    // Tab reaches the button; a click leaves the focus where it was, so
    // the pointer sees the button exactly as before.
    setFocusPolicy(Qt::TabFocus);
    HudButtonAccessible::InstallFactory();
    // Only the pill is painted; the panel behind shows through the rest.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QFont HudButton::FontToFit(const QFont &font, const QString &caption, int width) {
    QFont smaller = font;
    qreal captionWidth = QFontMetricsF(smaller).horizontalAdvance(caption);
    const qreal room = width - 2 * kCaptionInset;
    // Sized in points or in pixels, as the font was given.
    const bool points = font.pointSizeF() > 0;
    const qreal size = points ? font.pointSizeF() : qreal(font.pixelSize());
    for (qreal step = size - 0.25; captionWidth > room && step >= size * kSmallestCaption;
         step -= 0.25) {
        if (points)
            smaller.setPointSizeF(step);
        else
            smaller.setPixelSize(int(std::floor(step)));
        captionWidth = QFontMetricsF(smaller).horizontalAdvance(caption);
    }
    return smaller;
}

QSize HudButton::sizeHint() const {
    return {92, 22};
}

void HudButton::paintEvent(QPaintEvent *) {
    QPainter g(this);
    Paint(g);
}

void HudButton::Paint(QPainter &g) {
    const int w = width();
    const qreal scale = g.deviceTransform().m11();
    if (PictureForms::SameScale(scale, 1.0)) {
        using namespace EmbeddedPictures;
        const QImage left = PictureDecoder::Decode(
            QString::fromLatin1(Pushed ? ButtonLeftCapPushed : ButtonLeftCapNormal));
        const QImage middle = PictureDecoder::Decode(
            QString::fromLatin1(Pushed ? ButtonMiddlePushed : ButtonMiddleNormal));
        const QImage right = PictureDecoder::Decode(
            QString::fromLatin1(Pushed ? ButtonRightCapPushed : ButtonRightCapNormal));
        g.setRenderHint(QPainter::SmoothPixmapTransform, false);
        g.drawImage(QPoint(0, 0), left);
        // One middle column for each x from 10 to w - 11. The column is the
        // same on every x, so the whole run is drawn in one go.
        const int columns = w - 2 * kCapWidth;
        if (columns > 0)
            g.drawImage(QRect(kCapWidth, 0, columns, middle.height()), middle);
        g.drawImage(QPoint(w - kCapWidth, 0), right);
    } else {
        PaintPill(g, scale);
    }

    if (hasFocus()) {
        g.save();
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(kFocusRing, 1.5));
        const QRectF rim(0.75, 0.75, w - 1.5, kPieceHeight - 1.5);
        const qreal radius = rim.height() / 2;
        g.drawRoundedRect(rim, radius, radius);
        g.restore();
    }

    g.setPen(kCaptionColour);
    const qreal captionWidth = QFontMetricsF(g.font()).horizontalAdvance(Caption);
    const int x = int(std::trunc(w * 0.5 - captionWidth * 0.5));
    g.drawText(QPointF(x, kCaptionBaseline), Caption);
}

QImage HudButton::Pill(int width, bool pushed, qreal scale) {
    const QString state = pushed ? QStringLiteral("Pushed") : QStringLiteral("Normal");
    QImage left = PictureForms::Best(QStringLiteral("ButtonLeftCap") + state, scale);
    QImage middle = PictureForms::Best(QStringLiteral("ButtonMiddle") + state, scale);
    QImage right = PictureForms::Best(QStringLiteral("ButtonRightCap") + state, scale);
    if (left.isNull() || middle.isNull() || right.isNull())
        return {};
    // Put together on the pixels of the form's own scale, counted as such:
    // the ends as they are, the straight middle column repeated between them.
    const qreal drawn = left.devicePixelRatio();
    for (QImage *piece : {&left, &middle, &right})
        piece->setDevicePixelRatio(1.0);
    const int pillWidth = std::max(int(std::lround(width * drawn)), left.width() + right.width());
    QImage pill(pillWidth, left.height(), QImage::Format_ARGB32_Premultiplied);
    pill.fill(Qt::transparent);
    {
        QPainter p(&pill);
        p.drawImage(QPoint(0, 0), left);
        const int columns = pillWidth - left.width() - right.width();
        if (columns > 0)
            p.drawImage(QRect(left.width(), 0, columns, middle.height()), middle);
        p.drawImage(QPoint(pillWidth - right.width(), 0), right);
    }
    if (PictureForms::SameScale(drawn, scale)) {
        pill.setDevicePixelRatio(scale);
        return pill;
    }
    // No form for this scale: the pill of the next larger one, averaged
    // down to this scale's pixels.
    QImage exact =
        pill.scaled(int(std::lround(width * scale)), int(std::lround(kPieceHeight * scale)),
                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    exact.setDevicePixelRatio(scale);
    return exact;
}

void HudButton::PaintPill(QPainter &g, qreal scale) {
    const QImage pill = Pill(width(), Pushed, scale);
    if (pill.isNull())
        return;
    // The pill starts on a whole device pixel, so that its pixels land on the
    // screen's one to one.
    const QPointF origin = g.deviceTransform().map(QPointF(0, 0));
    const QPointF snapped(std::round(origin.x()), std::round(origin.y()));
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Source and target given whole: the pill's pixels map one to one onto
    // the device's.
    g.drawImage(QRectF((snapped - origin) / scale, QSizeF(pill.size()) / scale), pill,
                QRectF(QPointF(0, 0), QSizeF(pill.size())));
    g.restore();
}

void HudButton::mousePressEvent(QMouseEvent *event) {
    // Taken here in any case, so a press on the button never reaches the
    // panel (which would start moving the window).
    event->accept();
    if (event->button() != Qt::LeftButton || mInPressPass)
        return;
    mTracking = true;
    QPointer<HudButton> self(this);
    const QPoint at = event->position().toPoint();
    const bool awaitRelease = MouseDown(at.x(), at.y());
    if (self && !awaitRelease)
        mTracking = false;
}

void HudButton::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !mTracking)
        return;
    if (mInPressPass) {
        // A quick click can deliver its release inside the press's event
        // pass. Answer it after the press is done, in the click's order:
        // pushed, normal again, then Action.
        mReleasedDuringPass = true;
        mReleasePos = event->position().toPoint();
        return;
    }
    mTracking = false;
    const QPoint at = event->position().toPoint();
    MouseUp(at.x(), at.y());
}

bool HudButton::MouseDown(int, int) {
    QPointer<HudButton> self(this);
    Pushed = true;
    // Paint the pushed look now rather than somewhere in the pass, so it is
    // on screen for the whole pass.
    repaint();

    mInPressPass = true;
    mReleasedDuringPass = false;
    {
        QEventLoop pass;
        QTimer::singleShot(kPressPassMilliseconds, &pass, &QEventLoop::quit);
        pass.exec();
    }
    // Something inside the pass may have closed the panel and deleted the
    // button with it.
    if (!self)
        return false;
    mInPressPass = false;

    Pushed = false;
    update();

    if (mReleasedDuringPass) {
        mReleasedDuringPass = false;
        mTracking = false;
        MouseUp(mReleasePos.x(), mReleasePos.y());
        return false; // the click is complete; the button may be gone now
    }
    return true;
}

void HudButton::MouseUp(int, int) {
    // The position does not matter: a release outside the button still
    // completes the click.
    if (Action)
        Action(*this);
}

void HudButton::Press() {
    // One press at a time, whether it comes from the pointer or the keyboard.
    if (mInPressPass || mTracking)
        return;
    QPointer<HudButton> self(this);
    MouseDown(0, 0);
    if (!self)
        return;
    MouseUp(0, 0);
}

void HudButton::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // A held key presses once.
        if (!event->isAutoRepeat())
            Press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HudButton::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();
}

void HudButton::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}
