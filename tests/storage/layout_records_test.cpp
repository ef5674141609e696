/*
 * Tests for LayoutRecordsFile, run against a real temporary folder and a RecordingUi that collects
 * message titles and texts. The tests build records with rec and format, turn them into raw file
 * bytes with fileOf, and write those bytes into the fixture's folder. They then check what reads,
 * saves and deletes return, which bytes are left on disk and which messages the UI received. Each
 * call to layouts() builds a new LayoutRecordsFile, so every check reads the file from disk
 * afresh. The failure cases pass a FailingFileSystem through that same method.
 */
#include "storage/layout_records.h"

#include <gtest/gtest.h>

#include "storage/storage_test_support.h"
#include "support/recording_ui.h"

namespace kestrin::storage {
namespace {

using kestrin::test::RecordingUi;
using testing::cp936;
using testing::FailingFileSystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
using Records = std::vector<LayoutRecord>;
using Names = std::vector<std::string>;

// Fills only the first four fields; every other field keeps the value of a default-constructed
// LayoutRecord.
LayoutRecord rec(std::string_view kind, std::string_view name, std::string_view type = "标签",
                 std::string_view field3 = "") {
    LayoutRecord r;
    r[0] = kind;
    r[1] = name;
    r[2] = type;
    r[3] = field3;
    return r;
}

// A format: its label record and one text item.
Records format(std::string_view kind, std::string_view name) {
    // The 条码 record with 3600 is the label record and the 标签 record is its text item, so each
    // format adds exactly two records.
    return {rec(kind, name, "条码", "3600"), rec(kind, name, "标签", "caption")};
}

// Produces the exact bytes the file should hold: each record's layoutLine in order, converted by
// cp936. It is used both to seed files and to compare with what a save writes.
std::string fileOf(const Records& records) {
    std::string text;
    for (const auto& r : records) text += layoutLine(r);
    return cp936(text);
}

// Joins the parts in order and keeps duplicates, so a test can lay out a file as a sequence of
// formats.
Records concat(std::initializer_list<Records> parts) {
    Records out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class LayoutRecordsTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return layoutRecordsFilePath(folder.path()); }
    // The file system defaults to the real one; tests that need write failures pass another one
    // in.
    LayoutRecordsFile layouts(FileSystem& files = realFileSystem()) { return LayoutRecordsFile(folder.path(), ui, files); }

