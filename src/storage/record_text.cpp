/*
 * Implements the record-text filter. isControl tests single bytes, and filterRecordText walks the
 * text one UTF-8 character at a time, so a multi-byte character such as "★" is removed whole while
 * every other character keeps its bytes and order.
 */
#include "storage/record_text.h"

#include <algorithm>
#include <array>

#include "common/utf8.h"

namespace kestrin::storage {

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool holdsControls(std::string_view text) { return std::any_of(text.begin(), text.end(), isControl); }

std::string withoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (!isControl(c)) out += c;
    }
    return out;
}

std::string filterRecordText(std::string_view text) {
    // CR and LF are controls too.
    static constexpr std::array<std::string_view, 5> kRemoved{"\"", ",", "〃", "＂", "★"};
    std::string out;
    out.reserve(text.size());
    for (const std::string& c : utf8::characters(text)) {
        // A control is always a one-byte character. Comparing whole characters rather than bytes
        // keeps a multi-byte character from being cut apart.
        bool removed = c.size() == 1 && isControl(c[0]);
        for (const auto r : kRemoved) removed = removed || c == r;
        if (!removed) out += c;
    }
    return out;
}

std::string trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    // Example: "  ab " has first 2 and last 3, giving "ab".
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace kestrin::storage
