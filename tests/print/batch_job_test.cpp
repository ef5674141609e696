/*
 * Tests for the batch side of printing: reading value lists from text or stored records, titling
 * the printed document, laying labels out on paper and merging stored settings with the command
 * line. The print helper builds one label, plans the batch with batchPlan, plays the plan onto a
 * RecordingSurface with printPlan, and reads the recorded operations back. White fills give each
 * label's position, new-page operations give the page count, and text operations give the values
 * in printed order.
 */
#include "print/batch_job.h"

#include <gtest/gtest.h>

#include "common/recording_surface.h"
#include "print/print_job.h"

namespace kestrin::print {
namespace {

constexpr auto kPagePrinter = storage::PrinterKind::Page;
constexpr auto kLabelPrinter = storage::PrinterKind::Label;

TEST(ValueLines, OneValuePerLineInCapitals) {
    // Values are capitalised and a CR before the newline is dropped. The empty line is skipped,
    // but the line of two spaces is kept as a value.
    const ValueList list = readValueLines("abc\r\n12-3\n\n  \nlast");
    EXPECT_EQ(list.error, "");
    EXPECT_EQ(list.values, (std::vector<std::string>{"ABC", "12-3", "  ", "LAST"}));
    EXPECT_TRUE(readValueLines("").values.empty());
}

TEST(ValueLines, ABadValueNamesItsLine) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"A\nB$\nC", "line 2: Code 39 cannot encode the character \"$\""},
        {"\n\nok\n条码", "line 4: Code 39 cannot encode the character \"条\""},
        {"A\r\n0123456789012345678901234567890123456789X", "line 2: at most 40 characters"},
    };
    for (const auto& c : cases) {
        const ValueList list = readValueLines(c.text);
        EXPECT_EQ(list.error, c.error);
        // One bad line refuses the whole list, not just that line.
        EXPECT_TRUE(list.values.empty());
    }
    // In the user's language, the value's problem included.
    EXPECT_EQ(readValueLines("A\nB$", cli::Language::Chinese).error, "第 2 行：Code 39 无法编码字元“$”");
    // The second record holds 41 characters, so the error counts records from 1 and names record
    // 2.
    const std::vector<storage::BarcodeRow> withTooLong{{{"A", "K"}, 0}, {{std::string(41, 'A'), "K"}, 1}};
    EXPECT_EQ(recordValues(withTooLong, cli::Language::Chinese).error, "第 2 笔记录：最多 40 个字元");
}

TEST(DocumentInfo, TitleAndSubjectSayWhatWasPrinted) {
    // A parse failure fails the test, yet default options are still returned so the case table can
    // be built.
    const auto options = [](std::vector<std::string> args) {
        const auto p = parseBatchOptions(args);
        EXPECT_TRUE(p.options) << p.error;
        return p.options.value_or(BatchOptions{});
    };
    const std::vector<std::string> none;
    const std::vector<std::string> three{"ONE", "TWO", "THREE"};
    const Fixed4 resolution = *Fixed4::parse("7.2");
    struct Case {
        BatchOptions opts;
        std::vector<std::string> values;
        cli::Language language;
        const char* title;
        const char* subject;
    };
    // Title and subject come from the values when there are any, else from --data or the design.
    // Several values show as the first and last joined by an ellipsis, and the count is copies
    // times values, so 2 copies of three values gives 6.
    const Case cases[] = {
        {options({"--data", "abc-1", "--copies", "2"}), none, cli::Language::English, "ABC-1", "Code 39 label ABC-1 (2 printed)"},
        {options({"--data", "X"}), three, cli::Language::English, "ONE … THREE", "Code 39 labels ONE … THREE (3 printed)"},
        {options({"--data", "X"}), {"ONE"}, cli::Language::English, "ONE", "Code 39 label ONE (1 printed)"},
        {options({"--format", "样品", "A1"}), none, cli::Language::English, "样品 A1",
         "Code 39 labels of the design 样品 A1 (1 printed)"},
        {options({"--format", "样品", "A1", "--copies", "2"}), three, cli::Language::Chinese, "样品 A1",
         "条码格式 样品 A1 的 Code 39 标签：ONE … THREE（共 6 张）"},
        {options({"--calibration", "fine"}), none, cli::Language::English, "Fine calibration page",
         "Print resolution calibration at 7.2 twips per dot"},
        {options({"--calibration", "coarse"}), none, cli::Language::Chinese, "粗调校正页", "列印解析度校正，每点 7.2 缇"},
    };
    for (const Case& c : cases) {
        const DocumentInfo info = documentInfo(c.opts, c.values, resolution, c.language);
        EXPECT_EQ(info.title, c.title);
        EXPECT_EQ(info.subject, c.subject);
    }
}

// Collected from one recorded print. The page count starts at 1 because only DrawNewPage
// operations are counted, and the first page has none.
struct Printed {
    std::vector<std::pair<std::int64_t, std::int64_t>> places;  // label backgrounds
    int pages = 1;
    std::vector<std::string> texts;
};

