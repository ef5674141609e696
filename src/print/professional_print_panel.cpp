#include "print/professional_print_panel.h"

namespace kestrin::print {

bool 确定列印_V(const document::LabelPage& page, const PrintSettings& settings, Ui& ui, const DestinationOpener& open,
               const PlanCheck& mayGo) {
    const PrintPlan plan = professionalPlan(page, settings);
    if (!mayGo(plan)) return false;
    platform::PrintDestination destination = open(settings.resolution);
    return printAndFinish(destination, plan, settings, ui);
}

bool printAndFinish(platform::PrintDestination& destination, const PrintPlan& plan, const PrintSettings& settings, Ui& ui) {
    destination.output->setPageSizes(planPageSizes(plan, settings.printerKind, destination.output->stock()));
    printPlan(destination.output->surface(), plan, settings.resolution);
    return platform::finishPrint(destination, ui);
}

}  // namespace kestrin::print
