// Icon places kept across Hide all and Show all on a large Desktop, against
// the plain system calls the same work cannot do without, in one run:
//   BM_IconPlacesRoundTrip: the places of N items read from an xfdesktop
//   file of N groups and kept in the state folder (what happens before a
//   Hide all), then taken out and written back into the desktop's file
//   (after a Show all; the desktop itself is not restarted here). The
//   baseline reads the desktop's file, writes and flushes a state file of
//   the same size and renames it, reads it back, and writes and renames the
//   desktop's file. Counter round_trip_ratio: Hushtray's time over the
//   baseline's.
//   BM_DesktopLookup: finding the running desktop (no desktop runs on the
//   display the benchmark names) against reading the names in /proc.
//   Counter lookup_ratio.
//
// Files go under $HUSHTRAY_BENCH_DIR, else /var/tmp.

#include "FlatFolder.h"
#include "core/IconPlaceKeeper.h"
#include "platform/desktops/DesktopIcons.h"
#include "platform/desktops/linux/DesktopProcess.h"
#include "platform/desktops/linux/XfdesktopIcons.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A scratch home with a Desktop folder and an xfdesktop file placing count
// items; removed when it goes.
class PlacesHome {
public:
    explicit PlacesHome(int count) {
        const QByteArray base = MakeFlatFolder("hushtray-bench-places");
        if (base.isEmpty())
            return;
        mHome = base;
        QDir().mkpath(QFile::decodeName(mHome + "/Desktop"));
        QDir().mkpath(QFile::decodeName(mHome + "/xfce4/desktop"));
        QDir().mkpath(QFile::decodeName(mHome + "/state"));
        mText = "[xfdesktop-version-4.10.3+-rcfile_format]\n4.10.3+=true\n\n";
        for (int i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Item %05d r\xc3\xa9sum\xc3\xa9.txt", i);
            mNames.emplace_back(name);
            mText += '[' + Desktop() + '/' + name + "]\nrow=" + QByteArray::number(i % 20) +
                     "\ncol=" + QByteArray::number(i / 20) + "\n\n";
        }
        Reset();
    }
    ~PlacesHome() {
        if (!mHome.isEmpty())
            QDir(QFile::decodeName(mHome)).removeRecursively();
    }
    PlacesHome(const PlacesHome &) = delete;
    PlacesHome &operator=(const PlacesHome &) = delete;

    bool IsValid() const { return !mHome.isEmpty(); }
    QByteArray Desktop() const { return mHome + "/Desktop"; }
    QByteArray Home() const { return mHome; }
    QByteArray PlacesFile() const { return mHome + "/xfce4/desktop/icons.screen0-1024x600.rc"; }
    const std::vector<QByteArray> &Names() const { return mNames; }
    const QByteArray &Text() const { return mText; }

    // The desktop's file as the desktop wrote it before the hide.
    void Reset() const {
        QFile file(QFile::decodeName(PlacesFile()));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(mText);
    }

private:
    QByteArray mHome;
    QByteArray mText;
    std::vector<QByteArray> mNames;
};

QByteArray ReadWhole(const QByteArray &path) {
    QByteArray contents;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return contents;
    char buffer[16384];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        contents.append(buffer, got);
    ::close(fd);
    return contents;
}

void ReplaceWhole(const QByteArray &path, const QByteArray &contents) {
    const QByteArray temporary = path + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::write(fd, contents.constData(), std::size_t(contents.size())) != contents.size())
        std::fprintf(stderr, "bench_icon_places: short write\n");
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.constData(), path.constData());
}

void BM_IconPlacesRoundTrip(benchmark::State &state) {
    const PlacesHome home(static_cast<int>(state.range(0)));
    if (!home.IsValid()) {
        state.SkipWithError("cannot make the scratch home");
        return;
    }
    double ours = 0;
    double plain = 0;
    for ([[maybe_unused]] auto _ : state) {
        home.Reset();
        auto start = Clock::now();
        {
            IconPlaceKeeper keeper(std::make_unique<XfdesktopIcons>(home.Home(), nullptr),
                                   home.Home() + "/state");
            keeper.Keep(home.Desktop(), home.Names());
            keeper.PutBack(home.Desktop(), home.Names());
        }
        ours += Seconds(start, Clock::now());

        start = Clock::now();
        const QByteArray desktopFile = ReadWhole(home.PlacesFile());
        ReplaceWhole(home.Home() + "/state/plain.json", desktopFile);
        const QByteArray kept = ReadWhole(home.Home() + "/state/plain.json");
        ReplaceWhole(home.PlacesFile(), kept);
        plain += Seconds(start, Clock::now());
        benchmark::DoNotOptimize(kept.size());
    }
    state.counters["ours_ms"] = ours * 1000 / double(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / double(state.iterations());
    state.counters["round_trip_ratio"] = plain > 0 ? ours / plain : 0;
}
BENCHMARK(BM_IconPlacesRoundTrip)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_DesktopLookup(benchmark::State &state) {
    const QByteArray display = qgetenv("DISPLAY");
    // A display nothing runs on: the whole of /proc is read and nothing found.
    qputenv("DISPLAY", ":hushtray-bench-nothing");
    double ours = 0;
    double plain = 0;
    for ([[maybe_unused]] auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(DesktopIcons::Running());
        ours += Seconds(start, Clock::now());

        start = Clock::now();
        int count = 0;
        if (DIR *proc = ::opendir("/proc")) {
            while (const dirent *entry = ::readdir(proc))
                count += entry->d_name[0] >= '0' && entry->d_name[0] <= '9';
            ::closedir(proc);
        }
        benchmark::DoNotOptimize(count);
        plain += Seconds(start, Clock::now());
    }
    if (display.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
    state.counters["ours_us"] = ours * 1e6 / double(state.iterations());
    state.counters["plain_us"] = plain * 1e6 / double(state.iterations());
    state.counters["lookup_ratio"] = plain > 0 ? ours / plain : 0;
}
BENCHMARK(BM_DesktopLookup)->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace
