/*
 * Tests BarcodeRecordsFile, which keeps barcode records as quoted comma-separated lines in code
 * page 936 and reports through the UI. The readers fullLoad, targetedRead, pickerLoad and
 * readWithoutRepair are checked for their limits, line numbers and piece-wise reading. The first
 * three repair a damaged file before going on, while readWithoutRepair gives nothing and leaves
 * the file alone. The writes append, appendEach, modify, remove and swap go through a temporary
 * file and report a failure without changing the file. Each call to records() opens a fresh object
 * on the same folder, so state passes between calls only through the file and the shared
 * RecordingUi.
 */
#include "storage/barcode_records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <tuple>

#include "storage/storage_test_support.h"
#include "support/recording_ui.h"
#include "support/peak_memory.h"

namespace kestrin::storage {
namespace {

using kestrin::test::RecordedMessage;
using kestrin::test::RecordingUi;
using testing::cp936;
using testing::FailingFileSystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// A record line as UTF-8 text: barcode, kind, name, nine more texts, the mark.
std::string line(std::string_view barcode, std::string_view kind, std::string_view name = "",
                 std::string_view extra = "", std::string_view mark = "1") {
    // Builds the thirteen pieces of a line: twelve quoted texts, where i == 7 puts extra at the
    // eighth position, and an unquoted mark. For example, line("A", "K") gives "A","K" followed by
    // ten empty quoted texts and ,1 and CR LF.
    std::string out = "\"" + std::string(barcode) + "\",\"" + std::string(kind) + "\",\"" + std::string(name) + "\"";
    for (int i = 3; i < 12; ++i) out += i == 7 ? ",\"" + std::string(extra) + "\"" : ",\"\"";
    return out + "," + std::string(mark) + "\r\n";
}

// Every barcode and kind here is ASCII, so the text is already valid code page 936 without
// conversion.
std::string manyLines(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += line("C" + std::to_string(i), "K");
    return text;
}

// Puts the texts at the same positions as line() does, so a loaded row can be compared with the
// line that made it.
BarcodeFields fields(std::string_view barcode, std::string_view kind, std::string_view name = "",
                     std::string_view extra = "") {
    BarcodeFields f;
    f[0] = barcode;
    f[1] = kind;
    f[2] = name;
    f[7] = extra;
    return f;
}

const RecordedMessage kTooMany{MessageIcon::Warning, "提示",
    "资料过多、无法全部显示、请输入一项要指定查询的内容后、按下【指定读取】按钮、显示只需要查看的资料"};
const RecordedMessage kTargetedTooMany{MessageIcon::Warning, "提示",
    "指定读取的资料过多、无法全部显示、请输入更详细的内容后、按下【指定读取】按钮、显示只需要查看的资料"};
const RecordedMessage kRepairWarning{MessageIcon::Warning, "自动修复提示",
    "读取 条码记录档案，时发现错误，程式将自动修复错误"};
const std::string kRepairDone = "完成：条码记录 档案修复";

class BarcodeRecordsTest : public ::testing::Test {
protected:
    // The file's path is derived from the temporary folder, and each test gets a fresh folder.
    std::filesystem::path file() const { return barcodeRecordsFilePath(folder.path()); }
    BarcodeRecordsFile records(FileSystem& files = realFileSystem()) {
        return BarcodeRecordsFile(folder.path(), ui, files);
    }

