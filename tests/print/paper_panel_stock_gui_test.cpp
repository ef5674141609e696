// Label sheets from the catalogue in the wired main window: searched by maker and code on the
// paper panel, picked, and laid out as the professional view's labels in one undo step.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "page/paper_sheet_view.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "print/paper_panel.h"
#include "shell/alignment_window.h"
#include "support/recording_output.h"
#include "support/wired_program.h"

namespace kestrin::print {
namespace {

using platform::SkinButton;

// Every fixture sheet has 181.4 by 108 point labels, 3628 by 2160 twips at 20 twips a point; the
// layout reads as columns, rows, first left, first top, step across and step down, all in points,
// as the last-label check traces.
StockTemplate sheet(const char* part, StockShape shape, const char* paper, StockLayout layout) {
    StockTemplate t;
    t.brand = "Test";
    t.part = part;
    t.description = "Fixture";
    t.paperId = paper;
    t.shape = shape;
    t.labelWidth = 181.4;
    t.labelHeight = 108.0;
    t.layouts = {layout};
    return t;
}

// Paper sizes are in points: A4 comes to 11906 by 16838 twips and US Letter to 12240 by 15840, the
// sizes the panel tests expect once a sheet is applied.
LabelStockCatalogue fixtureCatalogue() {
    LabelStockCatalogue catalogue;
    catalogue.addPaper("A4", 595.276, 841.89);
    catalogue.addPaper("US-Letter", 612, 792);
    catalogue.add(sheet("7160", StockShape::Rectangle, "A4", {3, 7, 21.2, 43.9, 187.2, 108.0}));
    catalogue.add(sheet("5160", StockShape::Rectangle, "US-Letter", {3, 10, 13.5, 36, 200, 72}));
    catalogue.add(sheet("ROUND", StockShape::Round, "A4", {4, 6, 30, 30, 130, 130}));
    // L7160 carries only a name and the equivalent 7160; picking it yields 7160's 21 labels on A4,
    // so after resolve() it is laid out as 7160.
    StockTemplate l7160;
    l7160.brand = "Test";
    l7160.part = "L7160";
    l7160.equiv = "7160";
    catalogue.add(l7160);
    // Resolving runs after every add, when the entry that L7160 names already exists.
    catalogue.resolve();
    return catalogue;
}

class PaperPanelStockGui : public test::WiredProgram {
protected:
    // Switches the wired window to the professional view and waits up to three seconds for it,
    // then opens the paper panel from the toolbar; the fixture loader is set before that click
    // unless the installed catalogue is wanted.
    void openPanel(bool installedCatalogue = false) {
        startProgram();
        QTest::mouseClick(window.findChild<SkinButton*>(QStringLiteral("版本按钮")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.view() == shell::View::Professional; }, 3000));
        panel = parts.paperPanel;
        if (!installedCatalogue) panel->setCatalogueLoader(fixtureCatalogue);
        QTest::mouseClick(window.toolbarButton(shell::ToolbarButton::纸张设定), Qt::LeftButton);
        ASSERT_TRUE(panel->isVisible());
    }
    void search(const QString& words) {
        // Clearing first makes each search replace the previous words instead of adding to them.
        panel->stockSearchBox()->clear();
        QTest::keyClicks(panel->stockSearchBox(), words);
    }
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (int i = 0; i < panel->stockList()->count(); ++i) {
            const QListWidgetItem* item = panel->stockList()->item(i);
            // Disabled entries get an "(off) " prefix, and only the text before the first double
            // space is kept, so "Test 7160" stands without whatever follows it.
            out.push_back((item->flags() & Qt::ItemIsEnabled ? "" : "(off) ") + item->text().section(QStringLiteral("  "), 0, 0).toStdString());
        }
        return out;
    }
    void apply() { QTest::mouseClick(panel->findChild<SkinButton*>(QStringLiteral("labelStockApply")), Qt::LeftButton); }
    StockLabel placeOf(int index) {
        const document::Label& l = window.document().label(index);
        return {l.left, l.top, l.width, l.height};
    }

