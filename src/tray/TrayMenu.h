#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class TaggedMenuItem;
class StatusItem;

// Supplies the program's menu: "Check for updates". Where the desktop has a
// dock it is the dock icon's menu; elsewhere it is the tray icon's context
// menu, which also carries "Start at login" and what a dock would give:
// opening the panel, restoring the Desktop after "Hide all" and quitting
// (some tray hosts show this menu on the primary click and only activate on
// a double-click).
class TrayMenu : public QObject {
    Q_OBJECT

public:
    // openPanel runs for "Open Hushtray", checkForUpdates for "Check for
    // updates"; either may be empty.
    TrayMenu(StatusItem *statusItem, std::function<void()> checkForUpdates,
             std::function<void()> openPanel = {}, QObject *parent = nullptr);
    ~TrayMenu() override;

    // Builds the menu anew, replacing the previous one.
    QMenu *BuildCommandMenu();

    // The menu built last and its items.
    std::unique_ptr<QMenu> commandMenu;
    std::vector<TaggedMenuItem *> items;

    // Wires "Restore Desktop": restore runs when it is chosen; available is
    // asked each time the tray menu is about to open whether it can be chosen.
    void SetRestoreDesktop(std::function<bool()> available, std::function<void()> restore);

    // The menu the tray shows; refilled from BuildCommandMenu() each time
    // it is about to open, so that "Start at login" shows whether the
    // autostart entry is there now.
    QMenu *ContextMenu() const { return mContextMenu.get(); }
    void RefillContextMenu();

    // "Start at login" checked or unchecked: writes or removes the autostart
    // entry; a failure is shown and the mark keeps telling what is there.
    void SetStartAtLogin(bool start);

private:
    StatusItem *mStatusItem;
    std::function<void()> mCheckForUpdates;
    std::function<void()> mOpenPanel;
    std::function<bool()> mRestoreAvailable;
    std::function<void()> mRestore;
    std::unique_ptr<QMenu> mContextMenu;
};
