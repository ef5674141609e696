// The management window's list at its size of use: a full load of 5999 records and the
// building of the padded list lines, the same handed to the list's model, and the window's own
// reload with the list scrolled from end to end.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QCoreApplication>
#include <QListView>
#include <QTimer>

#include "bench_support.h"
#include "common/ui.h"
#include "management/history_list.h"
#include "management/management_window.h"
#include "management/record_list_view.h"
#include "storage/barcode_records.h"
#include "storage/codepage.h"
#include "storage/settings_service.h"
#include "storage/settings_store.h"
#include "qt_benchmark_main.h"

namespace {

using namespace kestrin;
using bench::BenchFolder;
using bench::SilentUi;
using namespace kestrin::storage;

// A data folder holding a records file of n mixed Chinese and Latin records.
class RecordsFolder {
public:
    explicit RecordsFolder(std::size_t n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) {
            const BarcodeFields f{"KV" + std::to_string(100000 + i) + "-A", "成品", "标签纸 " + std::to_string(i % 97),
                                  "仓库" + std::to_string(i % 7), "", "备注", ""};
            text += barcodeLine(f, 1);
        }
        std::ofstream(barcodeRecordsFilePath(folder_.path()), std::ios::binary) << *encodeCp936(text);
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    BenchFolder folder_;
};

const management::ListColumns kColumns{{true, true, true, true, true, true, true},
                                       management::columnsInUse(3), management::kDefaultCaptions};

void BM_FullLoadAndListBuild(benchmark::State& state) {
    const RecordsFolder folder(static_cast<std::size_t>(state.range(0)));
    SilentUi ui;
    for (auto _ : state) {
        BarcodeTables tables;
        BarcodeRecordsFile(folder.path(), ui).fullLoad(tables);
        management::HistoryList list = management::排列历史清单(tables.display, kColumns);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_FullLoadAndListBuild)->Arg(5999)->Unit(benchmark::kMillisecond);

// As the window does it: the lines then go into the list view's model.
void BM_FullLoadListBuildAndModel(benchmark::State& state) {
    const RecordsFolder folder(static_cast<std::size_t>(state.range(0)));
    SilentUi ui;
    management::RecordListModel model;
    for (auto _ : state) {
        BarcodeTables tables;
        BarcodeRecordsFile(folder.path(), ui).fullLoad(tables);
        model.setLines(management::排列历史清单(tables.display, kColumns).rows);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FullLoadListBuildAndModel)->Arg(5999)->Unit(benchmark::kMillisecond);

// The window itself: from the load timer's tick to the list shown, then scrolled to its end
// and painted there (the timer's 100 ms wait is left out).
void BM_WindowLoadAndScroll(benchmark::State& state) {
    const RecordsFolder folder(static_cast<std::size_t>(state.range(0)));
    SilentUi ui;
    SettingsStore store(folder.path(), ui);
    SettingsService settings(store);
    management::ManagementWindow window(settings, ui, folder.path(), {});
    auto* timer = window.findChild<QTimer*>(QStringLiteral("读条码档"));
    auto* list = window.findChild<QListView*>(QStringLiteral("条码清单"));
    timer->setInterval(0);
    window.show();
    for (auto _ : state) {
        window.startReload();
        while (timer->isActive()) QCoreApplication::processEvents();
        list->scrollToBottom();
        list->viewport()->repaint();
        list->scrollToTop();
        list->viewport()->repaint();
    }
    if (window.listModel().rowCount() != static_cast<int>(state.range(0)) + 1) state.SkipWithError("list not built");
}
BENCHMARK(BM_WindowLoadAndScroll)->Arg(5999)->Unit(benchmark::kMillisecond);

}  // namespace

KESTRIN_QT_BENCHMARK_MAIN()
