// The panels of the paper: arrangement, paper size and direction, quantity, and the print
// button of the professional view.

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "page/add_label_window.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "platform/hint_binder.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "print/arrangement_panel.h"
#include "print/paper_panel.h"
#include "print/professional_print_panel.h"
#include "print/quantity_panel.h"
#include "support/recording_ui.h"
#include "support/recording_output.h"
#include "support/test_settings.h"

namespace kestrin::print {
namespace {

using platform::SkinButton;
using platform::toPixels;

// Fixture for the arrangement panel: a paper sheet and the panel share one document, and the panel
// asks for the paper size through a callback that reads `paper` when it is called, so a test can
// change `paper` before clicking a mode.
class ArrangementGui : public ::testing::Test {
protected:
    ArrangementGui() {
        host.resize(800, 500);
        sheet = new page::PaperSheet(doc, settings.service, ui, hints, &host, &host);
        sheet->setPaper(纸张调整(0, Direction::Upright, 12000, 7000));
        // The first callback captures `this` rather than a copy of `paper`, which is what lets
        // PastThePapersBottom shrink the paper afterwards; the second records each stored string
        // in `written`.
        panel = new ArrangementPanel(
            doc, ui, hints, [this] { return paper; }, [this](const std::string& v) { written.push_back(v); }, &host);
        // Four new labels start at 6000,6000, away from every place an arrangement gives, so a
        // test can tell a placed label from one the arrangement never reached.
        doc.editPage([](document::LabelPage& edited) {
            for (int n = 0; n < 4; ++n) {
                const int i = *edited.createLabel();
                edited.label(i).left = 6000;
                edited.label(i).top = 6000;
            }
        });
        host.show();
        panel->openBeside(400);
    }
    // Mode buttons are found by object name with the index appended; the tests use indices 0 to 2.
    SkinButton& mode(int i) { return *panel->findChild<SkinButton*>(QStringLiteral("排列选择%1").arg(i)); }
    // Returns each page label's stored left and top. It also checks that the label's picture on
    // the sheet sits at the same place in pixels, so every comparison of places() checks the
    // pictures too.
    std::vector<std::pair<int, int>> places() {
        std::vector<std::pair<int, int>> out;
        for (const int i : page.pageLabels()) {
            out.emplace_back(page.label(i).left, page.label(i).top);
            const QPoint shown = sheet->labelPicture(i)->pos();
            EXPECT_EQ(shown, QPoint(toPixels(page.label(i).left), toPixels(page.label(i).top))) << i;
        }
        return out;
    }
    using Places = std::vector<std::pair<int, int>>;

