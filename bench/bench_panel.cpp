// The panel over a large Desktop (100,000 entries), offscreen, in one run:
//   BM_PanelOpen          building the panel until its rows are in and painted,
//                         beside a plain opendir/readdir loop over the same
//                         folder, and open_stall_ms: how long the panel's
//                         thread stood still meanwhile (the constructor: the
//                         reading itself runs on the worker);
//   BM_Reactivation       the refill when the program comes to the front, with
//                         nothing changed (goal: 5 ms or less) and with one
//                         entry added, on the panel's thread; beside it, in
//                         the same iteration, before_ms: what the refill used
//                         to do there before it looked at the folder (find
//                         the desktop program and whether it shows hidden
//                         files, read the Desktop's path), and stat_us: one
//                         stat() of the folder, all a refill with nothing
//                         changed needs;
//   BM_LiveChangeShown    an entry made by another program until its row is in
//                         the open panel (goal: 1 s or less);
//   BM_BulkStall          "Hide all" then "Show all" from the button press to
//                         the reloaded list, and the longest gap of a probe
//                         timer that fires every 10 ms meanwhile (goal: 100 ms
//                         or less);
//   BM_HideAllLongestStep "Hide all" then "Show all" (repeat with
//                         --benchmark_repetitions): the longest gap of the
//                         10 ms probe timer during the Hide all, its end (the
//                         record made true, the rows read and swapped in)
//                         included (goal: 100 ms or less, 50 where it can),
//                         beside idle_gap_ms, the longest gap of the same
//                         probe over an idle event loop for as long, in the
//                         same iteration: the machine's own jitter;
//   BM_WheelTopToBottom   wheel notches, each with its repaint, from the top of
//                         the list to the bottom;
//   BM_MemoryCycles       resident memory after each of five Hide all / Show
//                         all cycles, once the panel is at rest (goal: the
//                         fifth within 10 % of the first).
//
// The scratch home is made under $HUSHTRAY_BENCH_DIR, else /var/tmp, and
// removed afterwards.

#include "FlatFolder.h"
#include "core/HidingWarnings.h"
#include "platform/files/DesktopFolder.h"
#include "ui/button/HudButton.h"
#include "ui/list/ItemList.h"
#include "ui/panel/Panel.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kEntries = 100000;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A scratch home whose Desktop holds kEntries files; made once per run.
class LargeHome {
public:
    static LargeHome &Get() {
        static LargeHome home;
        return home;
    }

    bool IsValid() const { return mValid; }
    QByteArray Desktop() const { return QFile::encodeName(mDir->path() + "/Desktop"); }

private:
    LargeHome() {
        mDir = std::make_unique<QTemporaryDir>(QFile::decodeName(BenchBase()) +
                                               QStringLiteral("/hushtray-panel-XXXXXX"));
        if (!mDir->isValid())
            return;
        QDir home(mDir->path());
        home.mkpath(QStringLiteral("Desktop"));
        home.mkpath(QStringLiteral(".config"));
        QFile dirs(mDir->path() + QStringLiteral("/.config/user-dirs.dirs"));
        if (!dirs.open(QIODevice::WriteOnly))
            return;
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
        dirs.close();
        qputenv("HOME", QFile::encodeName(mDir->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(mDir->path() + QStringLiteral("/.config")));
        const QByteArray desktop = Desktop();
        for (int i = 0; i < kEntries; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Item %06d r\xc3\xa9sum\xc3\xa9.txt", i);
            if (!MakeEmptyFile(desktop, name))
                return;
        }
        mValid = true;
    }

    std::unique_ptr<QTemporaryDir> mDir;
    bool mValid = false;
};

long PlainReaddir(const QByteArray &path) {
    DIR *dir = ::opendir(path.constData());
    if (dir == nullptr)
        return -1;
    long count = 0;
    while (const dirent *entry = ::readdir(dir))
        count += entry->d_name[0] == '.' ? 0 : 1;
    ::closedir(dir);
    return count;
}

void Paint(QWidget &widget) {
    QImage surface(widget.size(), QImage::Format_ARGB32_Premultiplied);
    widget.render(&surface);
}

void Click(HudButton *button) {
    const QPointF at(40, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
}

double ResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Presses a bulk button and runs the event loop until the run has ended;
// the longest gap between two ticks of a 10 ms probe timer, in ms.
struct BulkFigures {
    double totalMs = 0;
    double longestGapMs = 0;
};

// Runs the event loop for ms with the probe timer; its longest gap.
double IdleGap(double ms) {
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(10);
    Clock::time_point last = Clock::now();
    double longest = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, Ms(last, now));
        last = now;
    });
    probe.start();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
    loop.exec();
    return longest;
}

