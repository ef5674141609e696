// kestrin-print: prints labels without the window, to a PDF, PNG pages or the default printer.
// It reads the data folder's settings, stored designs and records but never changes them: a
// damaged file is reported and left for the program itself to repair.

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/cli_text.h"
#include "engine/barcode_drawing.h"
#include "platform/data_folders.h"
#include "platform/label_stock_reader.h"
#include "platform/picture_loader.h"
#include "platform/print_destination.h"
#include "platform/print_output.h"
#include "platform/qt_ui.h"
#include "platform/zpl_output.h"
#include "print/batch_job.h"
#include "print/batch_options.h"
#include "print/calibration.h"
#include "print/dot_report.h"
#include "print/output_path.h"
#include "print/print_check_panel.h"
#include "print/printer_offset.h"
#include "print/zpl.h"
#include "storage/barcode_records.h"
#include "storage/file_system.h"
#include "storage/layout_records.h"
#include "storage/settings_store.h"

namespace {

using namespace kestrin;

using print::batch_exit::kDamagedFile;
using print::batch_exit::kDoesNotScan;
using print::batch_exit::kOutputError;
using print::batch_exit::kUsageError;
using cli::Text;

// Every message of the run is in the user's language.
const cli::Language kLanguage = cli::languageOfEnvironment();

std::string say(Text text, std::initializer_list<std::string_view> args = {}) { return cli::say(kLanguage, text, args); }

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "kestrin-print: %s\n", message.c_str());
    return status;
}

// Whatever the storage code would have shown the user; a read that says anything has met a
// damaged file.
class CollectingUi : public Ui {
public:
    void message(MessageIcon, std::string_view, std::string_view text) override {
        if (said.empty()) said = std::string(text);
    }
    void beep() override {}
    void endProgram() override {}
    std::string said;
};

// The whole of a values file, or of standard input for "-".
bool readAll(const std::string& path, std::string& text) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The folder the window uses, unless the command line names another.
std::filesystem::path dataFolder(const print::BatchOptions& opts) {
    if (!opts.dataDir.empty()) return opts.dataDir;
    return platform::toPath(platform::dataBaseFolder(QCoreApplication::applicationDirPath()));
}

// Everything the job needs, read before anything is printed; a problem ends the run here.
struct Job {
    print::BatchSettings settings;
    document::Label label;
    std::vector<std::string> values;
    std::vector<document::RecordFields> records;  // for --records, one for each value
    std::optional<Point> printerShift;  // the default printer's offset, set in the window
    std::string printer;                // the default printer, when the job goes to one
    bool rawZpl = false;                // that printer takes ZPL directly
    std::optional<StockTemplate> stock;  // --stock: the label sheet laid out on
};

// The --stock sheet from the catalogue; a sheet that is missing or cannot be laid out ends the run.
int findStock(const print::BatchOptions& opts, Job& job) {
    const LabelStockCatalogue catalogue = platform::readLabelStockCatalogue();
    const StockTemplate* sheet = catalogue.find(opts.stockBrand, opts.stockPart);
    if (!sheet) return fail(say(Text::NoSuchStock, {opts.stockBrand, opts.stockPart}), kUsageError);
    if (const std::string reason = unsupportedReason(*sheet); !reason.empty()) {
        return fail(say(Text::StockNotLaidOut, {sheet->brand, sheet->part, reason}), kUsageError);
    }
    job.stock = *sheet;
    return 0;
}

