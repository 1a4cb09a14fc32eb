// The list as assistive technology reads it through QAccessible: a list of
// rows named by their shown names, their state, the focused row, the toggle
// action. (The events that tell a listening screen reader about changes go
// out only through a platform's accessibility bridge; the end-to-end test
// reads the panel over AT-SPI.)

#include "ListTestSupport.h"
#include "ui/list/ItemList.h"

#include <QAccessible>
#include <QTest>

using namespace ListTest;

// Each test builds an ItemList with the panel's settings and reads it only through the interfaces
// QAccessible returns for the list and its rows.
class TestListAccessible : public QObject {
    Q_OBJECT

private slots:
    void listOfNamedRows();
    void stateSaysShownOrHidden();
    void cursorRowIsTheFocusedItem();
    void toggleActionDoesWhatReturnDoes();
    void rowsFollowARefill();
};

void TestListAccessible::listOfNamedRows() {
    ItemList list;
    ApplyPanelSettings(list);
    // The list's accessible name becomes the interface's Name.
    list.setAccessibleName(QStringLiteral("Desktop items"));
    list.AddRow(QStringLiteral("Notes.txt"), true, false, nullptr);
    list.AddRow(QStringLiteral(".Photos"), false, true, nullptr);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&list);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Desktop items"));
    QVERIFY(iface->state().focusable);
    QCOMPARE(iface->childCount(), 2);
    // The row ".Photos" is heard as "Photos": the row name drops the leading dot that marks it
    // hidden.
    const QStringList names{QStringLiteral("Notes.txt"), QStringLiteral("Photos")};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface *row = iface->child(i);
        QVERIFY(row);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->text(QAccessible::Name), names[i]);
        QCOMPARE(row->parent(), iface);
        QCOMPARE(iface->indexOfChild(row), i);
        // Asked again, the same interface.
        QCOMPARE(iface->child(i), row);
    }
    // Indexes outside 0 to count - 1, here 2 and -1, give no interface.
    QVERIFY(!iface->child(2));
    QVERIFY(!iface->child(-1));
}

void TestListAccessible::stateSaysShownOrHidden() {
    ItemList list;
    ApplyPanelSettings(list);
    list.AddRow(QStringLiteral("Notes.txt"), true, false, nullptr);
    list.AddRow(QStringLiteral(".Photos"), false, true, nullptr);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&list);
    QAccessibleInterface *shown = iface->child(0);
    QAccessibleInterface *hidden = iface->child(1);
    // The description and the checked state follow the visible flag passed to AddRow; each row is
    // checkable.
    QCOMPARE(shown->text(QAccessible::Description), QStringLiteral("shown"));
    QVERIFY(shown->state().checkable);
    QVERIFY(shown->state().checked);
    QCOMPARE(hidden->text(QAccessible::Description), QStringLiteral("hidden"));
    QVERIFY(!hidden->state().checked);

    // Flipping row 0 shows through the interface fetched earlier, without asking for it again.
    list.ChangeStatus(0);
    QCOMPARE(shown->text(QAccessible::Description), QStringLiteral("hidden"));
    QVERIFY(!shown->state().checked);
}

void TestListAccessible::cursorRowIsTheFocusedItem() {
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 20);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&list);
    // Without the focus no row is focused.
    QVERIFY(!iface->focusChild());
    QVERIFY(!iface->child(0)->state().focused);

    list.show();
    list.activateWindow();
    // The list can take the focus only once its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&list));
    list.setFocus(Qt::TabFocusReason);
    // With the focus, the cursor starts on row 0, which is the focused child.
    QCOMPARE(iface->focusChild(), iface->child(0));
    QVERIFY(iface->child(0)->state().focused);

    // End moves the cursor to the last of the 20 rows, index 19.
    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(iface->focusChild(), iface->child(19));
    QVERIFY(iface->child(19)->state().focused);
    QVERIFY(!iface->child(0)->state().focused);

    // Scrolled out of view, row 0 says so; the cursor row lies on screen
    // where the list draws it.
    QVERIFY(iface->child(0)->state().offscreen);
    QVERIFY(!iface->child(19)->state().offscreen);
    const QRect drawn = list.RowRect(19);
    // A row's rect is the list's own RowRect mapped to global coordinates.
    QCOMPARE(iface->child(19)->rect(), QRect(list.mapToGlobal(drawn.topLeft()), drawn.size()));
    const QPoint middle = iface->child(19)->rect().center();
    QCOMPARE(iface->childAt(middle.x(), middle.y()), iface->child(19));
}

void TestListAccessible::toggleActionDoesWhatReturnDoes() {
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 3);
    std::vector<std::int64_t> activated;
    // The callback records each row index it is given.
    list.RowActivated = [&](ItemList &, std::int64_t row) { activated.push_back(row); };
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(&list)->child(2);
    QAccessibleActionInterface *actions = row->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    // Done once the request is answered.
    QVERIFY(activated.empty());
    // QTRY_COMPARE runs the event loop until the callback has fired once with row 2, or the wait
    // times out.
    QTRY_COMPARE(activated, std::vector<std::int64_t>{2});
}

void TestListAccessible::rowsFollowARefill() {
    ItemList list;
    ApplyPanelSettings(list);
    AddRows(list, 3);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&list);
    QAccessibleInterface *last = iface->child(2);
    // Emptying the list leaves no children and makes old row interfaces invalid.
    list.DeleteAllRows();
    QCOMPARE(iface->childCount(), 0);
    QVERIFY(!last->isValid());
    // A row added afterwards gets a new interface at index 0.
    list.AddRow(QStringLiteral("Fresh"), true, false, nullptr);
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(0)->text(QAccessible::Name), QStringLiteral("Fresh"));
}

QTEST_MAIN(TestListAccessible)
#include "tst_list_accessible.moc"