// The one start offset sets both the left and the top start.
Printed print(const std::vector<std::string>& values, int copies, storage::PrinterKind printerKind, int start = 20) {
    BatchSettings settings{*Fixed4::parse("7.2"), printerKind, {}};
    settings.start.startLeft = start;
    settings.start.startTop = start;
    document::Label label;
    label.data = "X";
    RecordingSurface s;
    EXPECT_TRUE(printPlan(s, batchPlan(label, values, copies, settings), settings.resolution));
    EXPECT_TRUE(s.ended());
    Printed p;
    for (const auto& op : s.ops()) {
        // Only fills in kWhite are taken as label backgrounds. Fills of any other colour are
        // skipped.
        if (const auto* f = std::get_if<DrawFill>(&op); f != nullptr && f->colour == kWhite) {
            p.places.emplace_back(f->rect.x.roundToWhole(), f->rect.y.roundToWhole());
        }
        if (std::holds_alternative<DrawNewPage>(op)) ++p.pages;
        if (const auto* t = std::get_if<DrawText>(&op)) p.texts.push_back(t->text);
    }
    return p;
}

TEST(BatchPrint, ASingleLabelStandsWhereTheSimpleViewPrintsItOnce) {
    // The start offset moves the label on a page printer only. On a label printer the single label
    // sits at the origin.
    EXPECT_EQ(print({}, 1, kPagePrinter).places, (decltype(Printed::places){{300, 300}}));
    EXPECT_EQ(print({}, 1, kLabelPrinter).places, (decltype(Printed::places){{0, 0}}));
}

TEST(BatchPrint, ValuesFillRowsThenPagesLikeTheSimpleView) {
    const Printed p = print({"A", "B", "C", "D", "E", "F", "G"}, 1, kPagePrinter, 0);
    // Three labels a row, 3620 apart, and rows 920 apart: the seventh label opens the third row at
    // 2 × 920 = 1840.
    EXPECT_EQ(p.places, (decltype(Printed::places){{0, 0}, {3620, 0}, {7240, 0}, {0, 920}, {3620, 920}, {7240, 920}, {0, 1840}}));
    EXPECT_EQ(p.pages, 1);
    EXPECT_EQ(p.texts, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
}

TEST(BatchPrint, CopiesOfEachLabelInTurnAndOnePagePerLabelOnALabelPrinter) {
    // Copies of a value print together before the next value: 2 values × 2 copies = 4 labels, each
    // on its own page.
    const Printed p = print({"A", "B"}, 2, kLabelPrinter);
    EXPECT_EQ(p.texts, (std::vector<std::string>{"A", "A", "B", "B"}));
    EXPECT_EQ(p.pages, 4);
    for (const auto& place : p.places) EXPECT_EQ(place, (std::pair<std::int64_t, std::int64_t>{0, 0}));
}

TEST(BatchPrint, ALongRunBreaksToANewPageAtTheFixedBounds) {
    // From (300, 300): three labels a row, rows 920 apart while the row after would still fit
    // within 16700: 16 rows, so the 49th label opens page two.
    const Printed p = print(std::vector<std::string>(49, "1"), 1, kPagePrinter);
    EXPECT_EQ(p.pages, 2);
    // The last label, the 49th, starts page two at the same place as the first label of page one.
    EXPECT_EQ(p.places.back(), (std::pair<std::int64_t, std::int64_t>{300, 300}));
}

}  // namespace
}  // namespace kestrin::print

namespace kestrin::print {
namespace {

TEST(BatchSettingsFromDataFolder, StoredValuesApplyAndTheCommandLineWins) {
    const std::vector<storage::SettingsEntry> entries{
        {"列印解析度", "7"}, {"印表装置", "1"}, {"列印排列", "2 2 10 30"}, {"列印解析度", "bad"}};
    const auto stored = parseBatchOptions({"--data", "A"});
    ASSERT_TRUE(stored.options);
    const BatchSettings s = batchSettings(entries, *stored.options);
    EXPECT_EQ(s.resolution.toString(), "7");  // a later unreadable value hides nothing
    EXPECT_EQ(s.printerKind, kLabelPrinter);
    // The start offsets are the third and fourth numbers of the layout entry.
    EXPECT_EQ(s.start.startLeft, 10);
    EXPECT_EQ(s.start.startTop, 30);

    const auto given = parseBatchOptions({"--data", "A", "--resolution", "7.2", "--printer-kind", "0"});
    ASSERT_TRUE(given.options);
    const BatchSettings g = batchSettings(entries, *given.options);
    EXPECT_EQ(g.resolution.toString(), "7.2");
    EXPECT_EQ(g.printerKind, kPagePrinter);
    // With no stored entry and no option, the resolution falls back to 7.2.
    EXPECT_EQ(batchSettings({}, *stored.options).resolution.toString(), "7.2");
}

}  // namespace
}  // namespace kestrin::print
