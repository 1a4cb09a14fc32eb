#include "app/lib/App.h"

#include "core/DesktopRestore.h"
#include "core/DesktopToggle.h"
#include "core/HideRecord.h"
#include "core/HideRecordError.h"
#include "core/HideWhileSharing.h"
#include "core/IconPlaceKeeper.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/DesktopFolderError.h"
#include "platform/session/MessageBox.h"
#include "platform/session/SystemLog.h"
#include "platform/session/UserSettings.h"
#include "platform/sharing/ScreenShareWatcher.h"
#include "platform/shortcuts/GlobalShortcut.h"
#include "platform/windowing/FloatingWindow.h"
#include "platform/windowing/ScreenPointer.h"
#include "platform/windowing/WindowPlacement.h"
#include "tray/ShortcutDialog.h"
#include "tray/StatusItem.h"
#include "tray/TrayIcon.h"
#include "tray/TrayMenu.h"
#include "ui/panel/Panel.h"
#include "ui/panel/PanelPlacement.h"
#include "update/UpdateCheck.h"
#include "update/UpdaterEvents.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>

namespace {
App *gApp = nullptr;
constexpr int kTrayPollMs = 250;
} // namespace

App::App(QObject *parent) : QObject(parent) {
    gApp = this;
}

App::~App() {
    // A restore or toggle under way ends first: it renames the person's
    // files.
    if (mRestoreThread) {
        mRestoreThread->wait();
        delete mRestoreThread;
    }
    if (mToggleThread) {
        mToggleThread->wait();
        delete mToggleThread;
    }
    delete mShortcutDialog.data();
    if (gApp == this)
        gApp = nullptr;
}

App *App::Instance() {
    return gApp;
}

void App::OnStarted() {
    statusItem = std::make_unique<StatusItem>();
    connect(statusItem.get(), &StatusItem::Pressed, this, &App::OpenPanel);
    SetUpStatusItem();
    // The menu is the item's before the tray hears of it: a
    // StatusNotifierItem host reads the item's menu path once, when the item
    // registers, and a path given later never reaches it (waybar then opens
    // no menu at all). Its first lines cost one look at the autostart folder.
    trayMenu = std::make_unique<TrayMenu>(
        statusItem.get(), [this] { CheckForUpdates(); }, [this] { OpenPanel(); });
    ShowStatusItem();
    // The tray hears of the icon now, not once the menu's other lines are
    // known (they ask PipeWire and the record): the request to dock would
    // wait in the display connection's buffer until then.
    QGuiApplication::sync();
    trayMenu->SetRestoreDesktop(
        [this] {
            const bool recorded = CanRestoreDesktop();
            // Restored meanwhile by other means (the panel, hushctl).
            if (!recorded && !mToggleThread && !mRestoreThread)
                SetHiddenByShortcut(false);
            return recorded;
        },
        [this] { RestoreDesktop(); });
    trayMenu->SetHideWhileSharing([this] { return SharingUnavailable(); },
                                  [this](bool on) { SetHideWhileSharing(on); });
    SetHideWhileSharing(TrayMenu::HideWhileSharingChosen());
    SetUpShortcut();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        WaitForTray(TrayWaitMilliseconds);
}

void App::OnAboutToQuit() {
    if (statusItem)
        statusItem->Close();
    // The panel goes while the program still runs: a Hide all it was
    // running stops between two renames and its record is made true.
    delete mPanel.data();
}

void App::OnActivated() {
    if (!mPanel)
        return;
    // Other programs may have changed the Desktop while we were in the
    // background.
    mPanel->RefillList();
}

bool App::CanRestoreDesktop() const {
    if (mRestoreThread || mToggleThread)
        return false; // one restore at a time
    try {
        return HideRecord(DesktopFolder::Location()).Exists();
    } catch (const HideRecordError &) {
        return false; // no Desktop folder to restore
    }
}

