/*
 * Tests the label-stock catalogue: catalogue lengths parsed to points, templates turned into paper
 * and label rectangles in twips (twenty to a point), equivalents followed through their chain,
 * search, one-line summaries, print plans that fill sheets, and laying labels onto a page. Each
 * catalogue is built by adding papers and templates and then calling resolve, after which find and
 * search answer. stockLabels, stockPaper, unsupportedReason and stockSummary read one template,
 * and stockPlan and layLabelsOnStock build on the label rectangles stockLabels gives.
 */
#include "print/label_stock_catalogue.h"

#include <gtest/gtest.h>

#include "document/document.h"
#include "print/batch_job.h"

namespace kestrin::print {
namespace {

// catalogueLength answers in points at 72 to the inch, so 0.0625in is 4.5 and 25.4mm or 2.54cm is
// 72; a bare number is already points and spaces around the text are dropped, while an empty text,
// a unit alone, an unknown unit or a unit word after a space gives nullopt.
TEST(CatalogueLength, NumbersInEveryUnitTheFilesUse) {
    struct Case { const char* text; std::optional<double> points; };
    const Case cases[] = {
        {"181.4", 181.4},       {"9pt", 9.0},          {"0.0625in", 4.5},  {"25.4mm", 72.0},
        {"2.54cm", 72.0},       {"1pc", 12.0},         {" 63.5mm ", 180.0}, {"0", 0.0},
        {"", std::nullopt},     {"mm", std::nullopt},  {"12px", std::nullopt}, {"1.5 inch", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = catalogueLength(c.text);
        // Presence is compared first, so a nullopt case never reaches the dereference below.
        ASSERT_EQ(got.has_value(), c.points.has_value()) << c.text;
        if (got) {
            EXPECT_NEAR(*got, *c.points, 1e-9) << c.text;
        }
    }
}

// Avery's 7160 sheet as the catalogue states it: 21 labels of 63.5 × 38.1 mm on A4.
StockTemplate avery7160() {
    // The baseline template that most tests copy and change in one field.
    StockTemplate t;
    t.brand = "Avery";
    t.part = "7160";
    t.description = "Mailing labels";
    t.paperId = "A4";
    t.shape = StockShape::Rectangle;
    t.labelWidth = 181.4;
    t.labelHeight = 108.0;
    t.round = 5;
    // Three across and seven down, the first label 21.2 points (424 twips) from the left and 43.9
    // (878) from the top, stepping 187.2 points (3744 twips) across and 108 (2160) down.
    t.layouts = {{3, 7, 21.2, 43.9, 187.2, 108.0}};
    return t;
}

// A4 is the only paper known here, so any other paper id stays unknown; resolve comes after every
// add, since find and equivalents are read only after it.
LabelStockCatalogue catalogueWith(std::vector<StockTemplate> templates) {
    LabelStockCatalogue catalogue;
    catalogue.addPaper("A4", 595.276, 841.89);
    for (auto& t : templates) catalogue.add(std::move(t));
    catalogue.resolve();
    return catalogue;
}

TEST(StockLabels, EveryLabelRoundedFromTheCatalogueNumbers) {
    const LabelStockCatalogue catalogue = catalogueWith({avery7160()});
    const StockTemplate& sheet = *catalogue.find("avery", "7160");
    // 595.276 × 20 = 11905.52 rounds to 11906, and 841.89 × 20 = 16837.8 to 16838.
    EXPECT_EQ(stockPaper(sheet), (PageSize{11906, 16838}));
    const auto labels = stockLabels(sheet);
    ASSERT_EQ(labels.size(), 21u);
    // 181.4 × 20 = 3628 wide and 108 × 20 = 2160 high; labels run across a row before the next, so
    // index 3 opens row two at 878 + 2160 = 3038.
    EXPECT_EQ(labels[0], (StockLabel{424, 878, 3628, 2160}));
    EXPECT_EQ(labels[1], (StockLabel{4168, 878, 3628, 2160}));  // 21.2 + 187.2 points
    EXPECT_EQ(labels[3], (StockLabel{424, 3038, 3628, 2160}));  // second row
    // The last label, column 2 of row 6: 424 + 2 × 3744 = 7912 and 878 + 6 × 2160 = 13838.
    EXPECT_EQ(labels[20], (StockLabel{7912, 13838, 3628, 2160}));
}

TEST(StockLabels, SeveralLayoutsFollowOneAnother) {
    StockTemplate t = avery7160();
    // The second layout's labels follow the first layout's two in the list and start from their
    // own origin, not from where the first layout ended.
    t.layouts = {{2, 1, 0, 0, 100, 0}, {1, 2, 10.05, 200, 0, 50.05}};
    t.paperId = "Other";
    // The paper size is set on the template and stockLabels is called on it directly, without a
    // catalogue.
    t.paperWidth = 300;
    t.paperHeight = 400;
    const auto labels = stockLabels(t);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[1].left, 2000);
    EXPECT_EQ(labels[2].left, 201);  // 10.05 points is 201 twips
    // 200 + 50.05 = 250.05 points, 5001 twips.
    EXPECT_EQ(labels[3].top, 5001);  // 250.05 points
}

TEST(StockLabels, OnlyRectanglesOnAKnownPaperAreLaidOut) {
    struct Case { const char* what; void (*change)(StockTemplate&); const char* reason; };
    // Each case changes one field; an empty reason means the sheet is laid out, and any other
    // reason means stockLabels gives no labels.
    const Case cases[] = {
        {"rectangles", [](StockTemplate&) {}, ""},
        {"round", [](StockTemplate& t) { t.shape = StockShape::Round; }, "not supported: round labels"},
        {"cd", [](StockTemplate& t) { t.shape = StockShape::Cd; }, "not supported: CD labels"},
        {"oval", [](StockTemplate& t) { t.shape = StockShape::Ellipse; }, "not supported: oval labels"},
        {"paper", [](StockTemplate& t) { t.paperId = "Tabloid"; }, "not supported: paper size \"Tabloid\" unknown"},
        {"layout", [](StockTemplate& t) { t.layouts.clear(); }, "not supported: no labels laid out"},
    };
    for (const auto& c : cases) {
        StockTemplate t = avery7160();
        c.change(t);
        // The catalogue is rebuilt for each case so resolve sees the changed template.
        const LabelStockCatalogue catalogue = catalogueWith({t});
        const StockTemplate& sheet = *catalogue.find("Avery", "7160");
        EXPECT_EQ(unsupportedReason(sheet), c.reason) << c.what;
        EXPECT_EQ(stockLabels(sheet).empty(), *c.reason != '\0') << c.what;
    }
}

TEST(StockCatalogue, EquivalentsTakeTheirSheetAndKeepTheirName) {
    StockTemplate l7160;
    l7160.brand = "Avery";
    l7160.part = "L7160";
    l7160.equiv = "J8160";
    StockTemplate j8160;  // an equivalent of an equivalent
    j8160.brand = "Avery";
    j8160.part = "J8160";
    j8160.equiv = "7160";
    StockTemplate loop;
    loop.brand = "Avery";
    loop.part = "LOOP";
    loop.equiv = "LOOP";
    StockTemplate missing;
    missing.brand = "Avery";
    missing.part = "X1";
    missing.equiv = "NONE";
    // L7160 reaches 7160 through J8160; LOOP names itself and X1 names a part that is absent, so
    // both are left with a reason.
    const LabelStockCatalogue catalogue = catalogueWith({l7160, j8160, avery7160(), loop, missing});

    // find matches brand and part without regard to case.
    const StockTemplate* sheet = catalogue.find("AVERY", "l7160");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->part, "L7160");
    EXPECT_EQ(sheet->description, "Mailing labels");
    // The equivalent keeps its own part name but takes the description, labels and paper of the
    // sheet it ends at.
    EXPECT_EQ(stockLabels(*sheet), stockLabels(*catalogue.find("Avery", "7160")));
    EXPECT_EQ(stockPaper(*sheet), (PageSize{11906, 16838}));
    for (const char* part : {"LOOP", "X1"}) EXPECT_NE(unsupportedReason(*catalogue.find("Avery", part)), "") << part;
}

TEST(StockCatalogue, ALaterTemplateOfTheSamePartWins) {
    StockTemplate own = avery7160();
    own.labelWidth = 100;
    const LabelStockCatalogue catalogue = catalogueWith({avery7160(), own});
    // Adding the same brand and part twice keeps one entry, the one added later.
    EXPECT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue.find("Avery", "7160")->labelWidth, 100);
}

