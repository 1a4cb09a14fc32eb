// The shortcut on a real X server (the test's own Xvfb, see
// run_on_own_display.sh): keys grabbed on the root window reach the program
// when xdotool presses them, also with Num Lock or Caps Lock on; keys that
// another X client holds are refused and named in the dialog, which keeps
// the keys held before.

#include "platform/shortcuts/GlobalShortcut.h"
#include "tray/ShortcutDialog.h"

#include <QApplication>
#include <QDir>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

void Press(const QString &keys) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.exitCode(), 0);
}

// Another X client: its own connection, holding Ctrl+Alt+J on the root
// window as a desktop's shortcut daemon would.
class OtherClient {
public:
    OtherClient() : mConnection(xcb_connect(nullptr, nullptr)) {}
    ~OtherClient() { xcb_disconnect(mConnection); }

    bool Grab(xcb_keysym_t keysym, std::uint16_t modifiers) {
        const xcb_setup_t *setup = xcb_get_setup(mConnection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
            mConnection,
            xcb_get_keyboard_mapping(mConnection, setup->min_keycode, std::uint8_t(count)),
            nullptr);
        if (!mapping)
            return false;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(mapping);
        xcb_keycode_t keycode = 0;
        for (int code = 0; code < count && keycode == 0; ++code) {
            if (syms[code * mapping->keysyms_per_keycode] == keysym)
                keycode = xcb_keycode_t(setup->min_keycode + code);
        }
        std::free(mapping);
        const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
        xcb_generic_error_t *error = xcb_request_check(
            mConnection, xcb_grab_key_checked(mConnection, 1, root, modifiers, keycode,
                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return keycode != 0 && error == nullptr;
    }

private:
    xcb_connection_t *mConnection;
};

} // namespace

class ShortcutX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        mShortcut = GlobalShortcut::ForThisSession(
            {QStringLiteral("hide-or-restore-desktop"), QStringLiteral("Hide or restore"), {}});
        QCOMPARE(mShortcut->Kind(), GlobalShortcut::Mechanism::KeyGrab);
        // No keys until some are chosen.
        QVERIFY(mShortcut->Keys().isEmpty());
        QVERIFY(mShortcut->Trigger().isEmpty());
    }

    void GrabbedKeysReachTheProgram_data() {
        QTest::addColumn<QString>("pressed");
        QTest::newRow("plain") << "ctrl+alt+h";
        QTest::newRow("Num Lock on") << "Num_Lock ctrl+alt+h Num_Lock";
        QTest::newRow("Caps Lock on") << "Caps_Lock ctrl+alt+h Caps_Lock";
    }
    void GrabbedKeysReachTheProgram() {
        QFETCH(QString, pressed);
        QString why;
        QVERIFY2(mShortcut->SetKeys(QKeySequence(QStringLiteral("Ctrl+Alt+H")), &why),
                 qPrintable(why));
        QCOMPARE(mShortcut->Trigger(),
                 QKeySequence(QStringLiteral("Ctrl+Alt+H")).toString(QKeySequence::NativeText));
        QSignalSpy activated(mShortcut.get(), &GlobalShortcut::Activated);
        // The presses of one row are one press of the shortcut; rows are
        // apart by more than a key's repeat.
        QTest::qWait(500);
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"),
                      QStringList{QStringLiteral("key")} + pressed.split(QLatin1Char(' ')));
        QVERIFY(xdotool.waitForFinished(10000));
        QVERIFY(activated.wait(5000));
        QCOMPARE(activated.count(), 1);
    }

    void OtherKeysAndOtherModifiersDoNothing() {
        QSignalSpy activated(mShortcut.get(), &GlobalShortcut::Activated);
        QTest::qWait(500);
        Press(QStringLiteral("ctrl+h"));
        Press(QStringLiteral("ctrl+alt+shift+h"));
        Press(QStringLiteral("ctrl+alt+g"));
        QTest::qWait(500);
        QCOMPARE(activated.count(), 0);
    }

    void KeysAnotherClientHoldsAreRefusedAndTheOldOnesStay() {
        OtherClient other;
        QVERIFY(other.Grab('j', XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
        QString why;
        QVERIFY(!mShortcut->SetKeys(QKeySequence(QStringLiteral("Ctrl+Alt+J")), &why));
        QVERIFY2(why.contains(
                     QKeySequence(QStringLiteral("Ctrl+Alt+J")).toString(QKeySequence::NativeText)),
                 qPrintable(why));
        QCOMPARE(mShortcut->Keys(), QKeySequence(QStringLiteral("Ctrl+Alt+H")));

        // The dialog says so, naming the keys, and keeps the old ones.
        ShortcutDialog dialog(mShortcut.get(), [this](const QKeySequence &keys, QString *reason) {
            return mShortcut->SetKeys(keys, reason);
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.KeysField()->keySequence(), QKeySequence(QStringLiteral("Ctrl+Alt+H")));
        // The keys pressed in the field, as a person would: the field takes
        // the keyboard, so the other client's grab does not swallow them.
        dialog.activateWindow();
        dialog.KeysField()->setFocus();
        QTRY_VERIFY(dialog.KeysField()->hasFocus());
        QTest::qWait(300);
        Press(QStringLiteral("ctrl+alt+j"));
        // The field takes the keys a second after the last press.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.StatusLine()->text().isEmpty(), 5000);
        const QString said = dialog.StatusLine()->text();
        QVERIFY2(said.contains(QLatin1String("Another program already uses Ctrl+Alt+J")),
                 qPrintable(said));
        QVERIFY2(said.contains(QLatin1String("stays Ctrl+Alt+H")), qPrintable(said));
        QCOMPARE(dialog.KeysField()->keySequence(), QKeySequence(QStringLiteral("Ctrl+Alt+H")));
        // For a look at it.
        const QString artifacts = qEnvironmentVariable("HUSHTRAY_ARTIFACTS");
        if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
            dialog.grab().save(artifacts + QStringLiteral("/shortcut-dialog-refused.png"));

        // The old keys still work.
        QSignalSpy activated(mShortcut.get(), &GlobalShortcut::Activated);
        QTest::qWait(500);
        Press(QStringLiteral("ctrl+alt+h"));
        QVERIFY(activated.wait(5000));

        // Free keys are taken; the old ones are let go.
        dialog.KeysField()->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+K")));
        dialog.ApplyField();
        QCOMPARE(mShortcut->Keys(), QKeySequence(QStringLiteral("Ctrl+Alt+K")));
        QVERIFY2(dialog.StatusLine()->text().contains(QLatin1String("Ctrl+Alt+K")),
                 qPrintable(dialog.StatusLine()->text()));
        OtherClient third;
        QVERIFY2(third.Grab('h', XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1),
                 "Ctrl+Alt+H is still held after other keys were chosen");
    }

    void KeysThatWouldTakeTypingOrNoKeyAreRefused_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("a modifier alone") << QKeySequence(Qt::CTRL | Qt::Key_Shift);
        QTest::newRow("a letter alone") << QKeySequence(Qt::Key_H);
        QTest::newRow("Shift and a letter") << QKeySequence(Qt::SHIFT | Qt::Key_H);
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    }
    void KeysThatWouldTakeTypingOrNoKeyAreRefused() {
        QFETCH(QKeySequence, keys);
        QString why;
        QVERIFY(!mShortcut->SetKeys(keys, &why));
        QVERIFY2(why.contains(QLatin1String("needs Ctrl, Alt or Super")), qPrintable(why));
        QCOMPARE(mShortcut->Keys(), QKeySequence(QStringLiteral("Ctrl+Alt+K")));
    }

    void AFunctionKeyStandsAlone() {
        QString why;
        QVERIFY2(mShortcut->SetKeys(QKeySequence(Qt::Key_F9), &why), qPrintable(why));
        QVERIFY2(mShortcut->SetKeys(QKeySequence(QStringLiteral("Ctrl+Alt+K")), &why),
                 qPrintable(why));
    }

    void RemovedKeysAreFreeForOthers() {
        QVERIFY(mShortcut->SetKeys(QKeySequence()));
        QVERIFY(mShortcut->Trigger().isEmpty());
        OtherClient other;
        QVERIFY(other.Grab('k', XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    }

private:
    std::unique_ptr<GlobalShortcut> mShortcut;
};

QTEST_MAIN(ShortcutX11Test)
#include "tst_shortcut_x11.moc"
