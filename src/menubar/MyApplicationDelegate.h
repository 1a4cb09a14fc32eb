#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class MyCocoaMenuItemMBS;
class MyCocoaStatusItemMBS;

// Supplies the program's menu: "Check for updates". Where the desktop has a
// dock it is the dock icon's menu; elsewhere it is the tray icon's context
// menu, which also carries what a dock would give: opening the panel and
// quitting (some tray hosts show this menu on the primary click and only
// activate on a double-click).
class MyApplicationDelegate : public QObject {
    Q_OBJECT

public:
    explicit MyApplicationDelegate(MyCocoaStatusItemMBS *statusItem,
                                   std::function<void()> checkForUpdates,
                                   QObject *parent = nullptr);
    ~MyApplicationDelegate() override;

    // Builds the menu anew, replacing the previous one.
    QMenu *applicationDockMenu();

    // The menu built last and its items.
    std::unique_ptr<QMenu> m;
    std::vector<MyCocoaMenuItemMBS *> items;

    // The menu the tray shows; refilled from applicationDockMenu() each time
    // it is about to open.
    QMenu *TrayMenu() const { return mTrayMenu.get(); }
    void RefillTrayMenu();

private:
    MyCocoaStatusItemMBS *mStatusItem;
    std::function<void()> mCheckForUpdates;
    std::unique_ptr<QMenu> mTrayMenu;
};