// Lets the panel finish what a refill or a run left on its worker.
void Settle(Panel &panel) {
    QElapsedTimer guard;
    guard.start();
    while (panel.ReadingPending() && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Sets DISPLAY for as long as it lives: the desktop program is looked for
// only on a display, as it is in a person's session (the benchmarks draw
// offscreen, where no display is set).
class SomeDisplay {
public:
    SomeDisplay() : mOld(qgetenv("DISPLAY")) {
        if (mOld.isEmpty())
            qputenv("DISPLAY", ":hushtray-bench");
    }
    ~SomeDisplay() {
        if (mOld.isEmpty())
            qunsetenv("DISPLAY");
    }
    SomeDisplay(const SomeDisplay &) = delete;
    SomeDisplay &operator=(const SomeDisplay &) = delete;

private:
    QByteArray mOld;
};

BulkFigures RunBulk(Panel &panel, bool show) {
    BulkFigures figures;
    QEventLoop loop;
    QObject::connect(&panel, &Panel::BulkFinished, &loop, &QEventLoop::quit);
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(10);
    Clock::time_point last = Clock::now();
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        figures.longestGapMs = std::max(figures.longestGapMs, Ms(last, now));
        last = now;
    });
    probe.start();
    const Clock::time_point t0 = Clock::now();
    last = t0;
    Click(show ? panel.ShowAllButton() : panel.HideAllButton());
    if (panel.BulkRunning())
        loop.exec();
    const Clock::time_point t1 = Clock::now();
    figures.longestGapMs = std::max(figures.longestGapMs, Ms(last, t1));
    figures.totalMs = Ms(t0, t1);
    return figures;
}

#define REQUIRE_HOME(state)                                                                        \
    if (!LargeHome::Get().IsValid()) {                                                             \
        (state).SkipWithError("cannot make the large Desktop");                                    \
        return;                                                                                    \
    }

void BM_PanelOpen(benchmark::State &state) {
    REQUIRE_HOME(state);
    double plain = 0;
    double stall = 0;
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        {
            Panel panel(22.0f);
            // The panel's thread is free again: the reading goes on on the
            // worker.
            stall += Ms(t0, Clock::now());
            // Until the rows are in (not the freeing of memory after them).
            QElapsedTimer guard;
            guard.start();
            while (panel.List()->rows.empty() && guard.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            Paint(panel);
            state.SetIterationTime(Ms(t0, Clock::now()) / 1000.0);
        }
        const Clock::time_point p0 = Clock::now();
        benchmark::DoNotOptimize(PlainReaddir(LargeHome::Get().Desktop()));
        plain += Ms(p0, Clock::now());
    }
    state.counters["plain_readdir_ms"] = plain / double(state.iterations());
    state.counters["open_stall_ms"] = stall / double(state.iterations());
}

