#include "ScratchHome.h"
#include "app/lib/HiddenMenuBar.h"
#include "i18n/Translations.h"
#include "platform/session/MessageBox.h"
#include "tray/TrayMenu.h"
#include "ui/button/HudButton.h"
#include "ui/list/ItemList.h"
#include "ui/panel/AboutBox.h"
#include "ui/panel/CloseButton.h"
#include "ui/panel/HidingNotice.h"
#include "ui/panel/Panel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// What a person reads, in one language.
struct Expected {
    QStringList buttons;  // Hide all, Show all, Quit, About
    QString close;        // the panel's close button, as a screen reader says it
    QStringList trayMenu; // the tray's context menu, "-" for a separator
    QStringList menuBar;  // Archive and its items, Edit and its items
    QString aboutTitle;   // the About box's title
    QString aboutVersion; // its version line, up to the number
    QString error;        // the message of a failed rename
    QString moreItems;    // the end of an error that names too many items
    QString hiddenRow;    // a hidden row, as a screen reader says it
    QString stillHide;    // the question before hiding in a synced Desktop
    QString yes;          // Qt's own standard buttons there
    QString no;
};

} // namespace

Q_DECLARE_METATYPE(Expected)

// The panel, the tray menu, the menu bar, the About box and the message
// boxes in each language the desktop may ask for, the languages picked as the
// program picks them: from LANGUAGE and LANG.
class LanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textsInTheDesktopsLanguage_data();
    void textsInTheDesktopsLanguage();

private:
    // Runs act, which opens a modal message box, and gives the box to read
    // before it is answered with answer.
    static void ReadModalBox(const std::function<void()> &act,
                             const std::function<void(QMessageBox *)> &read,
                             QMessageBox::StandardButton answer);

    std::unique_ptr<ScratchHome> mHome;
};

void LanguagesTest::init() {
    mHome = std::make_unique<ScratchHome>();
    QVERIFY(mHome->IsValid());
    // The tests look at the rows right after the panel opens: its first
    // reading is waited for, however long the sanitizers make it.
    Panel::FirstReadingWaitMs = 60000;
}

void LanguagesTest::cleanup() {
    Translations::Uninstall();
    MessageBox::SetHandlerForTesting({});
    HidingNotice::SetAnswerForTesting({});
    delete AboutBox::Current();
    mHome.reset();
    for (const char *name : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"})
        qunsetenv(name);
}

void LanguagesTest::ReadModalBox(const std::function<void()> &act,
                                 const std::function<void(QMessageBox *)> &read,
                                 QMessageBox::StandardButton answer) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || seen)
            return;
        seen = true;
        read(box);
        box->button(answer)->click();
    });
    poll.start();
    act();
    QVERIFY2(seen, "no message box opened");
}

void LanguagesTest::textsInTheDesktopsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<Expected>("expected");

    QTest::newRow("English (C.UTF-8, no LANGUAGE)")
        << QString()
        << Expected{{"Hide all", "Show all", "Quit", "About"},
                    "Close",
                    {"Check for updates", "Start at login", "-", "Open Hushtray", "Restore Desktop",
                     "Quit Hushtray"},
                    {"Archive", "Check for update", "-", "Quit", "Edit", "Undo", "-", "Cut", "Copy",
                     "Paste", "Delete", "-", "Select All"},
                    "About Hushtray",
                    "Version ",
                    "Error",
                    "\n\u2026 and 2 more.",
                    "hidden",
                    "Hide the items all the same? Hushtray will not ask again for this folder.",
                    "Yes",
                    "No"};
    QTest::newRow("Italian")
        << QStringLiteral("it")
        << Expected{{"Nascondi tutto", "Mostra tutto", "Esci", "Informazioni"},
                    "Chiudi",
                    {"Cerca aggiornamenti", "Avvia all'accesso", "-", "Apri Hushtray",
                     "Ripristina Scrivania", "Esci da Hushtray"},
                    {"Archivio", "Cerca aggiornamenti", "-", "Esci", "Modifica", "Annulla", "-",
                     "Taglia", "Copia", "Incolla", "Elimina", "-", "Seleziona tutto"},
                    "Informazioni su Hushtray",
                    "Versione ",
                    "Errore",
                    "\n\u2026 e altri 2.",
                    "nascosto",
                    "Nascondere comunque gli elementi? Hushtray non lo chiederà più per questa "
                    "cartella.",
                    "Sì",
                    "No"};
    QTest::newRow("German, after a language Hushtray does not speak")
        << QStringLiteral("fr:de")
        << Expected{{"Alle ausblenden", "Alle einblenden", "Beenden", "Über"},
                    "Schließen",
                    {"Nach Updates suchen", "Beim Anmelden starten", "-", "Hushtray öffnen",
                     "Schreibtisch wiederherstellen", "Hushtray beenden"},
                    {"Datei", "Nach Update suchen", "-", "Beenden", "Bearbeiten", "Rückgängig", "-",
                     "Ausschneiden", "Kopieren", "Einfügen", "Löschen", "-", "Alles auswählen"},
                    "Über Hushtray",
                    "Version ",
                    "Fehler",
                    "\n\u2026 und 2 weitere.",
                    "ausgeblendet",
                    "Die Objekte trotzdem ausblenden? Hushtray fragt für diesen Ordner nicht noch "
                    "einmal.",
                    "Ja",
                    "Nein"};
}

