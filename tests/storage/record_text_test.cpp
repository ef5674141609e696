/*
 * Checks that filterRecordText drops commas, quotes, line breaks, ASCII controls, DEL and the
 * marks 〃, ＂ and ★, while every other character keeps its place, and that trimBlanks strips only
 * spaces.
 */
#include "storage/record_text.h"

#include <gtest/gtest.h>

namespace kestrin::storage {
namespace {

TEST(RecordText, RemovesOnlyTheSeparatorsAndControlsAndKeepsOrder) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"A,B", "AB"},
        {"line\r\nbreak", "linebreak"},
        {"say \"hi\"", "say hi"},
        {"〃＂★中文", "中文"},
        {"☆□ plain", "☆□ plain"},
        {"", ""},
        {"a\tb\x01" "c\x1f\x7f", "abc"},          // controls and DEL
        {"中\x1b文 ~", "中文 ~"},                 // around a Chinese character; '~' (0x7E) stays
    };
    for (const auto& c : cases) EXPECT_EQ(filterRecordText(c.in), c.out) << c.in;
}

TEST(RecordText, ANulInTheMiddleGoesToo) {
    // The explicit length keeps the NUL inside the view; a plain C string would end at it and the
    // B would never be seen.
    EXPECT_EQ(filterRecordText(std::string_view("A\0B", 3)), "AB");
}

TEST(RecordText, LongTextIsFilteredWhole) {
    const std::string text(1000, 'x');
    EXPECT_EQ(filterRecordText(text + "," + text), text + text);
}

TEST(RecordText, TrimsBlanksOnly) {
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("   "), "");
    // A tab is not a blank here, so the text comes back unchanged.
    EXPECT_EQ(trimBlanks("\ta\t"), "\ta\t");
}

}  // namespace
}  // namespace kestrin::storage
