#pragma once

#include "core/RowSink.h"
#include "platform/drawing/Colour.h"
#include "ui/list/ItemRow.h"
#include "ui/list/ItemRowCache.h"

#include <QByteArray>
#include <QCache>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class OverlayScrollBar;

// The panel's list of Desktop items: one row per item with a state mark, a
// kind icon and the name, a hover mark on the row under the pointer and an
// overlay scroll bar (OverlayScrollBar) that the list owns, draws and feeds.
//
// The scroll offset is the scroll bar's Value in pixels; the first visible
// row is ceil(Value / rowHeight), so rows always move in whole rows.
//
// The keyboard has a cursor row of its own, apart from the pointer's row:
// arrows, Page Up/Down, Home and End move it and scroll it into view, typed
// letters jump to a row by its name, Return and Space raise RowActivated for
// it. It is outlined while the list has the focus. Assistive technology sees
// the list through ItemListAccessible.
class ItemList : public QWidget, public RowSink {
    Q_OBJECT

public:
    explicit ItemList(QWidget *parent = nullptr);
    ~ItemList() override;

    ItemList(const ItemList &) = delete;
    ItemList &operator=(const ItemList &) = delete;

    // Height of every row in pixels; must be greater than 0.
    std::int64_t rowHeight = 32;
    // The rows in the order they were added. The container reads them.
    std::vector<ItemRow> rows;
    // The row under the pointer as of the last move, press or drag. Never
    // clamped: it may be negative or name no row.
    std::int64_t rowIndex = 0;
    // Total height of the rows, recomputed at the start of every paint.
    std::int64_t listHeight = 0;
    // Settings kept for the container; the drawing uses only rowColorSelected
    // (the hover tint) and rowDivisor.
    Colour rowColor = Colour(0, 0, 0);
    bool rowAlternated = false;
    Colour rowColorAlternated = Colour(0, 0, 0);
    Colour rowColorSelected = Colour(0, 0, 0);
    bool rowDivisor = false;
    Colour rowColorDivisor = Colour(0, 0, 0);
    Colour rowTextColor = Colour(0, 0, 0);

    // Events, raised only when a handler is attached, with the list as sender.
    // Action: a button was released while rowIndex names an existing row.
    std::function<void(ItemList &)> Action;
    // DoubleClicks: a double-click while rowIndex is at most the last index
    // (a negative rowIndex included; the container checks for that).
    std::function<void(ItemList &)> DoubleClicks;
    // RowActivated: Return or Space on the cursor row (or assistive
    // technology's toggle action on a row), with that row.
    std::function<void(ItemList &, std::int64_t row)> RowActivated;

    // The keyboard cursor row: -1 on an empty list, else a row of the list.
    std::int64_t CursorRow() const;
    // Moves the cursor to row (kept within the list), scrolls it into view
    // and repaints. Nothing on an empty list.
    void SetCursorRow(std::int64_t row);
    // Raises RowActivated for row when it names a row of the list.
    void ActivateRow(std::int64_t row);

    // Typed letters that come within this time of each other make one
    // prefix; after a longer pause the next letter starts a new one.
    static constexpr std::int64_t kTypeAheadResetMilliseconds = 1000;
    // The clock the type-ahead measures pauses with, in milliseconds from
    // any fixed point; a steady clock unless replaced (tests replace it).
    void SetTypeAheadClock(std::function<std::int64_t()> milliseconds);
    // The prefix typed so far (empty before the first letter).
    QString TypedPrefix() const { return mTyped; }

    // Where row lies in the list's own coordinates as last scrolled; an
    // empty rectangle for a row that is scrolled out of view or no row.
    QRect RowRect(std::int64_t row) const;

    // The tooltip at a point of the list: the whole name of the row there
    // when the row shows it shortened, else empty.
    QString ToolTipAt(const QPoint &pos);

    // The vertical scroll bar, created on first read: 16 wide along the right
    // edge, as high as the list, hidden, its RefreshMe repainting the list.
    std::shared_ptr<OverlayScrollBar> ScrollBarY();
    // Stores a scroll bar as it is (no placement, no wiring); nullptr makes
    // the next read create a fresh one.
    void SetScrollBarY(std::shared_ptr<OverlayScrollBar> bar);

    // The row AddRow appends for these arguments.
    static ItemRow MakeRow(const QString &name, bool visible, bool isFolder,
                           std::shared_ptr<FolderItem> item);
    // Appends a row; a hidden name loses its leading ".". Repaints.
    void AddRow(const QString &name, bool visible, bool isFolder,
                std::shared_ptr<FolderItem> item) override;
    // Removes rows[rowIndex] and repaints; rowIndex keeps its value. Throws
    // std::out_of_range when rowIndex names no row.
    virtual void DeleteRow();
    // Toggles rows[row].isVisible and repaints; nothing on an empty list.
    // Throws std::out_of_range for a row outside the list.
    virtual void ChangeStatus(std::int64_t row);
    // -1 on an empty list, else 1 when rows[row] is visible and 0 when not.
    // Throws std::out_of_range for a row outside a non-empty list.
    virtual std::int64_t GetStatusVisible(std::int64_t row) const;
    // Drops every row and repaints; rowIndex, listHeight and the scroll bar
    // keep their values.
    void DeleteAllRows() override;
    // After the rows were refilled: fits the scroll bar's range to the rows
    // there are now, which moves its value to the nearest valid position
    // (the top when they all fit), hides the bar when nothing is left to
    // scroll, and repaints. Without it a list scrolled past its new end
    // would draw no row.
    void KeepScrollInRange();
    // Puts fresh rows (made by MakeRow) in place of all rows, as
    // DeleteAllRows and one AddRow per row would, with one repaint.
    // Gives back the rows shown before, so that the caller can free a large
    // table away from the event loop.
    [[nodiscard]] std::vector<ItemRow> ReplaceRows(std::vector<ItemRow> fresh);
    // While the listing fills the list, one repaint at the end stands for
    // the repaint of every added row.
    void BeginFill() override;
    void EndFill() override;

