/*
 * Pure geometry behind the label mouse rules, with no widgets involved. Every drag waits until the
 * pointer has gone more than one 60-twip step from where the button went down, and sizes and
 * places are then rounded to the 60-twip grid. Width drags, height drags and label moves snap;
 * paper moves do not. followEdge moves the caller's origin along with the edge it sizes.
 * movedPlace and movedPaper leave the origin as it is, since the moved thing carries the pointer
 * with it.
 */
#include "page/label_editing.h"

#include <cstdlib>

#include "common/fixed4.h"

namespace kestrin::page {
namespace {

// Strictly more than one step: a pointer exactly 60 twips from the origin does nothing, and 61
// twips acts.
bool beyondStep(int pointer, int origin) { return std::abs(pointer - origin) > kDragStep; }

// Any value below 60, negatives included, becomes 0, so a label dragged past the paper's top or
// left edge stops at the edge. For example, 30 and -120 both give 0, while 60 stays 60.
int atLeastGridStep(int v) { return v < kGridStep ? 0 : v; }

// Strictly closer than 60: two edges exactly 60 twips apart do not count as aligned.
bool within(int a, int b) { return std::abs(a - b) < kDragStep; }

}  // namespace

// roundHalfEven gives the rounded quotient, which is then scaled back up. For example, 100/60 ≈
// 1.67 gives 2, so 120; 90/60 = 1.5 goes to the even 2, so 120; and 150/60 = 2.5 also goes to 2,
// so 120.
int snapToGrid(int v) { return static_cast<int>(roundHalfEven(v, kGridStep)) * kGridStep; }

// The edge zones are judged by where the button went down, not by where the pointer is now, so a
// drag started at the edge keeps sizing wherever it goes. It stops acting only once the pointer
// falls back below 600 (x) or 300 (y). An index below kFirstPageLabel, such as label 0, never gets
// Move. For example, a label 2400 wide pressed at x 2300 (beyond 2280) with the pointer at 2500
// gives WidthDrag.
LabelDrag labelDragKind(int index, const document::Label& label, const PointerState& s) {
    const bool held = s.leftHeld && s.dragging;
    const bool width = held && s.origin.x > label.width - kEdgeZone && s.pointer.x > kWidthDragMinPointer;
    const bool height = held && s.origin.y > label.height - kEdgeZone && s.pointer.y > kHeightDragMinPointer;
    if (width && height) return LabelDrag::CornerDrag;
    if (width) return LabelDrag::WidthDrag;
    if (height) return LabelDrag::HeightDrag;
    if (held && index >= document::kFirstPageLabel) return LabelDrag::Move;
    return LabelDrag::Hover;
}

// Example: size 1200, origin 1150, pointer 1250. The distance is 100, which passes the step. The
// new edge is snapToGrid(1300) = 1320, so the origin becomes 1270 and the size 1320. Without
// moving the origin, the next event would add the same displacement again.
bool followEdge(int& size, int& origin, int pointer) {
    if (!beyondStep(pointer, origin)) return false;
    const int followed = snapToGrid(size + pointer - origin);
    if (followed == size) return false;
    origin += followed - size;
    size = followed;
    return true;
}

// An axis still within the step keeps the label's current coordinate as it is, without snapping;
// the clamp below still applies to it. Example: left 600, origin x 100, pointer x 190. The
// displacement is 90, and snapToGrid(690) rounds 11.5 to the even 12, which gives 720.
Twips movedPlace(const document::Label& label, Twips origin, Twips pointer) {
    Twips place{label.left, label.top};
    if (beyondStep(pointer.y, origin.y)) place.y = snapToGrid(label.top + pointer.y - origin.y);
    if (beyondStep(pointer.x, origin.x)) place.x = snapToGrid(label.left + pointer.x - origin.x);
    return {atLeastGridStep(place.x), atLeastGridStep(place.y)};
}

// Neither grid nor clamp applies, so the paper can be dragged partly or wholly outside its frame;
// an axis within the step stays put.
Twips movedPaper(Twips paper, Twips origin, Twips pointer) {
    if (beyondStep(pointer.y, origin.y)) paper.y += pointer.y - origin.y;
    if (beyondStep(pointer.x, origin.x)) paper.x += pointer.x - origin.x;
    return paper;
}

// The result is empty when the label itself is gone. Gaps in the index range are skipped. Each
// matching label adds its own guide, so labels sharing an edge give repeated guides. With
// LeftAndTop, one other label can add both a vertical and a horizontal guide.
std::vector<Guide> alignmentGuides(const document::LabelPage& page, int index, GuideEdge edge) {
    std::vector<Guide> guides;
    if (!page.exists(index)) return guides;
    const document::Label& self = page.label(index);
    for (int i = document::kFirstPageLabel; i <= page.highestIndex(); ++i) {
        if (i == index || !page.exists(i)) continue;
        const document::Label& other = page.label(i);
        switch (edge) {
            case GuideEdge::Right: {
                const int right = other.left + other.width;
                if (within(right, self.left + self.width)) guides.push_back({true, right});
                break;
            }
            case GuideEdge::Bottom: {
                const int bottom = other.top + other.height;
                if (within(bottom, self.top + self.height)) guides.push_back({false, bottom});
                break;
            }
            case GuideEdge::LeftAndTop:
                if (within(other.left, self.left)) guides.push_back({true, other.left});
                if (within(other.top, self.top)) guides.push_back({false, other.top});
                break;
        }
    }
    return guides;
}

// Given in paper coordinates, since it starts from the label's left and top, whereas
// deleteButtonPlace below is in the label's own coordinates.
TwipsRect dashedFrame(const document::Label& label) {
    return {label.left - kDashedFrameMargin, label.top - kDashedFrameMargin, label.width + 2 * kDashedFrameMargin,
            label.height + 2 * kDashedFrameMargin};
}

Twips deleteButtonPlace(const document::Label& label) { return {label.width - kDeleteButtonInset, 0}; }

// Looks only at the pointer, not at any press, so the shape shows where a press would start a size
// drag. It uses the same 120-twip zones as labelDragKind.
EdgePointer edgePointer(const document::Label& label, Twips pointer) {
    const bool right = pointer.x > label.width - kEdgeZone;
    const bool bottom = pointer.y > label.height - kEdgeZone;
    if (right && bottom) return EdgePointer::SizeDiagonal;
    if (right) return EdgePointer::SizeHorizontal;
    if (bottom) return EdgePointer::SizeVertical;
    return EdgePointer::Arrow;
}

// Example: at 1000, size 300, host 1200. The place 940 would end at 1240, which passes 1200, so
// the result is 1200 - 360 = 840. With size 200 it stays 940.
int besidePointer(int at, int size, int hostSize) {
    const int place = at - kPointerOffset;
    return place + size > hostSize ? hostSize - (size + kPointerOffset) : place;
}


}  // namespace kestrin::page
