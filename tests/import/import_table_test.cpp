#include "import/import_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

struct Expected {
    int row, column;
    std::string text;
};

std::string rows(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
    std::string text;
    for (const auto& line : lines) text += line + std::string(end);
    return text;
}

std::string numberedLines(int count, std::string_view prefix) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(prefix) + std::to_string(i) + "\r\n";
    return text;
}

const RecordedMessage kTooFewToPaste{MessageIcon::Critical, "错误提示", "汇入的资料太少，请多复制几行后进行贴上"};
const RecordedMessage kTooManyPasted{MessageIcon::Information, "过量提示",
                                     "抱歉! 汇入数量一次只能汇入 150 笔，若资料过多请分次进行"};
const RecordedMessage kTooFewToImport{MessageIcon::Critical, "错误提示",
                                      "EXCEL 汇入资料太少，无法进行，请多复制几行后进行汇入"};
const RecordedMessage kNotASpreadsheet{MessageIcon::Critical, "错误提示",
                                       "复制 内的资料并非 EXCEL 格式，请重新复制，EXCEL 表中要汇入的资料"};
const RecordedMessage kTooManyImported{MessageIcon::Information, "过量提示",
                                       "抱歉! 转入数量一次只能转入 150 笔，若资料过多请分次进行"};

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
        for (int c = 0; c < kGridColumns; ++c) table.setCell({r, c}, "old");
    }
    return table;
}