    TempFolder folder;
    RecordingUi ui;
};

TEST_F(BarcodeRecordsTest, FullLoadFillsBothTablesWithLineNumbers) {
    // 条码 / 种类 as code page 936 bytes.
    writeBytes(file(), "\"A1\",\"\xcc\xf5\xc2\xeb\",\"n\",\"\",\"\",\"\",\"\",\"r7\",\"\",\"\",\"\",\"\",1\r\n" +
                           cp936(line("B2", "种类", "名 称")));
    BarcodeTables tables;
    EXPECT_EQ(records().fullLoad(tables), BarcodeReadOutcome::Complete);
    // Line numbers count from 0 in file order, and a complete load fills display with the same
    // rows as master.
    const std::vector<BarcodeRow> expected{{fields("A1", "条码", "n", "r7"), 0}, {fields("B2", "种类", "名 称"), 1}};
    EXPECT_EQ(tables.master, expected);
    EXPECT_EQ(tables.display, expected);
    EXPECT_EQ(tables.master[1].lineText(), "1");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BarcodeRecordsTest, FullLoadStopsAt6000Records) {
    struct Case {
        std::optional<std::size_t> lines;  // nothing: no file
        BarcodeReadOutcome outcome;
        std::size_t master, display;
        std::vector<RecordedMessage> messages;
    };
    const Case cases[] = {
        {std::nullopt, BarcodeReadOutcome::Missing, 0, 0, {}},
        {0, BarcodeReadOutcome::Complete, 0, 0, {}},
        {5999, BarcodeReadOutcome::Complete, 5999, 5999, {}},
        {6000, BarcodeReadOutcome::LimitReached, 6000, 0, {kTooMany}},
        {6001, BarcodeReadOutcome::LimitReached, 6000, 0, {kTooMany}},
    };
    for (const auto& c : cases) {
        // Clearing the messages and removing the file keeps each case independent of the one
        // before.
        ui.clear();
        std::filesystem::remove(file());
        if (c.lines) writeBytes(file(), manyLines(*c.lines));
        BarcodeTables tables;
        EXPECT_EQ(records().fullLoad(tables), c.outcome);
        EXPECT_EQ(tables.master.size(), c.master);
        EXPECT_EQ(tables.display.size(), c.display);
        EXPECT_EQ(ui.messages, c.messages);
    }
}

TEST_F(BarcodeRecordsTest, EveryReaderRepairsADamagedFileTellsWhatWasMendedAndGoesOn) {
    const std::string good = line("A", "K") + line("B", "K", "x★y");  // hand-made star
    // A repair rewrites every kept line with the mark 20, and turns the star into a space.
    const std::string repairedGood = line("A", "K", "", "", "20") + line("B", "K", "x y", "", "20");
    struct Case {
        const char* name;
        std::string file;
        std::optional<std::string> repaired;  // nothing: left as it was
        std::string report;                   // after the repair's first line
        std::size_t records;                  // what the reader then has
    };
    const Case cases[] = {
        {"last line cut short", cp936(good) + "\"C\",\"K\",\"", cp936(repairedGood),
         "\r\n无法修复、没有保留的资料：第3行", 2},
        {"bytes that are not code page 936", cp936(line("A", "K")) + "\"\x81\"," + cp936(line("A", "K")).substr(4),
         cp936(line("A", "K", "", "", "20")), "\r\n无法修复、没有保留的资料：第2行", 1},
        {"a NUL, SOH and DEL in values", cp936(line("A", "K")) + std::string("\"N\0U", 4) + "L\",\"K\x01\",\"\x7fn" +
                                             cp936(line("", "")).substr(6) + cp936(line("C", "种类")),
         cp936(line("A", "K", "", "", "20") + line("NUL", "K", "n", "", "20") + line("C", "种类", "", "", "20")),
         "\r\n已修正的资料（移除了无法储存的字元）：第2行", 3},
        {"a tab, and a line of controls only", cp936(line("A\tB", "K")) + "\x01\x02\r\n" + cp936(line("C", "K")),
         cp936(line("AB", "K", "", "", "20") + line("C", "K", "", "", "20")),
         "\r\n已修正的资料（移除了无法储存的字元）：第1行", 2},
        {"no line has thirteen pieces", "\"A\",\"B\"\r\n\"open\r\n", std::nullopt, "", 0},
    };
    struct Reader {
        const char* name;
        std::function<BarcodeReadOutcome(BarcodeRecordsFile&, std::size_t&)> read;  // gives the records it has
    };
    const Reader readers[] = {
        {"full load", [](BarcodeRecordsFile& f, std::size_t& n) {
             BarcodeTables t;
             const auto outcome = f.fullLoad(t);
             n = t.display.size();
             return outcome;
         }},
        {"targeted read", [](BarcodeRecordsFile& f, std::size_t& n) {
             BarcodeTables t;
             const auto outcome = f.targetedRead(t, {"C", "K"});  // every record kept in the cases
             n = t.master.size();
             return outcome;
         }},
        {"picker load", [](BarcodeRecordsFile& f, std::size_t& n) {
             PickerValues v;
             std::vector<BarcodeFields> records;
             const auto outcome = f.pickerLoad(v, &records);
             n = records.size();
             return outcome;
         }},
    };
    for (const auto& reader : readers) {
        for (const auto& c : cases) {
            ui.clear();
            writeBytes(file(), c.file);
            BarcodeRecordsFile f = records();
            // 99 matches no expected count, so a reader that never sets the count fails the check.
            std::size_t count = 99;
            const BarcodeReadOutcome outcome = reader.read(f, count);
            const std::string what = std::string(reader.name) + ": " + c.name;
            // No repair, whether it succeeds or not, may end the program.
            EXPECT_EQ(ui.endProgramCalls, 0) << what;
            EXPECT_EQ(count, c.records) << what;
            if (c.repaired) {
                EXPECT_EQ(outcome, BarcodeReadOutcome::Complete) << what;
                EXPECT_EQ(readBytes(file()), c.repaired) << what;
                // The completion message is a warning when lines were lost, and information when
                // values were only cleaned.
                const bool lost = c.report.find("没有保留") != std::string::npos;
                EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                                           kRepairWarning,
                                           {lost ? MessageIcon::Warning : MessageIcon::Information, "完成修复提示",
                                            kRepairDone + c.report}}))
                    << what;
            } else {
                EXPECT_EQ(outcome, BarcodeReadOutcome::Unrepaired) << what;
                EXPECT_EQ(readBytes(file()), c.file) << what;
                EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{kRepairWarning})) << what;
            }
        }
    }
}

