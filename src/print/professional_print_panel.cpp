/*
 * Sends a label page's plan to a destination. 确定列印_V builds the plan and lets the check refuse it
 * before any destination is opened. It then opens one at the settings' resolution and hands over
 * to printAndFinish, which checks the stock on label printers, sets page sizes, draws with
 * progress, ends and describes the document, and lets finishPrint tell what became of it.
 */
#include "print/professional_print_panel.h"

#include "print/scan_check.h"

namespace kestrin::print {

bool 确定列印_V(const document::LabelPage& page, const PrintSettings& settings, Ui& ui, const DestinationOpener& open,
               const PlanCheck& mayGo) {
    const PrintPlan plan = professionalPlan(page, settings);
    if (!mayGo(plan)) return false;
    platform::PrintDestination destination = open(settings.resolution);
    return printAndFinish(destination, plan, settings, ui);
}

bool printAndFinish(platform::PrintDestination& destination, const PrintPlan& plan, const PrintSettings& settings, Ui& ui,
                    const Progress& progress) {
    platform::PrintOutput& output = *destination.output;
    const std::optional<PageSize> stock = output.stock();
    // A label printer cuts what runs off its stock without a word; nothing is sent then.
    if (stock && settings.printerKind == storage::PrinterKind::Label) {
        // The output's own shift is added, so a stored offset can push a label off the stock.
        if (const auto failures = stockFailures(plan, *stock, output.shift()); !failures.empty()) {
            ui.message(MessageIcon::Warning, kScanWarningTitle, stockMessage(failures));
            return false;
        }
    }
    output.setPageSizes(planPageSizes(plan, settings.printerKind, stock, settings.paper));
    // A stopped or failed drawing abandons the output and returns before finishPrint is reached.
    if (!drawPlanInSteps(output.surface(), plan, settings.resolution, progress)) {
        output.abandon();
        return false;
    }
    output.surface().endDocument();
    destination.output->describe(planInfo(plan));
    return platform::finishPrint(destination, ui);
}

}  // namespace kestrin::print