TEST(ImportPaste, FillsTheRectangleAtTheCurrentCellWithinItsBounds) {
    const std::string thirteen = "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12";
    const std::vector<PasteCase> cases{
        {"three rows of two cells at (5, 1), trimmed", rows({" a1 \t b1", "a2\tb2 ", "  a3\t   b3  "}), {5, 1},
         {{5, 1, "a1"}, {5, 2, "b1"}, {6, 1, "a2"}, {6, 2, "b2"}, {7, 1, "a3"}, {7, 2, "b3"}}, {}},
        {"without the final line break the same", "x\ty\r\nz\tw", {0, 0},
         {{0, 0, "x"}, {0, 1, "y"}, {1, 0, "z"}, {1, 1, "w"}}, {}},
        {"lines ended by LF alone", "x\ty\nz\tw\n", {0, 0}, {{0, 0, "x"}, {0, 1, "y"}, {1, 0, "z"}, {1, 1, "w"}}, {}},
        {"a cell of 35 characters keeps 30", std::string(35, 'A') + "\r\n", {2, 0}, {{2, 0, std::string(30, 'A')}}, {}},
        {"Chinese characters count as one each", "条码条码条码条码条码条码条码条码条码条码条码条码条码条码条码条码\r\n", {0, 0},
         {{0, 0, "条码条码条码条码条码条码条码条码条码条码条码条码条码条码条码"}}, {}},
        {"an empty cell overwrites", "a\t\tc\r\n", {0, 0}, {{0, 0, "a"}, {0, 1, ""}, {0, 2, "c"}}, {}},
        {"a short line leaves its missing cells empty", "a\tb\tc\r\nd\r\n", {0, 0},
         {{0, 0, "a"}, {0, 1, "b"}, {0, 2, "c"}, {1, 0, "d"}, {1, 1, ""}, {1, 2, ""}}, {}},
        {"no column past 4", "0\t1\t2\t3\t4\t5\t6\r\n", {0, 2}, {{0, 2, "0"}, {0, 3, "1"}, {0, 4, "2"}}, {}},
        {"no row past 149", "a\r\nb\r\nc\r\n", {148, 0}, {{148, 0, "a"}, {149, 0, "b"}}, {}},
        {"a thirteen-cell line stops the parse", "a\tb\r\n" + thirteen + "\r\nlater\tline\r\n", {0, 0},
         {{0, 0, "a"}, {0, 1, "b"}, {0, 2, ""}, {0, 3, ""}, {0, 4, ""},
          {1, 0, "0"}, {1, 1, "1"}, {1, 2, "2"}, {1, 3, "3"}, {1, 4, "4"},
          {2, 0, ""}, {2, 1, ""}, {2, 2, ""}, {2, 3, ""}, {2, 4, ""}}, {}},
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
        EXPECT_EQ(table.rows(), 1);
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
    for (const int startRow : {0, 100}) {
        SCOPED_TRACE(startRow);
        ImportTable table = filledTable();
        RecordingUi ui;
        ASSERT_TRUE(table.paste(numberedLines(200, "L"), {startRow, 0}, ui));
        EXPECT_EQ(ui.messages, std::vector{kTooManyPasted});
        for (int r = startRow; r <= 149; ++r) ASSERT_EQ(table.cell(r, 0), "L" + std::to_string(r - startRow));
        EXPECT_EQ(table.cell(150, 0), "old");
        EXPECT_EQ(table.cell(startRow, 1), "old");  // one cell per line: one column written
    }
}

TEST(ImportParse, StopsAtTheThirteenthCellKeepingWhatWasRead) {
    const auto lines = clipboardLines("x\r\n0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\r\ny\r\n");
    const ParsedText parsed = 文字转阵列(lines, 2);
    EXPECT_EQ(parsed.cells.at(0, 0), "x");
    for (int c = 0; c < 12; ++c) EXPECT_EQ(parsed.cells.at(1, c), std::to_string(c));
    EXPECT_EQ(parsed.cells.at(2, 0), "");
    EXPECT_EQ(parsed.highestColumn, 12);
    // Spaces are trimmed from the line, not tabs: a leading tab keeps its empty first cell.
    const ParsedText tabbed = 文字转阵列(clipboardLines("  \ta b \t c  "), 0);
    EXPECT_EQ(tabbed.cells.at(0, 0), "");
    EXPECT_EQ(tabbed.cells.at(0, 1), "a b ");
    EXPECT_EQ(tabbed.cells.at(0, 2), " c");
}

struct ImportCase {
    std::string name;
    std::string clipboard;
    int rows;                     // R afterwards
    std::vector<Expected> cells;  // checked; every other cell is empty (or "old" when refused)
    std::vector<RecordedMessage> messages;
};

TEST(ImportSpreadsheet, MatchesHeadingsToCaptionsAndSizesTheGrid) {
    const std::vector<ImportCase> cases{
        {"headings in any order; one matching nothing is ignored",
         rows({"名称\t条码\t备注\t种类", "N1\tB1\tX\tK1", "N2\tB2\tX\tK2", "N3\t B3 \tX\tK3"}), 3,
         {{0, 0, "B1"}, {0, 1, "K1"}, {0, 2, "N1"}, {1, 0, "B2"}, {1, 1, "K2"}, {1, 2, "N2"},
          {2, 0, " B3 "}, {2, 1, "K3"}, {2, 2, "N3"}}, {}},
        {"headings are trimmed and matched exactly", rows({" 条码 \t 种类\t名称 ", "B\tK\tN"}), 2, {{0, 0, "B"}, {0, 1, "K"}, {0, 2, "N"}}, {}},
        {"case counts", rows({"条码\tKind", "B\tK", "C\tL", "D\tM"}), 3, {{0, 0, "B"}, {1, 0, "C"}, {2, 0, "D"}}, {}},
        {"a heading and one data line leave a second, empty row", rows({"条码\t种类", "B\tK"}), 2,
         {{0, 0, "B"}, {0, 1, "K"}}, {}},
        {"a heading line alone empties the grid", rows({"条码\t种类"}), 1, {}, {}},
        {"text without a line break is refused", "条码\t种类", 1, {}, {kTooFewToImport}},
        {"a heading line without a tab is refused", rows({"条码", "B", "C"}), 1, {}, {kNotASpreadsheet}},
        {"a heading line of blanks and no tab is refused", rows({"   ", "B\tK"}), 1, {}, {kNotASpreadsheet}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportTable table = filledTable();
        RecordingUi ui;
        const bool taken = table.importSpreadsheet(c.clipboard, ui);
        EXPECT_EQ(taken, c.messages.empty());
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_EQ(table.rows(), c.rows);
        for (int r = 0; r < kGridRows; ++r) {
            for (int col = 0; col < kGridColumns; ++col) {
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
    const storage::ColumnCaptions captions{"编号", "类", "品名", "颜色", "颜色", "尺寸", "产地"};
    ImportTable table(6, captions);
    EXPECT_EQ(table.columns(), 6);
    RecordingUi ui;
    // "颜色" fills both of its columns; 产地 is column 6, beyond C = 6; 尺寸 is column 5, shown.
    ASSERT_TRUE(table.importSpreadsheet(rows({"产地\t颜色\t编号\t尺寸\t类", "P\t红\t1\tL\tA", "Q\t蓝\t2\tM\tB"}), ui));
    EXPECT_EQ(table.rows(), 2);
    EXPECT_EQ(table.cell(0, 0), "1");
    EXPECT_EQ(table.cell(0, 1), "A");
    EXPECT_EQ(table.cell(0, 3), "红");
    EXPECT_EQ(table.cell(0, 4), "红");
    EXPECT_EQ(table.cell(1, 5), "M");
    EXPECT_EQ(table.cell(0, 6), "");
    // The column count is kept within 1 to 7 whatever the settings say.
    EXPECT_EQ(ImportTable(12, std::nullopt).columns(), 7);
    EXPECT_EQ(ImportTable(0, std::nullopt).columns(), 1);
    EXPECT_EQ(ImportTable().caption(1), "种类");
}

TEST(ImportTableClear, ClearAllEmptiesEveryCellAndBeepsKeepingRowCount) {
    ImportTable table = filledTable();
    table.setRows(7);
    RecordingUi ui;
    table.clearAll(ui);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(table.rows(), 7);
    EXPECT_EQ(table.grid(), CellGrid());
}

// A 4 x 3 grid (R = 4, C = 4 shown) whose cells read "rc", plus a pasted cell in hidden column 4.
ImportTable smallTable() {
    ImportTable table;
    table.setRows(4);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) table.setCell({r, c}, std::to_string(r) + std::to_string(c));
    }
    return table;
}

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportTable table = smallTable();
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
    static std::string line(std::string_view barcode, std::string_view kind, std::string_view name = "",
                            std::string_view column3 = "", std::string_view column4 = "") {
        std::string out = "\"" + std::string(barcode) + "\",\"" + std::string(kind) + "\",\"" + std::string(name) +
                          "\",\"" + std::string(column3) + "\",\"" + std::string(column4) + "\"";
        for (int i = 5; i < 12; ++i) out += ",\"\"";
        return out + ",1\r\n";
    }
    SaveResult save(ImportTable& table, storage::FileSystem& files = storage::realFileSystem()) {
        storage::BarcodeRecordsFile records(folder.path(), ui, files);
        return saveRows(table, records, ui);
    }

    TempFolder folder;
    RecordingUi ui;
};

TEST_F(ImportSave, TenCompleteRowsAreAppendedAndTheGridEmptied) {
    storage::testing::writeBytes(file(), cp936(line("OLD", "旧")));
    ImportTable table;
    table.setRows(10);
    std::string expected = line("OLD", "旧");
    for (int r = 0; r < 10; ++r) {
        const std::string n = std::to_string(r);
        table.setCell({r, 0}, "A-" + n);
        table.setCell({r, 1}, "  种类" + n + " ");
        table.setCell({r, 2}, "名,称\"" + n);
        table.setCell({r, 3}, "★自订");
        expected += line("A-" + n, "种类" + n, "名称" + n, "自订");
    }
    EXPECT_EQ(save(table), (SaveResult{SaveEnd::Saved, {}, 10}));
    EXPECT_EQ(readBytes(file()), cp936(expected));
    EXPECT_TRUE(ui.messages.empty());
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
    const std::vector<Case> cases{
        {"row 4 lacks its kind", 3, {3, 1}, "", {MessageIcon::Warning, "错误提示", "表格中的：第4笔【种类必须输入】"}},
        {"a kind of only a comma and blanks", 3, {3, 1}, " , ", {MessageIcon::Warning, "错误提示", "表格中的：第4笔【种类必须输入】"}},
        {"row 2 lacks its barcode", 1, {1, 0}, "", {MessageIcon::Warning, "错误提示", "表格中的：第2笔【条码必须输入】"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        ImportTable table;
        table.setRows(5);
        for (int r = 0; r < 5; ++r) {
            table.setCell({r, 0}, "B" + std::to_string(r));
            table.setCell({r, 1}, " K, ");
        }
        table.setCell(c.faulty, c.text);
        EXPECT_EQ(save(table), (SaveResult{SaveEnd::Refused, c.faulty, 0}));
        EXPECT_EQ(ui.messages, std::vector{c.message});
        EXPECT_FALSE(std::filesystem::exists(file()));
        EXPECT_EQ(table.cell(0, 1), "K");       // rows checked before it keep their cleaning
        EXPECT_EQ(table.cell(4, 1), " K, ");    // rows after it were not reached
    }
}

TEST_F(ImportSave, TheKindMessageNamesTheCaptionOfColumnOne) {
    ImportTable table(3, storage::ColumnCaptions{"编号", "类别", "品名", "a", "b", "c", "d"});
    table.setCell({0, 0}, "X");
    EXPECT_EQ(save(table).end, SaveEnd::Refused);
    const RecordedMessage expected{MessageIcon::Warning, "错误提示", "表格中的：第1笔【类别必须输入】"};
    EXPECT_EQ(ui.messages, std::vector{expected});
}

TEST_F(ImportSave, ABarcodeLosesWhatCode39CannotHoldAndTheSaveGoesOn) {
    ImportTable table;
    table.setRows(2);
    table.setCell({0, 0}, " ab*12 ");  // not trimmed: a blank is a Code 39 character
    table.setCell({0, 1}, "K");
    table.setCell({1, 0}, "条码");
    table.setCell({1, 1}, "K");
    EXPECT_EQ(save(table).end, SaveEnd::Refused);  // row 2 is left with no barcode at all
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].title, "移除提示");
    EXPECT_EQ(ui.messages[1].title, "移除提示");
    EXPECT_EQ(ui.messages[2].text, "表格中的：第2笔【条码必须输入】");
    EXPECT_EQ(table.cell(0, 0), " ab12 ");
}

TEST_F(ImportSave, PastedCellsOfColumnsNotShownCannotBreakARecordLine) {
    ImportTable table;  // C = 4: column 4 is not shown, but a paste reaches it
    ASSERT_TRUE(table.paste("B\tK\tN\tU\t\"4,4★\"\r\n", {0, 0}, ui));
    EXPECT_EQ(table.cell(0, 4), "\"4,4★\"");
    EXPECT_EQ(save(table).end, SaveEnd::Saved);
    EXPECT_EQ(readBytes(file()), cp936(line("B", "K", "N", "U", "44")));
}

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
    EXPECT_EQ(save(table, files), (SaveResult{SaveEnd::WriteFailed, {}, 2}));
    EXPECT_EQ(readBytes(file()), cp936(line("B0", "K") + line("B1", "K")));
    EXPECT_EQ(ui.titles(), (std::vector<std::string>{"存档错误提示", "存档错误提示"}));
    EXPECT_EQ(ui.messages[1].text, "表格中的前 2 笔资料已经储存，其余资料仍保留在表格中");
    EXPECT_EQ(table.rows(), 3);
    EXPECT_EQ(table.cell(0, 0), "B2");
    EXPECT_EQ(table.cell(2, 0), "B4");
    EXPECT_EQ(table.cell(3, 0), "");
    EXPECT_EQ(table.cell(4, 0), "");
    // Saving again stores the rest, not the rows already saved.
    EXPECT_EQ(save(table).end, SaveEnd::Saved);
    EXPECT_EQ(readBytes(file()), cp936(line("B0", "K") + line("B1", "K") + line("B2", "K") + line("B3", "K") + line("B4", "K")));
}

TEST_F(ImportSave, AFailedFlushTakesTheWholeRunBackAndKeepsTheGrid) {
    storage::testing::writeBytes(file(), cp936(line("OLD", "K")));
    ImportTable table = fiveRows();
    FailingFileSystem files(5);  // five appends, then the one flush
    EXPECT_EQ(save(table, files), (SaveResult{SaveEnd::WriteFailed, {}, 0}));
    EXPECT_EQ(readBytes(file()), cp936(line("OLD", "K")));
    EXPECT_EQ(ui.titles(), std::vector<std::string>{"存档错误提示"});
    EXPECT_EQ(table.rows(), 5);
    EXPECT_EQ(table.cell(0, 0), "B0");
    EXPECT_EQ(files.calls().back().what, "flush");
}

}  // namespace
}  // namespace kestrin::importing
