/*
 * Holds the six label-sheet layouts in one static table and answers questions about them: lookup
 * by number, a name, each one's zone in the window picture and which zone holds a point.
 * alignmentOffset turns stored settings into a layout's offset, and alignmentHandleStep moves and
 * clamps one axis of a handle drag. All lengths are in twips, and table index i and zone index i
 * name the same layout.
 */
#include "shell/alignment.h"

#include <cmath>
#include <string>

namespace kestrin::shell {
namespace {

// Twips of a length in tenths of a millimetre.
constexpr int mm10(int tenths) { return static_cast<int>(tenths * 1440.0 / 254.0 + 0.5); }

constexpr int kTopRowTop = 120, kTopRowBottom = 3825;
constexpr int kBottomRowTop = 4080, kBottomRowBottom = 8025;
constexpr int kHandleThreshold = 30;
constexpr int kHandleSnapToEdge = 60;
// Upper bound of a handle place; alignmentOffset takes a stored part only when it is below this.
constexpr int kHandleFarthest = 1000;

}  // namespace

// Built once, on the first call. For layout 24 the width is mm10(640) = 640 × 1440 / 254 + 0.5 =
// 3628.85, truncated to 3628 twips.
const std::array<AlignmentLayout, kAlignmentLayoutCount>& alignmentLayouts() {
    // The sizes as the sheets' makers print them: height x width, except for layout 68.
    static const std::array<AlignmentLayout, kAlignmentLayoutCount> layouts{{
        {24, 3, 8, "33.0 x 64 mm", mm10(640), mm10(330), {225, 630}},
        {30, 3, 10, "27.5 x 65 mm", mm10(650), mm10(275), {120, 510}},
        {68, 4, 17, "48.5 x 16.9 mm", mm10(485), mm10(169), {300, 195}},
        {70, 5, 14, "19.5 x 40 mm", mm10(400), mm10(195), {150, 585}},
        {95, 5, 19, "14 x 37 mm", mm10(370), mm10(140), {540, 750}},
        {96, 6, 16, "16.9 x 30.5 mm", mm10(305), mm10(169), {330, 660}},
    }};
    return layouts;
}

const AlignmentLayout* alignmentLayout(int number) {
    for (const AlignmentLayout& l : alignmentLayouts()) {
        if (l.number == number) return &l;
    }
    return nullptr;
}

std::string alignmentLayoutName(const AlignmentLayout& layout) {
    return std::to_string(layout.number) + " " + std::string(layout.sizeText);
}

// Indexes 0 to 2 lie in the top row and 3 to 5 in the bottom; index % 3 picks the column. Index 4
// gives {3135, 4080, 5815, 8025}.
AlignmentZone alignmentZone(int layoutIndex) {
    const bool top = layoutIndex < 3;
    const int rowTop = top ? kTopRowTop : kBottomRowTop;
    const int rowBottom = top ? kTopRowBottom : kBottomRowBottom;
    switch (layoutIndex % 3) {
        case 0: return {390, rowTop, 3000, rowBottom};
        case 1: return {top ? 3130 : 3135, rowTop, 5815, rowBottom};
        default: return {5880, rowTop, 8490, rowBottom};
    }
}

// The comparisons are strict, so a point on a zone's edge or between zones finds none. The point
// (4000, 5000) lies in zone 4 and gives layout 95.
std::optional<int> alignmentLayoutAt(int x, int y) {
    for (int i = 0; i < kAlignmentLayoutCount; ++i) {
        const AlignmentZone z = alignmentZone(i);
        if (x > z.left && x < z.right && y > z.top && y < z.bottom) return alignmentLayouts()[static_cast<std::size_t>(i)].number;
    }
    return std::nullopt;
}

// Each matching entry overwrites the one before, so the last one decides. A value that does not
// split into exactly two parts leaves the whole default.
storage::AlignmentMark alignmentOffset(const AlignmentLayout& layout, const std::vector<storage::SettingsEntry>& entries) {
    storage::AlignmentMark offset = layout.defaultOffset;
    const std::string key = storage::keys::对齐格式位置(layout.number);
    std::optional<std::vector<std::string>> parts;
    for (const storage::SettingsEntry& e : entries) {
        if (e.key == key) parts = storage::exactParts(e.value, 2);
    }
    if (!parts) return offset;
    const int left = storage::leadingWholeNumber((*parts)[0]);
    const int top = storage::leadingWholeNumber((*parts)[1]);
    if (left < kHandleFarthest) offset.left = left;
    if (top < kHandleFarthest) offset.top = top;
    return offset;
}

// The shift is measured from the press point. From 500 with the press at 100, a pointer at 120 (20
// away) leaves 500 and one at 150 gives 550; a result of 40 becomes 0.
int alignmentHandleStep(int position, int pointer, int press) {
    if (std::abs(pointer - press) > kHandleThreshold) position += pointer - press;
    if (position < kHandleSnapToEdge) return 0;
    if (position > kHandleFarthest) return kHandleFarthest;
    return position;
}

}  // namespace kestrin::shell
