#include "app/lib/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <future>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The variables the default folder is chosen from, put back as they were
// when the test ends.
class SavedEnvironment {
public:
    SavedEnvironment() {
        for (const char *name : kNames)
            mValues.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    ~SavedEnvironment() {
        for (const Value &value : mValues) {
            if (value.set)
                qputenv(value.name, value.contents);
            else
                qunsetenv(value.name);
        }
    }
    SavedEnvironment(const SavedEnvironment &) = delete;
    SavedEnvironment &operator=(const SavedEnvironment &) = delete;

private:
    static constexpr const char *kNames[] = {"HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"};
    struct Value {
        const char *name;
        bool set;
        QByteArray contents;
    };
    std::vector<Value> mValues;
};

bool IsRoot() {
    return ::geteuid() == 0;
}

// Gives path to the user "nobody", as another user's own folder would be.
bool GiveAway(const QString &path) {
    return ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

QString UserName() {
    const passwd *entry = ::getpwuid(::geteuid());
    return entry != nullptr ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

int OpenCount(const std::vector<std::unique_ptr<QLocalSocket>> &clients) {
    return static_cast<int>(std::count_if(clients.begin(), clients.end(), [](const auto &client) {
        return client->state() == QLocalSocket::ConnectedState;
    }));
}

} // namespace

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
    void theDefaultFolderIsOneNoOtherUserMade_data();
    void theDefaultFolderIsOneNoOtherUserMade();
    void idleClientsCannotHoldTheSocket();
    void anUnfinishedRequestIsDropped_data();
    void anUnfinishedRequestIsDropped();
    void aLongFolderPathStillMeets();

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

void SingleInstanceTest::theDefaultFolderIsOneNoOtherUserMade_data() {
    // runtime: what XDG_RUNTIME_DIR names; state: what is already where the
    // state folder keeps the lock; uses: the folder chosen ("runtime",
    // "state" or none); note: what standard error is told, once.
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("uses");
    QTest::addColumn<QString>("note");
    QTest::newRow("no runtime folder") << "unset"
                                       << "nothing"
                                       << "state"
                                       << "";
    QTest::newRow("own runtime folder") << "own"
                                        << "nothing"
                                        << "runtime"
                                        << "";
    QTest::newRow("runtime folder of another user") << "foreign"
                                                    << "nothing"
                                                    << "state"
                                                    << "XDG_RUNTIME_DIR.*belongs to.*not used";
    QTest::newRow("runtime folder is a link") << "link"
                                              << "nothing"
                                              << "state"
                                              << "XDG_RUNTIME_DIR.*symbolic link.*not used";
    QTest::newRow("runtime folder open to others") << "open"
                                                   << "nothing"
                                                   << "state"
                                                   << "XDG_RUNTIME_DIR.*other users.*not used";
    QTest::newRow("relative runtime folder") << "relative"
                                             << "nothing"
                                             << "state"
                                             << "XDG_RUNTIME_DIR.*absolute.*not used";
    QTest::newRow("state folder taken by a link") << "unset"
                                                  << "link"
                                                  << ""
                                                  << "symbolic link.*not used";
    QTest::newRow("state folder of another user") << "unset"
                                                  << "foreign"
                                                  << ""
                                                  << "belongs to.*not used";
}

void SingleInstanceTest::theDefaultFolderIsOneNoOtherUserMade() {
    QFETCH(QString, runtime);
    QFETCH(QString, state);
    QFETCH(QString, uses);
    QFETCH(QString, note);
    if (!IsRoot() && state == QLatin1String("foreign"))
        QSKIP("only root can give a folder to another user");
    const SavedEnvironment saved;
    const QString scratch = mFolder->path();
    const QString home = scratch + QStringLiteral("/home");
    const QString stateHome = home + QStringLiteral("/.local/state");
    const QString own = scratch + QStringLiteral("/own-runtime");
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(own));
    QVERIFY(QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome));

    // What another user left in the temporary folder: the folders where Qt
    // and the program used to look when the session has no runtime folder,
    // made first under the names this user would get. Root gives them to
    // another user; anyone can put links there.
    const QString temporary = scratch + QStringLiteral("/tmp");
    QVERIFY(QDir().mkpath(temporary));
    QVERIFY(::chmod(QFile::encodeName(temporary).constData(), 01777) == 0);
    qputenv("TMPDIR", QFile::encodeName(temporary));
    for (const QString &name :
         {QStringLiteral("runtime-") + UserName(), QStringLiteral("hushtray-%1").arg(::getuid())}) {
        const QString planted = temporary + QLatin1Char('/') + name;
        if (IsRoot()) {
            QVERIFY(QDir().mkdir(planted));
            QVERIFY(GiveAway(planted));
        } else {
            QVERIFY(QFile::link(scratch, planted));
        }
    }

