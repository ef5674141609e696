/*
 * Pins the arithmetic of the import window's grid in twips: heading cells that open at caption
 * width plus 480 and follow each other 15 apart, resizing by drag or double-click, hit tests for
 * columns, rows, toolbar buttons and the row handle, the boxes of marks and of the cell editor,
 * arrow moves, scroll bar counts and the window's opening placement. Every check calls the layout
 * code with literal numbers and compares with values traced from those constants, so a changed
 * padding, gap or pitch fails here first.
 */
#include "import/grid_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrin::importing {
namespace {

// Captions 600 twips wide each: every cell 1080 wide at opening.
Headings evenHeadings() {
    std::array<int, kGridColumns> widths{};
    widths.fill(600);
    return Headings(widths);
}

// Collects each column's left edge so a test can compare all positions before and after a resize.
std::vector<int> lefts(const Headings& h) {
    std::vector<int> out;
    for (int c = 0; c < kGridColumns; ++c) out.push_back(h.cell(c).left);
    return out;
}

TEST(ImportHeadings, OpenAtCaptionWidthAndFollowEachOtherAtTheGap) {
    // Caption 100 opens a cell of 580 and caption 200 one of 680, so the padding is 480; cell 1
    // starts 580 + 15 after cell 0.
    const Headings h({100, 200, 300, 400, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(h.cell(0), (HeadingCell{kFirstCellLeft, 580}));
    EXPECT_EQ(h.cell(1), (HeadingCell{kFirstCellLeft + 595, 680}));
    EXPECT_EQ(h.cell(2).left, h.cell(1).right() + 15);
    EXPECT_EQ(h.stripWidth(4), h.cell(3).right() + 15);
    // The caption is centred: half the cell, 680 / 2 = 340, less half the caption, 200 / 2 = 100.
    EXPECT_EQ(h.captionLeft(1, 200), h.cell(1).left + 340 - 100);
}

TEST(ImportHeadings, ADragSizesAColumnAndMovesTheOnesAfterIt) {
    Headings h = evenHeadings();
    const auto before = lefts(h);
    // A dragged width must exceed caption + 120 = 720; a refused drag moves nothing.
    EXPECT_FALSE(h.dragWidth(1, 720, 600));  // not more than caption + 120: refused
    EXPECT_EQ(lefts(h), before);
    ASSERT_TRUE(h.dragWidth(1, 1500, 600));
    EXPECT_EQ(h.cell(1).width, 1500);
    // Widening column 1 from 1080 to 1500 shifts every column from 2 on by 420 and leaves columns
    // 0 and 1 in place.
    for (int c = 0; c < kGridColumns; ++c) EXPECT_EQ(h.cell(c).left, before[static_cast<std::size_t>(c)] + (c >= 2 ? 420 : 0)) << c;
    ASSERT_TRUE(h.dragWidth(1, 721, 600));
    EXPECT_EQ(h.cell(2).left, h.cell(1).left + 721 + 15);
    // For column 0 the sizing zone starts at 961, one past 960.
    EXPECT_TRUE(h.inSizingZone(0, 961));
    EXPECT_FALSE(h.inSizingZone(0, 960));
}

TEST(ImportHeadings, ADoubleClickFitsTheWidestTextOnlyWhenItPassesTheCaption) {
    Headings h = evenHeadings();
    // A widest text of 590 or 600 does not pass the 600 caption, so the cell keeps its 1080.
    EXPECT_FALSE(h.fitWidth(2, 600, 590));
    EXPECT_FALSE(h.fitWidth(2, 600, 600));
    EXPECT_EQ(h.cell(2).width, 1080);
    ASSERT_TRUE(h.fitWidth(2, 600, 2000));
    // A fitted width is the widest text plus 120: 2000 gives 2120, and 700 later gives 820,
    // narrower than the opening width.
    EXPECT_EQ(h.cell(2).width, 2120);
    EXPECT_EQ(h.cell(3).left, h.cell(2).right() + 15);
    ASSERT_TRUE(h.fitWidth(2, 600, 700));  // narrower again
    EXPECT_EQ(h.cell(2).width, 820);
}

TEST(ImportHeadings, TheColumnUnderThePointerIsAShownOneStrictlyInside) {
    const Headings h = evenHeadings();
    // Column edges do not count: kFirstCellLeft itself is outside column 0, one past it is inside.
    EXPECT_EQ(h.columnAt(kFirstCellLeft + 1, 4), 0);
    EXPECT_EQ(h.columnAt(kFirstCellLeft, 4), std::nullopt);
    EXPECT_EQ(h.columnAt(h.cell(0).right() + 5, 4), std::nullopt);  // in the gap
    EXPECT_EQ(h.columnAt(h.cell(3).left + 10, 4), 3);
    // Column 4 has a cell, but only four columns are shown.
    EXPECT_EQ(h.columnAt(h.cell(4).left + 10, 4), std::nullopt);  // not shown
    // Rows are 210 high: 629 falls in row 2 of three, and 630 is past the last row.
    EXPECT_EQ(rowAt(0, 3), 0);
    EXPECT_EQ(rowAt(629, 3), 2);
    EXPECT_EQ(rowAt(630, 3), std::nullopt);
    EXPECT_EQ(rowAt(-1, 3), std::nullopt);
}

TEST(ImportHandle, StepsByWholeRowsBetweenOneAnd150) {
    // handleTop and rowsForHandle undo each other for every row count from 1 to kMaxRows.
    for (int rows = 1; rows <= kMaxRows; ++rows) ASSERT_EQ(rowsForHandle(handleTop(rows)), rows);
    struct Case {
        int rows;
        int travel;  // of the pointer from the press, in one motion
        int rowsAfter;
    };
    const std::vector<Case> cases{
        {5, 450, 7},     // two completed 210 steps
        {5, 210, 5},     // not more than 210: no step
        {5, 211, 6},
        {5, -211, 4},
        {5, -1000, 1},   // never above the first row
        {1, -500, 1},
        {148, 2000, 150},  // never past 150 rows
        {150, 211, 150},
    };
    for (const auto& c : cases) {
        const int top = handleTop(c.rows);
        const int press = 40;
        // The pointer is pressed 40 below the handle's top and released travel further on; a row
        // step counts only once the travel passes a whole multiple of 210, so 450 gives two steps
        // and 210 none.
        const int after = dragHandle(top, press, top + press + c.travel);
        EXPECT_EQ(rowsForHandle(after), c.rowsAfter) << c.rows << " rows, travel " << c.travel;
        // Wherever the drag ends, the handle lands on a row boundary.
        EXPECT_EQ((after - kHandleFirstTop) % kRowPitch, 0);
    }
}

TEST(ImportMarks, RowAndColumnMarksAreTellableFromTheCellMark) {
    const Headings h = evenHeadings();
    // A cell mark reaches 15 past the cell on each side, 1080 + 30 = 1110 wide, and is one row of
    // 210 plus 15 high, starting at the row's top, 2 × 210 = 420.
    EXPECT_EQ(cellMark(h, {2, 1}), (Box{h.cell(1).left - 15, 420, 1110, 225}));
    EXPECT_EQ(rowMark(h, 4, 2), (Box{kFirstCellLeft - 15, 420, h.cell(3).right() + 15 - (kFirstCellLeft - 15), 225}));
    // A column mark runs from 0 down through all five rows: 5 × 210 + 15 = 1065.
    EXPECT_EQ(columnMark(h, 5, 1), (Box{h.cell(1).left - 15, 0, 1110, 1065}));
    // The editor sits inside the cell, 15 below the row's top and 15 shorter than the row.
    EXPECT_EQ(editorBox(h, {2, 1}), (Box{h.cell(1).left, 435, 1080, 195}));
}

TEST(ImportEditor, ArrowsMoveInTheirOrderWithinTheRowsAndColumnsInUse) {
    struct Case {
        Cell at;
        Arrow arrow;
        bool atStart, atEnd;
        Cell to;
    };
    const std::vector<Case> cases{
        {{2, 1}, Arrow::Up, false, false, {1, 1}},
        {{0, 1}, Arrow::Up, true, true, {0, 1}},
        {{2, 1}, Arrow::Down, false, false, {3, 1}},
        {{4, 1}, Arrow::Down, false, false, {4, 1}},   // R = 5: the last row in use
        {{2, 1}, Arrow::Right, false, true, {2, 2}},
        {{2, 1}, Arrow::Right, true, false, {2, 1}},   // the caret moves inside the text instead
        {{2, 3}, Arrow::Right, false, true, {2, 3}},   // C = 4: the last shown column
        {{2, 1}, Arrow::Left, true, false, {2, 0}},
        {{2, 1}, Arrow::Left, false, true, {2, 1}},
        {{2, 0}, Arrow::Left, true, true, {2, 0}},
    };
    for (const auto& c : cases) {
        // Five rows in use and four columns shown; up and down move whatever the caret, right
        // moves only at the text's end and left only at its start, and no move leaves the grid.
        EXPECT_EQ(editorMove(c.at, c.arrow, c.atStart, c.atEnd, 5, 4), c.to)
            << c.at.row << "," << c.at.column << " arrow " << static_cast<int>(c.arrow);
    }
}

TEST(ImportScrollBars, ShowOnlyWhenTheGridPassesTheViewport) {
    const Box viewport{0, 0, 10000, 5000};
    struct Case {
        Box grid;
        GridScrollBars bars;
    };
    const std::vector<Case> cases{
        {{0, 0, 9000, gridHeight(10)}, {}},                  // 2280 + 300 within 5000
        {{0, 0, 9000, 4700}, {}},                            // 5000 exactly: no bar
        {{0, 0, 9000, 4701}, {{7, true}, {}}},               // (4701 - 3000 + 20) / 240 = 7.17
        {{0, 0, 9000, 4820}, {{8, true}, {}}},               // 1840 / 240 = 7.67
        {{0, 0, 9000, gridHeight(150)}, {{120, true}, {}}},  // (31680 - 3000 + 20) / 240 = 119.6
        {{0, 0, 10000, 100}, {}},
        {{0, 0, 10001, 100}, {{}, {8, true}}},               // (10001 - 8000 + 20) / 240 = 8.4
    };
    // A bar appears only when the grid plus 300 exceeds the viewport's height, or the grid's width
    // exceeds the viewport's; its step count is the quotient rounded to the nearest whole.
    for (const auto& c : cases) EXPECT_EQ(卷轴使用分析(c.grid, viewport), c.bars) << c.grid.width << " x " << c.grid.height;
    // Each scroll step is 240: two steps lift the grid's top from 300 by 480, three move its left
    // edge by 720.
    EXPECT_EQ(gridTopForScroll(2), 300 - 480);
    EXPECT_EQ(gridLeftForScroll(3), -720);
}

TEST(ImportWindowPlacement, StoredSizeMaximisedStateAndSmallScreens) {
    using storage::ImportWindowSize;
    struct Case {
        std::optional<ImportWindowSize> stored;
        int screenHeight;
        Placement placement;
    };
    const std::vector<Case> cases{
        {std::nullopt, 1080, {}},
        {ImportWindowSize{0, 300, 400, 13000, 8000}, 1080, {false, Box{300, 400, 13000, 8000}}},
        {ImportWindowSize{1, 300, 400, 13000, 8000}, 1080, {false, Box{300, 400, 13000, 8000}}},
        {ImportWindowSize{2, 300, 400, 13000, 8000}, 1080, {true, std::nullopt}},
        {ImportWindowSize{0, 300, 400, 13000, 8000}, 600, {true, std::nullopt}},
        {std::nullopt, 450, {true, std::nullopt}},
        {ImportWindowSize{0, 300, 400, 13000, 8000}, 601, {false, Box{300, 400, 13000, 8000}}},
    };
    // A stored state of 2 opens maximised, states 0 and 1 use the stored box; a screen 600 or less
    // high maximises in any case, and 601 is enough for the box. No stored size on a tall screen
    // gives the default placement.
    for (const auto& c : cases) EXPECT_EQ(placementAtOpening(c.stored, c.screenHeight), c.placement) << c.screenHeight;
}

TEST(ImportToolbar, ButtonsRiseOverTheirZones) {
    // The first button takes x 2280 and 4695, the second 4710 to 5805, with 4700 in the gap
    // between; y must lie from 120 to 420.
    EXPECT_EQ(toolbarButtonAt(2280, 120), ToolbarButton::记忆汇入);
    EXPECT_EQ(toolbarButtonAt(4695, 420), ToolbarButton::记忆汇入);
    EXPECT_EQ(toolbarButtonAt(4700, 300), std::nullopt);
    EXPECT_EQ(toolbarButtonAt(4710, 300), ToolbarButton::储存多笔资料);
    EXPECT_EQ(toolbarButtonAt(5805, 300), ToolbarButton::储存多笔资料);
    EXPECT_EQ(toolbarButtonAt(5806, 300), std::nullopt);
    EXPECT_EQ(toolbarButtonAt(3000, 421), std::nullopt);
    EXPECT_EQ(toolbarButtonAt(3000, 119), std::nullopt);
}

}  // namespace
}  // namespace kestrin::importing