TEST_F(BarcodeRecordsTest, TheRepairNamesTwentyLinesAndCountsTheRest) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "\"cut\r\n" + line("A", "K");
    writeBytes(file(), cp936(text));
    // Calling the repair directly shows only the completion message. The repair warning comes from
    // the readers that start a repair.
    ASSERT_EQ(records().修复模组(), BarcodeRepairOutcome::Repaired);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kRepairDone + "\r\n无法修复、没有保留的资料：第1、3、5、7、9、11、13、15、17、19、21、23、"
                                                 "25、27、29、31、33、35、37、39行等，共30行");
}

TEST_F(BarcodeRecordsTest, AChangeToADamagedFileIsRefusedAndSaidSo) {
    // The cut second line makes the file damaged, so the remove first triggers a repair.
    writeBytes(file(), cp936(line("A", "K")) + "\"cut");
    EXPECT_FALSE(records().remove(0));
    // The remove is refused even though record 0 survives the repair, and the repaired file is
    // left as it is.
    EXPECT_EQ(ui.titles(), (std::vector<std::string>{"自动修复提示", "完成修复提示", "存档错误提示"}));
    EXPECT_EQ(readBytes(file()), cp936(line("A", "K", "", "", "20")));
}

TEST_F(BarcodeRecordsTest, NothingAfterTheLimitIsRead) {
    // 0x81 cannot start a valid two-byte character here, so this line counts as damaged.
    const std::string damaged = "\"\x81\",\"K\"\r\n";  // a byte that is not code page 936
    using Read = std::function<BarcodeReadOutcome(BarcodeRecordsFile&)>;
    const std::tuple<const char*, std::size_t, Read> readers[] = {
        {"full load", BarcodeRecordsFile::kLoadLimit, [](BarcodeRecordsFile& f) { BarcodeTables t; return f.fullLoad(t); }},
        {"picker load", BarcodeRecordsFile::kPickerLimit, [](BarcodeRecordsFile& f) { PickerValues v; return f.pickerLoad(v); }},
    };
    for (const auto& [name, limit, read] : readers) {
        ui.clear();
        // The damaged line comes right after the limit, so a reader that stops at the limit never
        // reaches it.
        const std::string start = manyLines(limit) + damaged;
        writeBytes(file(), start);
        BarcodeRecordsFile f = records();
        EXPECT_EQ(read(f), BarcodeReadOutcome::LimitReached) << name;
        // The file keeps its bytes, and no repair message appears.
        EXPECT_EQ(readBytes(file()), start) << name;
        EXPECT_EQ(ui.endProgramCalls, 0) << name;
        for (const auto& m : ui.messages) EXPECT_NE(m.title, kRepairWarning.title) << name;
    }
}

