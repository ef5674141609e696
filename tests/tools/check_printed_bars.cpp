// Checks a page rasterised at one pixel per printer dot (PGM, as pdftoppm -gray writes it):
// along one row through the bars, every module must be exactly its width in pixel columns,
// starting at the snapped bar origin, in pure black or white.
//
//   check_printed_bars PAGE.pgm <the kestrin-print options that made the page>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/barcode_drawing.h"
#include "engine/code39.h"
#include "print/batch_job.h"
#include "print/batch_options.h"
#include "print/print_job.h"

namespace {

// A greyscale page with one byte per pixel, stored row after row, so the pixel at (x, y) sits at
// index y × width + x.
struct Gray {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

bool readPgm(const std::string& path, Gray& g) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> g.width >> g.height >> maxval;
    // Skips the single whitespace byte after the maximum value, so that the binary pixels are read
    // from their first byte.
    in.get();
    // Only binary 8-bit greyscale is accepted; a short read of the pixels also returns false,
    // through the stream state.
    if (magic != "P5" || maxval != 255 || g.width <= 0 || g.height <= 0) return false;
    g.pixels.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    in.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
    return static_cast<bool>(in);
}

// Builds the row of dots the bars should print: each module string is padded with '0' to the cell
// width, then each bit repeats once per dot of module width; for example "101" in a 4-module cell
// at width 2 gives "11001100".
std::string expectedDots(kestrin::document::Label& label) {
    const kestrin::engine::Cells cells = kestrin::engine::buildCells(label);
    const int w = kestrin::engine::effectiveModuleWidth(label);
    std::string dots;
    for (std::string m : cells.modules) {
        m.resize(cells.cellModules, '0');
        for (char bit : m) dots.append(static_cast<std::size_t>(w), bit);
    }
    return dots;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kestrin;
    // The page is argv[1]; every later argument goes to the batch option parser, and exit status 2
    // means a bad call or an unreadable page.
    if (argc < 2) return 2;
    const auto parsed = print::parseBatchOptions(std::vector<std::string>(argv + 2, argv + argc));
    if (!parsed.options) {
        std::cerr << parsed.error << "\n";
        return 2;
    }
    const print::BatchOptions& o = *parsed.options;
    const print::BatchSettings settings{o.resolution.value_or(storage::kDefaultPrintResolution),
                                        o.printerKind.value_or(storage::PrinterKind::Page), {}};
    document::Label label = print::labelForData(o, settings);
    Gray page;
    if (!readPgm(argv[1], page)) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
    }
    // The first slot of the sheet gives where the label starts, and adding the handle offset gives
    // the bar origin.
    const print::SimpleSheet::Slot first = print::SimpleSheet(print::unitsToTwips(settings.start.startLeft),
                                                              print::unitsToTwips(settings.start.startTop),
                                                              label.width, label.height, settings.printerKind)
                                               .next();
    // The twip position is divided by the resolution and rounded to get the pixel column, so a bar
    // origin off the dot grid shows up as grey or shifted pixels.
    const auto x0 = static_cast<int>((Fixed4(first.left + label.handleLeft)).roundedQuotient(settings.resolution));
    const auto y0 = static_cast<int>((Fixed4(first.top + label.handleTop)).roundedQuotient(settings.resolution));
    // The check row runs through the middle of the bar height.
    const int row = y0 + static_cast<int>(Fixed4(label.barHeight).roundedQuotient(settings.resolution) / 2);
    const std::string expected = expectedDots(label);

    std::string seen;
    int grey = 0;
    // The scan reaches 4 pixels past each end of the bars, and those margin pixels must stay
    // light.
    for (int x = x0 - 4; x < x0 + static_cast<int>(expected.size()) + 4; ++x) {
        const int v = page.at(x, row);
        // Any value from 49 to 207 counts as grey, in the margins as well as in the bars.
        if (v > 48 && v < 208) ++grey;
        if (x >= x0 && x < x0 + static_cast<int>(expected.size())) seen.push_back(v < 128 ? '1' : '0');
        else if (v < 128) {
            std::cerr << "dark pixel outside the bars at column " << x << "\n";
            return 1;
        }
    }
    if (grey > 0) {
        std::cerr << grey << " grey pixels along the row: bar edges are off the pixel grid\n";
        return 1;
    }
    if (seen != expected) {
        std::cerr << "row " << row << " from column " << x0 << "\n expected " << expected << "\n seen     " << seen << "\n";
        return 1;
    }
    std::cout << "ok: " << expected.size() << " dots from column " << x0 << " at row " << row << "\n";
    return 0;
}
