#include "update/UpdaterEvents.h"

#include "platform/session/SystemLog.h"
#include "update/UpdateLoader.h"

namespace {

UpdaterOptions installedOptions() {
    UpdaterOptions options;
    options.settingsFile = UpdateLoader::SettingsFilePath();
    return options;
}

} // namespace

UpdaterEvents::UpdaterEvents() : UpdaterEvents(installedOptions()) {}

UpdaterEvents::UpdaterEvents(const UpdaterOptions &options)
    : mEngine(UpdateLoader::CreateEngine(*this, options)) {}

// The engine goes first: it must not report to an updater that is going away.
UpdaterEvents::~UpdaterEvents() {
    mEngine.reset();
}

void UpdaterEvents::checkForUpdates() {
    mEngine->checkForUpdates();
}

void UpdaterEvents::log(const QString &entry) {
    // One event, one line in the system log: titles and versions come from the
    // feed and could otherwise start lines of their own.
    QString line = entry;
    for (QChar &c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    SystemLog::Write(line);
}

void UpdaterEvents::didFindValidUpdate(const AppcastItem &item) {
    log(QStringLiteral("didFindValidUpdate"));
    log(QStringLiteral("Title: ") + item.title);
    log(QStringLiteral("Version: ") + item.displayVersionString());
    log(QStringLiteral("DSASignature: ") + item.signatureText());
}

void UpdaterEvents::didFinishLoadingAppcast(const Appcast &) {
    log(QStringLiteral("didFinishLoadingAppcast"));
}

void UpdaterEvents::updaterDidNotFindUpdate() {
    log(QStringLiteral("updaterDidNotFindUpdate"));
}

void UpdaterEvents::willInstallUpdate(const AppcastItem &) {
    log(QStringLiteral("willInstallUpdate"));
}
