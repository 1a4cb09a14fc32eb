#include "app/lib/App.h"
#include "app/lib/CommandLine.h"
#include "app/lib/HiddenMenuBar.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv) {
    // --help and --version answer without a display or a tray.
    if (const std::optional<int> answered = CommandLine::AnswerBeforeStart(argc, argv))
        return *answered;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hushtray"));
    QApplication::setApplicationVersion(QStringLiteral(HUSHTRAY_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.hushtray.Hushtray"));
    if (const std::optional<int> rejected = CommandLine::RejectLeftOver())
        return *rejected;
    // The program lives in the tray: closing the panel must not quit it.
    QApplication::setQuitOnLastWindowClosed(false);

    App app;
    // The menu bar is installed before the event loop runs. It has no parent:
    // it is the program-wide menu bar where the desktop has one.
    HiddenMenuBar menuBar;

    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &app,
                     [&app](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             app.OnActivated();
                     });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &app, &App::OnAboutToQuit);
    // Open comes once the event loop runs.
    QTimer::singleShot(0, &app, &App::OnStarted);
    return QApplication::exec();
}
