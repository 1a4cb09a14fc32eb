#pragma once

#include <QObject>
#include <memory>

class MyCocoaStatusItemMBS;
class MyApplicationDelegate;
class MySUUpdater;

// The application object: owns the tray item, the menu delegate and the last
// updater, and reacts to start-up, activation and quitting.
class App : public QObject {
    Q_OBJECT

public:
    explicit App(QObject *parent = nullptr);
    ~App() override;

    // The one application object (nullptr before it is created).
    static App *Instance();

    std::unique_ptr<MyCocoaStatusItemMBS> e;
    std::shared_ptr<MySUUpdater> updater;
    std::unique_ptr<MyApplicationDelegate> menuDoc;

    void Event_Open();
    void Event_Close();
    void Event_Activate();
    void CreateNSMenu();
    void checkUpdateSparkle();

    // How long to wait at start-up for a tray to appear before falling back
    // to showing the panel as an ordinary window.
    int TrayWaitMilliseconds = 5000;

    // True when no tray showed up and the panel stands in for it.
    bool RunsWithoutTray() const { return mWithoutTray; }

private:
    void Constructor() {}
    void WaitForTray(int remainingMs);
    void RunWithoutTray();

    bool mWithoutTray = false;
};
