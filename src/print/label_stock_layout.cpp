/*
 * Lays a label sheet's places onto the page, reusing existing labels in page order and creating
 * labels for the rest, until the places end or no new label can be made. Only position and size
 * change, so each label's design stays.
 */
#include "print/label_stock_layout.h"

namespace kestrin::print {

std::size_t layLabelsOnStock(document::LabelPage& page, const std::vector<StockLabel>& places,
                             storage::PrinterKind printerKind) {
    const std::vector<int> existing = page.pageLabels();
    std::size_t placed = 0;
    for (const StockLabel& place : places) {
        std::optional<int> index;
        if (placed < existing.size()) index = existing[placed];
        else index = page.createLabel(printerKind);
        // Stops at the first label that cannot be created; later places stay without a label.
        if (!index) break;
        document::Label& label = page.label(*index);
        label.left = place.left;
        label.top = place.top;
        label.width = place.width;
        label.height = place.height;
        ++placed;
    }
    return placed;
}

}  // namespace kestrin::print
