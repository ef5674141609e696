#pragma once
// The geometry of a label's bars and their two renderings: the printed bars, exact on the
// printer's dot grid, and the screen picture, the same bars on the grid of the screen's pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "common/fixed4.h"
#include "common/surface.h"

namespace kestrin::engine {

// How a label's data becomes its symbol, one bit each; the byte is kept whole, so bits this
// program does not know go back to the file as they came.
namespace symbol_flags {
inline constexpr std::uint8_t kCheckCharacter = 1;  // the modulo-43 check character ends the data
inline constexpr std::uint8_t kCheckShown = 2;      // ... and is printed with the readable characters
inline constexpr std::uint8_t kFullAscii = 4;       // ASCII 0 to 127 through the shift pairs
}  // namespace symbol_flags

// A barcode as a label carries it: the data and how its bars and readable characters are laid
// out, in twips inside the label.
struct Barcode {
    std::string data;  // barcode data, "" for none; upper case unless the label is Full ASCII
    Font font;         // the readable characters' font

    std::uint8_t moduleWidth = 2;  // printer dots per module, 1..6; 0 is drawn as 2
    std::uint8_t variant = 0;      // ratio variant 0..3
    std::uint8_t readable = 1;     // 1: print the readable characters
    std::uint8_t centred = 0;      // 1: readable characters as one centred block
    std::uint8_t symbolFlags = 0;  // symbol_flags: check character, its showing, Full ASCII

    // The bar origin handle: the top-left corner of the bars, and the bar height.
    int handleLeft = 120;
    int handleTop = 120;
    int barHeight = 480;

    bool operator==(const Barcode&) const = default;
};

// Data longer than this is cut: in plain Code 39 it fills 42 cells (start, data, stop).
constexpr std::size_t kMaxBarcodeCharacters = 40;
constexpr int kMinBarHeight = 120;
constexpr int kMaxModuleWidth = 6;

bool addsCheckCharacter(const Barcode& barcode);
bool showsCheckCharacter(const Barcode& barcode);  // added and shown
bool isFullAscii(const Barcode& barcode);

struct Cells {
    // The readable characters: the data characters drawn (at most 40), then the check
    // character when it is shown.
    std::vector<std::string> data;
    std::vector<std::size_t> dataCell;  // the cell each readable character starts under
    std::vector<std::string> modules;   // start, the symbol characters, stop
    std::size_t cellModules = 0;        // L: every cell is drawn this many modules wide
};

// One cell per symbol character: a data character takes one, or two for a Full ASCII pair;
// the check character takes one before the stop character.
Cells buildCells(const std::string& data, int variant, std::uint8_t symbolFlags = 0);
Cells buildCells(const Barcode& barcode);
// W: the width the bars take on paper.
Fixed4 printWidth(const Cells& cells, Fixed4 resolution, int moduleWidth);
// The module width a barcode draws with: a stored 0 counts as 2.
int effectiveModuleWidth(const Barcode& barcode);
// Twips between the bars' foot and the readable characters.
constexpr int kTextGap = 45;

// Snaps a printed coordinate to the nearest dot of the printer's grid.
Fixed4 snapToDots(Fixed4 v, Fixed4 resolution);

// Where the printed rendering puts a barcode's bars, its label standing at (bx, by): the origin
// snapped to the dot grid and the pitch of one module, every module at a whole number of
// pitches from the origin.
struct PrintedBars {
    Cells cells;
    Fixed4 left, top, height;
    Fixed4 modulePitch;  // the module width in dots times the resolution
    // Module positions from the origin: the first bar module and one past the last; both 0
    // when no cell holds a bar.
    std::size_t firstBar = 0;
    std::size_t endBar = 0;

    bool hasBars() const { return endBar > firstBar; }
    // The paper the bars cover, from the first bar's left edge to the last bar's right edge.
    Fixed4 barsLeft() const { return left + modulePitch * static_cast<std::int64_t>(firstBar); }
    Fixed4 barsRight() const { return left + modulePitch * static_cast<std::int64_t>(endBar); }
    // The bars' rectangle, the readable characters not part of it.
    Rect extent() const { return {barsLeft(), top, barsRight() - barsLeft(), height}; }
    // Whether every bar lies within the rectangle (a label's, say).
    bool within(const Rect& r) const {
        return barsLeft() >= r.x && barsRight() <= r.x + r.width && top >= r.y && top + height <= r.y + r.height;
    }
};
PrintedBars layOutPrintedBars(const Barcode& barcode, Fixed4 resolution, Fixed4 bx, Fixed4 by);

// One screen pixel at the paper's full size, in twips.
inline const Fixed4 kScreenPixel = 15;
// The width of one module on a screen whose pixel is `pixel` twips: the whole number of pixels
// nearest the printed module, so that every module shows alike and the bars keep their printed
// proportions; a module that would round to no pixel at all is drawn at its printed width.
Fixed4 screenModulePitch(Fixed4 resolution, int moduleWidth, Fixed4 pixel);
// Draws the barcode into a label's screen picture, the label standing at (bx, by), its pixel
// `pixel` twips wide: every module, from a pixel's edge, at the screen's module pitch.
void 绘制条码(Surface& picture, const Barcode& barcode, Fixed4 resolution, Fixed4 pixel = kScreenPixel,
             Fixed4 bx = 0, Fixed4 by = 0);
// Draws the bars and readable characters on the page, the label standing at (bx, by).
void printBarcode(Surface& page, const Barcode& barcode, Fixed4 resolution, Fixed4 bx, Fixed4 by);

// The buttons beside the bars: 0/1 handle up/down, 2/3 left/right, 4/5 bar height down/up,
// 6/7 module width down/up, each step kept within its limits.
void 调整位置(Barcode& barcode, int button);
const char* adjustHint(int button);

// Moves the bar origin handle by a drag from (downX, downY) to (x, y), in twips inside a label
// of the given size. Returns whether the handle moved.
bool dragHandle(Barcode& barcode, int labelWidth, int labelHeight, int downX, int downY, int x, int y);
constexpr int kHandleSize = 180;  // 12 pixels at 15 twips per pixel
constexpr int kDragThreshold = 60;

}  // namespace kestrin::engine
