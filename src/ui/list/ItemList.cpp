#include "ui/list/ItemList.h"

#include "platform/files/FolderItem.h"
#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"
#include "resources/PictureForms.h"
#include "ui/list/ItemListAccessible.h"
#include "ui/list/NameElision.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Pointer positions arrive as floating point; the list works in whole
// pixels, truncated toward zero like every other position it computes.
std::int64_t toPixel(qreal v) {
    return static_cast<std::int64_t>(v);
}

// The resolution the painter really draws at. Inside QWidget::render the
// painter's device() is the widget while the pixels go to the render target,
// so ask the paint engine for the device it writes to.
qreal devicePixelRatioOf(QPainter &g) {
    if (QPaintEngine *engine = g.paintEngine(); engine && engine->paintDevice())
        return engine->paintDevice()->devicePixelRatio();
    return g.device() ? g.device()->devicePixelRatio() : 1.0;
}

// A file name without its hiding dot: the same entry, hidden or shown.
QByteArray withoutHidingDot(const QByteArray &name) {
    return name.startsWith('.') ? name.mid(1) : name;
}

std::int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The keyboard cursor: a light outline with a faint fill. It reads on the
// dark panel and stays apart from the pointer's orange mark and blue tint.
const QColor kCursorOutline(255, 255, 255, 200);
const QColor kCursorFill(255, 255, 255, 22);
constexpr qreal kCursorRadius = 4.0;

} // namespace

ItemList::ItemList(QWidget *parent) : QWidget(parent), mClock(steadyMilliseconds) {
    // Moves without a button are what marks the row under the pointer.
    setMouseTracking(true);
    // The keyboard reaches the list by Tab and by a click into it.
    setFocusPolicy(Qt::StrongFocus);
    ItemListAccessible::InstallFactory();
}

ItemList::~ItemList() = default;

// ---------------------------------------------------------------- rows

void ItemList::AddRow(const QString &name, bool visible, bool isFolder,
                      std::shared_ptr<FolderItem> item) {
    rows.push_back(MakeRow(name, visible, isFolder, std::move(item)));
    MatchCursor(rows.size() - 1);
    if (!mFilling)
        update();
    NotifyRowsReplaced();
}

void ItemList::MatchCursor(std::size_t i) {
    // Refilling: the row of the entry that had the cursor takes it back.
    if (mCursorName.isEmpty() || mCursorMatchedExactly || !rows[i].fItem)
        return;
    const QByteArray &added = rows[i].fItem->Name();
    const auto index = static_cast<std::int64_t>(i);
    if (added == mCursorName) {
        mCursor = index;
        mCursorMatchedExactly = true;
        mCursorMatched = true;
    } else if (!mCursorMatched && withoutHidingDot(added) == withoutHidingDot(mCursorName)) {
        mCursor = index;
        mCursorMatched = true;
    }
}

std::vector<ItemRow> ItemList::ReplaceRows(std::vector<ItemRow> fresh) {
    BeginFill();
    RememberCursor();
    rows.swap(fresh);
    for (std::size_t i = 0; i < rows.size() && !mCursorMatchedExactly; ++i)
        MatchCursor(i);
    EndFill();
    NotifyRowsReplaced();
    return fresh;
}

ItemRow ItemList::MakeRow(const QString &name, bool visible, bool isFolder,
                          std::shared_ptr<FolderItem> item) {
    ItemRow row;
    // A hidden item is listed under its name without the hiding dot.
    if (!visible && name.startsWith(QLatin1Char('.')))
        row.Text = name.mid(1);
    else
        row.Text = name;
    row.TextLeft = 6;
    row.isVisible = visible;
    row.isFolder = isFolder;
    row.fItem = std::move(item);
    return row;
}

std::size_t ItemList::CheckedRow(std::int64_t row) const {
    if (row < 0 || static_cast<std::uint64_t>(row) >= rows.size())
        throw std::out_of_range("ItemList: row " + std::to_string(row) + " is outside 0.." +
                                std::to_string(static_cast<std::int64_t>(rows.size()) - 1));
    return static_cast<std::size_t>(row);
}

