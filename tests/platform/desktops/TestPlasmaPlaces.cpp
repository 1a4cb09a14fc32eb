/*
 * Checks Folder View's icon places against real files in a scratch home. The positions setting is
 * first checked in memory: its three spellings must parse to the same grid, Json() must give the
 * plain form back, and Put must edit grids in place. Then PlasmaAppletsFile's escaping is checked,
 * and after that IconPlaceKeeper and PlasmaFolderViewIcons against an appletsrc that AppletsFile
 * builds. Tests that touch disk write the file with WriteAll and compare it with ReadAll byte for
 * byte, so any change to AppletsFile's text shifts every expected value built from it.
 */
#include "TestPlasmaPlaces.h"

#include "core/IconPlaceKeeper.h"
#include "fixtures/ScratchFolder.h"
#include "fixtures/TestFiles.h"
#include "platform/desktops/linux/DesktopProcess.h"
#include "platform/desktops/linux/PlasmaAppletsFile.h"
#include "platform/desktops/linux/PlasmaFolderViewIcons.h"
#include "platform/desktops/linux/PlasmaPositions.h"
#include "platform/files/IOException.h"
#include "platform/files/StateFolder.h"

#include <QFile>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestFiles;

namespace {

// Reads the whole file. A file that cannot be opened reads as the text "<missing>", so a QCOMPARE
// against expected contents fails and shows a readable value.
QByteArray ReadAll(const QByteArray &path) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces the file's contents. Returns true only if the file opened and every byte was written,
// so a short write fails the QVERIFY around the call.
bool WriteAll(const QByteArray &path, const QByteArray &contents) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents) == contents.size();
}

// The line plasmashell 5.27.5 wrote after two icons were dragged (its
// Folder View on a 1024x768 screen, nine cells a row), with a name holding a
// comma.
const QByteArray kFileLine =
    R"(positions={"1024x768":["4"\\,"9"\\,"desktop:/[br]"\\,"0"\\,"0"\\,"desktop:/a\\,b"\\,"0"\\,"1"\\,"desktop:/alpha"\\,"3"\\,"5"\\,"desktop:/x=y"\\,"0"\\,"4"\\,"desktop:/beta gamma"\\,"3"\\,"7"]})";
// What its scripting interface's readConfig("positions") gave for it.
const QString kScriptText = QStringLiteral(
    R"({"1024x768":["4"\,"9"\,"desktop:/[br]"\,"0"\,"0"\,"desktop:/a\,b"\,"0"\,"1"\,"desktop:/alpha"\,"3"\,"5"\,"desktop:/x=y"\,"0"\,"4"\,"desktop:/beta gamma"\,"3"\,"7"]})");
// The same grid with the list escaping taken off: there is no backslash before any comma,
// including the one inside "a,b". positionsForms expects Json() to give exactly this text, so
// spacing and order must match: one screen key, the two header items, then five triples of URL,
// row and cell.
const QString kPlainJson = QStringLiteral(
    R"({"1024x768":["4","9","desktop:/[br]","0","0","desktop:/a,b","0","1","desktop:/alpha","3","5","desktop:/x=y","0","4","desktop:/beta gamma","3","7"]})");

// An appletsrc with a Folder View on the Desktop (containment 1, places on
// two screen sizes), a panel (2) and a Folder View of another folder (7).
QByteArray AppletsFile(const QByteArray &positionsLine, const QByteArray &otherFolder) {
    return "[ActionPlugins][0]\n"
           "RightButton;NoModifier=org.kde.contextmenu\n"
           "\n"
           "[Containments][1]\n"
           "activityId=dfcab38e-ffdf-4b79-8463-c1b247dcad8c\n"
           "formfactor=0\n"
           "lastScreen=0\n"
           "plugin=org.kde.plasma.folder\n"
           "wallpaperplugin=org.kde.image\n"
           "\n"
           "[Containments][1][General]\n" +
           positionsLine +
           "\n"
           "sortMode=-1\n"
           "\n"
           "[Containments][2]\n"
           "plugin=org.kde.panel\n"
           "\n"
           "[Containments][2][General]\n"
           R"(positions={"1024x768":["1"\\,"9"\\,"desktop:/alpha"\\,"0"\\,"8"]})"
           "\n"
           "\n"
           "[Containments][7]\n"
           "plugin=org.kde.plasma.folder\n"
           "\n"
           "[Containments][7][General]\n"
           "url=file://" +
           otherFolder +
           "\n"
           R"(positions={"1024x768":["1"\\,"9"\\,"file://)" +
           otherFolder + R"(/alpha"\\,"0"\\,"6"]})" + "\n";
}

} // namespace