    PaperPanel* panel = nullptr;
};

// Search matches maker and code regardless of case and needs every word to match, so "TEST 716"
// finds 7160 and L7160 but not 5160; the round sheet is listed but disabled, and with only it
// shown nothing is current, so Apply sets no stock and adds no labels.
TEST_F(PaperPanelStockGui, SearchByMakerAndCodeListsUnsupportedShapesGreyed) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    search(QStringLiteral("test"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Test 5160", "Test 7160", "Test L7160", "(off) Test ROUND"}));
    search(QStringLiteral("TEST 716"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Test 7160", "Test L7160"}));
    search(QStringLiteral("round"));
    EXPECT_EQ(panel->stockList()->currentItem(), nullptr) << "a greyed sheet is never the one chosen";
    apply();
    EXPECT_FALSE(panel->stock().has_value());
    EXPECT_TRUE(window.document().page().pageLabels().empty());
}

TEST_F(PaperPanelStockGui, PickingASheetSetsThePaperAndLaysTheLabelsOutInOneUndoStep) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    search(QStringLiteral("l7160"));
    ASSERT_EQ(listed(), (std::vector<std::string>{"Test L7160"}));
    apply();
    ASSERT_TRUE(panel->stock().has_value());
    EXPECT_EQ(parts.sheet->paperSize(), (PaperSize{11906, 16838}));
    const std::vector<int> labels = window.document().page().pageLabels();
    ASSERT_EQ(labels.size(), 21u);
    const auto places = stockLabels(*panel->stock());
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(placeOf(labels[i]), places[i]) << i;
    // Last of 3 × 7: left 21.2 + 2 × 187.2 = 395.6 pt = 7912 twips, top 43.9 + 6 × 108 = 691.9 pt
    // = 13838 twips.
    EXPECT_EQ(placeOf(labels.back()), (StockLabel{7912, 13838, 3628, 2160}));
    // The whole layout is one undo step: one undo empties the page and one redo brings all 21
    // labels back.
    window.document().undo();
    EXPECT_TRUE(window.document().page().pageLabels().empty());
    window.document().redo();
    EXPECT_EQ(window.document().page().pageLabels().size(), 21u);

    // A US Letter sheet, activated from the list, reshapes the paper; a size option gives the
    // table's paper back.
    search(QStringLiteral("5160"));
    QListWidget* list = panel->stockList();
    // Activating an item applies it like the Apply button: 5160's 3 × 10 layout gives 30 labels on
    // US Letter, 612 by 792 points.
    emit list->itemActivated(list->item(0));
    EXPECT_EQ(parts.sheet->paperSize(), (PaperSize{12240, 15840}));
    EXPECT_EQ(window.document().page().pageLabels().size(), 30u);
    // Choosing a paper size button drops the picked stock.
    QTest::mouseClick(panel->findChild<SkinButton*>(QStringLiteral("纸张大小1")), Qt::LeftButton);
    EXPECT_FALSE(panel->stock().has_value());
    EXPECT_EQ(parts.sheet->paperSize(), (PaperSize{8350, 12000}));
}

// A sheet of another paper than A4 prints on its own paper, where its labels were placed.
TEST_F(PaperPanelStockGui, TheProfessionalPrintOfAPickedSheetIsOnTheSheetsPaper) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    search(QStringLiteral("5160"));
    apply();
    ASSERT_TRUE(panel->stock().has_value());
    const std::vector<int> labels = window.document().page().pageLabels();
    ASSERT_EQ(labels.size(), 30u);
    for (const int index : labels) {
        window.document().editLabel(index, [](document::Label& l) { l.data = "L5160"; });
    }
    // The pages the job asks its printer for.
    struct SizedOutput : test::RecordingOutput {
        SizedOutput(RecordingSurface& s, std::vector<PageSize>& sizes) : RecordingOutput(s), sizes_(sizes) {}
        void setPageSizes(std::vector<PageSize> sizes) override { sizes_ = std::move(sizes); }
        std::vector<PageSize>& sizes_;
    };
    RecordingSurface printed;
    std::vector<PageSize> pages;
    window.setPrintDestination([&] {
        platform::PrintDestination d;
        d.output = std::make_unique<SizedOutput>(printed, pages);
        return d;
    });
    // The print request goes through the destination factory set above, so the recorded sizes are
    // the job's own; a single US Letter page means the picked sheet's paper was used rather than
    // A4.
    emit window.professionalPrintRequested();
    EXPECT_EQ(pages, (std::vector<PageSize>{PageSize{12240, 15840}}));
}

TEST_F(PaperPanelStockGui, TheAlignmentWindowOffersThePickedSheetAndDrawsItsOutlines) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    // Clicks the alignment toolbar button, then looks among top-level widgets for a visible one
    // named 对齐视窗; gives null when none is shown.
    const auto openAlignment = [this] {
        window.toolbarButton(shell::ToolbarButton::标签对齐按钮)->click();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("对齐视窗") && w->isVisible()) return static_cast<shell::AlignmentWindow*>(w);
        }
        return static_cast<shell::AlignmentWindow*>(nullptr);
    };
    shell::AlignmentWindow* before = openAlignment();
    ASSERT_NE(before, nullptr);
    // Before any sheet is picked the window offers no sheet button, and its thumbnail 68 sets
    // alignment layout 68.
    EXPECT_EQ(before->findChild<SkinButton*>(QStringLiteral("labelStockReference")), nullptr) << "no sheet picked yet";
    before->thumbnail(68)->click();
    EXPECT_EQ(parts.alignment->layout().value_or(0), 68);

    QTest::mouseClick(window.toolbarButton(shell::ToolbarButton::纸张设定), Qt::LeftButton);
    search(QStringLiteral("7160"));
    apply();
    shell::AlignmentWindow* alignment = openAlignment();
    ASSERT_NE(alignment, nullptr);
    auto* offered = alignment->findChild<SkinButton*>(QStringLiteral("labelStockReference"));
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->accessibleName(), QStringLiteral("标签纸 Test 7160"));
    // Choosing the offered sheet clears the numbered layout, hides the drag handle and takes the
    // sheet's own label places as outlines.
    offered->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(parts.alignment->layout().has_value());
    EXPECT_FALSE(parts.alignment->handle()->isVisible()) << "the sheet's own places are not shifted";
    EXPECT_EQ(parts.alignment->stockOutlines(), stockLabels(*panel->stock()));
}

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the window with Avery L7160 from
// the installed catalogue picked on the paper panel.
TEST_F(PaperPanelStockGui, ScreenshotOfTheInstalledCatalogue) {
    const QString folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    // true keeps the installed catalogue, so the sheet comes from the catalogue data on the
    // system; the assertion after Apply stops the run when it is absent.
    ASSERT_NO_FATAL_FAILURE(openPanel(true));
    search(QStringLiteral("avery l716"));
    panel->stockList()->setCurrentRow(0);
    apply();
    ASSERT_TRUE(panel->stock().has_value()) << "glabels-data is not installed";
    window.document().editPage([](document::LabelPage& page) {
        int n = 0;
        for (const int i : page.pageLabels()) {
            ++n;
            // Numbers below 10 are padded: label 7 gets L7160-07, label 12 gets L7160-12.
            page.label(i).data = (n < 10 ? "L7160-0" : "L7160-") + std::to_string(n);
        }
    });
    window.resize(1100, 900);
    // A short wait lets the resized window repaint before it is grabbed.
    QTest::qWait(100);
    ASSERT_TRUE(window.grab().save(folder + QStringLiteral("/paper-panel-label-stock.png")));

    window.toolbarButton(shell::ToolbarButton::标签对齐按钮)->click();
    // Every visible alignment window found is saved under the same file name.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QStringLiteral("对齐视窗") || !w->isVisible()) continue;
        ASSERT_TRUE(w->grab().save(folder + QStringLiteral("/alignment-label-stock.png")));
    }
}

}  // namespace
}  // namespace kestrin::print