void ItemList::DeleteRow() {
    const std::size_t i = CheckedRow(rowIndex);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    update();
}

void ItemList::ChangeStatus(std::int64_t row) {
    if (rows.empty())
        return;
    ItemRow &r = rows[CheckedRow(row)];
    r.isVisible = !r.isVisible;
    RefreshRow(row);
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent state(this, changed);
        state.setChild(static_cast<int>(row));
        QAccessible::updateAccessibility(&state);
        QAccessibleEvent description(this, QAccessible::DescriptionChanged);
        description.setChild(static_cast<int>(row));
        QAccessible::updateAccessibility(&description);
    }
}

std::int64_t ItemList::GetStatusVisible(std::int64_t row) const {
    if (rows.empty())
        return -1;
    return rows[CheckedRow(row)].isVisible ? 1 : 0;
}

void ItemList::RememberCursor() {
    const std::int64_t cursor = CursorRow();
    mCursorName.clear();
    if (cursor >= 0 && rows[static_cast<std::size_t>(cursor)].fItem)
        mCursorName = rows[static_cast<std::size_t>(cursor)].fItem->Name();
    mCursorMatchedExactly = false;
    mCursorMatched = false;
}

void ItemList::DeleteAllRows() {
    // Remember the cursor's entry for the rows that come next.
    RememberCursor();
    Init();
    if (!mFilling)
        update();
    NotifyRowsReplaced();
}

void ItemList::BeginFill() {
    mFilling = true;
}

void ItemList::EndFill() {
    mFilling = false;
    update();
}

namespace {

QByteArray NameOf(const ItemRow &row) {
    return row.fItem ? row.fItem->Name() : QByteArray();
}

// The same item under its other name: with or without the hiding dot.
QByteArray OtherForm(const QByteArray &name) {
    return name.startsWith('.') ? name.mid(1) : '.' + name;
}

} // namespace

ItemList::Place ItemList::CurrentPlace() {
    Place place;
    const auto count = static_cast<std::int64_t>(rows.size());
    if (rowHeight < 1 || count == 0)
        return place;
    const std::int64_t first = FirstVisibleRow(*ScrollBarY());
    place.topRow = first;
    if (first >= 0 && first < count)
        place.top = NameOf(rows[static_cast<std::size_t>(first)]);
    if (rowIndex >= 0 && rowIndex < count)
        place.current = NameOf(rows[static_cast<std::size_t>(rowIndex)]);
    // Only rows on the page show their mark (marks left further away are
    // stale); the page is at most a few dozen rows.
    const std::int64_t last = std::min(count - 1, first + height() / rowHeight + 1);
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i <= last; ++i) {
        if (rows[static_cast<std::size_t>(i)].Over) {
            place.hovered = NameOf(rows[static_cast<std::size_t>(i)]);
            break;
        }
    }
    return place;
}

void ItemList::RestorePlace(const Place &place) {
    const QByteArray *wanted[] = {&place.top, &place.current, &place.hovered};
    QByteArray other[3];
    std::int64_t exact[3] = {-1, -1, -1};
    std::int64_t near[3] = {-1, -1, -1};
    for (int k = 0; k < 3; ++k) {
        if (!wanted[k]->isEmpty())
            other[k] = OtherForm(*wanted[k]);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].fItem)
            continue;
        const QByteArray &name = rows[i].fItem->Name();
        for (int k = 0; k < 3; ++k) {
            if (wanted[k]->isEmpty())
                continue;
            if (exact[k] < 0 && name == *wanted[k])
                exact[k] = static_cast<std::int64_t>(i);
            else if (near[k] < 0 && name == other[k])
                near[k] = static_cast<std::int64_t>(i);
        }
    }
    const auto found = [&](int k) { return exact[k] >= 0 ? exact[k] : near[k]; };

    if (const std::int64_t top = found(0); top >= 0 && top != place.topRow) {
        const std::shared_ptr<OverlayScrollBar> bar = ScrollBarY();
        bar->SetValue(bar->Value() + (top - place.topRow) * rowHeight);
    }
    if (const std::int64_t current = found(1); current >= 0)
        rowIndex = current;
    if (const std::int64_t hovered = found(2); hovered >= 0)
        rows[static_cast<std::size_t>(hovered)].Over = true;
    update();
    NotifyRowsReplaced();
}

