// The panel by keyboard and for assistive technology, with a real scratch
// Desktop: the focus it opens with, Return and Space renaming the cursor
// row's file through the double-click's path, Escape, the Tab order, and the
// tree of named controls that QAccessible reads.

#include "ScratchHome.h"
#include "platform/session/MessageBox.h"
#include "ui/button/HudButton.h"
#include "ui/list/ItemList.h"
#include "ui/panel/AboutBox.h"
#include "ui/panel/CloseButton.h"
#include "ui/panel/Panel.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

class PanelKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithTheListFocused();
    void returnOrSpaceTogglesTheCursorRow_data();
    void returnOrSpaceTogglesTheCursorRow();
    void returnTwiceOnOneRowGivesTheNamesBack();
    void escapeCloses_data();
    void escapeCloses();
    void escapeClosesTheAboutBox();
    void tabGoesRoundTheListAndTheButtons();
    void spaceOnAButtonPressesIt();
    void accessibleTree();
    void closeButtonActionCloses();

private:
    QString desktop() const { return mHome->Desktop(); }
    bool exists(const QString &name) const { return QFile::exists(desktop() + '/' + name); }
    // Opens a panel as the tray does and waits until it has the focus.
    void open();
    // A key typed into the panel's window, delivered as the window system's.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<ScratchHome> mHome;
    QPointer<Panel> mPanel;
    QStringList mMessages;
};

void PanelKeyboardTest::init() {
    mHome = std::make_unique<ScratchHome>();
    QVERIFY(mHome->IsValid());
    // The tests look at the rows right after the panel opens: its first
    // reading is waited for, however long the sanitizers make it.
    Panel::FirstReadingWaitMs = 60000;
    mMessages.clear();
    MessageBox::SetHandlerForTesting([this](const QString &text) { mMessages << text; });
}

void PanelKeyboardTest::cleanup() {
    delete mPanel.data();
    MessageBox::SetHandlerForTesting({});
    mHome.reset();
}

void PanelKeyboardTest::open() {
    mPanel = new Panel(22.0f);
    mPanel->BringForward();
    QVERIFY(QTest::qWaitForWindowActive(mPanel));
}

void PanelKeyboardTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QVERIFY(mPanel);
    QTest::keyClick(mPanel->windowHandle(), key, modifiers);
}

void PanelKeyboardTest::opensWithTheListFocused() {
    QVERIFY(mHome->Touch(QStringLiteral("a.txt")));
    open();
    QCOMPARE(QApplication::focusWidget(), mPanel->List());
    QCOMPARE(mPanel->List()->CursorRow(), 0);

    // Brought back with the focus elsewhere: the list has it again.
    mPanel->AboutButton()->setFocus(Qt::TabFocusReason);
    mPanel->BringForward();
    QCOMPARE(QApplication::focusWidget(), mPanel->List());
}

void PanelKeyboardTest::returnOrSpaceTogglesTheCursorRow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("nameTaken");
    QTest::newRow("return") << int(Qt::Key_Return) << false;
    QTest::newRow("space") << int(Qt::Key_Space) << false;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("return, hidden name taken") << int(Qt::Key_Return) << true;
}

void PanelKeyboardTest::returnOrSpaceTogglesTheCursorRow() {
    QFETCH(int, key);
    QFETCH(bool, nameTaken);
    for (const char *name : {"first.txt", "second.txt", "third.txt"})
        QVERIFY(mHome->Touch(QString::fromUtf8(name)));
    open();
    ItemList *list = mPanel->List();
    press(Qt::Key_Down);
    QCOMPARE(list->CursorRow(), 1);
    const QString name = list->rows[1].Text;
    if (nameTaken)
        QVERIFY(mHome->Touch('.' + name));

    press(Qt::Key(key));
    if (nameTaken) {
        // The double-click's answer: "Error", the file and the row unchanged.
        QCOMPARE(mMessages, QStringList{QStringLiteral("Error")});
        QVERIFY(exists(name));
        QCOMPARE(list->GetStatusVisible(1), 1);
        return;
    }
    QVERIFY(mMessages.isEmpty());
    QVERIFY(exists('.' + name));
    QVERIFY(!exists(name));
    QCOMPARE(list->GetStatusVisible(1), 0);
    // Only the cursor row's item, whatever the pointer's row.
    QCOMPARE(list->GetStatusVisible(0), 1);
    QCOMPARE(list->GetStatusVisible(2), 1);

    press(Qt::Key(key));
    QVERIFY(exists(name));
    QCOMPARE(list->GetStatusVisible(1), 1);
}

