/*
 * Splits UTF-8 text into characters with sequenceLength, which decides how many bytes one
 * character takes. characters, length and left all step by it, so they agree on where each
 * character ends, and a stray byte counts as one character. encode turns one code point back into
 * its bytes.
 */
#include "common/utf8.h"

namespace kestrin::utf8 {
namespace {

// Length of the well-formed sequence starting at s[i], or 1 for a stray byte.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t n = 1;
    // C0, C1, F5 to FF and continuation bytes as leads keep n = 1.
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
    // A sequence cut off by the text's end counts its lead as a single byte.
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k) {
        // Every following byte must have the form 10xxxxxx; C3 A9 gives 2, C3 41 gives 1.
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

}  // namespace

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += sequenceLength(text, i)) ++count;
    return count;
}

std::string left(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    // Asking for more characters than the text holds returns the whole text.
    for (std::size_t k = 0; k < n && i < text.size(); ++k) i += sequenceLength(text, i);
    return std::string(text.substr(0, i));
}

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes of multi-byte characters are all 0x80 or above, so only ASCII letters change.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string encode(char32_t code) {
    std::string out;
    const auto byte = [&out](char32_t b) { out += static_cast<char>(b); };
    // The code point's range picks the byte count: U+20AC gives E2 82 AC.
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace kestrin::utf8
