// A list of 1000 records printed to PDF with a design whose text items show record fields,
// beside 1000 plain labels of the same design with fixed captions: what merging the fields
// costs on top of printing.

#include <benchmark/benchmark.h>

#include "qt_benchmark_main.h"

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/print_output.h"
#include "print/batch_job.h"
#include "print/print_job.h"
#include "print/record_list_print.h"

namespace {

using namespace kestrin;

constexpr int kRecords = 1000;

std::vector<storage::BarcodeFields> records() {
    std::vector<storage::BarcodeFields> list;
    for (int i = 0; i < kRecords; ++i) {
        storage::BarcodeFields r{};
        r[0] = "R" + std::to_string(10000 + i);
        r[1] = "螺丝";
        r[2] = "平头螺丝 M" + std::to_string(i % 12);
        r[4] = i % 2 ? "台中" : "高雄";
        list.push_back(r);
    }
    return list;
}

document::Label design(bool merged) {
    document::Label label;
    label.texts[1] = {merged ? "品名 {名称}" : "品名 平头螺丝 M4", 1800, 120, kBlack, Font{}};
    label.texts[2] = {merged ? "产地 {自订2}" : "产地 台中", 1800, 600, kBlack, Font{}};
    return label;
}

void BM_RecordListToPdf(benchmark::State& state) {
    const bool merged = state.range(0) != 0;
    QTemporaryDir dir;
    const std::string pdf = (dir.path() + "/list.pdf").toStdString();
    const print::BatchSettings settings{storage::kDefaultPrintResolution, storage::PrinterKind::Page, {20, 20, 20, 20}};
    const std::vector<storage::BarcodeFields> list = records();
    std::vector<std::string> values;
    for (const auto& r : list) values.push_back(r[0]);
    for (auto _ : state) {
        // Making the plan is part of the job: that is where the records are merged.
        const print::PrintPlan plan = merged ? print::recordListPlan(design(true), list, settings).plan
                                             : print::batchPlan(design(false), values, 1, settings);
        auto out = platform::openPdf(pdf, settings.resolution);
        print::printPlan(out->surface(), plan, settings.resolution);
        std::string error;
        if (!out->finish(error)) state.SkipWithError(error.c_str());
    }
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(kRecords) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecordListToPdf)->ArgName("merged")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

KESTRIN_QT_BENCHMARK_MAIN()
