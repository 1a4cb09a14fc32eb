// Hiding while the screen is shared: the time from a screen cast node's
// appearance in the PipeWire graph to the Desktop hidden (the last rename
// done and the record written), for a Desktop of 100 and of 10,000 items.
//
// A PipeWire daemon of the benchmark's own runs in a private runtime folder;
// the node is made in this process through a second PipeWire connection on
// a thread, as GNOME's Mutter makes it, and the clock starts right before it
// is asked for. Each iteration also times SharingAutoHide::Hide alone on the
// same Desktop (the listing, the renames and the record, which is what a
// "Hide all" costs): the counter ratio is the first time divided by that
// one, so what watching adds shows apart from the renames themselves.
//
// The Desktop is made under $HUSHTRAY_BENCH_DIR, else /var/tmp, and removed
// afterwards.

#include "FlatFolder.h"
#include "core/HideWhileSharing.h"
#include "core/SharingAutoHide.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <pipewire/pipewire.h>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The benchmark's own daemon: native protocol, nodes from SPA factories,
// access for every client. XDG_RUNTIME_DIR and XDG_STATE_HOME point into a
// private folder while it lives.
class BenchPipeWire {
public:
    BenchPipeWire() {
        if (!mFolder.isValid())
            return;
        mSavedRuntime = qgetenv("XDG_RUNTIME_DIR");
        mSavedState = qgetenv("XDG_STATE_HOME");
        QFile conf(mFolder.path() + QStringLiteral("/pipewire.conf"));
        if (!conf.open(QIODevice::WriteOnly))
            return;
        conf.write("context.properties = { core.daemon = true core.name = pipewire-0 "
                   "log.level = 1 }\n"
                   "context.spa-libs = { audio.convert.* = audioconvert/libspa-audioconvert "
                   "support.* = support/libspa-support }\n"
                   "context.modules = [ { name = libpipewire-module-protocol-native } "
                   "{ name = libpipewire-module-spa-node-factory } "
                   "{ name = libpipewire-module-client-node } "
                   "{ name = libpipewire-module-adapter } "
                   "{ name = libpipewire-module-metadata } "
                   "{ name = libpipewire-module-access } ]\n");
        conf.close();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mFolder.path()));
        qputenv("XDG_STATE_HOME", QFile::encodeName(mFolder.path() + QStringLiteral("/state")));
        mDaemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mDaemon.start(QStringLiteral("pipewire"), {QStringLiteral("-c"), conf.fileName()});
        if (!mDaemon.waitForStarted())
            return;
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && !QFile::exists(mFolder.path() + "/pipewire-0"))
            QThread::msleep(20);
        mRunning = QFile::exists(mFolder.path() + "/pipewire-0");
    }

    ~BenchPipeWire() {
        mDaemon.terminate();
        mDaemon.waitForFinished();
        qputenv("XDG_RUNTIME_DIR", mSavedRuntime);
        qputenv("XDG_STATE_HOME", mSavedState);
    }

    BenchPipeWire(const BenchPipeWire &) = delete;
    BenchPipeWire &operator=(const BenchPipeWire &) = delete;

    bool IsRunning() const { return mRunning; }

private:
    QTemporaryDir mFolder;
    QProcess mDaemon;
    QByteArray mSavedRuntime;
    QByteArray mSavedState;
    bool mRunning = false;
};

// The compositor's side: a connection on a thread of its own that makes a
// screen cast node and takes it away.
class ScreenCastMaker {
public:
    ScreenCastMaker() {
        pw_init(nullptr, nullptr);
        mLoop = pw_thread_loop_new("bench-compositor", nullptr);
        mContext = pw_context_new(pw_thread_loop_get_loop(mLoop), nullptr, 0);
        pw_thread_loop_start(mLoop);
        pw_thread_loop_lock(mLoop);
        mCore = pw_context_connect(mContext, nullptr, 0);
        pw_thread_loop_unlock(mLoop);
    }

