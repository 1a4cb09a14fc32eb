// Hiding while the screen is shared, on GNOME's real compositor: a
// `mutter --headless` with a virtual monitor on a session bus and a PipeWire
// daemon of the benchmark's own, and a real screen cast through
// org.gnome.Mutter.ScreenCast. For a Desktop of 100 and of 10,000 items:
//   - share_to_hidden_ms: from the call to the session's Start to the
//     Desktop hidden (HideWhileSharing's DesktopHidden, after the last rename
//     and the record);
//   - end_to_restored_ms: from the call to the session's Stop (Mutter takes
//     its node away) to the Desktop shown again (DesktopRestored, after the
//     last rename back), with no wait after the share;
//   - hide_alone_ms and restore_alone_ms, the baseline of the same run:
//     SharingAutoHide's Hide and Restore alone on the same Desktop, which is
//     what a "Hide all" and its restore cost. The ratios divide the first two
//     by them, so what watching the real compositor adds shows apart from the
//     renames. The iteration time is share_to_hidden_ms.
// Skipped, with the reason, where mutter, pipewire or dbus-daemon is missing.

#include "FlatFolder.h"
#include "core/HideWhileSharing.h"
#include "core/SharingAutoHide.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs the event loop until done() or the time is up; false when it is.
template <typename Done> bool RunUntil(Done done, int limitMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

const QString kService = QStringLiteral("org.gnome.Mutter.ScreenCast");
const QString kSession = QStringLiteral("org.gnome.Mutter.ScreenCast.Session");

// The compositor with what it needs: a session bus, PipeWire, mutter, each
// in a runtime folder of the benchmark's own (XDG_RUNTIME_DIR and
// XDG_STATE_HOME point there while it lives). Everything ends with it.
class RealMutter {
public:
    RealMutter() {
        for (const char *program : {"dbus-daemon", "pipewire", "mutter"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
                mWhyNot = QStringLiteral("%1 is not installed").arg(QLatin1String(program));
                return;
            }
        }
        if (!mFolder.isValid()) {
            mWhyNot = QStringLiteral("no scratch folder");
            return;
        }
        QFile::setPermissions(mFolder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        mSavedRuntime = qgetenv("XDG_RUNTIME_DIR");
        mSavedState = qgetenv("XDG_STATE_HOME");
        mSavedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mFolder.path()));
        qputenv("XDG_STATE_HOME", QFile::encodeName(mFolder.path() + QStringLiteral("/state")));
        const QString address = QStringLiteral("unix:path=%1/bus").arg(mFolder.path());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

        if (!StartProcess(
                QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--address=") + address},
                [this] { return QFile::exists(mFolder.path() + QStringLiteral("/bus")); }))
            return;
        mBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("hushtray-bench-mutter")));
        if (!mBus->isConnected()) {
            mWhyNot = QStringLiteral("the session bus does not answer");
            return;
        }
        if (!StartProcess(QStringLiteral("pipewire"), {}, [this] {
                return QFile::exists(mFolder.path() + QStringLiteral("/pipewire-0"));
            }))
            return;
        const auto offered = [this] {
            const QDBusMessage reply =
                mBus->call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("NameHasOwner"))
                           << kService);
            return !reply.arguments().isEmpty() && reply.arguments().constFirst().toBool();
        };
        StartProcess(QStringLiteral("mutter"),
                     {QStringLiteral("--headless"), QStringLiteral("--virtual-monitor"),
                      QStringLiteral("1280x800"), QStringLiteral("--no-x11")},
                     offered);
    }

    ~RealMutter() {
        for (auto it = mProcesses.rbegin(); it != mProcesses.rend(); ++it) {
            (*it)->terminate();
            if (!(*it)->waitForFinished(5000))
                (*it)->kill();
            (*it)->waitForFinished();
        }
        mBus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("hushtray-bench-mutter"));
        qputenv("XDG_RUNTIME_DIR", mSavedRuntime);
        qputenv("XDG_STATE_HOME", mSavedState);
        qputenv("DBUS_SESSION_BUS_ADDRESS", mSavedBus);
    }

    RealMutter(const RealMutter &) = delete;
    RealMutter &operator=(const RealMutter &) = delete;

    // Empty when mutter offers its screen casts.
    const QString &WhyNot() const { return mWhyNot; }

    // A session recording the primary monitor, not started yet; empty path
    // when Mutter refuses.
    QString NewSession() {
        const QDBusMessage created = mBus->call(
            QDBusMessage::createMethodCall(kService, QStringLiteral("/org/gnome/Mutter/ScreenCast"),
                                           kService, QStringLiteral("CreateSession"))
            << QVariantMap());
        if (created.type() != QDBusMessage::ReplyMessage || created.arguments().isEmpty())
            return {};
        const QString session = created.arguments().constFirst().value<QDBusObjectPath>().path();
        const QDBusMessage recorded =
            mBus->call(QDBusMessage::createMethodCall(kService, session, kSession,
                                                      QStringLiteral("RecordMonitor"))
                       << QString() << QVariantMap());
        return recorded.type() == QDBusMessage::ReplyMessage ? session : QString();
    }

    // Start or Stop, without waiting for the answer: the event loop runs on
    // while Mutter makes or takes away its node.
    void Send(const QString &session, const QString &method) {
        mPending.push_back(
            mBus->asyncCall(QDBusMessage::createMethodCall(kService, session, kSession, method)));
    }