TEST_F(BarcodeRecordsTest, CharactersOutsideCodePage936AndUserDefinedOnesLoadBack) {
    // A line from Windows with user-defined characters (AA A1, F8 A1, A1 40: U+E000, U+E234,
    // U+E4C6) keeps its bytes through a rewrite of another line.
    const std::string windowsLine = "\"A\",\"\xaa\xa1\xf8\xa1\xa1\x40\"" + cp936(line("", "")).substr(5);
    writeBytes(file(), windowsLine + cp936(line("B", "K")));
    BarcodeTables tables;
    ASSERT_EQ(records().fullLoad(tables), BarcodeReadOutcome::Complete);
    EXPECT_EQ(tables.master[0].fields[1], "\uE000\uE234\uE4C6");
    ASSERT_TRUE(records().modify(1, {"B2", "K"}));
    // Modifying another line copies this line's original bytes unchanged.
    EXPECT_EQ(readBytes(file()), windowsLine + cp936(line("B2", "K")));

    // Characters GB18030 writes in two bytes that Windows reads as others.
    ASSERT_TRUE(records().append(std::vector<BarcodeColumns>{{"C", "ǹḿ", "⿰⺁", "\uE000"}}));
    ASSERT_EQ(records().fullLoad(tables), BarcodeReadOutcome::Complete);
    ASSERT_EQ(tables.master.size(), 3u);
    EXPECT_EQ(tables.master[2].fields, (BarcodeFields{"C", "ǹḿ", "⿰⺁", "\uE000"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BarcodeRecordsTest, AnAppendEndsAnUnterminatedLastLineFirst) {
    std::string cut = cp936(line("A", "K"));
    // Removes the final CR LF, leaving an unterminated last line.
    cut.resize(cut.size() - 2);
    const std::vector<BarcodeColumns> added{{"B", "K"}, {"C", "种类"}};
    // All at once, or one line at a time with one flush: the same file.
    for (const bool eachOnItsOwn : {false, true}) {
        writeBytes(file(), cut);
        // appendEach gives the number of lines written, while append gives one success flag for
        // all of them.
        if (eachOnItsOwn) EXPECT_EQ(records().appendEach(added), 2u);
        else EXPECT_TRUE(records().append(added));
        // The cut line is ended before the new lines are added, so A stays a line of its own.
        EXPECT_EQ(readBytes(file()), cp936(line("A", "K") + line("B", "K") + line("C", "种类")));
        BarcodeTables tables;
        EXPECT_EQ(records().fullLoad(tables), BarcodeReadOutcome::Complete);
        EXPECT_EQ(tables.master.size(), 3u);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BarcodeRecordsTest, TargetedReadShowsRecordsWithAnyEqualTypedValue) {
    writeBytes(file(), cp936(line("A1", "K", "n1") + line("B2", "k", "n2") + line("C3", "L", "A1") + line("D4", "K", "")));
    struct Case {
        BarcodeColumns typed;
        std::vector<std::size_t> lines;
    };
    const Case cases[] = {
        {{"", "K"}, {0, 3}},
        {{"A1"}, {0}},                 // column 0 only: "A1" as a name does not count
        {{"", "", "A1"}, {2}},
        {{"B2", "L"}, {1, 2}},         // any column may match
        {{"", "", "", ""}, {}},        // all empty: nothing matches
        {{"a1"}, {}},                  // case-sensitive
    };
    for (const auto& c : cases) {
        BarcodeTables tables;
        EXPECT_EQ(records().targetedRead(tables, c.typed), BarcodeReadOutcome::Complete);
        // A targeted read fills master and display with the same rows.
        EXPECT_EQ(tables.master, tables.display);
        std::vector<std::size_t> shown;
        for (const auto& row : tables.display) shown.push_back(row.lineNumber);
        // Lines are given in file order, from 0.
        EXPECT_EQ(shown, c.lines) << c.typed[0] << "|" << c.typed[1] << "|" << c.typed[2];
    }
}

// Past the full load's limit is where a targeted read is needed: it reads to the end, and
// shows at most a table's worth of matches.
TEST_F(BarcodeRecordsTest, TargetedReadReachesEveryLineAndShowsAtMost6000Matches) {
    struct Case {
        const char* name;
        BarcodeColumns typed;
        std::size_t shown;
        std::size_t firstLine, lastLine;
        std::vector<RecordedMessage> messages;
    };
    const Case cases[] = {
        {"one match on line 7500", {"C7499"}, 1, 7499, 7499, {}},
        {"the last line", {"C7999"}, 1, 7999, 7999, {}},
        {"exactly 6000 match", {"", "", "6"}, 6000, 2000, 7999, {}},
        {"every line matches", {"", "K"}, 6000, 0, 5999, {kTargetedTooMany}},
    };
    std::string text;
    // Barcodes and names are ASCII, so no conversion is needed.
    for (std::size_t i = 0; i < 8000; ++i) text += line("C" + std::to_string(i), "K", i < 2000 ? "" : "6");
    writeBytes(file(), text);
    for (const auto& c : cases) {
        ui.clear();
        BarcodeTables tables;
        const auto outcome = records().targetedRead(tables, c.typed);
        EXPECT_EQ(outcome, c.messages.empty() ? BarcodeReadOutcome::Complete : BarcodeReadOutcome::LimitReached) << c.name;
        EXPECT_EQ(tables.master, tables.display) << c.name;
        ASSERT_EQ(tables.display.size(), c.shown) << c.name;
        EXPECT_EQ(tables.display.front().lineNumber, c.firstLine) << c.name;
        EXPECT_EQ(tables.display.back().lineNumber, c.lastLine) << c.name;
        EXPECT_EQ(ui.messages, c.messages) << c.name;
    }
}

TEST_F(BarcodeRecordsTest, PickerCollectsDistinctValuesOfTheFirst3500Records) {
    // Each column's distinct values are collected in first-seen order, and empty values are
    // skipped, so B's empty name adds nothing.
    std::string text = line("A", "K", "x") + line("B", "K", "") + line("A", "L", "y");
    for (int i = 3; i < 3500; ++i) text += line("A", "K");
    // This is the 3501st record, past the picker's 3500, so Z and "late" are never seen.
    text += line("Z", "late", "late");
    writeBytes(file(), cp936(text));
    PickerValues values;
    // The picker reaches its limit without showing any message.
    EXPECT_EQ(records().pickerLoad(values), BarcodeReadOutcome::LimitReached);
    EXPECT_EQ(values[0], (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(values[1], (std::vector<std::string>{"K", "L"}));
    EXPECT_EQ(values[2], (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(values[3].empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BarcodeRecordsTest, AppendWritesFilteredLinesAtTheEnd) {
    const BarcodeColumns first{"ABC123", "A", "B"};
    // Whatever a window let through (a pasted NUL, SOH, tab or DEL), no control reaches the file.
    const BarcodeColumns second{"X", "种,类\"", "名★称", "😀", std::string("n\0u\x01l\tl\x7f", 8)};
    ASSERT_TRUE(records().append(std::vector<BarcodeColumns>{first}));
    // The first append writes this exact line, with the mark 1.
    EXPECT_EQ(readBytes(file()), "\"ABC123\",\"A\",\"B\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n");
    ASSERT_TRUE(records().append(std::vector<BarcodeColumns>{second, first}));
    BarcodeTables tables;
    ASSERT_EQ(records().fullLoad(tables), BarcodeReadOutcome::Complete);
    ASSERT_EQ(tables.master.size(), 3u);
    // Commas, quotes, the star and every control character are removed. The emoji, which is
    // outside the two-byte range, is kept.
    EXPECT_EQ(tables.master[1].fields[1], "种类");
    EXPECT_EQ(tables.master[1].fields[2], "名称");
    EXPECT_EQ(tables.master[1].fields[3], "😀");
    EXPECT_EQ(tables.master[1].fields[4], "null");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BarcodeRecordsTest, RewritesChangeOneLineAndKeepTheRest) {
    // The first line starts with the mark 20, and every expected result below has the mark 1, so a
    // rewrite writes 1 on every line.
    const std::string start = line("A", "K", "", "keep7", "20") + line("B", "K") + line("C", "K");
    struct Case {
        const char* name;
        std::function<bool(BarcodeRecordsFile&, BarcodeTables&)> change;
        std::string expected;
    };
    const Case cases[] = {
        {"modify keeps fields 7 to 11 and the position",
         [](BarcodeRecordsFile& f, BarcodeTables&) { return f.modify(0, {"A9", "K9", "n,9"}); },
         line("A9", "K9", "n9", "keep7") + line("B", "K") + line("C", "K")},
        {"delete", [](BarcodeRecordsFile& f, BarcodeTables&) { return f.remove(1); },
         line("A", "K", "", "keep7") + line("C", "K")},
        {"swap first and last", [](BarcodeRecordsFile& f, BarcodeTables& t) { return f.swap(t, 0, 2); },
         line("C", "K") + line("B", "K") + line("A", "K", "", "keep7")},
        {"line past the end changes nothing", [](BarcodeRecordsFile& f, BarcodeTables&) { return f.remove(7); },
         line("A", "K", "", "keep7") + line("B", "K") + line("C", "K")},
    };
    for (const auto& c : cases) {
        writeBytes(file(), cp936(start));
        BarcodeTables tables;
        BarcodeRecordsFile f = records();
        ASSERT_EQ(f.fullLoad(tables), BarcodeReadOutcome::Complete);
        EXPECT_TRUE(c.change(f, tables)) << c.name;
        EXPECT_EQ(readBytes(file()), cp936(c.expected)) << c.name;
        // Each rewrite removes its temporary file once it has finished.
        EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(file()))) << c.name;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BarcodeRecordsTest, SwapExchangesTheMasterRowsButNotTheirLineNumbers) {
    writeBytes(file(), cp936(line("A", "K") + line("B", "K") + line("C", "K")));
    BarcodeTables tables;
    BarcodeRecordsFile f = records();
    ASSERT_EQ(f.fullLoad(tables), BarcodeReadOutcome::Complete);
    ASSERT_TRUE(f.swap(tables, 0, 2));
    EXPECT_EQ(tables.master[0], (BarcodeRow{fields("C", "K"), 0}));
    EXPECT_EQ(tables.master[2], (BarcodeRow{fields("A", "K"), 2}));
    // Index 3 is past the three rows, so the swap is refused.
    EXPECT_FALSE(f.swap(tables, 0, 3));  // no such row
}

TEST_F(BarcodeRecordsTest, DeletingTheOnlyRecordLeavesAnEmptyFile) {
    writeBytes(file(), cp936(line("A", "K")));
    ASSERT_TRUE(records().remove(0));
    // The only record is removed, leaving a file of zero bytes rather than no file.
    EXPECT_EQ(readBytes(file()), "");
    BarcodeTables tables;
    EXPECT_EQ(records().fullLoad(tables), BarcodeReadOutcome::Complete);
    EXPECT_TRUE(tables.master.empty());
}

TEST_F(BarcodeRecordsTest, FailedWritesAreReportedAndChangeNothing) {
    const std::string start = cp936(line("A", "K") + line("B", "K"));
    using Write = std::function<bool(BarcodeRecordsFile&, BarcodeTables&)>;
    const std::pair<const char*, Write> writes[] = {
        {"append", [](BarcodeRecordsFile& f, BarcodeTables&) { return f.append(std::vector<BarcodeColumns>{{"N", "K"}}); }},
        {"modify", [](BarcodeRecordsFile& f, BarcodeTables&) { return f.modify(0, {"N", "K"}); }},
        {"delete", [](BarcodeRecordsFile& f, BarcodeTables&) { return f.remove(0); }},
        {"swap", [](BarcodeRecordsFile& f, BarcodeTables& t) { return f.swap(t, 0, 1); }},
    };
    for (const auto& [name, write] : writes) {
        writeBytes(file(), start);
        BarcodeTables tables;
        ASSERT_EQ(records().fullLoad(tables), BarcodeReadOutcome::Complete);
        // The messages of the load are cleared, so only the write's own report is checked.
        ui.clear();
        // The write goes through this file system and fails, while the bytes are checked through
        // the real one.
        FailingFileSystem failing(0);
        BarcodeRecordsFile f = records(failing);
        EXPECT_FALSE(write(f, tables)) << name;
        EXPECT_EQ(readBytes(file()), start) << name;
        // A failed swap must also leave the loaded table unchanged.
        EXPECT_EQ(tables.master[0].fields[0], "A") << name;
        EXPECT_EQ(ui.titles(), std::vector<std::string>{"存档错误提示"}) << name;
    }
}

// A file is read a megabyte at a time: what every reader gets from a file several pieces long
// does not depend on where the pieces are cut, a CR LF cut between two pieces included.
TEST_F(BarcodeRecordsTest, ReadsOfAFileLongerThanAPieceSeeEveryLineOnce) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    const auto standard = [](std::size_t i) {
        // 100000 + i keeps the number at six digits for every i below 40000, so every standard
        // line has the same length.
        std::string number = std::to_string(100000 + i);
        return line("C" + number, "K", "name " + number);
    };
    const std::size_t lineSize = standard(0).size();
    // The first line is padded so that it and the first beforeCut standard lines take kPiece + 1
    // bytes together. That puts a CR at byte kPiece - 1 and its LF at byte kPiece. The 200 leaves
    // room for the first line's own pieces, so the padding never comes out negative.
    const std::size_t beforeCut = (kPiece + 1 - 200) / lineSize;  // standard lines after the first
    // The first line is padded so that a line's CR is the piece's last byte and its LF the next one's first.
    const std::string first = line("FIRST", "K", std::string(kPiece + 1 - beforeCut * lineSize - line("FIRST", "K").size(), 'p'));
    constexpr std::size_t kLines = 40000;
    struct Case {
        const char* name;
        std::string ending;  // of every line
    };
    for (const Case& c : {Case{"CR LF", "\r\n"}, Case{"LF", "\n"}}) {
        std::string text = first;
        for (std::size_t i = 1; i < kLines; ++i) text += standard(i);
        ASSERT_EQ(text.substr(kPiece - 1, 2), "\r\n");
        // Dropping every CR moves the cut into the middle of a line, and the file still spans
        // several pieces.
        if (c.ending == "\n") std::erase(text, '\r');
        writeBytes(file(), text);
        ui.clear();
        const std::optional<std::vector<BarcodeRow>> all = records().readWithoutRepair();
        ASSERT_TRUE(all) << c.name;
        ASSERT_EQ(all->size(), kLines) << c.name;
        for (std::size_t i = 1; i < kLines; ++i) {
            ASSERT_EQ(all->at(i).fields[0], "C" + std::to_string(100000 + i)) << c.name << " line " << i;
            ASSERT_EQ(all->at(i).lineNumber, i) << c.name;
        }
        // The lines checked are the first line, the lines on either side of the cut, and the last
        // line.
        for (const std::size_t wanted : {std::size_t{0}, beforeCut, beforeCut + 1, kLines - 1}) {
            BarcodeTables tables;
            const std::string barcode = wanted == 0 ? "FIRST" : "C" + std::to_string(100000 + wanted);
            EXPECT_EQ(records().targetedRead(tables, {barcode}), BarcodeReadOutcome::Complete) << c.name;
            ASSERT_EQ(tables.display.size(), 1u) << c.name << " " << barcode;
            EXPECT_EQ(tables.display[0].lineNumber, wanted) << c.name;
        }
        EXPECT_TRUE(ui.messages.empty()) << c.name;
    }
}

// A damaged line far into the file is found by the reads that reach it, and the repair that
// follows keeps every other line.
TEST_F(BarcodeRecordsTest, ADamagedLinePastTheFirstPieceIsFoundAndRepaired) {
    constexpr std::size_t kLines = 30000;  // about 2 MB
    // The cut line sits at 0-based index kLines - 1 with LAST after it. Once the repair drops the
    // cut line, LAST moves up to line kLines - 1.
    std::string text = manyLines(kLines - 1) + "\"cut\r\n" + line("LAST", "K");
    writeBytes(file(), text);
    // readWithoutRepair gives nothing for a damaged file and leaves its bytes untouched.
    EXPECT_EQ(records().readWithoutRepair(), std::nullopt);
    EXPECT_EQ(readBytes(file()), text);
    BarcodeTables tables;
    // The targeted read repairs the file first, then finds LAST.
    EXPECT_EQ(records().targetedRead(tables, {"LAST"}), BarcodeReadOutcome::Complete);
    ASSERT_EQ(tables.display.size(), 1u);
    EXPECT_EQ(tables.display[0].lineNumber, kLines - 1);
    EXPECT_EQ(ui.titles(), (std::vector<std::string>{"自动修复提示", "完成修复提示"}));
    const std::optional<std::vector<BarcodeRow>> all = records().readWithoutRepair();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), kLines);
}

using test::peakMemory;

// A file of 200 000 lines, made here a batch at a time: the reads that keep a table's worth
// and the changes that copy the file hold a piece of it, not the file. (The peak only ever
// grows, so a growth under the limit is all that can be asserted.)
TEST_F(BarcodeRecordsTest, AFileOf200000LinesIsReadAndChangedInBoundedMemory) {
    constexpr std::size_t kLines = 200000;
    const auto barcode = [](std::size_t i) { return "KV" + std::to_string(1000000 + i); };
    {
        // The file is written one line at a time, so the test itself never holds the whole text.
        std::ofstream out(file(), std::ios::binary);
        for (std::size_t i = 0; i < kLines; ++i) out << cp936(line(barcode(i), i % 66666 == 5 ? "X" : "成品", "标签纸", "备注"));
    }
    const std::size_t fileSize = std::filesystem::file_size(file());
    const std::size_t peakBefore = peakMemory();

    BarcodeTables tables;
    // The load stops at kLoadLimit, which shows the warning expected at the end of the test.
    EXPECT_EQ(records().fullLoad(tables), BarcodeReadOutcome::LimitReached);
    EXPECT_EQ(tables.master.size(), BarcodeRecordsFile::kLoadLimit);
    PickerValues values;
    EXPECT_EQ(records().pickerLoad(values), BarcodeReadOutcome::LimitReached);
    EXPECT_EQ(records().targetedRead(tables, {barcode(kLines - 1)}), BarcodeReadOutcome::Complete);
    ASSERT_EQ(tables.display.size(), 1u);
    EXPECT_EQ(tables.display[0].lineNumber, kLines - 1);

    ASSERT_TRUE(records().append(std::vector<BarcodeColumns>{{"ADDED", "X"}}));
    ASSERT_TRUE(records().remove(kLines / 2));
    const std::optional<std::vector<BarcodeRow>> kindX =
        records().readWithoutRepair([](const BarcodeFields& f) { return f[1] == "X"; });
    ASSERT_TRUE(kindX);
    std::vector<std::pair<std::string, std::size_t>> found;
    for (const BarcodeRow& row : *kindX) found.emplace_back(row.fields[0], row.lineNumber);
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::size_t>>{
                         {barcode(5), 5}, {barcode(66671), 66671}, {barcode(133337), 133336}, {"ADDED", kLines - 1}}));
    EXPECT_EQ(records().targetedRead(tables, {barcode(kLines / 2)}), BarcodeReadOutcome::Complete);
    EXPECT_TRUE(tables.display.empty()) << "the deleted record";

    if (test::kPeakMemoryMeansAnything) {
        // The peak never falls, so the only possible check is that it grew by less than half the
        // file's size.
        EXPECT_LT(peakMemory() - peakBefore, fileSize / 2) << "file of " << fileSize << " bytes";
    }
    // Only fullLoad shows a message. The picker's limit and the writes add none.
    EXPECT_EQ(ui.messages, std::vector<RecordedMessage>{kTooMany});
}

}  // namespace
}  // namespace kestrin::storage