void ItemList::KeepScrollInRange() {
    listHeight = static_cast<std::int64_t>(rows.size()) * rowHeight;
    const std::shared_ptr<OverlayScrollBar> bar = ScrollBarY();
    const std::int64_t h = height();
    bar->SetMinimum(0);
    // SetMaximum moves a value beyond the new end back to it.
    bar->SetMaximum(std::max<std::int64_t>(0, listHeight - h));
    if (h >= listHeight)
        bar->SetVisible(false);
    update();
}

void ItemList::Init() {
    rows.clear();
}

void ItemList::RefreshRow(std::int64_t /*row*/) {
    // The whole list is repainted; the row does not narrow it.
    update();
}

// ---------------------------------------------------------------- scroll bar

std::shared_ptr<OverlayScrollBar> ItemList::ScrollBarY() {
    if (!mScrollBarY) {
        auto bar = std::make_shared<OverlayScrollBar>();
        mScrollBarY = bar;
        bar->Top = 0;
        bar->SetWidth(16);
        bar->SetHeight(height());
        bar->Left = width() - 16;
        bar->PageStep = rowHeight;
        // The bar may outlive the list (someone may hold on to it), so its
        // handler must not reach a list that is gone.
        bar->RefreshMe = [list = QPointer<ItemList>(this)](OverlayScrollBar &sender) {
            if (list)
                list->Del_ScrollBar_Refresh(sender);
        };
    }
    return mScrollBarY;
}

void ItemList::SetScrollBarY(std::shared_ptr<OverlayScrollBar> bar) {
    mScrollBarY = std::move(bar);
}

void ItemList::Del_ScrollBar_Refresh(OverlayScrollBar & /*bar*/) {
    update();
}

std::int64_t ItemList::FirstVisibleRow(const OverlayScrollBar &bar) const {
    return static_cast<std::int64_t>(
        std::ceil(static_cast<double>(bar.Value()) / static_cast<double>(rowHeight)));
}

// ---------------------------------------------------------------- drawing

QImage ItemList::GetPicture(const QString &text) {
    return PictureDecoder::Decode(text);
}

const ItemList::Icons &ItemList::RowIcons(qreal scale) {
    if (!mIcons || !PictureForms::SameScale(mIcons->scale, scale)) {
        auto icons = std::make_unique<Icons>();
        icons->scale = scale;
        if (PictureForms::SameScale(scale, 1.0)) {
            icons->orange = GetPicture(QString::fromLatin1(EmbeddedPictures::RowDotOrange));
            icons->green = GetPicture(QString::fromLatin1(EmbeddedPictures::RowDotGreen));
            icons->grey = GetPicture(QString::fromLatin1(EmbeddedPictures::RowDotGrey));
            icons->folder = GetPicture(QString::fromLatin1(EmbeddedPictures::RowFolderIcon));
            icons->file = GetPicture(QString::fromLatin1(EmbeddedPictures::RowFileIcon));
        } else {
            // Drawn for the screen's scale: a 1x picture enlarged would
            // have every pixel repeated.
            icons->orange = PictureForms::Exact(QStringLiteral("RowDotOrange"), scale);
            icons->green = PictureForms::Exact(QStringLiteral("RowDotGreen"), scale);
            icons->grey = PictureForms::Exact(QStringLiteral("RowDotGrey"), scale);
            icons->folder = PictureForms::Exact(QStringLiteral("RowFolderIcon"), scale);
            icons->file = PictureForms::Exact(QStringLiteral("RowFileIcon"), scale);
        }
        mIcons = std::move(icons);
    }
    return *mIcons;
}

void ItemList::paintEvent(QPaintEvent * /*event*/) {
    QPainter g(this);
    Paint(g);
}

