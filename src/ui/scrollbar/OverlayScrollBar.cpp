/*
 * Draws an overlay scroll bar as pictures and turns simulated pointer input into changes of its
 * value. Setters store a property and flag a rebuild; RaiseEventRefreshMe sets all three rebuild
 * flags and raises RefreshMe. The next GetImage then rebuilds the backdrop and the handle pictures
 * and composes them into ScrollBarImage and mScrollBarComposed. Clicks run inside the driver's
 * pointer loop, where MakeStep pages toward the pointer and HandleTook drags the handle. TrackedX
 * and TrackedY place the pointer in bar coordinates from the click point and the system pointer's
 * movement since the click. The settings text is a JSON object that StringValue writes and reads
 * back.
 */
#include "ui/scrollbar/OverlayScrollBar.h"

#include "platform/drawing/Graphics.h"
#include "platform/drawing/PictureSizeError.h"
#include "platform/drawing/PointerDriver.h"
#include "platform/drawing/QtPointerDriver.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QMenu>
#include <QPainter>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The limits used wherever a 64-bit result saturates instead of wrapping.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// The members of the settings text, in the order they are applied.
const char *const kSettingsKeys = "BackDropColor,BackDropTrasparency,DarkOnEnter,Enabled,"
                                  "HandleColor,HandleTrasparency,Left,LiveScroll,Maximum,"
                                  "Minimum,Value,Visible,Width";

// Truncation toward zero of a double into the 64-bit range: values beyond it
// saturate, NaN gives 0 (a plain cast would be undefined for all of these).
std::int64_t Truncate(double d) {
    // 9223372036854775808.0 is 2^63, the first double above the 64-bit maximum, so the check uses
    // >= at the top and < at the bottom. For example 1e19 gives kInt64Max, -2.7 gives -2 and 2.9
    // gives 2.
    if (std::isnan(d))
        return 0;
    if (d >= 9223372036854775808.0)
        return kInt64Max;
    if (d < -9223372036854775808.0)
        return kInt64Min;
    return static_cast<std::int64_t>(d);
}

// On overflow the sign of b tells which limit was passed: kInt64Max + 1 gives kInt64Max, and
// kInt64Min + (-1) gives kInt64Min.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? kInt64Max : kInt64Min;
    return r;
}

// Subtracting a negative b can only overflow upward, and subtracting a positive b only downward,
// so b's sign picks the limit.
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? kInt64Max : kInt64Min;
    return r;
}

// a - b as a double, without the overflow of the 64-bit subtraction.
double Difference(std::int64_t a, std::int64_t b) {
    // Both values are cast to unsigned, and the larger minus the smaller is always exact there.
    // For a = kInt64Max and b = kInt64Min that is 2^64 - 1, which becomes about 1.8e19 as a double
    // instead of overflowing.
    if (a >= b)
        return static_cast<double>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
    return -static_cast<double>(static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a));
}

// A pixel coordinate for drawing; far outside any picture when it saturates.
int ToPixel(std::int64_t v) {
    // 1 << 30 is 1073741824, far beyond any picture size, so clamped coordinates still draw
    // outside the picture.
    constexpr std::int64_t limit = 1 << 30;
    return static_cast<int>(std::clamp<std::int64_t>(v, -limit, limit));
}

// The grey of a transparency level computed in double precision, truncated;
// levels outside 0-255 end at the nearer limit, as the colour type keeps them.
Colour Grey(double level) {
    // Truncate first handles NaN and huge levels, then the clamp keeps the result between 0 and
    // 255. For example 127.5 gives grey 127, 300 gives 255 and -5 gives 0.
    const int k = static_cast<int>(std::clamp<std::int64_t>(Truncate(level), 0, 255));
    return Colour(k, k, k);
}

// Handlers are tested for emptiness before the call, so an unset event is skipped without error.
template <typename Handler, typename... Args> void Raise(const Handler &handler, Args &&...args) {
    if (!handler)
        return;
    // A copy, so that a handler that replaces itself is not destroyed while
    // it runs.
    Handler copy = handler;
    copy(std::forward<Args>(args)...);
}

// Non-numbers throw invalid_argument, and values that are infinite or outside the 64-bit range
// throw out_of_range. A number with a fraction is truncated toward zero, so 2.9 reads as 2.
std::int64_t ReadInteger(const QJsonValue &v) {
    if (!v.isDouble())
        throw std::invalid_argument("not a number");
    // Qt keeps numbers written as plain integers exactly.
    const QVariant exact = v.toVariant();
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    const double d = v.toDouble();
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        throw std::out_of_range("number outside the 64-bit range");
    return static_cast<std::int64_t>(d);
}

bool ReadBoolean(const QJsonValue &v) {
    if (!v.isBool())
        throw std::invalid_argument("not a boolean");
    return v.toBool();
}

