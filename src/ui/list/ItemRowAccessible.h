#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class ItemList;

// One row of the item list for assistive technology: a list item named by
// the row's shown name, described as "shown" or "hidden" (and checked while
// the item is shown on the Desktop), focused while it has the keyboard
// cursor. Its toggle action does what Return does on the row.
class ItemRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemRowAccessible(ItemList *list, int row);

    int Row() const { return mRow; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QPointer<ItemList> mList;
    int mRow;
};
