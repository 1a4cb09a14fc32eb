/*
 * Answers assistive technology's questions about one row of the item list, known only by the list
 * and a row index. Every answer reads that row afresh, and the interface turns invalid once the
 * index passes the end of the rows. A row is a checkable list item: its name is the shown text,
 * its checked state and description follow the row's visibility, and its screen rectangle comes
 * from RowRect. Toggle and press become a queued ActivateRow, and set-focus focuses the list and
 * moves its cursor to the row.
 */
#include "ui/list/ItemRowAccessible.h"

#include "ui/list/ItemList.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

ItemRowAccessible::ItemRowAccessible(ItemList *list, int row) : mList(list), mRow(row) {}

bool ItemRowAccessible::isValid() const {
    // After a refill that leaves fewer rows, a higher index is simply invalid; no new interface is
    // needed.
    return mList && mRow >= 0 && static_cast<std::size_t>(mRow) < mList->rows.size();
}

QObject *ItemRowAccessible::object() const {
    // A row is no object of its own.
    return nullptr;
}

QWindow *ItemRowAccessible::window() const {
    return mList ? mList->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ItemRowAccessible::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface *ItemRowAccessible::parent() const {
    // The parent is whatever interface Qt holds for the list, which the installed factory makes an
    // ItemListAccessible.
    return mList ? QAccessible::queryAccessibleInterface(mList.data()) : nullptr;
}

QAccessibleInterface *ItemRowAccessible::child(int) const {
    return nullptr;
}

int ItemRowAccessible::childCount() const {
    return 0;
}

int ItemRowAccessible::indexOfChild(const QAccessibleInterface *) const {
    return -1;
}

QString ItemRowAccessible::text(QAccessible::Text t) const {
    if (!isValid())
        return QString();
    const ItemRow &row = mList->rows[static_cast<std::size_t>(mRow)];
    switch (t) {
    case QAccessible::Name:
        return row.Text;
    case QAccessible::Description:
        //: What a screen reader says of a Desktop item the Desktop shows.
        return row.isVisible ? QCoreApplication::translate("ItemRowAccessible", "shown")
                             //: What a screen reader says of a Desktop item that is hidden.
                             : QCoreApplication::translate("ItemRowAccessible", "hidden");
    default:
        return QString();
    }
}

void ItemRowAccessible::setText(QAccessible::Text, const QString &) {
    // Names change only by hiding and showing.
}

QRect ItemRowAccessible::rect() const {
    if (!isValid())
        return QRect();
    // RowRect is in list coordinates and empty for a row scrolled out of view; only the top-left
    // corner is mapped to the screen, and the size is kept.
    const QRect local = mList->RowRect(mRow);
    if (local.isEmpty())
        return QRect();
    return QRect(mList->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role ItemRowAccessible::role() const {
    return QAccessible::ListItem;
}

QAccessible::State ItemRowAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.checkable = true;
    state.checked = mList->rows[static_cast<std::size_t>(mRow)].isVisible;
    // Example: with the cursor on row 3, row 3 is focused only while the list itself has the
    // focus.
    state.focused = mList->hasFocus() && mList->CursorRow() == mRow;
    // A hidden list and a row scrolled out of view are both reported as invisible and offscreen.
    if (!mList->isVisible() || mList->RowRect(mRow).isEmpty()) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

void *ItemRowAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList ItemRowAccessible::actionNames() const {
    // The press action is not listed, but doAction accepts it like toggle.
    return {toggleAction(), setFocusAction()};
}

void ItemRowAccessible::doAction(const QString &actionName) {
    if (!isValid())
        return;
    // The lambda captures its own copies of the list and the row, because this interface may be
    // gone before the queued call runs; ActivateRow then ignores a row that no longer names one.
    if (actionName == toggleAction() || actionName == pressAction()) {
        // Toggled once the request is answered: a failed rename shows a
        // message box, which must not hold the caller.
        QMetaObject::invokeMethod(
            mList.data(),
            [list = mList, row = mRow] {
                if (list)
                    list->ActivateRow(row);
            },
            Qt::QueuedConnection);
    } else if (actionName == setFocusAction()) {
        // Focus comes first; SetCursorRow then keeps the row within the list, scrolls it into view
        // and repaints.
        mList->setFocus(Qt::OtherFocusReason);
        mList->SetCursorRow(mRow);
    }
}

QStringList ItemRowAccessible::keyBindingsForAction(const QString &actionName) const {
    // These are the keys the list handles for activation: Return and Space raise RowActivated for
    // the cursor row.
    if (actionName == toggleAction())
        return {QStringLiteral("Space"), QStringLiteral("Return")};
    return {};
}
