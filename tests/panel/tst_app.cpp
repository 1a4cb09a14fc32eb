#include "ScratchHome.h"
#include "app/lib/App.h"
#include "app/lib/HiddenMenuBar.h"
#include "core/HideRecord.h"
#include "core/HideWhileSharing.h"
#include "fixtures/FakeDesktopProcess.h"
#include "fixtures/PrivatePipeWire.h"
#include "i18n/Translations.h"
#include "platform/session/MessageBox.h"
#include "platform/session/UserSettings.h"
#include "platform/shortcuts/GlobalShortcut.h"
#include "tray/StatusItem.h"
#include "tray/TaggedMenuItem.h"
#include "tray/TrayMenu.h"
#include "ui/list/ItemList.h"
#include "ui/panel/Panel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

// The application object, the tray item, the tray menu and the menu bar.
class AppTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void openSetsUpTheTrayItemWithoutAWindow();
    void pressOpensOnePanelAndDoublePressChangesNothing();
    void activateRefillsOnlyAnOpenPanel();
    void closeTakesTheTrayItemAway();
    void withoutATrayThePanelOpensAndClosingQuits();
    void trayMenuIsBuiltAnewWithOneItem();
    void restoreDesktopFromTheTrayMenu();
    void restoreDesktopPutsIconPlacesBack();
    void shortcutHidesAndRestoresAndTheTooltipSaysSo();
    void shortcutSaysNothingWhileTheScreenIsShared();
    void startAtLoginFollowsTheAutostartEntry();
    void hideWhileSharingFollowsPipeWire();
    void menuBarTree_data();
    void menuBarTree();
    void pressGivesThePanelTheKeyboard();

private:
    void touch(const QString &name) const;
    ScratchHome mHome;
    QStringList mMessages;
};

void AppTest::initTestCase() {
    QVERIFY(mHome.IsValid());
    // The tests look at the rows right after the panel opens: its first
    // reading is waited for, however long the sanitizers make it.
    Panel::FirstReadingWaitMs = 60000;
    MessageBox::SetHandlerForTesting([this](const QString &text) { mMessages << text; });
}

void AppTest::cleanup() {
    // A panel outlives the App of its test (it deletes itself once closed).
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<Panel *>(widget))
            delete widget;
    mMessages.clear();
}

void AppTest::touch(const QString &name) const {
    QVERIFY(mHome.Touch(name));
}

void AppTest::openSetsUpTheTrayItemWithoutAWindow() {
    App app;
    app.TrayWaitMilliseconds = 60000;
    app.OnStarted();
    QVERIFY(app.statusItem);
    QVERIFY(app.trayMenu);
    QCOMPARE(app.statusItem->Title(), QStringLiteral("Hushtray"));
    QVERIFY(app.statusItem->HighlightMode());
    QCOMPARE(app.statusItem->ActionMask(), 2);
    QVERIFY(!app.statusItem->Image().isNull());
    QVERIFY(!app.statusItem->AlternateImage().isNull());
    QVERIFY(!app.CurrentPanel());
    QCOMPARE(App::Instance(), &app);

    // The eye's white ground is transparent, the pupil opaque.
    const QImage eye =
        app.statusItem->Image().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(eye.size(), QSize(16, 16));
    QCOMPARE(qAlpha(eye.pixel(0, 0)), 0);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            opaque += qAlpha(eye.pixel(x, y)) == 255 ? 1 : 0;
    QVERIFY(opaque > 10);
}

void AppTest::pressOpensOnePanelAndDoublePressChangesNothing() {
    App app;
    app.TrayWaitMilliseconds = 60000;
    app.OnStarted();
    QSignalSpy opened(&app, &App::PanelOpened);
    emit app.statusItem->Pressed();
    QPointer<Panel> first = app.CurrentPanel();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    emit app.statusItem->Pressed();
    QCOMPARE(app.CurrentPanel(), first.data());
    QCOMPARE(opened.count(), 1);

    // After closing, the next press opens a fresh panel.
    first->close();
    QVERIFY(!app.CurrentPanel());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    emit app.statusItem->Pressed();
    QVERIFY(app.CurrentPanel());
    QCOMPARE(opened.count(), 2);
}

