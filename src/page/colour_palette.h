#pragma once
// The colour palette 色彩选项 as plain rules: its two modes, its size, the close zone in its
// top-right corner and where it opens for the label background. The colour under the pointer
// comes from the palette's picture, which only the Qt layer holds.

#include <string_view>

#include "page/label_editing.h"

namespace kestrin::page {

// What a picked colour becomes (the palette's tag): the label background of the barcode input
// panel's label, or the text editor's text item's colour.
enum class PaletteMode { Background = 0, TextColour = 1 };

constexpr int kPaletteWidth = 2520;  // twips
constexpr int kPaletteHeight = 1680;
// A release right of this and above that closes the palette and picks nothing.
constexpr int kPaletteCloseLeft = 2200;
constexpr int kPaletteCloseBottom = 300;

inline constexpr std::string_view kBackgroundSwatchHint = "设定条码底色";
inline constexpr std::string_view kTextColourHint = "文字颜色";

// Whether a release at this point of the palette (twips in the palette) closes it.
bool inPaletteCloseZone(Twips at);

// The palette's top when it opens for the background at `top` of the main window: pulled up to
// end at the window's bottom when it would pass it.
int backgroundPaletteTop(int top, int paletteHeight, int windowHeight);

}  // namespace kestrin::page
