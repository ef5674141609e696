/*
 * Tests the settings rules as plain functions, with no window involved. passwordTextChanged takes
 * the box's two flags, the typed text and a matcher callback, and gives the next PasswordStep.
 * passwordToSave filters the text before it is stored and picks the message. refusedPasswordKey
 * judges single keys, and updateOptionAt and webPageAt turn a point into an option index.
 * animationTick is driven by passing the counter it returns back into the next call.
 */
#include "settings/settings_rules.h"

#include <gtest/gtest.h>

namespace kestrin::settings {
namespace {

TEST(SettingsRules, PasswordBoxStepsFollowWhatIsHeldAndTyped) {
    // The two flags of box are given positionally; the first is true in every case that holds a
    // password.
    struct Case {
        const char* name;
        PasswordState box;
        std::string_view text;
        bool matches;
        PasswordStep step;
    };
    // Only an exact match of a held password, in a box whose second flag is still false, unlocks
    // it. After that, typing the same text again gives Nothing.
    const Case cases[] = {
        {"no password, first character", {false, false}, "a", false, PasswordStep::NewPassword},
        {"no password, box emptied", {false, true}, "", false, PasswordStep::Nothing},
        {"held password typed exactly", {true, false}, "Pw9", true, PasswordStep::Unlocked},
        {"held password, anything else", {true, false}, "pw9", false, PasswordStep::Nothing},
        {"held password, already unlocked", {true, true}, "Pw9", true, PasswordStep::Nothing},
        {"held password, emptied after unlock", {true, true}, "", false, PasswordStep::Nothing},
    };
    for (const Case& c : cases) {
        // The matcher ignores its text and answers with the case's matches flag, so each case
        // fixes what the hash comparison would say.
        EXPECT_EQ(passwordTextChanged(c.box, c.text, [&](std::string_view) { return c.matches; }), c.step) << c.name;
    }
}

TEST(SettingsRules, NoHashIsMadeWhereItsAnswerCannotMatter) {
    int asked = 0;
    // The comma operator counts the call and then answers false, so a call never matches but is
    // always counted.
    const auto count = [&](std::string_view) { return ++asked, false; };
    // With no password held, the step does not depend on the comparison, so asking would be
    // wasted.
    passwordTextChanged({false, false}, "abc", count);
    // Both flags set means the box is already unlocked, so the typed text is never compared.
    passwordTextChanged({true, true}, "abc", count);
    EXPECT_EQ(asked, 0);
}

TEST(SettingsRules, SavingFiltersTheTextAndSaysWhatWasStored) {
    // The comma is dropped, so "a,b" is stored as "ab" and still counts as a saved password.
    EXPECT_EQ(passwordToSave("a,b").text, "ab");
    EXPECT_EQ(passwordToSave("a,b").message, kPasswordSavedMessage);
    // Text that filters down to nothing gets the cleared message, like an empty box does, even
    // though something was typed.
    EXPECT_EQ(passwordToSave(",").text, "");
    EXPECT_EQ(passwordToSave(",").message, kPasswordClearedMessage);
    EXPECT_EQ(passwordToSave("").message, kPasswordClearedMessage);
    // The star is filtered out, while the space and the CJK characters are kept.
    EXPECT_EQ(passwordToSave("密 码★").text, "密 码");
}

TEST(SettingsRules, OnlyTheQuoteAndThePasteKeyAreRefused) {
    EXPECT_TRUE(refusedPasswordKey(U'"'));
    // 22 is refused while its neighbours 21 and 23 are allowed, so the rule is one exact code and
    // not a range.
    EXPECT_TRUE(refusedPasswordKey(22));
    for (const char32_t allowed : {U',', U'a', U'\'', U'密', char32_t{21}, char32_t{23}}) EXPECT_FALSE(refusedPasswordKey(allowed));
}

TEST(SettingsRules, PanelPicturesChooseByTheirTextAreas) {
    struct Case { int x, y; std::optional<int> option; };
    const Case update[] = {
        {361, 521, 0}, {1119, 739, 0}, {360, 600, std::nullopt}, {1120, 600, std::nullopt}, {1300, 600, std::nullopt},
        {1501, 600, 1}, {2264, 600, 1}, {2641, 600, 2}, {3404, 739, 2}, {3405, 600, std::nullopt},
        {700, 520, std::nullopt}, {700, 740, std::nullopt},
    };
    for (const Case& c : update) EXPECT_EQ(updateOptionAt(c.x, c.y), c.option) << c.x << "," << c.y;
    const Case web[] = {
        {361, 481, 0}, {1334, 679, 0}, {700, 700, std::nullopt}, {700, 721, 1}, {700, 919, 1},
        {700, 961, 2}, {700, 1159, 2}, {700, 1160, std::nullopt}, {1335, 1000, std::nullopt}, {360, 800, std::nullopt},
    };
    for (const Case& c : web) EXPECT_EQ(webPageAt(c.x, c.y), c.option) << c.x << "," << c.y;
}

TEST(SettingsRules, AnimationPlaysZeroThenTenDownToZeroForEver) {
    std::vector<int> frames;
    int counter = 0;
    // Starting from 0, the frames repeat every eleven ticks, so 23 ticks show two full cycles and
    // the first frame of a third.
    for (int i = 0; i < 23; ++i) {
        const AnimationStep s = animationTick(counter);
        frames.push_back(s.frame);
        counter = s.counter;
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

}  // namespace
}  // namespace kestrin::settings
