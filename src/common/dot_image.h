#pragma once
// A black-and-white picture at one pixel per printer dot: what a thermal head burns.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrin {

struct DotImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> black;  // width × height, row by row from the top; 1 for a black dot
    bool at(int x, int y) const { return black[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0; }
    bool operator==(const DotImage&) const = default;
};

}  // namespace kestrin
