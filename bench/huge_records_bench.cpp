// The barcode records file far past its tables: a million lines (about 100 MB). Each case
// reports its time and, as counters, the file's size and the process's peak resident memory
// in MB. The peak is the whole process's, so run one case per process to read it:
//   build/bench/huge_records_bench --benchmark_filter=BM_Huge_TargetedReadLastLine/1000000

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "bench_support.h"
#include "common/ui.h"
#include "document/document.h"
#include "management/management_window.h"
#include "page/stored_formats_panel.h"
#include "platform/hint_binder.h"
#include "print/batch_job.h"
#include "storage/barcode_records.h"
#include "storage/codepage.h"
#include "storage/layout_records.h"
#include "storage/settings_service.h"
#include "storage/settings_store.h"
#include "qt_benchmark_main.h"

namespace {

using namespace kestrin;
using bench::BenchFolder;
using bench::SilentUi;
using namespace kestrin::storage;

BarcodeFields sampleRecord(std::size_t i) {
    // Seven kinds, and three records of the kind "X" far apart, as kestrin-print's --records finds them.
    const std::string kind = i % 333333 == 7 ? "X" : "成品" + std::to_string(i % 7);
    return {"KV" + std::to_string(1000000 + i) + "-A", kind, "标签纸 " + std::to_string(i % 97),
            "仓库" + std::to_string(i % 7), "", "备注", "", "", "", "", "", ""};
}

// A data folder whose records file has n sample records, written a few thousand lines at a
// time so that making it does not weigh on the peak memory measured after.
class HugeFolder {
public:
    explicit HugeFolder(std::size_t n) : path_(barcodeRecordsFilePath(folder_.path())) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        std::string text;
        for (std::size_t i = 0; i < n; ++i) {
            text += barcodeLine(sampleRecord(i), 1);
            if (text.size() < (1u << 20) && i + 1 < n) continue;
            out << *encodeCp936(text);
            text.clear();
        }
    }
    const std::filesystem::path& base() const { return folder_.path(); }
    const std::filesystem::path& file() const { return path_; }

private:
    BenchFolder folder_;
    std::filesystem::path path_;
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void report(benchmark::State& state, const HugeFolder& folder) {
    state.counters["fileMB"] = static_cast<double>(std::filesystem::file_size(folder.file())) / (1024.0 * 1024.0);
    state.counters["peakMB"] = peakMegabytes();
}

std::size_t lines(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

void BM_Huge_FullLoad(benchmark::State& state) {
    const HugeFolder folder(lines(state));
    SilentUi ui;
    for (auto _ : state) {
        BarcodeTables tables;
        benchmark::DoNotOptimize(BarcodeRecordsFile(folder.base(), ui).fullLoad(tables));
    }
    report(state, folder);
}
BENCHMARK(BM_Huge_FullLoad)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Huge_PickerLoad(benchmark::State& state) {
    const HugeFolder folder(lines(state));
    SilentUi ui;
    for (auto _ : state) {
        PickerValues values;
        std::vector<BarcodeFields> records;
        benchmark::DoNotOptimize(BarcodeRecordsFile(folder.base(), ui).pickerLoad(values, &records));
    }
    report(state, folder);
}
BENCHMARK(BM_Huge_PickerLoad)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Huge_TargetedReadLastLine(benchmark::State& state) {
    const HugeFolder folder(lines(state));
    SilentUi ui;
    BarcodeColumns typed;
    typed[0] = sampleRecord(lines(state) - 1)[0];
    for (auto _ : state) {
        BarcodeTables tables;
        BarcodeRecordsFile(folder.base(), ui).targetedRead(tables, typed);
        if (tables.display.size() != 1) state.SkipWithError("the last line was not found");
    }
    report(state, folder);
}
BENCHMARK(BM_Huge_TargetedReadLastLine)->Arg(1000000)->Unit(benchmark::kMillisecond);

// kestrin-print --records X: the three records of kind X among all the others.
void BM_Huge_RecordsOfOneKind(benchmark::State& state) {
    const HugeFolder folder(lines(state));
    SilentUi ui;
    for (auto _ : state) {
        const auto records = BarcodeRecordsFile(folder.base(), ui).readWithoutRepair(print::recordKindFilter("X"));
        if (!records) state.SkipWithError("not read");
        else if (print::recordValues(*records).values.size() != 3) state.SkipWithError("not three records");
    }
    report(state, folder);
}
BENCHMARK(BM_Huge_RecordsOfOneKind)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Huge_AppendOne(benchmark::State& state) {
    const HugeFolder folder(lines(state));
    SilentUi ui;
    const std::vector<BarcodeColumns> added{{"NEW-1", "成品0", "n"}};
    for (auto _ : state) {
        if (!BarcodeRecordsFile(folder.base(), ui).append(added)) state.SkipWithError("append failed");
    }
    report(state, folder);
}
BENCHMARK(BM_Huge_AppendOne)->Arg(1000000)->Unit(benchmark::kMillisecond);

// As the management window deletes: the rewrite, then the reload its load timer starts.
void BM_Huge_DeleteOneAndReload(benchmark::State& state) {
    const HugeFolder folder(lines(state));
    SilentUi ui;
    for (auto _ : state) {
        BarcodeRecordsFile file(folder.base(), ui);
        if (!file.remove(lines(state) / 2)) state.SkipWithError("delete failed");
        BarcodeTables tables;
        file.fullLoad(tables);
    }
    report(state, folder);
}
BENCHMARK(BM_Huge_DeleteOneAndReload)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The management window from its load timer's tick to the loaded tables (the timer's own
// 100 ms wait left out).
void BM_Huge_ManagementWindowOpens(benchmark::State& state) {
    const HugeFolder folder(lines(state));
    SilentUi ui;
    SettingsStore store(folder.base(), ui);
    SettingsService settings(store);
    management::ManagementWindow window(settings, ui, folder.base(), {});
    auto* timer = window.findChild<QTimer*>(QStringLiteral("读条码档"));
    timer->setInterval(0);
    window.show();
    for (auto _ : state) {
        window.startReload();
        while (timer->isActive()) QCoreApplication::processEvents();
    }
    if (window.tables().master.size() != BarcodeRecordsFile::kLoadLimit) state.SkipWithError("not loaded to the limit");
    report(state, folder);
}
BENCHMARK(BM_Huge_ManagementWindowOpens)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The stored designs list on a layout records file of n designs of one kind, one line each:
// the list opened, the kind chosen (every name listed), then two letters typed into the
// leading-text box and taken out again.
void BM_Huge_StoredFormatsOpenAndFilter(benchmark::State& state) {
    BenchFolder folder;
    SilentUi ui;
    {
        std::ofstream out(layoutRecordsFilePath(folder.path()), std::ios::binary);
        std::string text;
        for (std::size_t i = 0; i < lines(state); ++i) {
            text += layoutLine({"K", "N" + std::to_string(1000000 + i), "条码", "3600", "900", "0", "16777215", "1",
                                "120 120 480", "False False False 0 10", "2 0 0 0"});
            if (text.size() < (1u << 20) && i + 1 < lines(state)) continue;
            out << *encodeCp936(text);
            text.clear();
        }
    }
    document::Document doc;
    platform::HintBinder hints;
    page::StoredFormatsPanel panel(doc, folder.path(), ui, hints, [] { return Fixed4(300); },
                                   [](const QString&, const QString&) { return false; });
    for (auto _ : state) {
        panel.open(QPoint(0, 0));
        panel.chooseKind(QStringLiteral("K"));
        if (panel.nameList()->count() != static_cast<int>(lines(state))) state.SkipWithError("not every name listed");
        panel.leadingBox()->setText(QStringLiteral("N"));
        panel.leadingBox()->setText(QStringLiteral("N1"));
        panel.leadingBox()->setText(QStringLiteral("N"));
        panel.leadingBox()->clear();
    }
    state.counters["fileMB"] = static_cast<double>(std::filesystem::file_size(layoutRecordsFilePath(folder.path()))) / (1024.0 * 1024.0);
    state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(BM_Huge_StoredFormatsOpenAndFilter)->Arg(100000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

KESTRIN_QT_BENCHMARK_MAIN()