void App::RestoreDesktop() {
    if (mRestoreThread || mToggleThread)
        return;
    // A restore of a large Desktop takes a while, and another program may
    // hold the record's lock: the program answers meanwhile.
    const QByteArray location = DesktopFolder::Location();
    auto problem = std::make_shared<QString>();
    mRestoreThread = QThread::create([location, problem] {
        try {
            HideRecord record(location);
            const DesktopRestore::Outcome outcome = DesktopRestore::Run(record);
            IconPlaceKeeper::AfterShow(location, outcome.shown);
            if (!outcome.ok) {
                std::vector<std::pair<QByteArray, QString>> items;
                for (const DesktopRestore::Failed &failed : outcome.failed)
                    items.emplace_back(failed.name, failed.reason);
                const QString failure = outcome.failed.empty() ? outcome.failure : QString();
                *problem =
                    Panel::ErrorWithItems(tr("These items stay hidden, and recorded for the next "
                                             "\"Restore Desktop\":"),
                                          items, failure);
            }
        } catch (const HideRecordError &error) {
            *problem = QString::fromUtf8(error.what());
        } catch (const DesktopFolderError &error) {
            *problem = QString::fromUtf8(error.what());
        }
    });
    mRestoreThread->setObjectName(QStringLiteral("Restore Desktop"));
    connect(mRestoreThread, &QThread::finished, this, [this, problem] {
        mRestoreThread->deleteLater();
        mRestoreThread = nullptr;
        if (mPanel)
            mPanel->RefillList();
        SetHiddenByShortcut(false);
        if (!problem->isEmpty())
            MessageBox::Show(*problem, mPanel);
        emit RestoreFinished();
    });
    mRestoreThread->start();
}

void App::SetHideWhileSharing(bool on) {
    if (!on) {
        mHideWhileSharing.reset();
        return;
    }
    if (mHideWhileSharing)
        return;
    mHideWhileSharing = std::make_unique<HideWhileSharing>();
    connect(mHideWhileSharing.get(), &HideWhileSharing::DesktopHidden, this,
            &App::OnDesktopHiddenForSharing);
    // The menu says whether PipeWire is there; a tray that draws the menu
    // itself gets the new line before it next opens.
    connect(mHideWhileSharing.get(), &HideWhileSharing::WatchingChanged, this, [this] {
        if (trayMenu && trayMenu->ContextMenu())
            trayMenu->RefillContextMenu();
    });
    connect(mHideWhileSharing.get(), &HideWhileSharing::Failed, this, [this](const QString &why) {
        SystemLog::Write(why);
        if (statusItem)
            statusItem->ShowMessage(QStringLiteral("Hushtray"), why);
    });
    mHideWhileSharing->Start();
}

QString App::SharingUnavailable() const {
    // Without the watching, PipeWire is asked afresh each time.
    return mHideWhileSharing ? mHideWhileSharing->Unavailable() : ScreenShareWatcher::Probe();
}

void App::OnDesktopHiddenForSharing(int count) {
    if (!statusItem)
        return;
    // One sentence for one item and one with the count, so that each
    // language says the number its own way.
    statusItem->ShowMessage(
        tr("Desktop hidden while you share your screen"),
        count == 1 ? tr("Hushtray hid 1 Desktop item because the screen is being shared. It "
                        "comes back when sharing ends.")
                   : tr("Hushtray hid %n Desktop items because the screen is being shared. They "
                        "come back when sharing ends.",
                        nullptr, count));
}

const QString App::kShortcutKeysKey = QStringLiteral("Shortcut/Keys");
const QString App::kShortcutDeclinedKey = QStringLiteral("Shortcut/DesktopDeclined");

