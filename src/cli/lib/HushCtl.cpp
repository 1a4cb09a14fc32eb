#include "cli/lib/HushCtl.h"

#include "HushtrayVersion.h"
#include "cli/lib/RowCollector.h"
#include "cli/lib/ShellWord.h"
#include "cli/lib/WatchSharing.h"
#include "core/BulkRename.h"
#include "core/DesktopItems.h"
#include "core/DesktopRestore.h"
#include "core/HideAllJournal.h"
#include "core/HideRecord.h"
#include "core/HideRecordError.h"
#include "core/HidingWarnings.h"
#include "core/IconPlaceKeeper.h"
#include "i18n/Translations.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/DesktopFolderError.h"
#include "platform/files/FileNameText.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOException.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <optional>
#include <thread>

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
    //: %1 is the program name (hushctl), %2 what is wrong with the command line.
    PrintError(HushCtl::tr("%1: %2\nTry '%1 --help'.").arg(QLatin1String(programName), message));
    return UsageError;
}

int Failed(const QString &what) {
    PrintError(HushCtl::tr("Error: %1").arg(what));
    return Failure;
}

QString Shown(const QByteArray &name) {
    return FileNameText::Decode(name);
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
    QByteArray text = row.name == FileNameText::Decode(fileName) ? fileName : row.name.toUtf8();
    if (!row.visible && text.startsWith('.') && !text.startsWith(".."))
        text.remove(0, 1);
    return FileNameText::Decode(ShellWord::Quote(text));
}

void Note(const QString &text) {
    PrintError(QStringLiteral("%1: %2").arg(QLatin1String(programName), text));
}

bool IsValidUtf8(const QByteArray &bytes) {
    return FileNameText::IsUtf8(bytes);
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

// The listed entry a NAME stands for: the entry of exactly that name (so a
// hidden file is named unambiguously with its dots), else the entry of its
// other form (with or without the leading dot). To show "a" when both "a"
// and ".a" are there, the visible one is found: it is shown already, and the
// caller says why the hidden one cannot be.
std::shared_ptr<FolderItem> Find(const NameIndex &index, const QByteArray &name) {
    if (const auto exact = index.constFind(name); exact != index.constEnd())
        return exact.value();
    const QByteArray other = DesktopItems::IsHiddenName(name) ? name.mid(1) : '.' + name;
    return index.value(other);
}

// The names of the items that are shown (no leading dot).
std::vector<QByteArray> VisibleNames(const std::vector<std::shared_ptr<FolderItem>> &items) {
    std::vector<QByteArray> names;
    for (const std::shared_ptr<FolderItem> &item : items) {
        if (!DesktopItems::IsHiddenName(item->Name()))
            names.push_back(item->Name());
    }
    return names;
}

class Session {
public:
    Session(QByteArray desktop, bool json, bool force = false)
        : mDesktop(std::move(desktop)), mJson(json), mForce(force) {}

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
                    listable ? HushCtl::tr("there is no item \"%1\" in the Desktop folder \"%2\"; "
                                           "nothing was changed.")
                                   .arg(Shown(name), Shown(mDesktop))
                             : HushCtl::tr("\"%1\" is never listed (names containing \".$\", "
                                           "\".DS_\" or \".app\" are left alone); nothing was "
                                           "changed.")
                                   .arg(Shown(name)));
            }
            items.push_back(std::move(item));
        }
        if (auto stopped = show ? std::nullopt : BeforeHiding())
            return *stopped;
        if (!show)
            IconPlaceKeeper::BeforeHide(mDesktop, VisibleNames(items));
        int code = Success;
        std::vector<QByteArray> changed;
        std::vector<QByteArray> shown;
        for (const std::shared_ptr<FolderItem> &item : items) {
            const QByteArray before = item->Name();
            QString why;
            if (!DesktopItems::SetShown(item, show, &why)) {
                code = Failed(why);
                continue;
            }
            const QByteArray &now = item->Name();
            if (now != before)
                changed.push_back(show ? before : now); // the hidden name
            if (!show)
                continue;
            if (now != before)
                shown.push_back(now);
            if (DesktopItems::IsHiddenName(now)) {
                // "..notes" loses one dot and is ".notes": still hidden.
                code = Failed(HushCtl::tr("\"%1\" is now \"%2\", which is still hidden: its name "
                                          "still begins with a dot.")
                                  .arg(OneLine(Shown(before)), OneLine(Shown(now))));
            } else if (now == before && index.contains('.' + now)) {
                // "show a" with both "a" and ".a": the hidden one stays so.
                code = Failed(HushCtl::tr("\"%1\" is shown already; the hidden item \"%2\" "
                                          "cannot be shown while \"%1\" has its name.")
                                  .arg(OneLine(Shown(now)), OneLine(Shown('.' + now))));
            }
        }
        IconPlaceKeeper::AfterShow(mDesktop, shown);
        // An item hidden or shown by hand is the person's choice: a restore
        // leaves it as it is now.
        ForgetInRecord(changed);
        return code;
    }

    int All(bool show) {
        // Only the items are needed, never their display names.
        mRows.SetDisplayNamesWanted(false);
        if (auto failed = Read())
            return *failed;
        return AllRead(show);
    }

    // As All, on the listing already read.
    int AllRead(bool show) {
        // As the panel's buttons: an empty list leaves nothing to do.
        if (mRows.Rows().empty())
            return Success;
        std::vector<std::shared_ptr<FolderItem>> items;
        items.reserve(mRows.Rows().size());
        for (const RowCollector::Row &row : mRows.Rows())
            items.push_back(row.item);
        BulkRename run(items, show ? BulkRename::Direction::Show : BulkRename::Direction::Hide);
        if (show) {
            // The places of exactly the items this run shows go back.
            std::vector<QByteArray> shown;
            shown.reserve(items.size());
            run.Renamed = [&shown](const FolderItem &item) { shown.push_back(item.Name()); };
            // The record, as large as the Desktop, is read and decoded while
            // the renames go on; under its lock afterwards it is only
            // compared with what was read.
            std::optional<HideRecord> record = RecordToForgetIn();
            std::jthread reader;
            if (record)
                reader = std::jthread([&record] { record->ReadAhead(); });
            run.Run();
            if (reader.joinable())
                reader.join();
            // What Show all showed is the person's choice: the record forgets
            // it, so that it does not grow with every hide-all and show-all,
            // and toggle hides again afterwards rather than restoring nothing.
            if (record)
                ForgetShownInRecord(*record, shown);
            IconPlaceKeeper::AfterShow(mDesktop, shown);
            return Report(run, QString());
        }
        if (auto stopped = BeforeHiding())
            return *stopped;
        IconPlaceKeeper::BeforeHide(mDesktop, VisibleNames(items));
        // The items about to be hidden are recorded before the first rename,
        // so that a restore gives exactly them back whatever ends this run.
        // A record that cannot be written does not stop the hide; Finish
        // writes it then, and says why if it still cannot.
        HideAllJournal journal(QStringLiteral("hide-all"), items);
        journal.WriteAhead();
        journal.Follow(run);
        run.Run();
        const QString notRecorded = journal.Finish();
        return Report(run, notRecorded.isEmpty() ? QString() : notRecorded);
    }

    int Restore(bool verbose) {
        // The listing only tells whether the Desktop folder can be used: the
        // restore finds the recorded items itself.
        mRows.SetDisplayNamesWanted(false);
        if (auto failed = Read())
            return *failed;
        return RestoreRead(verbose);
    }

    // As Restore, once the Desktop folder was read.
    int RestoreRead(bool verbose) {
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
            Note(HushCtl::tr("nothing to restore: no \"Hide all\" is recorded for the "
                             "Desktop folder \"%1\".")
                     .arg(OneLine(Shown(mDesktop))));
            return Success;
        }
        if (verbose) {
            for (const QByteArray &name : outcome.shown)
                Note(HushCtl::tr("shown \"%1\"").arg(OneLine(Shown(name))));
            for (const auto &[name, why] : outcome.skipped)
                Note(HushCtl::tr("skipped \"%1\": %2").arg(OneLine(Shown(name)), SkipReason(why)));
        }
        if (outcome.underWay > 0)
            Note(HushCtl::tr("%n recorded item(s) of a \"Hide all\" still under way were left "
                             "as they are; restore again once it has ended.",
                             nullptr, int(outcome.underWay)));
        IconPlaceKeeper::AfterShow(mDesktop, outcome.shown);
        // Each item left hidden, whatever was asked: they stay recorded.
        for (const DesktopRestore::Failed &failed : outcome.failed)
            PrintError(HushCtl::tr("Error: not shown \"%1\": %2")
                           .arg(OneLine(Shown(failed.name)), OneLine(failed.reason)));
        if (outcome.ok)
            return Success;
        return Failed(outcome.failed.empty()
                          ? outcome.failure
                          : HushCtl::tr("%n recorded item(s) could not be shown; they stay "
                                        "recorded for a later restore.",
                                        nullptr, int(outcome.failed.size())));
    }

    // A restore while a "Hide all" is recorded, else a "Hide all".
    int Toggle(bool verbose) {
        // One listing for both: neither needs display names.
        mRows.SetDisplayNamesWanted(false);
        if (auto failed = Read())
            return *failed;
        bool recorded = false;
        try {
            recorded = HideRecord(mDesktop).Exists();
        } catch (const HideRecordError &e) {
            return Failed(QString::fromUtf8(e.what()));
        }
        return recorded ? RestoreRead(verbose) : AllRead(false);
    }

