// Any text, module width, ratio variant, resolution, place, check character and Full ASCII
// setting as a barcode printed on the dot grid: every bar starts on a dot and is a whole number
// of dots wide, the bars fill exactly the extent the scan check and the dot report are told, and
// where every character has a symbol the bars decode back to the text, read by a decoder of its
// own as a scanner would: narrow is one module, wide two or three; the check character checked
// and left out, the Full ASCII pairs read as their characters.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/recording_surface.h"
#include "common/utf8.h"
#include "engine/barcode_drawing.h"
#include "fuzz_support.h"

using namespace kestrin;
using fuzzing::check;

namespace {

// Code 39's 43 symbol characters and "*", each as its nine elements (bar, space, bar, ...)
// with a bit set where the element is wide, the first element in the highest bit.
constexpr std::string_view kSymbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
constexpr std::array<int, 44> kWide{
    0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064, 0x109, 0x049, 0x148, 0x019, 0x118,
    0x058, 0x00D, 0x10C, 0x04C, 0x01C, 0x103, 0x043, 0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016,
    0x181, 0x0C1, 0x1C0, 0x091, 0x190, 0x0D0, 0x085, 0x184, 0x0C4, 0x094, 0x0A8, 0x0A2, 0x08A, 0x02A};

// The character a scanner reads back for a character of the data: in Full ASCII every ASCII
// character; else letters in either case as capitals. In both the full-width forms old records
// may hold of the six signs read as the signs; "*" only in plain data, and nothing for "$",
// "%" and everything else there.
std::optional<char> readBackAs(const std::string& c, bool fullAscii) {
    static const std::array<std::pair<std::string_view, char>, 6> kFullWidth{
        {{"－", '-'}, {"．", '.'}, {"　", ' '}, {"／", '/'}, {"＋", '+'}, {"＊", '*'}}};
    for (const auto& [form, symbol] : kFullWidth) {
        if (c == form) return symbol == '*' && fullAscii ? std::nullopt : std::optional<char>(symbol);
    }
    if (c.size() != 1) return std::nullopt;
    if (fullAscii) return static_cast<unsigned char>(c[0]) < 128 ? std::optional<char>(c[0]) : std::nullopt;
    const char upper = utf8::asciiUpper(c)[0];
    if (upper == '$' || upper == '%' || kSymbols.find(upper) == std::string_view::npos) return std::nullopt;
    return upper;
}

// Checks and drops the last symbol character as the modulo-43 check character. A "*" inside
// old plain data has no value and counts nothing.
std::optional<std::string> withoutCheckCharacter(const std::string& symbols) {
    constexpr std::string_view kValues = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    if (symbols.empty()) return std::nullopt;
    std::size_t sum = 0;
    for (std::size_t i = 0; i + 1 < symbols.size(); ++i) {
        if (symbols[i] != '*') sum += kValues.find(symbols[i]);
    }
    if (symbols.back() != kValues[sum % kValues.size()]) return std::nullopt;
    return symbols.substr(0, symbols.size() - 1);
}

// Reads the Full ASCII pairs: a shift character and the letter after it are one character.
std::optional<std::string> fullAsciiText(const std::string& symbols) {
    std::string text;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const char c = symbols[i];
        if (c != '$' && c != '%' && c != '/' && c != '+') {
            text += c;
            continue;
        }
        if (++i == symbols.size() || symbols[i] < 'A' || symbols[i] > 'Z') return std::nullopt;
        const int letter = symbols[i] - 'A';
        if (c == '$') text += static_cast<char>(1 + letter);
        else if (c == '+') text += static_cast<char>('a' + letter);
        else if (c == '/') text += letter == 25 ? ':' : static_cast<char>('!' + letter);
        else if (letter <= 4) text += static_cast<char>(27 + letter);
        else if (letter <= 9) text += static_cast<char>(';' + letter - 5);
        else if (letter <= 14) text += static_cast<char>('[' + letter - 10);
        else if (letter <= 19) text += static_cast<char>('{' + letter - 15);
        else text += "\0@`\x7f\x7f\x7f"[letter - 20];
    }
    return text;
}

std::optional<char> decodeSymbol(int wide) {
    for (std::size_t i = 0; i < kWide.size(); ++i) {
        if (kWide[i] == wide) return kSymbols[i];
    }
    return std::nullopt;
}

// A run of dots: a bar or the space before the next bar.
struct Run {
    std::int64_t dots;
    bool bar;
};

