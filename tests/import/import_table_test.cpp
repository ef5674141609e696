/*
 * Exercises ImportTable, the grid behind the import window: pasting clipboard text at a cell,
 * reading rows with ClipboardReader, importing a sheet whose first line holds headings, row and
 * column operations, and saving rows into the barcode records file. Each test drives a table
 * through its public calls with a RecordingUi that collects every message and beep, then compares
 * the cells, the row count R and the exact messages. Paste and import fill cells and report their
 * changes in one 修改提示 notice; saving cleans each row again, stops at the first row without barcode
 * or kind before writing, and appends one record line per row. Write failures are played by
 * FailingFileSystem, which lets a set number of calls through before failing.
 */
#include "import/import_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/utf8.h"
#include "storage/storage_test_support.h"
#include "support/recording_ui.h"

namespace kestrin::importing {
namespace {

using kestrin::test::RecordedMessage;
using kestrin::test::RecordingUi;
using storage::testing::cp936;
using storage::testing::FailingFileSystem;
using storage::testing::readBytes;
using storage::testing::TempFolder;

// One cell a test expects, by 0-based row and column, with its text.
struct Expected {
    int row, column;
    std::string text;
};

// Each line gets the end marker, the last one included, so the text ends with a line break.
std::string rows(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
    std::string text;
    for (const auto& line : lines) text += line + std::string(end);
    return text;
}

// Lines prefix0, prefix1 and so on, each ended by CR LF, for counts past the grid's limits.
std::string numberedLines(int count, std::string_view prefix) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(prefix) + std::to_string(i) + "\r\n";
    return text;
}

// Messages are compared whole, icon, title and text, so any change of wording fails the tests that
// expect them.
const RecordedMessage kTooFewToPaste{MessageIcon::Critical, "错误提示", "汇入的资料太少，请多复制几行后进行贴上"};
const RecordedMessage kTooManyPasted{MessageIcon::Information, "过量提示",
                                     "抱歉! 汇入数量一次只能汇入 150 笔，若资料过多请分次进行"};
const RecordedMessage kTooFewToImport{MessageIcon::Critical, "错误提示",
                                      "EXCEL 汇入资料太少，无法进行，请多复制几行后进行汇入"};
const RecordedMessage kNotASpreadsheet{MessageIcon::Critical, "错误提示",
                                       "复制 内的资料并非 EXCEL 格式，请重新复制，EXCEL 表中要汇入的资料"};
const RecordedMessage kTooManyImported{MessageIcon::Information, "过量提示",
                                       "抱歉! 转入数量一次只能转入 150 笔，若资料过多请分次进行"};

// The one message that lists what changed, a line per row.
RecordedMessage changes(const std::vector<std::string>& lines) {
    // The heading comes first and each changed row follows on its own line after a newline.
    std::string text = "请注意下列资料：";
    for (const auto& line : lines) text += "\n" + line;
    return {MessageIcon::Information, "修改提示", text};
}

// One paste: the clipboard text, the cell it is pasted at, the cells it must write and the
// messages it must raise.
struct PasteCase {
    std::string name;
    std::string clipboard;
    Cell at;
    std::vector<Expected> cells;  // checked after the paste; every other cell stays "old"
    std::vector<RecordedMessage> messages;
};

// Every cell starts as "old" so that a paste that writes outside its rectangle shows.
ImportTable filledTable() {
    ImportTable table;
    for (int r = 0; r < kGridRows; ++r) {
        // setCell reaches every row and column of the grid, not only the rows in use, so a write
        // anywhere can be seen.
        for (int c = 0; c < kGridColumns; ++c) table.setCell({r, c}, "old");
    }
    return table;
}

TEST(ImportPaste, FillsTheRectangleAtTheCurrentCellWithinItsBounds) {
    const std::string thirteen = "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12";
    // Ordinary columns keep 30 characters and the barcode column 20, a Chinese character counting
    // one; the notice names the row from 1 and, in parentheses, its barcode cell's text, "old"
    // where the paste left column 0 alone. Columns stop at 6 and rows at 149, a line wider than
    // the grid is cut without swallowing the lines after it, and blank text without a line break
    // is refused as too little.
    const std::vector<PasteCase> cases{
        {"three rows of two cells at (5, 1), trimmed", rows({" a1 \t b1", "a2\tb2 ", "  a3\t   b3  "}), {5, 1},
         {{5, 1, "a1"}, {5, 2, "b1"}, {6, 1, "a2"}, {6, 2, "b2"}, {7, 1, "a3"}, {7, 2, "b3"}}, {}},
        {"without the final line break the same", "x\ty\r\nz\tw", {0, 0},
         {{0, 0, "x"}, {0, 1, "y"}, {1, 0, "z"}, {1, 1, "w"}}, {}},
        {"lines ended by LF alone", "x\ty\nz\tw\n", {0, 0}, {{0, 0, "x"}, {0, 1, "y"}, {1, 0, "z"}, {1, 1, "w"}}, {}},
        {"a cell of 35 characters keeps 30", std::string(35, 'A') + "\r\n", {2, 1}, {{2, 1, std::string(30, 'A')}},
         {changes({"第3笔（old）：种类 超过长度，已截断"})}},
        {"a barcode keeps 20", std::string(25, 'A') + "\r\n", {2, 0}, {{2, 0, std::string(20, 'A')}},
         {changes({"第3笔（" + std::string(20, 'A') + "）：条码 超过长度，已截断"})}},
        {"blanks after the 30th character are no cut", std::string(30, 'A') + "      \r\n", {0, 1},
         {{0, 1, std::string(30, 'A')}}, {}},
        {"Chinese characters count as one each", "条码条码条码条码条码条码条码条码条码条码条码条码条码条码条码条码\r\n", {0, 2},
         {{0, 2, "条码条码条码条码条码条码条码条码条码条码条码条码条码条码条码"}}, {changes({"第1笔（old）：名称 超过长度，已截断"})}},
        {"an empty cell overwrites", "a\t\tc\r\n", {0, 0}, {{0, 0, "a"}, {0, 1, ""}, {0, 2, "c"}}, {}},
        {"a short line leaves its missing cells empty", "a\tb\tc\r\nd\r\n", {0, 0},
         {{0, 0, "a"}, {0, 1, "b"}, {0, 2, "c"}, {1, 0, "d"}, {1, 1, ""}, {1, 2, ""}}, {}},
        {"a seven-column range fills the seven columns", "0\t1\t2\t3\t4\t5\t6\r\n", {0, 0},
         {{0, 0, "0"}, {0, 1, "1"}, {0, 2, "2"}, {0, 3, "3"}, {0, 4, "4"}, {0, 5, "5"}, {0, 6, "6"}}, {}},
        {"no column past 6, and the user is told", "0\t1\t2\t3\t4\t5\t6\r\n", {0, 2},
         {{0, 2, "0"}, {0, 3, "1"}, {0, 4, "2"}, {0, 5, "3"}, {0, 6, "4"}},
         {changes({"复制的资料有 7 栏，从第 3 栏贴上只放得下 5 栏，其余没有贴上"})}},
        {"no row past 149, and the user is told", "a\r\nb\r\nc\r\n", {148, 0}, {{148, 0, "a"}, {149, 0, "b"}},
         {changes({"表格只到第 150 笔，复制的第 3 行起没有贴上"})}},
        {"a line wider than the grid is read on to the lines after it",
         "a\tb\r\n" + thirteen + "\r\nlater\tline\r\n", {0, 0},
         {{0, 0, "a"}, {0, 1, "b"}, {0, 2, ""}, {0, 3, ""}, {0, 4, ""}, {0, 5, ""}, {0, 6, ""},
          {1, 0, "0"}, {1, 1, "1"}, {1, 2, "2"}, {1, 3, "3"}, {1, 4, "4"}, {1, 5, "5"}, {1, 6, "6"},
          {2, 0, "later"}, {2, 1, "line"}, {2, 2, ""}, {2, 3, ""}, {2, 4, ""}, {2, 5, ""}, {2, 6, ""}},
         {changes({"复制的资料有 13 栏，从第 1 栏贴上只放得下 7 栏，其余没有贴上"})}},
        {"a quoted cell with a line break stays one cell of its row",
         "B1\t\"red\nbig\"\tN1\r\nB2\tK2\tN2\r\n", {0, 0},
         {{0, 0, "B1"}, {0, 1, "red big"}, {0, 2, "N1"}, {1, 0, "B2"}, {1, 1, "K2"}, {1, 2, "N2"}},
         {changes({"第1笔（B1）：种类 换行或定位字元改为空白"})}},
        {"one blank line is too little", "    ", {0, 0}, {}, {kTooFewToPaste}},
        {"a blank line with its line break is one empty cell", "    \r\n", {0, 0}, {{0, 0, ""}}, {}},
        {"nothing at all does nothing", "", {0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportTable table = filledTable();
        RecordingUi ui;
        table.paste(c.clipboard, c.at, ui);
        EXPECT_EQ(ui.messages, c.messages);
        // A paste writes cells only; the row count stays at the 1 a new table has.
        EXPECT_EQ(table.rows(), 1);
        // Every cell of the grid is checked, so a write outside the pasted rectangle shows as a
        // lost "old".
        for (int r = 0; r < kGridRows; ++r) {
            for (int col = 0; col < kGridColumns; ++col) {
                std::string expected = "old";
                for (const auto& e : c.cells) {
                    if (e.row == r && e.column == col) expected = e.text;
                }
                ASSERT_EQ(table.cell(r, col), expected) << "cell (" << r << ", " << col << ")";
            }
        }
    }
}

TEST(ImportPaste, TwoHundredLinesTakeTheFirst150FromTheCurrentRowOn) {
    // From row 100 the grid's end cuts the paste before the 150 lines do: the user learns
    // which line was the first left out.
    const std::vector<std::pair<int, RecordedMessage>> cases{
        {0, kTooManyPasted}, {100, changes({"表格只到第 150 笔，复制的第 51 行起没有贴上"})}};
    // From row 0 the paste stops at 150 lines with the count notice; from row 100 the grid's last
    // row, 149, is reached after 50 lines, so the 51st is the first left out.
    for (const auto& [startRow, message] : cases) {
        SCOPED_TRACE(startRow);
        ImportTable table = filledTable();
        RecordingUi ui;
        ASSERT_TRUE(table.paste(numberedLines(200, "L"), {startRow, 0}, ui));
        EXPECT_EQ(ui.messages, std::vector{message});
        for (int r = startRow; r <= 149; ++r) ASSERT_EQ(table.cell(r, 0), "L" + std::to_string(r - startRow));
        // Row 150 lies past the paste and keeps its text.
        EXPECT_EQ(table.cell(150, 0), "old");
        EXPECT_EQ(table.cell(startRow, 1), "old");  // one cell per line: one column written
    }
}

// Reads every row of a text, each cell's text (up to `keep` cells a row).
std::vector<std::vector<std::string>> readAll(std::string_view text, std::size_t keep = 12) {
    // next(keep) returns one row per call until atEnd; cells beyond keep are read over but not
    // returned.
    ClipboardReader reader(text);
    std::vector<std::vector<std::string>> rows;
    while (!reader.atEnd()) {
        std::vector<std::string> cells;
        for (const auto& cell : reader.next(keep).cells) cells.push_back(cell.text);
        rows.push_back(cells);
    }
    return rows;
}

// Unquoted text is split at tabs and at CR LF, LF or a lone CR; the cases pin when an opening
// quote starts a quoted cell and when it stays plain text, and inside a quoted cell a line break,
// CR LF or tab becomes one blank and a doubled quote one quote.
TEST(ImportParse, ReadsRowsAsSpreadsheetsWriteThem) {
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        std::string name;
        std::string text;
        Rows rows;
    };
    const std::vector<Case> cases{
        {"tabs part cells, CR LF parts rows", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"LF alone and a lone CR end a row too", "a\nb\rc", {{"a"}, {"b"}, {"c"}}},
        {"blanks around a cell go, tabs make empty cells", "  \ta b \t c  ", {{"", "a b", "c"}}},
        {"a blank last line is no row, an empty middle line is", "a\r\n\r\nb\r\n   ", {{"a"}, {""}, {"b"}}},
        {"a quoted line break is one blank", "\"red\nbig\"\tx\r\ny\r\n", {{"red big", "x"}, {"y"}}},
        {"a quoted CR LF is one blank too", "\"red\r\nbig\"\r\n", {{"red big"}}},
        {"a quoted tab is a blank, not a new cell", "\"a\tb\"\tc\r\n", {{"a b", "c"}}},
        {"a doubled quote inside quotes is one quote", "\"say \"\"hi\"\"\nnow\"\r\n", {{"say \"hi\" now"}}},
        {"an empty quoted cell", "\"\"\tb\r\n", {{"", "b"}}},
        {"a quote inside a plain cell stays", "say \"hi\"\tb\r\n", {{"say \"hi\"", "b"}}},
        // LibreOffice quotes only values with tabs or line breaks: a value that starts with a
        // quote comes plain, and its quote is no quoting.
        {"a plain cell starting with a quote", "\"q\tx\r\n\"red\nbig\"\r\n", {{"\"q", "x"}, {"red big"}}},
        {"a quote closed before other text is plain", "\"hi\" there\tx\r\n", {{"\"hi\" there", "x"}}},
        {"a quote never closed is plain, and so are the quotes after it", "a\t\"open\r\nb\t\"c\r\n",
         {{"a", "\"open"}, {"b", "\"c"}}},
        {"cells past `keep` are read over", "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\r\nnext\r\n",
         {{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, {"next"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(readAll(c.text), c.rows) << c.name;
}

TEST(ImportParse, TellsWhatACellLostAndHowWideItsLineWas) {
    // Five cells on the first line: 40 x, a quoted break, 29 y and two empty cells after the
    // trailing tabs; only three are kept.
    const std::string text = std::string(40, 'x') + "\t\"a\nb\"\t" + std::string(29, 'y') + "\t\t\r\nz";
    ClipboardReader reader(text);
    const ClipboardRow row = reader.next(3);
    // The width counts all five cells, kept or not.
    EXPECT_EQ(row.width, 5u);
    EXPECT_TRUE(row.endedByLineBreak);
    ASSERT_EQ(row.cells.size(), 3u);
    // Of the two flags, the first is set on the 40-character cell cut to 30 and the second on the
    // cell whose line break became a blank; the 29-character cell sets neither.
    EXPECT_EQ(row.cells[0], (ClipboardCell{std::string(30, 'x'), true, false}));
    EXPECT_EQ(row.cells[1], (ClipboardCell{"a b", false, true}));
    EXPECT_EQ(row.cells[2], (ClipboardCell{std::string(29, 'y'), false, false}));
    // The last line, z, ends the text without a line break.
    const ClipboardRow last = reader.next(3);
    EXPECT_FALSE(last.endedByLineBreak);
    EXPECT_TRUE(reader.atEnd());
    // Stray UTF-8 continuation bytes count one character each, as everywhere in the program.
    const std::string stray = "a" + std::string(40, '\x83');
    ClipboardReader strayReader(stray);
    const ClipboardCell cut = strayReader.next(1).cells.front();
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(utf8::length(cut.text), storage::kValueLimit);
}

// Hundreds of megabytes on the clipboard cost no more than the grid's rows: the paste reads
// 150 rows of 7 cells of 30 characters, however long the lines are.
TEST(ImportParse, AHugeClipboardIsCutAtTheGridsRows) {
    // Two 16 MiB cells pasted at column 1 are each cut to 30 characters; the notice has no
    // parentheses because the row's barcode cell, column 0, is empty in this fresh table.
    const std::string hugeCell(16 << 20, 'Z');
    ImportTable table;
    RecordingUi ui;
    ASSERT_TRUE(table.paste(hugeCell + "\t" + hugeCell + "\r\nnext\r\n", {0, 1}, ui));
    EXPECT_EQ(table.cell(0, 1), std::string(30, 'Z'));
    EXPECT_EQ(table.cell(0, 2), std::string(30, 'Z'));
    EXPECT_EQ(table.cell(1, 1), "next");
    EXPECT_EQ(ui.messages, std::vector{changes({"第1笔：种类 超过长度，已截断；名称 超过长度，已截断"})});

    std::string millionRows;
    // A million lines still yield only 150 rows and the count notice.
    for (int i = 0; i < 1'000'000; ++i) millionRows += "R\t" + std::to_string(i) + "\r\n";
    ui.clear();
    ASSERT_TRUE(table.paste(millionRows, {0, 0}, ui));
    EXPECT_EQ(ui.messages, std::vector{kTooManyPasted});
    EXPECT_EQ(table.cell(149, 1), "149");

    // Headings at the right end of the widest sheet; a data line runs on far past them.
    const std::string wideSheet(kSheetColumns - 3, '\t');
    ui.clear();
    // The headings sit after kSheetColumns - 3 tabs; the data line's million trailing tabs run far
    // past the sheet's width, yet the import reports nothing.
    ASSERT_TRUE(table.importSpreadsheet(wideSheet + "条码\t种类\r\n" + wideSheet + "B\tK" + std::string(1'000'000, '\t'), ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(table.cell(0, 0), "B");
    EXPECT_EQ(table.cell(0, 1), "K");
}

TEST(ImportParse, LibreOfficesOwnFlavourIsReadAsUtf16) {
    // What LibreOffice puts on the X clipboard: UTF-16 in the machine's order, no byte order
    // mark, the multi-line value quoted.
    const std::u16string sheet = u"条码\t种类\n\"A1\"\t\"red\nbig 𠀀\"\n";
    // The bytes of the UTF-16 string in the machine's own order, two per code unit, with no byte
    // order mark.
    const std::string bytes(reinterpret_cast<const char*>(sheet.data()), sheet.size() * 2);
    EXPECT_EQ(textOfLibreOfficeFlavour(bytes), "条码\t种类\n\"A1\"\t\"red\nbig 𠀀\"\n");
    // A leading byte order mark is dropped; the next check gives the opposite mark and pins what a
    // lone surrogate turns into.
    EXPECT_EQ(textOfLibreOfficeFlavour("\xFF\xFE" + bytes), "条码\t种类\n\"A1\"\t\"red\nbig 𠀀\"\n");
    EXPECT_EQ(textOfLibreOfficeFlavour(std::string("\xFE\xFF\x00\x41\xD8\x3D", 6)), "A\xEF\xBF\xBD");  // a lone surrogate
    // Text that already is UTF-8 comes back unchanged.
    EXPECT_EQ(textOfLibreOfficeFlavour("条码\t种类\r\n"), "条码\t种类\r\n");  // already UTF-8
}

// One import case; rows is the row count expected afterwards.
struct ImportCase {
    std::string name;
    std::string clipboard;
    int rows;                     // R afterwards
    std::vector<Expected> cells;  // checked; every other cell is empty (or "old" when refused)
    std::vector<RecordedMessage> messages;
};

TEST(ImportSpreadsheet, MatchesHeadingsToCaptionsAndSizesTheGrid) {
    // Headings are matched to captions after trimming, exactly and case-sensitively, in any order
    // and in any column of a sheet wider than the grid. Three data lines give R = 3, one gives 2
    // and the heading alone 1; a refusal leaves the grid as it was, with its message.
    const std::vector<ImportCase> cases{
        {"headings in any order; one matching nothing is ignored",
         rows({"名称\t条码\t备注\t种类", "N1\tB1\tX\tK1", "N2\tB2\tX\tK2", "N3\t B3 \tX\tK3"}), 3,
         {{0, 0, "B1"}, {0, 1, "K1"}, {0, 2, "N1"}, {1, 0, "B2"}, {1, 1, "K2"}, {1, 2, "N2"},
          {2, 0, "B3"}, {2, 1, "K3"}, {2, 2, "N3"}}, {}},
        {"headings are trimmed and matched exactly", rows({" 条码 \t 种类\t名称 ", "B\tK\tN"}), 2, {{0, 0, "B"}, {0, 1, "K"}, {0, 2, "N"}}, {}},
        {"case counts", rows({"条码\tKind", "B\tK", "C\tL", "D\tM"}), 3, {{0, 0, "B"}, {1, 0, "C"}, {2, 0, "D"}}, {}},
        {"a heading and one data line leave a second, empty row", rows({"条码\t种类", "B\tK"}), 2,
         {{0, 0, "B"}, {0, 1, "K"}}, {}},
        {"a heading line alone empties the grid", rows({"条码\t种类"}), 1, {}, {}},
        {"text without a line break is refused", "条码\t种类", 1, {}, {kTooFewToImport}},
        {"a heading line without a tab is refused", rows({"条码", "B", "C"}), 1, {}, {kNotASpreadsheet}},
        {"a heading line of blanks and no tab is refused", rows({"   ", "B\tK"}), 1, {}, {kNotASpreadsheet}},
        {"headings in columns I to K of an eleven-column sheet",
         rows({"a\tb\tc\td\te\tf\tg\th\t条码\t种类\t名称", "1\t2\t3\t4\t5\t6\t7\t8\tB1\tK1\tN1", "\t\t\t\t\t\t\t\tB2\tK2\tN2"}), 2,
         {{0, 0, "B1"}, {0, 1, "K1"}, {0, 2, "N1"}, {1, 0, "B2"}, {1, 1, "K2"}, {1, 2, "N2"}}, {}},
        {"a sheet wider than twelve columns",
         rows({"0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t种类\t条码", "\t\t\t\t\t\t\t\t\t\t\t\t\tK\tB\tpast"}), 2,
         {{0, 0, "B"}, {0, 1, "K"}}, {}},
        {"headings that match no caption are refused, saying so", rows({"Code\tKind", "B\tK"}), 1, {},
         {{MessageIcon::Critical, "错误提示", "复制的资料第一行没有表格的栏位标题，请在第一行写上 【条码】【种类】【名称】【自订】 等标题后重新复制"}}},
        {"a quoted two-line value stays in its row",
         "条码\t种类\t名称\r\nB1\t\"red\r\nbig\"\tN1\r\nB2\tK2\tN2\r\n", 2,
         {{0, 0, "B1"}, {0, 1, "red big"}, {0, 2, "N1"}, {1, 0, "B2"}, {1, 1, "K2"}, {1, 2, "N2"}},
         {changes({"第1笔（B1）：种类 换行或定位字元改为空白"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportTable table = filledTable();
        RecordingUi ui;
        const bool taken = table.importSpreadsheet(c.clipboard, ui);
        // An import is taken when it raises no message or only the 修改提示 notice of changes; any
        // other first message means a refusal.
        EXPECT_EQ(taken, c.messages.empty() || c.messages.front().title == "修改提示");
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_EQ(table.rows(), c.rows);
        for (int r = 0; r < kGridRows; ++r) {
            for (int col = 0; col < kGridColumns; ++col) {
                // A taken import clears every cell it does not fill; a refused one leaves every
                // "old".
                std::string expected = taken ? "" : "old";
                for (const auto& e : c.cells) {
                    if (e.row == r && e.column == col) expected = e.text;
                }
                ASSERT_EQ(table.cell(r, col), expected) << "cell (" << r << ", " << col << ")";
            }
        }
    }
}

TEST(ImportSpreadsheet, TakesAtMost150DataLinesWithTheNotice) {
    ImportTable table;
    RecordingUi ui;
    ASSERT_TRUE(table.importSpreadsheet("条码\t种类\r\n" + numberedLines(160, "B"), ui));
    EXPECT_EQ(ui.messages, std::vector{kTooManyImported});
    EXPECT_EQ(table.rows(), 150);
    EXPECT_EQ(table.cell(0, 0), "B0");
    EXPECT_EQ(table.cell(149, 0), "B149");  // the 150th data line is taken too
    EXPECT_EQ(table.cell(150, 0), "");
}

TEST(ImportSpreadsheet, CaptionsAndColumnCountComeFromTheSettings) {
    // Seven captions from the settings, with 颜色 at columns 3 and 4.
    const storage::ColumnCaptions captions{"编号", "类", "品名", "颜色", "颜色", "尺寸", "产地"};
    ImportTable table(6, captions);
    EXPECT_EQ(table.columns(), 6);
    RecordingUi ui;
    // One "颜色" heading fills the first of the two "颜色" columns; 产地 is column 6, beyond
    // C = 6; 尺寸 is column 5, shown.
    ASSERT_TRUE(table.importSpreadsheet(rows({"产地\t颜色\t编号\t尺寸\t类", "P\t红\t1\tL\tA", "Q\t蓝\t2\tM\tB"}), ui));
    EXPECT_EQ(table.rows(), 2);
    EXPECT_EQ(table.cell(0, 0), "1");
    EXPECT_EQ(table.cell(0, 1), "A");
    EXPECT_EQ(table.cell(0, 3), "红");
    EXPECT_EQ(table.cell(0, 4), "");
    EXPECT_EQ(table.cell(1, 5), "M");
    EXPECT_EQ(table.cell(0, 6), "");
    // The column count is kept within 1 to 7 whatever the settings say.
    EXPECT_EQ(ImportTable(12, std::nullopt).columns(), 7);
    EXPECT_EQ(ImportTable(0, std::nullopt).columns(), 1);
    EXPECT_EQ(ImportTable().caption(1), "种类");
}

// What the management window's export puts on the clipboard comes back into the same columns:
// its heading names the four user columns "自订" each.
TEST(ImportSpreadsheet, RepeatedHeadingsFillTheirColumnsInOrder) {
    ImportTable table(7, std::nullopt);
    RecordingUi ui;
    // The four 自订 headings fill columns 3 to 6 in order, and values that look like numbers or
    // formulas are kept as written.
    ASSERT_TRUE(table.importSpreadsheet(
        rows({"条码\t种类\t名称\t自订\t自订\t自订\t自订", "-5\tD\t-0\t+1\t(1)\t1 2\t'abc"}), ui));
    EXPECT_TRUE(ui.messages.empty());
    const std::vector<std::string> expected{"-5", "D", "-0", "+1", "(1)", "1 2", "'abc"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(table.cell(0, c), expected[static_cast<std::size_t>(c)]) << c;
    // Fewer headings than columns of that caption: the first ones are filled.
    ASSERT_TRUE(table.importSpreadsheet(rows({"自订\t条码\t自订", "u1\tB\tu2"}), ui));
    EXPECT_EQ(table.cell(0, 3), "u1");
    EXPECT_EQ(table.cell(0, 4), "u2");
    EXPECT_EQ(table.cell(0, 5), "");
}

TEST(ImportTableClear, ClearAllEmptiesEveryCellAndBeepsKeepingRowCount) {
    ImportTable table = filledTable();
    // Seven rows in use; clearAll empties every cell, beeps once and leaves R at 7.
    table.setRows(7);
    RecordingUi ui;
    table.clearAll(ui);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(table.rows(), 7);
    EXPECT_EQ(table.grid(), CellGrid());
}

// A 4 x 3 grid (R = 4, C = 4 shown) whose cells read "rc", plus a pasted cell in hidden column 4.
ImportTable smallTable() {
    // Four rows in use; each cell of columns 0 to 4 holds its row and column digits, e.g. row 2,
    // column 1 holds "21", and column 4 lies past the shown columns.
    ImportTable table;
    table.setRows(4);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) table.setCell({r, c}, std::to_string(r) + std::to_string(c));
    }
    return table;
}

// Texts of columns 0 to 4 of one row, hidden column 4 included.
std::vector<std::string> rowTexts(const ImportTable& table, int row) {
    std::vector<std::string> texts;
    for (int c = 0; c < 5; ++c) texts.push_back(table.cell(row, c));
    return texts;
}

TEST(ImportOperations, OffersOnlyTheEntriesThatCanAct) {
    using enum Operation;
    struct Case {
        Mark mark;
        int index, rows;
        std::vector<Operation> offered;
    };
    // The entries offered depend on the mark kind, its index and R: with one row left there is no
    // deletion, the first row or column has no move up or left, and the last row in use or last
    // shown column has no move down or right.
    const std::vector<Case> cases{
        {Mark::Row, 0, 1, {Clear}},                          // the last remaining row is not deleted
        {Mark::Row, 0, 4, {DeleteRow, Clear, MoveDown}},      // first row: no move up
        {Mark::Row, 2, 4, {DeleteRow, Clear, MoveUp, MoveDown}},
        {Mark::Row, 3, 4, {DeleteRow, Clear, MoveUp}},        // last row in use: no move down
        {Mark::Column, 0, 4, {Clear, MoveRight}},
        {Mark::Column, 2, 4, {Clear, MoveLeft, MoveRight}},
        {Mark::Column, 3, 4, {Clear, MoveLeft}},              // last shown column: no move right
    };
    for (const auto& c : cases) {
        ImportTable table;
        table.setRows(c.rows);
        EXPECT_EQ(offeredOperations(c.mark, c.index, table), c.offered) << c.index << " of " << c.rows;
    }
    ImportTable table = smallTable();
    // perform refuses an operation not offered, a row entry on a column mark included, and leaves
    // the grid unchanged.
    EXPECT_FALSE(perform(table, Mark::Row, 0, MoveUp));
    EXPECT_FALSE(perform(table, Mark::Column, 1, MoveUp));  // a row entry on a column mark
    EXPECT_FALSE(perform(table, Mark::Column, 3, MoveRight));
    EXPECT_EQ(table.grid(), smallTable().grid());
    EXPECT_EQ(operationHint(Mark::Row, Clear), "清除 整行资料内容");
    EXPECT_EQ(operationHint(Mark::Column, Clear), "清除 整列资料内容");
    EXPECT_EQ(operationHint(Mark::Row, DeleteRow), "删除 整行资料移除不用");
    EXPECT_EQ(operationHint(Mark::Column, MoveRight), "整行 资料往 (→) 右移动");
}

TEST(ImportOperations, RowsMoveWholeAndColumnsWithinTheRowsInUse) {
    using enum Operation;
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        std::string name;
        Mark mark;
        int index;
        Operation operation;
        int rowsAfter;
        Rows texts;  // rows 0..3, columns 0..4
    };
    const std::vector<std::string> empty(5, "");
    const std::vector<Case> cases{
        {"delete row 1: the rows below close up, hidden cell included", Mark::Row, 1, DeleteRow, 3,
         {{"00", "01", "02", "03", "04"}, {"20", "21", "22", "23", "24"}, {"30", "31", "32", "33", "34"}, empty}},
        {"delete the last row", Mark::Row, 3, DeleteRow, 3,
         {{"00", "01", "02", "03", "04"}, {"10", "11", "12", "13", "14"}, {"20", "21", "22", "23", "24"}, empty}},
        {"clear row 2", Mark::Row, 2, Clear, 4,
         {{"00", "01", "02", "03", "04"}, {"10", "11", "12", "13", "14"}, empty, {"30", "31", "32", "33", "34"}}},
        {"move row 1 up", Mark::Row, 1, MoveUp, 4,
         {{"10", "11", "12", "13", "14"}, {"00", "01", "02", "03", "04"}, {"20", "21", "22", "23", "24"},
          {"30", "31", "32", "33", "34"}}},
        {"move row 2 down", Mark::Row, 2, MoveDown, 4,
         {{"00", "01", "02", "03", "04"}, {"10", "11", "12", "13", "14"}, {"30", "31", "32", "33", "34"},
          {"20", "21", "22", "23", "24"}}},
        {"clear column 1", Mark::Column, 1, Clear, 4,
         {{"00", "", "02", "03", "04"}, {"10", "", "12", "13", "14"}, {"20", "", "22", "23", "24"}, {"30", "", "32", "33", "34"}}},
        {"move column 2 left", Mark::Column, 2, MoveLeft, 4,
         {{"00", "02", "01", "03", "04"}, {"10", "12", "11", "13", "14"}, {"20", "22", "21", "23", "24"},
          {"30", "32", "31", "33", "34"}}},
        {"move column 0 right", Mark::Column, 0, MoveRight, 4,
         {{"01", "00", "02", "03", "04"}, {"11", "10", "12", "13", "14"}, {"21", "20", "22", "23", "24"},
          {"31", "30", "32", "33", "34"}}},
    };
    // Each case starts from smallTable: row moves swap whole rows, hidden column 4 included,
    // column moves leave column 4 alone, and deleting a row lowers R by one and leaves row 3
    // empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportTable table = smallTable();
        // Row 5 lies below R = 4; no operation moves it, not even the deletion that closes up the
        // rows above it.
        table.setCell({5, 0}, "below");  // a pasted row below R stays where it is
        ASSERT_TRUE(perform(table, c.mark, c.index, c.operation));
        EXPECT_EQ(table.rows(), c.rowsAfter);
        for (int r = 0; r < 4; ++r) EXPECT_EQ(rowTexts(table, r), c.texts[static_cast<std::size_t>(r)]) << "row " << r;
        EXPECT_EQ(table.cell(5, 0), "below");
    }
}

// Saving: the file's bytes are checked exactly.
class ImportSave : public ::testing::Test {
protected:
    std::filesystem::path file() const { return storage::barcodeRecordsFilePath(folder.path()); }
    // Builds one record line as saved: twelve quoted fields, the first five from the arguments and
    // seven empty, then ,1 and CR LF.
    static std::string line(std::string_view barcode, std::string_view kind, std::string_view name = "",
                            std::string_view column3 = "", std::string_view column4 = "") {
        std::string out = "\"" + std::string(barcode) + "\",\"" + std::string(kind) + "\",\"" + std::string(name) +
                          "\",\"" + std::string(column3) + "\",\"" + std::string(column4) + "\"";
        for (int i = 5; i < 12; ++i) out += ",\"\"";
        return out + ",1\r\n";
    }
    // Opens the records file in the test's folder with the fixture's RecordingUi, through the real
    // file system unless a failing one is given.
    SaveResult save(ImportTable& table, storage::FileSystem& files = storage::realFileSystem()) {
        storage::BarcodeRecordsFile records(folder.path(), ui, files);
        return saveRows(table, records, ui);
    }

    TempFolder folder;
    RecordingUi ui;
};

TEST_F(ImportSave, TenCompleteRowsAreAppendedAndTheGridEmptied) {
    // An existing record line, in cp936, is kept and the new lines are appended after it.
    storage::testing::writeBytes(file(), cp936(line("OLD", "旧")));
    ImportTable table;
    table.setRows(10);
    std::string expected = line("OLD", "旧");
    std::vector<std::string> changed;
    // Each row's barcode and kind carry blanks that are trimmed without notice, while its name and
    // column 3 lose their quote, comma and star, each such loss listed.
    for (int r = 0; r < 10; ++r) {
        const std::string n = std::to_string(r);
        table.setCell({r, 0}, " A-" + n + " ");
        table.setCell({r, 1}, "  种类" + n + " ");
        table.setCell({r, 2}, "名,称\"" + n);
        table.setCell({r, 3}, "★自订");
        expected += line("A-" + n, "种类" + n, "名称" + n, "自订");
        changed.push_back("第" + std::to_string(r + 1) + "笔（A-" + n + "）：名称 去除引号、逗号或★；自订 去除引号、逗号或★");
    }
    // Saved with no faulty cell and 10 rows written; the grid is emptied but R stays 10.
    EXPECT_EQ(save(table), (SaveResult{SaveEnd::Saved, {}, 10}));
    EXPECT_EQ(readBytes(file()), cp936(expected));
    EXPECT_EQ(ui.messages, std::vector{changes(changed)});
    EXPECT_EQ(table.rows(), 10);
    EXPECT_EQ(table.grid(), CellGrid());
}

TEST_F(ImportSave, ARowWithoutBarcodeOrKindStopsTheSaveBeforeAnythingIsWritten) {
    struct Case {
        std::string name;
        int row;           // the faulty row (0-based)
        Cell faulty;       // the cell cleaned empty
        std::string text;  // what it holds
        RecordedMessage message;
    };
    // The kind " , " counts as empty once its comma and blanks are gone.
    const std::vector<Case> cases{
        {"row 4 lacks its kind", 3, {3, 1}, "", {MessageIcon::Warning, "错误提示", "表格中的：第4笔【种类必须输入】"}},
        {"a kind of only a comma and blanks", 3, {3, 1}, " , ", {MessageIcon::Warning, "错误提示", "表格中的：第4笔【种类必须输入】"}},
        {"row 2 lacks its barcode", 1, {1, 0}, "", {MessageIcon::Warning, "错误提示", "表格中的：第2笔【条码必须输入】"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        ImportTable table;
        // Five rows whose kind " K, " is cleaned to "K" when the row is checked.
        table.setRows(5);
        for (int r = 0; r < 5; ++r) {
            table.setCell({r, 0}, "B" + std::to_string(r));
            table.setCell({r, 1}, " K, ");
        }
        table.setCell(c.faulty, c.text);
        // Refused at the faulty cell, with nothing written.
        EXPECT_EQ(save(table), (SaveResult{SaveEnd::Refused, c.faulty, 0}));
        // The kinds' commas were dropped in the rows checked: listed first, then the refusal.
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].title, "修改提示");
        EXPECT_EQ(ui.messages[1], c.message);
        EXPECT_FALSE(std::filesystem::exists(file()));
        EXPECT_EQ(table.cell(0, 1), "K");       // rows checked before it keep their cleaning
        EXPECT_EQ(table.cell(4, 1), " K, ");    // rows after it were not reached
    }
}

TEST_F(ImportSave, TheKindMessageNamesTheCaptionOfColumnOne) {
    // Column 1's caption from the settings, 类别, is the one the refusal names.
    ImportTable table(3, storage::ColumnCaptions{"编号", "类别", "品名", "a", "b", "c", "d"});
    table.setCell({0, 0}, "X");
    // Row 1 has a barcode but no kind; nothing was cleaned, so the refusal is the only message.
    EXPECT_EQ(save(table).end, SaveEnd::Refused);
    const RecordedMessage expected{MessageIcon::Warning, "错误提示", "表格中的：第1笔【类别必须输入】"};
    EXPECT_EQ(ui.messages, std::vector{expected});
}

TEST_F(ImportSave, ABarcodeLosesWhatCode39CannotHoldAndTheSaveGoesOn) {
    ImportTable table;
    table.setRows(2);
    table.setCell({0, 0}, " ab*1 2 ");  // trimmed; a blank inside is a Code 39 character
    table.setCell({0, 1}, "K");
    // Row 2's barcode has no character Code 39 can hold, so cleaning leaves it empty.
    table.setCell({1, 0}, "条码");
    table.setCell({1, 1}, "K");
    // Row 1 is saved clean, but row 2, left without a barcode, refuses the whole save.
    EXPECT_EQ(save(table).end, SaveEnd::Refused);  // row 2 is left with no barcode at all
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               changes({"第1笔（ab1 2）：条码 去除条码不能使用的文字", "第2笔：条码 去除条码不能使用的文字"}),
                               {MessageIcon::Warning, "错误提示", "表格中的：第2笔【条码必须输入】"}}));
    // The asterisk is dropped; the lowercase letters and the inner blank stay.
    EXPECT_EQ(table.cell(0, 0), "ab1 2");
}

TEST_F(ImportSave, ValuesAreCutToTheBoxLimitsAndCharactersOutsideGbkKeptButNamed) {
    ImportTable table;
    table.setRows(3);
    // A 25-character barcode is cut to 20 and a 40-character name to 30, both listed in row 1's
    // notice.
    table.setCell({0, 0}, "  " + std::string(25, 'B') + "  ");
    table.setCell({0, 1}, "K");
    table.setCell({0, 2}, std::string(40, 'N'));
    table.setCell({1, 0}, "B2");
    table.setCell({1, 1}, "K");
    // The emoji lies outside GBK; it is kept in the file and named in the notice.
    table.setCell({1, 2}, "名😀");
    table.setCell({2, 0}, " B3");  // trimmed only: nothing to tell
    table.setCell({2, 1}, "K");
    EXPECT_EQ(save(table).end, SaveEnd::Saved);
    EXPECT_EQ(readBytes(file()), cp936(line(std::string(20, 'B'), "K", std::string(30, 'N')) + line("B2", "K", "名😀") +
                                       line("B3", "K")));
    EXPECT_EQ(ui.messages, std::vector{changes({"第1笔（" + std::string(20, 'B') + "）：条码 超过长度，已截断；名称 超过长度，已截断",
                                                "第2笔（B2）：名称 含有 GBK 以外的文字（已保留，但有些程式读不出来）"})});
}

TEST_F(ImportSave, EmptyRowsArePassedOver) {
    ImportTable table;
    table.setRows(5);
    table.setCell({0, 0}, "B0");
    table.setCell({0, 1}, "K");
    table.setCell({1, 1}, "   ");  // blanks only: empty
    table.setCell({2, 0}, "B2");
    table.setCell({2, 1}, "K");
    // Row 1, whose only text is blanks, and rows 3 and 4 write nothing; 2 records are saved.
    EXPECT_EQ(save(table), (SaveResult{SaveEnd::Saved, {}, 2}));
    EXPECT_EQ(readBytes(file()), cp936(line("B0", "K") + line("B2", "K")));
    EXPECT_TRUE(ui.messages.empty());
    // A grid with nothing in it at all is refused at its first row.
    EXPECT_EQ(save(table), (SaveResult{SaveEnd::Refused, {0, 0}, 0}));
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Warning, "错误提示", "表格中的：第1笔【条码必须输入】"}}));
}

TEST_F(ImportSave, PastedCellsOfColumnsNotShownCannotBreakARecordLine) {
    ImportTable table;  // C = 4: column 4 is not shown, but a paste reaches it
    // Column 4 is not shown, yet the paste writes the fifth cell there.
    ASSERT_TRUE(table.paste("B\tK\tN\tU\t4\",4★\r\n", {0, 0}, ui));
    EXPECT_EQ(table.cell(0, 4), "4\",4★");
    EXPECT_EQ(save(table).end, SaveEnd::Saved);
    // Its quote, comma and star are removed on saving, so the line keeps its twelve fields.
    EXPECT_EQ(readBytes(file()), cp936(line("B", "K", "N", "U", "44")));
}

// Five complete rows, B0 to B4, each of kind K.
ImportTable fiveRows() {
    ImportTable table;
    table.setRows(5);
    for (int r = 0; r < 5; ++r) {
        table.setCell({r, 0}, "B" + std::to_string(r));
        table.setCell({r, 1}, "K");
    }
    return table;
}

TEST_F(ImportSave, AFailedWriteKeepsTheRowsNotWrittenAtTheTopOfTheGrid) {
    ImportTable table = fiveRows();
    FailingFileSystem files(2);  // one append per row: row 3's fails
    // Two rows are written before the failure; the two messages share the save error title.
    EXPECT_EQ(save(table, files), (SaveResult{SaveEnd::WriteFailed, {}, 2}));
    EXPECT_EQ(readBytes(file()), cp936(line("B0", "K") + line("B1", "K")));
    EXPECT_EQ(ui.titles(), (std::vector<std::string>{"存档错误提示", "存档错误提示"}));
    EXPECT_EQ(ui.messages[1].text, "表格中的前 2 笔资料已经储存，其余资料仍保留在表格中");
    // The three rows not written move up to rows 0 to 2 and R becomes 3; the rows below are
    // emptied.
    EXPECT_EQ(table.rows(), 3);
    EXPECT_EQ(table.cell(0, 0), "B2");
    EXPECT_EQ(table.cell(2, 0), "B4");
    EXPECT_EQ(table.cell(3, 0), "");
    EXPECT_EQ(table.cell(4, 0), "");
    // Saving again stores the rest, not the rows already saved.
    EXPECT_EQ(save(table).end, SaveEnd::Saved);
    EXPECT_EQ(readBytes(file()), cp936(line("B0", "K") + line("B1", "K") + line("B2", "K") + line("B3", "K") + line("B4", "K")));
}

TEST_F(ImportSave, AFailedWriteAfterAnEmptyRowKeepsTheRightRows) {
    ImportTable table = fiveRows();
    // Row 1 is emptied, so it is passed over without an append.
    table.clearRow(1);
    FailingFileSystem files(2);  // B0 and B2 are written, B3 fails
    // The count is of rows written, 2, not of grid rows passed; R becomes 2, with B3 and B4 left.
    EXPECT_EQ(save(table, files), (SaveResult{SaveEnd::WriteFailed, {}, 2}));
    EXPECT_EQ(readBytes(file()), cp936(line("B0", "K") + line("B2", "K")));
    EXPECT_EQ(table.rows(), 2);
    EXPECT_EQ(table.cell(0, 0), "B3");
    EXPECT_EQ(table.cell(1, 0), "B4");
}

TEST_F(ImportSave, AFailedFlushTakesTheWholeRunBackAndKeepsTheGrid) {
    storage::testing::writeBytes(file(), cp936(line("OLD", "K")));
    ImportTable table = fiveRows();
    FailingFileSystem files(5);  // five appends, then the one flush
    // A failed flush removes every line of the run and keeps the older line, reports 0 written and
    // leaves the grid and R as they were.
    EXPECT_EQ(save(table, files), (SaveResult{SaveEnd::WriteFailed, {}, 0}));
    EXPECT_EQ(readBytes(file()), cp936(line("OLD", "K")));
    EXPECT_EQ(ui.titles(), std::vector<std::string>{"存档错误提示"});
    EXPECT_EQ(table.rows(), 5);
    EXPECT_EQ(table.cell(0, 0), "B0");
    // The failing file system records its calls; the last one was the flush.
    EXPECT_EQ(files.calls().back().what, "flush");
}

}  // namespace
}  // namespace kestrin::importing
