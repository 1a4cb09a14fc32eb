#pragma once

#include "update/UpdateEngine.h"
#include "update/UpdateEngineEvents.h"
#include "update/UpdaterOptions.h"

// The entry points of the updater module. The module is built
// with the application from the same sources, but the two are separate files
// on disk: the version number keeps a stale module from being used with a
// newer program.
namespace UpdaterModuleAbi {

inline constexpr int kVersion = 2;

inline constexpr char kVersionSymbol[] = "hushtray_updater_abi_version";
inline constexpr char kCreateSymbol[] = "hushtray_updater_create";

extern "C" {
// Returns kVersion of the module's build.
using VersionFunction = int (*)();
// A new updater that reports to events (which must outlive it); nullptr when
// it cannot be created. The caller owns the result and deletes it.
using CreateFunction = UpdateEngine *(*)(UpdateEngineEvents *events, const UpdaterOptions *options);
}

} // namespace UpdaterModuleAbi
