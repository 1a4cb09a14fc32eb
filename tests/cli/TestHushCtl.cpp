#include "TestHushCtl.h"

#include "fixtures/FakeDesktopProcess.h"
#include "fixtures/FatMount.h"
#include "fixtures/ScratchFolder.h"
#include "fixtures/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestFiles;

namespace {

struct Result {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Where hushctl keeps its records unless a test gives a folder of its own:
// never the real user's.
const QByteArray &SharedStateHome() {
    static ScratchFolder folder;
    return folder.Path();
}

QProcessEnvironment Environment(const QList<QPair<QString, QString>> &changes) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // English unless a test asks for a language: a LANGUAGE of the person
    // running the suite would otherwise translate the texts compared here.
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), QFile::decodeName(SharedStateHome()));
    // A change to a null value removes the variable.
    for (const auto &change : changes) {
        if (change.second.isNull())
            env.remove(change.first);
        else
            env.insert(change.first, change.second);
    }
    return env;
}

Result Start(const QString &program, const QStringList &arguments,
             const QList<QPair<QString, QString>> &env = {}) {
    QProcess process;
    process.setProcessEnvironment(Environment(env));
    process.start(program, arguments);
    Result result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.code = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

Result Run(const QStringList &arguments, const QList<QPair<QString, QString>> &env = {}) {
    return Start(QStringLiteral(HUSHCTL_PATH), arguments, env);
}

// hushctl with arguments that the shell builds from printf escapes, so
// that bytes which are not valid UTF-8 reach it unchanged.
Result RunShell(const QString &script, const QByteArray &folder) {
    return Start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), script, QStringLiteral(HUSHCTL_PATH), QFile::decodeName(folder)});
}

QStringList With(const QByteArray &folder, const QStringList &arguments) {
    return QStringList{QStringLiteral("--desktop"), QFile::decodeName(folder)} + arguments;
}

// A Desktop folder with a bit of everything.
void Populate(const QByteArray &folder) {
    QVERIFY(Touch(folder, "Notes.txt", "notes"));
    QVERIFY(Touch(folder, ".Secret.txt", "secret"));
    QVERIFY(MakeFolder(folder, "Photos"));
    QVERIFY(Touch(folder + "/Photos", "inside.jpg"));
    QVERIFY(MakeFolder(folder, "Tool.app"));
    QVERIFY(Touch(folder, ".DS_Store"));
    QVERIFY(Touch(folder, "R\xc3\xa9sum\xc3\xa9 \xc3\xbc"
                          "ber.txt"));
    QVERIFY(Touch(folder, "bad\xff"
                          "name"));
    QVERIFY(Touch(folder, "browser.desktop", "[Desktop Entry]\nName=Web\nName[fr]=Toile\n"));
    QVERIFY(MakeLink(folder, "dangling", "nowhere"));
}

// The entries of Populate that are listed, in the listing's order: folders
// first, then by the name as shown (a launcher's own name, a hidden one
// without its dot), letter case ignored.
QList<QByteArray> ListedOrder() {
    // Escapes end where a letter could go on them: the names are put
    // together from parts.
    return {"Photos",
            QByteArray("bad\xff") + "name",
            "dangling",
            "Notes.txt",
            QByteArray("R\xc3\xa9sum\xc3\xa9 \xc3\xbc") + "ber.txt",
            ".Secret.txt",
            "browser.desktop"};
}

// The text the list shows for an entry of Populate.
QString TextOf(const QByteArray &name) {
    if (name == "browser.desktop")
        return QStringLiteral("Web");
    const QString text = QFile::decodeName(name);
    return name.startsWith('.') ? text.mid(1) : text;
}

} // namespace

void TestHushCtl::listText() {
    ScratchFolder dir;
    Populate(dir.Path());
    QVERIFY(Touch(dir.Path(), "line\nbreak\x1b[31m"));
    const Result r = Run(With(dir.Path(), {QStringLiteral("list")}));
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QByteArray());

    QList<QByteArray> order = ListedOrder();
    order.insert(3, "line\nbreak\x1b[31m");
    QStringList expected;
    for (const QByteArray &name : order) {
        // Each name is one word the shell reads back as the name: quoted
        // where it needs to be, control characters and bytes that are not
        // UTF-8 escaped, so that every item takes one line.
        QString text = TextOf(name);
        if (name.startsWith("line"))
            text = QStringLiteral("$'line\\nbreak\\E[31m'");
        else if (name.startsWith("bad"))
            text = QStringLiteral("$'bad\\377name'");
        else if (name.startsWith("R\xc3\xa9sum"))
            text = QLatin1Char('\'') + text + QLatin1Char('\'');
        expected.append(QStringLiteral("%1\t%2\t%3")
                            .arg(name.startsWith('.') ? "hidden" : "visible",
                                 name == "Photos" ? "folder" : "file", text));
    }
    QCOMPARE(QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts), expected);
}

void TestHushCtl::listedNamesPasteBack_data() {
    QTest::addColumn<QList<QByteArray>>("names");
    using L = QList<QByteArray>;
    QTest::newRow("newline") << L{"line\nbreak.txt"};
    QTest::newRow("tab") << L{"tab\there"};
    QTest::newRow("escape sequence") << L{"red\x1b[31mtext"};
    QTest::newRow("DEL") << L{"del\x7f"};
    QTest::newRow("C1 control") << L{"next\xc2\x85line"};
    QTest::newRow("not UTF-8") << L{"bad\xff\xfename", "cut\xe2\x82"};
    QTest::newRow("single quote") << L{"it's"};
    QTest::newRow("quote and dollar") << L{"it's $HOME"};
    QTest::newRow("double quote") << L{"say \"hi\""};
    QTest::newRow("backslash") << L{"back\\slash", "back\\n"};
    QTest::newRow("spaces and globs") << L{"My File.txt", "*", "a?[b]", "~tilde", "#hash"};
    QTest::newRow("looks quoted already") << L{"$'x'", "'y'"};
    QTest::newRow("leading dash") << L{"-rf.txt", "--help"};
    QTest::newRow("bidirectional override") << L{"rlo\xe2\x80\xaetxt.exe"};
    QTest::newRow("arabic letter mark") << L{"alm\xd8\x9ctxt.exe"};
    QTest::newRow("leading byte order mark")
        << L{"\xef\xbb\xbfnotes.txt", "notes.txt", "\xef\xbb\xbf-rf", ".\xef\xbb\xbfhidden"};
    QTest::newRow("hidden") << L{".hidden\nname", ".Secret.txt"};
    QTest::newRow("hidden name with a dot of its own") << L{"..notes", "...three"};
}

void TestHushCtl::listedNamesPasteBack() {
    QFETCH(QList<QByteArray>, names);
    ScratchFolder dir;
    for (const QByteArray &name : names)
        QVERIFY2(Touch(dir.Path(), name), name.constData());
    const Result listed = Run(With(dir.Path(), {QStringLiteral("list")}));
    QCOMPARE(listed.code, 0);
    const QList<QByteArray> lines = listed.out.split('\n');
    // One line per item, and a last newline.
    QCOMPARE(lines.size(), names.size() + 1);
    QVERIFY(lines.last().isEmpty());

    // Every name pasted onto a bash command line toggles its own item: a
    // name that named another item would toggle that one twice.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        QCOMPARE(fields.size(), 3);
        const QString command =
            fields[0] == "hidden" ? QStringLiteral("show") : QStringLiteral("hide");
        const Result r = Start(QStringLiteral("/bin/bash"),
                               {QStringLiteral("-c"),
                                QStringLiteral("exec \"$0\" --desktop \"$1\" %1 -- %2")
                                    .arg(command, QString::fromUtf8(fields[2])),
                                QStringLiteral(HUSHCTL_PATH), QFile::decodeName(dir.Path())});
        // A hidden name with a dot of its own loses one dot and is still
        // hidden: hushctl says so and exits 1.
        const QByteArray &word = fields[2];
        const bool stillHidden =
            fields[0] == "hidden" && (word.startsWith('.') || word.startsWith("'.") ||
                                      word.startsWith("\".") || word.startsWith("$'."));
        QVERIFY2(r.code == (stillHidden ? 1 : 0), (lines[i] + ": " + r.err).constData());
    }
    QList<QByteArray> toggled;
    for (const QByteArray &name : names)
        toggled.append(name.startsWith('.') ? name.mid(1) : '.' + name);
    QList<QByteArray> entries = Entries(dir.Path());
    std::sort(entries.begin(), entries.end());
    std::sort(toggled.begin(), toggled.end());
    QCOMPARE(entries, toggled);
}

