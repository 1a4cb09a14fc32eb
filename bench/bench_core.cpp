// The visibility core and the Desktop listing against plain C loops making
// the same system calls over the same names, in one run:
//   hide then show 10,000 entries through HideAll/ShowAll, beside renameat2
//   over the same names; list 10,000 and 100,000 entries through FillList
//   (into a sink that keeps names, as the panel, and one that does not, as
//   hushctl hide-all), beside opendir/readdir plus lstat.
// Each iteration runs both sides, in alternating order, on the same folder;
// the counters hide_ratio, show_ratio and list_ratio are core time divided by
// plain loop time (goals: hide and show within 1.25, listing within 1.5).
//
// The folder is made under $HUSHTRAY_BENCH_DIR, else /var/tmp (a disk, where
// /tmp may be a tmpfs), and removed afterwards.

#include "FlatFolder.h"
#include "core/BulkRename.h"
#include "core/DesktopItems.h"
#include "core/HideAllJournal.h"
#include "core/HideRecord.h"
#include "core/RowSink.h"
#include "platform/files/FolderItem.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

constexpr int defaultEntryCount = 10000;
constexpr long tmpfsMagic = 0x01021994;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A Desktop folder of entryCount files on a real disk; removed when it goes.
class BenchDesktop {
public:
    explicit BenchDesktop(int entryCount = defaultEntryCount) : mCount(entryCount) {
        const QByteArray base = BenchBase();
        struct statfs fs;
        if (::statfs(base.constData(), &fs) == 0 && static_cast<long>(fs.f_type) == tmpfsMagic)
            std::fprintf(stderr,
                         "bench_core: %s is a tmpfs; set HUSHTRAY_BENCH_DIR to a folder "
                         "on a disk for figures that mean something\n",
                         base.constData());
        mPath = MakeFlatFolder("hushtray-bench");
        if (mPath.isEmpty())
            return;
        mNames.reserve(entryCount);
        mHidden.reserve(entryCount);
        for (int i = 0; i < entryCount; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Item %05d r\xc3\xa9sum\xc3\xa9.txt", i);
            if (!MakeEmptyFile(mPath, name))
                return;
            mNames.emplace_back(name);
            mHidden.emplace_back(std::string(".") + name);
        }
    }

    ~BenchDesktop() { RemoveFlatFolder(mPath); }

    BenchDesktop(const BenchDesktop &) = delete;
    BenchDesktop &operator=(const BenchDesktop &) = delete;

    bool IsValid() const { return mNames.size() == std::size_t(mCount); }
    int Count() const { return mCount; }
    const QByteArray &Path() const { return mPath; }
    const std::vector<std::string> &Names() const { return mNames; }
    const std::vector<std::string> &Hidden() const { return mHidden; }

private:
    int mCount;
    QByteArray mPath;
    std::vector<std::string> mNames;
    std::vector<std::string> mHidden;
};

// Keeps the rows' items, as the panel's list does.
class ItemSink : public RowSink {
public:
    void DeleteAllRows() override { items.clear(); }
    void AddRow(const QString &, bool, bool, std::shared_ptr<FolderItem> item) override {
        items.push_back(std::move(item));
    }
    std::vector<std::shared_ptr<FolderItem>> items;
};

// Counts rows and keeps the last name, so nothing is optimised away. Keeps
// the items, as every real sink does. With names, it takes the rows in the
// listing's order unless told not to.
class CountingSink : public RowSink {
public:
    explicit CountingSink(bool names = true, bool ordered = true)
        : mNames(names), mOrdered(names && ordered) {}
    bool WantsDisplayNames() const override { return mNames; }
    bool WantsOrder() const override { return mOrdered; }
    void DeleteAllRows() override { rows = 0; }
    void AddRow(const QString &name, bool visible, bool isFolder,
                std::shared_ptr<FolderItem> item) override {
        rows += 1 + (visible ? 0 : 1) + (isFolder ? 2 : 0);
        last = name;
        items.push_back(std::move(item));
    }
    long rows = 0;
    QString last;
    std::vector<std::shared_ptr<FolderItem>> items;

private:
    bool mNames;
    bool mOrdered;
};

