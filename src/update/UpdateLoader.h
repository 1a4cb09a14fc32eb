#pragma once

#include "update/UpdateEngine.h"
#include "update/UpdateEngineEvents.h"
#include "update/UpdaterOptions.h"

#include <QString>
#include <memory>

// Finds and loads the updater module, which lives in the application's own
// tree (<tree>/lib/hushtray beside <tree>/bin), and creates updaters from it.
// Paths are resolved from the running program's folder, never from the
// current directory or a library search path: a module picked up from there
// could be planted by whoever controls that folder.
namespace UpdateLoader {

// Loads the module, or finds it loaded; false when it is missing, cannot be
// loaded or is not a matching updater module. The module stays loaded for the
// rest of the process.
bool LoadFramework();

// Absolute path of the module file that LoadFramework() loads.
QString ModulePath();

// Absolute path of the updater's settings installed with the application.
QString SettingsFilePath();

// A new updater from the module that the last LoadFramework() loaded.
// Throws std::runtime_error when that call failed or was never made, or when
// the module cannot create an updater. events must outlive the updater.
std::unique_ptr<UpdateEngine> CreateEngine(UpdateEngineEvents &events,
                                           const UpdaterOptions &options);

// Tests point the loader at another folder (an empty one, to see the load
// fail); an empty string restores the application's own folder.
void SetModuleFolderForTesting(const QString &folder);

} // namespace UpdateLoader
