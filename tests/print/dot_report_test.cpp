#include "print/dot_report.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrin::print {
namespace {

const DotSettings kPagePrinter{storage::kDefaultPrintResolution, storage::PrinterKind::Page, {}};
const DotSettings kLabelPrinter{storage::kDefaultPrintResolution, storage::PrinterKind::Label, {}};
const PrintPlace kAtCorner{{0, 0}, {}};

// "A" with the new label's bars (120/120, 480 high, 2 dots, 正规) at 7.2 twips a dot: 47 of its
// 48 modules carry bars, 14.4 twips each, from the origin snapped to 122.4.
document::Label labelA() {
    document::Label l;
    l.data = "A";
    return l;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += (out.empty() ? "" : " | ") + t;
    return out;
}

TEST(DotReport, TheLineSaysWhatThePrintedRenderingPuts) {
    const auto r = dotReport(labelA(), kPagePrinter, kAtCorner);
    ASSERT_TRUE(r);
    EXPECT_EQ(dotLine(*r), "窄2点0.25 宽6点0.76mm 3:1\u2009·\u200911.9×8.5mm\u2009·\u2009静区8.5/194模组");
    EXPECT_EQ(r->symbolWidth.toString(), "676.8");  // 47 modules: the stop character ends in a space
    EXPECT_EQ(r->quietLeft.toString(), "122.4");

    struct Case { int variant, module; const char* res; int narrowDots, wideDots, ratio; const char* narrowMm; };
    const Case cases[] = {
        {0, 2, "7.2", 2, 6, 3, "0.25"},
        {1, 3, "7.2", 3, 9, 3, "0.38"},   // 减距 keeps wide bars of 3
        {2, 1, "7.2", 1, 2, 2, "0.13"},   // 减粗
        {3, 6, "4.8", 6, 12, 2, "0.51"},  // 300 dpi
    };
    for (const auto& c : cases) {
        document::Label l = labelA();
        l.variant = static_cast<std::uint8_t>(c.variant);
        l.moduleWidth = static_cast<std::uint8_t>(c.module);
        const auto v = dotReport(l, {*Fixed4::parse(c.res), storage::PrinterKind::Page, {}}, kAtCorner);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->narrowDots, c.narrowDots) << c.variant;
        EXPECT_EQ(v->wideDots, c.wideDots) << c.variant;
        EXPECT_EQ(v->ratio, c.ratio) << c.variant;
        EXPECT_EQ(millimetres(v->narrowWidth, 2), c.narrowMm) << c.variant;
    }
}

TEST(DotReport, NothingWhenNoBarsPrint) {
    document::Label empty = labelA();
    empty.data.clear();
    EXPECT_FALSE(dotReport(empty, kPagePrinter, kAtCorner));
    document::Label noPatterns = labelA();
    noPatterns.variant = 4;  // a damaged layout file can hold it
    EXPECT_FALSE(dotReport(noPatterns, kPagePrinter, kAtCorner));
}

TEST(DotReport, WarningsAndTheirSentences) {
    struct Case {
        const char* what;
        std::function<void(document::Label&)> change;
        const DotSettings* settings;
        const char* warnings;
    };
    const Case cases[] = {
        {"new label's bars: 8.5 modules from the edge", [](auto&) {}, &kPagePrinter,
         "左静区 8.5 模组，不足 10 模组"},
        {"moved right: clear", [](auto& l) { l.handleLeft = 240; }, &kPagePrinter, ""},
        {"past the right edge", [](auto& l) { l.handleLeft = 240; l.width = 700; }, &kPagePrinter,
         "右静区 0.0 模组，不足 10 模组 | 条码超出标签"},
        {"past the bottom edge", [](auto& l) { l.handleLeft = 240; l.barHeight = 840; }, &kPagePrinter,
         "条码超出标签"},
        {"under a quarter inch", [](auto& l) { l.handleLeft = 240; l.barHeight = 240; }, &kPagePrinter,
         "条码高度 4.2mm，不足 6.35mm"},
        {"exactly a quarter inch", [](auto& l) { l.handleLeft = 240; l.barHeight = 360; }, &kPagePrinter, ""},
        // 191 modules: 2750.4 twips, so 15 % is 412.56 twips.
        {"under 15 % of a long symbol", [](auto& l) { l.data = "ABCDEFGHIJ"; l.handleLeft = 240; l.barHeight = 400; },
         &kPagePrinter, "条码高度 7.1mm，不足 条码宽度的 15%（7.3mm）"},
        {"one dot on a label printer", [](auto& l) { l.handleLeft = 240; l.moduleWidth = 1; }, &kLabelPrinter,
         "标签印表机上 1 点的线条易糊，建议加粗"},
        {"one dot on a page printer", [](auto& l) { l.handleLeft = 240; l.moduleWidth = 1; }, &kPagePrinter, ""},
        {"stored module 0 prints as 2", [](auto& l) { l.handleLeft = 240; l.moduleWidth = 0; }, &kLabelPrinter, ""},
    };
    for (const auto& c : cases) {
        document::Label l = labelA();
        c.change(l);
        const auto r = dotReport(l, *c.settings, kAtCorner);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(joined(warningTexts(*r)), c.warnings) << c.what;
    }
}

