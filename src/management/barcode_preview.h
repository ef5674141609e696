#pragma once
// The barcode preview 预览图 of the management window: the Code 39 picture of box 资料(0) at t
// screen pixels per module, with its placement, drag and resize rules, and the other placement
// and slide rules of the window's floating parts. All lengths in twips, 15 to a pixel.

#include <string>
#include <string_view>
#include <vector>

namespace kestrin::management {

constexpr int kPreviewMargin = 150;   // left and top of the bars
constexpr int kCharacterRoom = 200;   // the bars are this much shorter with characters under them
constexpr int kPreviewHeight = 1500;  // the designed height of the picture

struct PreviewCharacter {
    int x = 0;
    int y = 0;
    std::string text;
    bool operator==(const PreviewCharacter&) const = default;
};

struct PreviewPicture {
    std::string text;  // the box's text upper-cased: what the box then holds
    int width = 0;
    int height = 0;
    int barTop = kPreviewMargin;
    int barBottom = 0;
    std::vector<int> lines;  // x of every one-pixel black line from barTop to barBottom
    std::vector<PreviewCharacter> characters;
};

// `条码预览`: start "*", the characters, stop "*", each module t pixels wide; the width is
// m × (L + 2) × 15 × t + 270 for patterns of m modules and L characters. Characters Code 39
// has no pattern for are left out of the picture (they would leave a gap no reader accepts).
// A thickness below 1 draws nothing and advances nothing.
PreviewPicture 条码预览(std::string_view boxText, int variant, int thickness, int height, bool characters);

// The thickness a stored 条码转图_粗细 gives: 1 to 5 as stored, below 1 the middle option 3,
// above 5 the thickest.
int thicknessFromStored(int stored);

// Where a floating part opens at the pointer, along one axis: origin + pointer − 60 when
// origin + pointer + size still fits in the window, else pulled back to end 60 inside it.
int placeAtPointer(int origin, int pointer, int size, int windowSize);

// A drag on the preview: the remembered point (preview coordinates) and whether the press was
// on its bottom edge (the lowest 240 twips), which resizes instead of moving.
struct PreviewDrag {
    int anchorX = 0;
    int anchorY = 0;
    bool bottomEdge = false;
};
PreviewDrag pressPreview(int x, int y, int height);
struct PreviewPlace {
    int left = 0;
    int top = 0;
    int height = 0;
    bool operator==(const PreviewPlace&) const = default;
};
// One pointer move at (x, y) in preview coordinates with the left button held. True when the
// height changed and the picture must be drawn again.
bool dragPreview(PreviewPlace& place, PreviewDrag& drag, int x, int y);

// 功能滑出: one 15 ms step of the tool panel, 30 twips. In: up until its bottom lies 15 twips
// above the list's bottom edge. Out: down until its top reaches that edge.
struct SlideStep {
    int top = 0;
    bool done = false;
    bool operator==(const SlideStep&) const = default;
};
SlideStep slideIn(int top, int height, int listBottom);
SlideStep slideOut(int top, int listBottom);

}  // namespace kestrin::management
