#include "ScratchHome.h"
#include "core/DesktopRestore.h"
#include "core/HideRecord.h"
#include "fixtures/BindMount.h"
#include "fixtures/FakeDesktopProcess.h"
#include "list/ListTestSupport.h"
#include "platform/files/FolderItem.h"
#include "platform/session/MessageBox.h"
#include "ui/button/HudButton.h"
#include "ui/list/ItemList.h"
#include "ui/panel/AboutBox.h"
#include "ui/panel/HidingNotice.h"
#include "ui/panel/Panel.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

// The panel with a real scratch Desktop: the user-dirs file of a scratch
// config folder points the Desktop there.
class PanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithItsDesignGeometry();
    void resizingKeepsButtonsAndStretchesTheList();
    void doubleClickHidesAndShowsARealFile();
    void doubleClickTwiceOnOneRowGivesTheNamesBack();
    void doubleClickWithNegativeRowDoesNothing();
    void failedRenameShowsErrorAndKeepsTheRow();
    void bulkButtonsRenameAndReload_data();
    void bulkButtonsRenameAndReload();
    void failedBulkShowsErrorOnceThenTheReloadedList();
    void bulkOnEmptyListDoesNothing();
    void hideAllRecordsWhatItHid();
    void damagedRecordIsSaidAndLeftAlone();
    void refillWithFewerRowsKeepsThemInView_data();
    void refillWithFewerRowsKeepsThemInView();
    void missingDesktopIsReportedByName();
    void desktopPathChangedIsFollowed();
    void aboutIsOnePanel();
    void closingSaysSoAndDeletesThePanel();

    void liveListFollowsOutsideChanges();
    void liveListShowsALaunchersNewName();
    void refillWithNothingChangedKeepsTheRows();
    void bulkRunLetsThePanelAnswer();
    void firstReadingComesFromTheWorker();
    void desktopLinkPointedElsewhere();
    void fuseDesktopIsReadAgain();
    void recordLockHeldElsewhereKeepsThePanelAnswering();
    void bulkRunEndsBetweenTwoRenamesWhenThePanelGoes_data();
    void bulkRunEndsBetweenTwoRenamesWhenThePanelGoes();

    void syncedDesktopAsksOnceBeforeHiding();
    void noticeWhileTheDesktopShowsHiddenFiles();
    void showAllAndARowPutIconPlacesBack();

private:
    QString desktop() const { return mHome->Desktop(); }
    void touch(const QString &name) const;
    bool exists(const QString &name) const { return QFile::exists(desktop() + '/' + name); }
    QStringList rowTexts() const;
    // The Desktop's entries as the list shows them (hidden ones without their
    // dot, marked), sorted.
    QStringList diskTexts() const;
    void clickButton(HudButton *button);
    // Presses a bulk button and waits until its run is over.
    void pressAndWait(HudButton *button);
    // What the program does when it comes to the front, then waits for
    // what that started on the panel's worker (a reading, the look at the
    // desktop's settings) to be in the panel.
    void refillAndWait();
    QByteArray topItem() const;

    std::unique_ptr<ScratchHome> mHome;
    std::unique_ptr<Panel> mWindow;
    QStringList mMessages;
};

void PanelTest::init() {
    mHome = std::make_unique<ScratchHome>();
    QVERIFY(mHome->IsValid());
    // The tests look at the rows right after the panel opens: its first
    // reading is waited for, however long the sanitizers make it.
    Panel::FirstReadingWaitMs = 60000;
    mMessages.clear();
    MessageBox::SetHandlerForTesting([this](const QString &text) { mMessages << text; });
}

void PanelTest::cleanup() {
    mWindow.reset();
    HidingNotice::SetAnswerForTesting({});
    MessageBox::SetHandlerForTesting({});
    mHome.reset();
}

void PanelTest::touch(const QString &name) const {
    QVERIFY(mHome->Touch(name));
}

QStringList PanelTest::rowTexts() const {
    QStringList texts;
    for (const ItemRow &row : mWindow->List()->rows)
        texts << row.Text + (row.isVisible ? QString() : QStringLiteral(" (hidden)"));
    texts.sort();
    return texts;
}

QStringList PanelTest::diskTexts() const {
    QStringList texts;
    for (const QString &name : QDir(desktop()).entryList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot))
        texts << (name.startsWith('.') ? name.mid(1) + QStringLiteral(" (hidden)") : name);
    texts.sort();
    return texts;
}

QByteArray PanelTest::topItem() const {
    ItemList *list = mWindow->List();
    const std::int64_t first =
        (list->ScrollBarY()->Value() + list->rowHeight - 1) / list->rowHeight;
    if (first < 0 || first >= static_cast<std::int64_t>(list->rows.size()))
        return QByteArray();
    return list->rows[static_cast<std::size_t>(first)].fItem->Name();
}

void PanelTest::clickButton(HudButton *button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 10));
}

void PanelTest::pressAndWait(HudButton *button) {
    // A Hide all writes its record on the panel's worker first, and every
    // run reads the Desktop again there at its end.
    QSignalSpy finished(mWindow.get(), &Panel::BulkFinished);
    clickButton(button);
    if (mWindow->BulkRunning())
        QVERIFY(finished.wait(10000));
    QVERIFY(!mWindow->BulkRunning());
}

void PanelTest::refillAndWait() {
    mWindow->RefillList();
    QTRY_VERIFY_WITH_TIMEOUT(!mWindow->ReadingPending(), 10000);
}