// Each row is one spelling of the same positions. The first is the file's line without its 10-byte
// "positions=" key, unescaped by the appletsrc rules. The second is the scripting interface's
// text, where every list comma keeps one backslash. The third is the plain JSON.
void TestPlasmaPlaces::positionsForms_data() {
    QTest::addColumn<QString>("setting");
    QTest::newRow("5.27's file") << PlasmaAppletsFile::Unescaped(kFileLine.mid(10));
    QTest::newRow("5.27's scripting interface") << kScriptText;
    QTest::newRow("Plasma 6, plain JSON") << kPlainJson;
}

// Every spelling must parse to one 1024x768 grid with header "4","9" and five entries, and must
// find "a,b" in folder "/" even though its comma was escaped in two of the inputs.
void TestPlasmaPlaces::positionsForms() {
    QFETCH(QString, setting);
    const std::optional<PlasmaPositions> positions = PlasmaPositions::FromSetting(setting);
    QVERIFY(positions);
    QCOMPARE(positions->Grids().size(), std::size_t(1));
    // at() throws if the key is missing, which is why the size check comes first.
    const PlasmaPositions::Grid &grid = positions->Grids().at(QStringLiteral("1024x768"));
    QCOMPARE(grid.header, QStringList({QStringLiteral("4"), QStringLiteral("9")}));
    QCOMPARE(grid.entries.size(), std::size_t(5));
    const std::optional<PlasmaPositions::Entry> comma =
        positions->EntryOf(QStringLiteral("1024x768"), QStringLiteral("/"), QStringLiteral("a,b"));
    QVERIFY(comma);
    QCOMPARE(comma->url, QStringLiteral("desktop:/a,b"));
    // row and cell are strings, so joining "0" and "1" into "01" checks both at once.
    QCOMPARE(comma->row + comma->cell, QStringLiteral("01"));
    // Json() drops the list escaping whichever spelling was read.
    QCOMPARE(positions->Json(), kPlainJson);
    // Back in the file's form, byte for byte as plasmashell wrote it.
    QCOMPARE("positions=" + PlasmaAppletsFile::Escaped(PlasmaPositions::ListEscaped(kPlainJson)),
             kFileLine);
    // ListEscaped on its own gives the scripting form. Escaped then doubles each of its
    // backslashes, giving the file's \\, seen in kFileLine.
    QCOMPARE(PlasmaPositions::ListEscaped(kPlainJson), kScriptText);

    // Nothing, or no JSON of grids, is told apart.
    QVERIFY(PlasmaPositions::FromSetting(QString())->Grids().empty());
    // A bare comma list, or a grid whose value is not an array, both give nullopt.
    QVERIFY(!PlasmaPositions::FromSetting(QStringLiteral("4,9,desktop:/alpha,0,1")));
    QVERIFY(!PlasmaPositions::FromSetting(QStringLiteral(R"({"1024x768":"4"})")));
}

// Each row gives a URL as Folder View spells it, the file name it stands for and the folder
// holding it. desktop: URLs belong to folder "/". Percent escapes decode into the name, so "%25"
// is "%" and "%23b%3F" is "#b?", while the double quote, spaces, brackets and equals sign appear
// as they are. A file URL's folder is its full path without the name.
void TestPlasmaPlaces::names_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("space") << "desktop:/beta gamma"
                           << "beta gamma"
                           << "/";
    QTest::newRow("brackets and equals") << "desktop:/[x=y]"
                                         << "[x=y]"
                                         << "/";
    QTest::newRow("percent") << "desktop:/100%25"
                             << "100%"
                             << "/";
    QTest::newRow("hash and question mark") << "desktop:/a%23b%3F"
                                            << "a#b?"
                                            << "/";
    QTest::newRow("backslash and quote") << "desktop:/a%5Cb\"c"
                                         << "a\\b\"c"
                                         << "/";
    QTest::newRow("wide") << QString::fromUtf8("desktop:/\xe6\x97\xa5\xe8\xa8\x98.txt")
                          << QString::fromUtf8("\xe6\x97\xa5\xe8\xa8\x98.txt") << "/";
    QTest::newRow("file URL") << "file:///home/me/Bureau/r%C3%A9sum%C3%A9"
                              << QString::fromUtf8("r\xc3\xa9sum\xc3\xa9") << "/home/me/Bureau";
}

