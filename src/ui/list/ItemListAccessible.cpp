/*
 * Presents the item list to Qt's accessibility layer as a list whose children are per-row
 * interfaces. A factory installed once answers for every ItemList. child() builds an
 * ItemRowAccessible for an index the first time it is asked for, registers it with Qt and caches
 * its id, so later calls for that index return the same object, and the destructor deletes every
 * registered id. childAt and focusChild turn a screen point or the keyboard cursor row into one of
 * those children.
 */
#include "ui/list/ItemListAccessible.h"

#include "ui/list/ItemList.h"
#include "ui/list/ItemRowAccessible.h"

#include <mutex>

namespace {

QAccessibleInterface *makeInterface(const QString & /*className*/, QObject *object) {
    // Qt asks once per class of the object's hierarchy; answer for the list
    // and anything derived from it.
    if (auto *list = qobject_cast<ItemList *>(object))
        return new ItemListAccessible(list);
    return nullptr;
}

} // namespace

ItemListAccessible::ItemListAccessible(ItemList *list)
    : QAccessibleWidget(list, QAccessible::List) {}

ItemListAccessible::~ItemListAccessible() {
    // Registered interfaces belong to Qt's registry, so they are released through their ids and
    // not deleted directly.
    for (const QAccessible::Id id : std::as_const(mRows))
        QAccessible::deleteAccessibleInterface(id);
}

void ItemListAccessible::InstallFactory() {
    // call_once installs the factory a single time however often, or from however many threads,
    // this is called.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(makeInterface); });
}

ItemList *ItemListAccessible::List() const {
    return static_cast<ItemList *>(widget());
}

int ItemListAccessible::childCount() const {
    return static_cast<int>(List()->rows.size());
}

QAccessibleInterface *ItemListAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto found = mRows.constFind(index); found != mRows.cend())
        return QAccessible::accessibleInterface(*found);
    auto *row = new ItemRowAccessible(List(), index);
    mRows.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int ItemListAccessible::indexOfChild(const QAccessibleInterface *child) const {
    const auto *row = dynamic_cast<const ItemRowAccessible *>(child);
    // A row interface from another list, or one whose index is past the end after the list was
    // refilled with fewer rows, counts as no child.
    if (!row || row->parent() != this || row->Row() >= childCount())
        return -1;
    return row->Row();
}

QAccessibleInterface *ItemListAccessible::childAt(int x, int y) const {
    // x and y are screen coordinates; rows scrolled out of view have empty rectangles and never
    // match, and the scan stops at the first row that contains the point.
    const QPoint local = List()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
        if (List()->RowRect(i).contains(local))
            return child(i);
    return nullptr;
}

QAccessibleInterface *ItemListAccessible::focusChild() const {
    if (!List()->hasFocus())
        return nullptr;
    // CursorRow is -1 on an empty list, and child(-1) returns nullptr, so a focused empty list
    // reports no focused item.
    return child(static_cast<int>(List()->CursorRow()));
}
