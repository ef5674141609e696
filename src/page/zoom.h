#pragma once
// How large the professional view shows its paper. At 100 % a screen pixel is 15 twips, as
// everywhere else on screen; the user may fit the sheet or its width into the page area or
// choose 50 % to 400 %. The rules here are plain arithmetic; the paper applies them.

#include <optional>
#include <string>
#include <string_view>

#include "common/fixed4.h"
#include "print/paper.h"

namespace kestrin::page {

constexpr int kTwipsPerPixelAtFullSize = 15;
constexpr int kMinZoom = 50;
constexpr int kMaxZoom = 400;
constexpr int kFullSize = 100;
// Ctrl +, Ctrl − and each notch of Ctrl and the wheel go from one of these to the next.
inline constexpr int kZoomSteps[] = {50, 67, 75, 100, 125, 150, 200, 300, 400};

// Our own setting: how the paper was last shown, kept with the window. "整页" fits the sheet,
// "页宽" its width, otherwise a percentage.
inline constexpr std::string_view kZoomKey = "纸张缩放";

enum class ZoomFit { None, Sheet, Width };

struct ZoomChoice {
    ZoomFit fit = ZoomFit::None;
    int percent = kFullSize;  // when fit is None
    bool operator==(const ZoomChoice&) const = default;
};

int clampZoom(int percent);
// The next step above or below a percentage (which need not be a step itself), within 50..400.
int zoomStepIn(int percent);
int zoomStepOut(int percent);

// The percentage a choice shows the paper at in a page area of this size (twips of the screen at
// full size): a fitted paper leaves the paper's margin on each side and is never shown below 50 %
// or above 400 %.
int zoomPercent(const ZoomChoice& choice, print::PaperSize paper, int areaWidth, int areaHeight);

std::string formatZoom(const ZoomChoice& choice);
// A stored value: nothing when it is neither fit nor a percentage within 50..400.
std::optional<ZoomChoice> readZoom(std::string_view value);
// The caption of the zoom control and of its menu entries: "整页", "页宽", "150%".
std::string zoomCaption(const ZoomChoice& choice);

// Lengths on the paper at a percentage: twips to whole pixels and back.
class ZoomScale {
public:
    explicit ZoomScale(int percent = kFullSize) : percent_(clampZoom(percent)) {}
    int percent() const { return percent_; }
    // The whole pixel nearest a length in twips, halves to even.
    int toPixels(int twips) const;
    // The whole twip nearest a pointer position in pixels.
    int toTwips(double pixels) const;
    // One pixel, in twips (to four decimals).
    Fixed4 pixelTwips() const;
    double pixelsPerTwip() const { return percent_ / (100.0 * kTwipsPerPixelAtFullSize); }
    bool operator==(const ZoomScale&) const = default;

private:
    int percent_;
};

}  // namespace kestrin::page