void TestHushCtl::completionNames() {
    ScratchFolder dir;
    Populate(dir.Path());
    QVERIFY(Touch(dir.Path(), "..notes"));
    QVERIFY(Touch(dir.Path(), "-rf.txt"));
    QVERIFY(Touch(dir.Path(), "line\nbreak"));
    const auto names = [&dir](const char *command) {
        const Result r =
            Run(With(dir.Path(), {QStringLiteral("--completion-names"), QLatin1String(command)}));
        QList<QByteArray> found = r.out.split('/');
        // Each name is ended by a "/", which no file name holds.
        QString problem;
        if (r.code != 0 || !r.err.isEmpty() || !found.last().isEmpty())
            problem = QStringLiteral("exit %1: %2").arg(r.code).arg(QString::fromUtf8(r.err));
        found.removeLast();
        std::sort(found.begin(), found.end());
        return std::make_pair(found, problem);
    };
    // The exact file names, a launcher's and those that are not text
    // included; never a display name, never an item the command leaves as
    // it is, never one hushctl does not list.
    using L = QList<QByteArray>;
    const auto hide = names("hide");
    QVERIFY2(hide.second.isEmpty(), qPrintable(hide.second));
    // "\xc3\xbc" and "ber" apart: \xbcb would be one escape.
    const QByteArray resume = QByteArray("R\xc3\xa9sum\xc3\xa9 \xc3\xbc") + "ber.txt";
    QCOMPARE(hide.first, (L{"-rf.txt", "Notes.txt", "Photos", resume, "bad\xffname",
                            "browser.desktop", "dangling", "line\nbreak"}));
    const auto show = names("show");
    QVERIFY2(show.second.isEmpty(), qPrintable(show.second));
    QCOMPARE(show.first, (L{"..notes", ".Secret.txt"}));

    // Only for hide and show, and instead of a command.
    for (const QStringList &wrong : {QStringList{"--completion-names", "list"},
                                     QStringList{"--completion-names", "hide", "hide"}}) {
        const Result r = Run(With(dir.Path(), wrong));
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QByteArray());
    }
}

void TestHushCtl::namesAfterDoubleDash() {
    ScratchFolder dir;
    QVERIFY(Touch(dir.Path(), "-rf.txt"));
    QVERIFY(Touch(dir.Path(), "--help"));
    // Without "--" a NAME that starts with "-" is an option: refused, and
    // nothing is renamed.
    Result r = Run(With(dir.Path(), {"hide", "-rf.txt"}));
    QCOMPARE(r.code, 2);
    QCOMPARE(Entries(dir.Path()).size(), 2);
    QVERIFY(!Entries(dir.Path()).contains(".-rf.txt"));
    // After "--" every word is a NAME.
    r = Run(With(dir.Path(), {"hide", "--", "-rf.txt", "--help"}));
    QVERIFY2(r.code == 0, r.err.constData());
    QList<QByteArray> entries = Entries(dir.Path());
    std::sort(entries.begin(), entries.end());
    QCOMPARE(entries, (QList<QByteArray>{".--help", ".-rf.txt"}));
    r = Run(With(dir.Path(), {"show", "--", ".-rf.txt"}));
    QVERIFY2(r.code == 0, r.err.constData());
    QVERIFY(Entries(dir.Path()).contains("-rf.txt"));
}

void TestHushCtl::invisibleMarks_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("word");
    // A mark that shows nothing, or turns the text around, is written as
    // its bytes, so that the word cannot pass for another name.
    QTest::newRow("leading byte order mark")
        << QByteArray("\xef\xbb\xbfnotes.txt") << QByteArray("$'\\357\\273\\277notes.txt'");
    QTest::newRow("byte order mark before a dash")
        << QByteArray("\xef\xbb\xbf-rf") << QByteArray("$'\\357\\273\\277-rf'");
    QTest::newRow("byte order mark inside") << QByteArray("a\xef\xbb\xbf"
                                                          "b")
                                            << QByteArray("$'a\\357\\273\\277b'");
    QTest::newRow("arabic letter mark") << QByteArray("a\xd8\x9c"
                                                      "b")
                                        << QByteArray("$'a\\330\\234b'");
}

void TestHushCtl::invisibleMarks() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, word);
    ScratchFolder dir;
    QVERIFY(Touch(dir.Path(), name));
    Result r = Run(With(dir.Path(), {QStringLiteral("list")}));
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, "visible\tfile\t" + word + '\n');

    // JSON tells the whole name, as text and as the file name. Read as
    // bytes: Qt's own JSON reader drops a U+FEFF at the start of a string,
    // which other readers (jq, Python) keep.
    r = Run(With(dir.Path(), {QStringLiteral("list"), QStringLiteral("--json")}));
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains("\"fileName\": \"" + name + '"'), r.out.constData());
    QVERIFY2(r.out.contains("\"displayName\": \"" + name + '"'), r.out.constData());
    // Exact in JSON: no Base64 form is needed.
    QVERIFY2(!r.out.contains("fileNameBase64"), r.out.constData());
}