void ItemList::Paint(QPainter &g) {
    listHeight = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        listHeight += rowHeight;

    // Clearing is Qt's part: a widget that does not paint opaquely gets its
    // parent's background repainted under it before every paint, which is
    // what the transparent list relies on.
    if (rows.empty())
        return;
    // A row height below 1 is a caller error; draw nothing rather than divide
    // by it.
    if (rowHeight < 1)
        return;

    // Keep the bar alive for the whole paint, whatever a handler does.
    const std::shared_ptr<OverlayScrollBar> bar = ScrollBarY();

    ItemRowCache::Style style;
    style.width = width();
    style.rowHeight = rowHeight;
    style.divisor = rowDivisor;
    style.selected = rowColorSelected;
    style.devicePixelRatio = devicePixelRatioOf(g);
    style.font = font();
    mRowCache.SetStyle(style);

    DrawPage(g, *bar, bar->Visible());

    // The bar's picture is asked for on every paint with rows: that is when
    // it rebuilds what went stale. It is null while the bar is hidden. On a
    // high-density screen it is drawn for the screen's scale and placed on
    // whole device pixels.
    const QImage barImage = bar->GetImage(style.devicePixelRatio);
    if (bar->Visible() && !barImage.isNull()) {
        const qreal dpr = style.devicePixelRatio;
        g.drawImage(QPointF(std::round(static_cast<qreal>(bar->Left) * dpr) / dpr,
                            std::round(static_cast<qreal>(bar->Top) * dpr) / dpr),
                    barImage);
    }
}

void ItemList::DrawPage(QPainter &g, const OverlayScrollBar &bar, bool scrollBarShown) {
    const std::int64_t first = FirstVisibleRow(bar);
    const std::int64_t h = height();
    const auto count = static_cast<std::int64_t>(rows.size());
    // A scroll bar stored from outside may allow a negative offset; there is
    // nothing above row 0 to draw.
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i < count; ++i) {
        const std::int64_t t = (i - first) * rowHeight;
        if (h < t)
            break;
        const QImage row = DrawRow(static_cast<std::size_t>(i), scrollBarShown);
        g.drawImage(QPointF(0.0, static_cast<qreal>(t)), row);
        rows[static_cast<std::size_t>(i)].Top = t;
    }
}

QImage ItemList::DrawRow(std::size_t i, bool scrollBarShown) {
    const ItemRow &r = rows[i];
    const bool cursor = hasFocus() && static_cast<std::int64_t>(i) == CursorRow();
    const ItemRowCache::Look look{r.Text, r.Over, r.isVisible, r.isFolder, scrollBarShown, cursor};
    QImage picture = mRowCache.Find(look);
    if (picture.isNull()) {
        picture = RenderRow(look, mRowCache.CurrentStyle());
        mRowCache.Insert(look, picture);
    }
    return picture;
}

