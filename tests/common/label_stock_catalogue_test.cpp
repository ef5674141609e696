/*
 * Tests how the label stock catalogue reads lengths and turns a template into a paper size and
 * label rectangles in twips (20 per point). It also covers why a template is refused, how
 * equivalent parts are resolved, and how templates replace, search and summarise. Each test builds
 * a catalogue from avery7160() and variations of it.
 */
#include "common/label_stock_catalogue.h"

#include <gtest/gtest.h>

#include "support/stock_sheets.h"


namespace kestrin {
namespace {

using test::avery7160;
using test::catalogueWith;

// Each unit is converted to points: 0.0625 in × 72 = 4.5, 25.4 mm is one inch or 72, and 1 pc is
// 12. Spaces around the text are trimmed. A missing number, an unknown unit, or a space before the
// unit gives nullopt.
TEST(CatalogueLength, NumbersInEveryUnitTheFilesUse) {
    struct Case { const char* text; std::optional<double> points; };
    const Case cases[] = {
        {"181.4", 181.4},       {"9pt", 9.0},          {"0.0625in", 4.5},  {"25.4mm", 72.0},
        {"2.54cm", 72.0},       {"1pc", 12.0},         {" 63.5mm ", 180.0}, {"0", 0.0},
        {"", std::nullopt},     {"mm", std::nullopt},  {"12px", std::nullopt}, {"1.5 inch", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = catalogueLength(c.text);
        // ASSERT stops the case before *got is read when only one side has a value.
        ASSERT_EQ(got.has_value(), c.points.has_value()) << c.text;
        if (got) {
            EXPECT_NEAR(*got, *c.points, 1e-9) << c.text;
        }
    }
}

// The rectangles come from point values times 20 and then rounded: 21.2 points becomes a left edge
// of 424.
TEST(StockLabels, EveryLabelRoundedFromTheCatalogueNumbers) {
    const LabelStockCatalogue catalogue = catalogueWith({avery7160()});
    const StockTemplate& sheet = *catalogue.find("avery", "7160");
    EXPECT_EQ(stockPaper(sheet), (PageSize{11906, 16838}));
    const auto labels = stockLabels(sheet);
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels[0], (StockLabel{424, 878, 3628, 2160}));
    EXPECT_EQ(labels[1], (StockLabel{4168, 878, 3628, 2160}));  // 21.2 + 187.2 points
    // Index 3 starts the second row, so the sheet has three labels across. 878 + 2160 = 3038, so
    // the row pitch here equals the label height.
    EXPECT_EQ(labels[3], (StockLabel{424, 3038, 3628, 2160}));  // second row
    // The last label is third across and seventh down: 4168 + 3744 = 7912, and 878 + 6 × 2160 =
    // 13838.
    EXPECT_EQ(labels[20], (StockLabel{7912, 13838, 3628, 2160}));
}

TEST(StockLabels, SeveralLayoutsFollowOneAnother) {
    StockTemplate t = avery7160();
    // In the first layout, two labels across 100 points apart give the second label a left edge of
    // 2000. The second layout then adds its own two labels, starting at 10.05 points across and
    // 200 points down.
    t.layouts = {{2, 1, 0, 0, 100, 0}, {1, 2, 10.05, 200, 0, 50.05}};
    t.paperId = "Other";
    t.paperWidth = 300;
    t.paperHeight = 400;
    const auto labels = stockLabels(t);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[1].left, 2000);
    EXPECT_EQ(labels[2].left, 201);  // 10.05 points is 201 twips
    // The fourth label is one step of 50.05 points below that layout's top of 200, giving 250.05 ×
    // 20 = 5001.
    EXPECT_EQ(labels[3].top, 5001);  // 250.05 points
}

// Each case changes one thing in a supported sheet. A sheet gets no rectangles exactly when it has
// a reason.
TEST(StockLabels, OnlyRectanglesOnAKnownPaperAreLaidOut) {
    struct Case { const char* what; void (*change)(StockTemplate&); const char* reason; };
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
        const LabelStockCatalogue catalogue = catalogueWith({t});
        // The brand is looked up here as "Avery" but written "avery" in an earlier test, so brand
        // lookup ignores case.
        const StockTemplate& sheet = *catalogue.find("Avery", "7160");
        EXPECT_EQ(unsupportedReason(sheet), c.reason) << c.what;
        // The reason is non-empty exactly when its first character is not the terminating NUL.
        EXPECT_EQ(stockLabels(sheet).empty(), *c.reason != '\0') << c.what;
    }
}

