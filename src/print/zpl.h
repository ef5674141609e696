#pragma once
// ZPL for label printers on raw queues: every label goes as one graphic at the printer's own
// dots, so no driver scales or dithers its bars.

#include <functional>
#include <string>

#include "common/dot_image.h"
#include "document/label.h"
#include "print/print_job.h"

namespace kestrin::print {

// The picture's rows as ^GFA data: each row as hex digits (a set bit is black, the last byte
// padded white), in ZPL's ASCII compression.
std::string zplGraphicData(const DotImage& image);

// Dots the labels move by, right and down.
struct DotShift {
    int x = 0;
    int y = 0;
};

// A shift in twips as whole dots.
DotShift dotShift(Point twips, Fixed4 resolution);

// One label format: ^XA, the label's size in dots (^PW, ^LL), its home (^LH) at the shift, the
// picture at the home, ^PQ copies, ^XZ. A shift left or up cuts that much off the picture, as
// it would fall off the head.
std::string zplLabel(const DotImage& image, DotShift shift, int copies);

// Draws a label by itself at one pixel per printer dot, as it prints.
using LabelDots = std::function<DotImage(const document::Label&)>;
// Every label of the plan in printing order, one format each; a label that prints exactly as
// the one before it adds to that one's quantity instead.
std::string zplForPlan(const PrintPlan& plan, const LabelDots& draw, DotShift shift);

}  // namespace kestrin::print