    document::Document doc;
    // Read-only view of the document's page; changes go through doc.editPage. It binds correctly
    // because `doc` is declared above it.
    const document::LabelPage& page = doc.page();
    test::RecordingUi ui;
    test::TestSettings settings;
    platform::HintBinder hints;
    QWidget host;
    page::PaperSheet* sheet = nullptr;
    ArrangementPanel* panel = nullptr;
    // The default paper size; a test may overwrite it before arranging.
    PaperSize paper{12000, 16700};
    std::vector<std::string> written;
};

TEST_F(ArrangementGui, EachModePlacesTheLabelsAndTheirPictures) {
    // Start 20 x 15 = 300, gaps 2 x 15 = 30; labels 3600 x 900.
    QTest::mouseClick(&mode(0), Qt::LeftButton);
    // One column: each top is the one before plus 900 of height plus the 30 gap, so 300, 1230,
    // 2160, 3090.
    EXPECT_EQ(places(), (Places{{300, 300}, {300, 1230}, {300, 2160}, {300, 3090}}));
    QTest::mouseClick(&mode(1), Qt::LeftButton);
    // Two columns: the second column starts at 300 + 3600 + 30 = 3930, and rows step by 930 as in
    // one column.
    EXPECT_EQ(places(), (Places{{300, 300}, {3930, 300}, {300, 1230}, {3930, 1230}}));
    // Rows of three: the third label starts at 3930 + 3600 + 30 = 7560.
    QTest::mouseClick(&mode(2), Qt::LeftButton);
    // The fourth would end at 11190 + 3600 + 120 > 12000: it starts the next row.
    EXPECT_EQ(places(), (Places{{300, 300}, {3930, 300}, {7560, 300}, {300, 1230}}));
    // The mode buttons act as one group, so only the clicked mode stays checked.
    EXPECT_TRUE(mode(2).isChecked());
    EXPECT_FALSE(mode(0).isChecked());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(written.empty()) << "only typing stores the boxes";
}

TEST_F(ArrangementGui, TypingStoresTheBoxesAndArrangesAgainByTheRememberedMode) {
    QTest::mouseClick(&mode(1), Qt::LeftButton);
    QLineEdit* left = panel->box("起始左");
    ASSERT_NE(left, nullptr);
    left->setFocus();
    QTest::keyClicks(left, QStringLiteral("0x"));  // "20" + "0"; the letter is refused
    EXPECT_EQ(left->text(), QStringLiteral("200"));
    ASSERT_FALSE(written.empty());
    // The four boxes are stored in order as one space-separated string; here the first two are the
    // gaps and the last two the start, with the start top fourth.
    EXPECT_EQ(written.back(), "2 2 200 20");
    // A start left of 200 gives 200 × 15 = 3000 twips. The layout is still two columns because the
    // mode clicked last is remembered.
    EXPECT_EQ(places().front(), (std::pair{3000, 300}));
    EXPECT_EQ(places()[1], (std::pair{3000 + 3600 + 30, 300}));

    QLineEdit* gap = panel->box("上下间距");
    gap->setFocus();
    // Backspace empties the vertical gap box, which held "2".
    QTest::keyClick(gap, Qt::Key_Backspace);
    EXPECT_EQ(written.back(), "2  200 20") << "an empty box is stored empty";
    // With no vertical gap the second row starts at 300 + 900 + 0 = 1200.
    EXPECT_EQ(places()[2], (std::pair{3000, 1200})) << "and counts as 0";
}

TEST_F(ArrangementGui, StoredValueFillsTheBoxesOnlyWithFourParts) {
    // A stored value with three parts or five parts leaves every box at its default.
    panel->loadStored("1 2 3");
    EXPECT_EQ(panel->values(), ArrangementValues{});
    panel->loadStored("4 5 6 7 8");
    EXPECT_EQ(panel->values(), ArrangementValues{});
    panel->loadStored("4 5 60 70");
    EXPECT_EQ(panel->values(), (ArrangementValues{4, 5, 60, 70}));
    EXPECT_EQ(panel->box("起始上")->text(), QStringLiteral("70"));
}

TEST_F(ArrangementGui, PastThePapersBottomTheMessageIsShownOnce) {
    // One column of four labels ends at 3090 + 900 = 3990, well past a paper 2000 high.
    paper = {12000, 2000};
    QTest::mouseClick(&mode(0), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "列印超出");
    EXPECT_EQ(ui.messages[0].text, "条码排列 高度 超出列印范围");
    EXPECT_EQ(page.label(4).top, 6000) << "not reached: stays";
}

TEST(PaperPanelGui, SizeAndDirectionChangeThePaperAtOnce) {
    platform::HintBinder hints;
    QString lastHint;
    // Keeps the latest hint text so the test can check what a click announced.
    QObject::connect(&hints, &platform::HintBinder::hint, [&](const QString& t) { lastHint = t; });
    QWidget host;
    host.resize(800, 500);
    PaperPanel panel(hints, &host);
    QSignalSpy changed(&panel, &PaperPanel::paperChanged);
    host.show();
    panel.openAt(100);
    // openAt sets the left edge; the top comes out as 40.
    EXPECT_EQ(panel.pos(), QPoint(100, 40));
    EXPECT_EQ(panel.paperSize(), (PaperSize{12000, 16700}));

    QTest::mouseClick(panel.findChild<SkinButton*>(QStringLiteral("纸张大小2")), Qt::LeftButton);
    QTest::mouseClick(panel.findChild<SkinButton*>(QStringLiteral("列印方向1")), Qt::LeftButton);
    // One paperChanged is emitted for each of the two clicks.
    EXPECT_EQ(changed.size(), 2);
    // Direction 1 is shown as 横印 in the hint, and the size it gives is wider than it is high.
    EXPECT_EQ(panel.paperSize(), (PaperSize{14650, 10300}));
    EXPECT_EQ(lastHint, QStringLiteral("列印方向【横印】"));

    // A press on the background picture where the A5 option lies takes A5.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(toPixels(1000), toPixels(1300)));
    // A click on the panel's own background picks the option drawn there and moves the check
    // between the size buttons.
    EXPECT_EQ(panel.sizeIndex(), 1);
    EXPECT_TRUE(panel.findChild<SkinButton*>(QStringLiteral("纸张大小1"))->isChecked());
    EXPECT_FALSE(panel.findChild<SkinButton*>(QStringLiteral("纸张大小2"))->isChecked());
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(toPixels(1400), toPixels(1300)));
    EXPECT_EQ(panel.sizeIndex(), 1) << "outside the options' places nothing is chosen";