void AppTest::activateRefillsOnlyAnOpenPanel() {
    App app;
    app.OnActivated(); // no panel: nothing happens
    app.OpenPanel();
    QCOMPARE(app.CurrentPanel()->List()->rows.size(), std::size_t(0));
    touch(QStringLiteral("new.txt"));
    app.OnActivated();
    // Read on the panel's worker, then swapped in.
    QVERIFY(app.CurrentPanel()->ReadingPending());
    QTRY_COMPARE_WITH_TIMEOUT(app.CurrentPanel()->List()->rows.size(), std::size_t(1), 10000);
    QFile::remove(mHome.Desktop() + QStringLiteral("/new.txt"));
}

void AppTest::closeTakesTheTrayItemAway() {
    App app;
    app.TrayWaitMilliseconds = 60000;
    app.OnStarted();
    app.OnAboutToQuit();
    QVERIFY(!app.statusItem->IsShown());
    QVERIFY(!app.statusItem->TrayIcon());
}

void AppTest::withoutATrayThePanelOpensAndClosingQuits() {
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this display has a tray");
    App app;
    app.TrayWaitMilliseconds = 0;
    app.OnStarted();
    QTRY_VERIFY(app.CurrentPanel());
    QVERIFY(app.RunsWithoutTray());
    QVERIFY(app.CurrentPanel()->isVisible());
    // The note says why, in front of the panel and beside it.
    QMessageBox *note = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            note = box;
    QVERIFY(note);
    QCOMPARE(note->windowTitle(), QStringLiteral("Hushtray"));
    QVERIFY(note->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!note->frameGeometry().intersects(app.CurrentPanel()->frameGeometry()));
    // Closing the stand-in panel asks the program to quit; the test's event
    // loop is not the program's, so only the request is checked.
    bool quitRequested = false;
    QObject::connect(app.CurrentPanel(), &QObject::destroyed, this, [&] { quitRequested = true; });
    app.CurrentPanel()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(quitRequested);
    const auto notes = QApplication::topLevelWidgets();
    for (QWidget *w : notes)
        if (qobject_cast<QMessageBox *>(w))
            w->close();
}

void AppTest::trayMenuIsBuiltAnewWithOneItem() {
    int checks = 0;
    int opens = 0;
    TrayMenu delegate(
        nullptr, [&checks] { ++checks; }, [&opens] { ++opens; });
    QMenu *first = delegate.BuildCommandMenu();
    QCOMPARE(first->actions().size(), 1);
    QCOMPARE(first->actions().at(0)->text(), QStringLiteral("Check for updates"));
    QCOMPARE(delegate.items.size(), std::size_t(1));
    QCOMPARE(delegate.items.at(0)->Tag(), 0);
    QVERIFY(delegate.items.at(0)->isEnabled());

    QMenu *second = delegate.BuildCommandMenu();
    QCOMPARE(second->actions().size(), 1);
    QCOMPARE(delegate.items.size(), std::size_t(1));
    delegate.items.at(0)->trigger();
    QCOMPARE(checks, 1);
    delegate.items.at(0)->trigger();
    QCOMPARE(checks, 2);

    // Another tag does nothing.
    delegate.items.at(0)->SetTag(1);
    delegate.items.at(0)->trigger();
    QCOMPARE(checks, 2);

    // The tray's menu carries the item, then opening the panel and quitting.
    delegate.RefillContextMenu();
    QStringList texts;
    for (QAction *action : delegate.ContextMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts,
             (QStringList{QStringLiteral("Check for updates"), QStringLiteral("Start at login"),
                          QStringLiteral("-"), QStringLiteral("Open Hushtray"),
                          QStringLiteral("Restore Desktop"), QStringLiteral("Quit Hushtray")}));
    delegate.ContextMenu()->actions().at(3)->trigger();
    QCOMPARE(opens, 1);
    // Not wired to a restore: never enabled.
    QVERIFY(!delegate.ContextMenu()->actions().at(4)->isEnabled());
}

