// "Keyboard shortcut…" where the session gives programs no global shortcut
// (no X11, no portal with GlobalShortcuts on the session bus): the dialog
// names the command to bind and where the desktop binds it.

#include "platform/shortcuts/GlobalShortcut.h"
#include "tray/ShortcutDialog.h"

#include <QApplication>
#include <QDir>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QtTest>

class ShortcutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void WithoutPortalOrX11TheHelpShows() {
        // Offscreen, with no session bus: neither a key grab nor a portal.
        const std::unique_ptr<GlobalShortcut> shortcut = GlobalShortcut::ForThisSession(
            {QStringLiteral("hide-or-restore-desktop"), QStringLiteral("Hide or restore"),
             QStringLiteral("LOGO+ALT+h")});
        QCOMPARE(shortcut->Kind(), GlobalShortcut::Mechanism::None);
        QVERIFY(shortcut->Trigger().isEmpty());
        QString why;
        QVERIFY(!shortcut->SetKeys(QKeySequence(QStringLiteral("Ctrl+Alt+H")), &why));

        ShortcutDialog dialog(shortcut.get(), {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.HelpLine() != nullptr);
        QVERIFY(dialog.HelpLine()->isVisible());
        QVERIFY(dialog.KeysField() == nullptr);
        QVERIFY2(dialog.HelpLine()->text().contains(QLatin1String("hushctl toggle")),
                 qPrintable(dialog.HelpLine()->text()));
        // The session is sway here: the line for its config file.
        QVERIFY2(dialog.HelpLine()->text().contains(QLatin1String("bindsym")),
                 qPrintable(dialog.HelpLine()->text()));
        // For a look at it.
        const QString artifacts = qEnvironmentVariable("HUSHTRAY_ARTIFACTS");
        if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
            dialog.grab().save(artifacts + QStringLiteral("/shortcut-dialog-help.png"));
    }

    void HelpNamesWhereEachDesktopBindsKeys_data() {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("where");
        QTest::newRow("sway") << "sway"
                              << "bindsym $mod+Alt+h exec hushctl toggle";
        QTest::newRow("GNOME") << "GNOME"
                               << "Custom Shortcuts";
        QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME"
                                        << "Custom Shortcuts";
        QTest::newRow("another") << "Hyprland"
                                 << "Custom Shortcuts";
        QTest::newRow("none") << ""
                              << "bindsym";
    }
    void HelpNamesWhereEachDesktopBindsKeys() {
        QFETCH(QString, desktop);
        QFETCH(QString, where);
        const QString text = ShortcutDialog::HelpText(desktop);
        QVERIFY2(text.contains(QLatin1String("hushctl toggle")), qPrintable(text));
        QVERIFY2(text.contains(where), qPrintable(text));
    }
};

QTEST_MAIN(ShortcutDialogTest)
#include "tst_shortcut_dialog.moc"