TEST(StockCatalogue, SearchMatchesEveryWordInMakerAndCode) {
    std::vector<StockTemplate> templates;
    for (const auto& [brand, part] : {std::pair{"Avery", "L7160"}, {"Avery", "7160"}, {"Herma", "4360"}, {"Avery", "L7163"}}) {
        StockTemplate t = avery7160();
        t.brand = brand;
        t.part = part;
        templates.push_back(t);
    }
    const LabelStockCatalogue catalogue = catalogueWith(templates);
    // Flattens search results to "brand part" strings; most caps how many come back, 200 unless
    // given.
    const auto parts = [&catalogue](std::string_view query, std::size_t most = 200) {
        std::vector<std::string> found;
        for (const StockTemplate* t : catalogue.search(query, most)) found.push_back(t->brand + " " + t->part);
        return found;
    };
    // Every word of the query must occur in the brand or the part: 7160 lies inside both 7160 and
    // L7160, l716 picks out both L parts, and Herma's 4360 lacks 7160; a blank query matches all
    // four.
    EXPECT_EQ(parts("7160"), (std::vector<std::string>{"Avery 7160", "Avery L7160"}));
    EXPECT_EQ(parts("avery l716"), (std::vector<std::string>{"Avery L7160", "Avery L7163"}));
    EXPECT_EQ(parts("herma 7160"), (std::vector<std::string>{}));
    EXPECT_EQ(parts("  ").size(), 4u);
    EXPECT_EQ(parts("", 2).size(), 2u);
}

