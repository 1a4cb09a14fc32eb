#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class HideWhileSharing;
class Panel;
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
    void SetUpStatusItem();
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

private:
    void OpenPanelNear(bool pointerAtIcon);
    void WaitForTray(int remainingMs);
    void RunWithoutTray();

    void OnDesktopHiddenForSharing(int count);

    QPointer<Panel> mPanel;
    bool mWithoutTray = false;
    // The restore running, if any.
    QThread *mRestoreThread = nullptr;
    std::unique_ptr<HideWhileSharing> mHideWhileSharing;
};
