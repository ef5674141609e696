#include "print/professional_print_panel.h"

namespace kestrin::print {

bool 确定列印_V(const document::LabelPage& page, const PrintSettings& settings, Ui& ui, const DestinationOpener& open) {
    platform::PrintDestination destination = open(settings.resolution);
    printPlan(destination.output->surface(), professionalPlan(page, settings), settings.resolution);
    return platform::finishPrint(destination, ui);
}

}  // namespace kestrin::print