// Puts the URL at row 1, cell 4 of an 800x600 grid, and adds the same name one folder deeper. Then
// it sends everything through ListEscaped, Escaped, Unescaped and FromSetting, the path that a
// write followed by a read takes. EntryOf must pick the first entry by folder and name and must
// give its URL text back unchanged.
void TestPlasmaPlaces::names() {
    QFETCH(QString, url);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    PlasmaPositions positions;
    positions.Put(QStringLiteral("800x600"), {QStringLiteral("2"), QStringLiteral("6")},
                  {url, QStringLiteral("1"), QStringLiteral("4")});
    // An item of the same name in a folder inside is another item.
    const QString inside = folder == QLatin1String("/") ? QStringLiteral("desktop:/sub/") + name
                                                        : QStringLiteral("file://") + folder +
                                                              QStringLiteral("/sub/") + name;
    // The grid now exists, so no header is passed for the second entry.
    positions.Put(QStringLiteral("800x600"), {},
                  {inside, QStringLiteral("0"), QStringLiteral("0")});
    // Through the file's form and back: the URL text stays exactly as
    // Folder View spelt it, which is how it finds the item.
    const std::optional<PlasmaPositions> again =
        PlasmaPositions::FromSetting(PlasmaAppletsFile::Unescaped(
            PlasmaAppletsFile::Escaped(PlasmaPositions::ListEscaped(positions.Json()))));
    QVERIFY(again);
    const std::optional<PlasmaPositions::Entry> entry =
        again->EntryOf(QStringLiteral("800x600"), folder, name);
    QVERIFY(entry);
    QCOMPARE(entry->url, url);
    // Row "1" and cell "4" joined together.
    QCOMPARE(entry->row + entry->cell, QStringLiteral("14"));
    // The same name on another screen size, or another name in the same folder, finds nothing.
    QVERIFY(!again->EntryOf(QStringLiteral("1024x768"), folder, name));
    QVERIFY(!again->EntryOf(QStringLiteral("800x600"), folder, QStringLiteral("other")));
}

// The header passed to Put does not replace the header of a grid that already exists: 1024x768
// keeps "3","9" although "5","9" is passed. alpha's entry in that grid goes from 0,1 to 3,5 and
// keeps its second slot. In 1920x1080, which had no alpha, the entry is appended after b with the
// grid's own "2","15" kept.
void TestPlasmaPlaces::putBackKeepsTheRest() {
    std::optional<PlasmaPositions> positions = PlasmaPositions::FromSetting(
        QStringLiteral(R"({"1024x768":["3","9","desktop:/b","0","0","desktop:/alpha","0","1"],)"
                       R"("1920x1080":["2","15","desktop:/b","1","14"]})"));
    QVERIFY(positions);
    // An entry of the same URL is replaced where it stands (Folder View gave
    // the item a free cell when it came back); a new one goes last.
    positions->Put(QStringLiteral("1024x768"), {QStringLiteral("5"), QStringLiteral("9")},
                   {QStringLiteral("desktop:/alpha"), QStringLiteral("3"), QStringLiteral("5")});
    positions->Put(QStringLiteral("1920x1080"), {QStringLiteral("2"), QStringLiteral("15")},
                   {QStringLiteral("desktop:/alpha"), QStringLiteral("0"), QStringLiteral("3")});
    // A grid Folder View emptied has lost its two numbers: the kept ones go in.
    positions->Put(QStringLiteral("800x600"), {QStringLiteral("4"), QStringLiteral("6")},
                   {QStringLiteral("desktop:/alpha"), QStringLiteral("2"), QStringLiteral("2")});
    // The missing 800x600 grid is created with the header passed, "4","6", and the new entry is
    // its only one.
    QCOMPARE(
        positions->Json(),
        QStringLiteral(R"({"1024x768":["3","9","desktop:/b","0","0","desktop:/alpha","3","5"],)"
                       R"("1920x1080":["2","15","desktop:/b","1","14","desktop:/alpha","0","3"],)"
                       R"("800x600":["4","6","desktop:/alpha","2","2"]})"));
}