    ~ScreenCastMaker() {
        pw_thread_loop_lock(mLoop);
        if (mNode != nullptr)
            pw_proxy_destroy(mNode);
        if (mCore != nullptr)
            pw_core_disconnect(mCore);
        pw_thread_loop_unlock(mLoop);
        pw_thread_loop_stop(mLoop);
        pw_context_destroy(mContext);
        pw_thread_loop_destroy(mLoop);
    }

    ScreenCastMaker(const ScreenCastMaker &) = delete;
    ScreenCastMaker &operator=(const ScreenCastMaker &) = delete;

    bool IsConnected() const { return mCore != nullptr; }

    void Start() {
        pw_thread_loop_lock(mLoop);
        pw_properties *props = pw_properties_new(
            "factory.name", "support.null-audio-sink", "node.name", "bench-screen-cast",
            "media.name", "meta-screen-cast-src", "media.class", "Stream/Output/Video", nullptr);
        mNode = static_cast<pw_proxy *>(pw_core_create_object(
            mCore, "adapter", PW_TYPE_INTERFACE_Node, PW_VERSION_NODE, &props->dict, 0));
        pw_properties_free(props);
        pw_thread_loop_unlock(mLoop);
    }

    void Stop() {
        pw_thread_loop_lock(mLoop);
        if (mNode != nullptr)
            pw_proxy_destroy(mNode);
        mNode = nullptr;
        pw_thread_loop_unlock(mLoop);
    }

private:
    pw_thread_loop *mLoop = nullptr;
    pw_context *mContext = nullptr;
    pw_core *mCore = nullptr;
    pw_proxy *mNode = nullptr;
};

// Runs the event loop until done() or the time is up; false when it is.
template <typename Done> bool RunUntil(Done done, int limitMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void BM_ShareToDesktopHidden(benchmark::State &state) {
    const int entryCount = static_cast<int>(state.range(0));
    const BenchPipeWire pipeWire;
    if (!pipeWire.IsRunning()) {
        state.SkipWithError("the PipeWire daemon did not start (package pipewire-bin)");
        return;
    }
    const QByteArray folder = MakeFlatFolder("hushtray-bench-share");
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

    // No wait after a share: the next iteration starts from a shown Desktop.
    HideWhileSharing watch(folder, 0);
    Clock::time_point hiddenAt;
    int hidden = 0;
    int restored = 0;
    QObject::connect(&watch, &HideWhileSharing::DesktopHidden, [&](int) {
        hiddenAt = Clock::now();
        ++hidden;
    });
    QObject::connect(&watch, &HideWhileSharing::DesktopRestored, [&](int) { ++restored; });
    watch.Start();
    ScreenCastMaker compositor;
    if (!watch.IsWatching() || !compositor.IsConnected()) {
        state.SkipWithError("cannot connect to the PipeWire daemon");
        return;
    }

    const SharingAutoHide alone(folder);
    double watched = 0;
    double direct = 0;
    for ([[maybe_unused]] auto _ : state) {
        const int hiddenBefore = hidden;
        const Clock::time_point start = Clock::now();
        compositor.Start();
        if (!RunUntil([&] { return hidden > hiddenBefore; })) {
            state.SkipWithError("the share did not hide the Desktop");
            break;
        }
        const double ms = Milliseconds(start, hiddenAt);
        const int restoredBefore = restored;
        compositor.Stop();
        if (!RunUntil([&] { return restored > restoredBefore; })) {
            state.SkipWithError("the end of the share did not restore the Desktop");
            break;
        }

        const Clock::time_point t0 = Clock::now();
        const SharingAutoHide::HideOutcome outcome = alone.Hide();
        const Clock::time_point t1 = Clock::now();
        alone.Restore(outcome.token);
        if (int(outcome.token.hiddenNames.size()) != entryCount) {
            state.SkipWithError("the hide alone did not hide every item");
            break;
        }
        watched += ms;
        direct += Milliseconds(t0, t1);
        state.SetIterationTime(ms / 1000.0);
    }
    const auto n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["share_to_hidden_ms"] = watched / n;
        state.counters["hide_alone_ms"] = direct / n;
        state.counters["ratio"] = direct > 0 ? watched / direct : 0;
    }
}

} // namespace

BENCHMARK(BM_ShareToDesktopHidden)
    ->Arg(100)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