QImage ItemList::RenderRow(const ItemRowCache::Look &r, const ItemRowCache::Style &style) {
    const int w = style.width;
    const int h = static_cast<int>(std::min<std::int64_t>(style.rowHeight, 32767));
    if (w < 1 || h < 1)
        return QImage();
    const qreal dpr = style.devicePixelRatio;

    // A fully transparent picture at the full resolution of the surface;
    // everything below is placed in the list's logical pixels.
    QImage picture(qCeil(w * dpr), qCeil(h * dpr), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return picture;
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);

    const Icons &icons = RowIcons(dpr);
    QPainter p(&picture);
    // Icons centred vertically, truncated toward zero.
    const auto iconY = [h](const QImage &icon) {
        return static_cast<qreal>(
            static_cast<std::int64_t>(h * 0.5 - icon.deviceIndependentSize().height() * 0.5));
    };
    // Each icon starts on a whole device pixel, so that its pixels land on
    // the screen's pixels one to one at any scale.
    const auto onPixel = [dpr](qreal v) { return std::round(v * dpr) / dpr; };
    const auto drawIcon = [&](qreal x, const QImage &icon) {
        if (!icon.isNull())
            p.drawImage(QPointF(onPixel(x), onPixel(iconY(icon))), icon);
    };

    if (r.over) {
        drawIcon(2, icons.orange);
        const int tintWidth = r.scrollBarShown ? w - 16 : w;
        // Alpha 128 on the transparent-is-255 scale.
        p.fillRect(QRect(0, 0, tintWidth, h),
                   Colour(style.selected.Red(), style.selected.Green(), style.selected.Blue(), 128)
                       .toQColor());
    }
    drawIcon(2, r.visible ? icons.green : icons.grey);
    drawIcon(20, r.folder ? icons.folder : icons.file);
    // The hovered row shows the orange mark in place of its state mark.
    if (r.over)
        drawIcon(2, icons.orange);

    // The name, left-aligned at x 40; one too long for the row loses its
    // middle to an ellipsis (NameElision). The paragraph runs left to right
    // so that x 40 is where every name starts; right-to-left runs inside it
    // are still ordered by the bidi algorithm and read correctly.
    p.setFont(style.font);
    p.setLayoutDirection(Qt::LeftToRight);
    p.setPen(QColor(255, 255, 255));
    const int textHeight = QFontMetrics(style.font).height();
    const auto baseline = static_cast<std::int64_t>(textHeight + (h - textHeight - 2) * 0.5);
    p.drawText(QPointF(NameElision::kTextLeft, static_cast<qreal>(baseline)),
               FittedName(r.text, style.font, NameElision::Room(w, r.scrollBarShown)));

    if (style.divisor) {
        const QColor grey(128, 128, 128);
        // Outlines of rectangles starting at -1, -1: only their right and
        // bottom edges fall inside the row.
        if (r.scrollBarShown) {
            p.fillRect(QRect(w - 17, 0, 1, h), grey);
            p.fillRect(QRect(0, h - 1, w - 16, 1), grey);
        }
        p.fillRect(QRect(0, h - 1, w, 1), grey);
    }

    if (r.cursor) {
        // Inside the row, clear of the divider line and, while the scroll
        // bar shows, of its lane: the same width as the hover tint.
        const int cursorWidth = r.scrollBarShown ? w - 16 : w;
        const QRectF outline(1.5, 1.5, cursorWidth - 3.0, h - 4.0);
        if (outline.width() > 0 && outline.height() > 0) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(kCursorFill);
            p.setPen(QPen(kCursorOutline, 1.0));
            p.drawRoundedRect(outline, kCursorRadius, kCursorRadius);
        }
    }
    return picture;
}

QString ItemList::FittedName(const QString &name, const QFont &font, int room) {
    if (font != mFittedFont) {
        mFitted.clear();
        mFittedFont = font;
    }
    const QPair<QString, int> key(name, room);
    if (const QString *known = mFitted.object(key))
        return *known;
    QString fitted = NameElision::Fit(name, font, room);
    mFitted.insert(key, new QString(fitted));
    return fitted;
}

// ---------------------------------------------------------------- input

bool ItemList::HoverUpdate(std::int64_t y) {
    if (rowHeight < 1)
        return false;
    const std::shared_ptr<OverlayScrollBar> bar = ScrollBarY();
    const std::int64_t first = FirstVisibleRow(*bar);
    const std::int64_t o = first * rowHeight;
    const auto rh = static_cast<double>(rowHeight);
    rowIndex = static_cast<std::int64_t>(static_cast<double>(o + y) / rh);
    const auto from = static_cast<std::int64_t>(static_cast<double>(o) / rh);
    auto last = static_cast<std::int64_t>(static_cast<double>(height() + o) / rh);
    if (rows.empty())
        return false;
    last = std::min(last, static_cast<std::int64_t>(rows.size()) - 1);
    for (std::int64_t i = std::max<std::int64_t>(from, 0); i <= last; ++i) {
        ItemRow &r = rows[static_cast<std::size_t>(i)];
        r.Over = false;
        if (i == rowIndex)
            r.Over = true;
    }
    return true;
}

void ItemList::MouseMove(std::int64_t x, std::int64_t y) {
    if (!HoverUpdate(y))
        return;
    const std::shared_ptr<OverlayScrollBar> bar = ScrollBarY();
    bar->SimulateMousePosition(x - bar->Left, y - bar->Top);
    update();
}

