/*
 * Does the shell's window arithmetic in twips, with no widgets and no shared state. It covers view
 * names and numbers, the step-wise grow and shrink of the view switch, the toolbar hit zones and
 * the paper's scroll ranges. It also stacks the panels, places the barcode input panel's corner
 * and reads a saved placement.
 */
#include "shell/window_geometry.h"

#include <algorithm>

#include "common/fixed4.h"

namespace kestrin::shell {
namespace {

constexpr int kWidthStep = 600;
constexpr int kHeightStep = 100;
constexpr int kToolbarZoneTop = 90;
constexpr int kToolbarZoneBottom = 400;
// The paper keeps this much room inside its frame before a bar is needed.
constexpr int kVerticalRoom = 600;
constexpr int kHorizontalRoom = 800;
constexpr int kScrollSlack = 20;

// Adds kScrollSlack to the overflow before rounding it half-even by kScrollUnit.
int scrollMaximum(int overflow) { return static_cast<int>(roundHalfEven(overflow + kScrollSlack, kScrollUnit)); }

}  // namespace

std::string_view viewName(View view) { return view == View::Simple ? "简易版" : "专业版"; }

int viewNumber(View view) { return view == View::Simple ? 0 : 1; }

std::optional<View> viewFromNumber(int number) {
    switch (number) {
        case 0: return View::Simple;
        case 1: return View::Professional;
        default: return std::nullopt;
    }
}

AnimationTick expandTick(WindowSize now) {
    // Each tick grows the height by 100 twips and the width by 600 until each reaches the
    // professional size. The arriving tick snaps to that size exactly, so an overshoot never
    // shows.
    if (now.height < kProfessionalViewHeight) now.height += kHeightStep;
    if (now.width < kProfessionalViewWidth) now.width += kWidthStep;
    if (now.height >= kProfessionalViewHeight && now.width >= kProfessionalViewWidth) {
        return {{kProfessionalViewWidth, kProfessionalViewHeight}, true};
    }
    return {now, false};
}

AnimationTick shrinkTick(WindowSize now) {
    if (now.height > kSimpleViewHeight) now.height -= kHeightStep;
    if (now.width > kSimpleViewWidth) now.width -= kWidthStep;
    if (now.height <= kSimpleViewHeight && now.width <= kSimpleViewWidth) {
        return {{kSimpleViewWidth, kSimpleViewHeight}, true};
    }
    return {now, false};
}

const std::array<ToolbarZone, kToolbarButtonCount>& toolbarZones() {
    static const std::array<ToolbarZone, kToolbarButtonCount> zones{{
        {4440, 5985}, {6000, 7065}, {7080, 8145}, {8160, 9225}, {9240, 10305}, {3345, 4425},
    }};
    return zones;
}

std::optional<ToolbarButton> toolbarButtonAt(int x, int y) {
    // Bounds are strict: y at 90 or 400, or x on a zone's edge such as 5985 or 6000, hits no
    // button. The zone's index is the ToolbarButton value.
    if (y <= kToolbarZoneTop || y >= kToolbarZoneBottom) return std::nullopt;
    const auto& zones = toolbarZones();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (x > zones[i].left && x < zones[i].right) return static_cast<ToolbarButton>(i);
    }
    return std::nullopt;
}

PaperScrollBars 卷轴使用分析(WindowSize paper, WindowSize frame) {
    PaperScrollBars bars;
    if (paper.height + kPaperOrigin > frame.height) {
        // The vertical bar needs the paper to pass the frame below kPaperOrigin and also to be
        // taller than the frame less kVerticalRoom.
        const int overflow = paper.height - (frame.height - kVerticalRoom);
        if (overflow > 0) bars.vertical = {scrollMaximum(overflow), true};
    }
    if (paper.width > frame.width) {
        // For example, a paper 12000 wide in a frame 11000 wide overflows by 12000 - 10200 = 1800,
        // and the bar's maximum comes from 1820.
        const int overflow = paper.width - (frame.width - kHorizontalRoom);
        bars.horizontal = {scrollMaximum(overflow), true};
    }
    return bars;
}

int scrollValueFor(int paperOffset, int maximum) {
    // The value is clamped into 0..maximum, with a negative maximum taken as 0.
    return std::clamp(static_cast<int>(roundHalfEven(kPaperOrigin - paperOffset, kScrollUnit)), 0, std::max(0, maximum));
}

PanelStack stackPanels(int paperBottom, const std::vector<std::optional<int>>& heights) {
    PanelStack stack;
    stack.next = paperBottom + kPanelGap;
    for (const auto& height : heights) {
        // A slot without a height gets an empty top and takes no room.
        if (!height) {
            stack.tops.emplace_back();
            continue;
        }
        stack.tops.emplace_back(stack.next);
        stack.next += *height + kPanelGap;
    }
    return stack;
}

PanelCorner inputPanelCorner(LabelBox label, WindowSize panel, WindowSize window) {
    PanelCorner corner{label.left, label.top + label.height + kPanelGap};
    // The panel goes above the label when it would pass the window's bottom, but never above 0.
    // Its left is pulled in to keep kPanelGap from the right edge.
    if (corner.top + panel.height > window.height) corner.top = label.top - kPanelGap - panel.height;
    corner.top = std::max(corner.top, 0);
    if (corner.left + panel.width + kPanelGap > window.width) corner.left = window.width - panel.width - kPanelGap;
    corner.left = std::max(corner.left, 0);
    return corner;
}

SavedPlacement placementFromSaved(const storage::MainWindowSize& saved) {
    SavedPlacement placement;
    placement.view = viewFromNumber(saved.viewMode);
    placement.maximised = saved.windowState == storage::kMaximisedState;
    placement.size = {saved.width, saved.height};
    // Left and top stay unset for a maximised window.
    if (!placement.maximised) {
        placement.left = saved.left;
        placement.top = saved.top;
    }
    return placement;
}

}  // namespace kestrin::shell