// Each row pairs a value with its appletsrc spelling. Backslashes are doubled; line ends and tab
// become \n, \r and \t; a space at either end becomes \s while inner spaces stay; a control
// character becomes \x and two hex digits; UTF-8 is written as it is. The list-escapes row shows
// that this layer knows nothing of list commas: in a\,b only the backslash is doubled.
void TestPlasmaPlaces::appletsFileEscapes_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray("a\\\\b");
    QTest::newRow("line ends and tab") << QStringLiteral("a\nb\r\tc") << QByteArray(R"(a\nb\r\tc)");
    QTest::newRow("spaces at the ends") << QStringLiteral(" a b ") << QByteArray("\\sa b\\s");
    QTest::newRow("control") << QString(QChar(1)) << QByteArray("\\x01");
    QTest::newRow("list escapes") << QStringLiteral("a\\,b") << QByteArray("a\\\\,b");
    QTest::newRow("UTF-8") << QString::fromUtf8("\xc3\xa9") << QByteArray("\xc3\xa9");
}

// Checks the escaping both ways. Then SetValue on a group the file lacks must append a blank line,
// the group header and the key after the existing text, and Value must read the unescaped value
// back.
void TestPlasmaPlaces::appletsFileEscapes() {
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    QCOMPARE(PlasmaAppletsFile::Escaped(value), written);
    QCOMPARE(PlasmaAppletsFile::Unescaped(written), value);
    PlasmaAppletsFile file("[a]\nk=1\n");
    file.SetValue("[Containments][3][General]", "positions", value);
    QCOMPARE(file.Value("[Containments][3][General]", "positions"), value);
    QCOMPARE(file.Text(), "[a]\nk=1\n\n[Containments][3][General]\npositions=" + written + '\n');
}

// Keep saves alpha, "a,b" and "beta gamma" to the state folder and still returns true although
// "absent" has no entry. A hand-written file then stands in for Folder View's rewrite. Each
// PutBack runs on a fresh keeper over the same state folder, so whatever Keep saved must be on
// disk.
void TestPlasmaPlaces::keptAcrossHideAndShow() {
    ScratchFolder home;
    QVERIFY(MakeFolder(home.Path(), "Desktop") && MakeFolder(home.Path(), "Other"));
    const QByteArray desktopFolder = home.Path() + "/Desktop";
    const QByteArray other = home.Path() + "/Other";
    const QByteArray path = home.Path() + "/plasma-org.kde.plasma.desktop-appletsrc";
    // The Desktop's Folder View keeps places on two screens.
    const QByteArray both =
        kFileLine.left(kFileLine.size() - 1) +
        R"(\\,"1920x1080":["2"\\,"15"\\,"desktop:/alpha"\\,"1"\\,"12"\\,"desktop:/x=y"\\,"0"\\,"0"]})";
    // both is kFileLine with its final brace cut off and a 1920x1080 grid added to it.
    QVERIFY(WriteAll(path, AppletsFile(both, other)));
    const QByteArray state = home.Path() + "/state";
    // A new keeper and a new PlasmaFolderViewIcons on each call, so the calls share nothing but
    // the files under home.
    auto keeper = [&] {
        return IconPlaceKeeper(
            std::make_unique<PlasmaFolderViewIcons>(home.Path(), desktopFolder, nullptr), state);
    };
    QVERIFY(keeper().Keep(desktopFolder, {"alpha", "a,b", "beta gamma", "absent"}));

    // While they are hidden Folder View writes its grid of this screen
    // without them, and without its manual arrangement.
    const QByteArray hidden =
        R"(positions={"1024x768":["1"\\,"9"\\,"desktop:/[br]"\\,"0"\\,"0"\\,"desktop:/x=y"\\,"0"\\,"4"]\\,"1920x1080":["2"\\,"15"\\,"desktop:/alpha"\\,"1"\\,"12"\\,"desktop:/x=y"\\,"0"\\,"0"]})";
    QByteArray rewritten = AppletsFile(hidden, other);
    // Only containment 1's group has this line, so exactly one line goes.
    rewritten.replace("sortMode=-1\n", "");
    QVERIFY(WriteAll(path, rewritten));

    // Showing alpha puts back its places on both screens, and the manual
    // arrangement they need; every other line stays.
    QVERIFY(keeper().PutBack(desktopFolder, {"alpha"}));
    // alpha is appended to the 1024x768 grid at 3,5, its place in the original line, and the grid
    // keeps the "1","9" header that Folder View wrote. The 1920x1080 grid already held alpha at
    // 1,12, so it stays the same.
    QByteArray expected = AppletsFile(
        R"(positions={"1024x768":["1"\\,"9"\\,"desktop:/[br]"\\,"0"\\,"0"\\,"desktop:/x=y"\\,"0"\\,"4"\\,"desktop:/alpha"\\,"3"\\,"5"]\\,"1920x1080":["2"\\,"15"\\,"desktop:/alpha"\\,"1"\\,"12"\\,"desktop:/x=y"\\,"0"\\,"0"]})",
        other);
    // sortMode=-1 is expected back as the last line of containment 1's General group, just before
    // the blank line that opens containment 2, not where it first stood.
    expected.replace("sortMode=-1\n", "");
    expected.replace("\n\n[Containments][2]\n", "\nsortMode=-1\n\n[Containments][2]\n");
    QCOMPARE(ReadAll(path), expected);
    // The rest, later.
    QVERIFY(keeper().PutBack(desktopFolder, {"a,b", "beta gamma"}));
    // The second PutBack appends "a,b" at 0,1 and "beta gamma" at 3,7 after alpha, in the order
    // they were passed.
    const std::optional<QString> value =
        PlasmaAppletsFile(ReadAll(path)).Value("[Containments][1][General]", "positions");
    QVERIFY(value);
    QCOMPARE(
        PlasmaPositions::FromSetting(*value)->Json(),
        QStringLiteral(
            R"({"1024x768":["1","9","desktop:/[br]","0","0","desktop:/x=y","0","4","desktop:/alpha","3","5",)"
            R"("desktop:/a,b","0","1","desktop:/beta gamma","3","7"],)"
            R"("1920x1080":["2","15","desktop:/alpha","1","12","desktop:/x=y","0","0"]})"));
    // Once every kept place is back, no file for this folder remains in the state folder.
    QVERIFY(!StateFolder::Contains(state, IconPlaceKeeper::FileName(desktopFolder)));
}