bool ItemList::MouseDown(std::int64_t x, std::int64_t y) {
    if (!HoverUpdate(y))
        return false;
    // The press may run a drag or paging loop inside the bar, during which
    // the container may replace the bar (a resize does): hold on to it.
    const std::shared_ptr<OverlayScrollBar> bar = ScrollBarY();
    const bool taken = bar->SimulateMouseClick(x - bar->Left, y - bar->Top);
    mPressTakenByScrollBar = taken;
    if (taken)
        return false;
    update();
    return true;
}

void ItemList::MouseDrag(std::int64_t /*x*/, std::int64_t y) {
    if (!HoverUpdate(y))
        return;
    update();
}

void ItemList::MouseUp(std::int64_t /*x*/, std::int64_t /*y*/) {
    // The row is the one the last press or drag computed.
    if (rowIndex >= 0 && rowIndex <= static_cast<std::int64_t>(rows.size()) - 1) {
        if (Action)
            Action(*this);
        update();
    }
}

void ItemList::DoubleClick(std::int64_t /*x*/, std::int64_t /*y*/) {
    // No lower bound: a negative rowIndex raises the event too and the
    // container ignores it.
    if (rowIndex <= static_cast<std::int64_t>(rows.size()) - 1) {
        if (DoubleClicks)
            DoubleClicks(*this);
    }
}

bool ItemList::MouseWheel(std::int64_t x, std::int64_t y, std::int64_t deltaX,
                          std::int64_t deltaY) {
    const std::shared_ptr<OverlayScrollBar> bar = ScrollBarY();
    if (!bar->Visible())
        return false;
    if (bar->SimulateMouseWheel(x - bar->Left, y - bar->Top, deltaX, deltaY))
        return false;
    bar->SetValue(bar->Value() + deltaY);
    return true;
}

void ItemList::MouseEnter() {
    const std::shared_ptr<OverlayScrollBar> bar = ScrollBarY();
    const std::int64_t h = height();
    if (h < listHeight) {
        bar->SetMinimum(0);
        bar->SetMaximum(listHeight - h);
        bar->PageStep = rowHeight;
        bar->SetVisible(true);
    } else {
        bar->SetValue(0);
        bar->SetVisible(false);
    }
}

void ItemList::MouseExit() {
    ScrollBarY()->SetVisible(false);
}

// ---------------------------------------------------------------- Qt events

void ItemList::mouseMoveEvent(QMouseEvent *event) {
    const std::int64_t x = toPixel(event->position().x());
    const std::int64_t y = toPixel(event->position().y());
    if (event->buttons() == Qt::NoButton)
        MouseMove(x, y);
    else if (mPressAccepted)
        MouseDrag(x, y);
}

void ItemList::mousePressEvent(QMouseEvent *event) {
    // One press at a time: a second button pressed while another is down
    // belongs to the press already running.
    if (event->buttons() & ~event->button())
        return;
    // Cleared first: a press taken by the scroll bar runs its loop until the
    // button is up, and a release delivered inside that loop is not ours.
    mPressAccepted = false;
    mPressAccepted = MouseDown(toPixel(event->position().x()), toPixel(event->position().y()));
}

void ItemList::mouseReleaseEvent(QMouseEvent *event) {
    if (!mPressAccepted || event->buttons() != Qt::NoButton)
        return;
    mPressAccepted = false;
    MouseUp(toPixel(event->position().x()), toPixel(event->position().y()));
}

void ItemList::mouseDoubleClickEvent(QMouseEvent *event) {
    // Qt sends press, release, double-click, release: the double-click
    // stands for the second press.
    const std::int64_t x = toPixel(event->position().x());
    const std::int64_t y = toPixel(event->position().y());
    mPressTakenByScrollBar = false;
    if (!(event->buttons() & ~event->button())) {
        mPressAccepted = false;
        mPressAccepted = MouseDown(x, y);
    }
    // A double-click on the scroll bar pages twice; it never hides or shows
    // the item whose row lies under the bar.
    if (!mPressTakenByScrollBar)
        DoubleClick(x, y);
}