// Argument: 0 nothing changed, 1 one entry added before each refill.
void BM_Reactivation(benchmark::State &state) {
    REQUIRE_HOME(state);
    const bool add = state.range(0) != 0;
    const SomeDisplay display;
    Panel panel(22.0f);
    Settle(panel);
    const QByteArray desktop = LargeHome::Get().Desktop();
    const QByteArray extra = desktop + "/Extra.txt";
    double before = 0;
    double statUs = 0;
    for ([[maybe_unused]] auto _ : state) {
        if (add) {
            const int fd = ::open(extra.constData(), O_WRONLY | O_CREAT, 0644);
            ::close(fd);
        }
        const Clock::time_point t0 = Clock::now();
        panel.RefillList();
        state.SetIterationTime(Ms(t0, Clock::now()) / 1000.0);
        state.PauseTiming();
        Settle(panel);
        const Clock::time_point b0 = Clock::now();
        benchmark::DoNotOptimize(HidingWarnings::HiddenFilesShown());
        benchmark::DoNotOptimize(DesktopFolder::Location());
        before += Ms(b0, Clock::now());
        struct stat st {};
        const Clock::time_point s0 = Clock::now();
        benchmark::DoNotOptimize(::stat(desktop.constData(), &st));
        statUs += Ms(s0, Clock::now()) * 1000.0;
        if (add) {
            ::unlink(extra.constData());
            panel.RefillList();
            Settle(panel);
        }
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rows"] = double(panel.List()->rows.size());
    state.counters["before_ms"] = before / n;
    state.counters["stat_us"] = statUs / n;
}

void BM_LiveChangeShown(benchmark::State &state) {
    REQUIRE_HOME(state);
    Panel panel(22.0f);
    Settle(panel);
    const QByteArray extra = LargeHome::Get().Desktop() + "/Live.txt";
    double longest = 0;
    for ([[maybe_unused]] auto _ : state) {
        const std::size_t before = panel.List()->rows.size();
        const Clock::time_point t0 = Clock::now();
        const int fd = ::open(extra.constData(), O_WRONLY | O_CREAT, 0644);
        ::close(fd);
        QElapsedTimer guard;
        guard.start();
        while (panel.List()->rows.size() == before && guard.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double ms = Ms(t0, Clock::now());
        longest = std::max(longest, ms);
        state.SetIterationTime(ms / 1000.0);
        ::unlink(extra.constData());
        guard.restart();
        while (panel.List()->rows.size() != before && guard.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    state.counters["longest_ms"] = longest;
}

void BM_BulkStall(benchmark::State &state) {
    REQUIRE_HOME(state);
    Panel panel(22.0f);
    Settle(panel);
    double hideGap = 0;
    double showGap = 0;
    double hideMs = 0;
    double showMs = 0;
    for ([[maybe_unused]] auto _ : state) {
        const BulkFigures hide = RunBulk(panel, false);
        const BulkFigures show = RunBulk(panel, true);
        hideGap = std::max(hideGap, hide.longestGapMs);
        showGap = std::max(showGap, show.longestGapMs);
        hideMs += hide.totalMs;
        showMs += show.totalMs;
        state.SetIterationTime((hide.totalMs + show.totalMs) / 1000.0);
    }
    state.counters["hide_ms"] = hideMs / double(state.iterations());
    state.counters["show_ms"] = showMs / double(state.iterations());
    state.counters["hide_longest_stall_ms"] = hideGap;
    state.counters["show_longest_stall_ms"] = showGap;
}

void BM_HideAllLongestStep(benchmark::State &state) {
    REQUIRE_HOME(state);
    Panel panel(22.0f);
    Settle(panel);
    double step = 0;
    double idle = 0;
    for ([[maybe_unused]] auto _ : state) {
        const BulkFigures hide = RunBulk(panel, false);
        state.SetIterationTime(hide.longestGapMs / 1000.0);
        step = hide.longestGapMs;
        RunBulk(panel, true);
        Settle(panel);
        idle = IdleGap(hide.totalMs);
    }
    state.counters["longest_step_ms"] = step;
    state.counters["idle_gap_ms"] = idle;
    state.counters["ratio"] = idle > 0 ? step / idle : 0;
}

void BM_WheelTopToBottom(benchmark::State &state) {
    REQUIRE_HOME(state);
    Panel panel(22.0f);
    Settle(panel);
    ItemList *list = panel.List();
    Paint(*list); // the total height is taken at a paint
    QEnterEvent enter(QPointF(100, 100), QPointF(100, 100), QPointF(100, 100));
    QApplication::sendEvent(list, &enter);
    const std::shared_ptr<OverlayScrollBar> bar = list->ScrollBarY();
    long notches = 0;
    for ([[maybe_unused]] auto _ : state) {
        bar->SetValue(0);
        notches = 0;
        const Clock::time_point t0 = Clock::now();
        while (bar->Value() < bar->Maximum()) {
            QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &wheel);
            Paint(*list);
            ++notches;
        }
        state.SetIterationTime(Ms(t0, Clock::now()) / 1000.0);
    }
    state.counters["notches"] = double(notches);
    state.counters["rows_per_notch"] = double(QApplication::wheelScrollLines());
}

void BM_MemoryCycles(benchmark::State &state) {
    REQUIRE_HOME(state);
    for ([[maybe_unused]] auto _ : state) {
        Panel panel(22.0f);
        Settle(panel);
        Paint(panel);
        double first = 0;
        double last = 0;
        for (int cycle = 1; cycle <= 5; ++cycle) {
            RunBulk(panel, false);
            RunBulk(panel, true);
            // Memory at rest: no reading of changes the renames left running.
            QElapsedTimer guard;
            guard.start();
            while (panel.ReadingPending() && guard.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            Paint(panel);
            const double rss = ResidentMb();
            if (cycle == 1)
                first = rss;
            last = rss;
            state.counters["rss_mb_" + std::to_string(cycle)] = rss;
        }
        state.counters["rss_growth"] = first > 0 ? last / first : 0;
        state.SetIterationTime(1);
    }
}

} // namespace

BENCHMARK(BM_PanelOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Reactivation)
    ->ArgName("added")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_LiveChangeShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BulkStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HideAllLongestStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WheelTopToBottom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MemoryCycles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
