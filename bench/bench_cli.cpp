// hushctl through the real program.
//
// BM_HushCtlHideShowNames: hide and show with many NAMEs on a large Desktop,
// 30,000 names on a folder of 100,000 entries. Each iteration hides the
// names, then shows them again (named without their dot), so the folder is
// as it was for the next one. The counters hide_s and show_s are the seconds
// of each command, listing and renaming included.
//
// BM_HushCtlHideShowAll: hushctl hide-all, then show-all, on a Desktop of
// 10,000 entries, beside a plain C loop of renameat2 (no-replace) calls that
// does the same renames in this process. Each iteration runs both sides, in
// alternating order, on the same folder; the counter ratio is the median
// over the iterations of the pair's time divided by the loop's (the goal:
// within 1.15), so everything hushctl costs beyond the renames counts: its
// start-up, the listing, the names and the record of what hide-all hid
// (written and flushed to disk). The argument kept_record is 0 when every
// hide-all starts without a record (as after a restore), 1 when the record
// of the previous iterations is kept and each hide-all adds to it.
//
// The folders are made under $HUSHTRAY_BENCH_DIR, else /var/tmp (a disk,
// where /tmp may be a tmpfs), and removed afterwards; the record goes to a
// state folder of the benchmark's own (XDG_STATE_HOME for hushctl).

#include "FlatFolder.h"

#include <QByteArray>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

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

// Runs hushctl --desktop folder command NAME... with this process's
// environment and the variables in extra (NAME=value, which win); its exit
// code, or -1.
int RunHushCtl(const QByteArray &folder, const char *command, const std::vector<std::string> &names,
               std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{HUSHCTL_PATH, "--desktop", folder.toStdString(), command};
    arguments.insert(arguments.end(), names.begin(), names.end());
    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char *> envp;
    envp.reserve(extra.size());
    for (std::string &variable : extra)
        envp.push_back(variable.data());
    for (char **variable = environ; *variable != nullptr; ++variable) {
        const std::string_view name(*variable, std::strcspn(*variable, "="));
        const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string &e) {
            return e.size() > name.size() && e.compare(0, name.size(), name) == 0 &&
                   e[name.size()] == '=';
        });
        if (!replaced)
            envp.push_back(*variable);
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, HUSHCTL_PATH, nullptr, nullptr, argv.data(), envp.data()) != 0)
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

constexpr int kAllEntries = 10000;

// A Desktop folder of kAllEntries files and a state folder for the record;
// both removed when it goes.
class BulkDesktop {
public:
    BulkDesktop() {
        mPath = MakeFlatFolder("hushtray-bench-all");
        mState = MakeFlatFolder("hushtray-bench-state");
        if (mPath.isEmpty() || mState.isEmpty())
            return;
        mNames.reserve(kAllEntries);
        mHidden.reserve(kAllEntries);
        for (int i = 0; i < kAllEntries; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Item %05d r\xc3\xa9sum\xc3\xa9.txt", i);
            if (!MakeEmptyFile(mPath, name))
                return;
            mNames.emplace_back(name);
            mHidden.emplace_back(std::string(".") + name);
        }
        mFd = ::open(mPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }

    ~BulkDesktop() {
        if (mFd >= 0)
            ::close(mFd);
        ForgetRecord();
        ::rmdir(RecordFolder().constData());
        RemoveFlatFolder(mState);
        RemoveFlatFolder(mPath);
    }

    BulkDesktop(const BulkDesktop &) = delete;
    BulkDesktop &operator=(const BulkDesktop &) = delete;

    bool IsValid() const { return mFd >= 0 && mNames.size() == std::size_t(kAllEntries); }
    const QByteArray &Path() const { return mPath; }
    std::string StateVariable() const { return "XDG_STATE_HOME=" + mState.toStdString(); }

    // The plain loop: every name to its hidden form, then back.
    bool RenameAll(bool hide) const {
        const std::vector<std::string> &from = hide ? mNames : mHidden;
        const std::vector<std::string> &to = hide ? mHidden : mNames;
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (::renameat2(mFd, from[i].c_str(), mFd, to[i].c_str(), RENAME_NOREPLACE) != 0)
                return false;
        }
        return true;
    }

    // Removes the record and the lock hushctl keeps beside it.
    void ForgetRecord() const { RemoveFolderFiles(RecordFolder()); }

private:
    QByteArray RecordFolder() const { return mState + "/hushtray"; }

    QByteArray mPath;
    QByteArray mState;
    std::vector<std::string> mNames;
    std::vector<std::string> mHidden;
    int mFd = -1;
};

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_HushCtlHideShowAll(benchmark::State &state) {
    const bool keptRecord = state.range(0) != 0;
    BulkDesktop desktop;
    if (!desktop.IsValid()) {
        state.SkipWithError("cannot make the benchmark folders");
        return;
    }
    const std::vector<std::string> environment{desktop.StateVariable()};
    std::vector<double> ratios;
    double pairTotal = 0;
    double plainTotal = 0;
    long iteration = 0;
    for ([[maybe_unused]] auto _ : state) {
        if (!keptRecord) {
            state.PauseTiming();
            desktop.ForgetRecord();
            state.ResumeTiming();
        }
        double pair = 0;
        double plain = 0;
        auto hushctl = [&] {
            const auto t0 = Clock::now();
            const int hidden = RunHushCtl(desktop.Path(), "hide-all", {}, environment);
            const int shown =
                hidden == 0 ? RunHushCtl(desktop.Path(), "show-all", {}, environment) : -1;
            pair = std::chrono::duration<double>(Clock::now() - t0).count();
            return hidden == 0 && shown == 0;
        };
        auto loop = [&] {
            const auto t0 = Clock::now();
            const bool done = desktop.RenameAll(true) && desktop.RenameAll(false);
            plain = std::chrono::duration<double>(Clock::now() - t0).count();
            return done;
        };
        const bool done = (iteration++ % 2 == 0) ? (hushctl() && loop()) : (loop() && hushctl());
        if (!done) {
            state.SkipWithError("a rename failed");
            break;
        }
        ratios.push_back(pair / plain);
        pairTotal += pair;
        plainTotal += plain;
        state.SetIterationTime(pair);
    }
    const auto n = static_cast<double>(ratios.size());
    state.counters["ratio"] = Median(ratios);
    state.counters["hushctl_ms"] = n > 0 ? pairTotal * 1000.0 / n : 0;
    state.counters["plain_ms"] = n > 0 ? plainTotal * 1000.0 / n : 0;
    state.SetItemsProcessed(state.iterations() * kAllEntries * 2);
}

} // namespace

BENCHMARK(BM_HushCtlHideShowAll)
    ->ArgName("kept_record")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HushCtlHideShowNames)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
