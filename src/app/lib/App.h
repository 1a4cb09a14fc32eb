#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class GlobalShortcut;
class HideWhileSharing;
class Panel;
class ShortcutDialog;
class QThread;
class StatusItem;
class TrayMenu;
class UpdaterEvents;

// The application object: owns the tray item, its menu, the open panel and the
// last updater, and reacts to start-up, activation and quitting.
class App : public QObject {
    Q_OBJECT

public:
    explicit App(QObject *parent = nullptr);
    ~App() override;

    // The one application object (nullptr before it is created).
    static App *Instance();

    std::unique_ptr<StatusItem> statusItem;
    std::shared_ptr<UpdaterEvents> updater;
    std::unique_ptr<TrayMenu> trayMenu;

    // Start-up once the event loop runs: puts the eye into the tray. Opens no
    // window.
    void OnStarted();
    // The program is about to quit: takes the eye out of the tray.
    void OnAboutToQuit();
    // The program came to the front: the open panel reads the Desktop again.
    void OnActivated();
    // The tray item without its picture: not in the tray yet.
    void SetUpStatusItem();
    // Gives the item its picture, which puts it into the tray.
    void ShowStatusItem();
    void CheckForUpdates();

    // Opens the panel with the keyboard focus on its list, as a press on the
    // tray icon does: beside the tray, near the pointer where the tray does
    // not tell where the icon is. When one is open, brings that one to the
    // front with the focus instead.
    void OpenPanel();
    // Whether a "Hide all" is recorded for the user's Desktop folder: the tray
    // menu's "Restore Desktop" can be chosen.
    bool CanRestoreDesktop() const;
    // "Restore Desktop": shows again exactly what the recorded "Hide all"
    // runs hid, away from the event loop, then refills the open panel and
    // says what it could not show; RestoreFinished follows.
    void RestoreDesktop();

    // "Hide while sharing the screen" on: the Desktop is hidden while the
    // screen is shared, with a notification, and comes back after; off: the
    // watching ends (a Desktop hidden for a share that still runs stays
    // hidden, with "Restore Desktop" offered).
    void SetHideWhileSharing(bool on);
    // The watching, while the choice is on.
    HideWhileSharing *SharingWatch() const { return mHideWhileSharing.get(); }
    // Why shares cannot be seen now (empty when they can): the tray menu
    // shows it beside the choice.
    QString SharingUnavailable() const;

    // The keyboard shortcut's one action, as `hushctl toggle`: restores the
    // Desktop when a "Hide all" is recorded, else hides it all, away from
    // the event loop; a notification says which way it went, unless the
    // screen is being shared. ToggleFinished follows. A press while a
    // restore or toggle runs is passed over.
    void ToggleDesktop();
    // The shortcut of this session (a key grab, the desktop's portal, or
    // none), made at start-up.
    GlobalShortcut *Shortcut() const { return mShortcut.get(); }
    // "Keyboard shortcut…": the dialog that chooses it, or says how.
    void OpenShortcutDialog();
    ShortcutDialog *CurrentShortcutDialog() const;
    // Whether the Desktop is hidden by the shortcut now (the tray icon's
    // tooltip says so).
    bool HiddenByShortcut() const { return mHiddenByShortcut; }
    // Where the shortcut's keys are kept on X11, and whether the person said
    // no to the desktop's question for it (portal).
    static const QString kShortcutKeysKey;
    static const QString kShortcutDeclinedKey;

    // As OpenPanel(), for a request from elsewhere (a second start): the
    // pointer says nothing about the icon then.
    void OpenPanelOnRequest();
    // The open panel, or nullptr. Closing the panel empties it at once, so it
    // never holds a closed window.
    Panel *CurrentPanel() const;

    // How long to wait at start-up for a tray to appear before falling back
    // to showing the panel as an ordinary window.
    int TrayWaitMilliseconds = 5000;

    // True when no tray showed up and the panel stands in for it.
    bool RunsWithoutTray() const { return mWithoutTray; }

signals:
    // After OpenPanel() has opened a new panel.
    void PanelOpened();
    // A restore begun by RestoreDesktop() has ended.
    void RestoreFinished();
    // A toggle begun by ToggleDesktop() has ended.
    void ToggleFinished();

private:
    void OpenPanelNear(bool pointerAtIcon);
    void WaitForTray(int remainingMs);
    void RunWithoutTray();

    void OnDesktopHiddenForSharing(int count);
    void SetUpShortcut();
    bool ApplyShortcutKeys(const QKeySequence &keys, QString *why);
    void SetHiddenByShortcut(bool hidden);
    // A notification, except while the screen is shared: it would show in
    // the share.
    void NotifyUnlessSharing(const QString &title, const QString &text);

    QPointer<Panel> mPanel;
    bool mWithoutTray = false;
    // The restore running, if any.
    QThread *mRestoreThread = nullptr;
    std::unique_ptr<HideWhileSharing> mHideWhileSharing;
    // The toggle running, if any.
    QThread *mToggleThread = nullptr;
    std::unique_ptr<GlobalShortcut> mShortcut;
    QPointer<ShortcutDialog> mShortcutDialog;
    bool mHiddenByShortcut = false;
};
