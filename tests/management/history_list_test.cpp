/*
 * Tests the history list built from BarcodeRow records: a padded listing, prefix filtering by the
 * search boxes, and export as tab text and as HTML for Excel. ListColumns joins three things:
 * which columns are checked, which are in use (columnsInUse(n) for the columns up to n), and the
 * heading captions. Widths are counted in code page 936 bytes by ansiWidth, so a Chinese character
 * takes two places and a Latin letter one.
 */
#include "management/history_list.h"

#include <gtest/gtest.h>

namespace kestrin::management {
namespace {

// The line number is what the filter test reads back to see which records survived.
BarcodeRow row(std::size_t line, std::array<std::string, 7> columns) {
    BarcodeRow r;
    std::copy(columns.begin(), columns.end(), r.fields.begin());
    r.lineNumber = line;
    return r;
}

// All seven columns are checked here, so what a test shows depends only on the columns in use.
const ColumnFlags kAll{true, true, true, true, true, true, true};

// € and the private-use character U+F8F5 each count as one byte here. Text outside the code page
// counts as two.
TEST(HistoryList, WidthCountsCodePage936Bytes) {
    const struct {
        std::string text;
        std::size_t width;
    } cases[] = {
        {"", 0}, {"AB12", 4}, {"条码", 4}, {"A条1", 4}, {"€", 1}, {"\uF8F5", 1},
        {"😀", 2},  // outside the code page: as wide as a Chinese character on screen
    };
    for (const auto& c : cases) EXPECT_EQ(ansiWidth(c.text), c.width) << c.text;
}

// The header comes first and the records follow in reverse display order. Each shown column in use
// is padded to its widest cell plus two: 条码 and C333 are both 4 wide, so 6. That makes every row 4
// × 6 = 24. kinds and names hold each distinct non-empty value once, in display order, so 箱子 is
// listed once and C333's empty name is skipped.
TEST(HistoryList, NewestFirstUnderAHeaderWithColumnsPaddedToTheirWidestCell) {
    const std::vector<BarcodeRow> display{
        row(0, {"A1", "箱子", "红", "", "", "", ""}),
        row(1, {"B22", "袋", "蓝色", "", "", "", ""}),
        row(2, {"C333", "箱子", "", "x", "", "", ""}),
    };
    const ListColumns columns{kAll, columnsInUse(3), kDefaultCaptions};
    const HistoryList list = 排列历史清单(display, columns);
    // Widths: 条码 4 → 6; 种类 4 → 6; 名称 4 → 6; 自订 4 → 6; hidden columns unpadded.
    const std::vector<std::string> expected{
        "条码  种类  名称  自订  ",
        "C333  箱子        x     ",
        "B22   袋    蓝色        ",
        "A1    箱子  红          ",
    };
    EXPECT_EQ(list.rows, expected);
    EXPECT_EQ(list.kinds, (std::vector<std::string>{"箱子", "袋"}));
    EXPECT_EQ(list.names, (std::vector<std::string>{"红", "蓝色"}));
    for (const std::string& r : list.rows) EXPECT_EQ(ansiWidth(r), 24u) << r;
}

// LONGVALUE1 is 10 wide, so its column is 12. In the last case 自订值 is 6 wide against a 4-wide
// heading, so that column is 8. The unchecked barcode column leaves no cell and no heading.
TEST(HistoryList, ColumnsFollowTheirCheckBoxesAndHeadings) {
    const std::vector<BarcodeRow> display{row(0, {"LONGVALUE1", "K", "N", "自订值", "", "", "seven"})};
    const struct {
        const char* what;
        ColumnFlags checked;
        int lastColumn;
        std::vector<std::string> rows;
    } cases[] = {
        {"only the barcode", {true, false, false, false, false, false, false}, 3,
         {"条码        ", "LONGVALUE1  "}},
        {"a checked hidden column shows its data unpadded and without a header",
         {true, false, false, false, false, false, true}, 1, {"条码        ", "LONGVALUE1  seven"}},
        {"an unchecked column in use gives nothing", {false, true, false, true, false, false, false}, 3,
         {"种类  自订    ", "K     自订值  "}},
    };
    for (const auto& c : cases) {
        const HistoryList list = 排列历史清单(display, {c.checked, columnsInUse(c.lastColumn), kDefaultCaptions});
        EXPECT_EQ(list.rows, c.rows) << c.what;
    }
}

// With no records even the header row is left out.
TEST(HistoryList, NothingShownBuildsNothing) {
    const HistoryList list = 排列历史清单({}, {kAll, columnsInUse(3), kDefaultCaptions});
    EXPECT_TRUE(list.rows.empty());
}

// A record is kept only when every non-empty box of a column in use is a prefix of that field,
// compared case by case. The lowercase box x matches only xb, not XA or X. Results keep master
// order. When no such box has text, nothing is kept, even if a column that is not in use holds
// text.
TEST(HistoryList, FilterIsAnAndOfPrefixesOverTheTypedColumnsInUse) {
    const std::vector<BarcodeRow> master{
        row(0, {"123", "XA", "", "", "", "", ""}), row(1, {"124", "YA", "", "", "", "", ""}),
        row(2, {"312", "X", "", "", "", "", ""}),  row(3, {"12", "xb", "", "", "", "", "z"}),
    };
    const struct {
        const char* what;
        BoxTexts boxes;
        int lastColumn;
        std::vector<std::size_t> lines;
    } cases[] = {
        {"barcode 12 and kind X", {"12", "X", "", "", "", "", ""}, 3, {0}},
        {"letter case counts", {"", "x", "", "", "", "", ""}, 3, {3}},
        {"one typed column", {"12", "", "", "", "", "", ""}, 3, {0, 1, 3}},
        {"nothing typed keeps nothing", {}, 3, {}},
        {"a box of a column not in use does not narrow", {"12", "", "", "", "", "", "q"}, 3, {0, 1, 3}},
        {"only text in a column not in use keeps nothing", {"", "", "", "", "", "", "z"}, 3, {}},
        {"no match", {"9", "", "", "", "", "", ""}, 3, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> lines;
        // Collecting line numbers makes the comparison show which records matched, not just how
        // many.
        for (const BarcodeRow& r : 查询筛选(master, c.boxes, columnsInUse(c.lastColumn))) lines.push_back(r.lineNumber);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    const std::vector<BarcodeRow> chinese{row(0, {"1", "红色箱", "", "", "", "", ""}), row(1, {"2", "红", "", "", "", "", ""})};
    // 红色 is a prefix of 红色箱 but not of 红, so one record matches.
    EXPECT_EQ(查询筛选(chinese, {"", "红色", "", "", "", "", ""}, columnsInUse(3)).size(), 1u);
}

// Box 6 counts only once columnsInUse(6) puts it in use. typedValues blanks the boxes of columns
// that are not in use and passes the others through.
TEST(HistoryList, SearchButtonsAndTargetedValuesTakeOnlyColumnsInUse) {
    const BoxTexts boxes{"", "", "", "", "", "", "hidden"};
    EXPECT_FALSE(searchUsable(boxes, columnsInUse(3)));
    EXPECT_TRUE(searchUsable(boxes, columnsInUse(6)));
    EXPECT_EQ(typedValues(boxes, columnsInUse(3))[6], "");
    EXPECT_EQ(typedValues({"A", "B", "", "", "", "", ""}, columnsInUse(1))[1], "B");
}

// Rows end with CR LF and run header first, then newest first. Each checked column except the
// last, column 6, is followed by a tab, so the first case has a trailing tab and the all-seven
// case has exactly six per row.
TEST(HistoryList, ExportTextIsByteExact) {
    const std::vector<BarcodeRow> display{
        row(0, {"A1", "箱", "红", "d3", "d4", "d5", "d6"}),
        row(1, {"B2", "袋", "", "", "", "", "x"}),
    };
    const struct {
        const char* what;
        ColumnFlags checked;
        std::string text;
    } cases[] = {
        {"columns 0 and 1", {true, true, false, false, false, false, false},
         "条码\t种类\t\r\nB2\t袋\t\r\nA1\t箱\t\r\n"},
        {"all seven: six tabs, none trailing", kAll,
         "条码\t种类\t名称\t自订\t自订\t自订\t自订\r\nB2\t袋\t\t\t\t\tx\r\nA1\t箱\t红\td3\td4\td5\td6\r\n"},
        {"column 6 alone", {false, false, false, false, false, false, true}, "自订\r\nx\r\nd6\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(excelText(display, c.checked, kDefaultCaptions), c.text) << c.what;
    // A tab inside a value must not open a cell of its own.
    EXPECT_EQ(excelText(std::vector{row(0, {"A\tB", "", "", "", "", "", ""})}, {true}, kDefaultCaptions),
              "条码\t\r\nA B\t\r\n");
}

// Each cell carries the text-format attributes in cell, so no plain <td> appears. The characters <
// > & " are escaped. In "a  \t b" the tab becomes a blank, giving four blanks: the first stays
// literal and the other three become &#32; so HTML does not fold them.
TEST(HistoryList, ExportHtmlMarksEveryCellAsTextAndEscapesIt) {
    const std::vector<BarcodeRow> display{row(0, {"<b>&\"x\"", "a  \t b", "", "", "", "", ""})};
    const std::string html = excelHtml(display, {true, true, false, false, false, false, false}, kDefaultCaptions);
    const std::string cell = R"(<td sdnum="2052;0;@" style="mso-number-format:'\@'">)";
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr>" + cell + "条码</td>" + cell + "种类</td></tr>"), std::string::npos) << html;
    // Runs of blanks survive HTML's folding of white space; the tab is a blank as in the text.
    EXPECT_NE(html.find("<tr>" + cell + "&lt;b&gt;&amp;&quot;x&quot;</td>" + cell + "a &#32;&#32;&#32;b</td></tr>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("<td>"), std::string::npos);
}

}  // namespace
}  // namespace kestrin::management
