#include "common/cli_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kestrin::cli {
namespace {

TEST(CliText, TheLanguageFollowsTheMessagesLocale) {
    struct Case { const char* lcAll; const char* lcMessages; const char* lang; Language expected; };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
        {nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {nullptr, "zh_TW.UTF-8", "en_US.UTF-8", Language::Chinese},  // LC_MESSAGES before LANG
        {"C", "zh_CN.UTF-8", "zh_CN.UTF-8", Language::English},      // LC_ALL before both
        {"zh_SG", nullptr, "C.UTF-8", Language::Chinese},
        {"", "", "zh_HK", Language::Chinese},  // an empty variable counts as unset
        {"", "", "", Language::English},
        {nullptr, nullptr, "z", Language::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languageFor(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(CliText, ArgumentsFillThePlacesInTurn) {
    EXPECT_EQ(say(Language::English, Text::ExpectedNumber, {"--x", "0", "9", "a"}),
              "--x: expected a whole number from 0 to 9, got \"a\"");
    EXPECT_EQ(say(Language::Chinese, Text::ExpectedNumber, {"--x", "0", "9", "a"}), "--x：应为 0 到 9 的整数，而不是“a”");
    EXPECT_EQ(say(Language::English, Text::OnLine, {"3", "{}"}), "line 3: {}");  // an argument is not a place
}

// A translation that drops or adds a place would print a message with a missing or a stray
// part; one left in English would mix the languages again.
TEST(CliText, EveryTextIsTranslatedWithTheSamePlaces) {
    const auto places = [](Language language, Text text) {
        const std::string s = say(language, text, {"\x01", "\x01", "\x01", "\x01", "\x01", "\x01"});
        return std::count(s.begin(), s.end(), '\x01');
    };
    for (int i = 0; i < static_cast<int>(Text::Count); ++i) {
        const auto text = static_cast<Text>(i);
        EXPECT_EQ(places(Language::English, text), places(Language::Chinese, text)) << "text " << i;
        EXPECT_NE(say(Language::English, text), say(Language::Chinese, text)) << "text " << i;
        EXPECT_FALSE(say(Language::English, text).empty()) << "text " << i;
    }
}

}  // namespace
}  // namespace kestrin::cli