    auto* plus = panel.findChild<SkinButton*>(QStringLiteral("份数按钮0"));
    auto* minus = panel.findChild<SkinButton*>(QStringLiteral("份数按钮1"));
    QTest::mouseClick(plus, Qt::LeftButton);
    // The count starts at 1, so one plus makes 2.
    EXPECT_EQ(panel.copies(), 2);
    QTest::mouseClick(minus, Qt::LeftButton);
    QTest::mouseClick(minus, Qt::LeftButton);
    // Two minus clicks from 2 stop at 1 instead of going down to 0.
    EXPECT_EQ(panel.copies(), 1);
}

TEST(PaperPanelGui, CopiesStopAt999HoweverTheyAreEntered) {
    platform::HintBinder hints;
    PaperPanel panel(hints, nullptr);
    QLineEdit& box = *panel.copiesBox();
    box.selectAll();
    // Eight digits are typed, but the box keeps only three.
    QTest::keyClicks(&box, QStringLiteral("99999999"));
    EXPECT_EQ(box.text(), QStringLiteral("999"));
    EXPECT_EQ(panel.copies(), 999);
    QTest::mouseClick(panel.findChild<SkinButton*>(QStringLiteral("份数按钮0")), Qt::LeftButton);
    // Plus does nothing at the upper limit.
    EXPECT_EQ(panel.copies(), 999);
    box.setText(QStringLiteral("12345"));  // as a paste would
    // A text set directly, without typing, is also cut to its first three digits.
    EXPECT_EQ(panel.copies(), 123);
}

TEST(QuantityPanelGui, ButtonsStepAndMinusStopsAtOne) {
    platform::HintBinder hints;
    QuantityPanel panel(hints, nullptr);
    auto* plus = panel.findChild<SkinButton*>(QStringLiteral("印量加减0"));
    auto* minus = panel.findChild<SkinButton*>(QStringLiteral("印量加减1"));
    // The quantity starts at 1; four minus clicks from 3 stop at 1.
    EXPECT_EQ(panel.quantity(), 1);
    QTest::mouseClick(plus, Qt::LeftButton);
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(panel.quantity(), 3);
    for (int n = 0; n < 4; ++n) QTest::mouseClick(minus, Qt::LeftButton);
    EXPECT_EQ(panel.quantity(), 1);
    panel.quantityBox()->setText(QString());
    // An empty box reads as 0, not as the lower limit of 1.
    EXPECT_EQ(panel.quantity(), 0);
    panel.quantityBox()->setText(QStringLiteral("9999"));
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(panel.quantityBox()->text(), QStringLiteral("9999")) << "four digits at most";
}

using test::RecordingOutput;

// Fixture that prints a bare label page into a recording surface rather than to a device, so a
// test can read back the draw operations.
class ProfessionalPrintGui : public ::testing::Test {
protected:
    ProfessionalPrintGui() {
        // Labels 1..5 of distinct widths; 3 and 4 deleted.
        for (int n = 1; n <= 5; ++n) {
            // The deletes below use indices 3 and 4, so these five labels are expected to get
            // indices 1 to 5 in order.
            const int i = *page.createLabel();
            page.label(i).width = 1000 * n;
            page.label(i).left = 100 * n;
            page.label(i).top = 200 * n;
            page.label(i).data = "P" + std::to_string(n);
        }
        page.deleteLabel(3);
        page.deleteLabel(4);
        // Label 0 gets data as well, yet neither printer test expects a fill for it.
        page.label(0).data = "ZERO";
    }
    bool print(storage::PrinterKind printerKind) {
        // The opener ignores the resolution it is given and sends every draw into `recorded`.
        const DestinationOpener open = [this](Fixed4) {
            platform::PrintDestination d;
            d.output = std::make_unique<RecordingOutput>(recorded);
            return d;
        };
        return 确定列印_V(page, {Fixed4(7), printerKind, 1}, ui, open);
    }
    // Each label's background fill, in the order printed, with a page mark between pages.
    std::vector<std::string> fills() {
        std::vector<std::string> out;
        for (const DrawOp& op : recorded.ops()) {
            if (std::holds_alternative<DrawNewPage>(op)) out.push_back("page");
            // Only white fills are counted as label backgrounds; each one is written as width@x,y,
            // rounded to whole twips.
            if (const auto* f = std::get_if<DrawFill>(&op); f && f->colour == kWhite) {
                out.push_back(std::to_string(f->rect.width.roundToWhole()) + "@" + std::to_string(f->rect.x.roundToWhole()) +
                              "," + std::to_string(f->rect.y.roundToWhole()));
            }
        }
        return out;
    }

