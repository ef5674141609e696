#pragma once
// Reads back what a piece of a page will print: the labels drawn exactly as they print, at one
// pixel per printer dot, and the Code 39 barcodes found in that picture decoded.

#include <QImage>
#include <string>
#include <vector>

#include "common/fixed4.h"
#include "common/surface.h"
#include "document/label_drawing.h"
#include "platform/painter_surface.h"

namespace kestrin::platform {

class LabelScanner {
public:
    // Pictures are drawn at one pixel per dot of this print resolution.
    explicit LabelScanner(Fixed4 resolution);
    LabelScanner(const LabelScanner&) = delete;
    LabelScanner& operator=(const LabelScanner&) = delete;

    // The area of the page (twips, its corner on the dot grid) as the labels print it.
    QImage picture(const std::vector<document::LabelAt>& labels, const Rect& area);
    // The texts of the Code 39 barcodes read in that picture on the bars of the labels drawn cut
    // to their edges: what neighbours print into the area is read past.
    std::vector<std::string> read(const std::vector<document::LabelAt>& labels, const Rect& area);

private:
    Fixed4 resolution_;
    QPainter painter_;
    // One surface for every picture, so that a picture item's file is loaded once per check.
    PainterSurface surface_;
};

}  // namespace kestrin::platform
