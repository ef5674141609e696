#pragma once
// Reads back what a piece of a page will print: the labels drawn exactly as they print, at one
// pixel per printer dot, and the Code 39 barcodes found in that picture decoded.

#include <QImage>
#include <string>
#include <vector>

#include "common/fixed4.h"
#include "common/surface.h"
#include "document/label_drawing.h"
#include "engine/barcode_drawing.h"
#include "platform/painter_surface.h"

namespace kestrin::platform {

// How a Code 39 symbol is read: as a scanner set up for the label would read it.
struct Code39Reading {
    bool fullAscii = false;       // the shift pairs are read back as the ASCII characters
    bool checkCharacter = false;  // the last character is checked and left out of the text
};
Code39Reading readingFor(const engine::Barcode& barcode);

// The texts of the Code 39 barcodes found in a picture, with where each lies.
struct FoundBarcode {
    std::string text;
    int centreX = 0;  // pixels from the left
};
std::vector<FoundBarcode> readCode39(const QImage& image, Code39Reading how);

class LabelScanner {
public:
    // Pictures are drawn at one pixel per dot of this print resolution.
    explicit LabelScanner(Fixed4 resolution);
    LabelScanner(const LabelScanner&) = delete;
    LabelScanner& operator=(const LabelScanner&) = delete;

    // The area of the page (twips, its corner on the dot grid) as the labels print it.
    QImage picture(const std::vector<document::LabelAt>& labels, const Rect& area);
    // The texts of the Code 39 barcodes read in that picture on the bars of the labels drawn cut
    // to their edges: what neighbours print into the area is read past. They are read as a
    // scanner set up for the (first) label drawn cut would read them.
    std::vector<std::string> read(const std::vector<document::LabelAt>& labels, const Rect& area);

private:
    Fixed4 resolution_;
    QPainter painter_;
    // One surface for every picture, so that a picture item's file is loaded once per check.
    PainterSurface surface_;
};

}  // namespace kestrin::platform
