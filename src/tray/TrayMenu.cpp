#include "tray/TrayMenu.h"

#include "platform/AutostartEntry.h"
#include "platform/DockMenu.h"
#include "platform/MessageBox.h"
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
    auto *item = new TaggedMenuItem(QStringLiteral("Check for updates"), commandMenu.get());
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
    QAction *startAtLogin = mContextMenu->addAction(QStringLiteral("Start at login"));
    startAtLogin->setCheckable(true);
    // Read anew each time: the entry may have been added or removed since,
    // by another program or by hand.
    startAtLogin->setChecked(AutostartEntry().IsPresent());
    connect(startAtLogin, &QAction::triggered, this, &TrayMenu::SetStartAtLogin);
    mContextMenu->addSeparator();
    mContextMenu->addAction(QStringLiteral("Open Hushtray"), mContextMenu.get(), [this] {
        if (mOpenPanel)
            mOpenPanel();
    });
    QAction *restore =
        mContextMenu->addAction(QStringLiteral("Restore Desktop"), mContextMenu.get(), [this] {
            if (mRestore)
                mRestore();
        });
    // A record may have come or gone since the menu was last open (hushctl,
    // the panel): the menu asks again each time it opens.
    restore->setEnabled(mRestore && mRestoreAvailable && mRestoreAvailable());
    mContextMenu->addAction(QStringLiteral("Quit Hushtray"), qApp, &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

void TrayMenu::SetStartAtLogin(bool start) {
    const AutostartEntry entry;
    QString why;
    const bool done = start ? entry.Create(&why) : entry.Remove(&why);
    if (!done)
        MessageBox::Show(why);
}
