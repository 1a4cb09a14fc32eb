/*
 * Tests the tray panel against a scratch home whose Desktop folder holds real files, so hiding and
 * showing are real renames on disk (a hidden name is the name with a leading dot). init builds a
 * fresh ScratchHome and sends every MessageBox text into mMessages, so a test reads error dialogs
 * as a list of strings. cleanup undoes this in reverse order, destroying the window before the
 * handler and the folder it lists. The window reads the Desktop when it is built, so each test
 * touches its files first; files touched later show up only after a reload.
 */
#include "ScratchHome.h"
#include "app/lib/WindowSlot.h"
#include "menubar/AboutBox.h"
#include "platform/MessageBox.h"
#include "ui/hud_button/HUDButton.h"
#include "ui/hud_window/HUDwindow.h"
#include "ui/list/tmListBox2.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The panel with a real scratch Desktop: the user-dirs file of a scratch
// config folder points the Desktop there.
class HudWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithItsDesignGeometry();
    void resizingKeepsButtonsAndStretchesTheList();
    void doubleClickHidesAndShowsARealFile();
    void doubleClickWithNegativeRowDoesNothing();
    void failedRenameShowsErrorAndKeepsTheRow();
    void bulkButtonsRenameAndReload_data();
    void bulkButtonsRenameAndReload();
    void failedBulkShowsErrorOnceThenTheReloadedList();
    void bulkOnEmptyListDoesNothing();
    void missingDesktopIsReportedByName();
    void aboutIsOnePanel();
    void closingEmptiesTheSlot();

private:
    QString desktop() const { return mHome->Desktop(); }
    void touch(const QString &name) const;
    // A name with a leading dot, such as ".Notes.txt", is how a hidden item is checked for on
    // disk.
    bool exists(const QString &name) const { return QFile::exists(desktop() + '/' + name); }
    QStringList rowTexts() const;
    // The point (40, 10) lies inside every 92 x 22 button, so the click lands on the button
    // itself.
    void clickButton(HUDButton *button);

    // Owns the scratch folder; reset last in cleanup so nothing still reads it.
    std::unique_ptr<ScratchHome> mHome;
    std::unique_ptr<HUDwindow> mWindow;
    // One entry per message box shown, in order, cleared by init.
    QStringList mMessages;
};

void HudWindowTest::init() {
    mHome = std::make_unique<ScratchHome>();
    QVERIFY(mHome->IsValid());
    mMessages.clear();
    // The handler captures this, so cleanup must clear it before the test object's state goes
    // away.
    MessageBox::SetHandlerForTesting([this](const QString &text) { mMessages << text; });
}

void HudWindowTest::cleanup() {
    // The window goes first, while the message handler and the Desktop it lists still exist.
    mWindow.reset();
    MessageBox::SetHandlerForTesting({});
    mHome.reset();
}

void HudWindowTest::touch(const QString &name) const {
    QVERIFY(mHome->Touch(name));
}

QStringList HudWindowTest::rowTexts() const {
    QStringList texts;
    for (const tmRow &row : mWindow->tmLista()->rows)
        texts << row.Text + (row.isVisible ? QString() : QStringLiteral(" (hidden)"));
    texts.sort();
    return texts;
}

void HudWindowTest::clickButton(HUDButton *button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 10));
}

void HudWindowTest::opensWithItsDesignGeometry() {
    // With a tray height of 22 the panel sits at y 62 (22 + 40); the list fills the content below
    // y 74, so its height is 308 - 74 = 234.
    mWindow = std::make_unique<HUDwindow>(22.0f);
    QCOMPARE(mWindow->windowTitle(), QStringLiteral("Hushtray"));
    QCOMPARE(mWindow->pos(), QPoint(5, 62));
    QCOMPARE(mWindow->Content()->size(), QSize(291, 308));
    QVERIFY(mWindow->windowFlags() & Qt::Tool);
    QCOMPARE(mWindow->tmLista()->geometry(), QRect(0, 74, 291, 234));
    QCOMPARE(mWindow->HUDButtonHide()->geometry(), QRect(20, 14, 92, 22));
    QCOMPARE(mWindow->HUDButtonShow()->geometry(), QRect(20, 48, 92, 22));
    QCOMPARE(mWindow->HUDButtonQuit()->geometry(), QRect(179, 14, 92, 22));
    QCOMPARE(mWindow->HUDButtonAbout()->geometry(), QRect(179, 48, 92, 22));
    QCOMPARE(mWindow->HUDButtonHide()->Caption, QStringLiteral("Hide all"));
    QCOMPARE(mWindow->HUDButtonShow()->Caption, QStringLiteral("Show all"));
    QCOMPARE(mWindow->HUDButtonQuit()->Caption, QStringLiteral("Quit"));
    QCOMPARE(mWindow->HUDButtonAbout()->Caption, QStringLiteral("About"));
    QCOMPARE(mWindow->tmLista()->rowHeight, 32);
    QVERIFY(mWindow->tmLista()->rowDivisor);
    QCOMPARE(mWindow->tmLista()->rowColorSelected, Colour(179, 233, 255));
    // No control inside the panel takes the keyboard focus.
    for (QWidget *control : mWindow->Content()->findChildren<QWidget *>())
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);

    // A fractional tray height is truncated after adding 40.
    HUDwindow tall(23.9f);
    // 23.9 + 40 = 63.9, which becomes 63.
    QCOMPARE(tall.pos().y(), 63);
}

