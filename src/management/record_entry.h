#pragma once
// The input area of the barcode management window: what an add or a modification stores, how
// the arrow and Enter keys move between the seven boxes, which selection tools a list row
// allows, and where the headings, frames and boxes stand.

#include <array>
#include <optional>
#include <string>

#include "common/ui.h"
#include "management/history_list.h"

namespace kestrin::management {

constexpr std::size_t kHeadingLimit = 10;     // 修改标签

// What add and modify store: box 0 through the barcode text filter (which says what it
// removed), every box through the record-text filter with its blanks trimmed, tabs and other
// control characters removed too (they would break the spreadsheet text). The boxes take the
// cleaned texts. Nothing, after the "资料输入不完整" message, when box 0 or 1 ends up empty.
std::optional<storage::BarcodeColumns> cleanRecord(BoxTexts& boxes, Ui& ui);

// A heading caption typed into 修改标签: filtered and trimmed; an empty caption of column k
// takes its default back.
std::string headingCaption(std::string_view typed, int column);

enum class Arrow { Up, Down, Left, Right };
// The box an arrow key moves to from `box`, or nothing. Left and Right move only with the
// caret at the start or the end of the text; a box not in use is never a target.
std::optional<int> arrowTarget(int box, Arrow arrow, bool caretAtStart, bool caretAtEnd, const ColumnFlags& inUse);
// Enter in boxes 0 to 5 moves on to the next box when it is in use.
std::optional<int> enterTarget(int box, const ColumnFlags& inUse);

// The four tools of 点选功能窗 for a selected list row (rowCount includes the header).
struct ToolStates {
    bool up = false;      // 点选修上
    bool down = false;    // 点选修下
    bool modify = false;  // 点选修改
    bool remove = false;  // 点选删除
    bool operator==(const ToolStates&) const = default;
};
ToolStates toolStates(int listRow, int rowCount);
// The display row a record at display row d swaps with when moved up (shown one line higher)
// or down; nothing at either end.
std::optional<int> movePartner(int displayRow, bool up, int shown);

// `调整输入位置`, in twips. Headings have their lefts and widths; frames and boxes follow.
struct InputLayout {
    std::array<int, kColumns> headingLeft{};
    std::array<int, kColumns> headingWidth{};
    std::array<int, kColumns> frameLeft{};
    std::array<int, kColumns> frameWidth{};
    std::array<int, kColumns> boxLeft{};
    std::array<int, kColumns> boxWidth{};
    int areaWidth = 0;
};
void 调整输入位置(InputLayout& layout);

constexpr int kMinimumBoxWidth = 1200;
constexpr int kEdgeGrip = 180;  // twips left of a box's right edge where the width drag starts
// Whether a pointer x (twips, in the input area) is on box k's sizing edge (boxes 1 to 6 but
// the last of each row).
bool onSizingEdge(const InputLayout& layout, int box, int x);
// The column-width drag: box k (1 to 6) grows or shrinks by `change` twips; the headings to its
// right in its row move along and the last box of the row gives the room. No box becomes
// narrower than 1200 twips; the change is cut to what fits. True when anything moved.
bool resizeBox(InputLayout& layout, int box, int change);

}  // namespace kestrin::management
