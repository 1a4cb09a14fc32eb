#pragma once

#include "update/Appcast.h"
#include "update/AppcastItem.h"

// What the updater module reports back to the application while a check runs.
// Called on the GUI thread, synchronously, in the order the check reaches them.
class UpdateEngineEvents {
public:
    virtual ~UpdateEngineEvents() = default;

    // A newer version than the running one is offered.
    virtual void didFindValidUpdate(const AppcastItem &item) = 0;
    // The feed has been fetched and read.
    virtual void didFinishLoadingAppcast(const Appcast &appcast) = 0;
    // The feed offers nothing newer than the running version.
    virtual void updaterDidNotFindUpdate() = 0;
    // The downloaded file matched its length and signature and is handed to
    // the desktop.
    virtual void willInstallUpdate(const AppcastItem &item) = 0;
};
