#include "app/lib/SingleInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// The lock and the socket of one instance per session, in a scratch runtime
// folder. Starts of the real program are in tests/e2e/e2e_single_instance.sh.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void onlyTheOpenRequestIsAnswered_data();
    void onlyTheOpenRequestIsAnswered();
    void aStaleLockAndSocketDoNotBlock();
    void otherSessionsDoNotMeet();

private:
    std::unique_ptr<QTemporaryDir> mFolder;
};

void SingleInstanceTest::init() {
    mFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(mFolder->isValid());
}

void SingleInstanceTest::onlyTheOpenRequestIsAnswered_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("opens");
    QTest::newRow("open") << QByteArray("open\n") << true;
    QTest::newRow("open in pieces") << QByteArray("op") << true;
    QTest::newRow("other word") << QByteArray("quit\n") << false;
    QTest::newRow("open with more") << QByteArray("open; rm -rf ~\n") << false;
    QTest::newRow("long line") << QByteArray(4096, 'o') << false;
}

void SingleInstanceTest::onlyTheOpenRequestIsAnswered() {
    QFETCH(QByteArray, request);
    QFETCH(bool, opens);
    SingleInstance first(mFolder->path(), QStringLiteral("hushtray-test"));
    QCOMPARE(first.Claim(0), SingleInstance::Outcome::First);
    QSignalSpy opened(&first, &SingleInstance::OpenRequested);

    QLocalSocket client;
    client.connectToServer(first.SocketPath());
    QVERIFY(client.waitForConnected(2000));
    client.write(request);
    if (request == "op") {
        QTest::qWait(50);
        client.write("en\n");
    }
    QTRY_VERIFY(client.state() == QLocalSocket::UnconnectedState || client.bytesAvailable() > 0);
    QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(client.readAll(), opens ? QByteArray("ok\n") : QByteArray());
    QCOMPARE(opened.count(), opens ? 1 : 0);
}

void SingleInstanceTest::aStaleLockAndSocketDoNotBlock() {
    SingleInstance crashed(mFolder->path(), QStringLiteral("hushtray-test"));
    // What a run killed with SIGKILL leaves: a lock naming a process that is
    // gone and a socket file nobody listens on.
    {
        QFile lock(crashed.LockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("2147483600\nhushtray\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        QFile socket(crashed.SocketPath());
        QVERIFY(socket.open(QIODevice::WriteOnly));
    }
    SingleInstance next(mFolder->path(), QStringLiteral("hushtray-test"));
    QCOMPARE(next.Claim(2000), SingleInstance::Outcome::First);
    QSignalSpy opened(&next, &SingleInstance::OpenRequested);
    QLocalSocket client;
    client.connectToServer(next.SocketPath());
    QVERIFY(client.waitForConnected(2000));
    client.write("open\n");
    QTRY_COMPARE(opened.count(), 1);
}

void SingleInstanceTest::otherSessionsDoNotMeet() {
    SingleInstance mine(mFolder->path(), QStringLiteral("hushtray-test-a"));
    QCOMPARE(mine.Claim(0), SingleInstance::Outcome::First);
    SingleInstance other(mFolder->path(), QStringLiteral("hushtray-test-b"));
    QCOMPARE(other.Claim(0), SingleInstance::Outcome::First);

    // The default name tells sessions and displays apart.
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray session = qgetenv("XDG_SESSION_ID");
    qputenv("XDG_SESSION_ID", "1");
    qputenv("DISPLAY", ":0");
    const QString one = SingleInstance::DefaultName();
    qputenv("XDG_SESSION_ID", "2");
    const QString two = SingleInstance::DefaultName();
    qputenv("XDG_SESSION_ID", "1");
    qputenv("DISPLAY", ":1");
    const QString three = SingleInstance::DefaultName();
    qputenv("XDG_SESSION_ID", session);
    qputenv("DISPLAY", display);
    QVERIFY(one != two && one != three && two != three);
    QVERIFY(one.startsWith(QStringLiteral("hushtray-%1-").arg(::getuid())));
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
