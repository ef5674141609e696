// The print job's cost for a whole sheet run: labels of a design with two text items, a
// picture and a 10-character barcode, through 喷墨列印 into one PDF, beside the bare cost of
// Qt's PDF writer drawing the very same shapes (recorded once, replayed straight onto a
// QPainter without our code in between).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "qt_benchmark_main.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/recording_surface.h"
#include "engine/barcode_drawing.h"
#include "platform/painter_surface.h"
#include "platform/print_output.h"
#include "platform/zpl_output.h"
#include "print/batch_job.h"
#include "print/print_check_panel.h"
#include "print/print_job.h"
#include "print/zpl.h"

namespace {

using namespace kestrin;

struct Fixture {
    QTemporaryDir dir;
    std::string picture;
    document::Label label;

    Fixture() {
        picture = (dir.path() + "/logo.png").toStdString();
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(QString::fromStdString(picture));
        label.data = "KV-2026/12";
        document::TextItem a;
        a.caption = "仓库 甲";
        a.left = 1800;
        a.top = 600;
        document::TextItem b;
        b.caption = "Kestrin Vorlana";
        b.left = 1800;
        b.top = 120;
        label.texts[1] = a;
        label.texts[2] = b;
        document::PictureItem p;
        p.fileName = "logo.png";
        p.path = picture;
        p.left = 2640;
        p.top = 300;
        p.width = 840;
        p.height = 420;
        label.pictures[1] = p;
    }
    std::string pdf() const { return (dir.path() + "/labels.pdf").toStdString(); }
};

// Places copies as the simple view does and prints each one.
template <typename PrintOne>
void sheet(PageSurface& page, int count, const document::Label& label, PrintOne printOne) {
    print::SimpleSheet places(300, 300, label.width, label.height, storage::PrinterKind::Page);
    for (int i = 0; i < count; ++i) {
        const auto slot = places.next();
        if (slot.newPageBefore) page.newPage();
        printOne(slot.left, slot.top);
    }
}

void BM_DesignLabelsToPdf(benchmark::State& state) {
    Fixture f;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto out = platform::openPdf(f.pdf(), storage::kDefaultPrintResolution);
        sheet(out->surface(), count, f.label, [&](int left, int top) {
            print::喷墨列印(out->surface(), f.label, storage::kDefaultPrintResolution, left, top);
        });
        std::string error;
        if (!out->finish(error)) state.SkipWithError(error.c_str());
    }
    state.counters["labels_per_s"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DesignLabelsToPdf)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond);

// The floor: the same shapes recorded once, then drawn by Qt's PDF writer alone.
void BM_QtPdfWriterFloor(benchmark::State& state) {
    Fixture f;
    const int count = static_cast<int>(state.range(0));
    RecordingSurface shapes;
    sheet(shapes, count, f.label, [&](int left, int top) {
        print::喷墨列印(shapes, f.label, storage::kDefaultPrintResolution, left, top);
    });
    const QImage image(QString::fromStdString(f.picture));
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(f.pdf()));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1440);
        QPainter painter(&writer);
        QFont font;
        for (const auto& op : shapes.ops()) {
            if (const auto* fill = std::get_if<DrawFill>(&op)) {
                painter.fillRect(platform::toQRect(fill->rect), platform::toQColor(fill->colour));
            } else if (const auto* text = std::get_if<DrawText>(&op)) {
                painter.setFont(font);
                painter.drawText(platform::toQPoint(text->topLeft), QString::fromStdString(text->text));
            } else if (const auto* pic = std::get_if<DrawPicture>(&op)) {
                painter.drawImage(platform::toQRect(pic->rect), image);
            } else if (const auto* setFont = std::get_if<DrawFont>(&op)) {
                font = platform::toQFont(setFont->font);
            } else if (std::holds_alternative<DrawNewPage>(op)) {
                writer.newPage();
            }
        }
        painter.end();
    }
}
BENCHMARK(BM_QtPdfWriterFloor)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond);

// 250 values whose bars, with their blank, end before the design's text and picture items.
std::vector<std::string> distinctValues() {
    std::vector<std::string> values;
    for (int i = 1; i <= 250; ++i) values.push_back("V" + std::to_string(1000 + i).substr(1));
    return values;
}