TEST(DotReport, APrintResolutionOffThePrintersDotIsWarned) {
    struct Case {
        int dpi;
        const char* resolution;
        const char* warning;
    };
    const Case cases[] = {
        {203, "7.0936", ""},
        {203, "7.2", "列印解析度 7.2 与印表机 203 dpi 不合（应为 7.0936）"},
        {300, "4.8", ""},
        {300, "7.2", "列印解析度 7.2 与印表机 300 dpi 不合（应为 4.8）"},
        {600, "2.4", ""},
        {200, "7.2", ""},
        {0, "7.2", ""},  // the printer does not say
        {0, "7.0936", ""},
    };
    for (const auto& c : cases) {
        document::Label l = labelA();
        l.handleLeft = 240;  // clear of the other warnings
        const DotSettings settings{*Fixed4::parse(c.resolution), storage::PrinterKind::Label, {}, c.dpi};
        const auto r = dotReport(l, settings, kAtCorner);
        ASSERT_TRUE(r) << c.dpi << " " << c.resolution;
        EXPECT_EQ(joined(warningTexts(*r)), c.warning) << c.dpi << " " << c.resolution;
    }
    const auto r = dotReport(labelA(), {*Fixed4::parse("7.2"), storage::PrinterKind::Label, {}, 203}, kAtCorner);
    EXPECT_EQ(warningText(*r, DotWarning::ResolutionOffDot, cli::Language::English),
              "print resolution 7.2 does not fit the printer's 203 dpi (7.0936)");
}

// Labels 1 and 2 of the professional view's page, label 2 standing beside label 1's bars.
struct PageOfTwo {
    document::LabelPage page;
    PageOfTwo(int secondLeft, int secondTop) {
        page.createLabel();
        page.createLabel();
        document::Label& first = page.label(1);
        first.data = "A";
        first.left = 600;
        first.top = 600;
        first.handleLeft = 240;  // bars from 842.4 to 1519.2 on the page
        page.label(2).left = secondLeft;
        page.label(2).top = secondTop;
    }
    std::optional<DotReport> reportOf(int index, const DotSettings& settings) const {
        return dotReport(page.label(index), settings, placeOnPage(page, index, settings));
    }
};

TEST(DotReport, ALabelPrintedOverTheQuietZoneCutsIt) {
    // 19.8 twips from the last bar: 1.375 modules.
    const auto beside = PageOfTwo(1539, 600).reportOf(1, kPagePrinter);
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->quietRight.toString(), "19.8");
    EXPECT_EQ(joined(warningTexts(*beside)), "右静区 1.3 模组，不足 10 模组");
    // Over the bars themselves: no clear paper at all on that side.
    EXPECT_EQ(PageOfTwo(1000, 600).reportOf(1, kPagePrinter)->quietRight, Fixed4(0));
    // Above or below the bars it takes nothing; on a label printer every label has its page.
    EXPECT_TRUE(PageOfTwo(1539, 1200).reportOf(1, kPagePrinter)->warnings.empty());
    EXPECT_TRUE(PageOfTwo(1539, 600).reportOf(1, kLabelPrinter)->warnings.empty());
}