void PanelTest::opensWithItsDesignGeometry() {
    mWindow = std::make_unique<Panel>(22.0f);
    QCOMPARE(mWindow->windowTitle(), QStringLiteral("Hushtray"));
    QCOMPARE(mWindow->pos(), QPoint(5, 62));
    QCOMPARE(mWindow->Content()->size(), QSize(291, 308));
    QVERIFY(mWindow->windowFlags() & Qt::Tool);
    QCOMPARE(mWindow->List()->geometry(), QRect(0, 74, 291, 234));
    QCOMPARE(mWindow->HideAllButton()->geometry(), QRect(20, 14, 92, 22));
    QCOMPARE(mWindow->ShowAllButton()->geometry(), QRect(20, 48, 92, 22));
    QCOMPARE(mWindow->QuitButton()->geometry(), QRect(179, 14, 92, 22));
    QCOMPARE(mWindow->AboutButton()->geometry(), QRect(179, 48, 92, 22));
    QCOMPARE(mWindow->HideAllButton()->Caption, QStringLiteral("Hide all"));
    QCOMPARE(mWindow->ShowAllButton()->Caption, QStringLiteral("Show all"));
    QCOMPARE(mWindow->QuitButton()->Caption, QStringLiteral("Quit"));
    QCOMPARE(mWindow->AboutButton()->Caption, QStringLiteral("About"));
    QCOMPARE(mWindow->List()->rowHeight, 32);
    QVERIFY(mWindow->List()->rowDivisor);
    QCOMPARE(mWindow->List()->rowColorSelected, Colour(179, 233, 255));
    // The keyboard reaches the list and the buttons; a click on a button
    // leaves the focus where it was.
    QCOMPARE(mWindow->List()->focusPolicy(), Qt::StrongFocus);
    for (HudButton *button : {mWindow->HideAllButton(), mWindow->ShowAllButton(),
                              mWindow->QuitButton(), mWindow->AboutButton()})
        QCOMPARE(button->focusPolicy(), Qt::TabFocus);

    // A fractional tray height is truncated after adding 40.
    Panel tall(23.9f);
    QCOMPARE(tall.pos().y(), 63);
}

void PanelTest::resizingKeepsButtonsAndStretchesTheList() {
    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->show();
    const std::shared_ptr<OverlayScrollBar> before = mWindow->List()->ScrollBarY();
    mWindow->resize(400, 22 + 500);
    QCOMPARE(mWindow->List()->geometry(), QRect(0, 74, 400, 500 - 74));
    QCOMPARE(mWindow->QuitButton()->geometry(), QRect(179, 14, 92, 22));
    // The scroll bar is rebuilt for the new size at its next use.
    QVERIFY(mWindow->List()->ScrollBarY() != before);
    QCOMPARE(mWindow->minimumSize(), QSize(64, 64 + 22));
}

void PanelTest::doubleClickHidesAndShowsARealFile() {
    touch(QStringLiteral("Notes.txt"));
    mWindow = std::make_unique<Panel>(22.0f);
    ItemList *list = mWindow->List();
    QCOMPARE(list->rows.size(), std::size_t(1));
    list->rowIndex = 0;

    mWindow->OnRowDoubleClicked();
    QVERIFY(exists(QStringLiteral(".Notes.txt")));
    QVERIFY(!exists(QStringLiteral("Notes.txt")));
    QCOMPARE(list->GetStatusVisible(0), 0);

    mWindow->OnRowDoubleClicked();
    QVERIFY(exists(QStringLiteral("Notes.txt")));
    QCOMPARE(list->GetStatusVisible(0), 1);
    QVERIFY(mMessages.isEmpty());
}

void PanelTest::doubleClickTwiceOnOneRowGivesTheNamesBack() {
    // A mixed Desktop; every row in turn is double-clicked with the pointer,
    // then, once the live list has read the folder again, double-clicked
    // again where it was: the same item comes back, nothing else changes.
    QVERIFY(QDir(desktop()).mkdir(QStringLiteral("Projects")));
    QVERIFY(QDir(desktop()).mkdir(QStringLiteral("Photos")));
    const QString unicode =
        QStringLiteral("\u00dcn\u00efc\u00f8d\u00e9 \u2014 \u65e5\u672c\u8a9e.md");
    for (const QString &name :
         {QStringLiteral("Report.pdf"), QStringLiteral("Notes.txt"), QStringLiteral("Secret.txt"),
          QStringLiteral("report 10.txt"), QStringLiteral("report 9.txt"), unicode})
        touch(name);
    const QStringList start = diskTexts();
    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
    ItemList *list = mWindow->List();
    // Folders first, then by the name as read: letter case ignored, numbers
    // by value, a space before a dot.
    QStringList order;
    for (const ItemRow &row : list->rows)
        order << row.Text;
    QCOMPARE(order, (QStringList{"Photos", "Projects", "Notes.txt", "report 9.txt", "report 10.txt",
                                 "Report.pdf", "Secret.txt", unicode}));

    QSignalSpy refreshed(mWindow.get(), &Panel::ListRefreshed);
    for (int row = 0; row < order.size(); ++row) {
        const QRect where = list->RowRect(row);
        QVERIFY(where.isValid());
        for (const bool hidden : {true, false}) {
            refreshed.clear();
            QTest::mouseDClick(list, Qt::LeftButton, {}, where.center());
            // The rename is seen by the live list, which reads the folder
            // again; the row stays where it was, in its new state.
            QVERIFY(refreshed.wait(5000));
            QCOMPARE(list->rows[static_cast<std::size_t>(row)].Text, order[row]);
            QCOMPARE(list->GetStatusVisible(row), hidden ? 0 : 1);
        }
        QCOMPARE(diskTexts(), start);
    }
    QVERIFY(mMessages.isEmpty());
}

void PanelTest::doubleClickWithNegativeRowDoesNothing() {
    touch(QStringLiteral("Notes.txt"));
    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->List()->rowIndex = -1;
    mWindow->OnRowDoubleClicked();
    QVERIFY(exists(QStringLiteral("Notes.txt")));
    QVERIFY(mMessages.isEmpty());
}

