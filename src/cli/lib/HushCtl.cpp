#include "cli/lib/HushCtl.h"

#include "HushtrayVersion.h"
#include "cli/lib/RowCollector.h"
#include "cli/lib/ShellWord.h"
#include "core/DesktopItems.h"
#include "core/DesktopRestore.h"
#include "core/HideRecord.h"
#include "core/HideRecordError.h"
#include "platform/DesktopFolder.h"
#include "platform/DesktopFolderError.h"
#include "platform/FolderItem.h"
#include "platform/IOException.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <optional>

namespace {

enum ExitCode : int { Success = 0, Failure = 1, UsageError = 2 };

const char *const programName = "hushctl";

void Write(std::FILE *stream, const QByteArray &text) {
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
    std::fflush(stream);
}

void Print(const QString &text) {
    Write(stdout, text.toUtf8());
}

void PrintError(const QString &text) {
    Write(stderr, text.toUtf8() + '\n');
}

int Usage(const QString &message) {
    PrintError(QStringLiteral("%1: %2\nTry '%1 --help'.").arg(QLatin1String(programName), message));
    return UsageError;
}

int Failed(const QString &what) {
    PrintError(QStringLiteral("Error: ") + what);
    return Failure;
}

QString Shown(const QByteArray &name) {
    return QFile::decodeName(name);
}

// One line per entry, and no name may drive the terminal.
QString OneLine(QString text) {
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QChar(0xFFFD);
    }
    return text;
}

// The name of a row as the list shows it, a hidden one without its dot: the
// file name itself (its exact bytes), or the name a launcher gives itself.
// Written as one shell word, so that it can be pasted onto a command line.
// A hidden name that starts with a dot even without its hiding dot ("..notes")
// is written whole: ".notes" would name another item.
QString RowText(const RowCollector::Row &row) {
    const QByteArray &fileName = row.item->Name();
    QByteArray text = row.name == QFile::decodeName(fileName) ? fileName : row.name.toUtf8();
    if (!row.visible && text.startsWith('.') && !text.startsWith(".."))
        text.remove(0, 1);
    return QString::fromUtf8(ShellWord::Quote(text));
}

void Note(const QString &text) {
    PrintError(QStringLiteral("%1: %2").arg(QLatin1String(programName), text));
}