void TestHushCtl::listJson() {
    ScratchFolder dir;
    Populate(dir.Path());
    const Result r = Run(With(dir.Path(), {QStringLiteral("list"), QStringLiteral("--json")}),
                         {{QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8")}});
    QCOMPARE(r.code, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray rows = doc.array();

    const QList<QByteArray> listed = ListedOrder();
    QCOMPARE(rows.size(), listed.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        const QByteArray &name = listed[i];
        QCOMPARE(row[QStringLiteral("fileName")].toString(), QFile::decodeName(name));
        QCOMPARE(row[QStringLiteral("displayName")].toString(),
                 name == "browser.desktop" ? QStringLiteral("Toile") : QFile::decodeName(name));
        QCOMPARE(row[QStringLiteral("visible")].toBool(), !name.startsWith('.'));
        QCOMPARE(row[QStringLiteral("folder")].toBool(), name == "Photos");
        const bool exact = QString::fromUtf8(name).toUtf8() == name;
        QCOMPARE(row.contains(QStringLiteral("fileNameBase64")), !exact);
        if (!exact) {
            QCOMPARE(
                QByteArray::fromBase64(row[QStringLiteral("fileNameBase64")].toString().toLatin1()),
                name);
        }
    }
}

void TestHushCtl::hideShow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QByteArray>>("gone");
    QTest::addColumn<QList<QByteArray>>("added");
    using L = QList<QByteArray>;
    QTest::newRow("hide") << QStringList{"hide", "Notes.txt"} << L{"Notes.txt"} << L{".Notes.txt"};
    QTest::newRow("hide, named with its dot")
        << QStringList{"hide", ".Notes.txt"} << L{"Notes.txt"} << L{".Notes.txt"};
    QTest::newRow("show, named without its dot")
        << QStringList{"show", "Secret.txt"} << L{".Secret.txt"} << L{"Secret.txt"};
    QTest::newRow("show") << QStringList{"show", ".Secret.txt"} << L{".Secret.txt"}
                          << L{"Secret.txt"};
    QTest::newRow("hide several") << QStringList{"hide", "Notes.txt", "Photos", "dangling"}
                                  << L{"Notes.txt", "Photos", "dangling"}
                                  << L{".Notes.txt", ".Photos", ".dangling"};
    QTest::newRow("hide hidden: nothing to do") << QStringList{"hide", "Secret.txt"} << L{} << L{};
    QTest::newRow("show visible: nothing to do") << QStringList{"show", "Notes.txt"} << L{} << L{};
    QTest::newRow("multi-byte") << QStringList{"hide", "Résumé über.txt"}
                                << L{"R\xc3\xa9sum\xc3\xa9 \xc3\xbc"
                                     "ber.txt"}
                                << L{".R\xc3\xa9sum\xc3\xa9 \xc3\xbc"
                                     "ber.txt"};
    QTest::newRow("launcher by file name")
        << QStringList{"hide", "browser.desktop"} << L{"browser.desktop"} << L{".browser.desktop"};
    QTest::newRow("same item twice")
        << QStringList{"hide", "Notes.txt", ".Notes.txt"} << L{"Notes.txt"} << L{".Notes.txt"};
    QTest::newRow("options after the names")
        << QStringList{"show", "Secret.txt", "--desktop"} << L{".Secret.txt"} << L{"Secret.txt"};
}

void TestHushCtl::hideShow() {
    QFETCH(QStringList, arguments);
    QFETCH(QList<QByteArray>, gone);
    QFETCH(QList<QByteArray>, added);
    ScratchFolder dir;
    Populate(dir.Path());
    auto expected = Snapshot(dir.Path());
    for (int i = 0; i < gone.size(); ++i) {
        expected[added[i]] = expected[gone[i]];
        expected.erase(gone[i]);
    }
    if (arguments.last() == QLatin1String("--desktop"))
        arguments.append(QFile::decodeName(dir.Path()));
    else
        arguments = With(dir.Path(), arguments);

    const Result r = Run(arguments);
    QVERIFY2(r.code == 0, r.err.constData());
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(Snapshot(dir.Path()), expected);
}

void TestHushCtl::namesAsBytes() {
    ScratchFolder dir;
    Populate(dir.Path());
    const QByteArray entry = Describe(dir.Path(), "bad\xffname");
    Result r =
        RunShell(QStringLiteral("exec \"$0\" --desktop \"$1\" hide \"$(printf 'bad\\377name')\""),
                 dir.Path());
    QVERIFY2(r.code == 0, r.err.constData());
    QCOMPARE(Describe(dir.Path(), ".bad\xffname"), entry);
    QVERIFY(Describe(dir.Path(), "bad\xffname").isEmpty());

    // A NAME that only decodes to the same text names no entry.
    r = RunShell(QStringLiteral("exec \"$0\" --desktop \"$1\" show \"$(printf 'bad\\376name')\""),
                 dir.Path());
    QCOMPARE(r.code, 1);
    QCOMPARE(Describe(dir.Path(), ".bad\xffname"), entry);

    r = RunShell(QStringLiteral("exec \"$0\" --desktop \"$1\" show \"$(printf '.bad\\377name')\""),
                 dir.Path());
    QVERIFY2(r.code == 0, r.err.constData());
    QCOMPARE(Describe(dir.Path(), "bad\xffname"), entry);
}

void TestHushCtl::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << "no command";
    QTest::newRow("unknown command") << QStringList{"hide-some"} << "unknown command";
    QTest::newRow("unknown option") << QStringList{"list", "--all"} << "Unknown option";
    QTest::newRow("hide without NAME") << QStringList{"hide"} << "needs at least one NAME";
    QTest::newRow("list with NAME") << QStringList{"list", "Notes.txt"} << "takes no NAME";
    QTest::newRow("hide-all with NAME") << QStringList{"hide-all", "Notes.txt"} << "takes no NAME";
    QTest::newRow("--json with hide") << QStringList{"hide", "Notes.txt", "--json"} << "--json";
    QTest::newRow("NAME with a slash") << QStringList{"hide", "Photos/inside.jpg"} << "Photos/";
    QTest::newRow("NAME leaving the folder") << QStringList{"hide", "../Notes.txt"} << "../";
    QTest::newRow("NAME .") << QStringList{"hide", "."} << "\".\"";
    QTest::newRow("NAME ..") << QStringList{"show", ".."} << "\"..\"";
    QTest::newRow("empty NAME") << QStringList{"hide", ""} << "\"\"";
    // Nothing is renamed when any NAME is bad, also the good ones before it.
    QTest::newRow("good NAME, then a bad one") << QStringList{"hide", "Notes.txt", "a/b"} << "a/b";
    QTest::newRow("--desktop without a folder") << QStringList{"list", "--desktop"} << "--desktop";
    QTest::newRow("--verbose with list") << QStringList{"list", "--verbose"} << "--verbose";
    QTest::newRow("restore with NAME") << QStringList{"restore", "Notes.txt"} << "takes no NAME";
    QTest::newRow("--force with show-all") << QStringList{"show-all", "--force"} << "--force";
    QTest::newRow("watch-sharing with NAME")
        << QStringList{"watch-sharing", "Notes.txt"} << "takes no NAME";
    QTest::newRow("--json with watch-sharing")
        << QStringList{"watch-sharing", "--json"} << "--json";
}

void TestHushCtl::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    ScratchFolder dir;
    Populate(dir.Path());
    const auto before = Snapshot(dir.Path());
    if (arguments.isEmpty() || arguments.last() != QLatin1String("--desktop"))
        arguments = With(dir.Path(), arguments);
    const Result r = Run(arguments);
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
    QCOMPARE(Snapshot(dir.Path()), before);
}

void TestHushCtl::unknownNames_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such item") << QStringList{"hide", "Notes.txt", "Nope.txt"} << "Nope.txt";
    QTest::newRow("never listed") << QStringList{"hide", "Tool.app"} << "never listed";
    QTest::newRow("excluded name") << QStringList{"show", ".DS_Store"} << "never listed";
    QTest::newRow("a file inside a folder") << QStringList{"hide", "inside.jpg"} << "inside.jpg";
}

void TestHushCtl::unknownNames() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    ScratchFolder dir;
    Populate(dir.Path());
    const auto before = Snapshot(dir.Path());
    const Result r = Run(With(dir.Path(), arguments));
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.startsWith("Error"), r.err.constData());
    QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
    QCOMPARE(Snapshot(dir.Path()), before); // Notes.txt was not hidden either
}

void TestHushCtl::conflict() {
    ScratchFolder dir;
    QVERIFY(Touch(dir.Path(), "Report", "mine"));
    QVERIFY(Touch(dir.Path(), ".Report", "other"));
    QVERIFY(Touch(dir.Path(), "After"));
    const auto before = Snapshot(dir.Path());
    const Result r = Run(With(dir.Path(), {"hide", "Report", "After"}));
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.startsWith("Error"), r.err.constData());
    QVERIFY2(r.err.contains("Report") && r.err.contains("exists"), r.err.constData());
    // The item whose hidden name is taken is left as it was; the next one
    // is hidden all the same.
    auto expected = before;
    expected[".After"] = expected["After"];
    expected.erase("After");
    QCOMPARE(Snapshot(dir.Path()), expected);
}

void TestHushCtl::hideAllShowAll() {
    ScratchFolder dir;
    Populate(dir.Path());
    const auto before = Snapshot(dir.Path());

    Result r = Run(With(dir.Path(), {"hide-all"}));
    QVERIFY2(r.code == 0, r.err.constData());
    QCOMPARE(r.err, QByteArray());
    std::map<QByteArray, QByteArray> expected;
    for (const auto &[name, entry] : before) {
        const bool untouched = name.startsWith('.') || name == "Tool.app";
        expected[untouched ? name : "." + name] = entry;
    }
    QCOMPARE(Snapshot(dir.Path()), expected);

    r = Run(With(dir.Path(), {"show-all"}));
    QVERIFY2(r.code == 0, r.err.constData());
    expected.clear();
    for (const auto &[name, entry] : before) {
        const bool untouched = !name.startsWith('.') || name == ".DS_Store";
        expected[untouched ? name : name.mid(1)] = entry;
    }
    QCOMPARE(Snapshot(dir.Path()), expected);
}

void TestHushCtl::hideAllSkipsWhatItCannotHide() {
    ScratchFolder dir;
    const QList<QByteArray> names{"one", "two", "three", "four", "five"};
    for (const QByteArray &name : names)
        QVERIFY(Touch(dir.Path(), name, name));
    // One entry cannot take its hidden name; another's is too long.
    QVERIFY(Touch(dir.Path(), ".four", "in the way"));
    const QByteArray longName(255, 'x');
    QVERIFY(Touch(dir.Path(), longName, "long"));
    const auto before = Snapshot(dir.Path());

    const Result r = Run(With(dir.Path(), {"hide-all"}));
    QCOMPARE(r.code, 1);
    // One line per item left as it was, with why.
    const QList<QByteArray> lines = r.err.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    for (const QByteArray &line : lines)
        QVERIFY2(line.startsWith("Error: skipped \""), line.constData());
    QVERIFY2(r.err.contains("\"four\"") && r.err.contains("exists"), r.err.constData());
    QVERIFY2(r.err.contains("\"" + longName + "\"") && r.err.contains("longer than 255"),
             r.err.constData());
    auto expected = before;
    for (const QByteArray &name : names) {
        if (name == "four")
            continue;
        expected["." + name] = expected[name];
        expected.erase(name);
    }
    QCOMPARE(Snapshot(dir.Path()), expected);
}

void TestHushCtl::emptyDesktop() {
    ScratchFolder dir;
    QVERIFY(Touch(dir.Path(), ".DS_Store"));
    for (const char *command : {"list", "hide-all", "show-all"}) {
        const Result r = Run(With(dir.Path(), {QString::fromLatin1(command)}));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err, QByteArray());
    }
    QCOMPARE(Entries(dir.Path()), QList<QByteArray>{".DS_Store"});
}

void TestHushCtl::desktopErrors_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing"
                             << "does not exist";
    QTest::newRow("a file") << "file"
                            << "is not a folder";
    QTest::newRow("the home folder") << "home"
                                     << "is your home folder";
    QTest::newRow("above the home folder") << "."
                                           << "holds your home folder";
}