// The plain loop: renameat2 with the no-replace flag over the same names.
bool RenameAll(int folder, const std::vector<std::string> &from,
               const std::vector<std::string> &to) {
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (::renameat2(folder, from[i].c_str(), folder, to[i].c_str(), RENAME_NOREPLACE) != 0)
            return false;
    }
    return true;
}

// The plain loop: opendir/readdir plus lstat of every entry.
long ReadAll(const char *path) {
    DIR *dir = ::opendir(path);
    if (dir == nullptr)
        return -1;
    long count = 0;
    struct stat st;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.' &&
            (entry->d_name[1] == '\0' || (entry->d_name[1] == '.' && entry->d_name[2] == '\0')))
            continue;
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            count += 1 + (S_ISDIR(st.st_mode) ? 1 : 0);
    }
    ::closedir(dir);
    return count;
}

void BM_HideShowAll(benchmark::State &state) {
    BenchDesktop desktop;
    const int entryCount = desktop.Count();
    if (!desktop.IsValid()) {
        state.SkipWithError("cannot make the benchmark folder");
        return;
    }
    ItemSink list;
    DesktopItems::FillList(list, desktop.Path());
    const int fd = ::open(desktop.Path().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    double coreHide = 0;
    double coreShow = 0;
    double plainHide = 0;
    double plainShow = 0;
    long iteration = 0;
    for ([[maybe_unused]] auto _ : state) {
        double hide = 0;
        double show = 0;
        auto core = [&] {
            const auto t0 = Clock::now();
            const bool hidden = DesktopItems::HideAll(list.items);
            const auto t1 = Clock::now();
            const bool shown = DesktopItems::ShowAll(list.items);
            const auto t2 = Clock::now();
            hide = Seconds(t0, t1);
            show = Seconds(t1, t2);
            return hidden && shown;
        };
        auto plain = [&] {
            const auto t0 = Clock::now();
            const bool hidden = RenameAll(fd, desktop.Names(), desktop.Hidden());
            const auto t1 = Clock::now();
            const bool shown = RenameAll(fd, desktop.Hidden(), desktop.Names());
            const auto t2 = Clock::now();
            plainHide += Seconds(t0, t1);
            plainShow += Seconds(t1, t2);
            return hidden && shown;
        };
        const bool done = (iteration++ % 2 == 0) ? (core() && plain()) : (plain() && core());
        if (!done) {
            state.SkipWithError("a rename failed");
            break;
        }
        coreHide += hide;
        coreShow += show;
        state.SetIterationTime(hide + show);
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * entryCount * 2);
    state.counters["hide_ratio"] = plainHide > 0 ? coreHide / plainHide : 0;
    state.counters["show_ratio"] = plainShow > 0 ? coreShow / plainShow : 0;
    state.counters["plain_ms"] =
        iteration > 0 ? (plainHide + plainShow) * 1000.0 / double(iteration) : 0;
}

// What writing the record ahead costs a Hide all: each iteration hides the
// 10,000 entries with the record written before the first rename and made
// true at the end (as the panel and hushctl do), and once without any
// record, in alternating order, showing them again after each. record_ratio
// is the recorded Hide all's time divided by the plain one's; record_ms and
// plain_ms are their times. The record goes to a scratch state folder.
void BM_HideAllRecordedAhead(benchmark::State &state) {
    BenchDesktop desktop;
    if (!desktop.IsValid()) {
        state.SkipWithError("cannot make the benchmark folder");
        return;
    }
    const QByteArray stateFolder = MakeFlatFolder("hushtray-bench-state");
    ItemSink list;
    DesktopItems::FillList(list, desktop.Path());
    double recordedTime = 0;
    double plainTime = 0;
    long iteration = 0;
    for ([[maybe_unused]] auto _ : state) {
        double recorded = 0;
        auto withRecord = [&] {
            const auto t0 = Clock::now();
            HideAllJournal journal(QStringLiteral("hide-all"), list.items);
            journal.SetStateFolder(stateFolder);
            const bool ahead = journal.WriteAhead().isEmpty();
            BulkRename run(list.items, BulkRename::Direction::Hide);
            journal.Follow(run);
            run.Run();
            const bool finished = journal.Finish().isEmpty();
            recorded = Seconds(t0, Clock::now());
            // The record goes, as a restore would take it away.
            ::unlink(HideRecord(desktop.Path(), stateFolder).FilePath().constData());
            return ahead && finished && run.Succeeded() && DesktopItems::ShowAll(list.items);
        };
        auto plain = [&] {
            const auto t0 = Clock::now();
            const bool hidden = DesktopItems::HideAll(list.items);
            plainTime += Seconds(t0, Clock::now());
            return hidden && DesktopItems::ShowAll(list.items);
        };
        const bool done =
            (iteration++ % 2 == 0) ? (withRecord() && plain()) : (plain() && withRecord());
        if (!done) {
            state.SkipWithError("a rename or the record failed");
            break;
        }
        recordedTime += recorded;
        state.SetIterationTime(recorded);
    }
    RemoveFlatFolder(stateFolder);
    state.counters["record_ratio"] = plainTime > 0 ? recordedTime / plainTime : 0;
    state.counters["record_ms"] = iteration > 0 ? recordedTime * 1000.0 / double(iteration) : 0;
    state.counters["plain_ms"] = iteration > 0 ? plainTime * 1000.0 / double(iteration) : 0;
}

// Arguments: entries, and 1 when the sink wants display names. A listing
// with names comes in the listing's order; each iteration also lists the
// folder with names in its own order, and sort_ratio is the ordered
// listing's time divided by that one's: what the order costs.
void BM_FillList(benchmark::State &state) {
    BenchDesktop desktop(static_cast<int>(state.range(0)));
    const int entryCount = desktop.Count();
    const bool names = state.range(1) != 0;
    if (!desktop.IsValid()) {
        state.SkipWithError("cannot make the benchmark folder");
        return;
    }
    double coreTime = 0;
    double plainTime = 0;
    double unorderedTime = 0;
    long iteration = 0;
    for ([[maybe_unused]] auto _ : state) {
        double listing = 0;
        long plainCount = 0;
        long unorderedCount = entryCount;
        CountingSink sink(names);
        auto core = [&] {
            const auto t0 = Clock::now();
            DesktopItems::FillList(sink, desktop.Path());
            listing = Seconds(t0, Clock::now());
        };
        auto plain = [&] {
            const auto t0 = Clock::now();
            plainCount = ReadAll(desktop.Path().constData());
            plainTime += Seconds(t0, Clock::now());
        };
        auto unordered = [&] {
            if (!names)
                return;
            CountingSink inFolderOrder(true, false);
            const auto t0 = Clock::now();
            DesktopItems::FillList(inFolderOrder, desktop.Path());
            unorderedTime += Seconds(t0, Clock::now());
            unorderedCount = inFolderOrder.rows;
        };
        // Each goes first in turn, so that none always finds the folder in
        // the cache.
        switch (iteration++ % 3) {
        case 0:
            core();
            plain();
            unordered();
            break;
        case 1:
            plain();
            unordered();
            core();
            break;
        default:
            unordered();
            core();
            plain();
            break;
        }
        if (sink.rows != entryCount || plainCount != entryCount || unorderedCount != entryCount) {
            state.SkipWithError("the listing missed entries");
            break;
        }
        benchmark::DoNotOptimize(sink.last);
        coreTime += listing;
        state.SetIterationTime(listing);
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
    state.counters["list_ratio"] = plainTime > 0 ? coreTime / plainTime : 0;
    state.counters["plain_ms"] = iteration > 0 ? plainTime * 1000.0 / double(iteration) : 0;
    if (names)
        state.counters["sort_ratio"] = unorderedTime > 0 ? coreTime / unorderedTime : 0;
}

} // namespace

BENCHMARK(BM_HideShowAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HideAllRecordedAhead)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FillList)
    ->ArgNames({"entries", "names"})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
