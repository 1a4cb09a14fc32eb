/*
 * Supplies the program's single "Check for updates" item to the dock when DockMenu supports one;
 * otherwise it goes to a tray context menu that copies the item's action on each opening and adds
 * opening the panel and quitting.
 */
#include "menubar/MyApplicationDelegate.h"

#include "menubar/MyCocoaMenuItemMBS.h"
#include "menubar/MyCocoaStatusItemMBS.h"
#include "platform/DockMenu.h"

#include <QCoreApplication>
#include <QMenu>

MyApplicationDelegate::MyApplicationDelegate(MyCocoaStatusItemMBS *statusItem,
                                             std::function<void()> checkForUpdates, QObject *parent)
    : QObject(parent), mStatusItem(statusItem), mCheckForUpdates(std::move(checkForUpdates)) {
    // With a dock the constructor ends here, so mTrayMenu stays null and TrayMenu() returns
    // nullptr.
    if (DockMenu::Supported()) {
        DockMenu::Install(applicationDockMenu());
        return;
    }
    mTrayMenu = std::make_unique<QMenu>();
    connect(mTrayMenu.get(), &QMenu::aboutToShow, this, &MyApplicationDelegate::RefillTrayMenu);
    RefillTrayMenu();
    if (mStatusItem)
        mStatusItem->SetContextMenu(mTrayMenu.get());
}

MyApplicationDelegate::~MyApplicationDelegate() {
    // The tray menu shows actions owned by m; drop it first.
    mTrayMenu.reset();
}

QMenu *MyApplicationDelegate::applicationDockMenu() {
    // The old items belong to the old m, which the next line deletes, so their pointers go first.
    items.clear();
    m = std::make_unique<QMenu>();
    auto *item = new MyCocoaMenuItemMBS(QStringLiteral("Check for updates"), m.get());
    item->setEnabled(true);
    item->SetTag(0);
    item->CheckForUpdates = mCheckForUpdates;
    items.push_back(item);
    m->addAction(item);
    return m.get();
}

void MyApplicationDelegate::RefillTrayMenu() {
    mTrayMenu->clear();
    mTrayMenu->addActions(applicationDockMenu()->actions());
    mTrayMenu->addSeparator();
    MyCocoaStatusItemMBS *statusItem = mStatusItem;
    mTrayMenu->addAction(QStringLiteral("Open Hushtray"), mTrayMenu.get(), [statusItem] {
        if (statusItem)
            statusItem->run();
    });
    // Queued, so quitting waits until the menu's own event handling has returned.
    mTrayMenu->addAction(QStringLiteral("Quit Hushtray"), qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
}
