/*
 * Turns a barcode's data into cells of Code 39 modules and draws them, on paper and on screen,
 * through one grid-drawing routine. buildCells yields the cells and the readable characters;
 * layOutPrintedBars snaps the origin to the printer's dots and sets the module pitch, while the
 * screen path snaps to pixels and takes a pixel-rounded pitch. Both end in drawOnGrid, which lays
 * every cell at the same module width. The button and drag functions edit the handle, bar height
 * and module width that this drawing reads.
 */
#include "engine/barcode_drawing.h"

#include <algorithm>
#include <cstdlib>

#include "common/utf8.h"
#include "engine/code39.h"

namespace kestrin::engine {
namespace {

// Only the printed centred block moves left by this many twips; the screen passes 0.
constexpr int kPrintedCentreShift = 30;

// An index past the string counts as space, so an empty module string, as symbolModules gives for
// a character without a pattern, draws a blank cell the full cell width.
bool isBar(const std::string& modules, std::size_t m) { return m < modules.size() && modules[m] == '1'; }

std::string joined(const Cells& cells) {
    std::string text;
    for (const auto& c : cells.data) text += c;
    return text;
}

// Left edge of the readable characters printed as one block centred under the bars.
Fixed4 centredTextLeft(Surface& s, const Cells& cells, Fixed4 barsLeft, Fixed4 width) {
    // The block's centre sits at the bars' centre: barsLeft plus half the bar width, less half the
    // width of the joined text.
    return barsLeft + width.dividedBy(2) - s.textWidth(joined(cells)).dividedBy(2);
}

}  // namespace

bool addsCheckCharacter(const Barcode& barcode) { return (barcode.symbolFlags & symbol_flags::kCheckCharacter) != 0; }

bool showsCheckCharacter(const Barcode& barcode) {
    return addsCheckCharacter(barcode) && (barcode.symbolFlags & symbol_flags::kCheckShown) != 0;
}

bool isFullAscii(const Barcode& barcode) { return (barcode.symbolFlags & symbol_flags::kFullAscii) != 0; }

Cells buildCells(const Barcode& barcode) {
    Cells cells;
    std::vector<std::string> characters = utf8::characters(barcode.data);
    // The data is cut before encoding, so the check character is taken over the 40 kept characters
    // only.
    if (characters.size() > kMaxBarcodeCharacters) characters.resize(kMaxBarcodeCharacters);
    std::string symbols;
    for (auto& c : characters) {
        // Cell 0 is the start character, hence the + 1; a Full ASCII pair moves on two cells, so
        // for "aB" the "a" (written "+A") starts under cell 1 and the "B" under cell 3.
        cells.dataCell.push_back(symbols.size() + 1);
        symbols += symbolCharactersOf(c, isFullAscii(barcode));
        cells.data.push_back(std::move(c));
    }
    if (addsCheckCharacter(barcode)) {
        // The sum covers the symbol characters, Full ASCII shift characters included, not the
        // typed text.
        const char check = checkCharacter(symbols);
        if (showsCheckCharacter(barcode)) {
            cells.dataCell.push_back(symbols.size() + 1);
            cells.data.emplace_back(1, check);
        }
        // The check character is always encoded once it is added; showing it only adds its
        // readable character.
        symbols += check;
    }
    const int variant = barcode.variant;
    cells.modules.push_back(symbolModules('*', variant));
    for (const char symbol : symbols) cells.modules.push_back(symbolModules(symbol, variant));
    cells.modules.push_back(symbolModules('*', variant));
    // Every cell is drawn as wide as the start character: in variant 0 that is three wide elements
    // of 3 modules, six narrow of 1 and the gap, 16 modules.
    cells.cellModules = cells.modules.front().size();
    return cells;
}

Cells buildCells(const std::string& data, int variant, std::uint8_t symbolFlags) {
    Barcode barcode;
    barcode.data = data;
    barcode.variant = static_cast<std::uint8_t>(variant);
    barcode.symbolFlags = symbolFlags;
    return buildCells(barcode);
}

Fixed4 printWidth(const Cells& cells, Fixed4 resolution, int moduleWidth) {
    // Cells times modules per cell times dots per module, scaled by the resolution: "A1" plain is
    // 4 cells of 16 modules, so 64 × 2 = 128 dots at module width 2.
    const auto modules = static_cast<std::int64_t>(cells.modules.size() * cells.cellModules);
    return resolution * modules * moduleWidth;
}

int effectiveModuleWidth(const Barcode& barcode) { return barcode.moduleWidth == 0 ? 2 : barcode.moduleWidth; }

// Rounds v to the nearest whole multiple of resolution.
Fixed4 snapToDots(Fixed4 v, Fixed4 resolution) { return resolution * v.roundedQuotient(resolution); }

PrintedBars layOutPrintedBars(const Barcode& barcode, Fixed4 resolution, Fixed4 bx, Fixed4 by) {
    PrintedBars bars;
    bars.cells = buildCells(barcode);
    bars.left = snapToDots(bx + barcode.handleLeft, resolution);
    bars.top = snapToDots(by + barcode.handleTop, resolution);
    bars.height = barcode.barHeight;
    bars.modulePitch = resolution * effectiveModuleWidth(barcode);
    const std::size_t L = bars.cells.cellModules;
    bool found = false;
    for (std::size_t j = 0; j < bars.cells.modules.size(); ++j) {
        for (std::size_t m = 0; m < L; ++m) {
            if (!isBar(bars.cells.modules[j], m)) continue;
            // Module positions count from the origin across all cells, cell j starting at j × L.
            if (!found) bars.firstBar = j * L + m;
            found = true;
            bars.endBar = j * L + m + 1;
        }
    }
    return bars;
}

namespace {

// The bars and readable characters on a grid of modules `pitch` wide from (left, top): the
// printed rendering on the printer's dots, the screen's on its pixels. A spread character
// starts at the left edge of its own cell; a centred block is shifted by centredShift.
void drawOnGrid(Surface& s, const Barcode& label, const Cells& cells, Fixed4 left, Fixed4 top, Fixed4 pitch,
                Fixed4 centredShift) {
    const Fixed4 h = label.barHeight;
    const Fixed4 textTop = top + h + kTextGap;
    const Fixed4 cellWidth = pitch * static_cast<std::int64_t>(cells.cellModules);

    s.setLineWidthDots(1);
    s.setFont(label.font);
    s.setColour(kBlack);
    // The centred block is written once, before the bars; spread characters are written per cell
    // in the loop below.
    if (label.readable == 1 && label.centred == 1) {
        const Fixed4 width = cellWidth * static_cast<std::int64_t>(cells.modules.size());
        s.text({centredTextLeft(s, cells, left, width) - centredShift, textTop}, joined(cells));
    }
    // Adjacent modules of one bar go down as one rectangle: the same coverage as one line per
    // dot side by side, each edge still on the grid, and far fewer shapes for the printer.
    Fixed4 x = left;
    Fixed4 barStart = x;
    bool inBar = false;
    // Closes an open run as one rectangle from its start to the current x.
    const auto endBar = [&] {
        if (inBar) s.fillRect({barStart, top, x - barStart, h}, kBlack);
        inBar = false;
    };
    std::size_t nextText = 0;
    for (std::size_t j = 0; j < cells.modules.size(); ++j) {
        // Each readable character whose starting cell is j is written at that cell's left edge,
        // before its modules move x on.
        for (; nextText < cells.data.size() && cells.dataCell[nextText] == j; ++nextText) {
            if (label.readable == 1 && label.centred == 0) s.text({x, textTop}, cells.data[nextText]);
        }
        const std::string& modules = cells.modules[j];
        for (std::size_t m = 0; m < cells.cellModules; ++m) {
            const bool on = isBar(modules, m);
            if (on && !inBar) {
                barStart = x;
                inBar = true;
            } else if (!on) {
                endBar();
            }
            // x moves one pitch per module up to cellModules, whatever the length of the cell's
            // string, so all cells keep one width.
            x += pitch;
        }
    }
    // Closes a run that is still open at the end of the last cell.
    endBar();
}

}  // namespace

// The printed module rounded to whole pixels: at resolution 2.4 and module width 6 the module is
// 14.4 twips, one 15-twip pixel; at width 2 it is 4.8, which rounds to no pixel and so is drawn at
// 4.8.
Fixed4 screenModulePitch(Fixed4 resolution, int moduleWidth, Fixed4 pixel) {
    const Fixed4 printed = resolution * moduleWidth;
    const std::int64_t pixels = printed.roundedQuotient(pixel);
    return pixels >= 1 ? pixel * pixels : printed;
}

void 绘制条码(Surface& picture, const Barcode& label, Fixed4 resolution, Fixed4 pixel, Fixed4 bx, Fixed4 by) {
    // A barcode without data draws nothing, not even start and stop.
    if (label.data.empty()) return;
    // The screen's own dot grid is its pixels: the bars start on a pixel's edge, so that a
    // module of whole pixels covers whole pixels.
    drawOnGrid(picture, label, buildCells(label), snapToDots(bx + label.handleLeft, pixel),
               snapToDots(by + label.handleTop, pixel), screenModulePitch(resolution, effectiveModuleWidth(label), pixel),
               0);
}

void printBarcode(Surface& page, const Barcode& label, Fixed4 resolution, Fixed4 bx, Fixed4 by) {
    if (label.data.empty()) return;
    const PrintedBars bars = layOutPrintedBars(label, resolution, bx, by);
    drawOnGrid(page, label, bars.cells, bars.left, bars.top, bars.modulePitch, kPrintedCentreShift);
}

// Handle steps are 60 twips and height steps 120; only the downward steps are clamped, at 0 and
// kMinBarHeight, and the module width stays within 1..kMaxModuleWidth.
void 调整位置(Barcode& label, int button) {
    switch (button) {
        case 0: label.handleTop = std::max(0, label.handleTop - 60); break;
        case 1: label.handleTop += 60; break;
        case 2: label.handleLeft = std::max(0, label.handleLeft - 60); break;
        case 3: label.handleLeft += 60; break;
        case 4: label.barHeight = std::max(kMinBarHeight, label.barHeight - 120); break;
        case 5: label.barHeight += 120; break;
        case 6: if (label.moduleWidth > 1) --label.moduleWidth; break;
        case 7: if (label.moduleWidth < kMaxModuleWidth) ++label.moduleWidth; break;
        default: break;
    }
}

const char* adjustHint(int button) {
    static constexpr const char* kHints[] = {
        "移动 条码位置 ↑", "移动 条码位置 ↓", "移动 条码位置 ←", "移动 条码位置 →",
        "减少 条码高度", "增加 条码高度",
        "条码 宽度-减细，若使用最细线条，建议格式选择，正规", "条码 宽度+加粗",
    };
    // A button outside 0..7 gets the empty hint.
    return button >= 0 && button < 8 ? kHints[button] : "";
}

bool dragHandle(Barcode& label, int labelWidth, int labelHeight, int downX, int downY, int x, int y) {
    bool moved = false;
    // Each axis moves only when the drag on it passes the threshold, so a drag of 40 twips across
    // and 100 down moves the handle down only.
    if (std::abs(y - downY) > kDragThreshold) {
        label.handleTop += y - downY;
        moved = true;
    }
    if (std::abs(x - downX) > kDragThreshold) {
        label.handleLeft += x - downX;
        moved = true;
    }
    if (!moved) return false;
    // A handle ending within the threshold of the top or left edge, or past it, snaps to 0.
    if (label.handleTop < kDragThreshold) label.handleTop = 0;
    if (label.handleLeft < kDragThreshold) label.handleLeft = 0;
    // Keeps the whole handle inside the label; for a label smaller than the handle the limit is 0.
    label.handleTop = std::min(label.handleTop, std::max(0, labelHeight - kHandleSize));
    label.handleLeft = std::min(label.handleLeft, std::max(0, labelWidth - kHandleSize));
    return true;
}

}  // namespace kestrin::engine