void AppTest::restoreDesktopFromTheTrayMenu() {
    App app;
    app.TrayWaitMilliseconds = 60000;
    app.OnStarted();
    QMenu *menu = app.trayMenu->ContextMenu();
    QVERIFY(menu);
    // The item as the menu shows it when it opens.
    const auto restoreItem = [menu]() -> QAction * {
        emit menu->aboutToShow();
        for (QAction *action : menu->actions())
            if (action->text() == QLatin1String("Restore Desktop"))
                return action;
        return nullptr;
    };
    const QString desktop = mHome.Desktop() + '/';
    touch(QStringLiteral("shown.txt"));
    touch(QStringLiteral(".before.txt"));
    QVERIFY(restoreItem());
    QVERIFY(!restoreItem()->isEnabled());

    app.OpenPanel();
    QSignalSpy bulkDone(app.CurrentPanel(), &Panel::BulkFinished);
    app.CurrentPanel()->OnHideAll();
    QVERIFY(bulkDone.wait(10000));
    QVERIFY(QFile::exists(desktop + QStringLiteral(".shown.txt")));
    QAction *item = restoreItem();
    QVERIFY(item->isEnabled());
    // The restore runs away from the event loop; the item cannot be chosen
    // again meanwhile.
    QSignalSpy restored(&app, &App::RestoreFinished);
    item->trigger();
    QVERIFY(!restoreItem()->isEnabled());
    QVERIFY(restored.wait(10000));
    QVERIFY(mMessages.isEmpty());
    QVERIFY(QFile::exists(desktop + QStringLiteral("shown.txt")));
    QVERIFY(QFile::exists(desktop + QStringLiteral(".before.txt")));
    // The open panel shows the Desktop as it is now, once its worker has
    // read it.
    QTRY_VERIFY_WITH_TIMEOUT(!app.CurrentPanel()->ReadingPending(), 10000);
    QStringList rows;
    for (const ItemRow &row : app.CurrentPanel()->List()->rows)
        rows << row.Text + (row.isVisible ? QString() : QStringLiteral(" (hidden)"));
    rows.sort();
    QCOMPARE(rows,
             (QStringList{QStringLiteral("before.txt (hidden)"), QStringLiteral("shown.txt")}));
    QVERIFY(!restoreItem()->isEnabled());

    // A record made by another program (hushctl) counts as soon as the menu
    // opens again.
    HideRecord(QFile::encodeName(mHome.Desktop())).Add({".before.txt"});
    QVERIFY(restoreItem()->isEnabled());
    HideRecord(QFile::encodeName(mHome.Desktop())).Remove({".before.txt"});
    QVERIFY(!restoreItem()->isEnabled());
    QFile::remove(desktop + QStringLiteral("shown.txt"));
    QFile::remove(desktop + QStringLiteral(".before.txt"));
}

void AppTest::startAtLoginFollowsTheAutostartEntry() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString entry = config + QStringLiteral("/autostart/org.hushtray.Hushtray.desktop");
    QVERIFY(!config.isEmpty() && !QFile::exists(entry));
    TrayMenu menu(nullptr, {});
    // The menu is refilled as the tray opens it.
    auto item = [&menu] {
        emit menu.ContextMenu()->aboutToShow();
        for (QAction *action : menu.ContextMenu()->actions())
            if (action->text() == QLatin1String("Start at login"))
                return action;
        return static_cast<QAction *>(nullptr);
    };

    QAction *startAtLogin = item();
    QVERIFY(startAtLogin);
    QVERIFY(startAtLogin->isCheckable());
    QVERIFY(!startAtLogin->isChecked());

    // Checking it writes the entry; the next time the menu opens it is checked.
    startAtLogin->trigger();
    QVERIFY(QFile::exists(entry));
    QFile written(entry);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("\nExec="));
    QVERIFY(item()->isChecked());

    // Unchecking removes it.
    item()->trigger();
    QVERIFY(!QFile::exists(entry));
    QVERIFY(!item()->isChecked());

    // The mark tells what is there, whoever put it there.
    QVERIFY(QDir().mkpath(config + QStringLiteral("/autostart")));
    QFile byHand(entry);
    QVERIFY(byHand.open(QIODevice::WriteOnly));
    byHand.write("[Desktop Entry]\nType=Application\nName=Hushtray\nExec=hushtray\n");
    byHand.close();
    QVERIFY(item()->isChecked());
    QVERIFY(QFile::remove(entry));
    QVERIFY(!item()->isChecked());

    // An entry that cannot be written is reported, and the mark stays off.
    QVERIFY(QDir(config + QStringLiteral("/autostart")).removeRecursively());
    QFile inTheWay(config + QStringLiteral("/autostart"));
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    item()->trigger();
    QCOMPARE(mMessages.size(), 1);
    QVERIFY2(mMessages.at(0).contains(config + QStringLiteral("/autostart")),
             qPrintable(mMessages.at(0)));
    QVERIFY(!item()->isChecked());
    QVERIFY(QFile::remove(config + QStringLiteral("/autostart")));
}