void PanelTest::failedRenameShowsErrorAndKeepsTheRow() {
    touch(QStringLiteral("Report"));
    mWindow = std::make_unique<Panel>(22.0f);
    // Another program takes the hidden name after the list was read.
    touch(QStringLiteral(".Report"));
    ItemList *list = mWindow->List();
    list->rowIndex = 0;
    mWindow->OnRowDoubleClicked();
    QCOMPARE(mMessages, QStringList{QStringLiteral("Error")});
    QVERIFY(exists(QStringLiteral("Report")));
    // The row keeps showing the item's true state.
    QCOMPARE(list->GetStatusVisible(0), 1);
}

void PanelTest::bulkButtonsRenameAndReload_data() {
    QTest::addColumn<bool>("show");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("hide all") << false
                              << QStringList{QStringLiteral("a.txt"), QStringLiteral(".b.txt"),
                                             QStringLiteral("c")}
                              << QStringList{QStringLiteral(".a.txt"), QStringLiteral(".b.txt"),
                                             QStringLiteral(".c")};
    QTest::newRow("show all") << true
                              << QStringList{QStringLiteral(".a.txt"), QStringLiteral("b.txt"),
                                             QStringLiteral(".DS_Store")}
                              << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                             QStringLiteral(".DS_Store")};
}

void PanelTest::bulkButtonsRenameAndReload() {
    QFETCH(bool, show);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    for (const QString &name : before)
        touch(name);
    mWindow = std::make_unique<Panel>(22.0f);
    pressAndWait(show ? mWindow->ShowAllButton() : mWindow->HideAllButton());
    for (const QString &name : after)
        QVERIFY2(exists(name), qPrintable(name));
    QVERIFY(mMessages.isEmpty());
    // The list was read again: every row shows the new state.
    for (const ItemRow &row : mWindow->List()->rows)
        QCOMPARE(row.isVisible, show);
}

void PanelTest::failedBulkShowsErrorOnceThenTheReloadedList() {
    touch(QStringLiteral("a"));
    touch(QStringLiteral("b"));
    mWindow = std::make_unique<Panel>(22.0f);
    // Whichever row comes second cannot take its hidden name.
    const QString second = mWindow->List()->rows.at(1).Text;
    touch('.' + second);
    pressAndWait(mWindow->HideAllButton());
    // "Error" first, then the item left as it was and why.
    QCOMPARE(mMessages.size(), 1);
    QVERIFY2(mMessages.front().startsWith(QStringLiteral("Error\n")) &&
                 mMessages.front().contains(QStringLiteral("\u2022 %1: File exists").arg(second)),
             qPrintable(mMessages.front()));
    QVERIFY(exists(second));
    // The reloaded list shows the folder as it now is: the first item hidden,
    // the second visible beside the stranger that took its name.
    QCOMPARE(mWindow->List()->rows.size(), std::size_t(3));
    int visible = 0;
    for (const ItemRow &row : mWindow->List()->rows)
        visible += row.isVisible ? 1 : 0;
    QCOMPARE(visible, 1);
    // What was hidden is recorded, and nothing else.
    const QString first = second == QLatin1String("a") ? QStringLiteral("b") : QStringLiteral("a");
    QCOMPARE(HideRecord(QFile::encodeName(desktop())).Names(),
             std::vector<QByteArray>{'.' + first.toUtf8()});
}

void PanelTest::hideAllRecordsWhatItHid() {
    touch(QStringLiteral("shown.txt"));
    touch(QStringLiteral(".before.txt"));
    mWindow = std::make_unique<Panel>(22.0f);
    pressAndWait(mWindow->HideAllButton());
    const HideRecord record(QFile::encodeName(desktop()));
    QCOMPARE(record.Names(), std::vector<QByteArray>{".shown.txt"});
    // "Show all" shows everything, and the record forgets what it showed:
    // kept, it grew with every Hide all and Show all, and "Restore Desktop"
    // stayed on with nothing to restore.
    pressAndWait(mWindow->ShowAllButton());
    QVERIFY(exists(QStringLiteral("before.txt")));
    QTRY_VERIFY(!record.Exists());
}

