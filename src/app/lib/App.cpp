#include "app/lib/App.h"

#include "app/lib/WindowSlot.h"
#include "menubar/MyApplicationDelegate.h"
#include "menubar/MyCocoaStatusItemMBS.h"
#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"
#include "ui/hud_window/HUDwindow.h"
#include "update/MySUUpdater.h"
#include "update/UpdateCheck.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {
App *gApp = nullptr;
constexpr int kTrayPollMs = 250;
} // namespace

App::App(QObject *parent) : QObject(parent) {
    gApp = this;
    Constructor();
}

App::~App() {
    if (gApp == this)
        gApp = nullptr;
}

App *App::Instance() {
    return gApp;
}

void App::Event_Open() {
    e = std::make_unique<MyCocoaStatusItemMBS>();
    CreateNSMenu();
    menuDoc = std::make_unique<MyApplicationDelegate>(e.get(), [this] { checkUpdateSparkle(); });
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        WaitForTray(TrayWaitMilliseconds);
}

void App::Event_Close() {
    if (e)
        e->Close();
}

void App::Event_Activate() {
    if (!Module_Globals::w)
        return;
    // Other programs may have changed the Desktop while we were in the
    // background.
    Module_Globals::w->RefillList();
}

void App::CreateNSMenu() {
    e->CreateMenu(-1.0f);
    e->SetTitle(QStringLiteral("Hushtray"));
    e->SetHighlightMode(true);
    const QImage picture = kCostModule_group_circle::getPicture(
        QString::fromLatin1(EmbeddedPictures::StatusEyePicture));
    const QImage mask =
        kCostModule_group_circle::getPicture(QString::fromLatin1(EmbeddedPictures::StatusEyeMask));
    e->SetImage(MyCocoaStatusItemMBS::ImageWithMask(picture, mask));
    e->SetAlternateImage(MyCocoaStatusItemMBS::ImageWithMask(picture, mask));
    e->SendActionOn(2);
}

void App::checkUpdateSparkle() { UpdateCheck::Run(updater, Module_Globals::w); }

void App::WaitForTray(int remainingMs) {
    // At login the program may start before the panel that hosts trays.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (remainingMs <= 0) {
        RunWithoutTray();
        return;
    }
    QTimer::singleShot(kTrayPollMs, this,
                       [this, remainingMs] { WaitForTray(remainingMs - kTrayPollMs); });
}

void App::RunWithoutTray() {
    // Without a tray nobody could reach the program: the panel stands in for
    // the tray icon, and closing it quits.
    mWithoutTray = true;
    e->run();
    if (Module_Globals::w) {
        connect(Module_Globals::w, &QObject::destroyed, qApp, &QCoreApplication::quit,
                Qt::QueuedConnection);
    }
    auto *note = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Hushtray"),
        QStringLiteral("This desktop has no system tray, so Hushtray shows its panel as a window. "
                       "Closing the panel quits Hushtray."),
        QMessageBox::Ok, Module_Globals::w);
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setModal(false);
    note->show();
}