void TestHushCtl::desktopErrors() {
    QFETCH(QString, folder);
    QFETCH(QString, message);
    ScratchFolder dir;
    const QByteArray &root = dir.Path();
    QVERIFY(Touch(root, "file"));
    QVERIFY(MakeFolder(root, "home"));
    QVERIFY(Touch(root + "/home", "Documents"));
    const auto before = Snapshot(root + "/home");
    const QString path = QFile::decodeName(root) + '/' + folder;
    // watch-sharing checks the folder before it looks for PipeWire.
    for (const char *command : {"list", "hide-all", "show-all", "watch-sharing"}) {
        const Result r = Run({QStringLiteral("--desktop"), path, QString::fromLatin1(command)},
                             {{QStringLiteral("HOME"), QFile::decodeName(root + "/home")}});
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        QVERIFY2(QString::fromUtf8(r.err).contains(path), r.err.constData());
    }
    QCOMPARE(Snapshot(root + "/home"), before);
}

void TestHushCtl::userDesktop_data() {
    QTest::addColumn<QByteArray>("userDirs");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("output");
    QTest::newRow("Desktop elsewhere")
        << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Bureau\"") << 0 << "visible\tfile\ton-bureau\n";
    QTest::newRow("Desktop is the home folder")
        << QByteArray("XDG_DESKTOP_DIR=\"$HOME/\"") << 2 << "is your home folder";
    QTest::newRow("Desktop missing")
        << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Gone\"") << 2 << "does not exist";
}

void TestHushCtl::userDesktop() {
    QFETCH(QByteArray, userDirs);
    QFETCH(int, code);
    QFETCH(QString, output);
    ScratchFolder dir;
    const QByteArray &home = dir.Path();
    QVERIFY(MakeFolder(home, "config"));
    QVERIFY(Touch(home + "/config", "user-dirs.dirs", userDirs + "\n"));
    QVERIFY(MakeFolder(home, "Bureau"));
    QVERIFY(Touch(home + "/Bureau", "on-bureau"));
    QVERIFY(Touch(home, "Documents"));
    const auto before = Snapshot(home);
    const QList<QPair<QString, QString>> env{
        {QStringLiteral("HOME"), QFile::decodeName(home)},
        {QStringLiteral("XDG_CONFIG_HOME"), QFile::decodeName(home + "/config")}};

    Result r = Run({QStringLiteral("list")}, env);
    QCOMPARE(r.code, code);
    QVERIFY2(QString::fromUtf8(code == 0 ? r.out : r.err).contains(output), r.err.constData());
    r = Run({QStringLiteral("hide-all")}, env);
    QCOMPARE(r.code, code);
    if (code != 0)
        QCOMPARE(Snapshot(home), before); // nothing in the home folder was renamed
    else
        QCOMPARE(Entries(home + "/Bureau"), QList<QByteArray>{".on-bureau"});
}

void TestHushCtl::helpAndVersion() {
    Result r = Run({QStringLiteral("--help")});
    QCOMPARE(r.code, 0);
    for (const char *word : {"Usage:", "list", "hide-all", "show-all", "restore", "toggle",
                             "watch-sharing", "--desktop", "--json", "--verbose", "--force"})
        QVERIFY2(r.out.contains(word), word);
    r = Run({QStringLiteral("--version")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.startsWith("hushctl 1."), r.out.constData());
}

void TestHushCtl::readOnlyDesktop() {
    ScratchFolder dir;
    Populate(dir.Path());
    const auto before = Snapshot(dir.Path());
    Result r;
    if (::geteuid() != 0) {
        QVERIFY(::chmod(dir.Path().constData(), 0555) == 0);
        r = Run(With(dir.Path(), {"hide", "Notes.txt"}));
        ::chmod(dir.Path().constData(), 0755);
    } else {
        // Root ignores file modes: a read-only bind mount in a private mount
        // namespace makes the failure real.
        r = Start(QStringLiteral("unshare"),
                  {QStringLiteral("-m"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                   QStringLiteral("mount --bind \"$1\" \"$1\" && "
                                  "mount -o remount,ro,bind \"$1\" \"$1\" || exit 77; "
                                  "exec \"$0\" --desktop \"$1\" hide Notes.txt"),
                   QStringLiteral(HUSHCTL_PATH), QFile::decodeName(dir.Path())});
        if (r.code == 77 || r.code == -1 || (r.code == 1 && !r.err.startsWith("Error")))
            QSKIP(qPrintable(QStringLiteral("No read-only folder can be made here (running as "
                                            "root; unshare -m with a read-only bind mount "
                                            "failed: %1)")
                                 .arg(QString::fromUtf8(r.err.trimmed()))));
    }
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.startsWith("Error") && r.err.contains("Notes.txt"), r.err.constData());
    QCOMPARE(Snapshot(dir.Path()), before);
}

namespace {

// A Desktop and a state folder of its own, and hushctl run on them.
struct Restorable {
    ScratchFolder desktop;
    ScratchFolder state;

    Result Run(const QStringList &arguments) const {
        return ::Run(With(desktop.Path(), arguments),
                     {{QStringLiteral("XDG_STATE_HOME"), QFile::decodeName(state.Path())}});
    }

    // hushctl ended by rename_killer as kill (its variables) says; true when
    // it ended by that signal.
    bool RunKilled(const QStringList &arguments, const QList<QPair<QString, QString>> &kill) const {
        QList<QPair<QString, QString>> changes{
            {QStringLiteral("XDG_STATE_HOME"), QFile::decodeName(state.Path())},
            {QStringLiteral("LD_PRELOAD"), QStringLiteral(RENAME_KILLER_PATH)}};
        changes += kill;
        QProcessEnvironment env = Environment(changes);
        // A preloaded library comes before the sanitizers' runtime.
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":verify_asan_link_order=0"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(HUSHCTL_PATH), With(desktop.Path(), arguments));
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::CrashExit;
    }

    // The files in the state folder that mark a run as under way.
    QList<QByteArray> Markers() const {
        QList<QByteArray> markers;
        for (const QByteArray &name : Entries(state.Path() + "/hushtray")) {
            if (name.endsWith(".under-way"))
                markers.append(name);
        }
        return markers;
    }

    // The record files in the state folder (and anything else left there).
    QList<QByteArray> Records() const { return Entries(state.Path() + "/hushtray"); }
    QByteArray RecordPath() const {
        const QList<QByteArray> records = Records();
        return records.size() == 1 ? state.Path() + "/hushtray/" + records.front() : QByteArray();
    }
};

} // namespace

void TestHushCtl::restoreAfterHideAll() {
    Restorable r;
    Populate(r.desktop.Path());
    const auto before = Snapshot(r.desktop.Path());

    Result run = r.Run({"hide-all"});
    QVERIFY2(run.code == 0, run.err.constData());
    QCOMPARE(run.err, QByteArray());
    const QByteArray record = r.RecordPath();
    QVERIFY(!record.isEmpty());
    struct stat st;
    QCOMPARE(::stat(record.constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    QCOMPARE(::stat((r.state.Path() + "/hushtray").constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0700));

    run = r.Run({"restore"});
    QVERIFY2(run.code == 0, run.err.constData());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());
    // .Secret.txt, hidden before, stays hidden; the record is gone.
    QCOMPARE(Snapshot(r.desktop.Path()), before);
    QVERIFY(r.Records().isEmpty());

    // Nothing recorded now: a note, success, nothing changed.
    run = r.Run({"restore"});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("nothing to restore"), run.err.constData());
    QCOMPARE(Snapshot(r.desktop.Path()), before);
}

void TestHushCtl::restoreVerbose() {
    Restorable r;
    Populate(r.desktop.Path());
    QVERIFY(r.Run({"hide-all"}).code == 0);
    const QByteArray d = r.desktop.Path() + '/';
    QCOMPARE(::rename(d + ".Notes.txt", d + ".Notes2.txt"), 0);
    QCOMPARE(::rename(d + ".Photos", d + "Photos"), 0);
    QCOMPARE(::unlink(d + ".dangling"), 0);

    const Result run = r.Run({"restore", "--verbose"});
    QVERIFY2(run.code == 0, run.err.constData());
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.contains("skipped \".Notes.txt\": it was renamed or deleted"),
             run.err.constData());
    QVERIFY2(err.contains("skipped \".dangling\": it was renamed or deleted"), run.err.constData());
    QVERIFY2(err.contains("skipped \".Photos\": it was shown again"), run.err.constData());
    QVERIFY2(err.contains("shown \"browser.desktop\""), run.err.constData());
    QVERIFY(!Describe(r.desktop.Path(), "browser.desktop").isEmpty());
    QVERIFY(!Describe(r.desktop.Path(), ".Notes2.txt").isEmpty());
    QVERIFY(!Describe(r.desktop.Path(), ".Secret.txt").isEmpty());
    QVERIFY(r.Records().isEmpty());
}