// The number at the start of one field of a colour text: an optional sign,
// digits with an optional fraction and exponent, after optional blanks.
// Anything else gives 0. The result is truncated toward zero and kept within
// 0-255.
int LeadingComponent(const QString &field) {
    // The field is parsed by hand because std::from_chars accepts neither leading blanks nor a '+'
    // sign. " 12.7x" gives 12, "-3" gives 0, ".5" gives 0 and "abc" gives 0.
    const QByteArray bytes = field.toUtf8();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // from_chars would also accept "inf" and "nan". Requiring a digit, or a '.' followed by a
    // digit, keeps such words at 0.
    if (p >= end || !(isDigit(*p) || (*p == '.' && p + 1 < end && isDigit(p[1]))))
        return 0;
    double value = 0;
    const auto [last, ec] = std::from_chars(p, end, value, std::chars_format::general);
    // An out-of-range result is judged by the sign of the exponent: "1e400" becomes infinity and
    // then 255, while "1e-400" becomes 0.
    if (ec == std::errc::result_out_of_range) {
        // Either far too large or vanishingly small (a negative exponent).
        const std::string number(p, static_cast<std::size_t>(last - p));
        const auto e = number.find_first_of("eE");
        const bool tiny = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return 0;
    }
    if (negative)
        value = -value;
    // The negated comparison catches zero, negative values and NaN at once.
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return static_cast<int>(value);
}

} // namespace

// --- construction --------------------------------------------------------

OverlayScrollBar::OverlayScrollBar(std::shared_ptr<PointerDriver> driver)
    : mDriver(std::move(driver)) {
    // Without a driver the shared Qt driver is used; every later pointer call goes through
    // mDriver.
    if (!mDriver)
        mDriver = QtPointerDriver::Instance();
    // Open is raised before the first build. GetImage then builds the first pictures from the
    // default properties, and the bar starts hidden.
    Raise(Open, *this);
    GetImage();
    SetVisible(false);
}

OverlayScrollBar::OverlayScrollBar(const QString &settings, std::shared_ptr<PointerDriver> driver)
    : mDriver(std::move(driver)) {
    if (!mDriver)
        mDriver = QtPointerDriver::Instance();
    Raise(Open, *this);
    // The result of applying the settings is ignored here. A text that fails leaves whatever
    // members were applied before the failure, and visibility comes from the text rather than
    // being forced off.
    StringValue(settings);
    GetImage();
}

OverlayScrollBar::~OverlayScrollBar() {
    try {
        // Close is raised while the object is still whole, and any exception from it is swallowed.
        Raise(Close, *this);
    } catch (...) {
        // Nothing may leave a destructor.
    }
}

PointerDriver &OverlayScrollBar::Driver() {
    return *mDriver;
}

// --- properties ----------------------------------------------------------

std::int64_t OverlayScrollBar::Value() const {
    return mValue;
}

// The value is clamped to the minimum first, then to the maximum. The setters keep the minimum at
// or below the maximum, so the result is in range. ValueChanged and a redraw follow only on a real
// change.
void OverlayScrollBar::SetValue(std::int64_t v) {
    if (v < mMinimum)
        v = mMinimum;
    if (v > mMaximum)
        v = mMaximum;
    const std::int64_t previous = mValue;
    mValue = v;
    if (v != previous) {
        Raise(ValueChanged, *this);
        SetRedrawScrollBar(true);
    }
}

std::int64_t OverlayScrollBar::Minimum() const {
    return mMinimum;
}

// A minimum above the maximum is lowered to the maximum, which keeps the minimum at or below the
// maximum. The value is pulled up when it falls below the new minimum.
void OverlayScrollBar::SetMinimum(std::int64_t v) {
    if (v > mMaximum)
        v = mMaximum;
    mMinimum = v;
    if (mValue < v)
        SetValue(v);
    SetRedrawHandle(true);
}

std::int64_t OverlayScrollBar::Maximum() const {
    return mMaximum;
}

// A maximum below the minimum is raised to the minimum, and a value above the new maximum is
// pulled down to it.
void OverlayScrollBar::SetMaximum(std::int64_t v) {
    if (v < mMinimum)
        v = mMinimum;
    mMaximum = v;
    if (v < mValue)
        SetValue(v);
    SetRedrawHandle(true);
}

std::int64_t OverlayScrollBar::Width() const {
    return mWidth;
}

// The width sets the thickness or the length, depending on orientation, so both the track and the
// handle are rebuilt.
void OverlayScrollBar::SetWidth(std::int64_t v) {
    mWidth = v;
    SetRedrawBackdrop(true);
    SetRedrawHandle(true);
}

std::int64_t OverlayScrollBar::Height() const {
    return mHeight;
}

void OverlayScrollBar::SetHeight(std::int64_t v) {
    mHeight = v;
    SetRedrawBackdrop(true);
    SetRedrawHandle(true);
}

bool OverlayScrollBar::Visible() const {
    return mVisible;
}

// The redraw and refresh happen even when the value is unchanged.
void OverlayScrollBar::SetVisible(bool b) {
    mVisible = b;
    mRedrawScrollBar = true;
    RaiseEventRefreshMe();
}

bool OverlayScrollBar::Enabled() const {
    return mEnabled;
}

// A disabled bar is drawn through DisabledImage's veil, so a refresh follows each call.
void OverlayScrollBar::SetEnabled(bool b) {
    mEnabled = b;
    mRedrawScrollBar = true;
    RaiseEventRefreshMe();
}

std::int64_t OverlayScrollBar::HandleTrasparency() const {
    return mHandleTrasparency;
}

// The handle's level is read from mHandleTrasparency in PrepareScrollBar.
void OverlayScrollBar::SetHandleTrasparency(std::int64_t v) {
    mHandleTrasparency = v;
    SetRedrawHandle(true);
}

Colour OverlayScrollBar::HandleColor() const {
    return mHandleColor;
}

void OverlayScrollBar::SetHandleColor(Colour c) {
    mHandleColor = c;
    SetRedrawHandle(true);
}

