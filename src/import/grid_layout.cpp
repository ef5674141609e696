/*
 * Computes the import grid's geometry in twips from plain numbers. Headings holds the only state,
 * the heading cells' lefts and widths, and every width change re-chains the cells after it through
 * follow. The free functions map points to rows, handle positions to row counts, cells, rows and
 * columns to the boxes drawn over them, arrow keys to the next cell, the grid's size against a
 * viewport to scroll-bar maxima, and the screen and stored size to the window's placement.
 */
#include "import/grid_layout.h"

#include <algorithm>

#include "common/fixed4.h"

namespace kestrin::importing {
namespace {

// The viewport keeps this much room before a scroll bar is needed, and a little slack.
constexpr int kScrollRoom = 2000;
constexpr int kScrollSlack = 20;

int scrollMaximum(int excess) { return static_cast<int>(roundHalfEven(excess + kScrollSlack, kScrollUnit)); }

}  // namespace

// Cells are laid left to right from 600: captions 600 and 900 give a first cell at 600, 1080 wide
// (right 1680), and a second at 1695, 1380 wide.
Headings::Headings(const std::array<int, kGridColumns>& captionWidths) {
    int left = kFirstCellLeft;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        cells_[i] = {left, captionWidths[i] + kCaptionPadding};
        left = cells_[i].right() + kCellGap;
    }
}

int Headings::stripWidth(int columns) const { return cell(std::clamp(columns, 1, kGridColumns) - 1).right() + kCellGap; }

int Headings::captionLeft(int column, int captionWidth) const {
    return cell(column).left + cell(column).width / 2 - captionWidth / 2;
}

// x is measured from the cell's left, so a cell 1080 wide sizes only for x above 960.
bool Headings::inSizingZone(int column, int x) const { return x > cell(column).width - kSizingZone; }

bool Headings::dragWidth(int column, int x, int captionWidth) {
    // With a 600 caption only x above 720 is taken. An unchanged width also returns false, so
    // callers skip the redraw.
    if (x <= captionWidth + kSizingZone || x == cell(column).width) return false;
    cells_[static_cast<std::size_t>(column)].width = x;
    follow(column);
    return true;
}

bool Headings::fitWidth(int column, int captionWidth, int widestText) {
    if (widestText <= captionWidth) return false;
    const int width = widestText + kFitPadding;
    if (width == cell(column).width) return false;
    cells_[static_cast<std::size_t>(column)].width = width;
    follow(column);
    return true;
}

void Headings::follow(int column) {
    for (auto i = static_cast<std::size_t>(column) + 1; i < cells_.size(); ++i) {
        cells_[i].left = cells_[i - 1].right() + kCellGap;
    }
}

std::optional<int> Headings::columnAt(int x, int columns) const {
    for (int c = 0; c < columns; ++c) {
        // The bounds are strict, so x on a cell's edge or in the 15 gap between cells matches no
        // column.
        if (x > cell(c).left && x < cell(c).right()) return c;
    }
    return std::nullopt;
}

std::optional<int> rowAt(int y, int rows) {
    if (y < 0 || y >= rowTop(rows)) return std::nullopt;
    return y / kRowPitch;
}

int rowsForHandle(int top) {
    // The handle's top plus 210 is the end-of-rows line. handleTop(3) = 510 gives 720, which
    // rounds to 3 rows of 210, so handleTop and this function agree.
    const auto rows = static_cast<int>(roundHalfEven(top + kRowPitch, kRowPitch));
    return std::clamp(rows, 1, kMaxRows);
}

// Each pass moves the top one 210 step while the travel since the press still exceeds 210. Top
// 510, press 150 and pointer 900 give a travel of 240, so the top becomes 720, and the remaining
// 30 stops it.
int dragHandle(int top, int pressY, int pointerY) {
    while (pointerY - top - pressY > kRowPitch && rowsForHandle(top) < kMaxRows) top += kRowPitch;
    while (pressY - (pointerY - top) > kRowPitch && top - kRowPitch >= kHandleFirstTop) top -= kRowPitch;
    return top;
}

Box cellMark(const Headings& headings, Cell cell) {
    const HeadingCell& column = headings.cell(cell.column);
    return {column.left - kCellGap, rowTop(cell.row), column.width + 2 * kCellGap, kRowPitch + kCellGap};
}

Box rowMark(const Headings& headings, int columns, int row) {
    const int left = headings.cell(0).left - kCellGap;
    const int right = headings.cell(columns - 1).right() + kCellGap;
    return {left, rowTop(row), right - left, kRowPitch + kCellGap};
}

Box columnMark(const Headings& headings, int rows, int column) {
    const HeadingCell& cell = headings.cell(column);
    return {cell.left - kCellGap, 0, cell.width + 2 * kCellGap, rowTop(rows) + kCellGap};
}

Box editorBox(const Headings& headings, Cell cell) {
    const HeadingCell& column = headings.cell(cell.column);
    return {column.left, rowTop(cell.row) + kCellGap, column.width, kRowPitch - kCellGap};
}

Cell editorMove(Cell at, Arrow arrow, bool caretAtStart, bool caretAtEnd, int rows, int columns) {
    if (arrow == Arrow::Up && at.row > 0) return {at.row - 1, at.column};
    if (arrow == Arrow::Right && caretAtEnd && at.column < columns - 1) return {at.row, at.column + 1};
    if (arrow == Arrow::Left && caretAtStart && at.column > 0) return {at.row, at.column - 1};
    if (arrow == Arrow::Down && at.row < rows - 1) return {at.row + 1, at.column};
    return at;
}

GridScrollBars 卷轴使用分析(Box gridArea, Box viewport) {
    GridScrollBars bars;
    if (gridArea.height + kHeadingHeight > viewport.height) {
        // A grid 5000 high in a 5000 viewport passes the test because 5000 + 300 > 5000. Its
        // excess is then 5000 - 3000 = 2000 before scrollMaximum.
        const int excess = gridArea.height - (viewport.height - kScrollRoom);
        if (excess > 0) bars.vertical = {scrollMaximum(excess), true};
    }
    if (gridArea.width > viewport.width) {
        const int excess = gridArea.width - (viewport.width - kScrollRoom);
        if (excess > 0) bars.horizontal = {scrollMaximum(excess), true};
    }
    return bars;
}

std::optional<ToolbarButton> toolbarButtonAt(int x, int y) {
    if (y < kToolbarRaisedTop || y > 420) return std::nullopt;
    for (std::size_t i = 0; i < std::size(kToolbarZones); ++i) {
        if (x >= kToolbarZones[i].left && x <= kToolbarZones[i].right) return static_cast<ToolbarButton>(i);
    }
    return std::nullopt;
}

bool smallScreen(int screenHeightPixels) { return screenHeightPixels == 600 || screenHeightPixels == 450; }

// The small screen is tested first, then a missing stored size (defaults), then a stored maximised
// state. Only a normal stored state yields geometry.
Placement placementAtOpening(const std::optional<storage::ImportWindowSize>& stored, int screenHeightPixels) {
    if (smallScreen(screenHeightPixels)) return {true, std::nullopt};
    if (!stored) return {};
    if (stored->windowState == storage::kMaximisedState) return {true, std::nullopt};
    return {false, Box{stored->left, stored->top, stored->width, stored->height}};
}

}  // namespace kestrin::importing
