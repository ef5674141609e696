#pragma once
// The one routine that draws a whole label, for the screen picture and for paper alike.

#include "common/fixed4.h"
#include "common/surface.h"
#include "document/label.h"
#include "engine/barcode_drawing.h"

namespace kestrin::document {

// Screen and paper differ only in the barcode: paper puts every bar on the printer's dot grid,
// the screen on the grid of its pixels at whole pixels per module.
enum class LabelMedium { Screen, Paper };

// A label standing at a place on a page, for drawing a piece of a page. A clipped label keeps
// only what falls inside its own rectangle: what runs past its edge is lost with the paper.
struct LabelAt {
    const Label* label = nullptr;
    int left = 0;
    int top = 0;
    bool clipped = false;
};

// Draws the label with its top-left corner at (bx, by): background, frame, text items, picture
// items cut at the label's edge, and the barcode last and on top. Reads the label and never
// changes it. On the screen one pixel is screenPixel twips.
void drawLabel(Surface& surface, const Label& label, LabelMedium medium, Fixed4 resolution, Fixed4 bx,
               Fixed4 by, Fixed4 screenPixel = engine::kScreenPixel);

}  // namespace kestrin::document