void AppTest::menuBarTree_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("menuText");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << QString() << QStringLiteral("FileMenu") << QStringLiteral("Archive")
                          << QStringList{QStringLiteral("CheckUpdate|Check for update|"),
                                         QStringLiteral("UntitledSeparator|-|"),
                                         QStringLiteral("FileQuit|Quit|Ctrl+Q")};
    QTest::newRow("Edit") << QString() << QStringLiteral("EditMenu") << QStringLiteral("Edit")
                          << QStringList{QStringLiteral("EditUndo|Undo|Ctrl+Z"),
                                         QStringLiteral("UntitledMenu1|-|"),
                                         QStringLiteral("EditCut|Cut|Ctrl+X"),
                                         QStringLiteral("EditCopy|Copy|Ctrl+C"),
                                         QStringLiteral("EditPaste|Paste|Ctrl+V"),
                                         QStringLiteral("EditClear|Delete|"),
                                         QStringLiteral("UntitledMenu0|-|"),
                                         QStringLiteral("EditSelectAll|Select All|Ctrl+A")};
    // In Italian the captions are the menu bar's long-standing ones.
    QTest::newRow("File, Italian")
        << QStringLiteral("it") << QStringLiteral("FileMenu") << QStringLiteral("Archivio")
        << QStringList{QStringLiteral("CheckUpdate|Cerca aggiornamenti|"),
                       QStringLiteral("UntitledSeparator|-|"),
                       QStringLiteral("FileQuit|Esci|Ctrl+Q")};
    QTest::newRow("Edit, Italian")
        << QStringLiteral("it") << QStringLiteral("EditMenu") << QStringLiteral("Modifica")
        << QStringList{QStringLiteral("EditUndo|Annulla|Ctrl+Z"),
                       QStringLiteral("UntitledMenu1|-|"),
                       QStringLiteral("EditCut|Taglia|Ctrl+X"),
                       QStringLiteral("EditCopy|Copia|Ctrl+C"),
                       QStringLiteral("EditPaste|Incolla|Ctrl+V"),
                       QStringLiteral("EditClear|Elimina|"),
                       QStringLiteral("UntitledMenu0|-|"),
                       QStringLiteral("EditSelectAll|Seleziona tutto|Ctrl+A")};
}

