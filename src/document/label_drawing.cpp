#include "document/label_drawing.h"

#include "document/record_fields.h"
#include "engine/barcode_drawing.h"

namespace kestrin::document {
namespace {

// A light outline on screen marks an item that shows nothing (a picture item without a
// picture, a text item without a caption), so that the user finds it; paper shows nothing.
constexpr Rgb kEmptyItemOutline = rgb(160, 170, 200);

// A field token on a label that has no record is drawn as itself, faintly: the design stays
// readable and the token is seen to be a place for a value, not a caption.
constexpr Rgb kUnfilledToken = rgb(175, 175, 175);

void outlineEmptyItem(Surface& surface, const Rect& r) {
    surface.setLineWidthDots(1);
    surface.setColour(kEmptyItemOutline);
    surface.outlineRect(r);
}

void drawUnfilledCaption(Surface& surface, const TextItem& item, Point at) {
    for (const CaptionPiece& piece : captionPieces(item.caption)) {
        if (piece.token) surface.setColour(kUnfilledToken);
        surface.text(at, piece.text);
        if (piece.token) surface.setColour(item.colour);
        at.x = at.x + surface.textWidth(piece.text);
    }
}

void drawTexts(Surface& surface, const Label& label, LabelMedium medium, Fixed4 bx, Fixed4 by) {
    for (const auto& [j, item] : label.texts) {
        if (item.caption.empty()) {
            if (medium == LabelMedium::Screen) {
                outlineEmptyItem(surface, {bx + item.left, by + item.top, kEmptyCaptionWidth, kEmptyCaptionHeight});
            }
            continue;
        }
        surface.setFont(item.font);
        surface.setColour(item.colour);
        const Point at{bx + item.left, by + item.top};
        if (!holdsFieldToken(item.caption)) {
            surface.text(at, item.caption);
        } else if (const RecordFields* fields = currentRecordFields(label)) {
            surface.text(at, mergedCaption(item.caption, *fields));
        } else {
            drawUnfilledCaption(surface, item, at);
        }
    }
}

void drawPictures(Surface& surface, const Label& label, LabelMedium medium, Fixed4 bx, Fixed4 by) {
    for (const auto& [j, item] : label.pictures) {
        if (item.path.empty()) {  // an empty item, or its file was not there
            if (medium == LabelMedium::Screen && item.width > 0 && item.height > 0) {
                outlineEmptyItem(surface, {bx + item.left, by + item.top, item.width, item.height});
            }
            continue;
        }
        const auto x = static_cast<int>((bx + item.left).roundToWhole());
        const auto y = static_cast<int>((by + item.top).roundToWhole());
        surface.picture({x, y, item.width, item.height}, item.path);
    }
}

}  // namespace

void drawLabel(Surface& surface, const Label& label, LabelMedium medium, Fixed4 resolution, Fixed4 bx,
               Fixed4 by, Fixed4 screenPixel) {
    const Rect box{bx, by, label.width, label.height};
    surface.fillRect(box, label.background);
    if (label.frame == 1) {
        surface.setLineWidthDots(1);
        surface.setColour(kBlack);
        surface.outlineRect(box);
    }
    // An item hanging over the label's edge is cut there, on paper as on screen, rather than
    // printed into the labels beside it.
    surface.clip(box);
    drawTexts(surface, label, medium, bx, by);
    drawPictures(surface, label, medium, bx, by);
    surface.unclip();
    if (medium == LabelMedium::Screen) {
        engine::绘制条码(surface, label, resolution, screenPixel, bx, by);
    } else {
        engine::printBarcode(surface, label, resolution, bx, by);
    }
}

}  // namespace kestrin::document
