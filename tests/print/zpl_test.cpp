/*
 * Tests the ZPL writer. zplGraphicData compresses a dot image into ^GFA ASCII data, which is
 * checked both against exact text and by decoding it back. zplLabel wraps that data in a format
 * with the print width, label length, label home and quantity. zplForPlan merges consecutive
 * labels that draw the same picture into one format with a higher quantity.
 */
#include "print/zpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace kestrin::print {
namespace {

// Reads ^GFA data back into dots, independently of the writer: every rule of ZPL's ASCII
// compression, so that anything the writer emits is checked by what a printer would make of it.
DotImage decodeGraphic(std::string_view data, int bytesPerRow, int rows, int width) {
    // Each byte of eight dots is two hex digits.
    const std::size_t digitsPerRow = static_cast<std::size_t>(bytesPerRow) * 2;
    std::vector<std::string> hexRows;
    std::string row;
    int count = 0;
    auto finishRow = [&] {
        // A row must be completed to exactly the full number of digits before it counts.
        if (row.size() != digitsPerRow) throw std::runtime_error("row of " + std::to_string(row.size()) + " digits");
        hexRows.push_back(row);
        row.clear();
    };
    for (const char c : data) {
        // 'G' to 'Y' add 1 to 19, and 'g' to 'z' add 20 to 400 in steps of 20. Counts sum, so "gG"
        // repeats the next digit 21 times.
        if (c >= 'G' && c <= 'Y') {
            count += c - 'G' + 1;
        } else if (c >= 'g' && c <= 'z') {
            count += (c - 'g' + 1) * 20;
        } else if (c == ',' || c == '!') {
            // A comma pads the rest of the row with '0' and a bang with 'F', even when the row is
            // still empty.
            row.append(digitsPerRow - row.size(), c == ',' ? '0' : 'F');
            finishRow();
        } else if (c == ':') {
            // A colon copies the finished row above, so it cannot start the data or break into a
            // row.
            if (!row.empty() || hexRows.empty()) throw std::runtime_error("':' mid-row or first");
            hexRows.push_back(hexRows.back());
        } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
            // A digit with no count before it stands once, and the count resets after every digit.
            row.append(static_cast<std::size_t>(std::max(count, 1)), c);
            count = 0;
            if (row.size() > digitsPerRow) throw std::runtime_error("row overflows");
            if (row.size() == digitsPerRow) finishRow();
        } else {
            throw std::runtime_error(std::string("stray '") + c + "'");
        }
    }
    // A partly filled row at the end, or too few or too many rows, fails the decoding.
    if (!row.empty() || static_cast<int>(hexRows.size()) != rows) throw std::runtime_error("wrong number of rows");
    DotImage image{width, rows, {}};
    for (const std::string& r : hexRows) {
        for (int x = 0; x < width; ++x) {
            // Each hex digit holds four dots with the leftmost in the top bit. Dot x is bit 3 − x
            // % 4 of digit x / 4.
            const int digit = std::stoi(r.substr(static_cast<std::size_t>(x / 4), 1), nullptr, 16);
            image.black.push_back(static_cast<std::uint8_t>((digit >> (3 - x % 4)) & 1));
        }
    }
    return image;
}

// A picture from rows of '#' (black) and '.' (white).
DotImage picture(const std::vector<std::string>& rows) {
    // The width comes from the first row, so every row must be as long as it.
    DotImage image{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}};
    for (const std::string& r : rows) {
        for (const char c : r) image.black.push_back(c == '#' ? 1 : 0);
    }
    return image;
}

std::string repeated(char c, std::size_t n) { return std::string(n, c); }

TEST(Zpl, CompressionReadsBackAsTheSamePicture) {
    struct Case { const char* name; std::vector<std::string> rows; const char* data; };
    // "HFH0HF," is FF 00 FF followed by a comma for the last 00. Nine dots need two bytes, FF and
    // 80. In the last case, 1800 dots are 450 F digits: "zY" counts 400 + 19 = 419 and "gQ" the
    // other 31.
    const Case cases[] = {
        {"a white row is one comma", {"................"}, ","},
        {"a black row is one bang", {"################"}, "!"},
        {"a row like the one above is a colon", {"#.......", "#......."}, "8,:"},
        {"a row of mixed bytes ends in white", {"########........########........"}, "HFH0HF,"},
        {"an odd width pads its last byte white", {"#########"}, "HF8,"},
        {"an odd width all black is not a bang", {"###"}, "E,"},
        {"a row ending in black", {"....####"}, "0!"},
        {"a single black dot", {"..#..", ".....", "..#.."}, "2,\n,\n2,"},
        {"runs of 20 and more", {repeated('#', 84) + repeated('.', 4)}, "gGF,"},
        {"a run past 419 digits", {repeated('.', 4) + repeated('#', 1800)}, "0zYFgQF,"},
    };
    for (const Case& c : cases) {
        const DotImage image = picture(c.rows);
        const std::string data = zplGraphicData(image);
        std::string expected = c.data;
        std::erase(expected, '\n');
        EXPECT_EQ(data, expected) << c.name;
        // Rounded up, since the last byte is padded white.
        const int bytesPerRow = (image.width + 7) / 8;
        EXPECT_EQ(decodeGraphic(data, bytesPerRow, image.height, image.width), image) << c.name;
    }
}

// A label format: its size, its home at the printer's shift, the picture and the quantity.
TEST(Zpl, LabelFormatCarriesSizeShiftAndQuantity) {
    const DotImage image = picture({"#..#", "#..#", "...."});
    // Rows 1001 give digit 9 and a comma, the second row repeats with a colon, and the white row
    // is a comma. ^PW and ^LL give the image's size in dots, ^LH the shift and ^PQ the count.
    EXPECT_EQ(zplLabel(image, {3, 5}, 2), "^XA\n^PW4\n^LL3\n^LH3,5\n^FO0,0^GFA,3,3,1,9,:,^FS\n^PQ2\n^XZ\n");
    // The head has no dots left of or above its home: a shift that way cuts the picture.
    EXPECT_EQ(zplLabel(image, {-3, -1}, 1), "^XA\n^PW4\n^LL3\n^LH0,0\n^FO0,0^GFA,2,2,1,8,,^FS\n^PQ1\n^XZ\n");
}

TEST(Zpl, LabelsThatPrintAlikeInARowShareOneFormat) {
    const auto a = std::make_shared<document::Label>();
    const auto b = std::make_shared<document::Label>();
    a->data = "A";
    b->data = "B";
    // The pages run 0 to 3, with label a first, second and fourth.
    const PrintPlan plan = {{1, a, 0, 0, 0}, {2, a, 1, 0, 0}, {3, b, 2, 0, 0}, {4, a, 3, 0, 0}};
    const LabelDots draw = [](const document::Label& label) { return picture({label.data == "A" ? "#" : "."}); };
    // Only neighbours merge: the first two a's share one format with ^PQ2, and the fourth a,
    // coming after b, gets its own.
    EXPECT_EQ(zplForPlan(plan, draw, {}),
              "^XA\n^PW1\n^LL1\n^LH0,0\n^FO0,0^GFA,1,1,1,8,^FS\n^PQ2\n^XZ\n"
              "^XA\n^PW1\n^LL1\n^LH0,0\n^FO0,0^GFA,1,1,1,,^FS\n^PQ1\n^XZ\n"
              "^XA\n^PW1\n^LL1\n^LH0,0\n^FO0,0^GFA,1,1,1,8,^FS\n^PQ1\n^XZ\n");
}

}  // namespace
}  // namespace kestrin::print
