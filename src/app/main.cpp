#include "HushtrayVersion.h"
#include "app/lib/App.h"
#include "app/lib/CommandLine.h"
#include "app/lib/HiddenMenuBar.h"
#include "app/lib/SingleInstance.h"
#include "i18n/Translations.h"
#include "platform/session/FreeMemory.h"
#include "platform/session/OpenFileLimit.h"
#include "platform/session/QuitOnSignals.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
    // --help and --version answer without a display or a tray.
    if (const std::optional<int> answered = CommandLine::AnswerBeforeStart(argc, argv))
        return *answered;

    // The program runs for days over Desktops that may hold a hundred
    // thousand entries: what a reading frees goes back to the system.
    FreeMemory::ReturnLargeBlocksAtOnce();
    // Room for the descriptors the desktop's libraries open as they please:
    // running out of them is fatal to some (GLib aborts).
    OpenFileLimit::RaiseToHardLimit();

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hushtray"));
    QApplication::setApplicationDisplayName(QStringLiteral("Hushtray"));
    QApplication::setApplicationVersion(QStringLiteral(HUSHTRAY_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.hushtray.Hushtray"));
    Translations::Install();
    if (const std::optional<int> rejected = CommandLine::RejectLeftOver())
        return *rejected;

    // One Hushtray per user and session: a second start asks the running one
    // to open its panel and ends.
    SingleInstance instance(SingleInstance::DefaultFolder(), SingleInstance::DefaultName());
    switch (instance.Claim()) {
    case SingleInstance::Outcome::HandedOver:
        return 0;
    case SingleInstance::Outcome::NoAnswer:
        std::fputs(qPrintable(QCoreApplication::translate(
                       "main", "hushtray: Hushtray is already running but does not answer.\n")),
                   stderr);
        return 1;
    case SingleInstance::Outcome::Unavailable:
        std::fputs(qPrintable(QCoreApplication::translate(
                       "main", "hushtray: cannot tell whether Hushtray already runs; "
                               "starting anyway.\n")),
                   stderr);
        break;
    case SingleInstance::Outcome::First:
        break;
    }

    // The program lives in the tray: closing the panel must not quit it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Asked to end by the system (at logout, say), it ends as "Quit" does.
    QuitOnSignals::Install();

    App app;
    QObject::connect(&instance, &SingleInstance::OpenRequested, &app, &App::OpenPanelOnRequest);

    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &app,
                     [&app](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             app.OnActivated();
                     });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &app, &App::OnAboutToQuit);
    // Open comes once the event loop runs: the tray icon first, then what
    // it does not need to show.
    QTimer::singleShot(0, &app, &App::OnStarted);
    // The menu bar has no parent: it is the program-wide menu bar where the
    // desktop has one. It is made once the tray has had a moment to show the
    // icon: as the program's first widget it sets up styles and fonts, which
    // would hold up the icon's first paint.
    constexpr int kMenuBarAfterMs = 300;
    std::unique_ptr<HiddenMenuBar> menuBar;
    QTimer::singleShot(kMenuBarAfterMs, &app,
                       [&menuBar] { menuBar = std::make_unique<HiddenMenuBar>(); });
    return QApplication::exec();
}