void TestHushCtl::toggleTwice() {
    Restorable r;
    Populate(r.desktop.Path());
    const auto before = Snapshot(r.desktop.Path());
    Result run = r.Run({"toggle"});
    QVERIFY2(run.code == 0, run.err.constData());
    for (const auto &[name, entry] : Snapshot(r.desktop.Path()))
        QVERIFY2(name.startsWith('.') || name == "Tool.app", name.constData());
    QCOMPARE(r.Records().size(), 1);
    run = r.Run({"toggle"});
    QVERIFY2(run.code == 0, run.err.constData());
    QCOMPARE(Snapshot(r.desktop.Path()), before);
    QVERIFY(r.Records().isEmpty());
}

// Show all is the person's choice for every item it shows: the record forgets
// them. Kept, every Hide all and Show all made it bigger, and toggle then
// "restored" items that were already shown instead of hiding them.
void TestHushCtl::showAllForgetsWhatItShowed() {
    Restorable r;
    Populate(r.desktop.Path());
    QVERIFY(Touch(r.desktop.Path(), ".mine"));
    for (int round = 0; round < 3; ++round) {
        QVERIFY(r.Run({"hide-all"}).code == 0);
        QCOMPARE(r.Records().size(), 1);
        const Result shown = r.Run({"show-all"});
        QVERIFY2(shown.code == 0, shown.err.constData());
        QVERIFY2(r.Records().isEmpty(), QByteArray::number(round).constData());
    }
    // Nothing recorded: toggle hides.
    const Result toggled = r.Run({"toggle"});
    QVERIFY2(toggled.code == 0, toggled.err.constData());
    for (const auto &[name, entry] : Snapshot(r.desktop.Path()))
        QVERIFY2(name.startsWith('.') || name == "Tool.app", name.constData());
}

void TestHushCtl::restoreRenameFails() {
    Restorable r;
    QVERIFY(Touch(r.desktop.Path(), "Notes.txt", "mine"));
    QVERIFY(r.Run({"hide-all"}).code == 0);
    QVERIFY(Touch(r.desktop.Path(), "Notes.txt", "a new one"));
    const auto before = Snapshot(r.desktop.Path());
    const Result run = r.Run({"restore"});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.startsWith("Error") && run.err.contains("Notes.txt"), run.err.constData());
    QCOMPARE(Snapshot(r.desktop.Path()), before);
    QCOMPARE(r.Records().size(), 1); // still recorded for a later try
}

void TestHushCtl::damagedRecord() {
    Restorable r;
    Populate(r.desktop.Path());
    QVERIFY(r.Run({"hide-all"}).code == 0);
    const QByteArray path = r.RecordPath();
    QVERIFY(!path.isEmpty());
    // Show all forgets what it showed, and the record goes with it: a
    // damaged one takes its place.
    QVERIFY(r.Run({"show-all"}).code == 0);
    QFile file(QFile::decodeName(path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"format": "hushtray hide record", "hidden": ["../../etc"])");
    file.close();
    const auto damaged = Snapshot(r.state.Path() + "/hushtray");
    const auto shown = Snapshot(r.desktop.Path());

    for (const char *command : {"restore", "toggle"}) {
        const Result run = r.Run({QString::fromLatin1(command)});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.startsWith("Error") && run.err.contains("left alone") &&
                     run.err.contains(path),
                 run.err.constData());
        QCOMPARE(Snapshot(r.desktop.Path()), shown);
        QCOMPARE(Snapshot(r.state.Path() + "/hushtray"), damaged);
    }
    // Hide all still hides, and says that it could not record.
    const Result run = r.Run({"hide-all"});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.startsWith("Error") && run.err.contains("left alone"), run.err.constData());
    QVERIFY(!Describe(r.desktop.Path(), ".Notes.txt").isEmpty());
    QCOMPARE(Snapshot(r.state.Path() + "/hushtray"), damaged);
}

void TestHushCtl::killedHideAllLeavesAnExactRecord_data() {
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGKILL after the first rename") << 1 << int(SIGKILL);
    QTest::newRow("SIGKILL midway") << 1000 << int(SIGKILL);
    QTest::newRow("SIGKILL after the last rename") << 2000 << int(SIGKILL);
    QTest::newRow("SIGTERM midway") << 1200 << int(SIGTERM);
}

void TestHushCtl::killedHideAllLeavesAnExactRecord() {
    QFETCH(int, after);
    QFETCH(int, signal);
    // 2000 items, 50 of them hidden by the person before.
    Restorable r;
    for (int i = 0; i < 2050; ++i) {
        const QByteArray name = "item " + QByteArray::number(i) + ".txt";
        QVERIFY(Touch(r.desktop.Path(), i < 50 ? "." + name : name));
    }
    const auto before = Snapshot(r.desktop.Path());

    // hushctl ends by the signal right after the given rename, before it
    // could say anything about what it did.
    QVERIFY(r.RunKilled({"hide-all"},
                        {{QStringLiteral("HUSHTRAY_KILL_AFTER_RENAMES"), QString::number(after)},
                         {QStringLiteral("HUSHTRAY_KILL_SIGNAL"), QString::number(signal)}}));
    int hidden = 0;
    for (const auto &[name, entry] : Snapshot(r.desktop.Path()))
        hidden += name.startsWith('.') ? 1 : 0;
    QCOMPARE(hidden, 50 + after);

    // The restore gives back exactly the items that run hid: the person's
    // own hidden items stay hidden, nothing is shown twice.
    const Result restore = r.Run({"restore", "--verbose"});
    QVERIFY2(restore.code == 0, restore.err.constData());
    QCOMPARE(restore.err.count("hushctl: shown \""), after);
    QCOMPARE(Snapshot(r.desktop.Path()), before);
    QVERIFY(r.Records().isEmpty());
}

namespace {

// Deletes the entry name of folder and makes a new file of that name with
// content on the inode number the old one had, as ext4 gives a freed number
// out again to the next new file. Files that got another number are moved
// into aside (on the same file system) to keep theirs taken. False when the
// file system did not give the number out again: the new file then has
// another one.
bool ReplaceOnSameInode(const QByteArray &folder, const QByteArray &name, const QByteArray &content,
                        const QByteArray &aside) {
    const QByteArray path = folder + '/' + name;
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || ::unlink(path.constData()) != 0)
        return false;
    ::mkdir(aside.constData(), 0700);
    // The next new file takes the lowest free number of the folder's group
    // (ext4), which other programs may take or free meanwhile.
    for (int attempt = 0; attempt < 2000; ++attempt) {
        struct stat made;
        if (!Touch(folder, name, content) || ::lstat(path.constData(), &made) != 0)
            return false;
        if (made.st_ino == st.st_ino)
            return true;
        const QByteArray parked = aside + '/' + QByteArray::number(attempt);
        if (::rename(path.constData(), parked.constData()) != 0)
            return false;
    }
    Touch(folder, name, content);
    return false;
}

} // namespace

void TestHushCtl::newItemOnAReusedInodeStaysHidden_data() {
    QTest::addColumn<int>("killAfter");
    QTest::newRow("after a hide-all") << 0;
    QTest::newRow("after a hide-all killed after its third rename") << 3;
}

