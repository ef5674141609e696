#pragma once
// The size of a printed page, in twips: what the print rule decides and the outputs print on.

namespace kestrin {

struct PageSize {
    int width = 0;
    int height = 0;
    bool operator==(const PageSize&) const = default;
};

// 210 × 297 mm.
inline constexpr PageSize kA4Page{11906, 16838};

}  // namespace kestrin
