#include "update/UpdateCheck.h"

#include "update/UpdateLoader.h"

#include <QCoreApplication>
#include <QMessageBox>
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
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void Run(std::shared_ptr<UpdaterEvents> &updaterSlot, QWidget *parent) {
    try {
        if (!UpdateLoader::LoadFramework()) {
            showMessage(parent, QStringLiteral("Failed to load Sparkle framework"));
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