void TestHushCtl::newItemOnAReusedInodeStaysHidden() {
    QFETCH(int, killAfter);
    Restorable r;
    const QList<QByteArray> names{"a.txt", "b.txt", "report.txt", "y.txt", "z.txt"};
    for (const QByteArray &name : names)
        QVERIFY(Touch(r.desktop.Path(), name, "old"));
    if (killAfter == 0) {
        QCOMPARE(r.Run({"hide-all"}).code, 0);
    } else {
        QVERIFY(r.RunKilled({"hide-all"}, {{QStringLiteral("HUSHTRAY_KILL_AFTER_RENAMES"),
                                            QString::number(killAfter)}}));
    }
    // The items the run hid (in the listing's order, which is the file
    // system's), one of which the person deletes; they make a new hidden
    // file of its name, which the file system puts on the same inode number.
    QList<QByteArray> hidden;
    for (const QByteArray &name : names) {
        if (!Describe(r.desktop.Path(), '.' + name).isEmpty())
            hidden.append(name);
    }
    QCOMPARE(hidden.size(), killAfter == 0 ? names.size() : killAfter);
    const QByteArray replaced = '.' + hidden.takeLast();
    struct stat old;
    QCOMPARE(::lstat((r.desktop.Path() + '/' + replaced).constData(), &old), 0);
    if (!ReplaceOnSameInode(r.desktop.Path(), replaced, "new", r.state.Path() + "/aside")) {
        // Other programs took the freed number first: the record is made to
        // hold the new file's number instead, as if it had been given out
        // again.
        struct stat made;
        QCOMPARE(::lstat((r.desktop.Path() + '/' + replaced).constData(), &made), 0);
        QByteArray record;
        for (const QByteArray &name : r.Records()) {
            if (name.endsWith(".json"))
                record = r.state.Path() + "/hushtray/" + name;
        }
        QFile file(QFile::decodeName(record));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray text = file.readAll();
        const QByteArray key = R"("inode":")";
        const QByteArray from = key + QByteArray::number(qulonglong(old.st_ino)) + '"';
        QCOMPARE(text.count(from), 1);
        text.replace(from, key + QByteArray::number(qulonglong(made.st_ino)) + '"');
        QVERIFY(file.resize(0) && file.seek(0) && file.write(text) == text.size());
    }

    const Result restore = r.Run({"restore", "--verbose"});
    QVERIFY2(restore.code == 0, restore.err.constData());
    QVERIFY2(restore.err.contains("skipped \"" + replaced + "\": another item has taken its name"),
             restore.err.constData());
    QCOMPARE(restore.err.count("hushctl: shown \""), hidden.size());
    QCOMPARE(Describe(r.desktop.Path(), replaced.mid(1)), QByteArray());
    QVERIFY(Describe(r.desktop.Path(), replaced).endsWith("new"));
    for (const QByteArray &name : names) {
        if ('.' + name != replaced)
            QVERIFY2(!Describe(r.desktop.Path(), name).isEmpty(), name.constData());
    }
    QVERIFY(r.Markers().isEmpty());
}

void TestHushCtl::killedHideAllShowsNoItemItNeverReached() {
    // 200 items; hushctl is killed right after its 50th rename. Then the
    // person hides by hand the item the run would have come to last (it
    // goes in the listing's order, which is the file system's): the run
    // never reached it, so the restore leaves it hidden and shows exactly
    // the 50.
    Restorable r;
    for (int i = 0; i < 200; ++i)
        QVERIFY(Touch(r.desktop.Path(),
                      QByteArray("f") + QByteArray::number(i).rightJustified(5, '0')));
    const QByteArray last = Entries(r.desktop.Path()).last();
    QVERIFY(r.RunKilled({"hide-all"},
                        {{QStringLiteral("HUSHTRAY_KILL_AFTER_RENAMES"), QStringLiteral("50")}}));
    QVERIFY(!Describe(r.desktop.Path(), last).isEmpty());
    const QByteArray d = r.desktop.Path() + '/';
    QCOMPARE(::rename(d + last, d + '.' + last), 0);

    const Result restore = r.Run({"restore", "--verbose"});
    QVERIFY2(restore.code == 0, restore.err.constData());
    QCOMPARE(restore.err.count("hushctl: shown \""), 50);
    QVERIFY2(!restore.err.contains(last), restore.err.constData());
    int hidden = 0;
    for (const auto &[name, entry] : Snapshot(r.desktop.Path()))
        hidden += name.startsWith('.') ? 1 : 0;
    QCOMPARE(hidden, 1);
    QVERIFY(!Describe(r.desktop.Path(), '.' + last).isEmpty());
    QVERIFY(r.Records().isEmpty());
}