TEST(StockSummary, SaysSizeCountAndPaperOrWhyNot) {
    const LabelStockCatalogue catalogue = catalogueWith({avery7160()});
    // 181.4 points is 63.99 mm, shown as 64.0 rather than the catalogue's 63.5; 108 points is 38.1
    // mm.
    EXPECT_EQ(stockSummary(*catalogue.find("Avery", "7160")), "Avery 7160  64.0 × 38.1 mm  21 × A4  Mailing labels");
    StockTemplate cd = avery7160();
    cd.shape = StockShape::Cd;
    EXPECT_EQ(stockSummary(cd), "Avery 7160  (not supported: CD labels)");
}

TEST(StockPlan, ValuesFillTheSheetThenANewOne) {
    const LabelStockCatalogue catalogue = catalogueWith({avery7160()});
    const StockTemplate& sheet = *catalogue.find("Avery", "7160");
    std::vector<std::string> values;
    for (int i = 0; i < 22; ++i) values.push_back("V" + std::to_string(i));
    // One copy of each value: 21 values fill page 0 in place order, the 22nd opens page 1 at place
    // 0, and every label takes the stock label's width and height.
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
    EXPECT_EQ(twice[1].left, places[1].left);
    StockTemplate round = sheet;
    round.shape = StockShape::Round;
    EXPECT_TRUE(stockPlan(document::Label{}, {"A"}, 1, round).empty());
}

TEST(LayLabelsOnStock, ExistingLabelsKeepTheirDesignNewOnesFillTheRestInOneUndoStep) {
    document::Document doc;
    doc.editPage([](document::LabelPage& page) {
        for (int i = 0; i < 3; ++i) page.createLabel();
        page.label(2).data = "KEEP";
        page.deleteLabel(1);
    });
    // endMerge closes the creating edit, so the lay-out edit below becomes its own undo step;
    // after the deletion the page holds labels 2 and 3.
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

TEST(LayLabelsOnStock, ASheetLargerThanThePageFillsEveryUsableIndex) {
    document::LabelPage page;
    const std::vector<StockLabel> places(300, StockLabel{0, 0, 100, 100});
    // 300 places are offered but the page takes only 245 labels; the result counts labels laid,
    // not places given.
    EXPECT_EQ(layLabelsOnStock(page, places, storage::PrinterKind::Page), 245u);  // 250 less the five passed over
    EXPECT_EQ(page.pageLabels().size(), 245u);
}

}  // namespace
}  // namespace kestrin::print
