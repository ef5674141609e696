/*
 * Tests printing one design once per record. recordListPlan makes a copy of the label for each
 * record, sets the record's value as its barcode data, fills the brace placeholders in its texts
 * from the record's fields, and reports the first record that cannot be encoded. printPlan and
 * drawPlanInSteps then draw the resulting plan. recordValues carries each kept record alongside
 * its value for the batch printer.
 */
#include "print/record_list_print.h"

#include <gtest/gtest.h>

#include "common/recording_surface.h"
#include "document/record_fields.h"

namespace kestrin::print {
namespace {

// Only slots 0, 1, 2 and 4 get test values, plus the date in slot 7. Every other slot stays an
// empty string from the value-initialisation.
storage::BarcodeFields record(std::string value, std::string kind, std::string name, std::string custom2) {
    storage::BarcodeFields fields{};
    fields[0] = std::move(value);
    fields[1] = std::move(kind);
    fields[2] = std::move(name);
    fields[4] = std::move(custom2);
    fields[7] = "2026/12/13";  // a date column past the seven is no field
    return fields;
}

// Resolution 7.2 on a page printer, with the third setting left empty.
BatchSettings settings() { return {*Fixed4::parse("7.2"), storage::PrinterKind::Page, {}}; }

// "SAVED" is the design's own data, which each planned label must replace with its record's value.
// As the expected prints show, text 1's placeholder takes field 2 and text 2's takes field 4.
document::Label design() {
    document::Label label;
    label.data = "SAVED";
    label.readable = 0;  // only the items' texts
    label.texts[1] = {"{名称}", 100, 60, kBlack, Font{}};
    label.texts[2] = {"产地 {自订2}", 100, 300, kBlack, Font{}};
    return label;
}

// Collects the texts in draw order, so the expected list runs label by label, and within each
// label text 1 comes before text 2.
std::vector<std::string> printedTexts(const PrintPlan& plan) {
    RecordingSurface s;
    EXPECT_TRUE(printPlan(s, plan, *Fixed4::parse("7.2")));
    std::vector<std::string> texts;
    for (const DrawText& t : s.all<DrawText>()) texts.push_back(t.text);
    return texts;
}

// Each label of the list carries its own record's barcode and fields; the design is untouched.
TEST(RecordListPrint, EachLabelShowsItsRecordsFields) {
    const std::vector<storage::BarcodeFields> records = {record("a1", "螺丝", "M4", "台中"), record("B2", "螺帽", "M5", "高雄"),
                                                         record("C3", "垫片", "M6", "")};
    const document::Label label = design();
    const RecordListPlan list = recordListPlan(label, records, settings());
    ASSERT_EQ(list.error, "");
    ASSERT_EQ(list.plan.size(), 3u);
    // The record's "a1" is stored upper-cased as "A1".
    EXPECT_EQ(list.plan[0].label->data, "A1");
    EXPECT_EQ(list.plan[2].label->data, "C3");
    // Planning leaves the caller's design equal to a fresh one, because each plan label is its own
    // copy.
    EXPECT_EQ(label, design());
    // The third record's empty field 4 leaves the literal part with its trailing space.
    EXPECT_EQ(printedTexts(list.plan), (std::vector<std::string>{"M4", "产地 台中", "M5", "产地 高雄", "M6", "产地 "}));
}

TEST(RecordListPrint, ARecordThatCannotBePrintedIsNamedAndNothingIsPlanned) {
    const std::vector<storage::BarcodeFields> records = {record("A1", "", "", ""), record("B$2", "", "", "")};
    const RecordListPlan list = recordListPlan(design(), records, settings());
    // Records are counted from 1 in the error, which names the offending character. The plan is
    // emptied, so no record of the list is printed.
    EXPECT_EQ(list.error, "第 2 笔记录：Code 39 无法编码字元“$”");
    EXPECT_TRUE(list.plan.empty());
}

// The batch printer's --records keeps each record with its value, also when a kind is picked.
TEST(RecordListPrint, RecordValuesKeepTheirRecordsFields) {
    const std::vector<storage::BarcodeFields> records = {record("A1", "螺丝", "M4", "台中"), record("B2", "螺帽", "M5", "高雄")};
    const auto ofKind = recordKindFilter("螺帽");
    std::vector<storage::BarcodeRow> kept;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Each kept row carries its record and that record's index in the full list.
        if (ofKind(records[i])) kept.push_back({records[i], i});
    }
    const ValueList list = recordValues(kept);
    ASSERT_EQ(list.values, (std::vector<std::string>{"B2"}));
    ASSERT_EQ(list.records.size(), 1u);
    EXPECT_EQ(list.records[0][2], "M5");
    EXPECT_EQ(list.records[0][4], "高雄");
    // Values read from plain lines carry no records.
    EXPECT_TRUE(readValueLines("A1\nB2").records.empty());
}

// A stopped drawing stops at once and says so; the drawing goes on while progress says so.
TEST(RecordListPrint, DrawingInStepsTellsEachLabelAndStopsWhenTold) {
    const std::vector<storage::BarcodeFields> records(5, record("A1", "", "", ""));
    const PrintPlan plan = recordListPlan(design(), records, settings()).plan;
    std::vector<std::size_t> told;
    RecordingSurface s;
    // The callback receives the number of labels drawn so far after each label. Returning false at
    // 3 stops the drawing before label 4, makes the call return false and leaves the surface not
    // ended.
    EXPECT_FALSE(drawPlanInSteps(s, plan, *Fixed4::parse("7.2"), [&told](std::size_t done) {
        told.push_back(done);
        return done < 3;
    }));
    EXPECT_EQ(told, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_FALSE(s.ended());
}

}  // namespace
}  // namespace kestrin::print
