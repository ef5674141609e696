#pragma once
// Label sheets as the catalogue states them, for the tests of the catalogue and its layouts.

#include <vector>

#include "common/label_stock_catalogue.h"

namespace kestrin::test {

// Avery's 7160 sheet as the catalogue states it: 21 labels of 63.5 × 38.1 mm on A4.
inline StockTemplate avery7160() {
    StockTemplate t;
    t.brand = "Avery";
    t.part = "7160";
    t.description = "Mailing labels";
    t.paperId = "A4";
    t.shape = StockShape::Rectangle;
    t.labelWidth = 181.4;
    t.labelHeight = 108.0;
    t.round = 5;
    t.layouts = {{3, 7, 21.2, 43.9, 187.2, 108.0}};
    return t;
}

inline LabelStockCatalogue catalogueWith(std::vector<StockTemplate> templates) {
    LabelStockCatalogue catalogue;
    catalogue.addPaper("A4", 595.276, 841.89);
    for (auto& t : templates) catalogue.add(std::move(t));
    catalogue.resolve();
    return catalogue;
}

}  // namespace kestrin::test
