#include "update/MySUUpdater.h"

#include "platform/SystemLog.h"
#include "update/UpdateLoader.h"

namespace {

UpdaterOptions installedOptions() {
    UpdaterOptions options;
    options.settingsFile = UpdateLoader::SettingsFilePath();
    return options;
}

} // namespace

MySUUpdater::MySUUpdater() : MySUUpdater(installedOptions()) {}

MySUUpdater::MySUUpdater(const UpdaterOptions &options)
    : mEngine(UpdateLoader::CreateEngine(*this, options)) {}

// The engine goes first: it must not report to an updater that is going away.
MySUUpdater::~MySUUpdater() {
    mEngine.reset();
}

void MySUUpdater::checkForUpdates() {
    mEngine->checkForUpdates();
}

void MySUUpdater::log(const QString &entry) {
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

void MySUUpdater::didFindValidUpdate(const AppcastItem &item) {
    log(QStringLiteral("didFindValidUpdate"));
    log(QStringLiteral("Title: ") + item.title);
    log(QStringLiteral("Version: ") + item.displayVersionString());
    log(QStringLiteral("DSASignature: ") + item.signatureText());
}

void MySUUpdater::didFinishLoadingAppcast(const Appcast &) {
    log(QStringLiteral("didFinishLoadingAppcast"));
}

void MySUUpdater::updaterDidNotFindUpdate() {
    log(QStringLiteral("updaterDidNotFindUpdate"));
}

void MySUUpdater::willInstallUpdate(const AppcastItem &) {
    log(QStringLiteral("willInstallUpdate"));
}