void TestPlasmaPlaces::onlyFolderViewsOfThisFolder() {
    ScratchFolder home;
    QVERIFY(MakeFolder(home.Path(), "Desktop") && MakeFolder(home.Path(), "Other"));
    const QByteArray path = home.Path() + "/plasma-org.kde.plasma.desktop-appletsrc";
    const QByteArray other = home.Path() + "/Other";
    QVERIFY(WriteAll(path, AppletsFile(kFileLine, other)));
    PlasmaFolderViewIcons desktop(home.Path(), home.Path() + "/Desktop", nullptr);
    QCOMPARE(desktop.AppletsFile(), path);
    // The Desktop's Folder View alone has alpha at 3,5 (the panel's entry
    // is none of a Folder View's); the other folder's has its own alpha.
    const DesktopIcons::Places ofDesktop = desktop.Read(home.Path() + "/Desktop", {"alpha"});
    QCOMPARE(ofDesktop.size(), std::size_t(1));
    QVERIFY(ofDesktop.at("alpha").contains("\"row\":\"3\""));
    // Cell 8 is the panel's alpha, which must not be read.
    QVERIFY(!ofDesktop.at("alpha").contains("\"cell\":\"8\""));
    const DesktopIcons::Places ofOther = desktop.Read(other, {"alpha"});
    QCOMPARE(ofOther.size(), std::size_t(1));
    QVERIFY(ofOther.at("alpha").contains("\"containment\":\"7\""));
    QVERIFY(desktop.Read(home.Path(), {"alpha"}).empty());
    // A name that is no UTF-8 has no URL in Folder View.
    QVERIFY(desktop.Read(home.Path() + "/Desktop", {"alpha\xff"}).empty());
    // Places of one folder do not go to another's Folder View.
    desktop.PutBack(home.Path(), ofDesktop);
    // Byte for byte the same as the file first written.
    QCOMPARE(ReadAll(path), AppletsFile(kFileLine, other));
}