void AppTest::menuBarTree() {
    QFETCH(QString, language);
    QFETCH(QString, menu);
    QFETCH(QString, menuText);
    QFETCH(QStringList, items);
    // Chosen as the program chooses it, from the environment.
    qputenv("LANG", "C.UTF-8");
    if (language.isEmpty())
        qunsetenv("LANGUAGE");
    else
        qputenv("LANGUAGE", language.toUtf8());
    Translations::Install();
    const auto english = qScopeGuard([] {
        Translations::Uninstall();
        qunsetenv("LANGUAGE");
    });
    HiddenMenuBar bar;
    QAction *top = bar.FindItem(menu);
    QVERIFY(top);
    QVERIFY(!top->isVisible());
    QCOMPARE(top->text(), menuText);
    QStringList found;
    for (QAction *item : top->menu()->actions()) {
        QVERIFY(item->isVisible());
        found << item->objectName() + '|' + item->text() + '|' +
                     item->shortcut().toString(QKeySequence::PortableText);
    }
    QCOMPARE(found, items);
    if (menu == QLatin1String("FileMenu")) {
        QCOMPARE(bar.FindItem(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
        // "Check for update" has no action: choosing it changes nothing.
        bar.FindItem(QStringLiteral("CheckUpdate"))->trigger();
    }
}

void AppTest::pressGivesThePanelTheKeyboard() {
    App app;
    app.TrayWaitMilliseconds = 60000;
    app.OnStarted();
    emit app.statusItem->Pressed();
    Panel *panel = app.CurrentPanel();
    QVERIFY(panel);
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QCOMPARE(QApplication::focusWidget(), panel->List());

    // Pressed again while open, with the focus moved on and another window
    // in front: the same panel comes back with the list focused.
    QTest::keyClick(panel->windowHandle(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != panel->List());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    emit app.statusItem->Pressed();
    QCOMPARE(app.CurrentPanel(), panel);
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QCOMPARE(QApplication::focusWidget(), panel->List());
}

void AppTest::hideWhileSharingFollowsPipeWire() {
    // A runtime folder of this test's own, with no PipeWire in it yet.
    PrivatePipeWire pipeWire;
    QVERIFY(pipeWire.IsValid());
    const QString title = QStringLiteral("Hide while sharing the screen");
    const QString reason =
        QStringLiteral("PipeWire is not running (there is no socket \"%1/pipewire-0\").")
            .arg(pipeWire.RuntimeFolder());
    QVERIFY(!TrayMenu::HideWhileSharingChosen());

    App app;
    app.TrayWaitMilliseconds = 60000;
    app.OnStarted();
    QVERIFY(!app.SharingWatch());
    QMenu *menu = app.trayMenu->ContextMenu();
    // The item as the menu shows it when it opens.
    const auto item = [menu, &title]() -> QAction * {
        emit menu->aboutToShow();
        for (QAction *action : menu->actions())
            if (action->text().startsWith(title))
                return action;
        return nullptr;
    };
    const auto chosen = [] { return UserSettings::Value(TrayMenu::kHideWhileSharingKey).toBool(); };

    // Off, without PipeWire: it cannot be turned on, and says why.
    QAction *sharing = item();
    QVERIFY(sharing);
    QVERIFY(sharing->isCheckable());
    QVERIFY(!sharing->isChecked());
    QVERIFY(!sharing->isEnabled());
    QCOMPARE(sharing->text(), title + QStringLiteral(" (PipeWire is not running)"));
    QCOMPARE(sharing->toolTip(), reason);
    QVERIFY(menu->toolTipsVisible());
    sharing->trigger();
    QVERIFY(!chosen());
    QVERIFY(!app.SharingWatch());

    // With PipeWire it can: the choice is written and watching starts.
    QVERIFY(pipeWire.Start());
    sharing = item();
    QVERIFY(sharing->isEnabled());
    QCOMPARE(sharing->text(), title);
    sharing->trigger();
    QVERIFY(chosen());
    QVERIFY(app.SharingWatch());
    QVERIFY(app.SharingWatch()->IsWatching());
    QVERIFY(item()->isChecked());

    // PipeWire goes away: still on, and it can be turned off.
    pipeWire.Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!app.SharingWatch()->IsWatching(), 5000);
    sharing = item();
    QVERIFY(sharing->isChecked());
    QVERIFY(sharing->isEnabled());
    QCOMPARE(sharing->text(), title + QStringLiteral(" (PipeWire went away)"));
    QCOMPARE(sharing->toolTip(),
             QStringLiteral("PipeWire went away; watching resumes when it is back."));
    sharing->trigger();
    QVERIFY(!chosen());
    QVERIFY(!app.SharingWatch());
    QVERIFY(!item()->isEnabled());

    // A choice left on is taken up at the next start.
    QVERIFY(UserSettings::SetValue(TrayMenu::kHideWhileSharingKey, true));
    {
        App next;
        next.TrayWaitMilliseconds = 60000;
        next.OnStarted();
        QVERIFY(next.SharingWatch());
    }
    QVERIFY(UserSettings::SetValue(TrayMenu::kHideWhileSharingKey, false));
    QVERIFY(mMessages.isEmpty());
}

void AppTest::restoreDesktopPutsIconPlacesBack() {
    // xfdesktop runs on this display (a process of that name) and keeps the
    // place of shown.txt in its file.
    const QByteArray home = QFile::encodeName(QFileInfo(mHome.Desktop()).path());
    const QByteArray config = home + "/.config";
    const QString rc = QFile::decodeName(config + "/xfce4/desktop/icons.screen0-1024x600.rc");
    QVERIFY(QDir().mkpath(QFileInfo(rc).path()));
    const QByteArray group = '[' + QFile::encodeName(mHome.Desktop()) + "/shown.txt]\n";
    const auto write = [&](const QByteArray &text) {
        QFile file(rc);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write(group + "row=2\ncol=7\n");
    touch(QStringLiteral("shown.txt"));
    const FakeDesktopProcess fake("xfdesktop", {}, home, config);
    QVERIFY(fake.IsRunning());
    App app;
    app.TrayWaitMilliseconds = 60000;
    app.OnStarted();
    app.OpenPanel();
    QSignalSpy bulkDone(app.CurrentPanel(), &Panel::BulkFinished);
    app.CurrentPanel()->OnHideAll();
    QVERIFY(bulkDone.wait(10000));
    QVERIFY(QFile::exists(mHome.Desktop() + QStringLiteral("/.shown.txt")));
    // xfdesktop writes its file anew without the hidden item.
    write("[xfdesktop-version-4.10.3+-rcfile_format]\n4.10.3+=true\n\n");
    QSignalSpy restored(&app, &App::RestoreFinished);
    app.RestoreDesktop();
    QVERIFY(restored.wait(10000));
    QVERIFY(QFile::exists(mHome.Desktop() + QStringLiteral("/shown.txt")));
    QFile file(rc);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), "[xfdesktop-version-4.10.3+-rcfile_format]\n4.10.3+=true\n\n" + group +
                                 "row=2\ncol=7\n");
    QVERIFY(mMessages.isEmpty());
    QFile::remove(mHome.Desktop() + QStringLiteral("/shown.txt"));
}

void AppTest::shortcutHidesAndRestoresAndTheTooltipSaysSo() {
    App app;
    app.TrayWaitMilliseconds = 60000;
    app.OnStarted();
    QVERIFY(app.Shortcut());
    QMenu *menu = app.trayMenu->ContextMenu();
    const auto item = [menu](const QString &start) -> QAction * {
        emit menu->aboutToShow();
        for (QAction *action : menu->actions())
            if (action->text().startsWith(start))
                return action;
        return nullptr;
    };
    // The menu offers the shortcut's window, without keys so far.
    QVERIFY(item(QStringLiteral("Keyboard shortcut")));
    QCOMPARE(item(QStringLiteral("Keyboard shortcut"))->text(),
             QStringLiteral("Keyboard shortcut…"));

    const QString desktop = mHome.Desktop() + '/';
    touch(QStringLiteral("shown.txt"));
    touch(QStringLiteral("Report.pdf"));
    touch(QStringLiteral(".before.txt"));
    app.OpenPanel();
    const auto hiddenRows = [&app] {
        int hidden = 0;
        for (const ItemRow &row : app.CurrentPanel()->List()->rows)
            hidden += row.isVisible ? 0 : 1;
        return hidden;
    };
    QCOMPARE(hiddenRows(), 1);

    // A press hides everything, with its record; the tooltip says why the
    // Desktop is empty, and the open panel shows it.
    QSignalSpy toggled(&app, &App::ToggleFinished);
    app.ToggleDesktop();
    // One at a time: a press while the first runs is passed over.
    app.ToggleDesktop();
    QVERIFY(toggled.wait(10000));
    QCOMPARE(toggled.count(), 1);
    QVERIFY(QFile::exists(desktop + QStringLiteral(".shown.txt")));
    QVERIFY(QFile::exists(desktop + QStringLiteral(".Report.pdf")));
    QVERIFY(HideRecord(QFile::encodeName(mHome.Desktop())).Exists());
    QVERIFY(app.HiddenByShortcut());
    QVERIFY2(app.statusItem->Title().contains(QLatin1String("hidden by the keyboard shortcut")),
             qPrintable(app.statusItem->Title()));
    QTRY_COMPARE(hiddenRows(), 3);
    QVERIFY(item(QStringLiteral("Restore Desktop"))->isEnabled());

    // The next press brings back exactly what it hid.
    app.ToggleDesktop();
    QVERIFY(toggled.wait(10000));
    QVERIFY(QFile::exists(desktop + QStringLiteral("shown.txt")));
    QVERIFY(QFile::exists(desktop + QStringLiteral("Report.pdf")));
    QVERIFY(QFile::exists(desktop + QStringLiteral(".before.txt")));
    QVERIFY(!HideRecord(QFile::encodeName(mHome.Desktop())).Exists());
    QVERIFY(!app.HiddenByShortcut());
    QCOMPARE(app.statusItem->Title(), QStringLiteral("Hushtray"));
    QTRY_COMPARE(hiddenRows(), 1);

    // Hidden by the shortcut, restored from the menu: the tooltip follows.
    app.ToggleDesktop();
    QVERIFY(toggled.wait(10000));
    QVERIFY(app.HiddenByShortcut());
    QSignalSpy restored(&app, &App::RestoreFinished);
    item(QStringLiteral("Restore Desktop"))->trigger();
    QVERIFY(restored.wait(10000));
    QVERIFY(!app.HiddenByShortcut());
    QCOMPARE(app.statusItem->Title(), QStringLiteral("Hushtray"));
    QVERIFY(mMessages.isEmpty());

    QFile::remove(desktop + QStringLiteral("shown.txt"));
    QFile::remove(desktop + QStringLiteral("Report.pdf"));
    QFile::remove(desktop + QStringLiteral(".before.txt"));
}

void AppTest::shortcutSaysNothingWhileTheScreenIsShared() {
    PrivatePipeWire pipeWire;
    QVERIFY(pipeWire.IsValid());
    QVERIFY(pipeWire.Start());
    App app;
    app.TrayWaitMilliseconds = 60000;
    app.OnStarted();
    QSignalSpy asked(app.statusItem.get(), &StatusItem::MessageAsked);
    QSignalSpy toggled(&app, &App::ToggleFinished);
    const QString desktop = mHome.Desktop() + '/';
    touch(QStringLiteral("shown.txt"));

    // Outside a share a press is told.
    app.ToggleDesktop();
    QVERIFY(toggled.wait(10000));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("Desktop hidden"));
    app.ToggleDesktop();
    QVERIFY(toggled.wait(10000));
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.at(1).at(0).toString(), QStringLiteral("Desktop restored"));
    QVERIFY(QFile::exists(desktop + QStringLiteral("shown.txt")));

    // During a share that "Hide while sharing the screen" follows, the
    // notification would show in the share: only the share's own is said.
    app.SetHideWhileSharing(true);
    QVERIFY(app.SharingWatch());
    QTRY_VERIFY_WITH_TIMEOUT(app.SharingWatch()->IsWatching(), 5000);
    QVERIFY(pipeWire.StartShare(QStringLiteral("hushtray-test-share")));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(desktop + QStringLiteral(".shown.txt")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 3, 5000);
    QVERIFY(app.SharingWatch()->InSharingSession());
    app.ToggleDesktop(); // restores the share's hide: the person's choice
    QVERIFY(toggled.wait(10000));
    QVERIFY(QFile::exists(desktop + QStringLiteral("shown.txt")));
    app.ToggleDesktop();
    QVERIFY(toggled.wait(10000));
    QVERIFY(QFile::exists(desktop + QStringLiteral(".shown.txt")));
    QTest::qWait(200);
    QCOMPARE(asked.count(), 3);

    app.SetHideWhileSharing(false);
    app.ToggleDesktop();
    QVERIFY(toggled.wait(10000));
    QVERIFY(QFile::exists(desktop + QStringLiteral("shown.txt")));
    QFile::remove(desktop + QStringLiteral("shown.txt"));
    QVERIFY(mMessages.isEmpty());
}

QTEST_MAIN(AppTest)
#include "tst_app.moc"
