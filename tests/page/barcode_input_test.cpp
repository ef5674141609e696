/*
 * Tests the barcode panel's edits of a document::Label. filterBarcodeInput splits text into the
 * characters a barcode can store and those it refuses. takeBarcodeInput stores the kept text in
 * label.data and shows the handle only when data is left. The check boxes read and write either
 * label flags (PanelCheck) or bits of symbolFlags (SymbolCheck). checkHint gives the hint for the
 * state a click would bring.
 */
#include "page/barcode_input.h"

#include <gtest/gtest.h>

#include "engine/barcode_drawing.h"

namespace kestrin::page {
namespace {

// Without Full ASCII, the stored data is capitalised. The return value tells whether any data is
// left.
TEST(BarcodeInput, DataTakesTheTextInCapitalsAndEmptyClearsIt) {
    document::Label label;
    EXPECT_TRUE(takeBarcodeInput(label, "ab-12 c.d/+"));
    EXPECT_EQ(label.data, "AB-12 C.D/+");
    EXPECT_TRUE(label.handleShown);
    EXPECT_FALSE(takeBarcodeInput(label, ""));
    EXPECT_EQ(label.data, "");
    EXPECT_FALSE(label.handleShown);
}

// Typed keys and pasted text go through the same filter: what a barcode can store is kept in
// order, and each refused character is named once.
TEST(BarcodeInput, FilterKeepsStorableCharactersAndNamesTheRest) {
    // Refused characters are listed once each, in order of first appearance: a*b%c$d% gives *%$
    // with the second % not repeated. Chinese characters are refused.
    const struct {
        const char* text;
        const char* kept;
        const char* refused;
    } cases[] = {
        {"ab-12 c.d/+", "ab-12 c.d/+", ""},
        {"ab$cd", "abcd", "$"},
        {"$", "", "$"},
        {"a*b%c$d%", "abcd", "*%$"},
        {"批号7", "7", "批号"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const FilteredInput filtered = filterBarcodeInput(c.text);
        EXPECT_EQ(filtered.kept, c.kept) << c.text;
        EXPECT_EQ(filtered.refused, c.refused) << c.text;
    }
    // The hint quotes the refused characters inside 【】.
    EXPECT_NE(refusedInputHint("$").find("【$】"), std::string::npos);
}

// Only the unticked frame box on a page printer adds the warning about clarity. On a label printer
// it does not.
TEST(BarcodeInput, CheckHintsFollowTheStateAndThePrinterKind) {
    constexpr auto kPage = storage::PrinterKind::Page;
    constexpr auto kLabel = storage::PrinterKind::Label;
    struct Case { PanelCheck box; bool ticked; storage::PrinterKind printerKind; std::string_view hint; };
    const Case cases[] = {
        {PanelCheck::识别字符, true, kPage, "隐藏 条码识别字符"},
        {PanelCheck::识别字符, false, kPage, "使用 条码识别字符"},
        {PanelCheck::字集中, true, kPage, "集中排列 条码识别字符"},
        {PanelCheck::字集中, false, kLabel, "平均排列 条码识别字符"},
        {PanelCheck::符号粗, true, kPage, "正常 识别字符"},
        {PanelCheck::符号粗, false, kPage, "加粗 识别字符"},
        {PanelCheck::外框勾选, true, kPage, "关闭 条码外框"},
        {PanelCheck::外框勾选, true, kLabel, "关闭 条码外框"},
        {PanelCheck::外框勾选, false, kLabel, "使用 条码外框"},
        {PanelCheck::外框勾选, false, kPage, "使用 条码外框、注意!使用外框有些印表机会降低清晰度"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkHint(c.box, c.ticked, c.printerKind), c.hint)
            << static_cast<int>(c.box) << " " << c.ticked << " " << static_cast<int>(c.printerKind);
    }
}

// Ticking and then unticking each box in turn changes that box alone, so no two boxes share a
// flag.
TEST(BarcodeInput, EachCheckBoxEditsItsOwnFlagOnly) {
    for (PanelCheck box : kPanelChecks) {
        document::Label label;
        label.readable = 0;
        const document::Label before = label;
        setTicked(label, box, true);
        for (PanelCheck other : kPanelChecks) {
            EXPECT_EQ(isTicked(label, other), other == box ? true : isTicked(before, other))
                << static_cast<int>(box) << " touched " << static_cast<int>(other);
        }
        setTicked(label, box, false);
        EXPECT_FALSE(isTicked(label, box));
    }
}

// Half points round to the even whole point: 10.5 shows 10 and 11.5 shows 12.
TEST(BarcodeInput, SizeListShowsWholePointsHalvesToEven) {
    document::Label label;
    for (const auto& [points, shown] : {std::pair{10.0, 10}, {10.5, 10}, {11.5, 12}, {8.4, 8}}) {
        label.font.sizePoints = points;
        EXPECT_EQ(shownReadableSize(label), shown) << points;
    }
    setReadableSize(label, 14);
    EXPECT_EQ(label.font.sizePoints, 14);
}

// A Full ASCII label's box keeps small letters and the signs a record can store, as typed; a
// plain label's box keeps its rules.
TEST(BarcodeInput, FullAsciiBoxKeepsLowerCaseAndSigns) {
    const struct {
        const char* text;
        bool fullAscii;
        const char* kept;
        const char* refused;
    } cases[] = {
        {"ab$%c!", true, "ab$%c!", ""},
        {"ab$%c!", false, "abc", "$%!"},
        {"a,b\"c;", true, "abc;", ",\""},
        {"批号@7", true, "@7", "批号"},
        {"x\ty", true, "xy", "\t"},
    };
    for (const auto& c : cases) {
        const FilteredInput filtered = filterBarcodeInput(c.text, c.fullAscii);
        EXPECT_EQ(filtered.kept, c.kept) << c.text << " " << c.fullAscii;
        EXPECT_EQ(filtered.refused, c.refused) << c.text << " " << c.fullAscii;
    }
    document::Label label;
    label.symbolFlags = engine::symbol_flags::kFullAscii;
    EXPECT_TRUE(takeBarcodeInput(label, "Lot a-1 #5"));
    // With kFullAscii set, the text is kept as typed, small letters included.
    EXPECT_EQ(label.data, "Lot a-1 #5");
    EXPECT_NE(refusedInputHint(",", true).find("【,】"), std::string::npos);
    // The refused hint differs between Full ASCII and plain labels.
    EXPECT_NE(refusedInputHint(",", true), refusedInputHint(",", false));
}

TEST(BarcodeInput, SymbolChecksTickTheirBitsAndKeepTheShownCheckWithTheCheck) {
    namespace flags = engine::symbol_flags;
    struct Case {
        std::uint8_t before;
        SymbolCheck box;
        bool ticked;
        std::uint8_t after;
    };
    // Traced from the cases: 3 holds the check character and shown bits together. Unticking the
    // check clears both, while ticking shown sets both. 全码 toggles between 3 and 7, and an unknown
    // bit such as 8 is kept through every change.
    const Case cases[] = {
        {0, SymbolCheck::检查码, true, flags::kCheckCharacter},
        {3, SymbolCheck::检查码, false, 0},  // unticking the check hides it too
        {0, SymbolCheck::显示检查码, true, 3},  // showing it adds it
        {3, SymbolCheck::显示检查码, false, flags::kCheckCharacter},
        {3, SymbolCheck::全码, true, 7},
        {7, SymbolCheck::全码, false, 3},
        {8, SymbolCheck::检查码, true, 9},  // a bit we do not know stays
    };
    for (const auto& c : cases) {
        document::Label label;
        label.symbolFlags = c.before;
        setTicked(label, c.box, c.ticked);
        EXPECT_EQ(label.symbolFlags, c.after) << static_cast<int>(c.box) << " " << c.ticked << " from " << int{c.before};
        EXPECT_EQ(isTicked(label, c.box), c.ticked) << static_cast<int>(c.box);
    }
    // Shown without the check character (a file may say so) is not ticked.
    document::Label shownOnly;
    shownOnly.symbolFlags = flags::kCheckShown;
    EXPECT_FALSE(isTicked(shownOnly, SymbolCheck::显示检查码));
    for (SymbolCheck box : kSymbolChecks) {
        EXPECT_NE(checkHint(box, true), checkHint(box, false));
        EXPECT_FALSE(checkHint(box, true).empty());
    }
}

// Unticking Full ASCII refilters the data by the plain rules: ab!c-1 loses ! and is capitalised to
// ABC-1. Ticking it again leaves the data as it is.
TEST(BarcodeInput, LeavingFullAsciiLeavesDataAPlainBoxWouldTake) {
    document::Label label;
    label.symbolFlags = engine::symbol_flags::kFullAscii;
    takeBarcodeInput(label, "ab!c-1");
    setTicked(label, SymbolCheck::全码, false);
    EXPECT_EQ(label.data, "ABC-1");
    EXPECT_TRUE(label.handleShown);
    setTicked(label, SymbolCheck::全码, true);  // and back: nothing to change
    EXPECT_EQ(label.data, "ABC-1");
}

}  // namespace
}  // namespace kestrin::page