void App::SetUpShortcut() {
    mShortcut = GlobalShortcut::ForThisSession({QStringLiteral("hide-or-restore-desktop"),
                                                tr("Hide or restore the Desktop"),
                                                QStringLiteral("LOGO+ALT+h")});
    connect(mShortcut.get(), &GlobalShortcut::Activated, this, &App::ToggleDesktop);
    // A tray that draws the menu itself gets the new keys before it next
    // opens.
    connect(mShortcut.get(), &GlobalShortcut::TriggerChanged, this, [this] {
        if (trayMenu && trayMenu->ContextMenu())
            trayMenu->RefillContextMenu();
    });
    connect(mShortcut.get(), &GlobalShortcut::Failed, this,
            [](const QString &why) { SystemLog::Write(why); });
    connect(mShortcut.get(), &GlobalShortcut::Declined, this,
            [] { UserSettings::SetValue(kShortcutDeclinedKey, true); });
    connect(mShortcut.get(), &GlobalShortcut::Bound, this, [] {
        if (UserSettings::Value(kShortcutDeclinedKey, false).toBool())
            UserSettings::SetValue(kShortcutDeclinedKey, false);
    });
    switch (mShortcut->Kind()) {
    case GlobalShortcut::Mechanism::KeyGrab: {
        // No keys until the person chose some: a grab takes them from every
        // other program.
        const QKeySequence keys = QKeySequence::fromString(
            UserSettings::Value(kShortcutKeysKey).toString(), QKeySequence::PortableText);
        QString why;
        if (!keys.isEmpty() && !mShortcut->SetKeys(keys, &why))
            SystemLog::Write(why);
        break;
    }
    case GlobalShortcut::Mechanism::DesktopPortal:
        // The desktop asks the person once; a "no" is not asked again at
        // every start, only from the menu.
        mShortcut->Start(!UserSettings::Value(kShortcutDeclinedKey, false).toBool());
        break;
    case GlobalShortcut::Mechanism::None:
        break;
    }
    trayMenu->SetKeyboardShortcut([this] { return mShortcut->Trigger(); },
                                  [this] { OpenShortcutDialog(); });
}

bool App::ApplyShortcutKeys(const QKeySequence &keys, QString *why) {
    const QKeySequence before = mShortcut->Keys();
    if (!mShortcut->SetKeys(keys, why))
        return false;
    if (!UserSettings::SetValue(kShortcutKeysKey, keys.toString(QKeySequence::PortableText), why)) {
        // Kept nowhere, the keys would be gone at the next start without a
        // word: the ones before stay.
        QString ignored;
        mShortcut->SetKeys(before, &ignored);
        return false;
    }
    return true;
}