bool IsValidUtf8(const QByteArray &bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

QJsonObject JsonOf(const RowCollector::Row &row) {
    const QByteArray &fileName = row.item->Name();
    QJsonObject object{{QStringLiteral("displayName"), row.name},
                       {QStringLiteral("fileName"), Shown(fileName)},
                       {QStringLiteral("visible"), row.visible},
                       {QStringLiteral("folder"), row.isFolder}};
    // A name that is not valid UTF-8 cannot be told exactly in JSON text.
    if (!IsValidUtf8(fileName))
        object.insert(QStringLiteral("fileNameBase64"), QString::fromLatin1(fileName.toBase64()));
    return object;
}

// A NAME names an entry of the Desktop folder itself, nothing else.
bool IsEntryName(const QByteArray &name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/');
}

// The listed entries by file name, so that each NAME is found at once: hide
// or show with k NAMEs on a Desktop of N entries costs N + k, not N * k.
using NameIndex = QHash<QByteArray, std::shared_ptr<FolderItem>>;

NameIndex IndexOf(const std::vector<RowCollector::Row> &rows) {
    NameIndex index;
    index.reserve(qsizetype(rows.size()));
    for (const RowCollector::Row &row : rows)
        index.insert(row.item->Name(), row.item);
    return index;
}

// The listed entry a NAME stands for: the entry of exactly that name, else
// the entry of its other form (with or without the leading dot).
std::shared_ptr<FolderItem> Find(const NameIndex &index, const QByteArray &name) {
    if (const auto exact = index.constFind(name); exact != index.constEnd())
        return exact.value();
    const QByteArray other = DesktopItems::IsHiddenName(name) ? name.mid(1) : '.' + name;
    return index.value(other);
}

class Session {
public:
    Session(QByteArray desktop, bool json) : mDesktop(std::move(desktop)), mJson(json) {}

    int List() {
        if (auto failed = Read())
            return *failed;
        if (mJson) {
            QJsonArray array;
            for (const RowCollector::Row &row : mRows.Rows())
                array.append(JsonOf(row));
            Write(stdout, QJsonDocument(array).toJson(QJsonDocument::Indented));
            return Success;
        }
        QString out;
        for (const RowCollector::Row &row : mRows.Rows()) {
            out += QLatin1String(row.visible ? "visible" : "hidden") + QLatin1Char('\t') +
                   QLatin1String(row.isFolder ? "folder" : "file") + QLatin1Char('\t') +
                   RowText(row) + QLatin1Char('\n');
        }
        Print(out);
        return Success;
    }

    // The exact file names of the items that hide (show false) or show would
    // change, each ended by a "/", the one character besides NUL that no file
    // name holds: what the bash completion offers. (A shell keeps every byte
    // of a command's output but NUL, so no process substitution is needed to
    // read the names.)
    int CompletionNames(bool show) {
        mRows.SetDisplayNamesWanted(false);
        if (auto failed = Read())
            return *failed;
        QByteArray out;
        for (const RowCollector::Row &row : mRows.Rows()) {
            if (row.visible != show)
                out += row.item->Name() + '/';
        }
        Write(stdout, out);
        return Success;
    }

    int SetShown(const QList<QByteArray> &names, bool show) {
        // NAMEs are file names: display names are never looked at.
        mRows.SetDisplayNamesWanted(false);
        if (auto failed = Read())
            return *failed;
        // Every NAME is found before anything is renamed.
        const NameIndex index = IndexOf(mRows.Rows());
        std::vector<std::shared_ptr<FolderItem>> items;
        items.reserve(std::size_t(names.size()));
        for (const QByteArray &name : names) {
            std::shared_ptr<FolderItem> item = Find(index, name);
            if (!item) {
                const bool listable = DesktopItems::IsListedName(name);
                return Failed(
                    listable
                        ? QStringLiteral("there is no item \"%1\" in the Desktop folder \"%2\"; "
                                         "nothing was changed.")
                              .arg(Shown(name), Shown(mDesktop))
                        : QStringLiteral("\"%1\" is never listed (names containing \".$\", "
                                         "\".DS_\" or \".app\" are left alone); nothing was "
                                         "changed.")
                              .arg(Shown(name)));
            }
            items.push_back(std::move(item));
        }
        for (const std::shared_ptr<FolderItem> &item : items) {
            QString why;
            if (!DesktopItems::SetShown(item, show, &why))
                return Failed(why);
        }
        return Success;
    }

    int All(bool show) {
        // Only the items are needed, never their display names.
        mRows.SetDisplayNamesWanted(false);
        if (auto failed = Read())
            return *failed;
        // As the panel's buttons: an empty list leaves nothing to do.
        if (mRows.Rows().empty())
            return Success;
        std::vector<std::shared_ptr<FolderItem>> items;
        items.reserve(mRows.Rows().size());
        for (const RowCollector::Row &row : mRows.Rows())
            items.push_back(row.item);
        QString why;
        if (show)
            return DesktopItems::ShowAll(items, &why) ? Success : Failed(why);
        // Whatever this Hide all renames is recorded, also when it stops at a
        // failure, so that a restore can give exactly those items back.
        std::vector<QByteArray> hidden;
        const bool done = DesktopItems::HideAll(
            items, [&hidden](const QByteArray &name) { hidden.push_back(name); }, &why);
        QString notRecorded;
        try {
            HideRecord(mDesktop).Add(hidden);
        } catch (const HideRecordError &e) {
            notRecorded = QString::fromUtf8(e.what());
        }
        if (!done) {
            if (!notRecorded.isEmpty())
                PrintError(QStringLiteral("Error: ") + notRecorded);
            return Failed(why);
        }
        return notRecorded.isEmpty() ? Success : Failed(notRecorded);
    }

    int Restore(bool verbose) {
        if (auto failed = Read())
            return *failed;
        DesktopRestore::Outcome outcome;
        try {
            HideRecord record(mDesktop);
            outcome = DesktopRestore::Run(record);
        } catch (const HideRecordError &e) {
            return Failed(QString::fromUtf8(e.what()));
        } catch (const DesktopFolderError &e) {
            Note(QString::fromUtf8(e.what()));
            return UsageError;
        }
        if (!outcome.recorded) {
            Note(QStringLiteral("nothing to restore: no \"Hide all\" is recorded for the "
                                "Desktop folder \"%1\".")
                     .arg(OneLine(Shown(mDesktop))));
            return Success;
        }
        if (verbose) {
            for (const QByteArray &name : outcome.shown)
                Note(QStringLiteral("shown \"%1\"").arg(OneLine(Shown(name))));
            for (const auto &[name, why] : outcome.skipped) {
                Note(QStringLiteral("skipped \"%1\": %2")
                         .arg(OneLine(Shown(name)),
                              why == DesktopRestore::Skip::ShownAgain
                                  ? QStringLiteral("it was shown again since the \"Hide all\"")
                                  : QStringLiteral("it was renamed or deleted since the "
                                                   "\"Hide all\"")));
            }
        }
        return outcome.ok ? Success : Failed(outcome.failure);
    }

    // A restore while a "Hide all" is recorded, else a "Hide all".
    int Toggle(bool verbose) {
        if (auto failed = Read())
            return *failed;
        bool recorded = false;
        try {
            recorded = HideRecord(mDesktop).Exists();
        } catch (const HideRecordError &e) {
            return Failed(QString::fromUtf8(e.what()));
        }
        return recorded ? Restore(verbose) : All(false);
    }

private:
    // Lists the Desktop folder; an exit code when it cannot be used.
    std::optional<int> Read() {
        try {
            DesktopItems::FillList(mRows, mDesktop);
        } catch (const DesktopFolderError &e) {
            PrintError(QStringLiteral("%1: %2").arg(QLatin1String(programName),
                                                    QString::fromUtf8(e.what())));
            return UsageError;
        } catch (const IOException &e) {
            PrintError(QStringLiteral("%1: %2").arg(QLatin1String(programName),
                                                    QString::fromUtf8(e.what())));
            return UsageError;
        }
        return std::nullopt;
    }

    QByteArray mDesktop;
    bool mJson;
    RowCollector mRows;
};

} // namespace

