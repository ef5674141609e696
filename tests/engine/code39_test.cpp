/*
 * Checks the Code 39 module patterns that 条码编码 gives for one character in each of the variants 0
 * to 3: a few patterns fixed by hand, their lengths, that no two differ only in name, the input
 * forms that map to a pattern and those that have none. It also checks that wideModules agrees
 * with the runs in the start character's pattern. Finally it checks that 过滤条码文字 strips what a
 * record cannot hold and reports this through a RecordingUi with exactly one message.
 */
#include "engine/code39.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "support/recording_ui.h"

namespace kestrin::engine {
namespace {

// The 42 characters with a pattern as plain data. "$" and "%" are left out because, as plain data,
// 条码编码 gives them none (see the input-forms case).
const char* const kEveryCharacter = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. /+*";

TEST(Code39, PatternsOfTheReferenceCharacters) {
    struct Case { const char* c; const char* v[4]; };
    const Case cases[] = {
        {"0", {"1010001110111010", "101001110111010", "10100011011010", "1010011011010"}},
        {"A", {"1110101000101110", "111010100101110", "11010100010110", "1101010010110"}},
        {"*", {"1000101110111010", "100101110111010", "10001011011010", "1001011011010"}},
        {"-", {"1000101011101110", "100101011101110", "10001010110110", "1001010110110"}},
        {"/", {"1000100010100010", "1001001010010", "1001001010010", "1001001010010"}},
        {"+", {"1000101000100010", "1001010010010", "1001010010010", "1001010010010"}},
    };
    for (const auto& c : cases) {
        for (int v = 0; v < 4; ++v) EXPECT_EQ(条码编码(c.c, v), c.v[v]) << c.c << " variant " << v;
    }
}

TEST(Code39, EveryCharacterHasTheLengthOfItsVariant) {
    // In variant 0 a wide element takes 3 modules. Each later variant drops one module, so "0"
    // goes 16, 15, 14, 13. "/" and "+" have three wide spaces and no wide bar, so in variants 1 to
    // 3 they are all 13 long, for example "/" = "1001001010010".
    const std::size_t common[] = {16, 15, 14, 13};
    const std::size_t slashPlus[] = {16, 13, 13, 13};
    for (int v = 0; v < 4; ++v) {
        for (const char* p = kEveryCharacter; *p != '\0'; ++p) {
            const std::string c(1, *p);
            const std::string m = 条码编码(c, v);
            const bool narrowOnly = c == "/" || c == "+";
            EXPECT_EQ(m.size(), narrowOnly ? slashPlus[v] : common[v]) << c << " variant " << v;
            // Each pattern starts on a bar module and ends on a space module.
            EXPECT_EQ(m.front(), '1') << c;
            EXPECT_EQ(m.back(), '0') << c;
        }
    }
}

TEST(Code39, AllCharactersDifferWithinAVariant) {
    for (int v = 0; v < 4; ++v) {
        std::set<std::string> seen;
        // The set keeps only distinct patterns, so its size equals 42 only when no two characters
        // share a pattern in that variant.
        for (const char* p = kEveryCharacter; *p != '\0'; ++p) seen.insert(条码编码(std::string(1, *p), v));
        EXPECT_EQ(seen.size(), std::string(kEveryCharacter).size()) << "variant " << v;
    }
}

TEST(Code39, InputFormsAndCharactersWithoutPattern) {
    struct Case { const char* input; const char* same; };  // same: "" means no pattern
    const Case cases[] = {
        {"a", "A"}, {"z", "Z"}, {"－", "-"}, {"．", "."}, {"　", " "}, {"／", "/"}, {"＋", "+"}, {"＊", "*"},
        {"ａ", ""}, {"$", ""}, {"%", ""}, {"中", ""}, {"AB", ""}, {"", ""}, {"\xff", ""}, {"_", ""},
    };
    for (const auto& c : cases) {
        for (int v = 0; v < 4; ++v) {
            // The expected pattern is taken from 条码编码 of the ASCII form, so the case checks only
            // that the mapping is the same, not the bits.
            const std::string expected = *c.same ? 条码编码(c.same, v) : std::string();
            EXPECT_EQ(条码编码(c.input, v), expected) << c.input << " variant " << v;
        }
    }
}

TEST(Code39, VariantOutsideZeroToThreeHasNoPattern) {
    // -1, 4 and 255 are just outside the range or far from it. Each gives an empty pattern and a
    // default-constructed WideModules.
    for (int v : {-1, 4, 255}) {
        EXPECT_EQ(条码编码("*", v), "");
        EXPECT_EQ(条码编码("A", v), "");
        EXPECT_EQ(wideModules(v), WideModules{});
    }
}

// The wide widths told to the user are those of the printed patterns: the longest run of bar
// and of space modules in the start character.
TEST(Code39, WideModulesAreTheLongestRunsOfThePattern) {
    const auto longestRun = [](const std::string& modules, char bit) {
        int longest = 0, run = 0;
        // run is set to 0 on any other module before max is taken. "1000101110111010" gives 3 for
        // '1' and 3 for '0'; variant 1's "100101110111010" gives 3 and 2.
        for (char m : modules) longest = std::max(longest, run = m == bit ? run + 1 : 0);
        return longest;
    };
    for (int v = 0; v < 4; ++v) {
        const std::string star = 条码编码("*", v);
        EXPECT_EQ(wideModules(v), (WideModules{longestRun(star, '1'), longestRun(star, '0')})) << "variant " << v;
    }
}

TEST(BarcodeTextFilter, KeepsWhatCode39StoresAndSaysOnceWhenItRemoved) {
    struct Case { const char* in; const char* out; bool message; };
    const Case cases[] = {
        {"abc-123", "abc-123", false},
        {"A B.C/D+E", "A B.C/D+E", false},
        {"12$34$", "1234", true},
        {"条码", "", true},
        {"", "", false},
        {"*AB*", "AB", true},
        {"ＡＢ", "", true},
        {"A\xffZ", "AZ", true},
    };
    for (const auto& c : cases) {
        test::RecordingUi ui;
        EXPECT_EQ(过滤条码文字(c.in, ui), c.out) << c.in;
        // ASSERT, so messages[0] is read only when one message exists. "12$34$" loses two
        // characters yet expects a single message.
        ASSERT_EQ(ui.messages.size(), c.message ? 1u : 0u) << c.in;
        if (c.message) {
            EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
            EXPECT_EQ(ui.messages[0].title, "移除提示");
            EXPECT_EQ(ui.messages[0].text, "记录的条码中含有不能使用的文字，程式将自动清除");
        }
    }
}

}  // namespace
}  // namespace kestrin::engine
