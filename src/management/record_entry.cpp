/*
 * Holds the widget-free rules behind the management window's input area. They clean the seven
 * boxes into a record, choose heading captions, and pick the box an arrow or Enter key moves to.
 * They also decide which selection tools apply to a list row, which display row a move swaps with,
 * and where headings, frames and boxes go, including dragged widths. The boxes sit in three rows:
 * box 0, boxes 1 to 3 and boxes 4 to 6, as kRowOf and kLastOfRow describe.
 */
#include "management/record_entry.h"

#include "engine/code39.h"
#include "storage/record_text.h"

namespace kestrin::management {
namespace {

// The rows of the input area: column 0; columns 1, 2, 3; columns 4, 5, 6.
constexpr std::array<int, kColumns> kRowOf{0, 1, 1, 1, 2, 2, 2};
constexpr std::array<int, kColumns> kLastOfRow{0, 3, 3, 3, 6, 6, 6};

constexpr std::size_t at(int k) { return static_cast<std::size_t>(k); }

std::string cleanBox(std::string_view text) { return storage::trimBlanks(storage::filterRecordText(text)); }

}  // namespace

std::optional<storage::BarcodeColumns> cleanRecord(BoxTexts& boxes, Ui& ui) {
    // Box 0 first goes through the barcode text filter; then every box is filtered and trimmed,
    // and the cleaned texts are written back so the caller can show them.
    boxes[0] = engine::过滤条码文字(boxes[0], ui);
    storage::BarcodeColumns record;
    for (std::size_t k = 0; k < kColumns; ++k) {
        boxes[k] = cleanBox(boxes[k]);
        record[k] = boxes[k];
    }
    // Only columns 0 and 1 are required; on a gap the user is warned and no record is returned,
    // though the boxes stay cleaned.
    if (record[0].empty() || record[1].empty()) {
        ui.message(MessageIcon::Warning, "资料不完整 提示", "资料输入不完整");
        return std::nullopt;
    }
    return record;
}

std::string headingCaption(std::string_view typed, int column) {
    std::string caption = cleanBox(typed);
    // Typing only blanks restores the column's default caption.
    return caption.empty() ? kDefaultCaptions[at(column)] : caption;
}

std::optional<int> arrowTarget(int box, Arrow arrow, bool caretAtStart, bool caretAtEnd, const ColumnFlags& inUse) {
    int target = -1;
    switch (arrow) {
        // Up goes from row 1 to box 0, and from row 2 to the box above (5 to 2); Down is the
        // reverse (0 to 1, 2 to 5). Left and Right step by one only with the caret at the text's
        // edge, also across rows (3 to 4).
        case Arrow::Up: target = box >= 1 && box <= 3 ? 0 : box >= 4 ? box - 3 : -1; break;
        case Arrow::Down: target = box == 0 ? 1 : box >= 1 && box <= 3 ? box + 3 : -1; break;
        case Arrow::Right: target = caretAtEnd && box < 6 ? box + 1 : -1; break;
        case Arrow::Left: target = caretAtStart && box > 0 ? box - 1 : -1; break;
    }
    // A target column that is not in use keeps the focus where it is.
    if (target < 0 || !inUse[at(target)]) return std::nullopt;
    return target;
}

std::optional<int> enterTarget(int box, const ColumnFlags& inUse) {
    // Enter moves to the next box; box 6, and any box whose next column is off, has nowhere to go.
    if (box < 0 || box > 5 || !inUse[at(box + 1)]) return std::nullopt;
    return box + 1;
}

ToolStates toolStates(int listRow, int rowCount) {
    // Row 0 is the list's header, so it and rows past the end switch every tool off. With 5 rows,
    // row 1 clears the first flag and row 4 the second; the last two flags are on for any record
    // row.
    if (listRow < 1 || listRow >= rowCount) return {};
    return {listRow > 1, listRow < rowCount - 1, true, true};
}

std::optional<int> movePartner(int displayRow, bool up, int shown) {
    // Up pairs a row with the next display row and down with the previous one: with 4 rows shown,
    // row 3 up and row 0 down have no partner.
    const int partner = up ? displayRow + 1 : displayRow - 1;
    if (displayRow < 0 || displayRow >= shown || partner < 0 || partner >= shown) return std::nullopt;
    return partner;
}

void 调整输入位置(InputLayout& l) {
    for (std::size_t k = 0; k < kColumns; ++k) {
        // The frame starts 60 past the heading's end and the box 30 inside it: a heading at 100
        // that is 200 wide gives a frame at 360 and a box at 390.
        l.frameLeft[k] = l.headingLeft[k] + l.headingWidth[k] + 60;
        l.boxLeft[k] = l.frameLeft[k] + 30;
    }
    for (std::size_t k = 1; k < kColumns; ++k) {
        // Box 0 keeps its width. Each other box stretches to 240 short of the next heading, or to
        // 240 short of the area's right side for the last box of a row.
        const int right = kLastOfRow[k] == static_cast<int>(k) ? l.areaWidth - 240 : l.headingLeft[k + 1] - 240;
        // A box that would have no width keeps the one it had (the step cannot be carried out).
        if (right > l.boxLeft[k]) l.boxWidth[k] = right - l.boxLeft[k];
        l.frameWidth[k] = l.boxWidth[k] + 60;
    }
    l.frameWidth[0] = l.boxWidth[0] + 60;
}

// The last box of a row gives the room to the others, so it has no edge of its own to drag.
bool onSizingEdge(const InputLayout& l, int box, int x) {
    if (box < 1 || box >= static_cast<int>(kColumns) || kLastOfRow[at(box)] == box) return false;
    const int right = l.boxLeft[at(box)] + l.boxWidth[at(box)];
    return x <= right && x >= right - kEdgeGrip;
}

bool resizeBox(InputLayout& l, int box, int change) {
    if (box < 1 || box >= static_cast<int>(kColumns) || kLastOfRow[at(box)] == box || change == 0) return false;
    const std::size_t last = at(kLastOfRow[at(box)]);
    const int asked = change;
    // The box itself may not go below the minimum, nor the row's last box, which gives the room.
    change = std::max(change, kMinimumBoxWidth - l.boxWidth[at(box)]);
    change = std::min(change, l.boxWidth[last] - kMinimumBoxWidth);
    // Clamping may cancel the drag, as when a box already at the minimum is asked to shrink, or
    // turn it round; either way nothing changes.
    if (change == 0 || (change > 0) != (asked > 0)) return false;
    // Shifting the row's later headings lets 调整输入位置 widen or narrow this box by the change, and
    // the row's last box gives or takes the same width, since its right side stays put.
    for (std::size_t k = at(box) + 1; k < kColumns && kRowOf[k] == kRowOf[at(box)]; ++k) l.headingLeft[k] += change;
    调整输入位置(l);
    return true;
}

}  // namespace kestrin::management
