/*
 * Builds the Code 39 preview picture as bar x positions and captions. Also holds the placement,
 * drag, resize and slide arithmetic of the management window's floating parts. Every function
 * takes and returns twips, so callers convert to pixels themselves.
 */
#include "management/barcode_preview.h"

#include <algorithm>
#include <cstdlib>

#include "common/fixed4.h"
#include "common/utf8.h"
#include "engine/code39.h"

namespace kestrin::management {
namespace {

// kGrid is the step a drag snaps to and resizes by. kEdge is the bottom band where a press
// resizes. A bottom-edge drag resizes only while the pointer is below y 520.
constexpr int kPixel = 15;
constexpr int kGrid = 60;
constexpr int kEdge = 240;
constexpr int kResizeBelowTop = 520;

int onGrid(int twips) { return static_cast<int>(roundHalfEven(twips, kGrid)) * kGrid; }

}  // namespace

PreviewPicture 条码预览(std::string_view boxText, int variant, int thickness, int height, bool characters) {
    PreviewPicture picture;
    picture.text = utf8::asciiUpper(boxText);
    picture.height = height;
    std::vector<std::string> symbols{"*"};
    for (const std::string& c : utf8::characters(picture.text)) {
        if (engine::isBarcodeInputCharacter(c)) symbols.push_back(c);
    }
    symbols.push_back("*");
    const std::vector<std::string>::size_type count = symbols.size();
    const int t = std::max(thickness, 0);
    const int m = static_cast<int>(engine::条码编码("*", variant).size());
    // Example: text "AB" at t = 2 gives count 4 (start, A, B, stop), so the width is m × 4 × 30 +
    // 270.
    picture.width = m * static_cast<int>(count) * kPixel * t + 270;
    // With the designed height 1500 and characters, the bars end at 1500 − 150 − 200 = 1150 and
    // the captions sit at 1195.
    picture.barBottom = height - kPreviewMargin - (characters ? kCharacterRoom : 0);
    int x = kPreviewMargin;
    for (std::size_t k = 0; k < count; ++k) {
        // Start and stop are drawn as bars but get no caption.
        const bool dataCharacter = k > 0 && k + 1 < count;
        if (characters && dataCharacter) picture.characters.push_back({x, picture.barBottom + 45, symbols[k]});
        for (const char module : engine::条码编码(symbols[k], variant)) {
            for (int i = 0; i < t; ++i) {
                if (module == '1') picture.lines.push_back(x);
                x += kPixel;
            }
        }
    }
    return picture;
}

int thicknessFromStored(int stored) { return stored < 1 ? 3 : std::min(stored, 5); }

int placeAtPointer(int origin, int pointer, int size, int windowSize) {
    // Example: origin 100, pointer 500, size 300. In a 1000-wide window 900 fits, giving 540; in
    // an 800-wide one the result is 800 − 360 = 440.
    return origin + pointer + size <= windowSize ? origin + pointer - 60 : windowSize - (size + 60);
}

PreviewDrag pressPreview(int x, int y, int height) { return {x, y, y >= height - kEdge}; }

bool dragPreview(PreviewPlace& place, PreviewDrag& drag, int x, int y) {
    // Each move resizes by at most 60, however far the pointer went, and the anchor follows each
    // step. A bottom-edge press at y 520 or less moves the preview instead.
    if (drag.bottomEdge && y > kResizeBelowTop) {
        if (y > drag.anchorY + kGrid) {
            place.height += kGrid;
            drag.anchorY += kGrid;
            return true;
        }
        if (y < drag.anchorY - kGrid) {
            place.height -= kGrid;
            drag.anchorY -= kGrid;
            return true;
        }
        return false;
    }
    // The anchor is kept: the preview travels with the pointer, so the pointer's preview
    // coordinates come back toward it.
    if (std::abs(y - drag.anchorY) > kGrid) place.top = onGrid(place.top + y - drag.anchorY);
    if (std::abs(x - drag.anchorX) > kGrid) place.left = onGrid(place.left + x - drag.anchorX);
    return false;
}

SlideStep slideIn(int top, int height, int listBottom) {
    const int target = listBottom - 15 - height;
    if (top - 30 <= target) return {target, true};
    return {top - 30, false};
}

SlideStep slideOut(int top, int listBottom) {
    if (top + 30 >= listBottom) return {listBottom, true};
    return {top + 30, false};
}

}  // namespace kestrin::management
