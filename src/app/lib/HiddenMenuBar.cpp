#include "app/lib/HiddenMenuBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

HiddenMenuBar::HiddenMenuBar(QWidget *parent) : QMenuBar(parent) {
    AddFileMenu();
    AddEditMenu();
}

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
    top->setVisible(false);
    addAction(top);
    return top;
}

QAction *HiddenMenuBar::AddItem(const QString &menuName, const QString &name, const QString &text,
                                const QString &shortcut) {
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
        item->setShortcut(QKeySequence(portable, QKeySequence::PortableText));
    }
    return item;
}

void HiddenMenuBar::AddFileMenu() {
    AddTopLevel(QStringLiteral("FileMenu"), QStringLiteral("Archive"));
    AddItem(QStringLiteral("FileMenu"), QStringLiteral("CheckUpdate"),
            QStringLiteral("Check for update"), QString());
    AddItem(QStringLiteral("FileMenu"), QStringLiteral("UntitledSeparator"), QStringLiteral("-"),
            QString());
    QAction *quit = AddItem(QStringLiteral("FileMenu"), QStringLiteral("FileQuit"),
                            QStringLiteral("Esci"), QStringLiteral("Cmd+Q"));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void HiddenMenuBar::AddEditMenu() {
    const QString edit = QStringLiteral("EditMenu");
    AddTopLevel(edit, QStringLiteral("Modifica"));
    AddItem(edit, QStringLiteral("EditUndo"), QStringLiteral("Annulla"), QStringLiteral("Cmd+Z"));
    AddItem(edit, QStringLiteral("UntitledMenu1"), QStringLiteral("-"), QString());
    AddItem(edit, QStringLiteral("EditCut"), QStringLiteral("Taglia"), QStringLiteral("Cmd+X"));
    AddItem(edit, QStringLiteral("EditCopy"), QStringLiteral("Copia"), QStringLiteral("Cmd+C"));
    AddItem(edit, QStringLiteral("EditPaste"), QStringLiteral("Incolla"), QStringLiteral("Cmd+V"));
    AddItem(edit, QStringLiteral("EditClear"), QStringLiteral("Elimina"), QString());
    AddItem(edit, QStringLiteral("UntitledMenu0"), QStringLiteral("-"), QString());
    AddItem(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Seleziona tutto"),
            QStringLiteral("Cmd+A"));
}
