/*
 * Triggering an item tagged 0 runs its update check, if one was set.
 */
#include "tray/TaggedMenuItem.h"

TaggedMenuItem::TaggedMenuItem(const QString &title, QObject *parent) : QAction(title, parent) {
    connect(this, &QAction::triggered, this, &TaggedMenuItem::OnTriggered);
}

void TaggedMenuItem::OnTriggered() {
    // Any other tag does nothing here.
    if (Tag() == 0 && CheckForUpdates)
        CheckForUpdates();
}
