#pragma once
// The frame rules every borderless window of ours shares: the resize corner at the bottom
// right, the drag that sizes the window in steps, and the smallest size a user can drag to.

#include <optional>

namespace kestrin {

// The user cannot size a resizable window smaller than this.
constexpr int kMinimumWindowWidth = 12000;
constexpr int kMinimumWindowHeight = 7200;
// The resize corner: the last square of this side at the window's bottom-right corner.
constexpr int kResizeCorner = 200;
// A resize drag acts only once the pointer is this far from where it was last taken.
constexpr int kResizeThreshold = 60;

// Whether a point (twips in the window) lies in the resize corner of a window of this size.
bool inResizeCorner(int x, int y, int width, int height);

// One axis of a resize drag: the pointer and the point remembered at the last change, the
// window's length along the axis and its minimum. Returns the new length and the new
// remembered point, or nothing while the pointer has not moved far enough.
struct ResizeStep {
    int length = 0;
    int remembered = 0;
    bool operator==(const ResizeStep&) const = default;
};
std::optional<ResizeStep> resizeAxisStep(int pointer, int remembered, int length, int minimum);

}  // namespace kestrin
