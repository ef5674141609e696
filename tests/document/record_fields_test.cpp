#include "document/record_fields.h"

#include <gtest/gtest.h>

#include "common/recording_surface.h"
#include "document/label_drawing.h"
#include "document/layout_record.h"
#include "storage/layout_records.h"
#include "storage/record_text.h"
#include "storage/storage_test_support.h"
#include "support/recording_ui.h"

namespace kestrin::document {
namespace {

const RecordFields kRecord = {"a-17", "螺丝", "M4 平头", "", "不锈钢", "", "100 个"};

TEST(RecordFields, TokensAreReplacedByTheirColumnsValue) {
    struct Case {
        std::string_view caption;
        std::string_view merged;
    };
    const Case cases[] = {
        {"{条码}{种类}{名称}", "a-17螺丝M4 平头"},
        {"名称：{名称} 材质 {自订2}", "名称：M4 平头 材质 不锈钢"},
        {"{自订1}|{自订4}", "|100 个"},       // an empty column leaves nothing
        {"{名称", "{名称"},                     // not closed
        {"{名称 }", "{名称 }"},                 // not a token
        {"{自订5}{自订}", "{自订5}{自订}"},     // no such column
        {"{{名称}}", "{M4 平头}"},              // the braces around a token stay
        {"没有记录", "没有记录"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mergedCaption(c.caption, kRecord), c.merged) << c.caption;
        EXPECT_EQ(holdsFieldToken(c.caption), c.merged != c.caption) << c.caption;
    }
}

// A design with tokens is stored as typed: the filter every stored caption passes leaves them.
TEST(RecordFields, TokensPassTheRecordTextFilter) {
    for (const std::string_view token : kFieldTokens) {
        EXPECT_EQ(storage::filterRecordText(token), token);
    }
}

// The record stays with the label only while its barcode value is the record's.
TEST(RecordFields, ALabelKeepsItsRecordWhileItsValueIsTheRecords) {
    Label label;
    EXPECT_EQ(currentRecordFields(label), nullptr);
    fillFromRecord(label, kRecord);
    EXPECT_EQ(label.data, "A-17");
    ASSERT_NE(currentRecordFields(label), nullptr);
    EXPECT_EQ((*currentRecordFields(label))[2], "M4 平头");
    label.data = "A-18";
    EXPECT_EQ(currentRecordFields(label), nullptr);
    label.data = "A-17";
    EXPECT_NE(currentRecordFields(label), nullptr);
}

// A design with tokens goes into 排版记录.zip as typed (in code page 936, as the file always
// is), comes back as the same captions, and a second save writes the same bytes. The record a
// label was filled from is never stored with it.
TEST(RecordFields, TokensRoundTripByteExactThroughTheLayoutRecordsFile) {
    storage::testing::TempFolder folder;
    test::RecordingUi ui;
    storage::LayoutRecordsFile file(folder.path(), ui);
    Label label;
    label.kind = "样品";
    label.name = "A1";
    label.texts[1] = {"品名 {名称}", 120, 60, kBlack, Font{}};
    label.texts[2] = {"{条码}{种类}{自订1}{自订2}{自订3}{自订4}", 120, 360, kBlack, Font{}};
    fillFromRecord(label, kRecord);
    ASSERT_EQ(file.saveFormat("样品", "A1", labelRecords(label)), storage::LayoutSaveOutcome::Saved);

    const std::string bytes = storage::testing::readBytes(storage::layoutRecordsFilePath(folder.path())).value_or("");
    EXPECT_NE(bytes.find(storage::testing::cp936("\"品名 {名称}\"")), std::string::npos);
    EXPECT_NE(bytes.find(storage::testing::cp936("\"{条码}{种类}{自订1}{自订2}{自订3}{自订4}\"")), std::string::npos);
    EXPECT_EQ(bytes.find(storage::testing::cp936("M4 平头")), std::string::npos);

    Label recalled;
    ASSERT_TRUE(applyRecords(file.formatRecords("样品", "A1"), recalled, false, {}));
    EXPECT_EQ(recalled.texts, label.texts);
    EXPECT_FALSE(recalled.record);
    ASSERT_EQ(file.saveFormat("样品", "A1", labelRecords(recalled)), storage::LayoutSaveOutcome::Saved);
    EXPECT_EQ(storage::testing::readBytes(storage::layoutRecordsFilePath(folder.path())).value_or(""), bytes);
    EXPECT_TRUE(ui.messages.empty());
}

std::vector<std::pair<std::string, Rgb>> drawnTexts(const Label& label) {
    RecordingSurface surface;
    drawLabel(surface, label, LabelMedium::Paper, Fixed4(7), Fixed4(0), Fixed4(0));
    std::vector<std::pair<std::string, Rgb>> texts;
    Rgb colour = kBlack;
    for (const DrawOp& op : surface.ops()) {
        if (const auto* c = std::get_if<DrawColour>(&op)) colour = c->colour;
        if (const auto* t = std::get_if<DrawText>(&op)) texts.emplace_back(t->text, colour);
    }
    return texts;
}

TEST(RecordFields, ALabelWithARecordDrawsTheValuesAndOneWithoutDrawsTheTokensFaintly) {
    const Rgb blue = rgb(0, 0, 200);
    Label label;
    label.readable = 0;  // only the items' texts
    label.texts[1] = {"品名 {名称}", 0, 0, blue, Font{}};
    label.texts[2] = {"批号", 0, 300, blue, Font{}};

    const auto unfilled = drawnTexts(label);
    ASSERT_EQ(unfilled.size(), 3u);
    EXPECT_EQ(unfilled[0], (std::pair<std::string, Rgb>{"品名 ", blue}));
    EXPECT_EQ(unfilled[1].first, "{名称}");
    EXPECT_NE(unfilled[1].second, blue);
    EXPECT_EQ(unfilled[2], (std::pair<std::string, Rgb>{"批号", blue}));

    fillFromRecord(label, kRecord);
    const auto filled = drawnTexts(label);
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_EQ(filled[0], (std::pair<std::string, Rgb>{"品名 M4 平头", blue}));
    EXPECT_EQ(filled[1], (std::pair<std::string, Rgb>{"批号", blue}));
}

// The token after a plain run starts where that run ends, so the caption reads as one line.
TEST(RecordFields, AnUnfilledTokenFollowsTheTextBeforeIt) {
    Label label;
    label.texts[1] = {"AB{种类}", 100, 50, kBlack, Font{}};
    RecordingSurface surface;
    drawLabel(surface, label, LabelMedium::Screen, Fixed4(7), Fixed4(1000), Fixed4(0));
    const auto texts = surface.all<DrawText>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].topLeft.x, texts[0].topLeft.x + RecordingSurface().textWidth("AB"));
    EXPECT_EQ(texts[1].topLeft.y, texts[0].topLeft.y);
}

}  // namespace
}  // namespace kestrin::document