int prepare(const print::BatchOptions& opts, Job& job) {
    const std::filesystem::path base = dataFolder(opts);
    const auto entries = storage::readSettingsWithoutRepair(base);
    if (!entries) return fail(say(Text::DamagedSettings, {storage::settingsFilePath(base).string()}), kDamagedFile);
    job.settings = print::batchSettings(*entries, opts);
    if (opts.pdfPath.empty() && opts.pngPath.empty()) {
        const std::string printer = platform::defaultPrinterName();
        job.printerShift = print::storedPrinterShift(*entries, printer, job.settings.resolution);
        if (opts.zplPath.empty()) {
            job.printer = printer;
            job.rawZpl = print::storedTakesZpl(*entries, printer);
        }
    }

    if (!opts.stockPart.empty()) {
        if (const int status = findStock(opts, job); status != 0) return status;
    }

    CollectingUi ui;
    if (opts.source == print::BatchSource::Format) {
        storage::LayoutRecordsFile layouts(base, ui);
        const auto records = layouts.formatRecords(opts.formatKind, opts.formatName);
        if (!ui.said.empty()) return fail(say(Text::DamagedLayouts, {layouts.path().string()}), kDamagedFile);
        if (records.empty()) return fail(say(Text::NoSuchDesign, {opts.formatKind, opts.formatName}), kUsageError);
        const document::PictureLookup pictures = platform::pictureLookupIn(storage::picturesFolder(base));
        const auto label = print::labelForFormat(records, opts, pictures);
        if (!label) return fail(say(Text::UnreadableDesign), kDamagedFile);
        job.label = *label;
    } else {
        job.label = print::labelForData(opts, job.settings);
    }

    print::ValueList list;
    if (!opts.valuesPath.empty()) {
        std::string text;
        if (!readAll(opts.valuesPath, text)) return fail(say(Text::CannotReadValues, {opts.valuesPath}), kUsageError);
        list = print::readValueLines(text, kLanguage, engine::isFullAscii(job.label));
        if (!list.error.empty()) return fail(say(Text::BadValues, {opts.valuesPath, list.error}), kUsageError);
    } else if (opts.records) {
        storage::BarcodeRecordsFile records(base, ui);
        const auto kept = records.readWithoutRepair(print::recordKindFilter(opts.recordsKind));
        if (!kept) return fail(say(Text::DamagedRecords, {records.path().string()}), kDamagedFile);
        list = print::recordValues(*kept, kLanguage, engine::isFullAscii(job.label));
        if (!list.error.empty()) return fail(say(Text::OptionProblem, {"--records", list.error}), kUsageError);
        if (list.values.empty()) {
            return fail(opts.recordsKind.empty() ? say(Text::NoRecords) : say(Text::NoRecordsOfKind, {opts.recordsKind}), kUsageError);
        }
    }
    job.values = std::move(list.values);
    job.records = std::move(list.records);
    return 0;
}

// The file named by --pdf or --png, looked at before anything is drawn; "" when fine or when
// the job goes to the printer.
std::string outputProblem(const print::BatchOptions& opts) {
    if (!opts.pdfPath.empty()) return print::outputPathProblem("--pdf", opts.pdfPath, kLanguage);
    if (!opts.pngPath.empty()) return print::outputPathProblem("--png", opts.pngPath, kLanguage);
    if (!opts.zplPath.empty()) return print::outputPathProblem("--zpl", opts.zplPath, kLanguage);
    return {};
}

std::unique_ptr<platform::PrintOutput> openOutput(const print::BatchOptions& opts, const Job& job, const print::DocumentInfo& info) {
    const Fixed4 resolution = job.settings.resolution;
    if (!opts.pdfPath.empty()) return platform::openPdf(opts.pdfPath, resolution, info);
    if (!opts.pngPath.empty()) return platform::openPng(opts.pngPath, opts.dpi, resolution);
    std::string unused;  // the window's message; ours is in the user's language
    return platform::openDefaultPrinter(resolution, "Kestrin Vorlana: " + info.title, unused);
}

// Why the output failed, as this user reads it.
std::string outputFailure(const print::BatchOptions& opts) {
    if (!opts.pdfPath.empty()) return say(Text::CannotWrite, {opts.pdfPath});
    if (!opts.pngPath.empty()) return say(Text::CannotWrite, {opts.pngPath});
    return say(Text::PrinterFailed, {platform::defaultPrinterName()});
}

// Standard error is the printer's word to the script that runs it: its own lines, one per
// problem. Qt's notes on the surroundings (no XDG_RUNTIME_DIR under cron or a print server,
// say) are not for that script; only what stops Qt itself gets through.
void keepQtNotesOffStandardError(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "kestrin-print: %s\n", qPrintable(message));
}

