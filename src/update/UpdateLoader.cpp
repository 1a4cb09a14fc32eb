#include "update/UpdateLoader.h"

#include "update/UpdaterModuleAbi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <map>
#include <stdexcept>

namespace UpdateLoader {

namespace {

// Where the module and the settings sit relative to the program's folder; the
// build tree and the installed tree share one layout, so one relative path
// serves both.
constexpr char kModuleFolder[] = HUSHTRAY_UPDATER_MODULE_DIR;
constexpr char kModuleFile[] = HUSHTRAY_UPDATER_MODULE_FILE;
constexpr char kSettingsFolder[] = HUSHTRAY_UPDATE_SETTINGS_DIR;
constexpr char kSettingsFile[] = "update.ini";

QString &folderOverride() {
    static QString folder;
    return folder;
}

// Modules loaded so far, by absolute path. QLibrary objects are never
// unloaded: updaters made from a module keep running code from it.
std::map<QString, UpdaterModuleAbi::CreateFunction> &loadedModules() {
    static std::map<QString, UpdaterModuleAbi::CreateFunction> modules;
    return modules;
}

UpdaterModuleAbi::CreateFunction &currentFactory() {
    static UpdaterModuleAbi::CreateFunction factory = nullptr;
    return factory;
}

QString fromProgramFolder(const QString &relative) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative);
}

UpdaterModuleAbi::CreateFunction loadModule(const QString &path) {
    const QFileInfo info(path);
    // QLibrary would try other names and a search path for a relative or
    // missing file; only the one absolute file is acceptable.
    if (!info.isAbsolute() || !info.isFile())
        return nullptr;
    QLibrary library(path);
    if (!library.load())
        return nullptr;
    auto version = reinterpret_cast<UpdaterModuleAbi::VersionFunction>(
        library.resolve(UpdaterModuleAbi::kVersionSymbol));
    auto create = reinterpret_cast<UpdaterModuleAbi::CreateFunction>(
        library.resolve(UpdaterModuleAbi::kCreateSymbol));
    if (version == nullptr || create == nullptr || version() != UpdaterModuleAbi::kVersion)
        return nullptr;
    return create;
}

} // namespace

QString ModulePath() {
    const QString folder = folderOverride().isEmpty()
                               ? fromProgramFolder(QString::fromUtf8(kModuleFolder))
                               : QDir::cleanPath(QDir(folderOverride()).absolutePath());
    return folder + QLatin1Char('/') + QString::fromUtf8(kModuleFile);
}

QString SettingsFilePath() {
    return fromProgramFolder(QString::fromUtf8(kSettingsFolder)) + QLatin1Char('/') +
           QString::fromLatin1(kSettingsFile);
}

bool LoadFramework() {
    const QString path = ModulePath();
    auto &modules = loadedModules();
    auto found = modules.find(path);
    if (found == modules.end()) {
        UpdaterModuleAbi::CreateFunction create = loadModule(path);
        if (create == nullptr) {
            currentFactory() = nullptr;
            return false;
        }
        found = modules.emplace(path, create).first;
    }
    currentFactory() = found->second;
    return true;
}

std::unique_ptr<UpdateEngine> CreateEngine(UpdateEngineEvents &events,
                                           const UpdaterOptions &options) {
    UpdaterModuleAbi::CreateFunction create = currentFactory();
    if (create == nullptr)
        throw std::runtime_error(
            QCoreApplication::translate("UpdateLoader", "The updater module is not loaded.")
                .toStdString());
    std::unique_ptr<UpdateEngine> engine(create(&events, &options));
    if (!engine)
        throw std::runtime_error(
            QCoreApplication::translate("UpdateLoader", "The updater could not be created.")
                .toStdString());
    return engine;
}

void SetModuleFolderForTesting(const QString &folder) {
    folderOverride() = folder;
}

} // namespace UpdateLoader