void ItemList::wheelEvent(QWheelEvent *event) {
    // Deltas in pixels of content, positive to scroll down. Qt gives both
    // deltas positive for a turn away from the user (scroll up); a touchpad
    // gives pixels, which move the content one to one; a wheel gives eighths
    // of a degree, 120 to a notch, and a notch scrolls as many rows as the
    // desktop asks for (QApplication::wheelScrollLines, three by default).
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    const std::int64_t rowsPerNotch = std::max(1, QApplication::wheelScrollLines());
    const auto delta = [this, rowsPerNotch](int px, int eighths) -> std::int64_t {
        if (px != 0)
            return -static_cast<std::int64_t>(px);
        return -static_cast<std::int64_t>(eighths) * rowHeight * rowsPerNotch / 120;
    };
    const std::int64_t deltaX = delta(pixels.x(), angle.x());
    const std::int64_t deltaY = delta(pixels.y(), angle.y());
    if (MouseWheel(toPixel(event->position().x()), toPixel(event->position().y()), deltaX, deltaY))
        event->accept();
    else
        event->ignore();
}

void ItemList::enterEvent(QEnterEvent * /*event*/) {
    MouseEnter();
}

void ItemList::leaveEvent(QEvent * /*event*/) {
    MouseExit();
}

// ---------------------------------------------------------------- keyboard

std::int64_t ItemList::CursorRow() const {
    if (rows.empty())
        return -1;
    return std::clamp<std::int64_t>(mCursor, 0, static_cast<std::int64_t>(rows.size()) - 1);
}

void ItemList::SetCursorRow(std::int64_t row) {
    if (rows.empty())
        return;
    const std::int64_t before = CursorRow();
    mCursor = std::clamp<std::int64_t>(row, 0, static_cast<std::int64_t>(rows.size()) - 1);
    // A row chosen now is no longer looked for by a refill.
    mCursorName.clear();
    ScrollRowIntoView(mCursor);
    update();
    if (mCursor != before)
        NotifyCursorMoved();
}

void ItemList::ActivateRow(std::int64_t row) {
    if (row < 0 || row >= static_cast<std::int64_t>(rows.size()))
        return;
    if (RowActivated)
        RowActivated(*this, row);
}

void ItemList::SetTypeAheadClock(std::function<std::int64_t()> milliseconds) {
    mClock = milliseconds ? std::move(milliseconds) : steadyMilliseconds;
    mTyped.clear();
}

std::int64_t ItemList::RowsPerPage() const {
    if (rowHeight < 1)
        return 1;
    return std::max<std::int64_t>(1, height() / rowHeight);
}

void ItemList::ScrollRowIntoView(std::int64_t row) {
    if (rowHeight < 1 || row < 0)
        return;
    const std::shared_ptr<OverlayScrollBar> bar = ScrollBarY();
    const std::int64_t first = FirstVisibleRow(*bar);
    const std::int64_t page = RowsPerPage();
    std::int64_t wanted = first;
    if (row < first)
        wanted = row;
    else if (row > first + page - 1)
        wanted = row - page + 1;
    if (wanted == first)
        return;
    // The range is otherwise set when the pointer enters; the keyboard may
    // scroll before it ever has. Same range, same whole-row steps.
    const auto total = static_cast<std::int64_t>(rows.size()) * rowHeight;
    bar->SetMinimum(0);
    bar->SetMaximum(std::max<std::int64_t>(0, total - height()));
    bar->SetValue(wanted * rowHeight);
}