void App::OpenShortcutDialog() {
    if (mShortcutDialog) {
        mShortcutDialog->raise();
        mShortcutDialog->activateWindow();
        return;
    }
    auto *dialog =
        new ShortcutDialog(mShortcut.get(), [this](const QKeySequence &keys, QString *why) {
            return ApplyShortcutKeys(keys, why);
        });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    mShortcutDialog = dialog;
    WindowPlacement::KeepBeside(dialog, mPanel);
    // A tiling compositor would stretch the few lines across the screen.
    dialog->adjustSize();
    FloatingWindow::AskToFloat(dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

ShortcutDialog *App::CurrentShortcutDialog() const {
    return mShortcutDialog.data();
}

void App::ToggleDesktop() {
    if (mRestoreThread || mToggleThread)
        return;
    const QByteArray location = DesktopFolder::Location();
    auto outcome = std::make_shared<DesktopToggle::Outcome>();
    mToggleThread =
        QThread::create([location, outcome] { *outcome = DesktopToggle::Run(location); });
    mToggleThread->setObjectName(QStringLiteral("Hide or restore the Desktop"));
    connect(mToggleThread, &QThread::finished, this, [this, outcome] {
        mToggleThread->deleteLater();
        mToggleThread = nullptr;
        if (mPanel)
            mPanel->RefillList();
        const bool hid = outcome->direction == DesktopToggle::Direction::Hid;
        if (hid)
            SetHiddenByShortcut(outcome->count > 0 || mHiddenByShortcut);
        else
            SetHiddenByShortcut(false);
        QString problem = outcome->failure;
        if (!outcome->notShown.empty())
            problem = Panel::ErrorWithItems(tr("These items stay hidden, and recorded for the "
                                               "next \"Restore Desktop\":"),
                                            outcome->notShown, outcome->failure);
        if (!problem.isEmpty())
            SystemLog::Write(problem);
        const int count = outcome->count;
        if (hid) {
            NotifyUnlessSharing(
                tr("Desktop hidden"),
                problem.isEmpty()
                    // One sentence for one item and one with the count, so
                    // that each language says the number its own way.
                    ? (count == 1 ? tr("Hushtray hid 1 Desktop item. The shortcut brings it back.")
                                  : tr("Hushtray hid %n Desktop items. The shortcut brings them "
                                       "back.",
                                       nullptr, count))
                    : problem);
        } else {
            NotifyUnlessSharing(
                tr("Desktop restored"),
                problem.isEmpty()
                    ? (count == 1 ? tr("Hushtray showed 1 Desktop item again.")
                                  : tr("Hushtray showed %n Desktop items again.", nullptr, count))
                    : problem);
        }
        emit ToggleFinished();
    });
    mToggleThread->start();
}

void App::SetHiddenByShortcut(bool hidden) {
    mHiddenByShortcut = hidden;
    if (!statusItem)
        return;
    statusItem->SetTitle(hidden ? tr("Hushtray: the Desktop is hidden by the keyboard shortcut")
                                : QStringLiteral("Hushtray"));
}

void App::NotifyUnlessSharing(const QString &title, const QString &text) {
    if (mHideWhileSharing && mHideWhileSharing->InSharingSession())
        return;
    if (statusItem)
        statusItem->ShowMessage(title, text);
}

Panel *App::CurrentPanel() const {
    return mPanel.data();
}

void App::OpenPanel() {
    OpenPanelNear(true);
}

void App::OpenPanelOnRequest() {
    OpenPanelNear(false);
}

void App::OpenPanelNear(bool pointerAtIcon) {
    if (mPanel) {
        // Asked for again while open: the same panel comes to the front with
        // the keyboard focus, nothing else changes.
        mPanel->BringForward();
        return;
    }
    PanelPlacement placement;
    placement.statusItemHeight = statusItem ? statusItem->Height() : StatusItem::kDefaultHeight;
    // XEmbed trays tell where the icon is; StatusNotifierItem hosts do not,
    // but on X11 the pointer that pressed the icon is on it.
    if (statusItem && statusItem->TrayIcon())
        placement.icon = statusItem->TrayIcon()->geometry();
    if (placement.icon.isEmpty() && pointerAtIcon)
        placement.pointer = ScreenPointer::Position();
    const QScreen *screen = nullptr;
    if (placement.KnowsIcon())
        screen = QGuiApplication::screenAt(placement.icon.isEmpty() ? *placement.pointer
                                                                    : placement.icon.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        placement.screen = screen->geometry();
        placement.available = screen->availableGeometry();
    }

    auto *panel = new Panel(placement.statusItemHeight);
    panel->move(placement.TopLeft(panel->frameGeometry().size()));
    mPanel = panel;
    // The panel deletes itself later; the slot is free from the close on.
    connect(panel, &Panel::Closed, this, [this, panel] {
        if (mPanel == panel)
            mPanel = nullptr;
    });
    // A tiling compositor would stretch the panel across the screen.
    FloatingWindow::AskToFloat(panel);
    // Keys work at once: the panel becomes the active window, the list has
    // the focus.
    panel->BringForward();
    emit PanelOpened();
}

void App::SetUpStatusItem() {
    statusItem->CreateMenu(-1.0f);
    statusItem->SetTitle(QStringLiteral("Hushtray"));
    statusItem->SetHighlightMode(true);
    statusItem->SendActionOn(2);
}

void App::ShowStatusItem() {
    // The eye by its name in the icon theme, so that the desktop can theme
    // it; the built-in eye where the theme has none. The tray shows the item
    // once it has its picture.
    const QIcon eye = TrayIcon::ByName();
    statusItem->SetAlternateImage(eye);
    statusItem->SetImage(eye);
}

void App::CheckForUpdates() {
    const UpdaterEvents *earlier = updater.get();
    UpdateCheck::Run(updater, mPanel);
    // The update window opens in front of the floating panel, beside it.
    if (updater && updater.get() != earlier)
        WindowPlacement::KeepBeside(updater->engine().window(), mPanel);
}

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
    OpenPanel();
    if (mPanel) {
        connect(mPanel, &QObject::destroyed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    auto *note = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Hushtray"),
        tr("This desktop has no system tray, so Hushtray shows its panel as a window. "
           "Closing the panel quits Hushtray."),
        QMessageBox::Ok, mPanel);
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setModal(false);
    // In front of the panel, beside its list.
    WindowPlacement::KeepBeside(note, mPanel);
    note->show();
}