// L7160 points to J8160, which points to 7160, so the chain is followed through more than one
// step. LOOP points to itself, and X1 points to a part that is not there.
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
    const LabelStockCatalogue catalogue = catalogueWith({l7160, j8160, avery7160(), loop, missing});

    // Both brand and part are given in the wrong case and still found.
    const StockTemplate* sheet = catalogue.find("AVERY", "l7160");
    ASSERT_NE(sheet, nullptr);
    // The found sheet keeps its own part but takes its description, labels and paper from the end
    // of the chain.
    EXPECT_EQ(sheet->part, "L7160");
    EXPECT_EQ(sheet->description, "Mailing labels");
    EXPECT_EQ(stockLabels(*sheet), stockLabels(*catalogue.find("Avery", "7160")));
    EXPECT_EQ(stockPaper(*sheet), (PageSize{11906, 16838}));
    // A chain that loops or ends nowhere gives a reason instead of rectangles.
    for (const char* part : {"LOOP", "X1"}) EXPECT_NE(unsupportedReason(*catalogue.find("Avery", part)), "") << part;
}

// Templates are keyed by brand and part, so the second one replaces the first and the catalogue
// holds one entry.
TEST(StockCatalogue, ALaterTemplateOfTheSamePartWins) {
    StockTemplate own = avery7160();
    own.labelWidth = 100;
    const LabelStockCatalogue catalogue = catalogueWith({avery7160(), own});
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
    // The lambda turns search results into "brand part" strings. `most` defaults to 200, which is
    // more than the four templates here.
    const auto parts = [&catalogue](std::string_view query, std::size_t most = 200) {
        std::vector<std::string> found;
        for (const StockTemplate* t : catalogue.search(query, most)) found.push_back(t->brand + " " + t->part);
        return found;
    };
    // The results come back ordered, not in the order the templates were added: 7160 comes before
    // L7160.
    EXPECT_EQ(parts("7160"), (std::vector<std::string>{"Avery 7160", "Avery L7160"}));
    // Every word must appear somewhere in the brand or the part, ignoring case. "l716" matches the
    // start of both L716x parts.
    EXPECT_EQ(parts("avery l716"), (std::vector<std::string>{"Avery L7160", "Avery L7163"}));
    // Each word alone matches something, but no single template has both, so nothing is found.
    EXPECT_EQ(parts("herma 7160"), (std::vector<std::string>{}));
    // A query of only blanks has no words and matches every template; `most` then caps the count
    // at 2.
    EXPECT_EQ(parts("  ").size(), 4u);
    EXPECT_EQ(parts("", 2).size(), 2u);
}

TEST(StockSummary, SaysSizeCountAndPaperOrWhyNot) {
    const LabelStockCatalogue catalogue = catalogueWith({avery7160()});
    // 64.0 × 38.1 mm follows from the 3628 × 2160 twips above, divided by 20 and then converted to
    // millimetres.
    EXPECT_EQ(stockSummary(*catalogue.find("Avery", "7160")), "Avery 7160  64.0 × 38.1 mm  21 × A4  Mailing labels");
    StockTemplate cd = avery7160();
    cd.shape = StockShape::Cd;
    EXPECT_EQ(stockSummary(cd), "Avery 7160  (not supported: CD labels)");
}

}  // namespace
}  // namespace kestrin