std::int64_t OverlayScrollBar::BackDropTrasparency() const {
    return mBackDropTrasparency;
}

void OverlayScrollBar::SetBackDropTrasparency(std::int64_t v) {
    mBackDropTrasparency = v;
    SetRedrawBackdrop(true);
}

Colour OverlayScrollBar::BackDropColor() const {
    return mBackDropColor;
}

void OverlayScrollBar::SetBackDropColor(Colour c) {
    mBackDropColor = c;
    SetRedrawBackdrop(true);
}

bool OverlayScrollBar::LockRefresh() const {
    return mLockRefresh;
}

// Only turning the lock on raises a refresh; turning it off only stores the flag.
void OverlayScrollBar::SetLockRefresh(bool b) {
    mLockRefresh = b;
    if (b)
        RaiseEventRefreshMe();
}

bool OverlayScrollBar::MouseIn() const {
    return mMouseIn;
}

// The events and the refresh run only on a change. A refresh is needed because PrepareScrollBar
// darkens the handle by DarkOnEnter while mMouseIn is set.
void OverlayScrollBar::SetMouseIn(bool b) {
    if (b == mMouseIn)
        return;
    mMouseIn = b;
    if (b)
        Raise(MouseEnter, *this);
    else
        Raise(MouseExit, *this);
    RaiseEventRefreshMe();
}

// Setting the flag also marks the whole bar and refreshes, and the refresh sets every flag.
// Clearing it changes only this flag.
void OverlayScrollBar::SetRedrawBackdrop(bool b) {
    mRedrawBackdrop = b;
    if (b) {
        mRedrawScrollBar = true;
        RaiseEventRefreshMe();
    }
}

void OverlayScrollBar::SetRedrawHandle(bool b) {
    mRedrawHandle = b;
    if (b) {
        mRedrawScrollBar = true;
        RaiseEventRefreshMe();
    }
}

void OverlayScrollBar::SetRedrawScrollBar(bool b) {
    mRedrawScrollBar = b;
    if (b)
        RaiseEventRefreshMe();
}

// Every flag is set, so the next GetImage rebuilds the backdrop, the handle and the composition
// whatever part changed.
void OverlayScrollBar::RaiseEventRefreshMe() {
    mRedrawBackdrop = true;
    mRedrawHandle = true;
    mRedrawScrollBar = true;
    Raise(RefreshMe, *this);
}

// --- geometry ------------------------------------------------------------

OverlayScrollBar::Oriented OverlayScrollBar::GetOriented() const {
    // A square bar counts as vertical.
    return mHeight >= mWidth ? Oriented::Vertical : Oriented::Horizontal;
}

// The handle moves over the track length minus the handle length, in proportion to the value's
// place in the range. With a track of 200, a handle of 40, a range of 0 to 100 and a value of 25,
// the result is 160 × 0.25 = 40. An empty range or a missing picture gives 0.
std::int64_t OverlayScrollBar::HandlePosition() const {
    if (BackDropImage.IsNull() || HandleImage.IsNull())
        return 0;
    const double range = Difference(mMaximum, mMinimum);
    if (!(range > 0))
        return 0;
    const bool vertical = GetOriented() == Oriented::Vertical;
    const int track = vertical ? BackDropImage.Height() : BackDropImage.Width();
    const int handle = vertical ? HandleImage.Height() : HandleImage.Width();
    return Truncate(static_cast<double>(track - handle) * (Difference(mValue, mMinimum) / range));
}

// For example, a click at x = 10 while the system pointer was at 500 gives 40 once the pointer
// reaches 530. Saturating arithmetic keeps extreme stored clicks from overflowing.
std::int64_t OverlayScrollBar::TrackedX() const {
    const QPoint now = mDriver->PointerPosition();
    return SaturatingAdd(LastClickX, SaturatingSub(now.x(), SystemMouseX));
}

std::int64_t OverlayScrollBar::TrackedY() const {
    const QPoint now = mDriver->PointerPosition();
    return SaturatingAdd(LastClickY, SaturatingSub(now.y(), SystemMouseY));
}

// Both ends are inclusive, so a pointer exactly on the far edge still counts as inside.
bool OverlayScrollBar::GetInScrollBarAreaFromActualMousePosition() const {
    const std::int64_t ax = TrackedX();
    const std::int64_t ay = TrackedY();
    return ax >= 0 && ax <= ScrollBarImage.Width() && ay >= 0 && ay <= ScrollBarImage.Height();
}

bool OverlayScrollBar::GetInHandleArea() const {
    if (!GetInScrollBarAreaFromActualMousePosition())
        return false;
    const bool vertical = GetOriented() == Oriented::Vertical;
    const std::int64_t a = vertical ? TrackedY() : TrackedX();
    const std::int64_t hp = HandlePosition();
    const int length = vertical ? HandleImage.Height() : HandleImage.Width();
    // The start is inclusive and the end exclusive along the bar's length.
    return hp <= a && a < hp + length;
}

// The ratio is value units per pixel of handle travel. A range of 100, a length of 200 and a
// handle of 40 give 100 / 160 = 0.625.
double OverlayScrollBar::DragRatio() const {
    const bool vertical = GetOriented() == Oriented::Vertical;
    const std::int64_t length = vertical ? mHeight : mWidth;
    const int handle = vertical ? HandleImage.Height() : HandleImage.Width();
    // A handle as long as the bar divides by zero: the ratio becomes infinite
    // (or NaN for an empty range), which Truncate turns into a value the
    // Value setter clamps, never into undefined behaviour.
    return Difference(mMaximum, mMinimum) / static_cast<double>(SaturatingSub(length, handle));
}