void ItemList::TypeAhead(const QString &text) {
    const std::int64_t now = mClock();
    if (now - mLastTypedAt > kTypeAheadResetMilliseconds)
        mTyped.clear();
    mLastTypedAt = now;
    mTyped += text;
    if (rows.empty())
        return;

    // One letter typed again and again steps through the rows that start
    // with it; a longer prefix stays on the cursor row while it still fits.
    const QString first = mTyped.left(1);
    bool repeated = true;
    for (qsizetype i = 1; i < mTyped.size() && repeated; ++i)
        repeated = QStringView(mTyped).mid(i, 1).compare(first, Qt::CaseInsensitive) == 0;
    const QString wanted = repeated ? first : mTyped;

    const auto count = static_cast<std::int64_t>(rows.size());
    const std::int64_t cursor = CursorRow();
    const std::int64_t start = repeated ? cursor + 1 : cursor;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t i = (start + k) % count;
        if (rows[static_cast<std::size_t>(i)].Text.startsWith(wanted, Qt::CaseInsensitive)) {
            SetCursorRow(i);
            return;
        }
    }
}

QRect ItemList::RowRect(std::int64_t row) const {
    if (rowHeight < 1 || row < 0 || row >= static_cast<std::int64_t>(rows.size()))
        return QRect();
    const std::int64_t first = mScrollBarY ? FirstVisibleRow(*mScrollBarY) : 0;
    if (row < first)
        return QRect();
    const std::int64_t top = (row - first) * rowHeight;
    if (top > height())
        return QRect();
    return QRect(0, static_cast<int>(top), width(), static_cast<int>(rowHeight))
        .intersected(rect());
}

QString ItemList::ToolTipAt(const QPoint &pos) {
    if (rowHeight < 1 || pos.y() < 0 || !rect().contains(pos))
        return QString();
    const std::shared_ptr<OverlayScrollBar> bar = ScrollBarY();
    const std::int64_t row = FirstVisibleRow(*bar) + pos.y() / rowHeight;
    if (row < 0 || row >= static_cast<std::int64_t>(rows.size()))
        return QString();
    const QString &name = rows[static_cast<std::size_t>(row)].Text;
    return NameElision::IsElided(name, font(), NameElision::Room(width(), bar->Visible()))
               ? name
               : QString();
}

bool ItemList::event(QEvent *event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QString tip = ToolTipAt(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // A file name is plain text, whatever it looks like ("<b>.txt"): the tip
    // is given as escaped rich text, spaces kept as they are. It stays while
    // the pointer is over the same row.
    const std::int64_t row = FirstVisibleRow(*ScrollBarY()) + help->pos().y() / rowHeight;
    QToolTip::showText(
        help->globalPos(),
        QStringLiteral("<qt><p style=\"white-space:pre\">%1</p></qt>").arg(tip.toHtmlEscaped()),
        this, RowRect(row));
    return true;
}

void ItemList::NotifyCursorMoved() {
    const std::int64_t cursor = CursorRow();
    if (!hasFocus() || cursor < 0)
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(static_cast<int>(cursor));
    QAccessible::updateAccessibility(&event);
}

void ItemList::NotifyRowsReplaced() {
    // A refill adds its rows in one go: tell once, when it is over.
    if (mRowsReplacedPending || !QAccessible::isActive())
        return;
    mRowsReplacedPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mRowsReplacedPending = false;
            QAccessibleEvent event(this, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&event);
            NotifyCursorMoved();
        },
        Qt::QueuedConnection);
}

void ItemList::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const std::int64_t cursor = CursorRow();
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
            SetCursorRow(cursor - 1);
            return;
        case Qt::Key_Down:
            SetCursorRow(cursor + 1);
            return;
        case Qt::Key_PageUp:
            SetCursorRow(cursor - RowsPerPage());
            return;
        case Qt::Key_PageDown:
            SetCursorRow(cursor + RowsPerPage());
            return;
        case Qt::Key_Home:
            SetCursorRow(0);
            return;
        case Qt::Key_End:
            SetCursorRow(static_cast<std::int64_t>(rows.size()) - 1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // A held key renames once, not on every repeat.
            if (!event->isAutoRepeat())
                ActivateRow(cursor);
            return;
        default:
            break;
        }
    }
    const QString text = event->text();
    const bool typed =
        !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        !text.isEmpty() &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() && !c.isSpace(); });
    if (typed) {
        TypeAhead(text);
        return;
    }
    // Escape and everything else go on to the panel.
    QWidget::keyPressEvent(event);
}

void ItemList::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();
    NotifyCursorMoved();
}

void ItemList::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}
