// Timings of the barcode records file at its sizes of use: a full load at the 6000-record
// limit, an import of 150 records, and one modify in a nearly full file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "common/ui.h"
#include "storage/barcode_records.h"
#include "storage/codepage.h"

namespace {

using namespace kestrin;
using bench::BenchFolder;
using bench::SilentUi;
using namespace kestrin::storage;

// Seven columns; i changes the first column and repeats the third every 97 and the fourth every 7,
// so i = 5 gives "KV100005-A", "标签纸 5" and "仓库5".
BarcodeColumns sampleRecord(std::size_t i) {
    return {"KV" + std::to_string(100000 + i) + "-A", "成品", "标签纸 " + std::to_string(i % 97), "仓库" + std::to_string(i % 7),
            "", "备注", ""};
}

// The bytes of a file of n sample records.
std::string sampleFile(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        const BarcodeColumns c = sampleRecord(i);
        // barcodeLine takes BarcodeFields, so the seven columns are copied into the front of one.
        BarcodeFields f;
        std::copy(c.begin(), c.end(), f.begin());
        text += barcodeLine(f, 1);
    }
    // The whole text is encoded to CP936 in one go, as the records file stores it.
    return *encodeCp936(text);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // trunc makes each write replace the file, which BM_Append150 needs on every round.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void BM_FullLoad(benchmark::State& state) {
    BenchFolder folder;
    SilentUi ui;
    const auto n = static_cast<std::size_t>(state.range(0));
    // Written once; each round reloads the same file into the same tables.
    writeFile(barcodeRecordsFilePath(folder.path()), sampleFile(n));
    BarcodeRecordsFile file(folder.path(), ui);
    BarcodeTables tables;
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.fullLoad(tables));
    }
    // Counts only what the last load kept.
    state.counters["records"] = static_cast<double>(tables.master.size());
}
BENCHMARK(BM_FullLoad)->Arg(6000)->Arg(5999)->Unit(benchmark::kMillisecond);

void BM_Append150(benchmark::State& state) {
    BenchFolder folder;
    SilentUi ui;
    const std::string base = sampleFile(1000);
    std::vector<BarcodeColumns> batch;
    for (std::size_t i = 0; i < 150; ++i) batch.push_back(sampleRecord(5000 + i));
    BarcodeRecordsFile file(folder.path(), ui);
    for (auto _ : state) {
        state.PauseTiming();
        // Paused, the file is put back to the same 1000 records, so every append starts from one
        // size instead of growing round by round.
        writeFile(file.path(), base);
        state.ResumeTiming();
        if (!file.append(batch)) state.SkipWithError("append failed");
    }
}
BENCHMARK(BM_Append150)->Unit(benchmark::kMillisecond);

void BM_Modify1Of5999(benchmark::State& state) {
    BenchFolder folder;
    SilentUi ui;
    writeFile(barcodeRecordsFilePath(folder.path()), sampleFile(5999));
    BarcodeRecordsFile file(folder.path(), ui);
    std::size_t i = 0;
    for (auto _ : state) {
        // i++ gives record 3000 new contents on each call.
        if (!file.modify(3000, sampleRecord(i++))) state.SkipWithError("modify failed");
    }
}
BENCHMARK(BM_Modify1Of5999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