// The handle's leading edge, found by subtracting the grab offset from the tracked pointer, is
// mapped back to a value. The result can lie outside the range; SetValue clamps it.
std::int64_t OverlayScrollBar::GetValueFromActualMousePosition() const {
    const bool vertical = GetOriented() == Oriented::Vertical;
    const std::int64_t p = vertical ? SaturatingSub(TrackedY(), OffsetHandleY)
                                    : SaturatingSub(TrackedX(), OffsetHandleX);
    return Truncate(static_cast<double>(p) * DragRatio() + static_cast<double>(mMinimum));
}

// In a vertical bar the area is the handle's thickness starting at x = 4 over the whole track
// height. In a horizontal bar it is the track width with y from 4 to the handle height plus 4,
// both ends included.
bool OverlayScrollBar::InClickArea(std::int64_t x, std::int64_t y) const {
    // Without a handle picture (an empty range from the first build on) the
    // area has no width.
    if (HandleImage.IsNull() || BackDropImage.IsNull())
        return false;
    const std::int64_t hw = HandleImage.Width();
    const std::int64_t hh = HandleImage.Height();
    if (GetOriented() == Oriented::Vertical)
        return x >= 4 && x < hw + 4 && y >= 0 && y < BackDropImage.Height();
    return x >= 0 && x < BackDropImage.Width() && y >= 4 && y <= hh + 4;
}

// --- pictures ------------------------------------------------------------

QImage OverlayScrollBar::GetImage() {
    try {
        // mBuildFailed is set before the build and cleared only after it succeeds. A throw from
        // PrepareScrollBar leaves it set, so calls without a new rebuild flag return an empty
        // image.
        if (mRedrawScrollBar) {
            mBuildFailed = true;
            PrepareScrollBar();
            mBuildFailed = false;
        }
        if (mBuildFailed || ScrollBarImage.IsNull())
            return {};
        // The drag picture comes before the visibility and enabled checks, so it shows for a
        // non-live drag even on a hidden or disabled bar.
        if (!LiveScroll && Scrolling)
            return DragImage();
        if (!mVisible)
            return {};
        if (!mEnabled)
            return DisabledImage();
        return mScrollBarComposed;
    } catch (const PictureSizeError &) {
        // A width or height outside 1-32767: the picture being replaced keeps
        // its previous content and the owner draws nothing this time.
        return {};
    }
}

// The scaled picture is cached by the plain picture's cacheKey and the scale, so an unchanged bar
// is scaled only once. A scale within 1e-6 of 1, a non-positive scale or NaN returns the plain
// picture.
QImage OverlayScrollBar::GetImage(double scale) {
    QImage plain = GetImage();
    if (plain.isNull() || std::abs(scale - 1.0) < 1e-6 || !(scale > 0))
        return plain;
    if (plain.cacheKey() != mScaledFrom || scale != mScaledScale) {
        mScaledImage = ScaledImage(plain, scale);
        mScaledFrom = plain.cacheKey();
        mScaledScale = scale;
    }
    return mScaledImage;
}

QImage OverlayScrollBar::ScaledImage(const QImage &plain, double scale) const {
    // The size is rounded from the 1x picture. For example 12 × 200 at scale 1.5 becomes 18 × 300.
    const QSize size(static_cast<int>(std::lround(plain.width() * scale)),
                     static_cast<int>(std::lround(plain.height() * scale)));
    QImage out;
    const bool vertical = GetOriented() == Oriented::Vertical;
    const bool handleShown = HandleVisible && !HandleImage.IsNull() && mMaximum > mMinimum;
    if (!LiveScroll && Scrolling) {
        // The picture of a drag that does not scroll live: averaged, as
        // it only shows while the button is down.
        out = plain.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        out.setDevicePixelRatio(scale);
        return out;
    }
    // The track is the same across its whole length: one line of it, away
    // from the handle, widened stripe by stripe. (A disabled bar's 1x picture
    // is veiled already, and so are the colours taken from it.)
    const int length = vertical ? plain.height() : plain.width();
    // The handle only counts when it is flagged visible, its picture exists and the range is
    // non-empty, which matches the cases where it was composed into the picture.
    const int hp = handleShown ? ToPixel(HandlePosition()) : 0;
    const int handleLength =
        handleShown ? (vertical ? HandleImage.Height() : HandleImage.Width()) : 0;
    int line = 0;
    if (handleShown && hp <= 0)
        line = std::min(length - 1, hp + handleLength);
    const QImage across =
        vertical ? plain.copy(0, line, plain.width(), 1) : plain.copy(line, 0, 1, plain.height());
    const QImage stripes =
        across.scaled(vertical ? QSize(size.width(), 1) : QSize(1, size.height()),
                      Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The single sampled line is stretched along the full length, and Source composition copies
    // its alpha unchanged.
    out = QImage(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(QPoint(0, 0), size), stripes);
        if (handleShown) {
            // The handle's own colour and transparency, taken from its
            // middle in the 1x picture; its outline, the rounded rectangle
            // of FillRoundRect, drawn smoothly on the screen's pixels.
            const int t = vertical ? HandleImage.Width() : HandleImage.Height();
            // The sample point is the handle's centre, offset by the 3 pixels at which
            // PrepareScrollBar places the handle.
            const QPoint middle = vertical ? QPoint(3 + t / 2, hp + handleLength / 2)
                                           : QPoint(hp + handleLength / 2, 3 + t / 2);
            const QRgb fill = plain.valid(middle) ? plain.pixel(middle) : 0;
            const QRectF handle =
                vertical ? QRectF(3, hp, t, handleLength) : QRectF(hp, 3, handleLength, t);
            const QRectF device(handle.topLeft() * scale, handle.size() * scale);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            // qUnpremultiply treats the sampled pixel as premultiplied and gives QColor straight
            // alpha. A middle pixel outside the picture gives 0.
            p.setBrush(QColor::fromRgba(qUnpremultiply(fill)));
            // A radius of half the thickness makes the short ends fully round, like the rounded
            // rectangle with corner t in PrepareHandle.
            const qreal radius = t * scale / 2.0;
            p.drawRoundedRect(device, radius, radius);
        }
    }
    out.setDevicePixelRatio(scale);
    return out;
}

