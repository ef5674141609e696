/*
 * Pure helpers for the window frame: whether a point lies in the bottom-right resize square, and
 * how one axis of a resize drag moves in steps.
 */
#include "common/window_frame.h"

namespace kestrin {

bool inResizeCorner(int x, int y, int width, int height) {
    return x >= width - kResizeCorner && x < width && y >= height - kResizeCorner && y < height;
}

std::optional<ResizeStep> resizeAxisStep(int pointer, int remembered, int length, int minimum) {
    const int delta = pointer - remembered;
    const bool growing = delta > kResizeThreshold;
    // Shrinking needs the length to be above the minimum. A step that would go below it stops at
    // the minimum: a length of 12100 with delta -200 gives 11900, which is raised to 12000.
    const bool shrinking = delta < -kResizeThreshold && length > minimum;
    if (!growing && !shrinking) return std::nullopt;
    const int next = length + delta;
    return ResizeStep{next < minimum ? minimum : next, pointer};
}

}  // namespace kestrin
