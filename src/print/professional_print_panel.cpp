#include "print/professional_print_panel.h"

namespace kestrin::print {

bool 确定列印_V(const document::LabelPage& page, const PrintSettings& settings, Ui& ui, const DestinationOpener& open,
               const PlanCheck& mayGo) {
    const PrintPlan plan = professionalPlan(page, settings);
    if (!mayGo(plan)) return false;
    platform::PrintDestination destination = open(settings.resolution);
    printPlan(destination.output->surface(), plan, settings.resolution);
    destination.output->describe(planInfo(plan));
    return platform::finishPrint(destination, ui);
}

}  // namespace kestrin::print
