#pragma once
// Dates typed into the input boxes through the date panel 日期选设窗: the text form
// "2013年7月1日" (no leading zeros), the year, month and day lists, and the day stepping of "昨天".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::management {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const Date&) const = default;
};

// The date a text names: at least 8 characters, year "年" month "月" day "日", a real calendar day.
std::optional<Date> readDateText(std::string_view text);
std::string dateText(Date date);
int daysInMonth(int year, int month);
Date dayBefore(Date date);

// The year list: 2005 up to this year + 3, newest first, each followed by "年".
std::vector<std::string> yearItems(int thisYear);
// "1月" to "12月".
std::vector<std::string> monthItems();

struct DayChoice {
    std::vector<std::string> days;  // "1日" to "N日"
    std::string dayText;            // the remembered day when still a valid date, else "日"
};
// `天数查询`: nothing while the year or the month is not chosen (its text is "年" or "月").
std::optional<DayChoice> 天数查询(std::string_view yearText, std::string_view monthText, std::string_view dayText);

// "昨天": the day before the date the box holds, or yesterday when it holds none.
std::string yesterdayFor(std::string_view boxText, Date today);

}  // namespace kestrin::management
