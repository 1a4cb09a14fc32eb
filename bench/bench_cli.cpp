// hushctl hide and show with many NAMEs on a large Desktop: 30,000 names on a
// folder of 100,000 entries, through the real program. Each iteration hides
// the names, then shows them again (named without their dot), so the folder
// is as it was for the next one. The counters hide_s and show_s are the
// seconds of each command, listing and renaming included.
//
// The folder is made under $HUSHTRAY_BENCH_DIR, else /var/tmp (a disk, where
// /tmp may be a tmpfs), and removed afterwards.

#include "FlatFolder.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEntries = 100000;
constexpr int kNamed = 30000;

using Clock = std::chrono::steady_clock;

// A Desktop folder of kEntries files; removed when it goes.
class LargeDesktop {
public:
    LargeDesktop() {
        mPath = MakeFlatFolder("hushtray-bench-cli");
        if (mPath.isEmpty())
            return;
        for (int i = 0; i < kEntries; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Item %06d r\xc3\xa9sum\xc3\xa9.txt", i);
            if (!MakeEmptyFile(mPath, name))
                return;
            // Every 10th of 3: the named entries are spread over the folder.
            if (i % 10 < 3)
                mNamed.emplace_back(name);
        }
        mValid = mNamed.size() == std::size_t(kNamed);
    }

    ~LargeDesktop() { RemoveFlatFolder(mPath); }

    LargeDesktop(const LargeDesktop &) = delete;
    LargeDesktop &operator=(const LargeDesktop &) = delete;

    bool IsValid() const { return mValid; }
    const QByteArray &Path() const { return mPath; }
    const std::vector<std::string> &Named() const { return mNamed; }

private:
    QByteArray mPath;
    std::vector<std::string> mNamed;
    bool mValid = false;
};

// Runs hushctl --desktop folder command NAME...; its exit code, or -1.
int RunHushCtl(const QByteArray &folder, const char *command,
               const std::vector<std::string> &names) {
    std::vector<std::string> arguments{HUSHCTL_PATH, "--desktop", folder.toStdString(), command};
    arguments.insert(arguments.end(), names.begin(), names.end());
    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, HUSHCTL_PATH, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void BM_HushCtlHideShowNames(benchmark::State &state) {
    LargeDesktop desktop;
    if (!desktop.IsValid()) {
        state.SkipWithError("cannot make the benchmark folder");
        return;
    }
    double hide = 0;
    double show = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto t0 = Clock::now();
        const int hidden = RunHushCtl(desktop.Path(), "hide", desktop.Named());
        const auto t1 = Clock::now();
        const int shown = RunHushCtl(desktop.Path(), "show", desktop.Named());
        const auto t2 = Clock::now();
        if (hidden != 0 || shown != 0) {
            state.SkipWithError("hushctl failed");
            break;
        }
        const double h = std::chrono::duration<double>(t1 - t0).count();
        const double s = std::chrono::duration<double>(t2 - t1).count();
        hide += h;
        show += s;
        state.SetIterationTime(h + s);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["hide_s"] = n > 0 ? hide / n : 0;
    state.counters["show_s"] = n > 0 ? show / n : 0;
    state.SetItemsProcessed(state.iterations() * kNamed * 2);
}

} // namespace

BENCHMARK(BM_HushCtlHideShowNames)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
