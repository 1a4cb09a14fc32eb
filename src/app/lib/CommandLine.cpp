#include "app/lib/CommandLine.h"

#include "HushtrayVersion.h"
#include "i18n/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

enum ExitCode : int { Success = 0, UsageError = 2 };

const char *const programName = "hushtray";

void Write(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// The parser knows the same options in both passes, so --help describes what
// the second pass accepts.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;

    Parser() : help(parser.addHelpOption()), version(parser.addVersionOption()) {
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine",
            "Hides and shows the items on your Desktop from the system tray.\n"
            "Without options, puts its eye in the tray; its context menu has \"Check for\n"
            "updates\", \"Start at login\", \"Open Hushtray\" and \"Quit Hushtray\".\n"
            "Qt's own options (-platform NAME, -display DISPLAY, ...) are accepted too.\n"
            "hushctl does the same from the command line."));
    }
};

} // namespace

std::optional<int> CommandLine::AnswerBeforeStart(int argc, char **argv) {
    // Qt's own options are not known yet, so only the two answers are looked
    // for here; the full check waits for RejectLeftOver().
    bool asked = false;
    for (int i = 1; i < argc && !asked; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--")
            break;
        asked = argument == "-h" || argument == "--help" || argument == "-?" ||
                argument == "--help-all" || argument == "-v" || argument == "--version";
    }
    if (!asked)
        return std::nullopt;

    // A core application gives the parser the program's name and arguments
    // without loading a platform plugin.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(programName));
    QCoreApplication::setApplicationVersion(QStringLiteral(HUSHTRAY_VERSION));
    // The help in the person's language, Qt's own lines ("Usage:") too; the
    // translators go before the core application does.
    Translations::Install();
    Parser p;
    p.parser.parse(QCoreApplication::arguments());
    if (p.parser.isSet(p.help) || p.parser.isSet(QStringLiteral("help-all"))) {
        const QString help = p.parser.helpText();
        Translations::Uninstall();
        Write(stdout, help);
        return Success;
    }
    Translations::Uninstall();
    Write(stdout, QStringLiteral("%1 %2\n").arg(QLatin1String(programName),
                                                QCoreApplication::applicationVersion()));
    return Success;
}

std::optional<int> CommandLine::RejectLeftOver() {
    Parser p;
    QString error;
    if (!p.parser.parse(QCoreApplication::arguments()))
        error = p.parser.errorText();
    else if (!p.parser.positionalArguments().isEmpty())
        error = QCoreApplication::translate("CommandLine", "unexpected argument \"%1\".")
                    .arg(p.parser.positionalArguments().constFirst());
    if (error.isEmpty())
        return std::nullopt;
    Write(stderr, QCoreApplication::translate("CommandLine", "%1: %2\nTry '%1 --help'.\n")
                      .arg(QLatin1String(programName), error));
    return UsageError;
}