TEST(DotReport, ALabelPrintedBeforeLiesUnderTheBackground) {
    PageOfTwo two(1539, 600);
    // Swap the roles: label 2 carries the bars, label 1 (printed first) stands beside them.
    std::swap(two.page.label(1), two.page.label(2));
    EXPECT_TRUE(two.reportOf(2, kPagePrinter)->warnings.empty());
}

TEST(DotReport, WhereTheLabelPrints) {
    document::LabelPage page;
    page.label(document::kSimpleLabel).left = 999;  // the simple view prints at the start boxes
    const DotSettings simple{storage::kDefaultPrintResolution, storage::PrinterKind::Page, {2, 2, 5, 7}};
    const PrintPlace first = placeOnPage(page, document::kSimpleLabel, simple);
    EXPECT_EQ(first.origin, (Point{unitsToTwips(5), unitsToTwips(7)}));
    EXPECT_TRUE(first.over.empty());
    EXPECT_EQ(simplePlace(page.label(0), kLabelPrinter).origin, (Point{0, 0}));

    // The origin counts before snapping: at 300 the bars stand 0.3 dot further right.
    document::Label l = labelA();
    EXPECT_EQ(dotReport(l, kPagePrinter, {{300, 0}, {}})->quietLeft.toString(), "117.6");
}

TEST(DotReport, ExplainSaysTheLineThenEachWarningOfTheFirstCopy) {
    // The start boxes' 20/20 put the first copy at 300 twips.
    const std::vector<std::string> lines = explainLabel(labelA(), kPagePrinter);
    EXPECT_EQ(lines, (std::vector<std::string>{"窄2点0.25 宽6点0.76mm 3:1\u2009·\u200911.9×8.5mm\u2009·\u2009静区8.1/194模组",
                                               "左静区 8.1 模组，不足 10 模组"}));
    document::Label empty = labelA();
    empty.data.clear();
    EXPECT_EQ(explainLabel(empty, kPagePrinter), std::vector<std::string>{std::string(kNoBarsLine)});
}

// Where the printer says its dpi, --explain says it and whether 列印解析度 fits its dot: once,
// as the warning where it does not.
TEST(DotReport, ExplainSaysThePrintersDpiAndWhetherTheResolutionFitsIt) {
    struct Case {
        int dpi;
        const char* resolution;
        std::vector<std::string> afterTheLine;
    };
    const Case cases[] = {
        {203, "7.0936", {"printer 203 dpi: print resolution 7.0936 fits its dots"}},
        {300, "4.8", {"printer 300 dpi: print resolution 4.8 fits its dots"}},
        {203, "7.2", {"print resolution 7.2 does not fit the printer's 203 dpi (7.0936)"}},
        {0, "7.2", {}},  // the printer does not say
    };
    for (const auto& c : cases) {
        document::Label l = labelA();
        l.handleLeft = 240;  // clear of the other warnings
        const DotSettings settings{*Fixed4::parse(c.resolution), storage::PrinterKind::Label, {}, c.dpi};
        std::vector<std::string> lines = explainLabel(l, settings, cli::Language::English);
        ASSERT_FALSE(lines.empty());
        lines.erase(lines.begin());
        EXPECT_EQ(lines, c.afterTheLine) << c.dpi << " " << c.resolution;
    }
    const DotSettings fits{*Fixed4::parse("7.0936"), storage::PrinterKind::Label, {}, 203};
    document::Label l = labelA();
    l.handleLeft = 240;
    EXPECT_EQ(explainLabel(l, fits).at(1), "印表机 203 dpi：列印解析度 7.0936 与印点相合");
}

TEST(DotReport, Millimetres) {
    struct Case { const char* twips; int decimals; const char* mm; };
    const Case cases[] = {{"0", 2, "0.00"}, {"14.4", 2, "0.25"}, {"1440", 1, "25.4"}, {"36", 2, "0.64"},
                          {"360", 2, "6.35"}, {"28.8", 3, "0.508"}, {"7200", 0, "127"}};
    for (const auto& c : cases) EXPECT_EQ(millimetres(*Fixed4::parse(c.twips), c.decimals), c.mm) << c.twips;
}

}  // namespace
}  // namespace kestrin::print
