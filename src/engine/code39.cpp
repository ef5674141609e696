#include "engine/code39.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "common/utf8.h"

namespace kestrin::engine {
namespace {

// The standard Code 39 table: the nine elements bar, space, bar, ... of each symbol
// character, "1" where the element is wide.
constexpr std::array<std::pair<char, const char*>, 44> kWideElements{{
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"},
    {'4', "000110001"}, {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"},
    {'8', "100100100"}, {'9', "001100100"}, {'A', "100001001"}, {'B', "001001001"},
    {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"}, {'F', "001011000"},
    {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"},
    {'O', "100010010"}, {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"},
    {'S', "001000110"}, {'T', "000010110"}, {'U', "110000001"}, {'V', "011000001"},
    {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"}, {'Z', "011010000"},
    {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
}};

// The symbol characters in the order of their values in the modulo-43 sum.
constexpr std::string_view kCheckValues = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

struct WideWidths {
    int bar;
    int space;
};
constexpr std::array<WideWidths, 4> kVariants{{{3, 3}, {3, 2}, {2, 3}, {2, 2}}};

// The symbol character an input form stands for, or 0 when it has no pattern: "$" and "%"
// are not data characters, only parts of the check character and the Full ASCII pairs.
char symbolFor(std::string_view c) {
    if (c.size() == 1) {
        const char ch = c[0];
        if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) return ch;
        if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
        if (ch == '-' || ch == '.' || ch == ' ' || ch == '/' || ch == '+' || ch == '*') return ch;
        return 0;
    }
    static constexpr std::array<std::pair<std::string_view, char>, 6> kFullWidth{{
        {"－", '-'}, {"．", '.'}, {"　", ' '}, {"／", '/'}, {"＋", '+'}, {"＊", '*'},
    }};
    for (const auto& [form, symbol] : kFullWidth) {
        if (c == form) return symbol;
    }
    return 0;
}

// "$", "/", "+" and "%": three wide spaces and no wide bar.
bool hasNoWideBar(const char* wide) { return wide[0] == '0' && wide[2] == '0' && wide[4] == '0' && wide[6] == '0' && wide[8] == '0'; }

std::string buildModules(const char* wide, WideWidths widths) {
    std::string out;
    for (int e = 0; e < 9; ++e) {
        const bool isBar = e % 2 == 0;
        const bool isWide = wide[e] == '1';
        const int count = !isWide ? 1 : isBar ? widths.bar : widths.space;
        out.append(static_cast<std::size_t>(count), isBar ? '1' : '0');
    }
    out.push_back('0');
    return out;
}

// The standard Full ASCII pair (or single character) of an ASCII code 0 to 127.
std::string fullAsciiSymbols(unsigned char c) {
    const auto pair = [c](char shift, unsigned char from, unsigned char first) {
        return std::string{shift, static_cast<char>(first + (c - from))};
    };
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '-' || c == '.') {
        return std::string(1, static_cast<char>(c));
    }
    if (c >= 'a' && c <= 'z') return pair('+', 'a', 'A');
    if (c >= 1 && c <= 26) return pair('$', 1, 'A');
    if (c >= '!' && c <= '/') return pair('/', '!', 'A');
    if (c == ':') return "/Z";
    if (c == 0) return "%U";
    if (c >= 27 && c <= 31) return pair('%', 27, 'A');
    if (c >= ';' && c <= '?') return pair('%', ';', 'F');
    if (c >= '[' && c <= '_') return pair('%', '[', 'K');
    if (c >= '{' && c <= 127) return pair('%', '{', 'P');
    if (c == '@') return "%V";
    return "%W";  // "`"
}

}  // namespace
}  // namespace kestrin::engine

namespace kestrin::engine::换算模组 {

std::string 条码编码(std::string_view character, int variant) { return symbolModules(symbolFor(character), variant); }

std::string 过滤条码文字(std::string_view text, Ui& ui) {
    if (text.empty()) return {};
    std::string kept;
    bool dropped = false;
    for (const std::string& c : utf8::characters(text)) {
        if (isBarcodeInputCharacter(c)) kept += c;
        else dropped = true;
    }
    if (dropped) {
        ui.message(MessageIcon::Information, "移除提示", "记录的条码中含有不能使用的文字，程式将自动清除");
    }
    return kept;
}

}  // namespace kestrin::engine::换算模组

namespace kestrin::engine {

std::string symbolModules(char symbol, int variant) {
    if (variant < 0 || variant > 3) return {};
    for (const auto& [sym, wide] : kWideElements) {
        if (sym != symbol) continue;
        WideWidths widths = kVariants[static_cast<std::size_t>(variant)];
        // The characters with three wide spaces keep 2-module wide spaces in the "减粗" variant,
        // so that they do not grow past the start character.
        if (variant == 2 && hasNoWideBar(wide)) widths.space = 2;
        return buildModules(wide, widths);
    }
    return {};
}

std::string symbolCharactersOf(std::string_view character, bool fullAscii) {
    if (fullAscii && character.size() == 1 && static_cast<unsigned char>(character[0]) < 128) {
        return fullAsciiSymbols(static_cast<unsigned char>(character[0]));
    }
    const char plain = symbolFor(character);
    // A full-width sign stands for its ASCII sign, which Full ASCII writes as a pair: a bare
    // "/" or "+" there would shift the character after it.
    if (fullAscii && plain != 0) return fullAsciiSymbols(static_cast<unsigned char>(plain));
    return std::string(1, plain);
}

char checkCharacter(std::string_view symbols) {
    std::size_t sum = 0;
    for (const char symbol : symbols) {
        if (const std::size_t value = kCheckValues.find(symbol); value != std::string_view::npos) sum += value;
    }
    return kCheckValues[sum % kCheckValues.size()];
}

bool isBarcodeInputCharacter(std::string_view character, bool fullAscii) {
    if (character.size() != 1) return false;
    const char c = character[0];
    // Records have no escaping: a control character, a quote or a comma cannot be stored.
    if (fullAscii) return c >= ' ' && c < 0x7F && c != '"' && c != ',';
    // The encoder also knows "*" and the full-width forms, but typed data never holds them.
    return c != '*' && !条码编码(character, 0).empty();
}

std::string firstRefusedCharacter(std::string_view text, bool fullAscii) {
    for (const std::string& c : utf8::characters(text)) {
        if (!isBarcodeInputCharacter(c, fullAscii)) return c;
    }
    return {};
}

WideModules wideModules(int variant) {
    if (variant < 0 || variant > 3) return {};
    const auto& widths = kVariants[static_cast<std::size_t>(variant)];
    return {widths.bar, widths.space};
}

}  // namespace kestrin::engine