private:
    //: Why restore left a recorded item as it is, after "skipped "NAME": ".
    static QString SkipReason(DesktopRestore::Skip why) {
        switch (why) {
        case DesktopRestore::Skip::ShownAgain:
            return HushCtl::tr("it was shown again since the \"Hide all\" (or that \"Hide "
                               "all\" ended before hiding it)");
        case DesktopRestore::Skip::Replaced:
            return HushCtl::tr("another item has taken its name since the \"Hide all\"");
        case DesktopRestore::Skip::Gone:
            break;
        }
        return HushCtl::tr("it was renamed or deleted since the \"Hide all\"");
    }

    // One line per item the run left as it was, then the exit code: 1 when
    // anything was left, the file system failed or the record could not be
    // kept.
    static int Report(const BulkRename &run, const QString &notRecorded) {
        for (const BulkRename::Skipped &skipped : run.SkippedItems())
            PrintError(HushCtl::tr("Error: skipped \"%1\": %2")
                           .arg(OneLine(Shown(skipped.name)), OneLine(skipped.reason)));
        if (!run.Failure().isEmpty())
            PrintError(HushCtl::tr("Error: %1").arg(run.Failure()));
        if (!notRecorded.isEmpty())
            PrintError(HushCtl::tr("Error: %1").arg(notRecorded));
        return run.Succeeded() && notRecorded.isEmpty() ? Success : Failure;
    }

    // Drops these hidden names from the record, if one is kept; a record
    // that cannot be changed is said, and changes nothing else.
    void ForgetInRecord(const std::vector<QByteArray> &hiddenNames) const {
        if (hiddenNames.empty())
            return;
        try {
            HideRecord(mDesktop).Forget(hiddenNames);
        } catch (const HideRecordError &e) {
            Note(QString::fromUtf8(e.what()));
        }
    }

    // The record a show-all is to forget its items in: none when nothing is
    // recorded, or when the Desktop folder cannot be told (said).
    std::optional<HideRecord> RecordToForgetIn() const {
        try {
            HideRecord record(mDesktop);
            if (record.Exists())
                return record;
        } catch (const HideRecordError &e) {
            Note(QString::fromUtf8(e.what()));
        }
        return std::nullopt;
    }

    // The same for the items a show-all showed, named as they are now.
    static void ForgetShownInRecord(HideRecord &record, const std::vector<QByteArray> &shownNames) {
        try {
            record.ForgetShown(shownNames);
        } catch (const HideRecordError &e) {
            Note(QString::fromUtf8(e.what()));
        }
    }

    // Before anything is hidden: a Desktop in a folder synced without hidden
    // files stops the command until the person said yes once (in the panel)
    // or --force is given; a desktop that shows hidden files is mentioned.
    std::optional<int> BeforeHiding() const {
        const QString risk = HidingWarnings::SyncRisk(mDesktop);
        if (!risk.isEmpty() && !mForce && !HidingWarnings::HidingConfirmed(mDesktop)) {
            //: %1 says why hiding in this Desktop folder deletes the items elsewhere.
            return Failed(HushCtl::tr("%1 Nothing was hidden. Say yes once to \"Hide all\" in the "
                                      "Hushtray panel, or run the command again with --force.")
                              .arg(risk));
        }
        const QString shown = HidingWarnings::HiddenFilesShown();
        if (!shown.isEmpty())
            Note(shown);
        return std::nullopt;
    }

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
    bool mForce;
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
    Translations::Install();

    QCommandLineParser parser;
    parser.setApplicationDescription(HushCtl::tr(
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
        "  watch-sharing\n"
        "               Stay in the foreground: hide every shown item while the screen\n"
        "               is shared, and show those again 4 s after sharing ends. Needs\n"
        "               PipeWire (exits 1 without it); Ctrl+C stops.\n"
        "\n"
        "Names containing \".$\", \".DS_\" or \".app\" are never listed nor changed.\n"
        "The record of \"Hide all\" is kept per Desktop folder in\n"
        "$XDG_STATE_HOME/hushtray (by default ~/.local/state/hushtray), and so are the\n"
        "icon places of hidden items on desktops that forget them (pcmanfm-qt, xfdesktop).\n"
        "When the desktop shows hidden files, hiding commands say so on standard error.\n"
        "A Desktop inside a Nextcloud or ownCloud folder synced without hidden files\n"
        "is not hidden into (a hidden item would be deleted on the server) until\n"
        "\"Hide all\" in the panel was confirmed once, or --force is given.\n"
        "Exit status: 0 success (also when restore finds nothing recorded: a note on\n"
        "standard error), 1 an operation failed (\"Error\" on standard error), 2 a usage\n"
        "error or a Desktop folder that cannot be used."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        HushCtl::tr("With list: a JSON array of {displayName, fileName, visible, folder}."));
    const QCommandLineOption desktopOption(QStringLiteral("desktop"),
                                           HushCtl::tr("Use the folder <DIR> as the Desktop."),
                                           QStringLiteral("DIR"));
    const QCommandLineOption verboseOption(
        QStringLiteral("verbose"),
        HushCtl::tr("With restore and toggle: say which items were shown and which "
                    "recorded ones were skipped, and why."));
    const QCommandLineOption forceOption(
        QStringLiteral("force"),
        HushCtl::tr("With hide, hide-all and toggle: hide also in a Desktop folder that a "
                    "sync client syncs without hidden files."));
    // Not for people: the bash completion asks for the names it offers.
    QCommandLineOption completionOption(QStringLiteral("completion-names"),
                                        QStringLiteral("Print the file names COMMAND acts on."),
                                        QStringLiteral("COMMAND"));
    completionOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(completionOption);
    parser.addOption(jsonOption);
    parser.addOption(forceOption);
    parser.addOption(desktopOption);
    parser.addOption(verboseOption);
    parser.addPositionalArgument(
        QStringLiteral("command"),
        HushCtl::tr("list, hide, show, hide-all, show-all, restore, toggle or watch-sharing."),
        QStringLiteral("<command>"));
    parser.addPositionalArgument(QStringLiteral("NAME"),
                                 HushCtl::tr("A file name on the Desktop (hide and show)."),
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
        return Usage(
            HushCtl::tr("no command given (list, hide, show, hide-all, show-all, restore, toggle, "
                        "watch-sharing)."));
    const QString command = completing ? QString() : positional.takeFirst();
    QList<QByteArray> names;
    for (const QString &argument : positional)
        names.append(argument.toLatin1());

    QByteArray desktop;
    if (parser.isSet(desktopOption)) {
        desktop = parser.value(desktopOption).toLatin1();
        if (desktop.isEmpty())
            return Usage(HushCtl::tr("--desktop needs a folder."));
    } else {
        desktop = DesktopFolder::Location();
    }
    if (completing) {
        const QString completed = parser.value(completionOption);
        if (!positional.isEmpty() ||
            (completed != QLatin1String("hide") && completed != QLatin1String("show")))
            return Usage(HushCtl::tr("--completion-names takes hide or show, nothing else."));
        return Session(desktop, false).CompletionNames(completed == QLatin1String("show"));
    }
    const bool json = parser.isSet(jsonOption);

    const bool takesNames = command == QLatin1String("hide") || command == QLatin1String("show");
    const bool restores = command == QLatin1String("restore") || command == QLatin1String("toggle");
    const bool watches = command == QLatin1String("watch-sharing");
    const bool known = takesNames || restores || watches || command == QLatin1String("list") ||
                       command == QLatin1String("hide-all") || command == QLatin1String("show-all");
    if (!known)
        return Usage(HushCtl::tr("unknown command \"%1\".").arg(Shown(command.toLatin1())));
    if (json && command != QLatin1String("list"))
        return Usage(HushCtl::tr("--json goes with list only."));
    const bool verbose = parser.isSet(verboseOption);
    if (verbose && !restores)
        return Usage(HushCtl::tr("--verbose goes with restore and toggle only."));
    if (!takesNames && !names.isEmpty())
        //: %1 is a command such as "list"; NAME is the argument's name in the help.
        return Usage(HushCtl::tr("%1 takes no NAME.").arg(command));
    if (takesNames && names.isEmpty())
        return Usage(HushCtl::tr("%1 needs at least one NAME.").arg(command));
    for (const QByteArray &name : names) {
        if (!IsEntryName(name))
            return Usage(HushCtl::tr("\"%1\" is not a file name on the Desktop (a NAME has no "
                                     "\"/\" and is not empty, \".\" or \"..\"); nothing was "
                                     "changed.")
                             .arg(Shown(name)));
    }

    const bool force = parser.isSet(forceOption);
    const bool hides = command == QLatin1String("hide") || command == QLatin1String("hide-all") ||
                       command == QLatin1String("toggle");
    if (force && !hides)
        return Usage(HushCtl::tr("--force goes with hide, hide-all and toggle only."));

    if (watches)
        return WatchSharing::Run(desktop);
    Session session(desktop, json, force);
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
