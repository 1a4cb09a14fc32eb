/*
 * Builds a menu bar of two hidden top-level menus, File and Edit, filled in the constructor.
 * AddTopLevel makes a menu whose own entry in the bar is invisible; AddItem finds that menu by
 * object name and appends an action to it, or a separator when the text is "-", with an optional
 * shortcut. Lookups go by object name, so each menu must be added before its items.
 */
#include "app/lib/HiddenMenuBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

HiddenMenuBar::HiddenMenuBar(QWidget *parent) : QMenuBar(parent) {
    AddFileMenu();
    AddEditMenu();
}

// Searches the top-level entries and one level of their menus, in the order they were added, and
// returns the first with a matching object name, or nullptr; a name used twice gives the earlier
// one.
QAction *HiddenMenuBar::FindItem(const QString &name) const {
    for (QAction *top : actions()) {
        if (top->objectName() == name)
            return top;
        if (QMenu *menu = top->menu()) {
            for (QAction *item : menu->actions()) {
                if (item->objectName() == name)
                    return item;
            }
        }
    }
    return nullptr;
}

QAction *HiddenMenuBar::AddTopLevel(const QString &name, const QString &text) {
    auto *menu = new QMenu(text, this);
    QAction *top = menu->menuAction();
    top->setObjectName(name);
    // Only the entry in the bar is hidden; the items added later are each set visible.
    top->setVisible(false);
    addAction(top);
    return top;
}

QAction *HiddenMenuBar::AddItem(const QString &menuName, const QString &name, const QString &text,
                                const QString &shortcut) {
    // menuName must name a menu already made by AddTopLevel: FindItem gives nullptr otherwise.
    QMenu *menu = FindItem(menuName)->menu();
    QAction *item = nullptr;
    if (text == QLatin1String("-")) {
        item = menu->addSeparator();
        item->setText(text);
    } else {
        item = menu->addAction(text);
    }
    item->setObjectName(name);
    item->setVisible(true);
    if (!shortcut.isEmpty()) {
        // "Cmd" is the command key; Qt maps its Ctrl modifier to it on macOS
        // and to Control elsewhere.
        QString portable = shortcut;
        portable.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
        // E.g. "Cmd+Z" becomes "Ctrl+Z" before it is read as portable text.
        item->setShortcut(QKeySequence(portable, QKeySequence::PortableText));
    }
    return item;
}

void HiddenMenuBar::AddFileMenu() {
    //: The first menu of the menu bar, the one called "File" elsewhere.
    AddTopLevel(QStringLiteral("FileMenu"), tr("Archive"));
    AddItem(QStringLiteral("FileMenu"), QStringLiteral("CheckUpdate"), tr("Check for update"),
            QString());
    AddItem(QStringLiteral("FileMenu"), QStringLiteral("UntitledSeparator"), QStringLiteral("-"),
            QString());
    QAction *quit = AddItem(QStringLiteral("FileMenu"), QStringLiteral("FileQuit"), tr("Quit"),
                            QStringLiteral("Cmd+Q"));
    // QuitRole lets Qt move the item into the application menu on macOS.
    quit->setMenuRole(QAction::QuitRole);
    // Queued, so the quit runs once the triggered signal has returned to the event loop.
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void HiddenMenuBar::AddEditMenu() {
    const QString edit = QStringLiteral("EditMenu");
    AddTopLevel(edit, tr("Edit"));
    AddItem(edit, QStringLiteral("EditUndo"), tr("Undo"), QStringLiteral("Cmd+Z"));
    AddItem(edit, QStringLiteral("UntitledMenu1"), QStringLiteral("-"), QString());
    AddItem(edit, QStringLiteral("EditCut"), tr("Cut"), QStringLiteral("Cmd+X"));
    AddItem(edit, QStringLiteral("EditCopy"), tr("Copy"), QStringLiteral("Cmd+C"));
    AddItem(edit, QStringLiteral("EditPaste"), tr("Paste"), QStringLiteral("Cmd+V"));
    //: Removes the selection without copying it (the Edit menu's "Clear").
    AddItem(edit, QStringLiteral("EditClear"), tr("Delete"), QString());
    AddItem(edit, QStringLiteral("UntitledMenu0"), QStringLiteral("-"), QString());
    AddItem(edit, QStringLiteral("EditSelectAll"), tr("Select All"), QStringLiteral("Cmd+A"));
}