void HudWindowTest::resizingKeepsButtonsAndStretchesTheList() {
    mWindow = std::make_unique<HUDwindow>(22.0f);
    mWindow->show();
    // Kept only to compare identity after the resize.
    const std::shared_ptr<V_ScrollBar> before = mWindow->tmLista()->ScrollBarY();
    // The height is 22 more than the 500 expected for the content, matching the minimum of 64 x
    // 86; the list then runs from y 74 down, 426 tall and 400 wide, while the buttons keep their
    // design rects.
    mWindow->resize(400, 22 + 500);
    QCOMPARE(mWindow->tmLista()->geometry(), QRect(0, 74, 400, 500 - 74));
    QCOMPARE(mWindow->HUDButtonQuit()->geometry(), QRect(179, 14, 92, 22));
    // The scroll bar is rebuilt for the new size at its next use.
    QVERIFY(mWindow->tmLista()->ScrollBarY() != before);
    QCOMPARE(mWindow->minimumSize(), QSize(64, 64 + 22));
}

void HudWindowTest::doubleClickHidesAndShowsARealFile() {
    touch(QStringLiteral("Notes.txt"));
    mWindow = std::make_unique<HUDwindow>(22.0f);
    tmListBox2 *list = mWindow->tmLista();
    QCOMPARE(list->rows.size(), std::size_t(1));
    // Selecting by setting rowIndex directly, without a click.
    list->rowIndex = 0;

    // The first double-click hides the row's file by renaming it with a dot and marks the row
    // hidden; the second reverses both.
    mWindow->tmLista_DoubleClicks();
    QVERIFY(exists(QStringLiteral(".Notes.txt")));
    QVERIFY(!exists(QStringLiteral("Notes.txt")));
    QCOMPARE(list->GetStatusVisible(0), 0);

    mWindow->tmLista_DoubleClicks();
    QVERIFY(exists(QStringLiteral("Notes.txt")));
    QCOMPARE(list->GetStatusVisible(0), 1);
    QVERIFY(mMessages.isEmpty());
}

void HudWindowTest::doubleClickWithNegativeRowDoesNothing() {
    touch(QStringLiteral("Notes.txt"));
    mWindow = std::make_unique<HUDwindow>(22.0f);
    // A rowIndex of -1 means no row is chosen: nothing is renamed and no message shows.
    mWindow->tmLista()->rowIndex = -1;
    mWindow->tmLista_DoubleClicks();
    QVERIFY(exists(QStringLiteral("Notes.txt")));
    QVERIFY(mMessages.isEmpty());
}

void HudWindowTest::failedRenameShowsErrorAndKeepsTheRow() {
    touch(QStringLiteral("Report"));
    mWindow = std::make_unique<HUDwindow>(22.0f);
    // Another program takes the hidden name after the list was read.
    touch(QStringLiteral(".Report"));
    tmListBox2 *list = mWindow->tmLista();
    list->rowIndex = 0;
    mWindow->tmLista_DoubleClicks();
    // The rename onto an existing ".Report" fails, and exactly one message with the text "Error"
    // is shown.
    QCOMPARE(mMessages, QStringList{QStringLiteral("Error")});
    QVERIFY(exists(QStringLiteral("Report")));
    // The row keeps showing the item's true state.
    QCOMPARE(list->GetStatusVisible(0), 1);
}

void HudWindowTest::bulkButtonsRenameAndReload_data() {
    QTest::addColumn<bool>("show");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // Under "hide all", ".b.txt" is already hidden and keeps its name.
    QTest::newRow("hide all") << false
                              << QStringList{QStringLiteral("a.txt"), QStringLiteral(".b.txt"),
                                             QStringLiteral("c")}
                              << QStringList{QStringLiteral(".a.txt"), QStringLiteral(".b.txt"),
                                             QStringLiteral(".c")};
    // ".DS_Store" keeps its dot after "show all", yet every row must then be visible, so it is not
    // among the list's rows.
    QTest::newRow("show all") << true
                              << QStringList{QStringLiteral(".a.txt"), QStringLiteral("b.txt"),
                                             QStringLiteral(".DS_Store")}
                              << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                             QStringLiteral(".DS_Store")};
}