// The handle is drawn again over the composed bar, at the position computed from the current
// mValue, which HandleTook updates without raising ValueChanged while LiveScroll is off.
QImage OverlayScrollBar::DragImage() {
    Picture r = Picture::WithAlpha(ScrollBarImage.Width(), ScrollBarImage.Height());
    Graphics g = r.GetGraphics();
    g.DrawPicture(ScrollBarImage, 0, 0);
    // With an empty range there is no handle to show, so only the bar is copied.
    if (!HandleImage.IsNull() && mMaximum > mMinimum) {
        const int hp = ToPixel(HandlePosition());
        if (GetOriented() == Oriented::Vertical)
            g.DrawPicture(HandleImage, 3, hp);
        else
            g.DrawPicture(HandleImage, hp, 3);
    }
    return r.ToImage();
}

QImage OverlayScrollBar::DisabledImage() {
    Picture r = Picture::WithAlpha(ScrollBarImage.Width(), ScrollBarImage.Height());
    Graphics g = r.GetGraphics();
    g.DrawPicture(ScrollBarImage, 0, 0);
    // The veil's mask is filled with grey 125 over the bar's size. In the backdrop's mask 0 gives
    // full colour, so 125 sits about halfway toward none.
    Picture veil = Picture::WithMask(ScrollBarImage.Width(), ScrollBarImage.Height());
    Graphics mask = veil.Mask().GetGraphics();
    mask.SetForeColor(Grey(125));
    mask.FillRect(0, 0, ToPixel(mWidth), ToPixel(mHeight));
    g.DrawPicture(veil, 0, 0);
    return r.ToImage();
}

// The flag is cleared first, and only flagged parts are rebuilt. The composed picture and
// ScrollBarImage are replaced only at the end, so a PictureSizeError from any picture creation
// leaves the previous pair in place.
void OverlayScrollBar::PrepareScrollBar() {
    mRedrawScrollBar = false;
    if (mRedrawBackdrop)
        PrepareBackdrop();
    if (mRedrawHandle)
        PrepareHandle();

    // Picture::WithMask sizes come straight from mWidth and mHeight, and GetImage's catch handles
    // sizes outside 1 to 32767.
    Picture bar = Picture::WithMask(mWidth, mHeight);
    if (!BackDropImage.IsNull()) {
        bar.GetGraphics().DrawPicture(BackDropImage, 0, 0);
        // M carries a copy of the track's mask and brings it into the bar's
        // mask, blended by itself.
        Picture m = Picture::WithMask(BackDropImage.Width(), BackDropImage.Height());
        if (const Picture *trackMask = BackDropImage.MaskOrNull())
            m.Mask().GetGraphics().DrawPicture(*trackMask, 0, 0);
        else
            m.Mask();
        bar.Mask().GetGraphics().DrawPicture(m, 0, 0);
    }

    // H: the capsule shape in its mask, the handle's level as its colour.
    Picture h;
    if (!HandleImage.IsNull()) {
        h = Picture::WithMask(HandleImage.Width(), HandleImage.Height());
        if (const Picture *shape = HandleImage.MaskOrNull())
            h.Mask().GetGraphics().DrawPicture(*shape, 0, 0);
        // The level is the transparency percentage times 2.55. With the mouse in, DarkOnEnter is
        // subtracted first: a transparency of 60 and DarkOnEnter of 20 give 2.55 × 40 = 102, so
        // grey 102.
        const double level =
            mMouseIn ? 2.55 * static_cast<double>(SaturatingSub(mHandleTrasparency, DarkOnEnter))
                     : 2.55 * static_cast<double>(mHandleTrasparency);
        Graphics g = h.GetGraphics();
        g.SetForeColor(Grey(level));
        g.FillRect(0, 0, h.Width(), h.Height());
    }

    // Until a handle picture exists (an empty range from the first build on)
    // the bar shows the track only.
    if (HandleVisible && !HandleImage.IsNull()) {
        // The handle sits 3 pixels in from the bar's side across its thickness and at
        // HandlePosition along it, drawn into both the colour and the mask.
        const int hp = ToPixel(HandlePosition());
        const bool vertical = GetOriented() == Oriented::Vertical;
        const int x = vertical ? 3 : hp;
        const int y = vertical ? hp : 3;
        bar.GetGraphics().DrawPicture(HandleImage, x, y);
        bar.Mask().GetGraphics().DrawPicture(h, x, y);
    }

    // The composed image is taken before the picture is moved into ScrollBarImage.
    QImage composed = bar.ToImage();
    ScrollBarImage = std::move(bar);
    mScrollBarComposed = std::move(composed);
}

