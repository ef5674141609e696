/*
 * Tests the barcode preview helpers: drawing a picture from text, variant, thickness, height and a
 * characters flag; mapping stored thickness; placing at the pointer; dragging; and sliding the
 * tool panel.
 */
#include "management/barcode_preview.h"

#include <gtest/gtest.h>

#include "engine/code39.h"

namespace kestrin::management {
namespace {

TEST(BarcodePreview, DrawsStartCharactersAndStopAtThicknessPixelsPerModule) {
    const PreviewPicture p = 条码预览("abc", 0, 1, 1500, true);
    EXPECT_EQ(p.text, "ABC");
    const int m = static_cast<int>(engine::条码编码("*", 0).size());
    // Five symbols (start, A, B, C, stop) of m modules each at 15 per module, plus a fixed 270
    // that remains even at thickness 0.
    EXPECT_EQ(p.width, m * 5 * 15 + 270);
    EXPECT_EQ(p.barTop, 150);
    // With characters shown, bars end at 1500 − 150 − 200 = 1150.
    EXPECT_EQ(p.barBottom, 1500 - 150 - 200);
    ASSERT_EQ(p.characters.size(), 3u);
    // The first character sits just past the start symbol, at x 150 + m·15, and 45 below the bars.
    EXPECT_EQ(p.characters[0], (PreviewCharacter{150 + m * 15, 1150 + 45, "A"}));
    EXPECT_EQ(p.characters[2].text, "C");
    // Every bar module of the five symbols is one line, in order, each on its own pixel.
    int bars = 0;
    for (const char* s : {"*", "A", "B", "C", "*"}) {
        for (const char module : engine::条码编码(s, 0)) bars += module == '1';
    }
    EXPECT_EQ(static_cast<int>(p.lines.size()), bars);
    EXPECT_EQ(p.lines.front(), 150);
}

TEST(BarcodePreview, ThicknessVariantAndCharactersChangeTheSizes) {
    const struct {
        int variant, thickness;
        bool characters;
    } cases[] = {{0, 1, true}, {0, 3, true}, {3, 2, false}, {1, 5, true}};
    for (const auto& c : cases) {
        const PreviewPicture p = 条码预览("A1-", c.variant, c.thickness, 1500, c.characters);
        const PreviewPicture one = 条码预览("A1-", c.variant, 1, 1500, c.characters);
        // Only the part beyond the fixed 270 scales with thickness.
        EXPECT_EQ(p.width - 270, (one.width - 270) * c.thickness);
        // Without characters the 200 reserved for them goes to the bars: 1500 − 150 = 1350.
        EXPECT_EQ(p.barBottom, c.characters ? 1150 : 1350);
        EXPECT_EQ(p.characters.size(), c.characters ? 3u : 0u);
        EXPECT_EQ(p.lines.size(), one.lines.size() * static_cast<std::size_t>(c.thickness));
    }
    const PreviewPicture none = 条码预览("A1", 0, 0, 1500, true);
    EXPECT_EQ(none.width, 270);
    EXPECT_TRUE(none.lines.empty());
    // A character without a pattern leaves no gap in the bars.
    EXPECT_EQ(条码预览("A,1", 0, 1, 1500, true).lines, 条码预览("A1", 0, 1, 1500, true).lines);
}

TEST(BarcodePreview, StoredThicknessAndPlacementAtThePointer) {
    // Zero or negative maps to 3, and values above 5 are capped at 5.
    EXPECT_EQ(thicknessFromStored(0), 3);
    EXPECT_EQ(thicknessFromStored(-4), 3);
    EXPECT_EQ(thicknessFromStored(1), 1);
    EXPECT_EQ(thicknessFromStored(9), 5);
    // The result is pointer plus 240, capped at 12000 − 2000 − 60 = 9940, so 9800 and 9700 both
    // land on 9940.
    EXPECT_EQ(placeAtPointer(300, 1000, 2000, 12000), 1240);
    EXPECT_EQ(placeAtPointer(300, 9800, 2000, 12000), 12000 - 2060);
    EXPECT_EQ(placeAtPointer(300, 9700, 2000, 12000), 9940);
}

TEST(BarcodePreview, DragMovesOnTheGridOrResizesFromTheBottomEdge) {
    const struct {
        const char* what;
        int pressY;
        int moveX, moveY;
        PreviewPlace after;
        bool redraw;
    } cases[] = {
        {"small moves do nothing", 100, 150, 150, {600, 900, 1500}, false},
        {"a move lands on the 60-twip grid", 100, 100 + 200, 100 + 95, {780, 1020, 1500}, false},
        {"only the axis past 60 moves", 100, 100 + 30, 100 - 400, {600, 480, 1500}, false},
        {"bottom edge down grows", 1400, 100, 1461, {600, 900, 1560}, true},
        {"bottom edge up shrinks", 1400, 100, 1339, {600, 900, 1440}, true},
        {"bottom edge near the top moves instead", 1400, 100, 500, {600, 0, 1500}, false},
    };
    for (const auto& c : cases) {
        PreviewPlace place{600, 900, 1500};
        // Pressing at y 1400 of a 1500-high place grabs the bottom edge; y 100 grabs the body.
        PreviewDrag drag = pressPreview(100, c.pressY, place.height);
        // Moves round to the nearest 60: 200 gives 180, 95 gives 120, and 61 resizes by 60. Only a
        // resize reports a redraw.
        EXPECT_EQ(dragPreview(place, drag, c.moveX, c.moveY), c.redraw) << c.what;
        EXPECT_EQ(place, c.after) << c.what;
    }
}

TEST(BarcodePreview, ToolPanelSlidesThirtyTwipsAStep) {
    // Each call steps 30. The last inward step stops at 5385, and outward steps stop at 6000, then
    // report done.
    EXPECT_EQ(slideIn(6000, 600, 6000), (SlideStep{5970, false}));
    EXPECT_EQ(slideIn(5400, 600, 6000), (SlideStep{5385, true}));
    EXPECT_EQ(slideOut(5385, 6000), (SlideStep{5415, false}));
    EXPECT_EQ(slideOut(5980, 6000), (SlideStep{6000, true}));
}

}  // namespace
}  // namespace kestrin::management
