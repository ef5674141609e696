// A catalogue's label sheet as the labels of the page and as the batch printer's run.

#include "print/label_stock_layout.h"

#include <gtest/gtest.h>

#include "document/document.h"
#include "print/batch_job.h"
#include "support/stock_sheets.h"

namespace kestrin::print {
namespace {

using test::avery7160;
using test::catalogueWith;

// With 21 labels on the sheet, the first 21 values take its places in order on page 0 and the 22nd
// (index 21) starts page 1 at the sheet's first place; every planned label gets the sheet's label
// size, 3628 by 2160 twips.
TEST(StockPlan, ValuesFillTheSheetThenANewOne) {
    const LabelStockCatalogue catalogue = catalogueWith({avery7160()});
    const StockTemplate& sheet = *catalogue.find("Avery", "7160");
    std::vector<std::string> values;
    for (int i = 0; i < 22; ++i) values.push_back("V" + std::to_string(i));
    // The third argument is the number of copies of each value; each planned label takes its data
    // from one value and its size from the sheet.
    const PrintPlan plan = stockPlan(document::Label{}, values, 1, sheet);
    ASSERT_EQ(plan.size(), 22u);
    const auto places = stockLabels(sheet);
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(plan[i].page, 0);
        EXPECT_EQ(plan[i].left, places[i].left);
        EXPECT_EQ(plan[i].top, places[i].top);
        EXPECT_EQ(plan[i].label->data, values[i]);
        EXPECT_EQ(plan[i].label->width, 3628);
        EXPECT_EQ(plan[i].label->height, 2160);
    }
    EXPECT_EQ(plan[21].page, 1);
    EXPECT_EQ(plan[21].left, places[0].left);
    // Copies go to the sheet's next labels; a sheet that cannot be laid out plans nothing.
    const PrintPlan twice = stockPlan(document::Label{}, {"A"}, 2, sheet);
    ASSERT_EQ(twice.size(), 2u);
    // Both copies of the single value are planned, the second at the sheet's second place rather
    // than again at the first.
    EXPECT_EQ(twice[1].left, places[1].left);
    StockTemplate round = sheet;
    round.shape = StockShape::Round;
    EXPECT_TRUE(stockPlan(document::Label{}, {"A"}, 1, round).empty());
}

// Setup leaves labels 2 and 3 on the page, with 2 carrying "KEEP"; laying out three places keeps 2
// and 3 and adds one label at the freed index 1.
TEST(LayLabelsOnStock, ExistingLabelsKeepTheirDesignNewOnesFillTheRestInOneUndoStep) {
    document::Document doc;
    doc.editPage([](document::LabelPage& page) {
        for (int i = 0; i < 3; ++i) page.createLabel();
        page.label(2).data = "KEEP";
        page.deleteLabel(1);
    });
    // Closing the merge here keeps the setup edit out of the layout's undo step, so the single
    // undo below returns exactly to before.
    doc.endMerge();
    const document::LabelPage before = doc.page();
    const std::vector<StockLabel> places{{100, 200, 3000, 1000}, {3200, 200, 3000, 1000}, {100, 1300, 3000, 1000}};
    std::size_t placed = 0;
    doc.editPage([&](document::LabelPage& page) { placed = layLabelsOnStock(page, places, storage::PrinterKind::Page); });
    EXPECT_EQ(placed, 3u);
    EXPECT_EQ(doc.page().pageLabels(), (std::vector<int>{1, 2, 3}));
    const auto at = [&doc](int i) {
        const document::Label& l = doc.label(i);
        return StockLabel{l.left, l.top, l.width, l.height};
    };
    EXPECT_EQ(at(2), places[0]);  // the existing labels first, in index order
    EXPECT_EQ(doc.label(2).data, "KEEP");
    EXPECT_EQ(at(3), places[1]);
    EXPECT_EQ(at(1), places[2]);  // then new labels at the free indices
    doc.undo();
    EXPECT_EQ(doc.page().pageLabels(), before.pageLabels());
    EXPECT_EQ(doc.label(2), before.label(2));
}

// All 300 places are identical and more than the page can hold, so the count placed is set by the
// page's usable indices, not by the number of places given.
TEST(LayLabelsOnStock, ASheetLargerThanThePageFillsEveryUsableIndex) {
    document::LabelPage page;
    const std::vector<StockLabel> places(300, StockLabel{0, 0, 100, 100});
    EXPECT_EQ(layLabelsOnStock(page, places, storage::PrinterKind::Page), 245u);  // 250 less the five passed over
    EXPECT_EQ(page.pageLabels().size(), 245u);
}

}  // namespace
}  // namespace kestrin::print
