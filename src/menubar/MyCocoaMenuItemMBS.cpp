/*
 * A menu action that, when triggered and tagged 0, calls its CheckForUpdates callback if one is
 * set.
 */
#include "menubar/MyCocoaMenuItemMBS.h"

MyCocoaMenuItemMBS::MyCocoaMenuItemMBS(const QString &title, QObject *parent)
    : QAction(title, parent) {
    connect(this, &QAction::triggered, this, &MyCocoaMenuItemMBS::Event_Action);
}

void MyCocoaMenuItemMBS::Event_Action() {
    if (Tag() == 0 && CheckForUpdates)
        CheckForUpdates();
}
