// Reading the label sheet catalogue, as the paper panel does when it first opens, and searching
// it as the user types. The installed glabels-data catalogue holds about 1750 templates.

#include <benchmark/benchmark.h>

#include <QDir>

#include "platform/label_stock_reader.h"
#include "qt_benchmark_main.h"

namespace {

using namespace kestrin;

const QString kInstalled = QStringLiteral("/usr/share/libglabels-3.0/templates");

void BM_ReadInstalledCatalogue(benchmark::State& state) {
    if (!QDir(kInstalled).exists()) {
        state.SkipWithError("glabels-data is not installed");
        return;
    }
    std::size_t templates = 0;
    for (auto _ : state) {
        const LabelStockCatalogue catalogue = platform::readLabelStockCatalogue({kInstalled});
        templates = catalogue.size();
        benchmark::DoNotOptimize(templates);
    }
    state.counters["templates"] = static_cast<double>(templates);
}
BENCHMARK(BM_ReadInstalledCatalogue)->Unit(benchmark::kMillisecond);

void BM_SearchAsTheUserTypes(benchmark::State& state) {
    const LabelStockCatalogue catalogue = platform::readLabelStockCatalogue({kInstalled});
    for (auto _ : state) {
        for (const char* typed : {"a", "av", "avery", "avery l", "avery l71", "avery l7160"}) {
            benchmark::DoNotOptimize(catalogue.search(typed).size());
        }
    }
}
BENCHMARK(BM_SearchAsTheUserTypes)->Unit(benchmark::kMicrosecond);

}  // namespace

KESTRIN_QT_BENCHMARK_MAIN()