void TestHushCtl::restoreOnAFuseDesktop() {
    // fusefat gives every entry one inode number in the listing and another
    // to lstat, and numbers entries anew as it likes: the record knows the
    // items by name there, and a restore shows them all.
    FatMount fat;
    if (!fat.IsMounted())
        QSKIP(qPrintable(fat.Why()));
    ScratchFolder state;
    const QList<QPair<QString, QString>> env{
        {QStringLiteral("XDG_STATE_HOME"), QFile::decodeName(state.Path())}};
    const auto run = [&](const QStringList &arguments) {
        return ::Run(With(fat.Path(), arguments), env);
    };
    const QByteArray records = state.Path() + "/hushtray";
    for (const char *name : {"a.txt", "b.txt", "notes", "plans.odt"})
        QVERIFY(Touch(fat.Path(), name, name));
    QVERIFY(MakeFolder(fat.Path(), "photos"));
    QVERIFY(Touch(fat.Path(), ".mine"));
    // The names only: the inode numbers fusefat gives change as it likes.
    const auto names = [&fat] {
        QList<QByteArray> entries = Entries(fat.Path());
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    const QList<QByteArray> before = names();

    Result result = run({"hide-all"});
    QVERIFY2(result.code == 0, result.err.constData());
    result = run({"restore", "--verbose"});
    QVERIFY2(result.code == 0, result.err.constData());
    QCOMPARE(result.err.count("hushctl: shown \""), 5);
    QCOMPARE(names(), before);
    QVERIFY(Entries(records).isEmpty());
    result = run({"restore"});
    QVERIFY2(result.err.contains("nothing to restore"), result.err.constData());

    // An item the restore cannot show (its visible name is taken) stays
    // recorded, and a later restore shows it.
    QCOMPARE(run({"hide-all"}).code, 0);
    QVERIFY(Touch(fat.Path(), "notes", "a new one"));
    result = run({"restore"});
    QCOMPARE(result.code, 1);
    QVERIFY(!Describe(fat.Path(), ".notes").isEmpty());
    QCOMPARE(Entries(records).size(), 1);
    QCOMPARE(::unlink((fat.Path() + "/notes").constData()), 0);
    result = run({"restore", "--verbose"});
    QVERIFY2(result.code == 0, result.err.constData());
    QVERIFY2(result.err.contains("shown \"notes\""), result.err.constData());
    QCOMPARE(names(), before);
    QVERIFY(Entries(records).isEmpty());
}

void TestHushCtl::staleRunMarkerGoes_data() {
    QTest::addColumn<QString>("next");
    QTest::newRow("the next restore") << QStringLiteral("restore");
    QTest::newRow("the next hide-all") << QStringLiteral("hide-all");
}

void TestHushCtl::staleRunMarkerGoes() {
    // hushctl killed as it puts the record written ahead in place: the run
    // marked itself under way and renamed nothing.
    QFETCH(QString, next);
    Restorable r;
    QVERIFY(Touch(r.desktop.Path(), "a"));
    QVERIFY(Touch(r.desktop.Path(), "b"));
    QVERIFY(r.RunKilled({"hide-all"}, {{QStringLiteral("HUSHTRAY_KILL_BEFORE_STATE_RENAME"),
                                        QStringLiteral("1")}}));
    QCOMPARE(Entries(r.desktop.Path()).size(), 2);
    QVERIFY(!Describe(r.desktop.Path(), "a").isEmpty());
    QCOMPARE(r.Markers().size(), 1);

    const Result result = r.Run({next});
    QVERIFY2(result.code == 0, result.err.constData());
    QVERIFY(r.Markers().isEmpty());
    if (next == QLatin1String("hide-all")) {
        QVERIFY(!Describe(r.desktop.Path(), ".a").isEmpty());
        QCOMPARE(r.Run({"restore"}).code, 0);
        QVERIFY(!Describe(r.desktop.Path(), "a").isEmpty());
    }
    // Nothing else is left in the state folder either.
    for (const QByteArray &name : r.Records())
        QVERIFY2(!name.contains("tmp"), name.constData());
}

void TestHushCtl::restoreBesideHideAll() {
    // A restore (or toggle) and a Hide all at the same moment, again and
    // again, the Hide all starting a little later each time so that it reads
    // the Desktop while the restore is showing items: whatever is hidden at
    // the end and was not hidden before is in the record, so a last restore
    // gives the Desktop back.
    Restorable r;
    for (int i = 0; i < 3000; ++i)
        QVERIFY(Touch(r.desktop.Path(), "item " + QByteArray::number(i)));
    QVERIFY(Touch(r.desktop.Path(), ".mine"));
    const auto before = Snapshot(r.desktop.Path());
    const QProcessEnvironment env =
        Environment({{QStringLiteral("XDG_STATE_HOME"), QFile::decodeName(r.state.Path())}});
    QVERIFY(r.Run({"hide-all"}).code == 0);
    for (int round = 0; round < 24; ++round) {
        QProcess hide;
        QProcess restore;
        hide.setProcessEnvironment(env);
        restore.setProcessEnvironment(env);
        restore.start(QStringLiteral(HUSHCTL_PATH),
                      With(r.desktop.Path(), {round % 2 == 0 ? "restore" : "toggle"}));
        QThread::msleep(static_cast<unsigned long>(5 * (round % 8)));
        hide.start(QStringLiteral(HUSHCTL_PATH), With(r.desktop.Path(), {"hide-all"}));
        QVERIFY(hide.waitForFinished(30000) && restore.waitForFinished(30000));
        QCOMPARE(hide.exitCode(), 0);
        QCOMPARE(restore.exitCode(), 0);
        // Every hidden item but the person's own is recorded.
        QByteArray text;
        if (!r.Records().isEmpty()) {
            QFile file(QFile::decodeName(r.RecordPath()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            text = file.readAll();
        }
        int unrecorded = 0;
        for (const auto &[name, entry] : Snapshot(r.desktop.Path())) {
            if (name.startsWith('.') && name != ".mine" &&
                !text.contains('"' + name.toPercentEncoding("/") + '"'))
                ++unrecorded;
        }
        QVERIFY2(unrecorded == 0, qPrintable(QStringLiteral("round %1: %2 items hidden, not "
                                                            "recorded")
                                                 .arg(round)
                                                 .arg(unrecorded)));
    }
    const Result last = r.Run({"restore"});
    QVERIFY2(last.code == 0, last.err.constData());
    QCOMPARE(Snapshot(r.desktop.Path()), before);
}

void TestHushCtl::recordLockHeldElsewhere() {
    // Any program of the user's may hold the record's lock: hushctl waits a
    // while, hides all the same, says why it could not record, and ends.
    Restorable r;
    QVERIFY(Touch(r.desktop.Path(), "a"));
    QVERIFY(Touch(r.desktop.Path(), "b"));
    const QByteArray folder = r.state.Path() + "/hushtray";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    const Result run = r.Run({"hide-all"});
    ::close(fd);
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("another Hushtray is writing the record"), run.err.constData());
    QVERIFY(!Describe(r.desktop.Path(), ".a").isEmpty());
    QVERIFY(!Describe(r.desktop.Path(), ".b").isEmpty());
}

void TestHushCtl::showOddNames_data() {
    QTest::addColumn<QList<QByteArray>>("entries");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<QByteArray>>("after");
    QTest::addColumn<QString>("message");
    QTest::newRow("both a and .a: show a")
        << QList<QByteArray>{"a", ".a"} << QByteArray("a") << 1 << QList<QByteArray>{".a", "a"}
        << QStringLiteral("cannot be shown while");
    QTest::newRow("..notes named exactly")
        << QList<QByteArray>{"..notes"} << QByteArray("..notes") << 1 << QList<QByteArray>{".notes"}
        << QStringLiteral("still hidden");
    QTest::newRow(".notes named by its hidden name")
        << QList<QByteArray>{".notes"} << QByteArray(".notes") << 0 << QList<QByteArray>{"notes"}
        << QString();
    QTest::newRow("shown already") << QList<QByteArray>{"notes"} << QByteArray("notes") << 0
                                   << QList<QByteArray>{"notes"} << QString();
}

void TestHushCtl::showOddNames() {
    QFETCH(QList<QByteArray>, entries);
    QFETCH(QByteArray, name);
    QFETCH(int, code);
    QFETCH(QList<QByteArray>, after);
    QFETCH(QString, message);
    ScratchFolder dir;
    for (const QByteArray &entry : entries)
        QVERIFY(Touch(dir.Path(), entry));
    const Result r = Run(With(dir.Path(), {"show", "--", QString::fromLatin1(name)}));
    QCOMPARE(r.code, code);
    if (!message.isEmpty())
        QVERIFY2(r.err.startsWith("Error") && QString::fromUtf8(r.err).contains(message),
                 r.err.constData());
    else
        QCOMPARE(r.err, QByteArray());
    QList<QByteArray> now = Entries(dir.Path());
    std::sort(now.begin(), now.end());
    QCOMPARE(now, after);
}

QTEST_GUILESS_MAIN(TestHushCtl)

void TestHushCtl::syncedDesktop() {
    // A Desktop inside a Nextcloud folder whose account leaves hidden files
    // out: hiding there deletes the item on the server.
    ScratchFolder home;
    QVERIFY(MakeFolder(home.Path(), "Nextcloud") && MakeFolder(home.Path(), "config"));
    QVERIFY(MakeFolder(home.Path() + "/config", "Nextcloud"));
    QVERIFY(Touch(home.Path() + "/config/Nextcloud", "nextcloud.cfg",
                  "[Accounts]\n0\\Folders\\1\\localPath=" + home.Path() +
                      "/Nextcloud/\n0\\Folders\\1\\ignoreHiddenFiles=true\n"));
    const QByteArray desktop = home.Path() + "/Nextcloud/Desktop";
    QVERIFY(MakeFolder(home.Path() + "/Nextcloud", "Desktop"));
    QVERIFY(Touch(desktop, "Notes.txt", "notes"));
    QVERIFY(Touch(desktop, "Plans.txt", "plans"));
    const QList<QPair<QString, QString>> env{
        {QStringLiteral("XDG_CONFIG_HOME"), QFile::decodeName(home.Path() + "/config")}};
    const auto before = Snapshot(desktop);

    // Every hiding command stops before renaming anything, and says why.
    for (const QStringList &command :
         {QStringList{"hide", "Notes.txt"}, QStringList{"hide-all"}, QStringList{"toggle"}}) {
        const Result r = Run(With(desktop, command), env);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.startsWith("Error: ") && r.err.contains("Nextcloud") &&
                     r.err.contains("deleted on the server") && r.err.contains("--force"),
                 r.err.constData());
        QCOMPARE(Snapshot(desktop), before);
    }
    // Showing never deletes anything: it goes on.
    QCOMPARE(Run(With(desktop, {"show-all"}), env).code, 0);
    // --force goes on.
    Result r = Run(With(desktop, {"hide", "Notes.txt", "--force"}), env);
    QVERIFY2(r.code == 0, r.err.constData());
    QVERIFY(!Describe(desktop, ".Notes.txt").isEmpty());
    // So does every command once the person said yes in the panel.
    QVERIFY(MakeFolder(home.Path() + "/config", "hushtray"));
    QVERIFY(Touch(home.Path() + "/config/hushtray", "hushtray.conf",
                  "[Sync]\nHidingConfirmedIn=" + desktop + "\n"));
    r = Run(With(desktop, {"hide-all"}), env);
    QVERIFY2(r.code == 0, r.err.constData());
    QVERIFY(!Describe(desktop, ".Plans.txt").isEmpty());
}

void TestHushCtl::hiddenFilesNote() {
    // A desktop that shows hidden files (a process named xfdesktop on this
    // display, its settings in a scratch home): hiding says so and goes on.
    ScratchFolder home;
    const QByteArray channel = home.Path() + "/config/xfce4/xfconf/xfce-perchannel-xml";
    QVERIFY(QDir().mkpath(QFile::decodeName(channel)));
    QVERIFY(Touch(channel, "xfce4-desktop.xml",
                  "<channel name=\"xfce4-desktop\" version=\"1.0\"><property "
                  "name=\"desktop-icons\" type=\"empty\"><property name=\"show-hidden-files\" "
                  "type=\"bool\" value=\"true\"/></property></channel>"));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sh"), QFile::decodeName(home.Path() + "/xfdesktop")));
    const QString display = QStringLiteral(":hushtray-cli-test-%1").arg(::getpid());
    QProcess fake;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QFile::decodeName(home.Path() + "/config"));
    fake.setProcessEnvironment(environment);
    fake.start(QFile::decodeName(home.Path() + "/xfdesktop"),
               {QStringLiteral("-c"), QStringLiteral("read line")});
    QVERIFY(fake.waitForStarted());
    ScratchFolder dir;
    QVERIFY(Touch(dir.Path(), "Notes.txt", "notes"));
    const QList<QPair<QString, QString>> env{{QStringLiteral("DISPLAY"), display}};
    Result r = Run(With(dir.Path(), {"hide", "Notes.txt"}), env);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QByteArray("hushctl: The desktop (xfdesktop) shows hidden files: hiding "
                               "changes nothing you can see.\n"));
    QVERIFY(!Describe(dir.Path(), ".Notes.txt").isEmpty());
    // Showing, listing and another display say nothing of it.
    r = Run(With(dir.Path(), {"show", "Notes.txt"}), env);
    QCOMPARE(r.err, QByteArray());
    r = Run(With(dir.Path(), {"hide-all"}),
            {{QStringLiteral("DISPLAY"), display + QStringLiteral("-other")}});
    QCOMPARE(r.err, QByteArray());
    fake.kill();
    fake.waitForFinished();
}