// ShowsHiddenFiles is false with no file, false with the file as written, and false when
// showHiddenFiles=true appears only in the panel's group or the other folder's group. It turns
// true only once the line sits in containment 1's General group.
void TestPlasmaPlaces::hiddenFilesSetting() {
    ScratchFolder home;
    QVERIFY(MakeFolder(home.Path(), "Desktop") && MakeFolder(home.Path(), "Other"));
    const QByteArray path = home.Path() + "/plasma-org.kde.plasma.desktop-appletsrc";
    PlasmaFolderViewIcons desktop(home.Path(), home.Path() + "/Desktop", nullptr);
    QVERIFY(!desktop.ShowsHiddenFiles());
    const QByteArray file = AppletsFile(kFileLine, home.Path() + "/Other");
    QVERIFY(WriteAll(path, file));
    QVERIFY(!desktop.ShowsHiddenFiles());
    // The panel's setting, or another folder's Folder View, is not the
    // Desktop's.
    QByteArray elsewhere = file;
    elsewhere.replace("[Containments][7][General]\n",
                      "[Containments][7][General]\nshowHiddenFiles=true\n");
    elsewhere.replace("[Containments][2][General]\n",
                      "[Containments][2][General]\nshowHiddenFiles=true\n");
    QVERIFY(WriteAll(path, elsewhere));
    QVERIFY(!desktop.ShowsHiddenFiles());
    QByteArray shown = file;
    // Placed before sortMode=-1, so the line lands inside containment 1's General group.
    shown.replace("sortMode=-1\n", "showHiddenFiles=true\nsortMode=-1\n");
    QVERIFY(WriteAll(path, shown));
    QVERIFY(desktop.ShowsHiddenFiles());
}

// With no file, Read gives no places. With the appletsrc as a link, Read and PutBack both throw
// and the link's target keeps its bytes. Then, on a real file with mode 0640 and without alpha's
// entry, PutBack must write alpha back, keep the mode and leave no extra file behind.
void TestPlasmaPlaces::linksAndModes() {
    ScratchFolder home;
    QVERIFY(MakeFolder(home.Path(), "Desktop"));
    const QByteArray desktopFolder = home.Path() + "/Desktop";
    PlasmaFolderViewIcons desktop(home.Path(), desktopFolder, nullptr);
    // No file yet: no places.
    QVERIFY(desktop.Read(desktopFolder, {"alpha"}).empty());
    // One kept place in the form PutBack takes: containment, screen, header, URL, row, cell and
    // the manual flag.
    const QByteArray place =
        R"([{"containment":"1","screen":"1024x768","header":["4","9"],"url":"desktop:/alpha","row":"3","cell":"5","manual":true}])";
    // A link in place of the file is neither read nor written through.
    const QByteArray file = AppletsFile(kFileLine, "/nowhere");
    QVERIFY(Touch(home.Path(), "elsewhere", file));
    QVERIFY(MakeLink(home.Path(), "plasma-org.kde.plasma.desktop-appletsrc",
                     home.Path() + "/elsewhere"));
    QVERIFY_THROWS_EXCEPTION(IOException, desktop.Read(desktopFolder, {"alpha"}));
    QVERIFY_THROWS_EXCEPTION(IOException, desktop.PutBack(desktopFolder, {{"alpha", place}}));
    QCOMPARE(ReadAll(home.Path() + "/elsewhere"), file);
    // The file keeps its mode; no temporary file is left.
    QCOMPARE(::unlink(desktop.AppletsFile().constData()), 0);
    QByteArray without = file;
    // Drops alpha's entry from the Desktop's 1024x768 grid. The panel's and containment 7's alpha
    // entries have other text, so only this one goes, and the later check passes only if PutBack
    // wrote it.
    without.replace(R"(\\,"desktop:/alpha"\\,"3"\\,"5")", "");
    QVERIFY(Touch(home.Path(), "plasma-org.kde.plasma.desktop-appletsrc", without));
    QCOMPARE(::chmod(desktop.AppletsFile().constData(), 0640), 0);
    desktop.PutBack(desktopFolder, {{"alpha", place}});
    // Appended as the grid's last entry, just before its closing bracket.
    QVERIFY(ReadAll(desktop.AppletsFile()).contains(R"(\\,"desktop:/alpha"\\,"3"\\,"5"])"));
    struct stat st;
    QCOMPARE(::stat(desktop.AppletsFile().constData(), &st), 0);
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file type.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    // The home is expected to hold exactly three entries, so any file left behind by the write
    // breaks the count.
    QCOMPARE(Entries(home.Path()).size(), 3);
}