// The backdrop is the backdrop colour shaped by a mask whose lines vary across the bar's
// thickness, then placed into a picture whose whole mask sets the overall transparency.
void OverlayScrollBar::PrepareBackdrop() {
    mRedrawBackdrop = false;

    Picture p = Picture::WithMask(mWidth, mHeight);
    const int w = p.Width();
    const int h = p.Height();
    {
        Graphics g = p.GetGraphics();
        g.SetForeColor(mBackDropColor);
        g.FillRect(0, 0, w, h);
    }
    // The gradient across the bar: full colour on the outer two lines of each
    // side, then 25, then 51 up to the middle.
    const bool vertical = GetOriented() == Oriented::Vertical;
    const int thickness = vertical ? w : h;
    Graphics mask = p.Mask().GetGraphics();
    const auto lines = [&](int i, int level) {
        mask.SetForeColor(Colour(level, level, level));
        const int far = thickness - 1 - i;
        if (vertical) {
            mask.DrawLine(i, 0, i, h);
            mask.DrawLine(far, 0, far, h);
        } else {
            mask.DrawLine(0, i, w, i);
            mask.DrawLine(0, far, w, far);
        }
    };
    for (int i = 0; i <= 1; ++i)
        lines(i, 0);
    for (int i = 2; i <= 4; ++i)
        lines(i, 25);
    // Both lines of each pair are drawn, so for an odd thickness the middle line is drawn from
    // both sides.
    for (int i = 5; i <= thickness * 0.5; ++i)
        lines(i, 51);

    Picture track = Picture::WithMask(w, h);
    {
        Graphics m = track.Mask().GetGraphics();
        // The mask level is 255 minus 2.55 times the percentage: a transparency of 40 gives 255 -
        // 102 = 153.
        m.SetForeColor(Grey(255 - 2.55 * static_cast<double>(mBackDropTrasparency)));
        m.FillRect(0, 0, w, h);
    }
    track.GetGraphics().DrawPicture(p, 0, 0);
    BackDropImage = std::move(track);
}

// An empty or inverted range only hides the handle and returns, leaving the previous HandleImage
// in place.
void OverlayScrollBar::PrepareHandle() {
    mRedrawHandle = false;
    if (mMaximum <= mMinimum) {
        HandleVisible = false;
        return;
    }
    HandleVisible = true;

    const bool vertical = GetOriented() == Oriented::Vertical;
    const std::int64_t thickness = vertical ? mWidth : mHeight;
    const std::int64_t length = vertical ? mHeight : mWidth;
    const double range = Difference(mMaximum, mMinimum);
    const std::int64_t rangeClamped = range >= 9223372036854775808.0 ? kInt64Max : Truncate(range);
    // The handle is 6 pixels thinner than the bar, which leaves 3 pixels on each side since it is
    // drawn at offset 3.
    const std::int64_t t = SaturatingSub(thickness, 6);
    // The handle gets shorter as the range grows, but never shorter than the thickness minus 3. A
    // vertical 12 × 200 bar with a range of 100 gives a 6 × 100 handle; with a range of 1000 it
    // gives 6 × 9.
    const std::int64_t l =
        std::max(SaturatingSub(length, rangeClamped), SaturatingSub(thickness, 3));

    Picture handle = vertical ? Picture::WithMask(t, l) : Picture::WithMask(l, t);
    const int w = handle.Width();
    const int h = handle.Height();
    {
        // The mask starts all white, and the black rounded rectangle with corner t cuts out the
        // capsule, so only the corners stay white.
        Graphics mask = handle.Mask().GetGraphics();
        mask.SetForeColor(Colour(255, 255, 255));
        mask.FillRect(0, 0, w, h);
        mask.SetForeColor(Colour(0, 0, 0));
        mask.FillRoundRect(0, 0, w, h, static_cast<int>(t), static_cast<int>(t));
    }
    {
        Graphics g = handle.GetGraphics();
        g.SetForeColor(mHandleColor);
        g.FillRect(0, 0, w, h);
    }
    HandleImage = std::move(handle);
}

// --- pointer input -------------------------------------------------------

