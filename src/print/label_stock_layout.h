#pragma once
// A label sheet of the catalogue made the professional view's page of labels.

#include <vector>

#include "common/label_stock_catalogue.h"
#include "document/label_page.h"

namespace kestrin::print {

// Puts the page's labels 1..250 on the sheet's places in index order, each taking its place's
// position and size with its design kept, and creates new labels for the places left. Labels
// past the sheet's count stay where they are. Returns how many places have a label: fewer than
// the places when the page runs out of label indices.
std::size_t layLabelsOnStock(document::LabelPage& page, const std::vector<StockLabel>& places,
                             storage::PrinterKind printerKind);

}  // namespace kestrin::print
