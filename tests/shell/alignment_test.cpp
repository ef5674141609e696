/*
 * Tests the label alignment sheets. It checks each sheet's geometry, the zones that choose a sheet
 * from a point, how a stored offset string is parsed against each sheet's default, and how the
 * alignment handle moves when dragged. The helper stored builds the settings entries that
 * alignmentOffset reads.
 */
#include "shell/alignment.h"

#include <gtest/gtest.h>

namespace kestrin::shell {
namespace {

// Builds one settings entry under the 对齐格式位置 key for the given layout, holding the raw text value.
std::vector<storage::SettingsEntry> stored(int layout, const char* value) {
    return {{storage::keys::对齐格式位置(layout), value}};
}

TEST(Alignment, EverySheetFitsOnA4AndIsNamedAsItsPictureSaysIt) {
    // These are A4's size in twips: 210 by 297 mm at 1440 twips per inch.
    constexpr int kA4Width = 11906, kA4Height = 16838;
    for (const AlignmentLayout& l : alignmentLayouts()) {
        // Each sheet's number must equal its column count times its row count.
        EXPECT_EQ(l.columns * l.rows, l.number);
        EXPECT_LE(l.columns * l.labelWidth, kA4Width) << l.number;
        EXPECT_LE(l.rows * l.labelHeight, kA4Height) << l.number;
    }
    EXPECT_EQ(alignmentLayoutName(*alignmentLayout(68)), "68 48.5 x 16.9 mm");
    EXPECT_EQ(alignmentLayoutName(*alignmentLayout(24)), "24 33.0 x 64 mm");
    // A number that names no sheet gives a null pointer rather than a fallback sheet.
    EXPECT_EQ(alignmentLayout(25), nullptr);
}

TEST(Alignment, ZonesChooseTheirLayoutsWithExclusiveBounds) {
    struct Case { int x, y; std::optional<int> layout; };
    const Case cases[] = {
        {391, 121, 24},  {390, 200, std::nullopt}, {2999, 3824, 24}, {3000, 500, std::nullopt},
        {3131, 500, 30}, {3131, 5000, std::nullopt}, {3136, 5000, 95}, {5814, 500, 30},
        {5881, 500, 68}, {8489, 3824, 68}, {8490, 500, std::nullopt}, {500, 3900, std::nullopt},
        {500, 4081, 70}, {8000, 8024, 96}, {8000, 8025, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(alignmentLayoutAt(c.x, c.y), c.layout) << c.x << "," << c.y;
}

TEST(Alignment, StoredOffsetsReplaceTheDefaultPartByPartBelow1000) {
    struct Case { int layout; const char* value; storage::AlignmentMark offset; };
    const Case cases[] = {
        {68, nullptr, {300, 195}},
        {24, "1200 40", {225, 40}},
        {24, "1000 999", {225, 999}},
        {30, "0 0", {0, 0}},
        {30, "12 34 56", {120, 510}},  // not two parts: the default
        {96, "40.6 x", {41, 0}},       // numeric values, rounded
    };
    for (const Case& c : cases) {
        const auto entries = c.value ? stored(c.layout, c.value) : std::vector<storage::SettingsEntry>{};
        EXPECT_EQ(alignmentOffset(*alignmentLayout(c.layout), entries), c.offset) << c.layout << " " << (c.value ? c.value : "-");
    }
    // An entry stored for layout 24 is ignored when layout 68 is asked, so each sheet reads only
    // its own key.
    EXPECT_EQ(alignmentOffset(*alignmentLayout(68), stored(24, "10 10")), (storage::AlignmentMark{300, 195}));
}

TEST(Alignment, HandleMovesPastThirtyTwipsAndKeepsWithinItsBounds) {
    struct Case { int position, pointer, press, expected; };
    const Case cases[] = {
        {300, 130, 100, 300},   // 30: not yet
        {300, 131, 100, 331},
        {300, 69, 100, 269},
        {100, 45, 100, 0},      // lands on 45: below 60 is 0
        {300, 0, 255, 0},
        {990, 150, 100, 1000},  // beyond 1000 is 1000
        {0, 145, 100, 0},       // 45 from 0 is still below 60
        {0, 170, 100, 70},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alignmentHandleStep(c.position, c.pointer, c.press), c.expected)
            << c.position << " " << c.pointer << " " << c.press;
    }
}

}  // namespace
}  // namespace kestrin::shell