void TestHushCtl::showWithADesktopThatEndsSlowly() {
    // pcmanfm-qt's desktop on this display (a stand-in that, asked to turn
    // its desktop off, goes on writing its file for 3.5 s before it ends, as
    // on a loaded machine). hide and show keep the icon's place: the show
    // restarts the desktop, which must run afterwards.
    ScratchFolder home;
    const QByteArray config = home.Path() + "/config";
    const QByteArray profile = config + "/pcmanfm-qt/default";
    QVERIFY(QDir().mkpath(QFile::decodeName(profile)));
    QVERIFY(MakeFolder(home.Path(), "Desktop"));
    QVERIFY(Touch(home.Path() + "/Desktop", "alpha"));
    const QByteArray places = profile + "/desktop-items-0.conf";
    QVERIFY(Touch(profile, "desktop-items-0.conf", "[alpha]\npos=@Point(500 60)\n"));
    FakeDesktopProcess::OnStop stop;
    stop.kind = FakeDesktopProcess::OnStop::Kind::EndSlowly;
    stop.endingMs = 3500;
    stop.file = places;
    stop.contents = "[alpha]\npos=@Point(0 0)\n";
    const FakeDesktopProcess fake("pcmanfm-qt", {"--desktop"}, home.Path(), config, stop);
    QVERIFY(fake.ShowsDesktop());
    ScratchFolder state;
    const QList<QPair<QString, QString>> env{
        {QStringLiteral("XDG_STATE_HOME"), QFile::decodeName(state.Path())}};
    Result r = Run(With(home.Path() + "/Desktop", {"hide", "alpha"}), env);
    QVERIFY2(r.code == 0, r.err.constData());
    // While alpha is hidden the desktop writes its file without it.
    QVERIFY(QFile::remove(QFile::decodeName(places)));
    QVERIFY(Touch(profile, "desktop-items-0.conf", "[other]\npos=@Point(1 1)\n"));
    r = Run(With(home.Path() + "/Desktop", {"show", "alpha"}), env);
    QVERIFY2(r.code == 0, r.err.constData());
    QTRY_VERIFY_WITH_TIMEOUT(fake.ShowsDesktop(), 3000);
    QTest::qWait(300);
    QVERIFY2(fake.ShowsDesktop(), fake.Log().join('\n').constData());
    QVERIFY(fake.Log().join('\n').contains("request --desktop-off"));
    QFile file(QFile::decodeName(places));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll().contains("[alpha]\npos=@Point(500 60)\n"),
             fake.Log().join('\n').constData());
}

namespace {

// The environment of a person who asked for languages: LANGUAGE beside a
// UTF-8 locale (LANG), or with LC_ALL set when lcAll is given.
QList<QPair<QString, QString>> Speaking(const QString &languages, const QString &lcAll,
                                        const QByteArray &stateHome) {
    return {{QStringLiteral("LANGUAGE"), languages},
            {QStringLiteral("LC_ALL"), lcAll.isEmpty() ? QString() : lcAll},
            {QStringLiteral("LC_MESSAGES"), QString()},
            {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")},
            {QStringLiteral("XDG_STATE_HOME"), QFile::decodeName(stateHome)}};
}

} // namespace

void TestHushCtl::translatedTexts_data() {
    QTest::addColumn<QString>("languages");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("code");
    // The exact text on standard error ("%1" stands for the Desktop folder),
    // or for "help" a line of standard output; "skipped" gives the start of
    // the line, whose end is the system's reason.
    QTest::addColumn<QString>("expected");

    const QString usageIt = QStringLiteral("hushctl: hide richiede almeno un NAME.\n"
                                           "Prova 'hushctl --help'.\n");
    QTest::newRow("it usage error") << "it"
                                    << ""
                                    << "usage" << 2 << usageIt;
    QTest::newRow("de usage error") << "de"
                                    << ""
                                    << "usage" << 2
                                    << QStringLiteral("hushctl: hide braucht mindestens einen "
                                                      "NAME.\nVersuchen Sie 'hushctl --help'.\n");
    QTest::newRow("it help") << "it"
                             << ""
                             << "help" << 0
                             << QStringLiteral("  show NAME... Mostra gli elementi indicati.");
    QTest::newRow("de help") << "de"
                             << ""
                             << "help" << 0
                             << QStringLiteral("  show NAME... Die genannten Elemente einblenden.");
    QTest::newRow("it not found")
        << "it"
        << ""
        << "not found" << 1
        << QStringLiteral("Errore: nella cartella Scrivania \"%1\" non c'\u00e8 alcun elemento "
                          "\"Nope.txt\"; non \u00e8 stato cambiato nulla.\n");
    QTest::newRow("de not found")
        << "de"
        << ""
        << "not found" << 1
        << QStringLiteral("Fehler: im Schreibtischordner \"%1\" gibt es kein Element "
                          "\"Nope.txt\"; es wurde nichts ge\u00e4ndert.\n");
    QTest::newRow("it nothing to restore")
        << "it"
        << ""
        << "restore" << 0
        << QStringLiteral("hushctl: niente da ripristinare: nessun \"Nascondi tutto\" \u00e8 "
                          "registrato per la cartella Scrivania \"%1\".\n");
    QTest::newRow("de nothing to restore")
        << "de"
        << ""
        << "restore" << 0
        << QStringLiteral("hushctl: nichts wiederherzustellen: F\u00fcr den Schreibtischordner "
                          "\"%1\" ist kein \u201eAlle ausblenden\u201c aufgezeichnet.\n");
    QTest::newRow("it skipped item")
        << "it"
        << ""
        << "skipped" << 1 << QStringLiteral("Errore: saltato \"four\": ");
    QTest::newRow("de skipped item")
        << "de"
        << ""
        << "skipped" << 1 << QStringLiteral("Fehler: \u00fcbersprungen: \"four\": ");
    // The first language Hushtray speaks wins; plain C turns LANGUAGE off.
    QTest::newRow("fr:it speaks Italian") << "fr:it"
                                          << ""
                                          << "usage" << 2 << usageIt;
    QTest::newRow("it under LC_ALL=C speaks English")
        << "it"
        << "C"
        << "usage" << 2
        << QStringLiteral("hushctl: hide needs at least one NAME.\nTry 'hushctl --help'.\n");
}

void TestHushCtl::translatedTexts() {
    QFETCH(QString, languages);
    QFETCH(QString, lcAll);
    QFETCH(QString, situation);
    QFETCH(int, code);
    QFETCH(QString, expected);
    ScratchFolder dir;
    ScratchFolder state;
    QVERIFY(Touch(dir.Path(), "Notes.txt", "notes"));
    QStringList arguments;
    if (situation == QLatin1String("usage")) {
        arguments = {QStringLiteral("hide")};
    } else if (situation == QLatin1String("help")) {
        arguments = {QStringLiteral("--help")};
    } else if (situation == QLatin1String("not found")) {
        arguments = {QStringLiteral("hide"), QStringLiteral("Nope.txt")};
    } else if (situation == QLatin1String("restore")) {
        arguments = {QStringLiteral("restore")};
    } else {
        // "four" cannot take its hidden name: ".four" is in the way.
        QVERIFY(Touch(dir.Path(), "four", "four"));
        QVERIFY(Touch(dir.Path(), ".four", "in the way"));
        arguments = {QStringLiteral("hide-all")};
    }
    const auto before = Snapshot(dir.Path());
    const Result r = Run(With(dir.Path(), arguments), Speaking(languages, lcAll, state.Path()));
    QCOMPARE(r.code, code);
    const QString err = QString::fromUtf8(r.err);
    if (situation == QLatin1String("help")) {
        QCOMPARE(err, QString());
        const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(expected), r.out.constData());
    } else if (situation == QLatin1String("skipped")) {
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(err.startsWith(expected), r.err.constData());
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
    } else {
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(err, expected.contains(QLatin1String("%1"))
                          ? expected.arg(QFile::decodeName(dir.Path()))
                          : expected);
        QCOMPARE(Snapshot(dir.Path()), before);
    }
}

// Scripts read the list: its words, layout and JSON are the same in every
// language.
void TestHushCtl::listSameInEveryLanguage() {
    ScratchFolder dir;
    ScratchFolder state;
    Populate(dir.Path());
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("list")},
          QStringList{QStringLiteral("list"), QStringLiteral("--json")}}) {
        const Result english = Run(With(dir.Path(), arguments));
        QCOMPARE(english.code, 0);
        QVERIFY(english.out.contains("visible\tfile\t") || english.out.contains("\"visible\""));
        for (const char *language : {"it", "de", "fr:de"}) {
            const Result r = Run(With(dir.Path(), arguments),
                                 Speaking(QLatin1String(language), QString(), state.Path()));
            QCOMPARE(r.code, 0);
            QCOMPARE(r.err, QByteArray());
            QCOMPARE(r.out, english.out);
        }
    }
}
