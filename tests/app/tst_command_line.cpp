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
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // No display, and the X11 plugin asked for: --help and --version must
    // answer without loading it.
    const QString noDisplay = QStringLiteral("xcb");
    const QString version = QStringLiteral("hushtray " HUSHTRAY_VERSION "\n");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << noDisplay << 0
                               << version << QString();
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << noDisplay << 0 << version
                        << QString();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << noDisplay << 0
                            << QStringLiteral("Start at login") << QString();
    QTest::newRow("-h after a Qt option")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-h")}
        << noDisplay << 0 << QStringLiteral("--version") << QString();
    // Everything else is checked once Qt has taken its own options.
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--bogus")} << QStringLiteral("offscreen") << 2 << QString()
        << QStringLiteral("hushtray: Unknown option 'bogus'.\nTry 'hushtray --help'.\n");
    QTest::newRow("argument")
        << QStringList{QStringLiteral("extra")} << QStringLiteral("offscreen") << 2 << QString()
        << QStringLiteral("hushtray: unexpected argument \"extra\".\nTry 'hushtray --help'.\n");
}

void CommandLineTest::answers() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(HUSHTRAY_PATH), arguments);
    QVERIFY(process.waitForFinished(30000));
    const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == exitCode, qPrintable(stdErr));
    if (out.endsWith(QLatin1Char('\n')))
        QCOMPARE(stdOut, out);
    else
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
    if (!err.isEmpty())
        QVERIFY2(stdErr.endsWith(err), qPrintable(stdErr));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