bool OverlayScrollBar::SimulateMouseClick(std::int64_t x, std::int64_t y) {
    // Returns false without acting when the bar is hidden or disabled or the point lies outside
    // InClickArea.
    if (!mVisible || !mEnabled)
        return false;
    if (!InClickArea(x, y))
        return false;

    // The contextual path runs only when a menu builder is set and the driver reports a contextual
    // click. The builder is copied before it is called, and if it returns false the click is
    // handled as an ordinary one.
    if (ConstructContextualMenu && Driver().IsContextualClick()) {
        QMenu base;
        auto construct = ConstructContextualMenu;
        if (construct(*this, base, x, y)) {
            QAction *chosen = Driver().PopUpMenu(base);
            Raise(ContextualMenuAction, *this, chosen);
            return true;
        }
    }

    // The click point and the system pointer are stored together, so TrackedX and TrackedY can
    // follow the pointer from here on, even outside the bar.
    LastClickX = x;
    LastClickY = y;
    OffsetHandleX = 0;
    OffsetHandleY = 0;
    const QPoint system = Driver().PointerPosition();
    SystemMouseX = system.x();
    SystemMouseY = system.y();

    // With no handle shown the click is consumed without stepping or dragging.
    if (!HandleVisible)
        return true;

    const bool vertical = GetOriented() == Oriented::Vertical;
    const std::int64_t hp = HandlePosition();
    const std::int64_t a = vertical ? y : x;
    const int length = vertical ? HandleImage.Height() : HandleImage.Width();

    bool onHandle = false;
    // Only a click within the handle's span along the bar is tested against its capsule shape.
    if (a >= hp && a < hp + length) {
        const std::int64_t mx = vertical ? x - 4 : x - hp;
        const std::int64_t my = vertical ? y - hp : y - 4;
        // The point is converted to handle coordinates. If the handle has no mask, any point
        // inside its rectangle counts as on the handle.
        const Picture *shape = HandleImage.MaskOrNull();
        const bool inside =
            mx >= 0 && mx < HandleImage.Width() && my >= 0 && my < HandleImage.Height();
        // A pure white mask pixel is a corner outside the capsule.
        onHandle = inside && !(shape && (shape->Pixel(static_cast<int>(mx), static_cast<int>(my)) &
                                         0xffffffu) == 0xffffffu);
    }

    // The loop is ended on both the normal and the exception path, so the driver is always left
    // balanced.
    Driver().BeginPointerLoop();
    try {
        // The grab offset keeps the handle's edge at the same distance from the pointer while
        // dragging.
        if (onHandle) {
            if (vertical)
                OffsetHandleY = y - hp;
            else
                OffsetHandleX = x - hp;
            HandleTook();
        } else {
            MakeStep();
        }
    } catch (...) {
        Driver().EndPointerLoop();
        throw;
    }
    Driver().EndPointerLoop();
    return true;
}

// Pages down when the value under the pointer is below the current one. When the two are equal it
// pages up.
void OverlayScrollBar::StepTowardsPointer() {
    const std::int64_t towards = GetValueFromActualMousePosition();
    if (towards < mValue)
        SetValue(SaturatingSub(Value(), PageStep));
    else
        SetValue(SaturatingAdd(Value(), PageStep));
}

// The first step happens at once. The button is then polled; after more than 40 ticks repeating
// starts, the first repeat follows immediately, and after that one comes every 6 ticks.
void OverlayScrollBar::MakeStep() {
    StepTowardsPointer();
    std::int64_t t0 = Driver().Ticks();
    bool repeating = false;
    while (Driver().MouseButtonDown()) {
        // The first repeat comes more than 40 ticks after the first step,
        // then one every 6 ticks while the button stays down.
        if (!repeating && Driver().Ticks() - t0 > 40)
            repeating = true;
        if (repeating && Driver().Ticks() - t0 >= 6) {
            // Repeats pause while the pointer is outside the bar or over the handle, so paging
            // stops once the handle reaches the pointer.
            if (GetInScrollBarAreaFromActualMousePosition() && !GetInHandleArea())
                StepTowardsPointer();
            t0 = Driver().Ticks();
        }
        Driver().Wait();
    }
}

void OverlayScrollBar::HandleTook() {
    const bool vertical = GetOriented() == Oriented::Vertical;
    // The ratio is computed once, so it stays fixed for the whole drag.
    const double r = DragRatio();
    Scrolling = true;
    for (;;) {
        if (!Driver().MouseButtonDown()) {
            Scrolling = false;
            // Report the value at every release: store something else first,
            // so that the setter sees a change (also when the value is -1).
            const std::int64_t v = mValue;
            // For example, a value of 37 is stored as -1 and then set back to 37, and a value of
            // -1 is stored as 0 first. SetValue then always sees a change and raises ValueChanged.
            mValue = v == -1 ? 0 : -1;
            SetValue(v);
            return;
        }
        const std::int64_t p = vertical ? SaturatingSub(TrackedY(), OffsetHandleY)
                                        : SaturatingSub(TrackedX(), OffsetHandleX);
        const double w = static_cast<double>(p) * r + static_cast<double>(mMinimum);
        // Without LiveScroll the value is stored directly and only a refresh is raised, so
        // ValueChanged waits until the button is released.
        if (!LiveScroll) {
            mValue = Truncate(w);
            if (w < static_cast<double>(mMinimum))
                mValue = mMinimum;
            if (w > static_cast<double>(mMaximum))
                mValue = mMaximum;
            // Also within the range where the double comparisons cannot tell
            // (NaN, or limits beyond double precision).
            mValue = std::clamp(mValue, mMinimum, mMaximum);
            // The refresh rebuilds the pictures, and the drag picture shows the handle at the new
            // value.
            RaiseEventRefreshMe();
        } else {
            // With LiveScroll, SetValue clamps the value and raises ValueChanged on each change
            // during the drag.
            SetValue(Truncate(w));
        }
        Driver().Wait();
    }
}

void OverlayScrollBar::SimulateMousePosition(std::int64_t x, std::int64_t y) {
    if (!mVisible || !mEnabled)
        return;
    // The test uses the composed picture's size. A horizontal bar also accepts y equal to the
    // height, while a vertical bar excludes it.
    const std::int64_t sw = ScrollBarImage.Width();
    const std::int64_t sh = ScrollBarImage.Height();
    const bool inside = GetOriented() == Oriented::Vertical
                            ? (x >= 0 && x < sw && y >= 0 && y < sh)
                            : (x >= 0 && x < sw && y >= 0 && y <= sh);
    // MouseMove is raised only when a pointer that was inside moves out.
    if (mMouseIn && !inside)
        Raise(MouseMove, *this, x, y);
    SetMouseIn(inside);
}