    if (runtime == QLatin1String("unset")) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else if (runtime == QLatin1String("own")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));
    } else if (runtime == QLatin1String("foreign")) {
        // Root gives a private folder away; to anyone else "/" is root's.
        QString foreign = QStringLiteral("/");
        if (IsRoot()) {
            foreign = scratch + QStringLiteral("/foreign-runtime");
            QVERIFY(QDir().mkdir(foreign));
            QVERIFY(QFile::setPermissions(foreign,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QVERIFY(GiveAway(foreign));
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(foreign));
    } else if (runtime == QLatin1String("link")) {
        const QString link = scratch + QStringLiteral("/runtime-link");
        QVERIFY(QFile::link(own, link));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(link));
    } else if (runtime == QLatin1String("open")) {
        QVERIFY(::chmod(QFile::encodeName(own).constData(), 0755) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));
    } else {
        qputenv("XDG_RUNTIME_DIR", "run/user");
    }

    const QString stateFolder = stateHome + QStringLiteral("/hushtray/instance");
    if (state != QLatin1String("nothing")) {
        QVERIFY(QDir().mkpath(stateHome + QStringLiteral("/hushtray")));
        if (state == QLatin1String("link")) {
            QVERIFY(QFile::link(own, stateFolder));
        } else {
            QVERIFY(QDir().mkdir(stateFolder));
            QVERIFY(GiveAway(stateFolder));
        }
    }

    // What was found is said once, and nothing else is.
    if (!note.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(note));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    const QString folder = SingleInstance::DefaultFolder();

    const QString expected = uses == QLatin1String("runtime") ? own
                             : uses == QLatin1String("state") ? stateFolder
                                                              : QString();
    QCOMPARE(folder, expected);
    SingleInstance first(folder, QStringLiteral("hushtray-test"));
    SingleInstance later(folder, QStringLiteral("hushtray-test"));
    if (expected.isEmpty()) {
        QCOMPARE(first.Claim(0), SingleInstance::Outcome::Unavailable);
        return;
    }
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_uid, ::geteuid());
    QCOMPARE(info.st_mode & 0777, 0700U);
    // A later start finds the first one's lock there.
    QCOMPARE(first.Claim(0), SingleInstance::Outcome::First);
    QCOMPARE(later.Claim(0), SingleInstance::Outcome::NoAnswer);
}

void SingleInstanceTest::idleClientsCannotHoldTheSocket() {
    SingleInstance first(mFolder->path(), QStringLiteral("hushtray-test"));
    QCOMPARE(first.Claim(0), SingleInstance::Outcome::First);
    QSignalSpy opened(&first, &SingleInstance::OpenRequested);

    // A flood of clients that connect and say nothing: each one the program
    // kept would hold one of its file descriptors.
    constexpr int kFlood = 40;
    constexpr int kKeptAtMost = 8;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int i = 0; i < kFlood; ++i) {
        flood.push_back(std::make_unique<QLocalSocket>());
        flood.back()->connectToServer(first.SocketPath());
        QVERIFY(flood.back()->waitForConnected(2000));
    }
    // A few are kept a short while; the rest are closed at once.
    QTRY_VERIFY_WITH_TIMEOUT(OpenCount(flood) <= kKeptAtMost, 1000);
    if (clock.elapsed() < 1500)
        QVERIFY(OpenCount(flood) > 0);
    // Those kept go too, as they never asked for anything.
    QTRY_COMPARE_WITH_TIMEOUT(OpenCount(flood), 0, 5000);
    QCOMPARE(opened.count(), 0);

    // Every place is free again: a start is answered.
    QLocalSocket client;
    client.connectToServer(first.SocketPath());
    QVERIFY(client.waitForConnected(2000));
    client.write("open\n");
    QTRY_COMPARE(opened.count(), 1);
    QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(client.readAll(), QByteArray("ok\n"));
}

void SingleInstanceTest::anUnfinishedRequestIsDropped_data() {
    // The pieces a client sends, one every pauseMs.
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("nothing") << QByteArrayList() << 0;
    QTest::newRow("half a request") << QByteArrayList{"op"} << 0;
    // The whole request must come in time, not only each byte.
    QTest::newRow("a byte at a time, slowly") << QByteArrayList{"o", "p", "e", "n", "\n"} << 900;
}

void SingleInstanceTest::anUnfinishedRequestIsDropped() {
    QFETCH(QByteArrayList, pieces);
    QFETCH(int, pauseMs);
    SingleInstance first(mFolder->path(), QStringLiteral("hushtray-test"));
    QCOMPARE(first.Claim(0), SingleInstance::Outcome::First);
    QSignalSpy opened(&first, &SingleInstance::OpenRequested);

    QElapsedTimer clock;
    clock.start();
    QLocalSocket client;
    client.connectToServer(first.SocketPath());
    QVERIFY(client.waitForConnected(2000));
    for (const QByteArray &piece : pieces) {
        if (client.state() != QLocalSocket::ConnectedState)
            break;
        client.write(piece);
        client.flush();
        QTest::qWait(pauseMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 5000);
    // Not at once: a client on a busy machine has a moment to ask.
    QVERIFY2(clock.elapsed() >= 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(opened.count(), 0);
    QCOMPARE(client.readAll(), QByteArray());
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"

void SingleInstanceTest::aLongFolderPathStillMeets() {
    // A session without a runtime folder keeps the socket in the state
    // folder, under the home folder: its path may be longer than a socket
    // address can be (107 bytes), and a later start must still reach the
    // first.
    QString folder = mFolder->path();
    while (folder.size() < 160)
        folder += QStringLiteral("/a-rather-long-folder-name");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::encodeName(SingleInstance(folder, SingleInstance::DefaultName()).SocketPath())
                .size() > 107);

    SingleInstance first(folder, SingleInstance::DefaultName());
    QCOMPARE(first.Claim(0), SingleInstance::Outcome::First);
    QSignalSpy opened(&first, &SingleInstance::OpenRequested);
    // The later start waits for its answer; the first answers from this
    // thread's event loop meanwhile.
    std::future<SingleInstance::Outcome> later = std::async(std::launch::async, [&folder] {
        SingleInstance start(folder, SingleInstance::DefaultName());
        return start.Claim(3000);
    });
    QTRY_VERIFY_WITH_TIMEOUT(later.wait_for(std::chrono::seconds(0)) == std::future_status::ready,
                             5000);
    QCOMPARE(later.get(), SingleInstance::Outcome::HandedOver);
    QCOMPARE(opened.count(), 1);
}
