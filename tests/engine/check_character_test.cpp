// The modulo-43 check character and Full ASCII: the symbol characters a label's data becomes,
// against values worked out by hand and the Full ASCII table of the Code 39 standard.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/recording_surface.h"
#include "engine/barcode_drawing.h"
#include "engine/code39.h"

namespace kestrin::engine {
namespace {

const Fixed4 k72 = *Fixed4::parse("7.2");

// The symbol characters between start and stop, read back from the cells' modules.
std::string symbolsOf(const Cells& cells, int variant) {
    const std::string kAll = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
    std::string symbols;
    for (std::size_t j = 1; j + 1 < cells.modules.size(); ++j) {
        char found = '?';
        for (const char s : kAll) {
            if (symbolModules(s, variant) == cells.modules[j]) found = s;
        }
        symbols += found;
    }
    return symbols;
}

Barcode barcodeOf(const std::string& data, std::uint8_t flags) {
    Barcode b;
    b.data = data;
    b.symbolFlags = flags;
    return b;
}

constexpr std::uint8_t kCheck = symbol_flags::kCheckCharacter;
constexpr std::uint8_t kShown = symbol_flags::kCheckCharacter | symbol_flags::kCheckShown;
constexpr std::uint8_t kFull = symbol_flags::kFullAscii;

// Each sum worked out on paper from the values 0-9, A=10 .. Z=35, "-" 36, "." 37, " " 38,
// "$" 39, "/" 40, "+" 41, "%" 42.
struct CheckCase {
    const char* data;
    std::uint8_t flags;
    char check;
};
const CheckCase kCheckCases[] = {
    {"ABC", kCheck, 'X'},           // 10+11+12 = 33
    {"CODE39", kCheck, 'W'},        // 12+24+13+14+3+9 = 75 = 43+32
    {"12345", kCheck, 'F'},         // 15
    {"KV-42", kCheck, '7'},         // 20+31+36+4+2 = 93 = 86+7
    {"8Z", kCheck, '0'},            // 43: the sum wraps to 0
    {"Z1", kCheck, '-'},            // 36
    {"HELLO WORLD", kCheck, '.'},   // 252 = 215+37
    {"Z3", kCheck, ' '},            // 38
    {"X6", kCheck, '$'},            // 39
    {"Z5", kCheck, '/'},            // 40
    {"Y7", kCheck, '+'},            // 41
    {"Z7", kCheck, '%'},            // 42
    {"A-B. C/D+E", kCheck, '.'},    // 252
    {"abc", kCheck, 'X'},           // plain Code 39: lower case is its capital
    {"abc", kCheck | kFull, 'R'},   // +A+B+C: 41+10+41+11+41+12 = 156 = 129+27
    {"$", kCheck | kFull, 'A'},     // /D: 40+13 = 53 = 43+10
    {"a", kCheck | kFull, '8'},     // +A: 51 = 43+8
};

TEST(CheckCharacter, HandWorkedValues) {
    for (const auto& c : kCheckCases) {
        const Cells cells = buildCells(barcodeOf(c.data, c.flags));
        const std::string symbols = symbolsOf(cells, 0);
        ASSERT_FALSE(symbols.empty()) << c.data;
        EXPECT_EQ(symbols.back(), c.check) << c.data;
        EXPECT_EQ(checkCharacter(symbols.substr(0, symbols.size() - 1)), c.check) << c.data;
    }
}

TEST(CheckCharacter, AddedBeforeTheStopAndShownOnlyWhenAsked) {
    const Cells plain = buildCells(barcodeOf("KV-42", 0));
    EXPECT_EQ(symbolsOf(plain, 0), "KV-42");
    const Cells hidden = buildCells(barcodeOf("KV-42", kCheck));
    EXPECT_EQ(symbolsOf(hidden, 0), "KV-427");
    EXPECT_EQ(hidden.data, (std::vector<std::string>{"K", "V", "-", "4", "2"}));
    const Cells shown = buildCells(barcodeOf("KV-42", kShown));
    EXPECT_EQ(shown.data, (std::vector<std::string>{"K", "V", "-", "4", "2", "7"}));
    EXPECT_EQ(shown.dataCell, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6}));
    // "Shown" without the check character adds nothing.
    const Cells shownOnly = buildCells(barcodeOf("KV-42", symbol_flags::kCheckShown));
    EXPECT_EQ(symbolsOf(shownOnly, 0), "KV-42");
    EXPECT_EQ(shownOnly.data.size(), 5u);
}

// "$" and "%" appear in a symbol only as check characters and shift characters; they follow the
// rule of "/" and "+": three wide spaces, two modules each in the variants that narrow them.
TEST(CheckCharacter, DollarAndPercentPatterns) {
    struct Case { char c; const char* v[4]; };
    const Case cases[] = {
        {'$', {"1000100010001010", "1001001001010", "1001001001010", "1001001001010"}},
        {'%', {"1010001000100010", "1010010010010", "1010010010010", "1010010010010"}},
    };
    for (const auto& c : cases) {
        for (int v = 0; v < 4; ++v) EXPECT_EQ(symbolModules(c.c, v), c.v[v]) << c.c << " variant " << v;
    }
    EXPECT_EQ(symbolModules('$', 4), "");
    EXPECT_EQ(symbolModules('a', 0), "");
    // As data of a plain label they still have no pattern.
    EXPECT_EQ(条码编码("$", 0), "");
    EXPECT_EQ(条码编码("%", 0), "");
}