bool OverlayScrollBar::SimulateMouseWheel(std::int64_t x, std::int64_t y, std::int64_t deltaX,
                                          std::int64_t deltaY) {
    if (!mVisible || !mEnabled)
        return false;
    if (!InClickArea(x, y))
        return false;
    // The delta for the bar's direction is added unscaled, and SetValue clamps the sum.
    const std::int64_t delta = GetOriented() == Oriented::Vertical ? deltaY : deltaX;
    SetValue(SaturatingAdd(Value(), delta));
    return true;
}

// --- settings text -------------------------------------------------------

QString OverlayScrollBar::ColorToString(Colour c) {
    // Written as three decimals separated by commas, such as "12,34,56", which StringToColor reads
    // back.
    return QStringLiteral("%1,%2,%3").arg(c.Red()).arg(c.Green()).arg(c.Blue());
}

Colour OverlayScrollBar::StringToColor(const QString &text) {
    // Missing fields stay 0 and fields after the third are ignored. For example "10, 300,abc"
    // gives (10, 255, 0).
    const QStringList fields = text.split(QLatin1Char(','));
    int component[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < fields.size(); ++i)
        component[i] = LeadingComponent(fields.at(i));
    return Colour(component[0], component[1], component[2]);
}

QString OverlayScrollBar::StringValue() const {
    // Writes all thirteen members that ApplySettings requires, so the text it returns can be
    // applied back.
    QJsonObject o;
    o.insert(QStringLiteral("BackDropColor"), ColorToString(mBackDropColor));
    o.insert(QStringLiteral("BackDropTrasparency"), qint64(mBackDropTrasparency));
    o.insert(QStringLiteral("DarkOnEnter"), qint64(DarkOnEnter));
    o.insert(QStringLiteral("Enabled"), mEnabled);
    o.insert(QStringLiteral("HandleColor"), ColorToString(mHandleColor));
    o.insert(QStringLiteral("HandleTrasparency"), qint64(mHandleTrasparency));
    o.insert(QStringLiteral("Left"), qint64(Left));
    o.insert(QStringLiteral("LiveScroll"), LiveScroll);
    o.insert(QStringLiteral("Maximum"), qint64(mMaximum));
    o.insert(QStringLiteral("Minimum"), qint64(mMinimum));
    o.insert(QStringLiteral("Value"), qint64(mValue));
    o.insert(QStringLiteral("Visible"), mVisible);
    o.insert(QStringLiteral("Width"), qint64(mWidth));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

bool OverlayScrollBar::StringValue(const QString &text) {
    try {
        // Any exception turns into false, and members applied before the failing one keep their
        // new values.
        return ApplySettings(text);
    } catch (...) {
        // A member that cannot be converted, or an error out of an event
        // handler: what was applied before it stays applied.
        return false;
    }
}

bool OverlayScrollBar::ApplySettings(const QString &text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Text that does not parse, or is not an object, returns false before anything changes.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject o = document.object();
    const QStringList keys = QString::fromLatin1(kSettingsKeys).split(QLatin1Char(','));
    // Every listed member must be present before any is applied; extra members are ignored.
    for (const QString &key : keys) {
        if (!o.contains(key))
            return false;
    }

    SetLockRefresh(true);
    // Members are applied in list order, so Maximum is clamped against the current minimum, then
    // Minimum is applied, and Value last, within the new range.
    for (const QString &key : keys) {
        const QJsonValue v = o.value(key);
        if (key == QLatin1String("BackDropColor")) {
            // A colour must be a string; a member of any other type throws and stops the rest of
            // the list.
            if (!v.isString())
                throw std::invalid_argument("colour text expected");
            SetBackDropColor(StringToColor(v.toString()));
        } else if (key == QLatin1String("BackDropTrasparency")) {
            SetBackDropTrasparency(ReadInteger(v));
        } else if (key == QLatin1String("DarkOnEnter")) {
            DarkOnEnter = ReadInteger(v);
        } else if (key == QLatin1String("Enabled")) {
            SetEnabled(ReadBoolean(v));
        } else if (key == QLatin1String("HandleColor")) {
            if (!v.isString())
                throw std::invalid_argument("colour text expected");
            SetHandleColor(StringToColor(v.toString()));
        } else if (key == QLatin1String("HandleTrasparency")) {
            SetHandleTrasparency(ReadInteger(v));
        } else if (key == QLatin1String("Left")) {
            Left = ReadInteger(v);
        } else if (key == QLatin1String("LiveScroll")) {
            LiveScroll = ReadBoolean(v);
        } else if (key == QLatin1String("Maximum")) {
            SetMaximum(ReadInteger(v));
        } else if (key == QLatin1String("Minimum")) {
            SetMinimum(ReadInteger(v));
        } else if (key == QLatin1String("Value")) {
            SetValue(ReadInteger(v));
        } else if (key == QLatin1String("Visible")) {
            SetVisible(ReadBoolean(v));
        } else if (key == QLatin1String("Width")) {
            SetWidth(ReadInteger(v));
        }
    }
    SetLockRefresh(false);
    return true;
}
