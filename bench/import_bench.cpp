// Timings of the import window at its largest: 150 rows of 12 cells pasted from the clipboard
// at the first cell and drawn, then checked and saved as 150 records (one crash-safe append
// per row, the run flushed to the disk once).

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "common/ui.h"
#include "import/import_table.h"
#include "import/import_window.h"
#include "qt_benchmark_main.h"
#include "storage/barcode_records.h"
#include "storage/settings_keys.h"
#include "storage/settings_service.h"
#include "storage/settings_store.h"

namespace {

using namespace kestrin;
using bench::BenchFolder;
using bench::SilentUi;
using namespace kestrin::importing;

// 150 lines of 12 cells as a spreadsheet copies them: barcode, kind, name, then texts.
std::string clipboardText() {
    std::string text;
    for (int r = 0; r < 150; ++r) {
        text += "KV" + std::to_string(100000 + r) + "-A\t成品\t标签纸 " + std::to_string(r % 97);
        for (int c = 3; c < 12; ++c) text += "\t栏" + std::to_string(c) + " 资料";
        text += "\r\n";
    }
    return text;
}

// An import window shown large on a fresh data folder, seven columns in use: the most the grid
// shows, so that a repaint draws them all.
struct WideWindow {
    BenchFolder folder;
    SilentUi ui;
    storage::SettingsStore store{folder.path(), ui};
    bool sevenColumns = store.写入设定(storage::keys::标签_数量, "6");
    storage::SettingsService settings{store};
    ImportWindow window{settings, ui, folder.path()};
    WideWindow() {
        if (!sevenColumns) std::abort();
        window.resize(1600, 1000);
        window.show();
    }
};

// The paste menu's action on the window: clipboard to grid, then the grid drawn.
void BM_PasteInTheWindow(benchmark::State& state) {
    WideWindow wide;
    ImportWindow& window = wide.window;
    QGuiApplication::clipboard()->setText(QString::fromStdString(clipboardText()));
    for (auto _ : state) {
        window.pasteAtCurrentCell();
        window.grid()->repaint();
    }
    state.counters["rows"] = window.table().rows();
    state.counters["columns"] = window.table().columns();
}
BENCHMARK(BM_PasteInTheWindow)->Unit(benchmark::kMillisecond);

// 记忆汇入 on the window: a heading line and 150 rows from a spreadsheet, matched by heading,
// the row count set to 150 and the grid drawn with every row in use.
void BM_ImportSpreadsheetInTheWindow(benchmark::State& state) {
    WideWindow wide;
    ImportWindow& window = wide.window;
    std::string heading = "条码\t种类\t名称";
    for (int c = 3; c < 12; ++c) heading += "\t自订";
    QGuiApplication::clipboard()->setText(QString::fromStdString(heading + "\r\n" + clipboardText()));
    for (auto _ : state) {
        window.importSpreadsheet();
        window.grid()->repaint();
    }
    state.counters["rows"] = window.table().rows();
}
BENCHMARK(BM_ImportSpreadsheetInTheWindow)->Unit(benchmark::kMillisecond);

// The rows checked and appended, 150 records to the file.
void BM_Save150Rows(benchmark::State& state) {
    BenchFolder folder;
    SilentUi ui;
    const std::string text = clipboardText();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(storage::barcodeRecordsFilePath(folder.path()));
        ImportTable table;
        table.setRows(150);
        table.paste(text, {0, 0}, ui);
        storage::BarcodeRecordsFile file(folder.path(), ui);
        state.ResumeTiming();
        const SaveResult result = saveRows(table, file, ui);
        if (result.written != 150) state.SkipWithError("not every row was saved");
    }
}
BENCHMARK(BM_Save150Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

// A clipboard of 256 MB in one line, and one of a million rows: the paste reads no further than
// the grid's cells and rows.
void BM_PasteAHugeClipboard(benchmark::State& state) {
    const bool oneLine = state.range(0) == 0;
    std::string text;
    if (oneLine) {
        text.assign(std::size_t{256} << 20, 'Z');
    } else {
        for (int r = 0; r < 1'000'000; ++r) text += "R" + std::to_string(r) + "\t成品\r\n";
    }
    SilentUi ui;
    for (auto _ : state) {
        ImportTable table;
        benchmark::DoNotOptimize(table.paste(text, {0, 0}, ui));
    }
    state.SetLabel(oneLine ? "one line of 256 MB" : "a million rows");
}
BENCHMARK(BM_PasteAHugeClipboard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

KESTRIN_QT_BENCHMARK_MAIN()