void PanelTest::damagedRecordIsSaidAndLeftAlone() {
    touch(QStringLiteral("shown.txt"));
    const HideRecord record(QFile::encodeName(desktop()));
    const QString path = QFile::decodeName(record.FilePath());
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a record");
    file.close();
    mWindow = std::make_unique<Panel>(22.0f);
    pressAndWait(mWindow->HideAllButton());
    // The items are hidden all the same; the record is named and kept.
    QVERIFY(exists(QStringLiteral(".shown.txt")));
    QCOMPARE(mMessages.size(), 1);
    QVERIFY2(mMessages.front().contains(QLatin1String("left alone")) &&
                 mMessages.front().contains(path),
             qPrintable(mMessages.front()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not a record"));
}

void PanelTest::bulkOnEmptyListDoesNothing() {
    mWindow = std::make_unique<Panel>(22.0f);
    QVERIFY(mWindow->List()->rows.empty());
    touch(QStringLiteral("late.txt"));
    pressAndWait(mWindow->HideAllButton());
    // No message, no reload, nothing renamed.
    QVERIFY(mMessages.isEmpty());
    QVERIFY(mWindow->List()->rows.empty());
    QVERIFY(exists(QStringLiteral("late.txt")));
}

void PanelTest::refillWithFewerRowsKeepsThemInView_data() {
    QTest::addColumn<int>("remaining");
    QTest::newRow("fewer than a page") << 5;
    QTest::newRow("fewer, still scrolling") << 20;
    QTest::newRow("all of them") << 40;
}

void PanelTest::refillWithFewerRowsKeepsThemInView() {
    // Scrolled to the end of a long list; then items leave the Desktop and
    // the list is refilled (as when Hushtray comes to the front). The rows
    // that are left show at once, without the pointer entering the list.
    QFETCH(int, remaining);
    for (int i = 0; i < 40; ++i)
        touch(QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0')));
    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->show();
    ItemList *list = mWindow->List();
    QCOMPARE(list->rows.size(), std::size_t(40));
    ListTest::RenderWidget(*list);
    ListTest::Enter(*list, QPointF(100, 100));
    ListTest::Wheel(*list, QPointF(100, 100), QPoint(), QPoint(0, -120 * 50));
    ListTest::Leave(*list);
    const std::shared_ptr<OverlayScrollBar> bar = list->ScrollBarY();
    const std::int64_t end = 40 * list->rowHeight - list->height();
    QCOMPARE(bar->Value(), end);

    for (int i = remaining; i < 40; ++i)
        QVERIFY(
            QFile::remove(desktop() + QStringLiteral("/Item %1").arg(i, 2, 10, QLatin1Char('0'))));
    ListTest::EventCounter paints(list, QEvent::Paint);
    refillAndWait();
    QCOMPARE(list->rows.size(), std::size_t(remaining));

    // The nearest position the shorter list allows.
    const std::int64_t newEnd =
        std::max<std::int64_t>(0, remaining * list->rowHeight - list->height());
    QCOMPARE(list->ScrollBarY()->Value(), std::min(end, newEnd));
    // Repainted, and the repaint draws the rows: the top row's band is not
    // empty.
    QTRY_VERIFY(paints.count > 0);
    const QImage image = ListTest::RenderWidget(*list);
    bool drawn = false;
    for (int y = 0; y < list->rowHeight && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = qAlpha(image.pixel(x, y)) != 0;
    QVERIFY2(drawn, "the list drew no rows");
}

void PanelTest::missingDesktopIsReportedByName() {
    QDir(desktop()).removeRecursively();
    mWindow = std::make_unique<Panel>(22.0f);
    QVERIFY(mWindow->List()->rows.empty());
    QVERIFY2(mWindow->ListingError().contains(desktop()), qPrintable(mWindow->ListingError()));
    // Still usable: the buttons do nothing harmful.
    clickButton(mWindow->ShowAllButton());
    QVERIFY(mMessages.isEmpty());

    QDir().mkpath(desktop());
    touch(QStringLiteral("back.txt"));
    refillAndWait();
    QVERIFY(mWindow->ListingError().isEmpty());
    QCOMPARE(mWindow->List()->rows.size(), std::size_t(1));
}

void PanelTest::desktopPathChangedIsFollowed() {
    // The Desktop's path comes from the user-dirs file, which the panel reads
    // again, away from its thread, each time the program comes to the front.
    touch(QStringLiteral("first.txt"));
    mWindow = std::make_unique<Panel>(22.0f);
    QCOMPARE(rowTexts(), QStringList{"first.txt"});
    const QString home = QFileInfo(desktop()).path();
    QVERIFY(QDir(home).mkpath(QStringLiteral("Elsewhere")));
    QFile other(home + QStringLiteral("/Elsewhere/other.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Elsewhere\"\n");
    dirs.close();
    refillAndWait();
    QCOMPARE(rowTexts(), QStringList{"other.txt"});
    // Back again.
    QVERIFY(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    dirs.close();
    refillAndWait();
    QCOMPARE(rowTexts(), QStringList{"first.txt"});
}

void PanelTest::aboutIsOnePanel() {
    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->show();
    clickButton(mWindow->AboutButton());
    AboutBox *first = AboutBox::Current();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    // In front of the floating panel and beside it, not over its list.
    QVERIFY(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!first->frameGeometry().intersects(mWindow->frameGeometry()));
    QCOMPARE(first->VersionText(), QStringLiteral("Version 1.1.0"));
    QVERIFY(first->Credits().startsWith(QStringLiteral("Written by ")));
    clickButton(mWindow->AboutButton());
    QCOMPARE(AboutBox::Current(), first);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(
        std::count_if(windows.begin(), windows.end(),
                      [](QWidget *w) { return qobject_cast<AboutBox *>(w) && w->isVisible(); }),
        1);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!AboutBox::Current());
}

void PanelTest::closingSaysSoAndDeletesThePanel() {
    QPointer<Panel> window = new Panel(22.0f);
    QSignalSpy closed(window.data(), &Panel::Closed);
    window->show();
    window->close();
    QCOMPARE(closed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

void PanelTest::liveListFollowsOutsideChanges() {
    for (int i = 0; i < 40; ++i)
        touch(QStringLiteral("Item %1.txt").arg(i, 2, 10, QLatin1Char('0')));
    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->show();
    ItemList *list = mWindow->List();
    QCOMPARE(list->rows.size(), std::size_t(40));
    const std::shared_ptr<OverlayScrollBar> bar = list->ScrollBarY();
    bar->SetMinimum(0);
    bar->SetMaximum(std::int64_t{40} * 32 - 234);
    bar->SetValue(std::int64_t{10} * 32);
    const QByteArray top = topItem();
    // The pointer rests on the third row of the page.
    list->rowIndex = 12;
    list->rows[12].Over = true;
    const QByteArray hovered = list->rows[12].fItem->Name();

    // Another program changes entries above the page, below it, and adds one.
    const QString gone = QFile::decodeName(list->rows[0].fItem->Name());
    const QString renamed = QFile::decodeName(list->rows[3].fItem->Name());
    const QString hiddenByOthers = QFile::decodeName(list->rows[30].fItem->Name());
    QVERIFY(QFile::remove(desktop() + '/' + gone));
    QVERIFY(QFile::rename(desktop() + '/' + renamed, desktop() + QStringLiteral("/Renamed.txt")));
    QVERIFY(
        QFile::rename(desktop() + '/' + hiddenByOthers, desktop() + '/' + '.' + hiddenByOthers));
    touch(QStringLiteral("Brand new.txt"));

    // No press, no activation: the list follows by itself.
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(), diskTexts(), 5000);
    QVERIFY(rowTexts().contains(QStringLiteral("Renamed.txt")));
    QVERIFY(rowTexts().contains(hiddenByOthers + QStringLiteral(" (hidden)")));
    QVERIFY(!rowTexts().contains(gone));
    // The reader's place stays on its items.
    QCOMPARE(topItem(), top);
    std::int64_t marked = -1;
    for (std::size_t i = 0; i < list->rows.size(); ++i) {
        if (list->rows[i].Over) {
            QCOMPARE(marked, -1);
            marked = static_cast<std::int64_t>(i);
        }
    }
    QVERIFY(marked >= 0);
    QCOMPARE(list->rows[static_cast<std::size_t>(marked)].fItem->Name(), hovered);
    QCOMPARE(list->rowIndex, marked);
    QVERIFY(mMessages.isEmpty());
}

void PanelTest::liveListShowsALaunchersNewName() {
    const auto writeLauncher = [this](const QByteArray &name) {
        QFile file(desktop() + QStringLiteral("/editor.desktop"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n");
    };
    writeLauncher("Old Editor");
    mWindow = std::make_unique<Panel>(22.0f);
    QCOMPARE(rowTexts(), QStringList{QStringLiteral("Old Editor")});
    writeLauncher("New Editor");
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(), QStringList{QStringLiteral("New Editor")}, 5000);
}

void PanelTest::refillWithNothingChangedKeepsTheRows() {
    touch(QStringLiteral("a.txt"));
    touch(QStringLiteral("b.txt"));
    mWindow = std::make_unique<Panel>(22.0f);
    ItemList *list = mWindow->List();
    const std::shared_ptr<FolderItem> before = list->rows.at(0).fItem;
    // Nothing changed: the rows are the ones read before, and nothing is
    // read again.
    QSignalSpy refreshed(mWindow.get(), &Panel::ListRefreshed);
    refillAndWait();
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(list->rows.size(), std::size_t(2));
    QCOMPARE(list->rows.at(0).fItem, before);
    // A change is read at once, without waiting for the watcher's own
    // refill.
    touch(QStringLiteral("c.txt"));
    mWindow->RefillList();
    QVERIFY(mWindow->ReadingPending());
    QTRY_VERIFY_WITH_TIMEOUT(!mWindow->ReadingPending(), 10000);
    QCOMPARE(rowTexts(), diskTexts());
    QCOMPARE(list->rows.size(), std::size_t(3));
}

void PanelTest::firstReadingComesFromTheWorker() {
    // A Desktop that takes longer to read than the panel waits (here it
    // waits not at all): the panel opens at once, says it reads the
    // Desktop, and takes the rows in when they come. "Hide all", pressed
    // before they are in, hides every item once they are.
    for (int i = 0; i < 200; ++i)
        touch(QStringLiteral("File %1.txt").arg(i, 3, 10, QLatin1Char('0')));
    Panel::FirstReadingWaitMs = 0;
    mWindow = std::make_unique<Panel>(22.0f);
    QVERIFY(mWindow->List()->rows.empty());
    QCOMPARE(mWindow->ProgressText(), QStringLiteral("Reading the Desktop\u2026"));
    QVERIFY(mWindow->ReadingPending());
    QSignalSpy finished(mWindow.get(), &Panel::BulkFinished);
    clickButton(mWindow->HideAllButton());
    QVERIFY(finished.wait(10000));
    QCOMPARE(mWindow->List()->rows.size(), std::size_t(200));
    QCOMPARE(mWindow->ProgressText(), QString());
    QVERIFY(std::ranges::all_of(mWindow->List()->rows,
                                [](const ItemRow &row) { return !row.isVisible; }));
    QVERIFY(!exists(QStringLiteral("File 000.txt")) && exists(QStringLiteral(".File 000.txt")));
    QVERIFY(mMessages.isEmpty());
}

void PanelTest::bulkRunLetsThePanelAnswer() {
    constexpr int count = 3000;
    for (int i = 0; i < count; ++i)
        touch(QStringLiteral("File %1.txt").arg(i, 4, 10, QLatin1Char('0')));
    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->BulkSliceMs = 1;
    mWindow->BulkProgressAfterMs = 0;
    ItemList *list = mWindow->List();
    QCOMPARE(list->rows.size(), std::size_t(count));
    // Whichever row comes at 2/3 cannot take its hidden name: the run
    // leaves it and goes on, as the one-go HideAll does.
    std::vector<QString> order;
    for (const ItemRow &row : list->rows)
        order.push_back(QFile::decodeName(row.fItem->Name()));
    const std::size_t failing = order.size() * 2 / 3;
    touch('.' + order[failing]);

    int ticks = 0;
    QStringList progress;
    QTimer probe;
    probe.setInterval(1);
    connect(&probe, &QTimer::timeout, this, [&] {
        if (!mWindow->BulkRunning())
            return;
        ++ticks;
        if (!mWindow->ProgressText().isEmpty())
            progress << mWindow->ProgressText();
    });
    probe.start();
    QSignalSpy finished(mWindow.get(), &Panel::BulkFinished);

    clickButton(mWindow->HideAllButton());
    QVERIFY(mWindow->BulkRunning());
    // A second press starts no second run.
    clickButton(mWindow->ShowAllButton());
    clickButton(mWindow->HideAllButton());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    probe.stop();
    QVERIFY(!mWindow->BulkRunning());

    QVERIFY2(ticks > 0, "the event loop never ran during the run");
    QVERIFY(!progress.isEmpty());
    const QRegularExpression text(QStringLiteral("^Hiding [0-9,]+ of 3,000\u2026$"));
    for (const QString &line : progress)
        QVERIFY2(text.match(line).hasMatch(), qPrintable(line));
    QVERIFY(mWindow->ProgressText().isEmpty());

    // The same end as the one-go operation: every item renamed but the
    // failing one, "Error" naming it once, then the reloaded list.
    QCOMPARE(mMessages.size(), 1);
    QVERIFY2(mMessages.front().startsWith(QStringLiteral("Error")) &&
                 mMessages.front().contains(order[failing]),
             qPrintable(mMessages.front()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool hidden = i != failing;
        QVERIFY2(exists(hidden ? '.' + order[i] : order[i]), qPrintable(order[i]));
        QVERIFY2(!exists(hidden ? order[i] : '.' + order[i]) || i == failing, qPrintable(order[i]));
    }
    QCOMPARE(rowTexts(), diskTexts());
    QCOMPARE(finished.count(), 1);
    // The record holds exactly what the run hid, in its order.
    std::vector<QByteArray> hiddenNames;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i != failing)
            hiddenNames.push_back('.' + QFile::encodeName(order[i]));
    }
    QCOMPARE(HideRecord(QFile::encodeName(desktop())).Names(), hiddenNames);
}

void PanelTest::desktopLinkPointedElsewhere() {
    // ~/Desktop is a link to deskA; while the panel is open it is pointed at
    // deskB. The panel follows, "Hide all" hides deskB's items and records
    // them for deskB; deskA is never touched.
    const QString home = QFileInfo(desktop()).path();
    QVERIFY(QDir(desktop()).removeRecursively());
    for (const char *folder : {"deskA", "deskB"})
        QVERIFY(QDir(home).mkdir(QString::fromLatin1(folder)));
    QVERIFY(QFile::link(home + QStringLiteral("/deskA"), desktop()));
    for (const char *name : {"a-one", "a-two"})
        QVERIFY(mHome->Touch(QString::fromLatin1(name)));
    QFile own(home + QStringLiteral("/deskB/.b-mine"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.close();
    QFile b(home + QStringLiteral("/deskB/b-one"));
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.close();

    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->show();
    QCOMPARE(rowTexts(), (QStringList{"a-one", "a-two"}));
    QSignalSpy refreshed(mWindow.get(), &Panel::ListRefreshed);
    // ln -sfn deskB ~/Desktop
    QVERIFY(QFile::link(home + QStringLiteral("/deskB"), desktop() + QStringLiteral(".new")));
    QCOMPARE(::rename(QFile::encodeName(desktop() + QStringLiteral(".new")).constData(),
                      QFile::encodeName(desktop()).constData()),
             0);
    // The list follows by itself.
    QVERIFY(refreshed.wait(5000));
    QCOMPARE(rowTexts(), (QStringList{"b-mine (hidden)", "b-one"}));

    pressAndWait(mWindow->HideAllButton());
    QVERIFY(QFile::exists(home + QStringLiteral("/deskA/a-one")));
    QVERIFY(QFile::exists(home + QStringLiteral("/deskA/a-two")));
    QVERIFY(QFile::exists(home + QStringLiteral("/deskB/.b-one")));
    // The record is deskB's, and names what was hidden there.
    HideRecord record(QFile::encodeName(home + QStringLiteral("/deskB")));
    QCOMPARE(record.Names(), std::vector<QByteArray>{".b-one"});
    QVERIFY(!HideRecord(QFile::encodeName(home + QStringLiteral("/deskA"))).Exists());
    const DesktopRestore::Outcome outcome = DesktopRestore::Run(record);
    QVERIFY(outcome.ok);
    QVERIFY(QFile::exists(home + QStringLiteral("/deskB/b-one")));
    QVERIFY(QFile::exists(home + QStringLiteral("/deskB/.b-mine")));
    QVERIFY(mMessages.isEmpty());
}

void PanelTest::fuseDesktopIsReadAgain() {
    // A Desktop on FUSE: inotify hears nothing of files added beneath it,
    // so it is read again when the program comes to the front and before a
    // bulk run.
    BindMount mount;
    if (!mount.IsMounted())
        QSKIP(qPrintable(QStringLiteral("No FUSE mount here: %1").arg(mount.Why())));
    QVERIFY(QDir(desktop()).removeRecursively());
    QVERIFY(QFile::link(QFile::decodeName(mount.Path()), desktop()));
    QFile first(QFile::decodeName(mount.Beneath() + "/first.txt"));
    QVERIFY(first.open(QIODevice::WriteOnly));
    first.close();
    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->show();
    QCOMPARE(rowTexts(), QStringList{"first.txt"});

    QFile second(QFile::decodeName(mount.Beneath() + "/second.txt"));
    QVERIFY(second.open(QIODevice::WriteOnly));
    second.close();
    refillAndWait();
    QCOMPARE(rowTexts(), (QStringList{"first.txt", "second.txt"}));

    QFile third(QFile::decodeName(mount.Beneath() + "/third.txt"));
    QVERIFY(third.open(QIODevice::WriteOnly));
    third.close();
    pressAndWait(mWindow->HideAllButton());
    for (const char *name : {".first.txt", ".second.txt", ".third.txt"})
        QVERIFY2(QFile::exists(QFile::decodeName(mount.Beneath()) + '/' + QLatin1String(name)),
                 name);
    QCOMPARE(HideRecord(QFile::encodeName(desktop())).Names().size(), std::size_t(3));
    mWindow.reset();
}

void PanelTest::recordLockHeldElsewhereKeepsThePanelAnswering() {
    // Another program of the user's holds the record's lock: "Hide all"
    // hides at once, the panel keeps answering, says why it could not
    // record, and writes the record once the lock is free.
    touch(QStringLiteral("a.txt"));
    touch(QStringLiteral("b.txt"));
    const QByteArray state = qgetenv("XDG_STATE_HOME") + "/hushtray";
    QVERIFY(QDir().mkpath(QFile::decodeName(state)));
    QFile::setPermissions(QFile::decodeName(state),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    int lock = ::open(state.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(lock >= 0);
    QCOMPARE(::flock(lock, LOCK_EX), 0);

    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->RecordWaitMs = 200;
    int ticks = 0;
    QTimer probe;
    probe.setInterval(5);
    connect(&probe, &QTimer::timeout, this, [&ticks] { ++ticks; });
    probe.start();
    pressAndWait(mWindow->HideAllButton());
    QVERIFY(exists(QStringLiteral(".a.txt")));
    QVERIFY(exists(QStringLiteral(".b.txt")));
    QVERIFY(ticks > 0);
    QCOMPARE(mMessages.size(), 1);
    QVERIFY2(mMessages.front().contains(QLatin1String("another Hushtray is writing the record")),
             qPrintable(mMessages.front()));
    QVERIFY(mWindow->RecordPending());

    ::close(lock);
    QTRY_VERIFY_WITH_TIMEOUT(!mWindow->RecordPending(), Panel::kRecordRetryMs + 10000);
    std::vector<QByteArray> names = HideRecord(QFile::encodeName(desktop())).Names();
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (std::vector<QByteArray>{".a.txt", ".b.txt"}));
}

void PanelTest::bulkRunEndsBetweenTwoRenamesWhenThePanelGoes_data() {
    QTest::addColumn<QString>("how");
    // "Quit" ends the test's own event loops for good; the program's quit
    // goes the same way as SIGTERM, which e2e_interrupted_hide.sh sends.
    QTest::newRow("closed") << QStringLiteral("close");
    QTest::newRow("Escape") << QStringLiteral("escape");
}

void PanelTest::bulkRunEndsBetweenTwoRenamesWhenThePanelGoes() {
    QFETCH(QString, how);
    constexpr int count = 3000;
    for (int i = 0; i < count; ++i)
        touch(QStringLiteral("File %1.txt").arg(i, 4, 10, QLatin1Char('0')));
    touch(QStringLiteral(".hidden before.txt"));
    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->BulkSliceMs = 1;
    clickButton(mWindow->HideAllButton());
    QVERIFY(mWindow->BulkRunning());
    // Some of the items are hidden, not all.
    const auto hiddenNow = [this] {
        const QStringList texts = diskTexts();
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const QString &t) {
            return t.endsWith(QStringLiteral(" (hidden)"));
        }));
    };
    // Looked at after every slice (QTRY's steps of 50 ms may see the whole
    // run go by on a fast disk).
    QElapsedTimer waited;
    waited.start();
    while (hiddenNow() <= 20 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QVERIFY(hiddenNow() > 20);
    if (how == QLatin1String("escape"))
        QTest::keyClick(mWindow.get(), Qt::Key_Escape);
    else
        mWindow->close();
    mWindow.reset();
    const QStringList after = diskTexts();
    QCoreApplication::processEvents();
    QTest::qWait(50);
    // Nothing renamed after the panel went, and every item has exactly one of
    // its two names.
    QCOMPARE(diskTexts(), after);
    QCOMPARE(after.size(), count + 1);
    const int hidden = hiddenNow() - 1;
    QVERIFY(hidden > 0);
    QVERIFY(hidden < count);
    QVERIFY(mMessages.isEmpty());

    // The record holds exactly the items the run hid, and a restore gives
    // exactly those back: the item hidden before stays hidden.
    HideRecord record(QFile::encodeName(desktop()));
    QCOMPARE(static_cast<int>(record.Names().size()), hidden);
    const DesktopRestore::Outcome outcome = DesktopRestore::Run(record);
    QVERIFY(outcome.ok);
    QCOMPARE(static_cast<int>(outcome.shown.size()), hidden);
    QCOMPARE(hiddenNow(), 1);
    QVERIFY(exists(QStringLiteral(".hidden before.txt")));
    QVERIFY(!record.Exists());
}

QTEST_MAIN(PanelTest)
#include "tst_panel.moc"

void PanelTest::syncedDesktopAsksOnceBeforeHiding() {
    // The whole home folder is a Nextcloud folder that leaves hidden files out.
    const QString home = QFileInfo(desktop()).path();
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/Nextcloud")));
    QFile settings(home + QStringLiteral("/.config/Nextcloud/nextcloud.cfg"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Accounts]\n0\\Folders\\1\\localPath=" + QFile::encodeName(home) +
                   "/\n0\\Folders\\1\\ignoreHiddenFiles=true\n");
    settings.close();
    touch(QStringLiteral("Notes.txt"));
    touch(QStringLiteral("Plans.txt"));
    QStringList questions;
    bool answer = false;
    HidingNotice::SetAnswerForTesting([&](const QString &question) {
        questions << question;
        return answer;
    });
    mWindow = std::make_unique<Panel>(22.0f);
    const QStringList before = diskTexts();

    // No: nothing is hidden, by the button or by a row, and it is asked again.
    clickButton(mWindow->HideAllButton());
    mWindow->List()->rowIndex = 0;
    mWindow->OnRowDoubleClicked();
    QCOMPARE(diskTexts(), before);
    QCOMPARE(questions.size(), 2);
    QVERIFY2(questions.first().contains(QStringLiteral("Nextcloud")) &&
                 questions.first().contains(QStringLiteral("deleted on the server")),
             qPrintable(questions.first()));
    // Yes: hidden, and kept; never asked again for that folder.
    answer = true;
    pressAndWait(mWindow->HideAllButton());
    QCOMPARE(diskTexts(), (QStringList{QStringLiteral("Notes.txt (hidden)"),
                                       QStringLiteral("Plans.txt (hidden)")}));
    pressAndWait(mWindow->ShowAllButton());
    pressAndWait(mWindow->HideAllButton());
    mWindow->OnRowDoubleClicked();
    QCOMPARE(questions.size(), 3);
    QVERIFY(mMessages.isEmpty());
}

void PanelTest::noticeWhileTheDesktopShowsHiddenFiles() {
    // pcmanfm-qt's desktop runs on this display (a process of that name
    // with "--desktop"), its profile showing hidden files.
    const QString home = QFileInfo(desktop()).path();
    const QString profile = home + QStringLiteral("/.config/pcmanfm-qt/default");
    QVERIFY(QDir().mkpath(profile));
    auto showHidden = [&](bool on) {
        QFile file(profile + QStringLiteral("/settings.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(on ? "[Desktop]\nShowHidden=true\n" : "[Desktop]\nShowHidden=false\n");
    };
    showHidden(true);
    QVERIFY(QFile::copy(QStringLiteral("/bin/sh"), home + QStringLiteral("/pcmanfm-qt")));
    const QByteArray display =
        ":hushtray-panel-test-" + QByteArray::number(QCoreApplication::applicationPid());
    QProcess fake;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    fake.setProcessEnvironment(environment);
    fake.start(home + QStringLiteral("/pcmanfm-qt"),
               {QStringLiteral("-c"), QStringLiteral("read line"), QStringLiteral("sh"),
                QStringLiteral("--desktop")});
    QVERIFY(fake.waitForStarted());
    const QByteArray ownDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", display);
    touch(QStringLiteral("Notes.txt"));
    mWindow = std::make_unique<Panel>(22.0f);
    mWindow->show();
    auto *notice = mWindow->findChild<QLabel *>(QStringLiteral("hidingNotice"));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("Desktop shows hidden files: hiding has no effect"));
    QCOMPARE(notice->toolTip(), QStringLiteral("The desktop (pcmanfm-qt) shows hidden files: "
                                               "hiding changes nothing you can see."));
    // The whole line fits the panel.
    QVERIFY(notice->sizeHint().width() <= mWindow->width());
    // One line above the list, which gives way to it.
    QCOMPARE(mWindow->List()->geometry().top(), 74 + HidingNotice::kHeight);
    QVERIFY(notice->geometry().bottom() < mWindow->List()->geometry().top());
    QVERIFY(notice->geometry().top() > mWindow->HideAllButton()->geometry().bottom());
    const QString shots = qEnvironmentVariable("HUSHTRAY_ARTIFACTS");
    if (!shots.isEmpty())
        mWindow->grab().save(shots + QStringLiteral("/panel-hidden-files-notice.png"));
    // Hiding goes on all the same.
    mWindow->List()->rowIndex = 0;
    mWindow->OnRowDoubleClicked();
    QVERIFY(exists(QStringLiteral(".Notes.txt")));

    // Read again when the panel comes back: the setting is off now.
    showHidden(false);
    refillAndWait();
    QVERIFY(notice->isHidden());
    QCOMPARE(mWindow->List()->geometry().top(), 74);
    if (ownDisplay.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", ownDisplay);
    fake.kill();
    fake.waitForFinished();
}

void PanelTest::showAllAndARowPutIconPlacesBack() {
    // pcmanfm-qt's desktop runs on this display (a process of that name)
    // and keeps two places in its file.
    const QByteArray home = QFile::encodeName(QFileInfo(desktop()).path());
    const QByteArray config = home + "/.config";
    const QString places = QFile::decodeName(config + "/pcmanfm-qt/default/desktop-items-0.conf");
    QVERIFY(QDir().mkpath(QFileInfo(places).path()));
    const auto write = [&](const QByteArray &text) {
        QFile file(places);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    const auto read = [&] {
        QFile file(places);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    write("[Notes.txt]\npos=@Point(500 60)\n\n[Plans%20B.txt]\npos=@Point(700 260)\n");
    touch(QStringLiteral("Notes.txt"));
    touch(QStringLiteral("Plans B.txt"));
    const FakeDesktopProcess fake("pcmanfm-qt", {"--desktop"}, home, config);
    QVERIFY(fake.IsRunning());
    mWindow = std::make_unique<Panel>(22.0f);

    pressAndWait(mWindow->HideAllButton());
    QVERIFY(exists(QStringLiteral(".Notes.txt")) && exists(QStringLiteral(".Plans B.txt")));
    // While they are hidden the desktop writes its file without them, with
    // a place the person gave another icon.
    write("[Other]\npos=@Point(10 10)\n");
    pressAndWait(mWindow->ShowAllButton());
    QVERIFY(exists(QStringLiteral("Notes.txt")) && exists(QStringLiteral("Plans B.txt")));
    QCOMPARE(read(), QByteArray("[Other]\npos=@Point(10 10)\n\n[Notes.txt]\npos=@Point(500 60)\n\n"
                                "[Plans%20B.txt]\npos=@Point(700 260)\n"));

    // One row hidden and shown again by a double-click.
    ItemList *list = mWindow->List();
    const auto row = std::find_if(list->rows.begin(), list->rows.end(),
                                  [](const ItemRow &r) { return r.fItem->Name() == "Notes.txt"; });
    QVERIFY(row != list->rows.end());
    list->rowIndex = std::int64_t(row - list->rows.begin());
    mWindow->OnRowDoubleClicked();
    QVERIFY(exists(QStringLiteral(".Notes.txt")));
    write("[Other]\npos=@Point(10 10)\n");
    mWindow->OnRowDoubleClicked();
    QVERIFY(exists(QStringLiteral("Notes.txt")));
    // The place goes back from the panel's worker.
    QTRY_COMPARE_WITH_TIMEOUT(
        read(), QByteArray("[Other]\npos=@Point(10 10)\n\n[Notes.txt]\npos=@Point(500 60)\n"),
        10000);
    QVERIFY(mMessages.isEmpty());
}