// Reads the runs as Code 39: per character five bars and four spaces, then the gap, whose
// width does not count. The text between the start and stop characters, or nothing.
std::optional<std::string> decode(const std::vector<Run>& runs, std::int64_t module) {
    if (runs.size() % 10 != 9) return std::nullopt;  // the last character has no gap after it
    std::string symbols;
    for (std::size_t start = 0; start < runs.size(); start += 10) {
        int wide = 0;
        for (std::size_t e = 0; e < 9; ++e) {
            const std::int64_t dots = runs[start + e].dots;
            const bool isWide = dots == 2 * module || dots == 3 * module;
            if (!isWide && dots != module) return std::nullopt;
            wide = wide << 1 | (isWide ? 1 : 0);
        }
        if (start + 9 < runs.size() && runs[start + 9].dots < module) return std::nullopt;
        const auto symbol = decodeSymbol(wide);
        if (!symbol) return std::nullopt;
        symbols += *symbol;
    }
    if (symbols.size() < 2 || symbols.front() != '*' || symbols.back() != '*') return std::nullopt;
    return symbols.substr(1, symbols.size() - 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    engine::Barcode barcode;
    barcode.moduleWidth = in.ConsumeIntegral<std::uint8_t>();
    barcode.variant = in.ConsumeIntegral<std::uint8_t>();
    barcode.handleLeft = in.ConsumeIntegral<int>();
    barcode.handleTop = in.ConsumeIntegral<int>();
    barcode.barHeight = in.ConsumeIntegralInRange<int>(engine::kMinBarHeight, 1'000'000);
    barcode.symbolFlags = in.ConsumeIntegral<std::uint8_t>();
    // From a thousandth of a twip to an inch per dot: what kestrin-print lets through.
    const Fixed4 resolution = Fixed4::fromRaw(in.ConsumeIntegralInRange<std::int64_t>(10, 1440 * Fixed4::kScale));
    const Fixed4 bx = Fixed4::fromRaw(in.ConsumeIntegralInRange<std::int64_t>(-1'000'000'000, 1'000'000'000));
    const Fixed4 by = Fixed4::fromRaw(in.ConsumeIntegralInRange<std::int64_t>(-1'000'000'000, 1'000'000'000));
    barcode.data = in.ConsumeRemainingBytesAsString();

    const Fixed4 snapped = engine::snapToDots(bx, resolution);
    check(snapped.raw() % resolution.raw() == 0, "a snapped coordinate is off the dot grid");
    check(2 * std::abs((snapped - bx).raw()) <= resolution.raw(), "snapping moved further than half a dot");

    if (barcode.data.empty()) return 0;  // no data, no bars
    RecordingSurface page;
    engine::printBarcode(page, barcode, resolution, bx, by);
    const engine::PrintedBars laidOut = engine::layOutPrintedBars(barcode, resolution, bx, by);
    const std::int64_t module = engine::effectiveModuleWidth(barcode);
    check(laidOut.modulePitch == resolution * module, "the module pitch is not whole dots");
    check(laidOut.barsRight() - laidOut.left <=
              engine::printWidth(laidOut.cells, resolution, static_cast<int>(module)),
          "the bars run past the width they are given");

    std::vector<Run> runs;
    Fixed4 end = laidOut.barsLeft();
    for (const DrawFill& fill : page.all<DrawFill>()) {
        const Rect& r = fill.rect;
        check(r.x.raw() % resolution.raw() == 0, "a bar starts between two dots");
        check(r.width.raw() % resolution.raw() == 0, "a bar is not a whole number of dots wide");
        check(r.width.raw() > 0, "an empty bar");
        check(r.x >= end, "bars overlap or run before the extent");
        if (!runs.empty()) runs.push_back({(r.x - end).raw() / resolution.raw(), false});
        runs.push_back({r.width.raw() / resolution.raw(), true});
        end = r.x + r.width;
    }
    if (runs.empty()) {
        check(!laidOut.hasBars(), "bars laid out but none printed");
        return 0;
    }
    check(laidOut.hasBars() && end == laidOut.barsRight(), "the printed bars do not fill their extent");

    // The readable characters: the data cut to its most, and the check character when shown.
    const std::size_t dataCharacters = std::min(utf8::length(barcode.data), engine::kMaxBarcodeCharacters);
    check(laidOut.cells.data.size() == dataCharacters + (engine::showsCheckCharacter(barcode) ? 1 : 0),
          "the readable characters are not the data and the check character shown");

    // Where every character has a symbol, the bars read back as the text, cut to its most.
    if (barcode.variant > 3) return 0;
    const bool fullAscii = engine::isFullAscii(barcode);
    std::string expected;
    for (std::size_t k = 0; k < dataCharacters; ++k) {
        const auto character = readBackAs(laidOut.cells.data[k], fullAscii);
        if (!character) return 0;
        expected += *character;
    }
    std::optional<std::string> read = decode(runs, module);
    check(read.has_value(), "a valid symbol does not decode");
    if (engine::addsCheckCharacter(barcode)) {
        read = withoutCheckCharacter(*read);
        check(read.has_value(), "the check character is wrong");
    }
    if (fullAscii) {
        read = fullAsciiText(*read);
        check(read.has_value(), "a Full ASCII shift character is not followed by a letter");
    }
    check(*read == expected, "the bars decode to another text");
    return 0;
}
