/*
 * Turns dot pictures into ZPL text for printers that take it raw. hexRow packs each picture row
 * into hex digits, appendCompressedRow and appendRun shrink a row with ZPL's count letters and
 * row-end marks, and zplGraphicData joins the rows, writing ':' for a row equal to the one before.
 * zplLabel wraps one picture in a label format, first cropping it by any leftward or upward shift.
 * zplForPlan draws every label of a plan and merges neighbouring equal pictures into one format
 * with a larger ^PQ count.
 */
#include "print/zpl.h"

#include <algorithm>

namespace kestrin::print {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// A row as hex digits, two to a byte, the last byte padded with white.
std::string hexRow(const DotImage& image, int y) {
    // Whole bytes per row, rounded up: a width of 10 gives 2 bytes, and the second byte holds only
    // x 8 and 9, in its top two bits (0x80 and 0x40).
    const int bytes = (image.width + 7) / 8;
    std::string row;
    row.reserve(static_cast<std::size_t>(bytes) * 2);
    for (int b = 0; b < bytes; ++b) {
        int value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const int x = b * 8 + bit;
            if (x < image.width && image.at(x, y)) value |= 0x80 >> bit;
        }
        row += kHex[value >> 4];
        row += kHex[value & 15];
    }
    return row;
}

// A run of one digit: the count in letters (g–z for twenties up to 400, G–Y for 1–19) before
// the digit. Longer runs go as several.
void appendRun(std::string& out, char digit, std::size_t count) {
    // 419 is the largest count one letter pair can write: 'z' for 400 and 'Y' for 19.
    constexpr std::size_t kLongest = 400 + 19;
    while (count > 0) {
        const std::size_t n = std::min(count, kLongest);
        if (n > 1) {
            // A run of 45 'F's becomes "hKF": 45 / 20 = 2 gives 'h' and 45 % 20 = 5 gives 'K'. A
            // run of 420 goes as "zYF" and then a bare "F"; a single digit is written with no
            // letters.
            if (n >= 20) out += static_cast<char>('g' + n / 20 - 1);
            if (n % 20 != 0) out += static_cast<char>('G' + n % 20 - 1);
        }
        out += digit;
        count -= n;
    }
}

void appendCompressedRow(std::string& out, const std::string& row) {
    // A row ending in white or in black says so in one character.
    const std::size_t lastNonZero = row.find_last_not_of('0');
    const std::size_t lastNonF = row.find_last_not_of('F');
    std::size_t end = row.size();
    char tail = 0;
    // Trailing zeros are checked before trailing F's: "FF00" writes "HF," and "00FF" writes "H0!".
    // A row of only '0' or only 'F' leaves end at 0 and is written as its mark alone.
    if (lastNonZero == std::string::npos || lastNonZero + 1 < row.size()) {
        end = lastNonZero == std::string::npos ? 0 : lastNonZero + 1;
        tail = ',';
    } else if (lastNonF == std::string::npos || lastNonF + 1 < row.size()) {
        end = lastNonF == std::string::npos ? 0 : lastNonF + 1;
        tail = '!';
    }
    std::size_t i = 0;
    while (i < end) {
        std::size_t j = i + 1;
        while (j < end && row[j] == row[i]) ++j;
        appendRun(out, row[i], j - i);
        i = j;
    }
    if (tail != 0) out += tail;
}

// The part of the picture left after cutting `left` columns and `top` rows off.
DotImage cropped(const DotImage& image, int left, int top) {
    if (left == 0 && top == 0) return image;
    DotImage out;
    out.width = std::max(0, image.width - left);
    out.height = std::max(0, image.height - top);
    out.black.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) out.black.push_back(image.at(x + left, y + top) ? 1 : 0);
    }
    return out;
}

}  // namespace

std::string zplGraphicData(const DotImage& image) {
    std::string out;
    std::string previous;
    for (int y = 0; y < image.height; ++y) {
        std::string row = hexRow(image, y);
        // previous holds the last row written in full, so each row in a run of equal rows costs
        // one ':'.
        if (y > 0 && row == previous) {
            out += ':';
        } else {
            appendCompressedRow(out, row);
            previous = std::move(row);
        }
    }
    return out;
}

// Each twip coordinate is divided by the resolution (twips per dot) and rounded to a whole dot, so
// a shift never splits a dot.
DotShift dotShift(Point twips, Fixed4 resolution) {
    return {static_cast<int>(twips.x.roundedQuotient(resolution)), static_cast<int>(twips.y.roundedQuotient(resolution))};
}

std::string zplLabel(const DotImage& image, DotShift shift, int copies) {
    // A negative shift cannot move the home off the label, so that many dots are cut from the
    // picture instead; a positive shift becomes ^LH. Shift (-3, 5) crops 3 columns and writes
    // ^LH0,5.
    const DotImage shown = cropped(image, std::max(0, -shift.x), std::max(0, -shift.y));
    const int bytesPerRow = (shown.width + 7) / 8;
    // ^GFA takes the byte count twice and then the bytes per row. ^PW and ^LL still give the
    // uncropped size.
    const std::string total = std::to_string(bytesPerRow * shown.height);
    std::string out = "^XA\n^PW" + std::to_string(image.width) + "\n^LL" + std::to_string(image.height) + "\n^LH" +
                      std::to_string(std::max(0, shift.x)) + "," + std::to_string(std::max(0, shift.y)) + "\n";
    // A shift that crops the whole picture away leaves a format with no graphic field.
    if (shown.width > 0 && shown.height > 0) {
        out += "^FO0,0^GFA," + total + "," + total + "," + std::to_string(bytesPerRow) + "," + zplGraphicData(shown) +
               "^FS\n";
    }
    // A copy count under 1 still prints once.
    out += "^PQ" + std::to_string(std::max(1, copies)) + "\n^XZ\n";
    return out;
}

std::string zplForPlan(const PrintPlan& plan, const LabelDots& draw, DotShift shift) {
    std::string out;
    DotImage last;
    int copies = 0;
    // Only neighbours merge: labels A, A, B, A give three formats, with quantities 2, 1 and 1.
    // Each label is drawn once. An empty plan gives an empty string.
    for (const PlacedLabel& placed : plan) {
        DotImage image = draw(*placed.label);
        if (copies > 0 && image == last) {
            ++copies;
            continue;
        }
        if (copies > 0) out += zplLabel(last, shift, copies);
        last = std::move(image);
        copies = 1;
    }
    if (copies > 0) out += zplLabel(last, shift, copies);
    return out;
}

}  // namespace kestrin::print
