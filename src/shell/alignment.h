#pragma once
// The alignment references: outlines of six common A4 label sheets drawn on the paper as a
// guide for placing labels, each at an offset the user can shift with a handle and that is
// remembered per layout under 对齐格式位置_n.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "storage/settings_keys.h"
#include "storage/settings_store.h"

namespace kestrin::shell {

struct AlignmentLayout {
    int number;                // its identifier and its labels per sheet
    int columns, rows;
    std::string_view sizeText;  // the label size the window's picture prints beside the sheet
    int labelWidth, labelHeight;  // twips
    storage::AlignmentMark defaultOffset;
};
constexpr int kAlignmentLayoutCount = 6;
// In the order of the window's picture: top row 24, 30, 68; bottom row 70, 95, 96.
const std::array<AlignmentLayout, kAlignmentLayoutCount>& alignmentLayouts();
const AlignmentLayout* alignmentLayout(int number);
// "68 48.5 x 16.9 mm": what a reader is told for a layout's thumbnail.
std::string alignmentLayoutName(const AlignmentLayout& layout);

// The alignment window's picture: its size and the zone of each layout (twips in the window,
// bounds exclusive).
constexpr int kAlignmentWindowWidth = 8880;
constexpr int kAlignmentWindowHeight = 8400;
struct AlignmentZone {
    int left, top, right, bottom;
};
AlignmentZone alignmentZone(int layoutIndex);
// The layout whose zone holds the point, by its number.
std::optional<int> alignmentLayoutAt(int x, int y);

// Where a chosen layout is drawn: its default offset, with each part of a stored
// 对齐格式位置_n of exactly two parts in place of the default when it is below 1000.
storage::AlignmentMark alignmentOffset(const AlignmentLayout& layout, const std::vector<storage::SettingsEntry>& entries);

// One axis of a handle drag: the handle's left (or top), the pointer and the press point both
// in the handle's own twips. The handle follows once the pointer is more than 30 twips from the
// press point; a place below 60 becomes 0 and one above 1000 becomes 1000.
int alignmentHandleStep(int position, int pointer, int press);
inline constexpr std::string_view kAlignmentHandleHint =
    "表格参考位置错误 可以移动修改 (按下滑鼠右键，移动调整 对齐表格)";
inline constexpr std::string_view kAlignmentButtonHint = "提供常见 A4 标签贴纸 格式线 对齐参考";

}  // namespace kestrin::shell