    // Where the reader is, told by the items' file names so that it can be
    // found again after the list was filled anew: the row at the top, the
    // current row (rowIndex) and the row with the hover mark.
    struct Place {
        QByteArray top;
        std::int64_t topRow = 0;
        QByteArray current;
        QByteArray hovered;
    };
    Place CurrentPlace();
    // Scrolls so that the row that was at the top is there again, and puts
    // rowIndex and the hover mark back on their items. A row is found by its
    // file name, else by the other form of that name (with or without the
    // hiding dot); what cannot be found keeps its place.
    void RestorePlace(const Place &place);

    // Paints the whole list onto a painter whose origin is the list's top
    // left corner. paintEvent uses it; tests and benchmarks call it on an
    // image. Draws nothing where no row is (the background shows through).
    void Paint(QPainter &g);

    // Decodes one embedded picture (Base64 text of a PNG file).
    static QImage GetPicture(const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Pointer handling in the list's own coordinates.
    void MouseMove(std::int64_t x, std::int64_t y);
    bool MouseDown(std::int64_t x, std::int64_t y);
    void MouseDrag(std::int64_t x, std::int64_t y);
    void MouseUp(std::int64_t x, std::int64_t y);
    void DoubleClick(std::int64_t x, std::int64_t y);
    bool MouseWheel(std::int64_t x, std::int64_t y, std::int64_t deltaX, std::int64_t deltaY);
    void MouseEnter();
    void MouseExit();
    // Sets rowIndex from y and the Over flags of the visible rows; false
    // when the list has no rows (the event then ends).
    bool HoverUpdate(std::int64_t y);

    std::int64_t FirstVisibleRow(const OverlayScrollBar &bar) const;
    void DrawPage(QPainter &g, const OverlayScrollBar &bar, bool scrollBarShown);
    QImage DrawRow(std::size_t i, bool scrollBarShown);
    QImage RenderRow(const ItemRowCache::Look &row, const ItemRowCache::Style &style);
    void Init();
    // Keeps the cursor's entry for the rows that come next.
    void RememberCursor();
    void RefreshRow(std::int64_t row);
    void Del_ScrollBar_Refresh(OverlayScrollBar &bar);
    std::size_t CheckedRow(std::int64_t row) const;

    // Keyboard: the number of whole rows a page shows (at least 1), the
    // scroll that brings a row fully into view, and the type-ahead search.
    std::int64_t RowsPerPage() const;
    void ScrollRowIntoView(std::int64_t row);
    void TypeAhead(const QString &text);
    // Gives the cursor to row i when its item is the one that had it before
    // the refill.
    void MatchCursor(std::size_t i);
    // Tells assistive technology which row has the keyboard cursor.
    void NotifyCursorMoved();
    // Tells assistive technology, once the current fill is over, that the
    // rows were replaced.
    void NotifyRowsReplaced();

    std::shared_ptr<OverlayScrollBar> mScrollBarY;

    // The pictures of the rows, decoded once per list and device pixel
    // ratio: the 1x pictures, or the forms drawn for the ratio.
    struct Icons {
        qreal scale = 1.0;
        QImage orange, green, grey, folder, file;
    };
    const Icons &RowIcons(qreal scale);
    std::unique_ptr<Icons> mIcons;

    // Finished row pictures; a repaint after a pointer move reuses all but
    // the two rows whose hover state changed.
    ItemRowCache mRowCache;

    // The names as their rows show them, by name and room, for the font
    // they were measured in: a row picture made again (another tint, the
    // scroll bar shown) need not measure its name again.
    QString FittedName(const QString &name, const QFont &font, int room);
    QFont mFittedFont;
    QCache<QPair<QString, int>, QString> mFitted{2000};

    // The press that MouseDown accepted: its drags and release come to us.
    bool mPressAccepted = false;
    // The scroll bar took the last press (and has already acted on it).
    bool mPressTakenByScrollBar = false;

    // The keyboard cursor; kept within the rows when read.
    std::int64_t mCursor = 0;
    // The file name of the cursor's item while the list is refilled: the row
    // added for the same entry takes the cursor. An exact match wins over one
    // that differs only by the hiding dot (the item was hidden or shown).
    QByteArray mCursorName;
    bool mCursorMatchedExactly = false;
    bool mCursorMatched = false;

    QString mTyped;
    std::int64_t mLastTypedAt = 0;
    std::function<std::int64_t()> mClock;

    bool mRowsReplacedPending = false;

    // Between BeginFill and EndFill: no repaint per row.
    bool mFilling = false;
};
