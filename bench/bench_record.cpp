// The record of a Hide all of 10,000 items, as hushctl writes it before its
// first rename and reads it back at a Show all.
//
// BM_RecordEncode: the record's text made from the runs.
// BM_RecordDecode: the runs read back from that text.
// BM_RecordJsonParse: QJsonDocument's own parse of the same text, the part of
// the decoding no code of ours can make faster: the baseline of the decode.

#include "core/HideRecord.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kItems = 10000;

std::vector<RecordedRun> LargeRun() {
    RecordedRun run;
    run.id = "0123456789abcdef";
    run.reason = QStringLiteral("hide-all");
    run.finished = false;
    run.items.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, ".Item %05d r\xc3\xa9sum\xc3\xa9.txt", i);
        RecordedItem item(name, 1311000 + quint64(i));
        item.device = 2049;
        item.born = BirthTime{1734450000 + i, quint32(123456789 + i)};
        run.items.push_back(std::move(item));
    }
    return {run};
}

const QByteArray desktop = "/home/someone/Desktop";

void BM_RecordEncode(benchmark::State &state) {
    const std::vector<RecordedRun> runs = LargeRun();
    qsizetype bytes = 0;
    for ([[maybe_unused]] auto _ : state) {
        const QByteArray text = HideRecord::Encode(desktop, runs);
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_RecordDecode(benchmark::State &state) {
    const QByteArray text = HideRecord::Encode(desktop, LargeRun());
    for ([[maybe_unused]] auto _ : state) {
        const std::vector<RecordedRun> runs = HideRecord::Decode(text, desktop);
        benchmark::DoNotOptimize(runs.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_RecordJsonParse(benchmark::State &state) {
    const QByteArray text = HideRecord::Encode(desktop, LargeRun());
    for ([[maybe_unused]] auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(document.isObject());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

} // namespace

BENCHMARK(BM_RecordEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordJsonParse)->Unit(benchmark::kMillisecond);