    TempFolder folder;
    RecordingUi ui;
};

// The stored line has 13 items but only eleven fields are kept. Writing those eleven back through
// fileOf gives identical bytes, so layoutLine appends the trailing "" and 1 itself.
TEST_F(LayoutRecordsTest, ReadsElevenFieldsAndDropsTheLastTwoItems) {
    // The label record 样品 / A1 / 条码 ... as code page 936 bytes.
    writeBytes(file(),
               "\"\xd1\xf9\xc6\xb7\",\"A1\",\"\xcc\xf5\xc2\xeb\",\"3600\",\"900\",\"123\",\"16777215\",\"1\","
               "\"120 120 480\",\"False False False 0 10\",\"2 0 0 0\",\"\",1\r\n");
    const LayoutRecord expected{"样品", "A1", "条码", "3600", "900", "123", "16777215", "1",
                                "120 120 480", "False False False 0 10", "2 0 0 0"};
    EXPECT_EQ(layouts().readAll(), Records{expected});
    EXPECT_EQ(fileOf({expected}), readBytes(file()));  // and writes the same bytes back
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LayoutRecordsTest, ListsKindsAndNamesInOrderOfFirstAppearance) {
    // Kind "" and name "" are left out of the lists, and the second B/n1 format adds no duplicate.
    writeBytes(file(), fileOf(concat({format("B", "n1"), format("A", "n2"), format("B", "n3"), format("", "n4"),
                                      format("B", ""), format("B", "n1")})));
    EXPECT_EQ(layouts().kinds(), (Names{"B", "A"}));
    EXPECT_EQ(layouts().namesOf("B"), (Names{"n1", "n3"}));
    EXPECT_EQ(layouts().namesOf("C"), Names{});
    std::filesystem::remove(file());
    // A missing file gives empty lists rather than a message.
    EXPECT_EQ(layouts().kinds(), Names{});
}

// Matching is by prefix and is case-sensitive, so "a1" fails "A1". It also works on multibyte
// text: 条码 matches 条码1 but not 条. An empty prefix keeps every name, and a prefix longer than every
// name keeps none.
TEST_F(LayoutRecordsTest, FiltersNamesByTheirLeadingCharacters) {
    const Names names{"A10", "a1", "A1", "B1", "条码1", "条"};
    struct Case {
        const char* leading;
        Names expected;
    };
    const Case cases[] = {
        {"A1", {"A10", "A1"}}, {"", names}, {"条码", {"条码1"}}, {"A100", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(filterNames(names, c.leading), c.expected) << c.leading;
}

TEST_F(LayoutRecordsTest, ReadsOneFormatUpTo253Records) {
    Records big{rec("K", "big", "条码")};
    // The big format has 301 records, one label record plus 300 items.
    for (int i = 0; i < 300; ++i) big.push_back(rec("K", "big", "标签", std::to_string(i)));
    writeBytes(file(), fileOf(concat({format("K", "small"), big, format("K", "bi")})));
    EXPECT_EQ(layouts().formatRecords("K", "small"), format("K", "small"));
    const Records read = layouts().formatRecords("K", "big");
    // Only the first 253 records are returned, and none from the "bi" format that follows, since
    // names match exactly.
    EXPECT_EQ(read, Records(big.begin(), big.begin() + 253));
    EXPECT_EQ(layouts().formatRecords("K", "none"), Records{});
}

TEST_F(LayoutRecordsTest, SavingReplacesOnlyTheSameKindAndNameAndMovesItToTheEnd) {
    // A/BC and AB/C would join to the same text, so the check proves that kind and name are
    // compared as separate fields.
    const Records start = concat({format("A", "BC"), format("AB", "C"), format("X", "Y")});
    writeBytes(file(), fileOf(start));
    Records saved{rec("A", "BC", "条码", "9999")};
    EXPECT_EQ(layouts().saveFormat("A", "BC", saved), LayoutSaveOutcome::Saved);
    EXPECT_EQ(layouts().readAll(), concat({format("AB", "C"), format("X", "Y"), saved}));

    std::filesystem::remove(file());
    // Saving also works when no file exists, and no temporary file is left behind.
    EXPECT_EQ(layouts().saveFormat("A", "BC", saved), LayoutSaveOutcome::Saved);  // first save creates the file
    EXPECT_EQ(layouts().readAll(), saved);
    EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(file())));
}

TEST_F(LayoutRecordsTest, ASaveBeyond30001RecordsIsRefusedAndLosesNothing) {
    Records start = format("old", "keep");  // 2 records
    // i / 100 spreads the 29998 records over names N0 to N299, 100 records each.
    for (int i = 0; i < 29998; ++i) start.push_back(rec("K", "N" + std::to_string(i / 100)));
    const std::string bytes = fileOf(start);  // 30000 records
    writeBytes(file(), bytes);

    // 30000 + 2 = 30002 exceeds the limit, so the save is refused. The file keeps its exact bytes
    // and one message titled 储存 错误提示 is shown.
    EXPECT_EQ(layouts().saveFormat("new", "one", format("new", "one")), LayoutSaveOutcome::TooManyRecords);
    EXPECT_EQ(readBytes(file()), bytes);
    EXPECT_EQ(ui.titles(), Names{"储存 错误提示"});

    // Replacing a stored format counts only what stays: 30000 - 2 + 3 = 30001 fits.
    const Records bigger = {rec("old", "keep", "条码"), rec("old", "keep"), rec("old", "keep")};
    EXPECT_EQ(layouts().saveFormat("old", "keep", bigger), LayoutSaveOutcome::Saved);
    EXPECT_EQ(layouts().readAll().size(), 30001u);
}

TEST_F(LayoutRecordsTest, DeletingKeepsTheOtherLinesUnchangedAndInOrder) {
    // A/1 appears twice; the delete removes both copies.
    writeBytes(file(), fileOf(concat({format("A", "1"), format("B", "2"), format("A", "2"), format("A", "1")})));
    ASSERT_TRUE(layouts().deleteFormat("A", "1"));
    EXPECT_EQ(readBytes(file()), fileOf(concat({format("B", "2"), format("A", "2")})));
    EXPECT_EQ(layouts().namesOf("A"), Names{"2"});
    EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(file())));
    std::filesystem::remove(file());
    // Deleting from a missing file reports success and does not create the file.
    EXPECT_TRUE(layouts().deleteFormat("A", "2"));
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(LayoutRecordsTest, DamagedLinesAreSkippedWithAWarningAndDroppedByTheNextSave) {
    const std::string good = fileOf(format("A", "1"));
    // Two damaged lines follow the good format.
    writeBytes(file(), good + "\"\xff\xff\",\"x\"\r\n\"cut\",\"" + "\r\n");
    // The damaged lines are skipped, and the good format still reads in full.
    EXPECT_EQ(layouts().readAll(), format("A", "1"));
    ASSERT_EQ(ui.titles(), Names{"错误提示"});
    // The single warning's text must contain "2 行".
    EXPECT_NE(ui.messages[0].text.find("2 行"), std::string::npos);
    ui.clear();
    // Each panel reads the file afresh: the same damage is not told again.
    EXPECT_EQ(layouts().kinds(), Names{"A"});
    EXPECT_EQ(layouts().namesOf("A"), Names{"1"});
    EXPECT_TRUE(ui.messages.empty());
    // The save rewrites the file from the good records only, so the damaged lines disappear
    // without another warning.
    EXPECT_EQ(layouts().saveFormat("B", "2", format("B", "2")), LayoutSaveOutcome::Saved);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(layouts().readAll(), concat({format("A", "1"), format("B", "2")}));
    EXPECT_TRUE(ui.messages.empty());

    // A damage the file takes later is told.
    writeBytes(file(), *readBytes(file()) + "\"cut again\r\n");
    EXPECT_EQ(layouts().readAll(), concat({format("A", "1"), format("B", "2")}));
    EXPECT_EQ(ui.titles(), Names{"错误提示"});
}

TEST_F(LayoutRecordsTest, FailedWritesAreReportedAndChangeNothing) {
    const std::string start = fileOf(concat({format("A", "1"), format("B", "2")}));
    // Runs once for a save and once for a delete, resetting the file and the UI each time. Both
    // must leave the bytes as they were and show one 存档错误提示 message.
    for (const bool save : {true, false}) {
        writeBytes(file(), start);
        ui.clear();
        FailingFileSystem failing(0);
        LayoutRecordsFile f = layouts(failing);
        if (save) {
            EXPECT_EQ(f.saveFormat("A", "1", format("A", "1")), LayoutSaveOutcome::Failed);
        } else {
            EXPECT_FALSE(f.deleteFormat("A", "1"));
        }
        EXPECT_EQ(readBytes(file()), start);
        EXPECT_EQ(ui.titles(), Names{"存档错误提示"});
    }
}

}  // namespace
}  // namespace kestrin::storage