void PanelKeyboardTest::returnTwiceOnOneRowGivesTheNamesBack() {
    // Return on a row, then, once the live list has read the folder again,
    // Return on the same row: the cursor stayed on the item, which is shown
    // again, and the Desktop is as it was.
    QVERIFY(QDir(desktop()).mkdir(QStringLiteral("Projects")));
    for (const char *name : {"Report.pdf", "Notes.txt", "Secret.txt", "zebra.txt"})
        QVERIFY(mHome->Touch(QString::fromUtf8(name)));
    const QStringList start = QDir(desktop()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    open();
    ItemList *list = mPanel->List();
    QSignalSpy refreshed(mPanel.data(), &Panel::ListRefreshed);
    for (std::int64_t row = 0; row < static_cast<std::int64_t>(list->rows.size()); ++row) {
        list->SetCursorRow(row);
        const QString text = list->rows[static_cast<std::size_t>(row)].Text;
        for (const bool hidden : {true, false}) {
            refreshed.clear();
            press(Qt::Key_Return);
            QVERIFY(refreshed.wait(5000));
            QCOMPARE(list->CursorRow(), row);
            QCOMPARE(list->rows[static_cast<std::size_t>(row)].Text, text);
            QCOMPARE(list->GetStatusVisible(row), hidden ? 0 : 1);
        }
        QCOMPARE(QDir(desktop()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), start);
    }
    QVERIFY(mMessages.isEmpty());
}

void PanelKeyboardTest::escapeCloses_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("from the list") << "list";
    QTest::newRow("from a button") << "button";
}

void PanelKeyboardTest::escapeCloses() {
    QFETCH(QString, focus);
    open();
    if (focus == "button")
        mPanel->QuitButton()->setFocus(Qt::TabFocusReason);
    QSignalSpy closed(mPanel.data(), &Panel::Closed);
    press(Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!mPanel || !mPanel->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!mPanel);
}

void PanelKeyboardTest::escapeClosesTheAboutBox() {
    open();
    mPanel->OnAbout();
    QPointer<AboutBox> box = AboutBox::Current();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowActive(box));
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!box->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!AboutBox::Current());
    // The panel stays open.
    QVERIFY(mPanel && mPanel->isVisible());
}

void PanelKeyboardTest::tabGoesRoundTheListAndTheButtons() {
    open();
    const QList<QWidget *> order{mPanel->List(),          mPanel->HideAllButton(),
                                 mPanel->ShowAllButton(), mPanel->QuitButton(),
                                 mPanel->AboutButton(),   mPanel->List()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
}

void PanelKeyboardTest::spaceOnAButtonPressesIt() {
    for (const char *name : {"a.txt", "b.txt"})
        QVERIFY(mHome->Touch(QString::fromUtf8(name)));
    open();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), mPanel->HideAllButton());
    QSignalSpy finished(mPanel.data(), &Panel::BulkFinished);
    press(Qt::Key_Space);
    QVERIFY(finished.wait(10000));
    QVERIFY(exists(QStringLiteral(".a.txt")));
    QVERIFY(exists(QStringLiteral(".b.txt")));
    for (const ItemRow &row : mPanel->List()->rows)
        QVERIFY(!row.isVisible);
    // The focus stays on the button.
    QCOMPARE(QApplication::focusWidget(), mPanel->HideAllButton());
}

void PanelKeyboardTest::accessibleTree() {
    QVERIFY(mHome->Touch(QStringLiteral("Notes.txt")));
    QVERIFY(mHome->Touch(QStringLiteral(".Secret.txt")));
    open();
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(mPanel.data());
    QVERIFY(panel);
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Hushtray"));

    // Every named control of the panel, found by walking the tree.
    QMap<QString, QAccessible::Role> named;
    QAccessibleInterface *listIface = nullptr;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (!child)
                continue;
            if (!child->text(QAccessible::Name).isEmpty() && child->role() != QAccessible::ListItem)
                named.insert(child->text(QAccessible::Name), child->role());
            if (child->role() == QAccessible::List)
                listIface = child;
            walk(child);
        }
    };
    walk(panel);
    for (const char *button : {"Hide all", "Show all", "Quit", "About", "Close"})
        QCOMPARE(named.value(QString::fromUtf8(button)), QAccessible::Button);
    QCOMPARE(named.value(QStringLiteral("Desktop items")), QAccessible::List);

    QVERIFY(listIface);
    QCOMPARE(listIface->object(), mPanel->List());
    QCOMPARE(listIface->childCount(), 2);
    QMap<QString, QString> rows;
    for (int i = 0; i < listIface->childCount(); ++i)
        rows.insert(listIface->child(i)->text(QAccessible::Name),
                    listIface->child(i)->text(QAccessible::Description));
    QCOMPARE(rows.value(QStringLiteral("Notes.txt")), QStringLiteral("shown"));
    QCOMPARE(rows.value(QStringLiteral("Secret.txt")), QStringLiteral("hidden"));
    // The cursor row is the focused item.
    QCOMPARE(listIface->focusChild(), listIface->child(0));
    QVERIFY(listIface->child(0)->state().focused);

    // The buttons' press action presses them.
    QAccessibleInterface *hide = QAccessible::queryAccessibleInterface(mPanel->HideAllButton());
    QVERIFY(hide->actionInterface());
    hide->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(exists(QStringLiteral(".Notes.txt")));
}

void PanelKeyboardTest::closeButtonActionCloses() {
    open();
    CloseButton *close = mPanel->CloseTarget();
    // Where the panel paints it, passing the pointer through.
    QCOMPARE(close->geometry(), QRect(291 - 20, 4, 14, 14));
    QVERIFY(close->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(close->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(close);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Close"));
    QSignalSpy closed(mPanel.data(), &Panel::Closed);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(closed.count(), 1);
}

QTEST_MAIN(PanelKeyboardTest)
#include "tst_panel_keyboard.moc"
