#pragma once
// The import window's geometry in twips: the heading cells with their widths (drag and
// double-click fit), the rows and the row-count handle, the current cell and the marks drawn
// over the grid, the cell editor's arrow keys, the scroll bars, the rising toolbar and the
// window's placement. The grid widget only converts pixels and paints what these give.

#include <array>
#include <optional>
#include <string_view>

#include "import/import_table.h"
#include "storage/settings_keys.h"

namespace kestrin::importing {

constexpr int kHeadingHeight = 300;   // the heading strip above the grid area
constexpr int kRowPitch = 210;        // one row of the grid
constexpr int kCellGap = 15;          // between one heading cell and the next
constexpr int kFirstCellLeft = 600;   // the row numbers' column, left of the first cell
constexpr int kCaptionPadding = 480;  // a heading cell's width beyond its caption at opening
constexpr int kSizingZone = 120;      // the part of a heading cell by its right edge that sizes it
constexpr int kFitPadding = 120;      // a fitted column's width beyond its widest text
constexpr int kCellTextLeft = 30;     // a cell's text from its column's left (centred in its row)
constexpr int kHandleFirstTop = 90;   // the row-count handle under one row
// The handle's picture hangs just under the last row, from 120 below the handle's top to 300
// below it; the end-of-rows line (210 below the top) runs through it.
constexpr int kHandlePictureOffset = 120;
constexpr int kHandleHeight = 300;

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const Box&) const = default;
};

struct HeadingCell {
    int left = 0;
    int width = 0;
    int right() const { return left + width; }
    bool operator==(const HeadingCell&) const = default;
};

// The twelve heading cells; a grid column spans its heading cell exactly.
class Headings {
public:
    // At opening: each cell as wide as its caption + 480, each 15 after the one before.
    explicit Headings(const std::array<int, kGridColumns>& captionWidths);

    const HeadingCell& cell(int column) const { return cells_[static_cast<std::size_t>(column)]; }
    // The heading strip's and the grid area's width: the last shown cell's right + 15.
    int stripWidth(int columns) const;
    // A caption centred in its cell.
    int captionLeft(int column, int captionWidth) const;
    // Whether x (inside the cell) is close enough to its right edge to size it.
    bool inSizingZone(int column, int x) const;
    // A sizing drag with the pointer at x inside the cell: the cell takes that width when it
    // is more than the caption + 120, and the cells after it follow. True when it changed.
    bool dragWidth(int column, int x, int captionWidth);
    // The double-click fit: as wide as the widest text + 120 when that text is wider than the
    // caption; otherwise nothing changes. True when it changed.
    bool fitWidth(int column, int captionWidth, int widestText);
    // The shown column whose span holds x strictly inside, if any.
    std::optional<int> columnAt(int x, int columns) const;

private:
    void follow(int column);
    std::array<HeadingCell, kGridColumns> cells_;
};

// Rows, in the grid area's twips (its top is the first row's top).
constexpr int rowTop(int row) { return row * kRowPitch; }
// The row whose band holds y, when it is a row in use.
std::optional<int> rowAt(int y, int rows);

// The row-count handle 指标: its top under R rows, the R its position stands for (the
// end-of-rows line 210 below its top, in rows, rounded; 1 to 150), and the grid area's height.
constexpr int handleTop(int rows) { return kHandleFirstTop + kRowPitch * (rows - 1); }
int rowsForHandle(int top);
constexpr int gridHeight(int rows) { return handleTop(rows) + kHandleHeight; }
// A drag of the handle with the button down: the press was at pressY inside the handle and the
// pointer is at pointerY in the grid area. Every whole 210 of travel is one row, down while
// fewer than 150 rows are covered, up never above the first row. The handle's new top.
int dragHandle(int top, int pressY, int pointerY);

// The marks drawn over the grid: the current cell, a whole row ("宽") or a whole column ("高").
Box cellMark(const Headings& headings, Cell cell);
Box rowMark(const Headings& headings, int columns, int row);
Box columnMark(const Headings& headings, int rows, int column);
// The cell editor over a cell.
Box editorBox(const Headings& headings, Cell cell);

// The cell editor's arrow keys, tested in this order: up, right at the end of the text, left
// at its start, down. The cell the editor moves to (the same one when none applies).
enum class Arrow { Up, Down, Left, Right };
Cell editorMove(Cell at, Arrow arrow, bool caretAtStart, bool caretAtEnd, int rows, int columns);

// 卷轴使用分析: the grid area's scroll bars inside the viewport.
struct ScrollBar {
    int maximum = 0;
    bool shown = false;
    bool operator==(const ScrollBar&) const = default;
};
struct GridScrollBars {
    ScrollBar vertical;    // 卷轴上下
    ScrollBar horizontal;  // 卷轴左右
    bool operator==(const GridScrollBars&) const = default;
};
constexpr int kScrollUnit = 240;
GridScrollBars 卷轴使用分析(Box gridArea, Box viewport);
// The grid area's top and left (the heading strip's left too) for the bars' values.
constexpr int gridTopForScroll(int value) { return kHeadingHeight - kScrollUnit * value; }
constexpr int gridLeftForScroll(int value) { return -kScrollUnit * value; }

// The two toolbar buttons that rise while the pointer is over their zones.
#ifndef Q_MOC_RUN  // moc cannot parse Chinese enumerators; it needs none of these
enum class ToolbarButton { 记忆汇入, 储存多笔资料 };
#endif
// Each toolbar button's zone, left to right edge in twips, in the order of ToolbarButton.
struct ToolbarZone {
    int left, right;
};
inline constexpr ToolbarZone kToolbarZones[] = {{2280, 4695}, {4710, 5805}};
std::optional<ToolbarButton> toolbarButtonAt(int x, int y);
constexpr int kToolbarRaisedTop = 120;  // risen to the window's top; at rest level with the grid's

// The window's placement at opening. On a screen exactly 600 or 450 pixels high the window
// opens maximised, cannot be restored and ignores the stored size.
bool smallScreen(int screenHeightPixels);
struct Placement {
    bool maximised = false;
    std::optional<Box> geometry;  // left, top, width and height to apply
    bool operator==(const Placement&) const = default;
};
Placement placementAtOpening(const std::optional<storage::ImportWindowSize>& stored, int screenHeightPixels);

// Hint texts of the grid and the window.
inline constexpr std::string_view kCellHint = "功能提示：１点击表格，输入修改内容　２按滑鼠右键【贴入文字】资料内容";
inline constexpr std::string_view kEditorHint = "功能提示：１按键盘【↑上↓下】按钮，移动修改位置　２按键盘【Enter】完成修改";
inline constexpr std::string_view kSizingHint = "功能提示：按住滑鼠左键，调整宽度";
inline constexpr std::string_view kHeadingHint = "功能提示：１点击滑鼠二下，自动调整宽度　２按滑鼠右键 开启格式调整功能";
inline constexpr std::string_view kHandleHint = "按住滑鼠左键，上下移动，增加表格输入范围";
inline constexpr std::string_view kHandleDragHint = "放开滑鼠，确定表格输入范围";
inline constexpr std::string_view kResizeHint = "按住滑鼠左键，移动滑鼠，可调整视窗大小";
inline constexpr std::string_view kMoveHint = "按住滑鼠左键，移动滑鼠，可调整视窗位置";

}  // namespace kestrin::importing
