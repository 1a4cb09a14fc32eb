#pragma once

#include "update/UpdateState.h"

#include <QString>

class QWidget;

// The updater that the module builds, seen from the application. The module
// and the application are built from this one header; a change here needs a
// new UpdaterModuleAbi version.
class UpdateEngine {
public:
    virtual ~UpdateEngine() = default;

    // Starts a user-initiated check: shows the updater's window and fetches
    // the feed. Returns at once; the check goes on in the event loop.
    virtual void checkForUpdates() = 0;

    virtual UpdateState state() const = 0;
    // The message the window shows for the current state.
    virtual QString statusText() const = 0;
    // The release notes as shown, in plain text; empty when none are shown.
    virtual QString releaseNotesText() const = 0;
    // The verified download's final path, once there is one.
    virtual QString downloadedFile() const = 0;
    // The same as pressing "Download" in the window; ignored unless an update
    // is offered.
    virtual void acceptDownload() = 0;
    // The updater's window.
    virtual QWidget *window() = 0;
};