private:
    template <typename Ready>
    bool StartProcess(const QString &program, const QStringList &arguments, Ready ready) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(mFolder.path() + QLatin1Char('/') + program +
                                       QStringLiteral(".log"));
        process->start(program, arguments);
        if (!process->waitForStarted()) {
            mWhyNot = QStringLiteral("%1 did not start").arg(program);
            return false;
        }
        mProcesses.push_back(std::move(process));
        const QDeadlineTimer deadline(30000);
        while (!ready()) {
            if (deadline.hasExpired() || mProcesses.back()->state() != QProcess::Running) {
                mWhyNot = QStringLiteral("%1 did not come up").arg(program);
                return false;
            }
            QThread::msleep(20);
        }
        return true;
    }

    QTemporaryDir mFolder;
    QString mWhyNot;
    QByteArray mSavedRuntime;
    QByteArray mSavedState;
    QByteArray mSavedBus;
    std::vector<std::unique_ptr<QProcess>> mProcesses;
    std::unique_ptr<QDBusConnection> mBus;
    std::vector<QDBusPendingCall> mPending;
};

void BM_MutterCastHideAndRestore(benchmark::State &state) {
    const int entryCount = static_cast<int>(state.range(0));
    RealMutter mutter;
    if (!mutter.WhyNot().isEmpty()) {
        state.SkipWithError(mutter.WhyNot().toStdString().c_str());
        return;
    }
    const QByteArray folder = MakeFlatFolder("hushtray-bench-mutter");
    struct Removal {
        QByteArray path;
        ~Removal() { RemoveFlatFolder(path); }
    } removal{folder};
    for (int i = 0; i < entryCount; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Item %05d r\xc3\xa9sum\xc3\xa9.txt", i);
        if (folder.isEmpty() || !MakeEmptyFile(folder, name)) {
            state.SkipWithError("cannot make the benchmark folder");
            return;
        }
    }

    // No wait after a share: the end is timed to the last rename back.
    HideWhileSharing watch(folder, 0);
    Clock::time_point hiddenAt;
    Clock::time_point restoredAt;
    int hidden = 0;
    int restored = 0;
    QObject::connect(&watch, &HideWhileSharing::DesktopHidden, [&](int) {
        hiddenAt = Clock::now();
        ++hidden;
    });
    QObject::connect(&watch, &HideWhileSharing::DesktopRestored, [&](int) {
        restoredAt = Clock::now();
        ++restored;
    });
    watch.Start();
    if (!watch.IsWatching()) {
        state.SkipWithError("cannot watch the benchmark's PipeWire daemon");
        return;
    }

    const SharingAutoHide alone(folder);
    double toHidden = 0;
    double toRestored = 0;
    double hideAlone = 0;
    double restoreAlone = 0;
    for ([[maybe_unused]] auto _ : state) {
        const QString session = mutter.NewSession();
        if (session.isEmpty()) {
            state.SkipWithError("Mutter refused a screen cast session");
            break;
        }
        const int hiddenBefore = hidden;
        const Clock::time_point start = Clock::now();
        mutter.Send(session, QStringLiteral("Start"));
        if (!RunUntil([&] { return hidden > hiddenBefore; })) {
            state.SkipWithError("Mutter's cast did not hide the Desktop");
            break;
        }
        const int restoredBefore = restored;
        const Clock::time_point end = Clock::now();
        mutter.Send(session, QStringLiteral("Stop"));
        if (!RunUntil([&] { return restored > restoredBefore; })) {
            state.SkipWithError("the end of Mutter's cast did not restore the Desktop");
            break;
        }
        const double ms = Milliseconds(start, hiddenAt);
        toHidden += ms;
        toRestored += Milliseconds(end, restoredAt);

        const Clock::time_point t0 = Clock::now();
        const SharingAutoHide::HideOutcome outcome = alone.Hide();
        const Clock::time_point t1 = Clock::now();
        alone.Restore(outcome.token);
        const Clock::time_point t2 = Clock::now();
        if (int(outcome.token.hiddenNames.size()) != entryCount) {
            state.SkipWithError("the hide alone did not hide every item");
            break;
        }
        hideAlone += Milliseconds(t0, t1);
        restoreAlone += Milliseconds(t1, t2);
        state.SetIterationTime(ms / 1000.0);
    }
    const auto n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["share_to_hidden_ms"] = toHidden / n;
        state.counters["end_to_restored_ms"] = toRestored / n;
        state.counters["hide_alone_ms"] = hideAlone / n;
        state.counters["restore_alone_ms"] = restoreAlone / n;
        state.counters["hide_ratio"] = hideAlone > 0 ? toHidden / hideAlone : 0;
        state.counters["restore_ratio"] = restoreAlone > 0 ? toRestored / restoreAlone : 0;
    }
}

} // namespace

BENCHMARK(BM_MutterCastHideAndRestore)
    ->Arg(100)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
