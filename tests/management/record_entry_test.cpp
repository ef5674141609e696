/*
 * Tests record entry. It covers cleaning box texts before storing, heading captions, arrow and
 * Enter movement between boxes, toolbar states and move partners, and the layout of headings and
 * boxes, including width drags. RecordingUi collects the titles of the prompts shown, so a case
 * can check which messages appeared and in what order. The layout cases call 调整输入位置 before
 * resizeBox or onSizingEdge, because those read the box places and widths it computes.
 */
#include "management/record_entry.h"

#include <gtest/gtest.h>

#include "support/recording_ui.h"

namespace kestrin::management {
namespace {

// cleanRecord rewrites the boxes in place and returns the columns to store. It returns nullopt
// when the barcode or kind is left empty. Commas and quotes are removed with the 移除提示 prompt,
// while tabs, line breaks and ★ go silently. A barcode made only of Chinese characters brings both
// prompts, removal first.
TEST(RecordEntry, AddAndModifyStoreFilteredTrimmedBoxes) {
    const struct {
        const char* what;
        BoxTexts boxes;
        std::optional<storage::BarcodeColumns> stored;
        std::vector<std::string> titles;
    } cases[] = {
        {"a comma and a quote vanish", {"A,B", "箱\"子", "名,", "", "", "", ""},
         storage::BarcodeColumns{"AB", "箱子", "名", "", "", "", ""}, {"移除提示"}},
        {"blanks around are trimmed", {"  A1 ", " 袋 ", "", "", "", "", " x y "},
         storage::BarcodeColumns{"A1", "袋", "", "", "", "", "x y"}, {}},
        {"a kind of blanks only is empty", {"A1", "   ", "", "", "", "", ""}, std::nullopt, {"资料不完整 提示"}},
        {"a barcode of refused characters is empty", {"条码", "箱", "", "", "", "", ""}, std::nullopt,
         {"移除提示", "资料不完整 提示"}},
        {"a pasted tab, line break or star never reaches the file", {"A1", "箱\t子", "★名", "a\rb", "", "", ""},
         storage::BarcodeColumns{"A1", "箱子", "名", "ab", "", "", ""}, {}},
        {"text outside code page 936 is kept", {"A1", "箱😀", "", "", "", "", ""},
         storage::BarcodeColumns{"A1", "箱😀", "", "", "", "", ""}, {}},
    };
    for (const auto& c : cases) {
        test::RecordingUi ui;
        BoxTexts boxes = c.boxes;
        EXPECT_EQ(cleanRecord(boxes, ui), c.stored) << c.what;
        EXPECT_EQ(ui.titles(), c.titles) << c.what;
        if (c.stored) {
            // Box 1 is compared to show that the box itself now holds the cleaned text.
            EXPECT_EQ(boxes[1], (*c.stored)[1]) << c.what << ": the box shows what is stored";
        }
    }
}

// A caption is trimmed and stripped of commas and quotes. If nothing is left, the default for that
// column is used: 名称 for column 2 and 自订 for column 5.
TEST(RecordEntry, HeadingCaptionFallsBackToItsDefault) {
    EXPECT_EQ(headingCaption(" 仓库, ", 1), "仓库");
    EXPECT_EQ(headingCaption("  ", 2), "名称");
    EXPECT_EQ(headingCaption("\"", 5), "自订");
}

// The cases describe box 0 alone on top, boxes 1–3 in one row and 4–6 below them. Up and Down move
// between rows: 1, 2 and 3 go up to 0, and 1 goes down to 4. Right moves only when the caret is at
// the end and the next box in the row is in use, and Left only when it is at the start. Enter goes
// to the next box in use and gives nullopt after the last.
TEST(RecordEntry, ArrowsAndEnterMoveBetweenBoxesInUse) {
    const ColumnFlags all = columnsInUse(6);
    const struct {
        int box;
        Arrow arrow;
        bool atStart, atEnd;
        int lastColumn;
        std::optional<int> target;
    } cases[] = {
        {1, Arrow::Up, false, false, 6, 0}, {3, Arrow::Up, false, false, 6, 0}, {4, Arrow::Up, false, false, 6, 1},
        {6, Arrow::Up, false, false, 6, 3}, {0, Arrow::Up, false, false, 6, std::nullopt},
        {0, Arrow::Down, false, false, 6, 1}, {1, Arrow::Down, false, false, 6, 4}, {3, Arrow::Down, false, false, 6, 6},
        {5, Arrow::Down, false, false, 6, std::nullopt},
        {2, Arrow::Down, false, false, 3, std::nullopt},  // box 5 is not in use
        {2, Arrow::Right, false, true, 6, 3}, {2, Arrow::Right, false, false, 6, std::nullopt},
        {6, Arrow::Right, false, true, 6, std::nullopt}, {3, Arrow::Right, false, true, 3, std::nullopt},
        {2, Arrow::Left, true, false, 6, 1}, {2, Arrow::Left, false, true, 6, std::nullopt},
        {0, Arrow::Left, true, true, 6, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arrowTarget(c.box, c.arrow, c.atStart, c.atEnd, columnsInUse(c.lastColumn)), c.target)
            << "box " << c.box << " arrow " << static_cast<int>(c.arrow);
    }
    EXPECT_EQ(enterTarget(0, all), 1);
    EXPECT_EQ(enterTarget(5, all), 6);
    EXPECT_EQ(enterTarget(6, all), std::nullopt);
    EXPECT_EQ(enterTarget(3, columnsInUse(3)), std::nullopt);
}

TEST(RecordEntry, ToolsAndMovesStopAtTheEndsOfTheList) {
    // Three records: list rows 1 (newest, display row 2) to 3 (display row 0).
    EXPECT_EQ(toolStates(0, 4), ToolStates{});
    // Row 1, the top record, turns off the first flag. Row 3, the bottom, turns off the second.
    // Rows 0 and 4 lie outside the records and turn off everything.
    EXPECT_EQ(toolStates(1, 4), (ToolStates{false, true, true, true}));
    EXPECT_EQ(toolStates(2, 4), (ToolStates{true, true, true, true}));
    EXPECT_EQ(toolStates(3, 4), (ToolStates{true, false, true, true}));
    EXPECT_EQ(toolStates(1, 2), (ToolStates{false, false, true, true}));
    EXPECT_EQ(toolStates(4, 4), ToolStates{});
    // true asks for the next higher display row, and there is none above the last row or below row
    // 0.
    EXPECT_EQ(movePartner(2, true, 3), std::nullopt);
    EXPECT_EQ(movePartner(1, true, 3), 2);
    EXPECT_EQ(movePartner(1, false, 3), 0);
    EXPECT_EQ(movePartner(0, false, 3), std::nullopt);
}

// Three headings per row at 120, 4020 and 7920, each 600 wide, in a 12000-wide area. Box 0 has its
// own fixed width of 3600.
InputLayout designed() {
    InputLayout l;
    l.areaWidth = 12000;
    l.headingLeft = {120, 120, 4020, 7920, 120, 4020, 7920};
    l.headingWidth = {600, 600, 600, 600, 600, 600, 600};
    l.boxWidth[0] = 3600;
    return l;
}

// A box starts 90 past the end of its heading, and its frame starts 60 past it. Box 1 runs to 240
// before heading 2: 4020 − 240 − 810 = 2970. Box 3 ends its row, so it runs to 240 before the
// area's edge.
TEST(RecordEntry, InputLayoutFollowsTheHeadings) {
    InputLayout l = designed();
    调整输入位置(l);
    EXPECT_EQ(l.frameLeft[2], 4020 + 600 + 60);
    EXPECT_EQ(l.boxLeft[2], 4020 + 600 + 90);
    EXPECT_EQ(l.boxWidth[1], 4020 - 240 - (120 + 690));  // to heading 2's left minus 240
    EXPECT_EQ(l.boxWidth[3], 12000 - 240 - (7920 + 690));  // the last of its row: to the area's edge
    EXPECT_EQ(l.frameWidth[3], l.boxWidth[3] + 60);
    EXPECT_EQ(l.boxWidth[0], 3600);
    // A heading pushed past the next one cannot give a box a width: the box keeps its own.
    l.headingLeft[2] = 300;
    const int before = l.boxWidth[1];
    调整输入位置(l);
    EXPECT_EQ(l.boxWidth[1], before);
}

// Dragging box k moves the headings after it in the row, and the row's last box gives or takes the
// room. Box 1 is 2970 wide, so −5000 is held to 1200, a change of −1770 that moves heading 2 to
// 2250. Box 3 is 3150 wide, so it can give only 1950, and heading 3 goes to 9870. The last box is
// never dragged itself, so resizeBox returns false.
TEST(RecordEntry, WidthDragMovesTheRowAndKeepsEveryBoxAtLeast1200) {
    const struct {
        int box;
        int change;
        bool moved;
        std::array<int, 7> lefts;
    } cases[] = {
        {1, 600, true, {120, 120, 4620, 8520, 120, 4020, 7920}},
        {2, -60, true, {120, 120, 4020, 7860, 120, 4020, 7920}},
        {4, 120, true, {120, 120, 4020, 7920, 120, 4140, 8040}},
        {1, -5000, true, {120, 120, 2250, 6150, 120, 4020, 7920}},  // box 1 stops at 1200
        {2, 5000, true, {120, 120, 4020, 9870, 120, 4020, 7920}},   // box 3 stops at 1200
        {3, 60, false, {120, 120, 4020, 7920, 120, 4020, 7920}},    // the last box gives, it takes nothing
    };
    for (const auto& c : cases) {
        InputLayout l = designed();
        调整输入位置(l);
        EXPECT_EQ(resizeBox(l, c.box, c.change), c.moved) << c.box << " " << c.change;
        EXPECT_EQ(l.headingLeft, c.lefts) << c.box << " " << c.change;
        for (std::size_t k = 1; k < 7; ++k) EXPECT_GE(l.boxWidth[k], kMinimumBoxWidth) << k;
    }
    InputLayout l = designed();
    调整输入位置(l);
    const int right = l.boxLeft[1] + l.boxWidth[1];
    // The sizing edge runs 180 into the box from its right end. Box 0 and the row ends 3 and 6
    // have none.
    EXPECT_TRUE(onSizingEdge(l, 1, right - 180));
    EXPECT_FALSE(onSizingEdge(l, 1, right - 181));
    EXPECT_FALSE(onSizingEdge(l, 0, l.boxLeft[0] + l.boxWidth[0]));
    for (const int last : {3, 6}) {
        EXPECT_FALSE(onSizingEdge(l, last, l.boxLeft[static_cast<std::size_t>(last)] + l.boxWidth[static_cast<std::size_t>(last)]))
            << "box " << last << " gives the room; it is not dragged";
    }
}

}  // namespace
}  // namespace kestrin::management
