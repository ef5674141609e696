/*
 * Parses and formats the 年月日 date texts, steps back one day, and builds the year, month and day
 * lists of the date panel. readDateText is the shared check: 天数查询 uses it to decide whether to
 * keep a day, and yesterdayFor uses it to pick the date to step from.
 */
#include "management/date_entry.h"

#include <charconv>

#include "common/utf8.h"

namespace kestrin::management {
namespace {

// A whole number without sign or leading blank, then the marker; advances `text`.
std::optional<int> numberBefore(std::string_view& text, std::string_view marker) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A text without digits, such as the placeholder "年", gives nothing.
    if (error != std::errc{} || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (text.substr(0, marker.size()) != marker) return std::nullopt;
    text.remove_prefix(marker.size());
    return value;
}

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 for a month outside 1..12 makes callers reject it, since no day lies in 1..0.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

std::optional<Date> readDateText(std::string_view text) {
    // The shortest text that can pass, "100年1月1日", is 8 characters.
    if (utf8::length(text) < 8) return std::nullopt;
    const auto year = numberBefore(text, "年");
    const auto month = year ? numberBefore(text, "月") : std::nullopt;
    const auto day = month ? numberBefore(text, "日") : std::nullopt;
    // Anything left after 日 rejects the text.
    if (!day || !text.empty()) return std::nullopt;
    if (*year < 100 || *year > 9999 || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    return Date{*year, *month, *day};
}

std::string dateText(Date d) {
    return std::to_string(d.year) + "年" + std::to_string(d.month) + "月" + std::to_string(d.day) + "日";
}

Date dayBefore(Date d) {
    if (d.day > 1) return {d.year, d.month, d.day - 1};
    // Example: 1 March 2024 gives 29 February 2024; 1 January falls through to 31 December of the
    // year before.
    if (d.month > 1) return {d.year, d.month - 1, daysInMonth(d.year, d.month - 1)};
    return {d.year - 1, 12, 31};
}

std::vector<std::string> yearItems(int thisYear) {
    std::vector<std::string> items;
    // For 2013 this lists 2016 down to 2005, twelve items; a year before 2002 gives an empty list.
    for (int y = thisYear + 3; y >= 2005; --y) items.push_back(std::to_string(y) + "年");
    return items;
}

std::vector<std::string> monthItems() {
    std::vector<std::string> items;
    for (int m = 1; m <= 12; ++m) items.push_back(std::to_string(m) + "月");
    return items;
}

std::optional<DayChoice> 天数查询(std::string_view yearText, std::string_view monthText, std::string_view dayText) {
    std::string_view y = yearText;
    std::string_view m = monthText;
    const auto year = numberBefore(y, "年");
    const auto month = numberBefore(m, "月");
    // Each text must be a number followed by exactly its marker. Month 13 is rejected because
    // daysInMonth returns 0.
    if (!year || !month || !y.empty() || !m.empty() || daysInMonth(*year, *month) == 0) return std::nullopt;
    DayChoice choice;
    for (int d = 1; d <= daysInMonth(*year, *month); ++d) choice.days.push_back(std::to_string(d) + "日");
    const std::string date = std::string(yearText) + std::string(monthText) + std::string(dayText);
    // Example: a day of "30日" after switching to 2013年2月 is no real date, so the day falls back to
    // "日".
    choice.dayText = readDateText(date) ? std::string(dayText) : "日";
    return choice;
}

std::string yesterdayFor(std::string_view boxText, Date today) {
    const std::optional<Date> held = readDateText(boxText);
    // Example: a box holding "2013年3月1日" gives "2013年2月28日".
    return dateText(dayBefore(held ? *held : today));
}

}  // namespace kestrin::management
