// The updater module's entry points: the application loads this library at
// run time and creates its updaters through them.

#include "update/UpdaterModuleAbi.h"
#include "update/engine/FeedUpdater.h"

#include <new>

#define HUSHTRAY_UPDATER_EXPORT extern "C" __attribute__((visibility("default")))

HUSHTRAY_UPDATER_EXPORT int hushtray_updater_abi_version();
HUSHTRAY_UPDATER_EXPORT UpdateEngine *hushtray_updater_create(UpdateEngineEvents *events,
                                                              const UpdaterOptions *options);

int hushtray_updater_abi_version() {
    return UpdaterModuleAbi::kVersion;
}

UpdateEngine *hushtray_updater_create(UpdateEngineEvents *events, const UpdaterOptions *options) {
    if (events == nullptr || options == nullptr)
        return nullptr;
    // No exception may leave through a C entry point.
    try {
        return new FeedUpdater(*events, *options);
    } catch (...) {
        return nullptr;
    }
}
