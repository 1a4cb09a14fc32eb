// The Desktop listing filling the list from a real folder.

#include "ListTestSupport.h"
#include "core/DesktopItems.h"
#include "platform/files/FolderItem.h"
#include "ui/list/ItemList.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace ListTest;

namespace {

void Touch(const QString &path) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

struct Listed {
    bool visible;
    bool folder;
    QByteArray fileName;
};

// Later rows with the same text overwrite earlier ones; a row without an item gets an empty file
// name.
std::map<QString, Listed> ByText(const ItemList &list) {
    std::map<QString, Listed> rows;
    for (const ItemRow &row : list.rows)
        rows[row.Text] = {row.isVisible, row.isFolder,
                          row.fItem ? row.fItem->Name() : QByteArray()};
    return rows;
}

} // namespace

class TestListPopulate : public QObject {
    Q_OBJECT

private slots:
    void fillsTheListFromAFolder();
    void emptyFolderGivesAnEmptyList();
    void refillingKeepsOneRowPerItem();
    void filledListPaintsAndAnswersClicks();
};

void TestListPopulate::fillsTheListFromAFolder() {
    QTemporaryDir desktop;
    QVERIFY(desktop.isValid());
    Touch(desktop.filePath("Notes.txt"));
    Touch(desktop.filePath(".Secret.txt"));
    QVERIFY(QDir(desktop.path()).mkdir("Photos"));
    QVERIFY(QDir(desktop.path()).mkdir("Tool.app"));
    Touch(desktop.filePath(".DS_Store"));
    Touch(desktop.filePath(QString::fromUtf8(".Ärger Übung")));
    Touch(desktop.filePath("Demo.APP"));

    ItemList list;
    ApplyPanelSettings(list);
    DesktopItems::FillList(list, QFile::encodeName(desktop.path()));

    const auto rows = ByText(list);
    // Seven entries were made but five rows are expected, so .DS_Store and the folder Tool.app are
    // left out, while Demo.APP, whose suffix differs only in case, stays.
    QCOMPARE(list.rows.size(), std::size_t(5));
    // Rows are keyed by their text, so a duplicate text would shrink the map below the row count;
    // equal sizes show each listed text is unique.
    QCOMPARE(rows.size(), std::size_t(5));
    QVERIFY(rows.at("Notes.txt").visible);
    QVERIFY(!rows.at("Notes.txt").folder);
    // Hidden items are listed under their name without the dot.
    QVERIFY(!rows.at("Secret.txt").visible);
    QCOMPARE(rows.at("Secret.txt").fileName, QByteArray(".Secret.txt"));
    QVERIFY(rows.at("Photos").folder);
    QVERIFY(rows.at("Photos").visible);
    QVERIFY(!rows.at(QString::fromUtf8("Ärger Übung")).visible);
    QVERIFY(rows.count("Demo.APP") == 1);
    QVERIFY(!rows.contains("Tool.app"));
    for (const ItemRow &row : list.rows) {
        QVERIFY(row.fItem);
        QVERIFY(row.fItem->Exists());
        // The text starts at the same offset for files and folders alike.
        QCOMPARE(row.TextLeft, 6);
    }
}

void TestListPopulate::emptyFolderGivesAnEmptyList() {
    QTemporaryDir desktop;
    QVERIFY(desktop.isValid());
    ItemList list;
    // Three rows are added first, so the empty result shows that filling clears whatever the list
    // held before.
    AddRows(list, 3);
    DesktopItems::FillList(list, QFile::encodeName(desktop.path()));
    QVERIFY(list.rows.empty());
    // With no rows, asking for the status of row 0 gives -1 rather than a status.
    QCOMPARE(list.GetStatusVisible(0), -1);
}

void TestListPopulate::refillingKeepsOneRowPerItem() {
    QTemporaryDir desktop;
    QVERIFY(desktop.isValid());
    // The dotted file is listed too, making three rows in all.
    for (const char *name : {"a.txt", "b.txt", ".c.txt"})
        Touch(desktop.filePath(name));

    ItemList list;
    list.rowIndex = 2;
    DesktopItems::FillList(list, QFile::encodeName(desktop.path()));
    // The hover mark is set on every row so that the second fill can be seen to build new rows
    // rather than keep these.
    for (ItemRow &row : list.rows)
        row.Over = true;
    DesktopItems::FillList(list, QFile::encodeName(desktop.path()));
    QCOMPARE(list.rows.size(), std::size_t(3));
    // Fresh rows: no hover mark carried over; rowIndex is not reset.
    for (const ItemRow &row : list.rows)
        QVERIFY(!row.Over);
    QCOMPARE(list.rowIndex, 2);
}

void TestListPopulate::filledListPaintsAndAnswersClicks() {
    QTemporaryDir desktop;
    QVERIFY(desktop.isValid());
    for (int i = 0; i < 12; ++i)
        Touch(desktop.filePath(QStringLiteral("File %1.txt").arg(i, 2, 10, QLatin1Char('0'))));

    ItemList list;
    ApplyPanelSettings(list);
    DesktopItems::FillList(list, QFile::encodeName(desktop.path()));
    QCOMPARE(list.rows.size(), std::size_t(12));
    Render(list);
    // Twelve rows of 32 pixels give 384.
    QCOMPARE(list.listHeight, 12 * 32);
    Enter(list);
    QVERIFY(list.ScrollBarY()->Visible());
    // The range is the list height less the 234-pixel panel height: 384 - 234 = 150.
    QCOMPARE(list.ScrollBarY()->Maximum(), 12 * 32 - 234);

    // A double-click toggles the row the way the panel does it.
    list.DoubleClicks = [](ItemList &l) {
        // A double-click with no row under the pointer does nothing.
        if (l.rowIndex < 0)
            return;
        const auto status = l.GetStatusVisible(l.rowIndex);
        QVERIFY(status >= 0);
        // The item is shown again when its status is not 1 and hidden otherwise, and the row's
        // status follows through ChangeStatus.
        QVERIFY(DesktopItems::SetShown(l.rows[static_cast<std::size_t>(l.rowIndex)].fItem,
                                       status != 1));
        l.ChangeStatus(l.rowIndex);
    };
    // At y 40 the click falls in the second row, which covers y 32 to 63, so row 1 is toggled.
    DoubleClick(list, QPointF(100, 40));
    const ItemRow &row = list.rows[1];
    QVERIFY(!row.isVisible);
    // Hiding gives the item's file name a leading dot, and the file still exists afterwards.
    QVERIFY(row.fItem->Name().startsWith('.'));
    QVERIFY(row.fItem->Exists());
}

QTEST_MAIN(TestListPopulate)
#include "tst_list_populate.moc"
