#include "tray/TrayMenu.h"

#include "platform/desktops/AutostartEntry.h"
#include "platform/session/MessageBox.h"
#include "platform/session/UserSettings.h"
#include "platform/windowing/DockMenu.h"
#include "tray/StatusItem.h"
#include "tray/TaggedMenuItem.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

TrayMenu::TrayMenu(StatusItem *statusItem, std::function<void()> checkForUpdates,
                   std::function<void()> openPanel, QObject *parent)
    : QObject(parent), mStatusItem(statusItem), mCheckForUpdates(std::move(checkForUpdates)),
      mOpenPanel(std::move(openPanel)) {
    if (DockMenu::Supported()) {
        DockMenu::Install(BuildCommandMenu());
        return;
    }
    mContextMenu = std::make_unique<QMenu>();
    // The reason an item cannot be chosen shows as its tooltip.
    mContextMenu->setToolTipsVisible(true);
    connect(mContextMenu.get(), &QMenu::aboutToShow, this, &TrayMenu::RefillContextMenu);
    RefillContextMenu();
    if (mStatusItem)
        mStatusItem->SetContextMenu(mContextMenu.get());
}

TrayMenu::~TrayMenu() {
    // The tray menu shows actions owned by commandMenu; drop it first.
    mContextMenu.reset();
}

QMenu *TrayMenu::BuildCommandMenu() {
    items.clear();
    commandMenu = std::make_unique<QMenu>();
    auto *item = new TaggedMenuItem(tr("Check for updates"), commandMenu.get());
    item->setEnabled(true);
    item->SetTag(0);
    item->CheckForUpdates = mCheckForUpdates;
    items.push_back(item);
    commandMenu->addAction(item);
    return commandMenu.get();
}

void TrayMenu::SetRestoreDesktop(std::function<bool()> available, std::function<void()> restore) {
    mRestoreAvailable = std::move(available);
    mRestore = std::move(restore);
}

void TrayMenu::RefillContextMenu() {
    mContextMenu->clear();
    mContextMenu->addActions(BuildCommandMenu()->actions());
    QAction *startAtLogin = mContextMenu->addAction(tr("Start at login"));
    startAtLogin->setCheckable(true);
    // Read anew each time: the entry may have been added or removed since,
    // by another program or by hand.
    startAtLogin->setChecked(AutostartEntry().IsPresent());
    connect(startAtLogin, &QAction::triggered, this, &TrayMenu::SetStartAtLogin);
    AddHideWhileSharing();
    AddKeyboardShortcut();
    mContextMenu->addSeparator();
    mContextMenu->addAction(tr("Open Hushtray"), mContextMenu.get(), [this] {
        if (mOpenPanel)
            mOpenPanel();
    });
    QAction *restore = mContextMenu->addAction(tr("Restore Desktop"), mContextMenu.get(), [this] {
        if (mRestore)
            mRestore();
    });
    // A record may have come or gone since the menu was last open (hushctl,
    // the panel): the menu asks again each time it opens.
    restore->setEnabled(mRestore && mRestoreAvailable && mRestoreAvailable());
    mContextMenu->addAction(tr("Quit Hushtray"), qApp, &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

const QString TrayMenu::kHideWhileSharingKey = QStringLiteral("Sharing/HideWhileSharing");

bool TrayMenu::HideWhileSharingChosen() {
    return UserSettings::Value(kHideWhileSharingKey, false).toBool();
}

void TrayMenu::SetHideWhileSharing(std::function<QString()> unavailable,
                                   std::function<void(bool)> changed) {
    mSharingUnavailable = std::move(unavailable);
    mSharingChanged = std::move(changed);
    // StatusNotifierItem hosts size their menu from the layout they were
    // given before it opens: the item is in it from the start.
    if (mContextMenu)
        RefillContextMenu();
}

void TrayMenu::AddHideWhileSharing() {
    if (!mSharingChanged)
        return;
    const QString title = tr("Hide while sharing the screen");
    QAction *item = mContextMenu->addAction(title);
    item->setCheckable(true);
    // Read anew each time, as "Start at login": hushtray.conf is the user's.
    const bool on = HideWhileSharingChosen();
    item->setChecked(on);
    const QString why = mSharingUnavailable ? mSharingUnavailable() : QString();
    if (!why.isEmpty()) {
        // The menu line says what is missing; the tooltip says all of it.
        item->setText(QStringLiteral("%1 (%2)").arg(title, ShortReason(why)));
        item->setToolTip(why);
        item->setStatusTip(why);
        // Turning it off stays possible, so that nobody is stuck with it.
        item->setEnabled(on);
    }
    connect(item, &QAction::triggered, this, &TrayMenu::SetHideWhileSharingChosen);
}

void TrayMenu::SetKeyboardShortcut(std::function<QString()> binding, std::function<void()> open) {
    mShortcutBinding = std::move(binding);
    mOpenShortcut = std::move(open);
    if (mContextMenu)
        RefillContextMenu();
}

void TrayMenu::AddKeyboardShortcut() {
    if (!mOpenShortcut)
        return;
    const QString binding = mShortcutBinding ? mShortcutBinding() : QString();
    const QString title = binding.isEmpty() ? tr("Keyboard shortcut…")
                                            //: %1 is the key combination, such as Ctrl+Alt+H.
                                            : tr("Keyboard shortcut… (%1)").arg(binding);
    mContextMenu->addAction(title, mContextMenu.get(), [this] {
        if (mOpenShortcut)
            mOpenShortcut();
    });
}

QString TrayMenu::ShortReason(const QString &reason) {
    qsizetype end = reason.size();
    for (const QString &stop : {QStringLiteral(" ("), QStringLiteral(";"), QStringLiteral(":")}) {
        const qsizetype at = reason.indexOf(stop);
        if (at > 0 && at < end)
            end = at;
    }
    QString text = reason.left(end);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

void TrayMenu::SetHideWhileSharingChosen(bool on) {
    QString why;
    if (!UserSettings::SetValue(kHideWhileSharingKey, on, &why)) {
        MessageBox::Show(why);
        return;
    }
    if (mSharingChanged)
        mSharingChanged(on);
}

void TrayMenu::SetStartAtLogin(bool start) {
    const AutostartEntry entry;
    QString why;
    const bool done = start ? entry.Create(&why) : entry.Remove(&why);
    if (!done)
        MessageBox::Show(why);
}
