/*
 * Decides whether a release point closes the palette and how high the background palette opens.
 */
#include "page/colour_palette.h"

namespace kestrin::page {

bool inPaletteCloseZone(Twips at) { return at.x > kPaletteCloseLeft && at.y < kPaletteCloseBottom; }

int backgroundPaletteTop(int top, int paletteHeight, int windowHeight) {
    return top + paletteHeight > windowHeight ? windowHeight - paletteHeight : top;
}

}  // namespace kestrin::page