// The labels as ZPL at the printer's own dots, moved by its offset: into the --zpl file, or
// straight to a default printer that takes ZPL, past its driver.
int outputZpl(const print::BatchOptions& opts, const Job& job, const print::PrintPlan& plan) {
    const Fixed4 resolution = job.settings.resolution;
    const print::DotShift shift = job.printerShift ? print::dotShift(*job.printerShift, resolution) : print::DotShift{};
    const std::string zpl = print::zplForPlan(plan, platform::labelDrawer(resolution), shift);
    if (!opts.zplPath.empty()) {
        if (!platform::writeZplFile(opts.zplPath, zpl)) return fail(say(Text::CannotWrite, {opts.zplPath}), kOutputError);
    } else if (std::string error; !platform::sendRawZpl(job.printer, zpl, error)) {
        return fail(say(Text::PrinterFailed, {job.printer}) + ": " + error, kOutputError);
    }
    return print::batch_exit::kPrinted;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(say(Text::BatchHelp, {cli::programVersion()}).c_str(), stderr);
        return kUsageError;
    }
    const print::BatchParse parsed = print::parseBatchOptions(args, kLanguage);
    if (parsed.request == print::BatchRequest::Help) {
        std::fputs(say(Text::BatchHelp, {cli::programVersion()}).c_str(), stdout);
        return print::batch_exit::kPrinted;
    }
    if (parsed.request == print::BatchRequest::Version) {
        std::puts(say(Text::Version, {"kestrin-print", cli::programVersion()}).c_str());
        return print::batch_exit::kPrinted;
    }
    if (!parsed.options) return fail(parsed.error, kUsageError);
    const print::BatchOptions& opts = *parsed.options;
    if (const std::string problem = outputProblem(opts); !problem.empty()) return fail(problem, kOutputError);

    // Fonts, pictures and the PDF writer need a GUI application object, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepQtNotesOffStandardError);
    QGuiApplication app(argc, argv);
    // The installed program finds the data folder the window uses, which is named after it.
    QCoreApplication::setApplicationName(QString::fromUtf8(platform::kApplicationName));

    Job job;
    if (const int status = prepare(opts, job); status != 0) return status;
    if (opts.explain) {
        // The resolution of the printer the labels would go to, where its queue says it.
        const print::DotSettings dots{job.settings.resolution, job.settings.printerKind, job.settings.start,
                                      platform::defaultPrinterDpi()};
        for (const std::string& line : print::explainLabel(job.label, dots, kLanguage)) std::printf("%s\n", line.c_str());
        return 0;
    }
    const print::PrintPlan plan = job.stock ? print::stockPlan(job.label, job.values, opts.copies, *job.stock, job.records)
                                            : print::batchPlan(job.label, job.values, opts.copies, job.settings, job.records);

    // Labels that would not scan are named before any output is opened, so nothing is written.
    if (opts.verify) {
        const auto failures = print::checkPrintPlan(plan, job.settings.resolution);
        for (const print::ScanFailure& f : failures) std::fprintf(stderr, "%s\n", print::failureLine(f, kLanguage).c_str());
        if (!failures.empty()) return kDoesNotScan;
    }

    if (!opts.zplPath.empty() || (job.rawZpl && opts.source != print::BatchSource::Calibration)) {
        return outputZpl(opts, job, plan);
    }

    const print::DocumentInfo info = print::documentInfo(opts, job.values, job.settings.resolution, kLanguage);
    const std::unique_ptr<platform::PrintOutput> output = openOutput(opts, job, info);
    if (!output) return fail(say(Text::NoPrinter), kOutputError);
    if (opts.source != print::BatchSource::Calibration) {
        const std::optional<PageSize> stock = output->stock();
        // Nothing is sent before the first page is drawn: labels the stock cannot hold are named
        // and nothing prints, as a label printer would cut them off without a word.
        if (stock && job.settings.printerKind == storage::PrinterKind::Label) {
            const auto failures = print::stockFailures(plan, *stock, job.printerShift.value_or(Point{}));
            for (const print::ScanFailure& f : failures) std::fprintf(stderr, "%s\n", print::failureLine(f, kLanguage).c_str());
            if (!failures.empty()) return kDoesNotScan;
        }
        if (job.stock) {
            // Every page is the sheet itself, whatever the printer kind: the labels are placed on it.
            const int pages = plan.empty() ? 1 : plan.back().page + 1;
            output->setPageSizes(std::vector<PageSize>(static_cast<std::size_t>(pages), stockPaper(*job.stock)));
        } else {
            output->setPageSizes(print::planPageSizes(plan, job.settings.printerKind, stock));
        }
    }

    // A printer that prints off by a millimetre is mended as the window mends it: the whole
    // page moves by whole dots.
    std::optional<print::OffsetSurface> shifted;
    if (job.printerShift) shifted.emplace(output->surface(), *job.printerShift);
    PageSurface& page = shifted ? static_cast<PageSurface&>(*shifted) : output->surface();
    if (opts.source == print::BatchSource::Calibration) {
        if (opts.calibration == print::CalibrationPages::Coarse) print::printCoarseCalibration(page);
        else print::printFineCalibration(page);
    } else {
        print::printPlan(page, plan, job.settings.resolution);
    }
    if (std::string unused; !output->finish(unused)) return fail(outputFailure(opts), kOutputError);
    return print::batch_exit::kPrinted;
}