int HushCtl::Run(int argc, char **argv) {
    // Arguments are kept as bytes: Latin-1 maps every byte to one character
    // and back, so a NAME that is not valid text reaches the disk unchanged.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLatin1(argv[i]));

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(programName));
    QCoreApplication::setApplicationVersion(QStringLiteral(HUSHTRAY_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Hides and shows the items on your Desktop by adding or removing a leading \".\" on "
        "their file names.\n"
        "\n"
        "Commands:\n"
        "  list         One line per Desktop item: visible or hidden, file or folder, name\n"
        "               (quoted as the shell reads it where it needs to be).\n"
        "  hide NAME... Hide the named items (NAME with or without its leading dot).\n"
        "  show NAME... Show the named items.\n"
        "  hide-all     Hide every listed item, recording which ones it hid.\n"
        "  show-all     Show every listed item.\n"
        "  restore      Show again exactly the items the recorded \"Hide all\" runs hid\n"
        "               (items hidden before stay hidden), then forget the record.\n"
        "  toggle       restore when a \"Hide all\" is recorded, else hide-all.\n"
        "\n"
        "Names containing \".$\", \".DS_\" or \".app\" are never listed nor changed.\n"
        "The record of \"Hide all\" is kept per Desktop folder in\n"
        "$XDG_STATE_HOME/hushtray (by default ~/.local/state/hushtray).\n"
        "Exit status: 0 success (also when restore finds nothing recorded: a note on\n"
        "standard error), 1 an operation failed (\"Error\" on standard error), 2 a usage\n"
        "error or a Desktop folder that cannot be used."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("With list: a JSON array of {displayName, fileName, visible, folder}."));
    const QCommandLineOption desktopOption(QStringLiteral("desktop"),
                                           QStringLiteral("Use the folder <DIR> as the Desktop."),
                                           QStringLiteral("DIR"));
    const QCommandLineOption verboseOption(
        QStringLiteral("verbose"),
        QStringLiteral("With restore and toggle: say which items were shown and which "
                       "recorded ones were skipped, and why."));
    // Not for people: the bash completion asks for the names it offers.
    QCommandLineOption completionOption(QStringLiteral("completion-names"),
                                        QStringLiteral("Print the file names COMMAND acts on."),
                                        QStringLiteral("COMMAND"));
    completionOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(completionOption);
    parser.addOption(jsonOption);
    parser.addOption(desktopOption);
    parser.addOption(verboseOption);
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("list, hide, show, hide-all, show-all, restore or toggle."),
        QStringLiteral("<command>"));
    parser.addPositionalArgument(QStringLiteral("NAME"),
                                 QStringLiteral("A file name on the Desktop (hide and show)."),
                                 QStringLiteral("[NAME...]"));

    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        Print(parser.helpText());
        return Success;
    }
    if (parser.isSet(versionOption)) {
        Print(QStringLiteral("%1 %2\n").arg(QLatin1String(programName),
                                            QCoreApplication::applicationVersion()));
        return Success;
    }

    QStringList positional = parser.positionalArguments();
    const bool completing = parser.isSet(completionOption);
    if (positional.isEmpty() && !completing)
        return Usage(QStringLiteral(
            "no command given (list, hide, show, hide-all, show-all, restore, toggle)."));
    const QString command = completing ? QString() : positional.takeFirst();
    QList<QByteArray> names;
    for (const QString &argument : positional)
        names.append(argument.toLatin1());

    QByteArray desktop;
    if (parser.isSet(desktopOption)) {
        desktop = parser.value(desktopOption).toLatin1();
        if (desktop.isEmpty())
            return Usage(QStringLiteral("--desktop needs a folder."));
    } else {
        desktop = DesktopFolder::Location();
    }
    if (completing) {
        const QString completed = parser.value(completionOption);
        if (!positional.isEmpty() ||
            (completed != QLatin1String("hide") && completed != QLatin1String("show")))
            return Usage(QStringLiteral("--completion-names takes hide or show, nothing else."));
        return Session(desktop, false).CompletionNames(completed == QLatin1String("show"));
    }
    const bool json = parser.isSet(jsonOption);

    const bool takesNames = command == QLatin1String("hide") || command == QLatin1String("show");
    const bool restores = command == QLatin1String("restore") || command == QLatin1String("toggle");
    const bool known = takesNames || restores || command == QLatin1String("list") ||
                       command == QLatin1String("hide-all") || command == QLatin1String("show-all");
    if (!known)
        return Usage(QStringLiteral("unknown command \"%1\".").arg(Shown(command.toLatin1())));
    if (json && command != QLatin1String("list"))
        return Usage(QStringLiteral("--json goes with list only."));
    const bool verbose = parser.isSet(verboseOption);
    if (verbose && !restores)
        return Usage(QStringLiteral("--verbose goes with restore and toggle only."));
    if (!takesNames && !names.isEmpty())
        return Usage(QStringLiteral("%1 takes no NAME.").arg(command));
    if (takesNames && names.isEmpty())
        return Usage(QStringLiteral("%1 needs at least one NAME.").arg(command));
    for (const QByteArray &name : names) {
        if (!IsEntryName(name))
            return Usage(QStringLiteral("\"%1\" is not a file name on the Desktop (a NAME has no "
                                        "\"/\" and is not empty, \".\" or \"..\"); nothing was "
                                        "changed.")
                             .arg(Shown(name)));
    }

    Session session(desktop, json);
    if (command == QLatin1String("list"))
        return session.List();
    if (takesNames)
        return session.SetShown(names, command == QLatin1String("show"));
    if (command == QLatin1String("restore"))
        return session.Restore(verbose);
    if (command == QLatin1String("toggle"))
        return session.Toggle(verbose);
    return session.All(command == QLatin1String("show-all"));
}