    document::LabelPage page;
    test::RecordingUi ui;
    RecordingSurface recorded;
};

TEST_F(ProfessionalPrintGui, PagePrinterPrintsEveryLabelAtItsPlaceOnOnePage) {
    ASSERT_TRUE(print(storage::PrinterKind::Page));
    // A page printer puts each label at its own left and top, for example label 5 at 500,1000, and
    // never starts a new page.
    EXPECT_EQ(fills(), (std::vector<std::string>{"1000@100,200", "2000@200,400", "5000@500,1000"}));
    EXPECT_TRUE(recorded.ended());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ProfessionalPrintGui, LabelPrinterPrintsOneLabelPerPageInIndexOrder) {
    ASSERT_TRUE(print(storage::PrinterKind::Label));
    // A label printer draws each label at 0,0 and starts a new page between labels but not after
    // the last one.
    EXPECT_EQ(fills(), (std::vector<std::string>{"1000@0,0", "page", "2000@0,0", "page", "5000@0,0"}));
}

TEST_F(ProfessionalPrintGui, AFailedJobIsSaid) {
    const DestinationOpener failing = [](Fixed4 resolution) {
        platform::PrintDestination d;
        // A PDF path inside a folder that does not exist, so the job fails.
        d.output = platform::openPdf("/nonexistent-folder/x.pdf", resolution);
        return d;
    };
    EXPECT_FALSE(确定列印_V(page, {Fixed4(7), storage::PrinterKind::Page, 1}, ui, failing));
    // The failure is reported in exactly one message.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "错误提示");
}

}  // namespace
}  // namespace kestrin::print

namespace kestrin::print {
namespace {

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the panels of the paper side by
// side, for looking at.
TEST(PaperPanelsGui, Screenshot) {
    const QString folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    // Without the variable the test is skipped rather than passed, so a run shows that nothing was
    // saved.
    if (folder.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    document::Document doc;
    test::RecordingUi ui;
    test::TestSettings settings;
    platform::HintBinder hints;
    QWidget host;
    host.resize(820, 260);
    host.setAutoFillBackground(true);
    host.setPalette(QColor(233, 238, 252));
    PaperPanel paper(hints, &host);
    paper.openAt(10);
    // The move sets the panel's final place, overriding where openAt put it.
    paper.move(10, 10);
    // No writer callback is given; arrangement here is only for the picture.
    ArrangementPanel arrangement(doc, ui, hints, [] { return PaperSize{12000, 16700}; }, {}, &host);
    arrangement.move(264, 10);
    arrangement.show();
    arrangement.arrange(ArrangementMode::TwoColumns);
    QuantityPanel quantity(hints, &host);
    quantity.move(264, 200);
    page::PaperSheet sheet(doc, settings.service, ui, hints, &host, &host);
    // The sheet is hidden, and only its add-label window appears in the shot.
    sheet.hide();
    // One record is placed in the paste memory before the add window opens.
    doc.setPasteMemory(std::vector<document::LayoutRecord>(1));
    sheet.addLabelWindow()->openAt(QPoint(600, 14), true, false);
    host.show();
    // The window must be exposed before grab, or the picture may come out blank.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(host.grab().save(QString(folder + "/paper-panels.png")));
}

}  // namespace
}  // namespace kestrin::print
