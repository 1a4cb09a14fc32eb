#pragma once

#include "update/UpdateEngine.h"
#include "update/UpdateEngineEvents.h"
#include "update/UpdaterOptions.h"

#include <QString>
#include <memory>

// The application's updater: one update check, run by the updater module,
// whose notable events are written to the system log. Create one only after
// UpdateLoader::LoadFramework() has returned true.
class UpdaterEvents final : public UpdateEngineEvents {
public:
    // The application's updater, set up from the settings installed with it.
    // Throws std::runtime_error when the module is not loaded.
    UpdaterEvents();
    // An updater with explicit options (tests: a local feed, a temporary
    // download folder). Throws std::runtime_error when the module is not loaded.
    explicit UpdaterEvents(const UpdaterOptions &options);
    ~UpdaterEvents() override;

    UpdaterEvents(const UpdaterEvents &) = delete;
    UpdaterEvents &operator=(const UpdaterEvents &) = delete;

    // Starts a user-initiated check; it goes on in the event loop with the
    // updater's own window.
    void checkForUpdates();

    // Writes one entry to the system log.
    void log(const QString &entry);

    void didFindValidUpdate(const AppcastItem &item) override;
    void didFinishLoadingAppcast(const Appcast &appcast) override;
    void updaterDidNotFindUpdate() override;
    void willInstallUpdate(const AppcastItem &item) override;

    // The running check: its state, its window, the download button.
    UpdateEngine &engine() { return *mEngine; }

private:
    std::unique_ptr<UpdateEngine> mEngine;
};
