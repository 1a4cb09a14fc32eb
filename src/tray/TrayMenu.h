#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class TaggedMenuItem;
class StatusItem;

// Supplies the program's menu: "Check for updates". Where the desktop has a
// dock it is the dock icon's menu; elsewhere it is the tray icon's context
// menu, which also carries "Start at login", "Hide while sharing the screen",
// "Keyboard shortcut…" and what a dock would give:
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

    // "Hide while sharing the screen": the user's choice, kept in the
    // settings file under this key (off unless set).
    static const QString kHideWhileSharingKey;
    static bool HideWhileSharingChosen();
    // Wires the item: unavailable is asked each time the menu opens why
    // shares cannot be seen (empty when they can); the item then shows the
    // reason, and cannot be checked (it can still be unchecked). changed
    // runs once the choice is written.
    void SetHideWhileSharing(std::function<QString()> unavailable,
                             std::function<void(bool)> changed);
    // The item checked or unchecked: writes the choice and tells changed; a
    // failure is shown and the choice stays as it was.
    void SetHideWhileSharingChosen(bool on);

    // Wires "Keyboard shortcut…": binding is asked each time the menu opens
    // for the keys that hide and restore the Desktop now (empty: none), which
    // the item shows; open runs when it is chosen.
    void SetKeyboardShortcut(std::function<QString()> binding, std::function<void()> open);

    // The first clause of a reason, for the menu line: "PipeWire is not
    // running" of "PipeWire is not running (there is no socket ...)."
    static QString ShortReason(const QString &reason);

private:
    void AddHideWhileSharing();
    void AddKeyboardShortcut();

    StatusItem *mStatusItem;
    std::function<void()> mCheckForUpdates;
    std::function<void()> mOpenPanel;
    std::function<bool()> mRestoreAvailable;
    std::function<void()> mRestore;
    std::function<QString()> mSharingUnavailable;
    std::function<void(bool)> mSharingChanged;
    std::function<QString()> mShortcutBinding;
    std::function<void()> mOpenShortcut;
    std::unique_ptr<QMenu> mContextMenu;
};