void LanguagesTest::textsInTheDesktopsLanguage() {
    QFETCH(QString, language);
    QFETCH(Expected, expected);
    qputenv("LANG", "C.UTF-8");
    if (!language.isEmpty())
        qputenv("LANGUAGE", language.toUtf8());
    Translations::Install();

    // The panel's buttons, its close button and its list.
    QVERIFY(mHome->Touch(QStringLiteral("Report")));
    QVERIFY(mHome->Touch(QStringLiteral(".Hidden")));
    Panel panel(22.0f);
    QCOMPARE((QStringList{panel.HideAllButton()->Caption, panel.ShowAllButton()->Caption,
                          panel.QuitButton()->Caption, panel.AboutButton()->Caption}),
             expected.buttons);
    QCOMPARE(panel.CloseTarget()->accessibleName(), expected.close);
    // The hidden item's row, read by a screen reader.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(panel.List());
    QVERIFY(list);
    QStringList descriptions;
    for (int i = 0; i < list->childCount(); ++i)
        descriptions << list->child(i)->text(QAccessible::Description);
    QVERIFY2(descriptions.contains(expected.hiddenRow), qPrintable(descriptions.join(',')));

    // The About box.
    panel.OnAbout();
    AboutBox *about = AboutBox::Current();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), expected.aboutTitle);
    const auto *version = about->findChild<QLabel *>(QStringLiteral("version"));
    QVERIFY(version);
    QVERIFY2(version->text().startsWith(expected.aboutVersion), qPrintable(version->text()));

    // A rename that fails: another program takes the hidden name after the
    // list was read. The real message box says so.
    QVERIFY(mHome->Touch(QStringLiteral(".Report")));
    panel.List()->rowIndex = -1;
    for (int row = 0; row < int(panel.List()->rows.size()); ++row) {
        if (panel.List()->rows[std::size_t(row)].Text == QLatin1String("Report"))
            panel.List()->rowIndex = row;
    }
    QVERIFY(panel.List()->rowIndex >= 0);
    ReadModalBox([&panel] { panel.OnRowDoubleClicked(); },
                 [&expected](QMessageBox *box) { QCOMPARE(box->text(), expected.error); },
                 QMessageBox::Ok);
    // A longer error names eight items and counts the rest.
    std::vector<std::pair<QByteArray, QString>> items;
    items.reserve(10);
    for (int i = 0; i < 10; ++i)
        items.emplace_back(QByteArray("item") + QByteArray::number(i), QStringLiteral("EEXIST"));
    const QString long_ = Panel::ErrorWithItems(QStringLiteral("heading"), items, QString());
    QVERIFY2(long_.startsWith(expected.error + QStringLiteral("\n\nheading\n")), qPrintable(long_));
    QVERIFY2(long_.endsWith(expected.moreItems), qPrintable(long_));

    // The question before hiding in a synced Desktop, with Qt's own buttons.
    const QString home = QFileInfo(mHome->Desktop()).path();
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/Nextcloud")));
    QFile settings(home + QStringLiteral("/.config/Nextcloud/nextcloud.cfg"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Accounts]\n0\\Folders\\1\\localPath=" + QFile::encodeName(home) +
                   "/\n0\\Folders\\1\\ignoreHiddenFiles=true\n");
    settings.close();
    bool mayHide = true;
    ReadModalBox(
        [&] { mayHide = HidingNotice::MayHide(QFile::encodeName(mHome->Desktop()), &panel); },
        [&expected](QMessageBox *box) {
            QVERIFY2(box->text().endsWith(expected.stillHide), qPrintable(box->text()));
            QCOMPARE(box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), expected.yes);
            QCOMPARE(box->button(QMessageBox::No)->text().remove(QLatin1Char('&')), expected.no);
        },
        QMessageBox::No);
    QVERIFY(!mayHide);

    // The tray's context menu.
    TrayMenu tray(
        nullptr, [] {}, [] {});
    tray.RefillContextMenu();
    QStringList trayTexts;
    for (QAction *action : tray.ContextMenu()->actions())
        trayTexts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(trayTexts, expected.trayMenu);

    // The hidden menu bar.
    HiddenMenuBar bar;
    QStringList barTexts;
    for (QAction *top : bar.actions()) {
        barTexts << top->text();
        for (QAction *item : top->menu()->actions())
            barTexts << item->text();
    }
    QCOMPARE(barTexts, expected.menuBar);
}

QTEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
