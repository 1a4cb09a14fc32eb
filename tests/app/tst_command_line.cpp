/*
 * Runs the built program as a child process and checks its exit code, standard output and standard
 * error. answers_data lists the cases as rows. answers runs each row in a copied environment with
 * both display variables removed, a forced Qt platform plugin and an untranslated locale unless
 * the row names a language. The xcb rows have no display to connect to, so they pass only if the
 * program answers before the plugin is loaded.
 */
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

// hushtray's own command line, run as a user runs it.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

void CommandLineTest::answers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("exitCode");
    // out is matched exactly when it ends with a newline and as a substring otherwise; err must be
    // the end of standard error and is ignored when empty.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("language");

    // No display, and the X11 plugin asked for: --help and --version must
    // answer without loading it.
    const QString noDisplay = QStringLiteral("xcb");
    // The version line ends in a newline, so answers compares the whole of standard output against
    // it.
    const QString version = QStringLiteral("hushtray " HUSHTRAY_VERSION "\n");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << noDisplay << 0
                               << version << QString() << QString();
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << noDisplay << 0 << version
                        << QString() << QString();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << noDisplay << 0
                            << QStringLiteral("Start at login") << QString() << QString();
    // A Qt option comes before -h here; the help must still be printed, and it must mention
    // --version.
    QTest::newRow("-h after a Qt option")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-h")}
        << noDisplay << 0 << QStringLiteral("--version") << QString() << QString();
    // Everything else is checked once Qt has taken its own options.
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--bogus")} << QStringLiteral("offscreen") << 2 << QString()
        << QStringLiteral("hushtray: Unknown option 'bogus'.\nTry 'hushtray --help'.\n")
        << QString();
    // Error rows use the offscreen plugin, which needs no display, and exit with code 2 and a hint
    // to run --help.
    QTest::newRow("argument")
        << QStringList{QStringLiteral("extra")} << QStringLiteral("offscreen") << 2 << QString()
        << QStringLiteral("hushtray: unexpected argument \"extra\".\nTry 'hushtray --help'.\n")
        << QString();

    // In the person's language, before the display is reached: Hushtray's
    // own lines from its catalog, Qt's ("Usage:") from Qt's.
    const QStringList help{QStringLiteral("--help")};
    // Each translated row looks for one quoted help line from the application's catalog.
    QTest::newRow("--help, Italian")
        << help << noDisplay << 0 << QStringLiteral("\"Avvia all'accesso\"") << QString()
        << QStringLiteral("it");
    // This row checks the usage line, which comes from Qt's catalog rather than the application's.
    QTest::newRow("--help, Italian, Qt's lines")
        << help << noDisplay << 0 << QStringLiteral("hushtray [opzioni]") << QString()
        << QStringLiteral("it");
    QTest::newRow("--help, German")
        << help << noDisplay << 0 << QStringLiteral("„Beim Anmelden starten“") << QString()
        << QStringLiteral("de");
    QTest::newRow("--help, German, Qt's lines")
        << help << noDisplay << 0 << QStringLiteral("hushtray [Optionen]") << QString()
        << QStringLiteral("de");
    // The version line is the same in German.
    QTest::newRow("--version, German") << QStringList{QStringLiteral("--version")} << noDisplay << 0
                                       << version << QString() << QStringLiteral("de");
    QTest::newRow("argument, Italian")
        << QStringList{QStringLiteral("extra")} << QStringLiteral("offscreen") << 2 << QString()
        << QStringLiteral("hushtray: argomento inatteso \"extra\".\nProvare 'hushtray --help'.\n")
        << QStringLiteral("it");
    // German puts the argument in „ “ quotes, so the exact suffix check also compares the
    // translated punctuation.
    QTest::newRow("argument, German")
        << QStringList{QStringLiteral("extra")} << QStringLiteral("offscreen") << 2 << QString()
        << QStringLiteral("hushtray: unerwartetes Argument „extra“.\nVersuchen Sie 'hushtray "
                          "--help'.\n")
        << QStringLiteral("de");
}

void CommandLineTest::answers() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, language);

    // The whole test environment is copied, then both display variables are removed so no X11 or
    // Wayland server can be reached.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // English unless the row asks for a language, whatever the machine's is.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    // LANG selects an untranslated locale, so a row's language can only come from the LANGUAGE
    // variable set below.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    if (!language.isEmpty())
        environment.insert(QStringLiteral("LANGUAGE"), language);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(HUSHTRAY_PATH), arguments);
    // A hang fails here after 30 seconds instead of stalling the test run; waitForFinished also
    // returns false if the program never started.
    QVERIFY(process.waitForFinished(30000));
    const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
    // A crash fails before the exit code is looked at; a wrong exit code prints standard error.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == exitCode, qPrintable(stdErr));
    // For example, the version rows end in a newline and need an exact match, while "Start at
    // login" has none and only has to appear somewhere in the output.
    if (out.endsWith(QLatin1Char('\n')))
        QCOMPARE(stdOut, out);
    else
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
    // endsWith allows other lines before the program's own message, as long as that message comes
    // last.
    if (!err.isEmpty())
        QVERIFY2(stdErr.endsWith(err), qPrintable(stdErr));
}

// The test process itself needs no display; only the child program is given a platform.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
