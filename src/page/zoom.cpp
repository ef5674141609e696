/*
 * Zoom arithmetic on whole percentages: clamping to 50 to 400, stepping along kZoomSteps, fitting
 * the paper into the page area, and turning choices into stored values and captions and back.
 * ZoomScale converts paper lengths between twips and pixels at one percentage.
 */
#include "page/zoom.h"

#include <algorithm>
#include <cmath>

namespace kestrin::page {
namespace {

constexpr std::string_view kFitSheet = "整页";
constexpr std::string_view kFitWidth = "页宽";

// The largest whole percentage at which `length` fits into `room`.
int fitting(int room, int length) { return length > 0 ? std::max(0, room) * 100 / length : kFullSize; }

}  // namespace

int clampZoom(int percent) { return std::clamp(percent, kMinZoom, kMaxZoom); }

int zoomStepIn(int percent) {
    for (const int step : kZoomSteps) {
        // The first step above the percentage: 110 gives 125, and 400 or more gives 400.
        if (step > percent) return step;
    }
    return kMaxZoom;
}

int zoomStepOut(int percent) {
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it) {
        if (*it < percent) return *it;
    }
    return kMinZoom;
}

int zoomPercent(const ZoomChoice& choice, print::PaperSize paper, int areaWidth, int areaHeight) {
    const int margins = 2 * print::kPaperMargin;
    switch (choice.fit) {
        case ZoomFit::Sheet:
            // The smaller of the two fits, so the whole sheet shows; the margins are taken from
            // both sides of the area.
            return clampZoom(std::min(fitting(areaWidth - margins, paper.width), fitting(areaHeight - margins, paper.height)));
        case ZoomFit::Width: return clampZoom(fitting(areaWidth - margins, paper.width));
        case ZoomFit::None: break;
    }
    return clampZoom(choice.percent);
}

std::string formatZoom(const ZoomChoice& choice) {
    switch (choice.fit) {
        case ZoomFit::Sheet: return std::string(kFitSheet);
        case ZoomFit::Width: return std::string(kFitWidth);
        case ZoomFit::None: break;
    }
    return std::to_string(clampZoom(choice.percent));
}

std::optional<ZoomChoice> readZoom(std::string_view value) {
    if (value == kFitSheet) return ZoomChoice{ZoomFit::Sheet};
    if (value == kFitWidth) return ZoomChoice{ZoomFit::Width};
    // At most three digits keeps stoi within range and turns away signs, spaces and values such as
    // "1000" before the range check.
    if (value.empty() || value.size() > 3 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int percent = std::stoi(std::string(value));
    if (percent != clampZoom(percent)) return std::nullopt;
    return ZoomChoice{ZoomFit::None, percent};
}

std::string zoomCaption(const ZoomChoice& choice) {
    return choice.fit == ZoomFit::None ? formatZoom(choice) + "%" : formatZoom(choice);
}

int ZoomScale::toPixels(int twips) const {
    // The product is exact in 64 bits: 1440 twips at 150 % gives 1440 × 150 / 1500 = 144 pixels.
    return static_cast<int>(roundHalfEven(std::int64_t{twips} * percent_, 100 * kTwipsPerPixelAtFullSize));
}

int ZoomScale::toTwips(double pixels) const { return static_cast<int>(std::nearbyint(pixels / pixelsPerTwip())); }

Fixed4 ZoomScale::pixelTwips() const { return Fixed4(100 * kTwipsPerPixelAtFullSize).dividedBy(percent_); }

}  // namespace kestrin::page