// Full ASCII, codes 0 to 127, as the Code 39 standard lists them.
const std::array<const char*, 128> kFullAsciiTable = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

TEST(FullAscii, EveryCharacterAsTheStandardTable) {
    for (int code = 0; code < 128; ++code) {
        const std::string character(1, static_cast<char>(code));
        EXPECT_EQ(symbolCharactersOf(character, true), kFullAsciiTable[static_cast<std::size_t>(code)]) << code;
        const Cells cells = buildCells(barcodeOf(character, kFull));
        EXPECT_EQ(symbolsOf(cells, 0), kFullAsciiTable[static_cast<std::size_t>(code)]) << code;
        // The readable text is the character itself, under the first cell of its pair.
        EXPECT_EQ(cells.data, std::vector<std::string>{character}) << code;
        EXPECT_EQ(cells.dataCell, std::vector<std::size_t>{1}) << code;
    }
}

TEST(FullAscii, OffKeepsThePlainRules) {
    const Cells cells = buildCells(barcodeOf("ab!", 0));
    EXPECT_EQ(symbolsOf(cells, 0), "AB?");  // "!" has no pattern: a blank cell
    EXPECT_EQ(cells.modules[3], "");
    EXPECT_EQ(cells.data, (std::vector<std::string>{"a", "b", "!"}));
    // Characters outside ASCII stand for their plain signs in Full ASCII too, written as Full
    // ASCII writes those signs: a bare "/" or "+" would shift the character after it.
    EXPECT_EQ(symbolCharactersOf("－", true), "-");
    EXPECT_EQ(symbolCharactersOf("／", true), "/O");
    EXPECT_EQ(symbolCharactersOf("＋", true), "/K");
    EXPECT_EQ(symbolCharactersOf("＊", true), "/J");
    EXPECT_EQ(symbolCharactersOf("／", false), "/");
    EXPECT_EQ(symbolCharactersOf("中", true), std::string(1, '\0'));
}

TEST(FullAscii, FortyCharactersAreCutBeforeTheyArePaired) {
    const Cells cells = buildCells(barcodeOf(std::string(45, 'a'), kFull | kCheck));
    EXPECT_EQ(cells.data.size(), 40u);
    EXPECT_EQ(cells.modules.size(), 2u + 80u + 1u);  // start, 40 pairs, check, stop
}

// The readable characters on paper: each under the first cell of its symbol characters, the
// check character under its own cell when it is shown; the centred block holds it too.
TEST(FullAscii, ReadableCharactersStandUnderTheirCells) {
    Barcode spread = barcodeOf("a1", kFull | kShown);  // +A 1, check 41+10+1 = 52 = 43+9
    RecordingSurface s;
    printBarcode(s, spread, k72, 0, 0);
    const auto texts = s.all<DrawText>();
    ASSERT_EQ(texts.size(), 3u);
    const Fixed4 cell = k72 * 32;  // 16 modules of 2 dots
    const Fixed4 x0 = *Fixed4::parse("122.4");
    EXPECT_EQ(texts[0].text, "a");
    EXPECT_EQ(texts[0].topLeft.x, x0 + cell);
    EXPECT_EQ(texts[1].text, "1");
    EXPECT_EQ(texts[1].topLeft.x, x0 + cell * 3);
    EXPECT_EQ(texts[2].text, "9");
    EXPECT_EQ(texts[2].topLeft.x, x0 + cell * 4);

    Barcode screen = spread;
    RecordingSurface s2;
    绘制条码(s2, screen, k72);
    const auto onScreen = s2.all<DrawText>();
    ASSERT_EQ(onScreen.size(), 3u);
    // On the screen a module of 14.4 twips is one pixel of 15: a cell is 16 × 15 = 240.
    EXPECT_EQ(onScreen[1].topLeft.x, Fixed4(120 + 3 * 240));

    Barcode centred = spread;
    centred.centred = 1;
    RecordingSurface s3;
    printBarcode(s3, centred, k72, 0, 0);
    ASSERT_EQ(s3.all<DrawText>().size(), 1u);
    EXPECT_EQ(s3.all<DrawText>()[0].text, "a19");
}

TEST(BarcodeInputCharacters, FullAsciiTakesWhatARecordCanStore) {
    for (int code = 0; code < 256; ++code) {
        const std::string c(1, static_cast<char>(code));
        const bool storable = code >= 32 && code < 127 && c != "\"" && c != ",";
        EXPECT_EQ(isBarcodeInputCharacter(c, true), storable) << code;
    }
    EXPECT_FALSE(isBarcodeInputCharacter("!", false));
    EXPECT_FALSE(isBarcodeInputCharacter("中", true));
    EXPECT_EQ(firstRefusedCharacter("ab!c,d", true), ",");
    EXPECT_EQ(firstRefusedCharacter("ab!c", false), "!");
}

}  // namespace
}  // namespace kestrin::engine
