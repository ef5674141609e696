/*
 * Places boxes so they can be reached: keepInside clamps each axis separately through placeAlong,
 * and fitToScreens picks a screen by overlap area, shrinks the window to that screen and then
 * calls keepInside.
 */
#include "common/placement.h"

#include <algorithm>

namespace kestrin {
namespace {

int placeAlong(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) return areaStart;
    // For start 900, length 300 and an area 0 to 1000, the result is 700.
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

long long overlap(Box a, Box b) {
    const long long w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const long long h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    // The sides are long long so their product cannot overflow int; boxes that only touch or miss
    // give 0.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

Box keepInside(Box box, Box area) {
    box.left = placeAlong(box.left, box.width, area.left, area.width);
    box.top = placeAlong(box.top, box.height, area.top, area.height);
    return box;
}

Box fitToScreens(Box window, const std::vector<Box>& screens) {
    if (screens.empty()) return window;
    // max_element keeps the first of equal maxima, so ties go to the earlier screen.
    const auto most = std::max_element(screens.begin(), screens.end(), [window](Box a, Box b) {
        return overlap(window, a) < overlap(window, b);
    });
    // With no overlap, max_element returns the first screen anyway; the test keeps that choice
    // explicit.
    const Box screen = overlap(window, *most) > 0 ? *most : screens.front();
    window.width = std::min(window.width, screen.width);
    window.height = std::min(window.height, screen.height);
    return keepInside(window, screen);
}

}  // namespace kestrin
