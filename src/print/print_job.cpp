/*
 * Builds print plans, lists of placed labels in printing order, for the simple and professional
 * views. It draws a plan onto a page surface, starting a page wherever a label's page number
 * changes. The same plan also yields the document info and each page's size.
 */
#include "print/print_job.h"

#include <algorithm>

#include "document/label_drawing.h"

namespace kestrin::print {

namespace {

// An empty or zero box still prints each label once.
int copiesToPrint(const PrintSettings& settings) { return std::clamp(settings.copies, 1, kMostCopies); }

}  // namespace

ArrangementValues arrangementValues(const std::optional<storage::PrintArrangementTexts>& texts) {
    if (!texts) return {};
    const auto value = [&texts](std::size_t i) { return storage::leadingWholeNumber((*texts)[i]); };
    return {value(0), value(1), value(2), value(3)};
}

void 喷墨列印(Surface& page, const document::Label& label, Fixed4 resolution, Fixed4 bx, Fixed4 by) {
    document::drawLabel(page, label, document::LabelMedium::Paper, resolution, bx, by);
}

Point printOrigin(const document::Label& label, storage::PrinterKind printerKind) {
    if (printerKind == storage::PrinterKind::Label) return {0, 0};
    return {label.left, label.top};
}

SimpleSheet::SimpleSheet(int startLeft, int startTop, int width, int height, storage::PrinterKind printerKind)
    : startLeft_(startLeft), startTop_(startTop), width_(width), height_(height), printerKind_(printerKind),
      left_(startLeft), top_(startTop) {}

SimpleSheet::Slot SimpleSheet::next() {
    if (printerKind_ == storage::PrinterKind::Label) {
        const Slot slot{0, 0, !first_};
        first_ = false;
        return slot;
    }
    if (!first_) {
        // Place this copy after the one before it: to the right while the copy after this
        // would still fit, else at the start of the next row, or of the next page.
        if (left_ + width_ + kSimpleGap + width_ >= kSimpleSheetWidth) {
            // Example: a width of 3000 from left 0 goes 0, 3020, 6040; the next test, 6040 + 3000
            // + 20 + 3000 = 12060, reaches 12000, so the fourth copy opens a row. A new row moves
            // to the next page when a row after it would pass kSimpleSheetHeight.
            left_ = startLeft_;
            top_ += height_ + kSimpleGap;
            if (top_ + height_ + kSimpleGap + height_ > kSimpleSheetHeight) {
                pageDue_ = true;
                left_ = startLeft_;
                top_ = startTop_;
            }
        } else {
            left_ += width_ + kSimpleGap;
        }
    }
    first_ = false;
    const Slot slot{left_, top_, pageDue_};
    pageDue_ = false;
    return slot;
}

PrintPlan simplePlan(const document::Label& label, int quantity, const ArrangementValues& start,
                     const PrintSettings& settings) {
    // Example: quantity 4 with copies 2 gives 8 labels, numbered 1 to 8; copies of 0 count as 1,
    // and copies above 999 count as 999.
    const int total = quantity < 1 ? 0 : quantity * copiesToPrint(settings);
    const auto shared = std::make_shared<const document::Label>(label);
    SimpleSheet sheet(unitsToTwips(start.startLeft), unitsToTwips(start.startTop), label.width, label.height,
                      settings.printerKind);
    PrintPlan plan;
    plan.reserve(static_cast<std::size_t>(total));
    int page = 0;
    for (int n = 0; n < total; ++n) {
        const SimpleSheet::Slot slot = sheet.next();
        // page counts from 0 and grows only where the sheet asks for a new page.
        if (slot.newPageBefore) ++page;
        plan.push_back({n + 1, shared, page, slot.left, slot.top});
    }
    return plan;
}

PrintPlan professionalPlan(const document::LabelPage& labels, const PrintSettings& settings) {
    const int copies = copiesToPrint(settings);
    const bool labelPrinter = settings.printerKind == storage::PrinterKind::Label;
    std::vector<std::pair<int, std::shared_ptr<const document::Label>>> present;
    // Each present label is copied once and shared by all of its copies in the plan.
    for (const int i : labels.pageLabels()) present.emplace_back(i, std::make_shared<const document::Label>(labels.label(i)));
    PrintPlan plan;
    int page = 0;
    const auto place = [&](int index, const std::shared_ptr<const document::Label>& label) {
        if (labelPrinter) {
            plan.push_back({index, label, page++, 0, 0});
        } else {
            plan.push_back({index, label, page, label->left, label->top});
        }
    };
    // A label printer prints each label's copies together, each on its own page; a page printer
    // repeats the whole page once per copy, each repeat on the next page number. With no labels,
    // no page number is used up.
    if (labelPrinter) {
        for (const auto& [i, label] : present) {
            for (int c = 0; c < copies; ++c) place(i, label);
        }
    } else {
        for (int c = 0; c < copies && !present.empty(); ++c, ++page) {
            for (const auto& [i, label] : present) place(i, label);
        }
    }
    return plan;
}

pdf::DocumentInfo planInfo(const PrintPlan& plan) {
    std::vector<std::string> barcodes;
    // Every placed label adds its barcode data, repeats included, and the count is the plan's
    // length.
    for (const PlacedLabel& placed : plan) barcodes.push_back(placed.label->data);
    return pdf::labelsInfo(barcodes, static_cast<long long>(plan.size()), cli::Language::Chinese);
}

std::vector<PageSize> planPageSizes(const PrintPlan& plan, storage::PrinterKind printerKind,
                                    std::optional<PageSize> stock, PageSize paper) {
    std::vector<PageSize> pages;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // One size per run of equal page numbers: labels sharing a page add only one entry.
        if (i > 0 && plan[i].page == plan[i - 1].page) continue;
        // A page printer takes paper for every page; a label printer takes the stock's size when
        // known, else the size of that page's first label.
        if (printerKind != storage::PrinterKind::Label) pages.push_back(paper);
        else pages.push_back(stock.value_or(PageSize{plan[i].label->width, plan[i].label->height}));
    }
    return pages;
}

bool printPlan(PageSurface& page, const PrintPlan& plan, Fixed4 resolution) {
    // Progress always says go, so the whole plan is drawn before the document is ended.
    drawPlanInSteps(page, plan, resolution, [](std::size_t) { return true; });
    return page.endDocument();
}

bool drawPlanInSteps(PageSurface& page, const PrintPlan& plan, Fixed4 resolution, const Progress& progress) {
    // Starting at the first label's page keeps that label from opening an extra page.
    int current = plan.empty() ? 0 : plan.front().page;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlacedLabel& placed = plan[i];
        if (placed.page != current) page.newPage();
        current = placed.page;
        喷墨列印(page, *placed.label, resolution, placed.left, placed.top);
        // A stop returns right after the label just drawn, leaving the document unended.
        if (!progress(i + 1)) return false;
    }
    return true;
}

}  // namespace kestrin::print
