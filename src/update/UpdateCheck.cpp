#include "update/UpdateCheck.h"

#include "platform/windowing/WindowPlacement.h"
#include "update/UpdateLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSettings>
#include <QWidget>
#include <exception>

namespace UpdateCheck {

namespace {

std::function<void(QWidget *, const QString &)> &messageHook() {
    static std::function<void(QWidget *, const QString &)> hook;
    return hook;
}

std::optional<UpdaterOptions> &testOptions() {
    static std::optional<UpdaterOptions> options;
    return options;
}

void showMessage(QWidget *parent, const QString &text) {
    if (messageHook()) {
        messageHook()(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    WindowPlacement::KeepBeside(&box, parent != nullptr ? parent->window() : nullptr);
    box.exec();
}

// A build made without a feed address has nothing to ask: saying so beats
// trying an address that cannot exist and reporting a network fault. A
// missing or unreadable file is left to the updater, which names the fault.
bool namesNoFeed(const QString &settingsFile) {
    const QFileInfo info(settingsFile);
    if (!info.isFile() || !info.isReadable())
        return false;
    const QSettings ini(settingsFile, QSettings::IniFormat);
    return ini.status() == QSettings::NoError &&
           ini.value(QStringLiteral("Update/FeedURL")).toString().trimmed().isEmpty();
}

} // namespace

void Run(std::shared_ptr<UpdaterEvents> &updaterSlot, QWidget *parent) {
    try {
        if (!UpdateLoader::LoadFramework()) {
            showMessage(parent, QCoreApplication::translate("UpdateCheck",
                                                            "Failed to load Sparkle framework"));
            return;
        }
        const QString settingsFile =
            testOptions() ? testOptions()->settingsFile : UpdateLoader::SettingsFilePath();
        if (namesNoFeed(settingsFile)) {
            showMessage(parent, QCoreApplication::translate(
                                    "UpdateCheck", "Update checks are not set up in this build: "
                                                   "no update feed is named in %1.")
                                    .arg(settingsFile));
            return;
        }
        auto updater = testOptions() ? std::make_shared<UpdaterEvents>(*testOptions())
                                     : std::make_shared<UpdaterEvents>();
        updaterSlot = updater;
        updater->checkForUpdates();
    } catch (const std::exception &error) {
        // Setting up the updater failed (the module could not create one):
        // the user sees why, and the check ends here.
        showMessage(parent, QString::fromUtf8(error.what()));
    }
}

void SetMessageBoxForTesting(std::function<void(QWidget *, const QString &)> show) {
    messageHook() = std::move(show);
}

void SetOptionsForTesting(std::optional<UpdaterOptions> options) {
    testOptions() = std::move(options);
}

} // namespace UpdateCheck
