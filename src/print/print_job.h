#pragma once
// Printing labels onto a page surface: one label, the simple view's label many times over the
// sheet, and the professional view's page.

#include <functional>
#include <memory>
#include <vector>

#include "common/fixed4.h"
#include "common/pdf_subject.h"
#include "common/page_size.h"
#include "common/surface.h"
#include "document/label.h"
#include "document/label_page.h"
#include "print/arrangement.h"
#include "storage/settings_keys.h"
#include "storage/settings_service.h"

namespace kestrin::print {

// The simple view lays its copies out within these fixed bounds, whatever paper the
// professional view shows, with this gap between copies.
constexpr int kSimpleSheetWidth = 12000;
constexpr int kSimpleSheetHeight = 16700;
constexpr int kSimpleGap = 20;

// 列印份数 holds 1 to 999: a typing slip must not queue millions of pages.
constexpr int kMostCopies = 999;

struct PrintSettings {
    Fixed4 resolution;  // 列印解析度
    storage::PrinterKind printerKind = storage::PrinterKind::Page;  // 印表装置
    int copies = 1;     // 列印份数: each label printed this many times in turn, both views
    PageSize paper = kA4Page;  // a page printer's page: a label sheet chosen by maker and code, else A4
};

// The arrangement boxes' values from their stored texts: the defaults while nothing is stored.
ArrangementValues arrangementValues(const std::optional<storage::PrintArrangementTexts>& texts);

// Prints one label with its top-left corner at (bx, by): background, frame, text items,
// picture items, then the barcode last and on top. Does not end the page.
void 喷墨列印(Surface& page, const document::Label& label, Fixed4 resolution, Fixed4 bx, Fixed4 by);
// Where a label of the page prints: at its place on the paper for a page printer, at the page's
// corner for a label printer.
Point printOrigin(const document::Label& label, storage::PrinterKind printerKind);

// Where the simple view puts successive copies of a label: rows from the start position,
// a new row and a new page at the fixed bounds; on a label printer every copy at (0, 0) on a
// page of its own.
class SimpleSheet {
public:
    struct Slot {
        int left = 0;
        int top = 0;
        bool newPageBefore = false;  // start a page before printing this copy
        bool operator==(const Slot&) const = default;
    };

    SimpleSheet(int startLeft, int startTop, int width, int height, storage::PrinterKind printerKind);
    Slot next();

private:
    int startLeft_, startTop_, width_, height_;
    storage::PrinterKind printerKind_;
    int left_, top_;
    bool first_ = true;
    bool pageDue_ = false;
};

// One label as a job prints it. The labels of a job in printing order are its plan: what is
// printed and what is checked before printing are read from the same plan.
struct PlacedLabel {
    int number = 0;  // how the user knows it: its index on the page, or its place in the run
    std::shared_ptr<const document::Label> label;
    int page = 0;  // counted from 0; a new page starts wherever this grows
    int left = 0;  // twips on the page
    int top = 0;
};
using PrintPlan = std::vector<PlacedLabel>;

// 确定列印: label 0 printed quantity × copies times over the sheet from the start boxes,
// numbered 1, 2, ... in printing order. A quantity below 1 prints nothing.
PrintPlan simplePlan(const document::Label& label, int quantity, const ArrangementValues& start,
                     const PrintSettings& settings);
// 确定列印_V: every existing label 1..250 in index order, each numbered by its index.
PrintPlan professionalPlan(const document::LabelPage& labels, const PrintSettings& settings);
// What the plan prints, as the window names its documents: by the labels' barcodes.
pdf::DocumentInfo planInfo(const PrintPlan& plan);
// The size of each page of the plan, in printing order. A page printer prints on A4. A label
// printer prints one label a page: on the stock loaded in it where the printer says what that is,
// else (a PDF, a printer that does not say) on a page the label's own size, so that the page
// prints unscaled on any label printer.
std::vector<PageSize> planPageSizes(const PrintPlan& plan, storage::PrinterKind printerKind,
                                    std::optional<PageSize> stock, PageSize paper = kA4Page);
// Prints the plan and ends the document. Returns what ending the document returned.
bool printPlan(PageSurface& page, const PrintPlan& plan, Fixed4 resolution);

// Told after each label with how many are done; false stops the work there.
using Progress = std::function<bool(std::size_t done)>;
// Draws the plan without ending the document, telling progress; false when it was stopped
// (the caller then throws the document away).
bool drawPlanInSteps(PageSurface& page, const PrintPlan& plan, Fixed4 resolution, const Progress& progress);

}  // namespace kestrin::print
