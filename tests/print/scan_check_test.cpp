/*
 * Tests the check made before printing. scanTasks groups placed labels that would print alike,
 * with the same content, the same position between dots and the same neighbours, so that each
 * group is read once. sceneOf builds what a reader sees for a task, and checkPlan runs a
 * ScanReader over each task and names every failing label in printing order. likelyFault guesses
 * the cause of a failure, failureLine and failureMessage word the results, and labelsWithCutItems
 * and stockFailures find labels that are cut. mayPrint asks the user only when one of these checks
 * finds something.
 */
#include "print/scan_check.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace kestrin::print {
namespace {

const Fixed4 kRes = storage::kDefaultPrintResolution;  // 7.2 twips per dot: a module of 2 dots is 14.4

document::Label barcodeLabel(const std::string& data) {
    document::Label l;
    l.data = data;
    return l;
}

// PlacedLabel's order is number, label, page, left, top. The page defaults to the first.
PlacedLabel place(int number, const document::Label& label, int left, int top, int page = 0) {
    return {number, std::make_shared<const document::Label>(label), page, left, top};
}

// Passing one shared pointer makes the copies refer to the same Label object.
PlacedLabel place(int number, std::shared_ptr<const document::Label> label, int left, int top, int page = 0) {
    return {number, std::move(label), page, left, top};
}

// The label numbers of each task, in task order.
std::vector<std::vector<int>> taskNumbers(const PrintPlan& plan) {
    std::vector<std::vector<int>> out;
    for (const ScanTask& t : scanTasks(plan, kRes)) out.push_back(t.numbers);
    return out;
}

TEST(ScanTasks, IdenticalLabelsAreReadOnce) {
    const auto same = std::make_shared<const document::Label>(barcodeLabel("A1"));
    document::Label other = barcodeLabel("A1");
    other.kind = "仓库";  // a name prints nothing
    struct Case {
        const char* what;
        PrintPlan plan;
        std::vector<std::vector<int>> tasks;
    };
    // "one page each" repeats number 1 on three pages, and the task lists that number once. Empty
    // data gives no task at all. 3620 puts the second copy near enough that each copy has the
    // other as a neighbour.
    const Case cases[] = {
        {"copies far apart", {place(1, same, 0, 0), place(2, same, 7200, 0), place(3, other, 0, 7200)}, {{1, 2, 3}}},
        {"one page each", {place(1, same, 0, 0, 0), place(1, same, 0, 0, 1), place(1, same, 0, 0, 2)}, {{1}}},
        {"other data", {place(1, same, 0, 0), place(2, barcodeLabel("B2"), 7200, 0)}, {{1}, {2}}},
        // 3601 is a fraction of a dot off the grid 3600 is on: its bars snap differently.
        {"off the dot grid", {place(1, same, 0, 0), place(2, same, 0, 3601)}, {{1}, {2}}},
        {"nothing to read", {place(1, barcodeLabel(""), 0, 0)}, {}},
        // Side by side the left copy has a neighbour on its right and the right copy one on its
        // left: they differ; a third copy far below has none.
        {"neighbours differ", {place(1, same, 0, 0), place(2, same, 3620, 0), place(3, same, 0, 9000)}, {{1}, {2}, {3}}},
    };
    for (const Case& c : cases) EXPECT_EQ(taskNumbers(c.plan), c.tasks) << c.what;
}

TEST(ScanTasks, TheSceneCutsTheLabelAndKeepsWhatNeighboursPrintBeside) {
    const PrintPlan plan = {place(1, barcodeLabel("A"), 0, 0), place(2, barcodeLabel("B"), 3620, 0),
                            place(3, barcodeLabel("C"), 0, 9000), place(4, barcodeLabel("D"), 3620, 0, 1)};
    // Labels A, B and C each get their own task because their data differ, and D gets one too
    // although it sits on page 1.
    const std::vector<ScanTask> tasks = scanTasks(plan, kRes);
    ASSERT_EQ(tasks.size(), 4u);
    // This is the scene of task 1, which reads label B.
    const ScanScene scene = sceneOf(plan, tasks[1]);
    ASSERT_EQ(scene.labels.size(), 2u);  // label 1 beside it; not 3 below, nor 4 on the next page
    EXPECT_EQ(scene.labels[0].label->data, "A");
    // Only the label being checked is clipped. Its neighbour A is drawn whole into the scene.
    EXPECT_FALSE(scene.labels[0].clipped);
    EXPECT_EQ(scene.labels[1].label->data, "B");
    EXPECT_TRUE(scene.labels[1].clipped);
    // The band of the bars (from 122.4, the dot nearest 120, 480 tall) across the label widened
    // by ten modules (144 twips) each side, on the dot grid.
    EXPECT_EQ(scene.area, (Rect{*Fixed4::parse("3477.6"), *Fixed4::parse("122.4"), *Fixed4::parse("3888"), 480}));
}

TEST(LikelyFault, FoundFromWhereTheBarsStand) {
    // Ten digits are wider than the 1800-twip label.
    document::Label pastEdge = barcodeLabel("0123456789");  // bars 2764.8 twips wide
    pastEdge.width = 1800;
    document::Label pictured = barcodeLabel("AB");
    pictured.pictures[1] = {"ink.png", "/pictures/ink.png", 200, 150, 300, 200};
    document::Label texted = barcodeLabel("AB");
    texted.texts[1] = {"批号", 300, 300, kBlack, Font{}};
    document::Label emptyPicture = barcodeLabel("AB");
    // An item with no picture path prints nothing, so it cannot cover the bars, and the fault
    // falls through to Unreadable.
    emptyPicture.pictures[1] = {"", "", 200, 150, 300, 200};  // prints nothing
    document::Label nearEdge = barcodeLabel("AB");  // bars from 122.4 (on the grid) to 1044
    nearEdge.width = 1064;
    document::Label plain = barcodeLabel("AB");

    struct Case {
        const char* what;
        PrintPlan plan;
        ScanFault fault;
    };
    // A neighbour on another page does not eat the blank beside the bars. With nothing else to
    // blame, the fault is Unreadable.
    const Case cases[] = {
        {"bars past the right edge", {place(1, pastEdge, 0, 0)}, ScanFault::PastEdge},
        {"bars below the bottom edge", {place(1, [] { auto l = barcodeLabel("AB"); l.barHeight = 900; return l; }(), 0, 0)},
         ScanFault::PastEdge},
        {"a picture on the bars", {place(1, pictured, 0, 0)}, ScanFault::Covered},
        {"a text on the bars", {place(1, texted, 0, 0)}, ScanFault::Covered},
        {"an empty picture item", {place(1, emptyPicture, 0, 0)}, ScanFault::Unreadable},
        // The bars end 20 twips from the next label: far under ten modules.
        {"a neighbour 20 twips away", {place(1, nearEdge, 0, 0), place(2, plain, 1064, 0)}, ScanFault::QuietZone},
        {"the same neighbour a page on", {place(1, nearEdge, 0, 0), place(2, plain, 1064, 0, 1)}, ScanFault::Unreadable},
        {"nothing to blame", {place(1, plain, 0, 0)}, ScanFault::Unreadable},
    };
    for (const Case& c : cases) {
        const std::vector<ScanTask> tasks = scanTasks(c.plan, kRes);
        ASSERT_FALSE(tasks.empty()) << c.what;
        // Each plan here needs only its first task, the one holding label 1.
        EXPECT_EQ(likelyFault(c.plan, tasks[0], kRes), c.fault) << c.what;
    }
}

// Reads every label's data except those named unreadable.
ScanReader readerFailing(std::set<std::string> unreadable, int* reads = nullptr) {
    // The reader returns the data of the clipped label only, which is the label under check, so a
    // neighbour is never read back. Every call bumps the counter when one is given.
    return [unreadable, reads](const ScanScene& scene) {
        if (reads) ++*reads;
        std::vector<std::string> texts;
        for (const auto& l : scene.labels) {
            if (l.clipped && !unreadable.count(l.label->data)) texts.push_back(l.label->data);
        }
        return texts;
    };
}

TEST(CheckPlan, NamesEveryFailingLabelOnceInPrintingOrder) {
    document::Label pastEdge = barcodeLabel("LONG-DATA-9");
    pastEdge.width = 1200;
    // Labels 7 and 9 are the same label at the same spot on different pages, so they form one
    // task. Label 3 is read on its own.
    PrintPlan plan = {place(7, pastEdge, 0, 9000), place(3, barcodeLabel("OK"), 0, 0), place(9, pastEdge, 0, 9000, 1)};
    int reads = 0;
    const auto failures = checkPlan(plan, kRes, readerFailing({"LONG-DATA-9"}, &reads));
    EXPECT_EQ(reads, 2);  // label 9 prints as label 7 does
    // Failures follow plan order, and 7 and 9 are both named although their task was read once.
    EXPECT_EQ(failures, (std::vector<ScanFailure>{{7, "LONG-DATA-9", ScanFault::PastEdge}, {9, "LONG-DATA-9", ScanFault::PastEdge}}));
    EXPECT_TRUE(checkPlan(plan, kRes, readerFailing({})).empty());
}

// A scanner aimed at one label may well read its neighbour: only the label's own data read back
// counts as a pass.
TEST(CheckPlan, OnlyTheLabelsOwnDataPasses) {
    document::Label left = barcodeLabel("A1");
    left.width = 1064;  // the neighbour starts 20 twips past its bars: each is in the other's scene
    const PrintPlan plan = {place(1, left, 0, 0), place(2, barcodeLabel("B2"), 1064, 0)};
    for (const ScanTask& task : scanTasks(plan, kRes)) ASSERT_EQ(task.inScene.size(), 2u);

    using Texts = std::vector<std::string>;
    // What the reader returns for each label's scene, by the label's data.
    struct Case {
        const char* what;
        std::map<std::string, Texts> read;
        std::vector<int> failing;
    };
    // A label passes only when one returned text equals its data exactly. A text that merely
    // contains the data, or has a trailing space, fails, and an extra neighbour's text beside the
    // label's own does no harm.
    const Case cases[] = {
        {"each reads its own", {{"A1", {"A1"}}, {"B2", {"B2"}}}, {}},
        {"each reads its neighbour", {{"A1", {"B2"}}, {"B2", {"A1"}}}, {1, 2}},
        {"the neighbour beside its own", {{"A1", {"B2", "A1"}}, {"B2", {"B2", "A1"}}}, {}},
        {"one reads only its neighbour", {{"A1", {"A1"}}, {"B2", {"A1"}}}, {2}},
        {"a text holding the data", {{"A1", {"A1B2"}}, {"B2", {"B2 "}}}, {1, 2}},
        {"nothing", {{"A1", {}}, {"B2", {}}}, {1, 2}},
    };
    for (const Case& c : cases) {
        const ScanReader reader = [&c](const ScanScene& scene) {
            for (const auto& l : scene.labels) {
                // The scene is looked up by its clipped label's data. at throws if a case lacks
                // that key.
                if (l.clipped) return c.read.at(l.label->data);
            }
            return Texts{};
        };
        std::vector<int> failing;
        for (const ScanFailure& f : checkPlan(plan, kRes, reader)) failing.push_back(f.number);
        EXPECT_EQ(failing, c.failing) << c.what;
    }
}

TEST(CheckPlan, ASimpleRunOfCopiesIsReadOncePerKindOfPlace) {
    const PrintSettings settings{kRes, storage::PrinterKind::Page, 1};
    int reads = 0;
    // 300 copies of one label, with one as the last PrintSettings value.
    const PrintPlan plan = simplePlan(barcodeLabel("X1"), 300, {}, settings);
    EXPECT_TRUE(checkPlan(plan, kRes, readerFailing({}, &reads)).empty());
    // Copies differ only in their neighbours and where their bars fall between two dots.
    EXPECT_LT(reads, 60);
    EXPECT_GT(reads, 1);
    const auto failures = checkPlan(plan, kRes, readerFailing({"X1"}));
    // Each copy is named in its own failure, although copies were read per group.
    EXPECT_EQ(failures.size(), 300u);
}

TEST(ScanReport, LinesAndMessage) {
    struct Case {
        ScanFailure failure;
        const char* line;
        const char* chinese;
    };
    const Case cases[] = {
        {{3, "AB-1", ScanFault::PastEdge}, "label 3 (AB-1): does not scan: the bars run past the label's edge",
         "标签 3（AB-1）：无法扫描：条码超出标签边缘"},
        {{12, "X", ScanFault::Covered}, "label 12 (X): does not scan: an item of the label covers the bars",
         "标签 12（X）：无法扫描：条码被标签上的文字或图片遮住"},
        {{1, "Q", ScanFault::QuietZone}, "label 1 (Q): does not scan: a neighbouring label eats the blank beside the bars",
         "标签 1（Q）：无法扫描：条码两侧的空白被相邻标签占去"},
        {{250, "Z Z", ScanFault::Unreadable}, "label 250 (Z Z): does not scan", "标签 250（Z Z）：无法扫描"},
    };
    std::vector<ScanFailure> all;
    for (const Case& c : cases) {
        // Both languages add the fault's reason after the shared opening, except for Unreadable,
        // which ends at "does not scan".
        EXPECT_EQ(failureLine(c.failure, cli::Language::English), c.line);
        EXPECT_EQ(failureLine(c.failure, cli::Language::Chinese), c.chinese);
        all.push_back(c.failure);
    }
    // The message words each fault in its own phrasing rather than failureLine's, and words
    // Unreadable where failureLine says nothing. The last two searches find the choices it offers.
    const std::string message = failureMessage(all);
    EXPECT_NE(message.find("标签 3（AB-1）：条码超出标签边缘"), std::string::npos) << message;
    EXPECT_NE(message.find("标签 12（X）：条码被标签上的文字或图片遮住"), std::string::npos);
    EXPECT_NE(message.find("标签 1（Q）：条码两侧的空白被相邻标签占去"), std::string::npos);
    EXPECT_NE(message.find("标签 250（Z Z）：条码无法辨识"), std::string::npos);
    EXPECT_NE(message.find("仍然列印"), std::string::npos);
    EXPECT_NE(message.find("返回修改"), std::string::npos);

    // A long run of copies is named up to twelve and summed up after.
    std::vector<ScanFailure> many;
    for (int n = 1; n <= 40; ++n) many.push_back({n, "X", ScanFault::QuietZone});
    const std::string long_ = failureMessage(many);
    EXPECT_NE(long_.find("标签 12（X）"), std::string::npos);
    EXPECT_EQ(long_.find("标签 13（X）"), std::string::npos);
    // 40 failures minus the twelve named leaves 28 summed up.
    EXPECT_NE(long_.find("另有 28 个标签"), std::string::npos);
}

// Every caption measures 100 twips a byte by 240.
TextSize measureByBytes(const document::TextItem& t) { return {static_cast<int>(t.caption.size()) * 100, 240}; }

// An item hanging over its label's edge is cut there on paper as on screen: the check names
// the label, once however many copies print.
TEST(CutItems, LabelsWithAnItemPastTheirEdgeAreNamedOnce) {
    // An empty path makes the picture item print nothing, whatever its box.
    const auto withPicture = [](int left, int top, int width, int height, std::string path = "/p/ink.png") {
        document::Label l = barcodeLabel("A");
        l.pictures[1] = {"ink.png", path, left, top, width, height};
        return l;
    };
    const auto withText = [](std::string caption, int left, int top) {
        document::Label l = barcodeLabel("A");
        l.texts[1] = {std::move(caption), left, top, kBlack, Font{}};
        return l;
    };
    struct Case {
        const char* what;
        document::Label label;
        bool cut;
    };
    // The cases place the edge at 3600 across and 900 down. A caption ending exactly there, with
    // 2600 + 1000 and 660 + 240, is not cut, while one byte more, or one twip lower, is. An
    // emptied caption is never cut.
    const Case cases[] = {
        {"a picture inside", withPicture(0, 0, 3600, 900), false},
        {"a picture past the bottom", withPicture(300, 600, 1500, 900), true},
        {"a picture past the right edge", withPicture(3000, 0, 601, 300), true},
        {"an empty picture item past the edge", withPicture(3000, 0, 900, 900, ""), false},
        {"a caption inside", withText("ABCDEFGHIJ", 2600, 660), false},  // 1000 x 240, to the edge
        {"a caption past the right edge", withText("ABCDEFGHIJK", 2600, 0), true},
        {"a caption past the bottom", withText("A", 0, 661), true},
        {"an emptied caption", withText("", 3500, 800), false},
    };
    for (const Case& c : cases) {
        // Label 4 prints on two pages and is named once. Label 5, below it, has no items and is
        // never named.
        const PrintPlan plan = {place(4, c.label, 0, 0), place(4, c.label, 0, 0, 1), place(5, barcodeLabel("B"), 0, 1200)};
        EXPECT_EQ(labelsWithCutItems(plan, measureByBytes), c.cut ? std::vector<int>{4} : std::vector<int>{}) << c.what;
    }
    // Called with no scan failures and labels 4 and 9 cut.
    const std::string message = failureMessage({}, {4, 9});
    EXPECT_NE(message.find(kCutItemsHeading), std::string::npos) << message;
    EXPECT_NE(message.find("标签 9"), std::string::npos);
    EXPECT_EQ(message.find("无法扫描"), std::string::npos) << "nothing said about scanning when all scan";
}

TEST(StockFailures, LabelsPastTheStockAreNamedOnce) {
    document::Label fits = barcodeLabel("FIT");
    fits.width = 5760;  // exactly the stock's width
    fits.height = 1440;
    document::Label wide = barcodeLabel("WIDE");
    wide.width = 5761;
    const PrintPlan plan{place(1, fits, 0, 0, 0), place(1, fits, 0, 0, 1), place(2, wide, 0, 0, 2), place(2, wide, 0, 0, 3)};
    const PageSize stock{5760, 7200};
    const ScanFailure first{1, "FIT", ScanFault::PastStock};
    const ScanFailure second{2, "WIDE", ScanFault::PastStock};
    // Each label number is named once, however many pages it fills. A width equal to the stock
    // fits.
    EXPECT_EQ(stockFailures(plan, stock, {0, 0}), std::vector<ScanFailure>{second});
    // The offset moves every label: one to the right pushes label 1 off the edge too, and one
    // to the left or far down cuts every label.
    EXPECT_EQ(stockFailures(plan, stock, {Fixed4::fromRaw(1), 0}), (std::vector<ScanFailure>{first, second}));
    // Any shift to the left puts every label before the stock's left edge.
    EXPECT_EQ(stockFailures(plan, stock, {-1, 0}), (std::vector<ScanFailure>{first, second}));
    // A shift of 5761 down carries every label past the bottom of the 7200-tall stock.
    EXPECT_EQ(stockFailures(plan, stock, {0, 5761}), (std::vector<ScanFailure>{first, second}));

    // With the language left out, the line comes in English.
    EXPECT_EQ(failureLine(second), "label 2 (WIDE): does not scan: the label does not fit on the printer's label stock and is cut off");
    const std::string message = stockMessage({second});
    EXPECT_NE(message.find("标签 2（WIDE）：标签超出印表机的标签纸"), std::string::npos) << message;
    EXPECT_EQ(message.find("仍然列印"), std::string::npos) << "nothing is printed, so nothing is offered";
}

TEST(MayPrint, AsksOnlyWhenALabelWouldNotScanOrIsCut) {
    const PrintPlan plan = {place(1, barcodeLabel("A"), 0, 0), place(2, barcodeLabel("B"), 0, 3600)};
    struct Case {
        std::set<std::string> unreadable;
        bool answer;
        bool asked;
        bool prints;
    };
    // The cases are: all readable, which asks nothing and prints; B unreadable and the answer yes,
    // which asks and prints; and B unreadable and the answer no, which asks and does not print.
    for (const Case& c : {Case{{}, false, false, true}, Case{{"B"}, true, true, true}, Case{{"B"}, false, true, false}}) {
        bool asked = false;
        std::string said;
        const bool prints = mayPrint(plan, kRes, readerFailing(c.unreadable), measureByBytes, [&](std::string_view message) {
            asked = true;
            said = message;
            return c.answer;
        });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(prints, c.prints);
        if (asked) {
            // The question names the failing label with its data.
            EXPECT_NE(said.find("标签 2（B）"), std::string::npos);
        }
    }
    document::Label overhanging = barcodeLabel("C");
    overhanging.pictures[1] = {"ink.png", "/p/ink.png", 300, 600, 1500, 900};
    std::string said;
    // Every label scans here, yet the overhanging picture alone makes mayPrint ask. Declining
    // keeps it from printing.
    EXPECT_FALSE(mayPrint({place(3, overhanging, 0, 0)}, kRes, readerFailing({}), measureByBytes,
                          [&](std::string_view message) {
                              said = message;
                              return false;
                          }));
    EXPECT_NE(said.find("标签 3"), std::string::npos) << said;
}

}  // namespace
}  // namespace kestrin::print
