#pragma once

#include <QAccessibleWidget>
#include <QHash>

class ItemList;

// The item list as assistive technology sees it: a list whose items are the
// rows (ItemRowAccessible), named by their shown names. The keyboard cursor
// row is the focused item while the list has the focus.
class ItemListAccessible : public QAccessibleWidget {
public:
    explicit ItemListAccessible(ItemList *list);
    ~ItemListAccessible() override;

    ItemListAccessible(const ItemListAccessible &) = delete;
    ItemListAccessible &operator=(const ItemListAccessible &) = delete;

    // Makes Qt build this interface for every ItemList (once per program).
    static void InstallFactory();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    ItemList *List() const;

private:
    // One interface per row index, made when first asked for and registered
    // with Qt; a row interface reads its row afresh on every question, so a
    // refill needs no new ones.
    mutable QHash<int, QAccessible::Id> mRows;
};
