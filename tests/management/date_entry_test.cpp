/*
 * Tests the date helpers of the record screen. It covers reading texts of the form 2013年7月1日 into
 * a Date and writing one back, stepping back one day, listing the days of a chosen year and month,
 * and the year and month pick lists. Every function is called with its inputs alone, so the cases
 * share no state.
 */
#include "management/date_entry.h"

#include <gtest/gtest.h>

namespace kestrin::management {
namespace {

// A text is read only when it names a real day. 2012 and 2000 have a 29 February and 2013 and 1900
// do not, so a century year leaps only when divisible by 400. A two-digit year, an oversized year,
// a sign, a dash form, a missing 日 or trailing text all give nullopt.
TEST(DateEntry, DateTextsReadOnlyAsRealCalendarDays) {
    const struct {
        const char* text;
        std::optional<Date> date;
    } cases[] = {
        {"2013年7月1日", Date{2013, 7, 1}}, {"2012年2月29日", Date{2012, 2, 29}},
        {"2013年2月29日", std::nullopt},   {"2000年2月29日", Date{2000, 2, 29}},
        {"1900年2月29日", std::nullopt},   {"2013年13月1日", std::nullopt},
        {"2013年7月0日", std::nullopt},    {"2013年7月1", std::nullopt},
        {"2013年7月1日x", std::nullopt},   {"13年1月1日", std::nullopt},
        {"", std::nullopt},                {"2013-07-01", std::nullopt},
        {"2013年-7月1日", std::nullopt},   {"99999999999年1月1日", std::nullopt},
    };
    // Streaming the text names the failing case in the test output.
    for (const auto& c : cases) EXPECT_EQ(readDateText(c.text), c.date) << c.text;
    EXPECT_EQ(dateText({2013, 7, 1}), "2013年7月1日");
}

// An empty or unreadable box falls back to today, so 2026年1月1日 gives 2025年12月31日. Month and year
// borders roll over, as 2013年1月1日 gives 2012年12月31日.
TEST(DateEntry, YesterdayStepsBackFromTheBoxOrFromToday) {
    const Date today{2026, 1, 1};
    const struct {
        const char* box;
        const char* result;
    } cases[] = {
        {"2013年3月1日", "2013年2月28日"}, {"2013年2月28日", "2013年2月27日"}, {"2012年3月1日", "2012年2月29日"},
        {"2013年1月1日", "2012年12月31日"}, {"", "2025年12月31日"}, {"not a date", "2025年12月31日"},
    };
    for (const auto& c : cases) EXPECT_EQ(yesterdayFor(c.box, today), c.result) << c.box;
}

// The chosen day survives only if the new month has it. 29日 stays in February 2012 (29 days) but
// falls back to the bare 日 in February 2013 (28 days), and 31日 likewise in April. A year or month
// that is only its marker gives no list at all.
TEST(DateEntry, DayListFollowsYearAndMonth) {
    const struct {
        const char* year;
        const char* month;
        const char* day;
        std::size_t days;
        const char* kept;
    } cases[] = {
        {"2013年", "2月", "日", 28, "日"},   {"2012年", "2月", "29日", 29, "29日"},
        {"2013年", "2月", "29日", 28, "日"}, {"2013年", "7月", "31日", 31, "31日"},
        {"2013年", "4月", "31日", 30, "日"},
    };
    for (const auto& c : cases) {
        const auto choice = 天数查询(c.year, c.month, c.day);
        ASSERT_TRUE(choice) << c.year << c.month;
        EXPECT_EQ(choice->days.size(), c.days) << c.year << c.month;
        EXPECT_EQ(choice->days.front(), "1日");
        EXPECT_EQ(choice->dayText, c.kept) << c.year << c.month << c.day;
    }
    EXPECT_FALSE(天数查询("年", "2月", "日"));
    EXPECT_FALSE(天数查询("2013年", "月", "日"));
}

// yearItems(2026) runs from three years ahead, 2029, down to 2005: 25 entries, newest first.
TEST(DateEntry, YearsRunFrom2005ToThreeAheadNewestFirst) {
    const auto years = yearItems(2026);
    ASSERT_EQ(years.size(), 2029u - 2005u + 1u);
    EXPECT_EQ(years.front(), "2029年");
    EXPECT_EQ(years.back(), "2005年");
    EXPECT_EQ(monthItems().front(), "1月");
    EXPECT_EQ(monthItems().back(), "12月");
}

}  // namespace
}  // namespace kestrin::management