// A job of 250 distinct labels (the design with 250 different values) to PDF, with and without
// reading every label back first. The check must add well under a third of a second.
void BM_DistinctLabelsToPdf(benchmark::State& state) {
    Fixture f;
    const bool check = state.range(0) != 0;
    const std::vector<std::string> values = distinctValues();
    const print::BatchSettings settings{storage::kDefaultPrintResolution, storage::PrinterKind::Page, {20, 20, 20, 20}};
    const print::PrintPlan plan = print::batchPlan(f.label, values, 1, settings);
    for (auto _ : state) {
        if (check && !print::checkPrintPlan(plan, settings.resolution).empty()) state.SkipWithError("a label does not scan");
        auto out = platform::openPdf(f.pdf(), settings.resolution);
        print::printPlan(out->surface(), plan, settings.resolution);
        std::string error;
        if (!out->finish(error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_DistinctLabelsToPdf)->ArgName("checked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same job with a crowded design: every label carries 50 text items and 50 pictures,
// all beside the bars. Checked, then printed; the peak resident memory is a counter.
void BM_CrowdedLabelsToPdf(benchmark::State& state) {
    Fixture f;
    for (int k = 1; k <= 50; ++k) {
        document::TextItem text;
        text.caption = "T" + std::to_string(k);
        text.left = 1800 + (k % 10) * 160;
        text.top = 120 + (k / 10) * 100;
        f.label.texts[k] = text;
        document::PictureItem picture = f.label.pictures.at(1);
        picture.left = 2640 + (k % 10) * 90;
        picture.top = 300 + (k / 10) * 80;
        picture.width = 90;
        picture.height = 60;
        f.label.pictures[k] = picture;
    }
    const std::vector<std::string> values = distinctValues();
    const print::BatchSettings settings{storage::kDefaultPrintResolution, storage::PrinterKind::Page, {20, 20, 20, 20}};
    const print::PrintPlan plan = print::batchPlan(f.label, values, 1, settings);
    for (auto _ : state) {
        if (!print::checkPrintPlan(plan, settings.resolution).empty()) state.SkipWithError("a label does not scan");
        auto out = platform::openPdf(f.pdf(), settings.resolution);
        print::printPlan(out->surface(), plan, settings.resolution);
        std::string error;
        if (!out->finish(error)) state.SkipWithError(error.c_str());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["pdfMB"] = static_cast<double>(std::filesystem::file_size(f.pdf())) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CrowdedLabelsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// The check alone, for the same job.
void BM_CheckDistinctLabels(benchmark::State& state) {
    Fixture f;
    const std::vector<std::string> values = distinctValues();
    const print::BatchSettings settings{storage::kDefaultPrintResolution, storage::PrinterKind::Page, {20, 20, 20, 20}};
    const print::PrintPlan plan = print::batchPlan(f.label, values, 1, settings);
    for (auto _ : state) benchmark::DoNotOptimize(print::checkPrintPlan(plan, settings.resolution));
}
BENCHMARK(BM_CheckDistinctLabels)->Unit(benchmark::kMillisecond);

// The same 250 distinct labels for a 203-dpi label printer, one label a page: as ZPL for a raw
// queue (each label drawn at the printer's dots and compressed) beside a PDF for its driver.
void BM_LabelPrinterJob(benchmark::State& state) {
    Fixture f;
    const bool zpl = state.range(0) != 0;
    const Fixed4 resolution = *Fixed4::parse("7.0936");
    const print::BatchSettings settings{resolution, storage::PrinterKind::Label, {20, 20, 20, 20}};
    const print::PrintPlan plan = print::batchPlan(f.label, distinctValues(), 1, settings);
    std::size_t bytes = 0;
    const print::LabelDots draw = platform::labelDrawer(resolution);
    for (auto _ : state) {
        if (zpl) {
            const std::string out = print::zplForPlan(plan, draw, {});
            bytes = out.size();
            continue;
        }
        auto out = platform::openPdf(f.pdf(), resolution);
        print::printPlan(out->surface(), plan, resolution);
        std::string error;
        if (!out->finish(error)) state.SkipWithError(error.c_str());
        bytes = std::filesystem::file_size(f.pdf());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LabelPrinterJob)->ArgName("zpl")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

KESTRIN_QT_BENCHMARK_MAIN()