void HudWindowTest::bulkButtonsRenameAndReload() {
    QFETCH(bool, show);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    for (const QString &name : before)
        touch(name);
    mWindow = std::make_unique<HUDwindow>(22.0f);
    // The show column picks "Show all" or "Hide all".
    clickButton(show ? mWindow->HUDButtonShow() : mWindow->HUDButtonHide());
    for (const QString &name : after)
        QVERIFY2(exists(name), qPrintable(name));
    QVERIFY(mMessages.isEmpty());
    // The list was read again: every row shows the new state.
    for (const tmRow &row : mWindow->tmLista()->rows)
        QCOMPARE(row.isVisible, show);
}

void HudWindowTest::failedBulkShowsErrorOnceThenTheReloadedList() {
    touch(QStringLiteral("a"));
    touch(QStringLiteral("b"));
    mWindow = std::make_unique<HUDwindow>(22.0f);
    // Whichever row comes second cannot take its hidden name.
    const QString second = mWindow->tmLista()->rows.at(1).Text;
    touch('.' + second);
    clickButton(mWindow->HUDButtonHide());
    QCOMPARE(mMessages, QStringList{QStringLiteral("Error")});
    QVERIFY(exists(second));
    // The reloaded list shows the folder as it now is: the first item hidden,
    // the second visible beside the stranger that took its name.
    QCOMPARE(mWindow->tmLista()->rows.size(), std::size_t(3));
    int visible = 0;
    for (const tmRow &row : mWindow->tmLista()->rows)
        visible += row.isVisible ? 1 : 0;
    QCOMPARE(visible, 1);
}

void HudWindowTest::bulkOnEmptyListDoesNothing() {
    mWindow = std::make_unique<HUDwindow>(22.0f);
    QVERIFY(mWindow->tmLista()->rows.empty());
    touch(QStringLiteral("late.txt"));
    // The list was read while empty, so "Hide all" acts on no rows and does not reread, leaving
    // late.txt as it is.
    clickButton(mWindow->HUDButtonHide());
    // No message, no reload, nothing renamed.
    QVERIFY(mMessages.isEmpty());
    QVERIFY(mWindow->tmLista()->rows.empty());
    QVERIFY(exists(QStringLiteral("late.txt")));
}

void HudWindowTest::missingDesktopIsReportedByName() {
    // The Desktop is removed before the window reads it, so the listing fails and the error names
    // the path.
    QDir(desktop()).removeRecursively();
    mWindow = std::make_unique<HUDwindow>(22.0f);
    QVERIFY(mWindow->tmLista()->rows.empty());
    QVERIFY2(mWindow->ListingError().contains(desktop()), qPrintable(mWindow->ListingError()));
    // Still usable: the buttons do nothing harmful.
    clickButton(mWindow->HUDButtonShow());
    QVERIFY(mMessages.isEmpty());

    // After the folder is back, RefillList reads it again and clears the listing error.
    QDir().mkpath(desktop());
    touch(QStringLiteral("back.txt"));
    mWindow->RefillList();
    QVERIFY(mWindow->ListingError().isEmpty());
    QCOMPARE(mWindow->tmLista()->rows.size(), std::size_t(1));
}

void HudWindowTest::aboutIsOnePanel() {
    mWindow = std::make_unique<HUDwindow>(22.0f);
    // About opens a non-modal box that AboutBox::Current returns.
    clickButton(mWindow->HUDButtonAbout());
    AboutBox *first = AboutBox::Current();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(first->VersionText(), QStringLiteral("Version 1.1.0"));
    QVERIFY(first->Credits().startsWith(QStringLiteral("Written by ")));
    // A second click brings back the same box rather than opening another.
    clickButton(mWindow->HUDButtonAbout());
    QCOMPARE(AboutBox::Current(), first);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(
        std::count_if(windows.begin(), windows.end(),
                      [](QWidget *w) { return qobject_cast<AboutBox *>(w) && w->isVisible(); }),
        1);
    first->close();
    // Pending deferred deletions are run before the check, so Current may clear when the box is
    // deleted rather than when it closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!AboutBox::Current());
}

void HudWindowTest::closingEmptiesTheSlot() {
    // Created with new and never deleted by the test; the deferred-delete flush at the end is what
    // frees it once closing has queued its deletion.
    auto *window = new HUDwindow(22.0f);
    // Closing the window must set this slot back to null.
    Module_Globals::w = window;
    window->show();
    window->close();
    QVERIFY(!Module_Globals::w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(HudWindowTest)
#include "tst_hudwindow.moc"
