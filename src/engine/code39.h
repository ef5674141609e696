#pragma once
// Code 39 module strings and the barcode text filter: the conversion module.

#include <string>
#include <string_view>

#include "common/ui.h"

namespace kestrin::engine::换算模组 {

// The module string ("1" bar module, "0" space module, ending with the one-module gap) of one
// character in a ratio variant 0 to 3; the empty text for a character without a pattern, a
// text that is not exactly one character, or a variant above 3.
std::string 条码编码(std::string_view character, int variant);

// Keeps the characters Code 39 can store (digits, letters of either case, "-", " ", ".",
// "/", "+") and says once, through ui, that something was removed.
std::string 过滤条码文字(std::string_view text, Ui& ui);

}  // namespace kestrin::engine::换算模组

namespace kestrin::engine {
using 换算模组::条码编码;
using 换算模组::过滤条码文字;

// The characters the barcode input box lets through and the filter keeps: digits, letters of
// either case, "-", " ", ".", "/" and "+"; for a Full ASCII label every ASCII character a
// record can store.
bool isBarcodeInputCharacter(std::string_view character, bool fullAscii = false);
// The first character of a text that the barcode input box would refuse, or "" if none.
std::string firstRefusedCharacter(std::string_view text, bool fullAscii = false);

// The modules of one symbol character ("0".."9", "A".."Z", "-", ".", " ", "$", "/", "+", "%"
// or "*") in a ratio variant; "" for anything else. Unlike 条码编码 it knows "$" and "%",
// which only the check character and the Full ASCII pairs put into a symbol.
std::string symbolModules(char symbol, int variant);

// The symbol characters that stand for one character of the data: itself (lower case as its
// capital, a full-width sign as its sign) or, in Full ASCII, the standard pair for an ASCII
// character. A character without a form in the symbol gives "\0", drawn as a blank cell.
std::string symbolCharactersOf(std::string_view character, bool fullAscii);

// The modulo-43 check character of symbol characters: the sum of their values (0-9, A-Z,
// "-", ".", " ", "$", "/", "+", "%" count 0 to 42) modulo 43. Characters without a value (a
// blank cell) count nothing.
char checkCharacter(std::string_view symbols);

// How many modules a wide bar and a wide space take in a ratio variant (a narrow element is
// one); both 0 for a variant above 3, which has no patterns.
struct WideModules {
    int bar = 0;
    int space = 0;
    bool operator==(const WideModules&) const = default;
};
WideModules wideModules(int variant);
}  // namespace kestrin::engine
