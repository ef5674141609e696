#pragma once
// Where a window or a floating panel goes so that the whole of it can be reached: a panel
// inside the window it floats over, a window on one of the screens.

#include <vector>

namespace kestrin {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Box&) const = default;
};

// The box moved by the least distance that puts it inside the area. One larger than the area
// keeps its size and lines up with the area's top-left corner, where a window's caption and
// a panel's first controls are.
Box keepInside(Box box, Box area);

// A window's box on the screens (their areas free of panels and docks, the primary first): on
// the screen it overlaps most, or the primary when it overlaps none, made no larger than that
// screen and moved inside it. With no screens known the box is left as it is.
Box fitToScreens(Box window, const std::vector<Box>& screens);

}  // namespace kestrin
