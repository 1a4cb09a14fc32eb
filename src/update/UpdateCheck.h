#pragma once

#include "update/UpdaterEvents.h"
#include "update/UpdaterOptions.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The application's "Check for updates": loads the updater module, replaces
// the application's updater with a new one and starts its check.
namespace UpdateCheck {

// When the module cannot be loaded, shows "Failed to load Sparkle framework"
// and leaves updaterSlot as it is. When the settings file names no feed, says
// that update checks are not set up in this build, naming the file, and also
// leaves updaterSlot as it is. Otherwise a new updater replaces (and so
// releases) the one in updaterSlot and starts its check. An error while
// setting up is shown in a message box with its own text. parent is the
// message boxes' parent (may be null).
void Run(std::shared_ptr<UpdaterEvents> &updaterSlot, QWidget *parent);

// Tests see the message instead of a modal box; an empty function restores
// the box.
void SetMessageBoxForTesting(std::function<void(QWidget *parent, const QString &text)> show);

// Tests give the updaters that Run creates explicit options (a local feed);
// std::nullopt restores the installed settings.
void SetOptionsForTesting(std::optional<UpdaterOptions> options);

} // namespace UpdateCheck
