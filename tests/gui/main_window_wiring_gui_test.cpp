// The main window with its parts wired in, used as a user would: labels made and typed in the
// professional view, arranged, printed; the record picker in the simple view; F1.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/recording_surface.h"
#include "engine/barcode_drawing.h"
#include "page/add_label_window.h"
#include "page/barcode_input_panel.h"
#include "page/item_menu_window.h"
#include "page/label_picture_widget.h"
#include "document/layout_record.h"
#include "page/paper_sheet_view.h"
#include "page/record_picker_panel.h"
#include "platform/data_folders.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "print/arrangement_panel.h"
#include "print/paper_panel.h"
#include "shell/login_panel.h"
#include "shell/main_window.h"
#include "storage/password.h"
#include "shell/wired_window.h"
#include "storage/barcode_records.h"
#include "storage/settings_service.h"
#include "storage/settings_store.h"
#include "support/recording_ui.h"
#include "support/recording_output.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

// A label's records, written from a copy: writing filters the captions of what it writes.
std::vector<document::LayoutRecord> recordsOf(const document::Label& label) {
    // labelRecords takes a non-const label, so it works on a copy and the window's label is left
    // untouched.
    document::Label copy = label;
    return document::labelRecords(copy);
}

using platform::SkinButton;
using platform::toPixels;

using test::RecordingOutput;

// The program as main() builds it, printing onto a recording surface.
class WiredWindowGui : public test::WiredProgram {
protected:
    void beforeStart() override {
        // Each time the window asks for a print destination it gets a RecordingOutput writing into
        // printed, so the tests can read what was printed.
        window.setPrintDestination([this] {
            platform::PrintDestination d;
            d.output = std::make_unique<RecordingOutput>(printed);
            return d;
        });
    }
    void toProfessionalView() {
        QTest::mouseClick(&button(QStringLiteral("版本按钮")), Qt::LeftButton);
        // The switch to the professional view takes effect later, so the helper polls for up to
        // three seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.view() == View::Professional; }, 3000));
    }
    SkinButton& button(const QString& name) {
        auto* b = window.findChild<SkinButton*>(name);
        EXPECT_NE(b, nullptr) << name.toStdString();
        return *b;
    }
    // Right click on the paper at a point (pixels), then the add window's blank-label button.
    int addLabelAt(QPoint at) {
        QTest::mouseClick(parts.sheet, Qt::RightButton, {}, at);
        page::AddLabelWindow& add = *parts.sheet->addLabelWindow();
        EXPECT_TRUE(add.isVisible());
        // Button 0 of the add window adds a blank label and closes the window.
        QTest::mouseClick(add.button(0), Qt::LeftButton);
        EXPECT_FALSE(add.isVisible());
        return window.document().selection().currentLabel;
    }
    void writeRecords() {
        storage::BarcodeRecordsFile records(base, ui);
        // Three records; B200 and A300 share the kind 袋, so filtering by it leaves two rows.
        const std::vector<storage::BarcodeColumns> rows = {{"A100", "箱", "红色", "", "", "", ""},
                                                           {"B200", "袋", "蓝色", "", "", "", ""},
                                                           {"A300", "袋", "绿色", "", "", "", ""}};
        ASSERT_TRUE(records.append(rows));
    }
    // Deletes a label of the professional view with its own delete button, shown by hovering,
    // and lets the event loop free what went with it.
    void deleteWithItsButton(int label) {
        page::LabelPicture* picture = parts.sheet->labelPicture(label);
        ASSERT_NE(picture, nullptr);
        // The delete button is only visible while the pointer is over the label, so a hover comes
        // first.
        QMouseEvent hover(QEvent::MouseMove, QPointF(10, 10), picture->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &hover);
        auto* remove = picture->findChild<SkinButton*>(QStringLiteral("删除码%1").arg(label));
        ASSERT_NE(remove, nullptr);
        ASSERT_TRUE(remove->isVisible());
        QTest::mouseClick(remove, Qt::LeftButton);
        ASSERT_FALSE(window.document().exists(label));
        // Runs pending deferred deletes so that widgets removed with the label are gone before the
        // next lookup.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QListWidget& pickerBarcodes() { return *parts.picker->findChild<QListWidget*>(QStringLiteral("筛选项0")); }
    void typeInto(int label, const QString& text) {
        page::LabelPicture* picture = parts.sheet->labelPicture(label);
        ASSERT_NE(picture, nullptr);
        // A double click opens the input panel for this label; its tag must be the label's index
        // before typing.
        QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(window.barcodeInputPanel()->isVisible());
        ASSERT_EQ(window.barcodeInputPanel()->tag(), label);
        QTest::keyClicks(window.barcodeInputPanel()->dataBox(), text);
    }
    // The label backgrounds printed, as "width@left,top", in print order.
    std::vector<std::string> printedLabels() { return labelsOn(printed); }
    static std::vector<std::string> labelsOn(const RecordingSurface& surface) {
        std::vector<std::string> out;
        for (const DrawFill& f : surface.all<DrawFill>()) {
            // Only fills 900 twips high are taken as label backgrounds. Each is reported as
            // rounded width@left,top in the order drawn.
            if (f.rect.height != Fixed4(900)) continue;
            out.push_back(std::to_string(f.rect.width.roundToWhole()) + "@" + std::to_string(f.rect.x.roundToWhole()) +
                          "," + std::to_string(f.rect.y.roundToWhole()));
        }
        return out;
    }

    RecordingSurface printed;
};

TEST_F(WiredWindowGui, ProfessionalViewMakesTypesArrangesAndPrintsLabels) {
    startProgram();
    toProfessionalView();
    ASSERT_TRUE(parts.sheet->isVisible());
    EXPECT_EQ(parts.sheet->parentWidget(), window.paperFrame());
    // The paper starts at 12000 by 16700 twips.
    EXPECT_EQ(parts.sheet->paperSize(), (print::PaperSize{12000, 16700}));

    const int first = addLabelAt({300, 80});
    const int second = addLabelAt({60, 200});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    // Label 2 is edited first; "c-2" is stored as "C-2".
    typeInto(second, QStringLiteral("c-2"));
    EXPECT_EQ(window.label(second).data, "C-2");
    // The panel opens just below the label it edits, or just above it when the window has no
    // room for it below.
    const QPoint labelCorner = parts.sheet->labelPicture(second)->mapTo(&window, QPoint(0, 0));
    const QWidget* panel = window.barcodeInputPanel();
    // Below means 900 twips of label plus a 120-twip gap. Above means a 120-twip gap plus the
    // panel's height, measured upwards. The expected y picks below when the panel still fits in
    // the window.
    const int below = labelCorner.y() + toPixels(900 + 120);
    const int above = labelCorner.y() - toPixels(120) - panel->height();
    EXPECT_EQ(panel->x(), labelCorner.x());
    EXPECT_EQ(panel->y(), below + panel->height() <= window.height() ? below : above);
    typeInto(first, QStringLiteral("ab1"));
    EXPECT_EQ(window.label(first).data, "AB1");
    // The panel moved to label 1, and label 2 kept its data.
    EXPECT_EQ(window.label(second).data, "C-2") << "the panel left the other label alone";

    // A press on another label closes the input panel.
    QTest::mousePress(parts.sheet->labelPicture(second), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(parts.sheet->labelPicture(second), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(window.barcodeInputPanel()->isVisible());

    QTest::mouseClick(window.toolbarButton(ToolbarButton::条码排列钮), Qt::LeftButton);
    print::ArrangementPanel& arrange = *parts.arrangementPanel;
    ASSERT_TRUE(arrange.isVisible());
    QLineEdit* left = arrange.box("起始左");
    left->setFocus();
    // The last digit of "20" is deleted, leaving "2". The stored line becomes "2 2 2 20", and the
    // window's arrangement takes the same values.
    QTest::keyClick(left, Qt::Key_Backspace);  // "20" -> "2": 30 twips
    EXPECT_EQ(stored("列印排列"), "2 2 2 20");
    EXPECT_EQ(window.arrangement(), (print::ArrangementValues{2, 2, 2, 20})) << "what the simple print starts from";
    // One column from (30, 300), 2 x 15 twips apart; the pictures follow.
    EXPECT_EQ(window.label(first).left, 30);
    EXPECT_EQ(window.label(first).top, 300);
    EXPECT_EQ(window.label(second).top, 300 + 900 + 30);
    // The picture follows the label, converted to pixels.
    EXPECT_EQ(parts.sheet->labelPicture(second)->pos(), QPoint(toPixels(30), toPixels(1230)));

    QTest::mouseClick(window.toolbarButton(ToolbarButton::确定列印_V), Qt::LeftButton);
    EXPECT_FALSE(arrange.isVisible()) << "floating panels close before the print";
    ASSERT_TRUE(printed.ended());
    // Both labels print where the arrangement put them. Neither test path shows the user a
    // message.
    EXPECT_EQ(printedLabels(), (std::vector<std::string>{"3600@30,300", "3600@30,1230"}));
    EXPECT_TRUE(ui.messages.empty());
}

// A settings window changes the printer kind and the resolution through the settings: every
// view follows at once, and the next start finds the values in TOP.reg.
TEST_F(WiredWindowGui, ViewsFollowPrinterKindAndResolutionChangedInTheSettings) {
    startProgram();
    QTest::keyClicks(window.barcodeInputPanel()->dataBox(), QStringLiteral("K1"));
    toProfessionalView();
    const int first = addLabelAt({300, 80});
    typeInto(first, QStringLiteral("AB12"));
    using Bars = std::vector<std::array<std::int64_t, 4>>;
    const auto ends = [](const RecordingSurface& drawn) {
        Bars out;
        for (const DrawFill& f : drawn.all<DrawFill>()) {
            if (f.colour == kBlack) out.push_back({f.rect.x.raw(), f.rect.y.raw(), f.rect.width.raw(), f.rect.height.raw()});
        }
        return out;
    };
    const auto drawnLines = [&ends](const page::LabelPicture& picture) { return ends(picture.displayList()); };
    const auto linesAt = [&ends](const document::Label& label, Fixed4 resolution) {
        RecordingSurface fresh;
        engine::绘制条码(fresh, label, resolution);
        return ends(fresh);
    };
    // At 400 dots to the inch a module of two dots is under half a pixel: the screen draws it at
    // its printed width rather than at a whole pixel.
    const Fixed4 finer = Fixed4::fromRaw(36000);
    // Before the change the picture differs from a drawing at that resolution, so the equality
    // after it shows a redraw.
    ASSERT_NE(linesAt(window.label(first), finer), drawnLines(*parts.sheet->labelPicture(first)));

    ASSERT_TRUE(service->setPrintResolution(finer));
    EXPECT_EQ(drawnLines(*parts.sheet->labelPicture(first)), linesAt(window.label(first), finer));
    // Label 0's picture is redrawn at the new resolution too, not only the professional label.
    EXPECT_EQ(drawnLines(*window.labelPicture(0)), linesAt(window.label(0), finer));

    auto& frameBox = *window.barcodeInputPanel()->findChild<SkinButton*>(QStringLiteral("外框勾选"));
    const auto frameHint = [&] {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), frameBox.mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(&frameBox, &enter);
        return window.findChild<QLabel*>(QStringLiteral("说明提示"))->text();
    };
    EXPECT_EQ(frameHint(), QStringLiteral("使用 条码外框、注意!使用外框有些印表机会降低清晰度"));
    ASSERT_TRUE(service->setPrinterKind(storage::PrinterKind::Label));
    // A label printer takes the warning off the frame hint.
    EXPECT_EQ(frameHint(), QStringLiteral("使用 条码外框")) << "no warning on a label printer";
    const int second = addLabelAt({60, 200});
    // A label added afterwards gets the label-printer width, 2700 in the print below.
    EXPECT_EQ(window.label(second).width, document::kLabelPrinterLabelWidth);
    EXPECT_EQ(window.label(first).width, 3600) << "a label already made keeps its width";
    QTest::mouseClick(window.toolbarButton(ToolbarButton::确定列印_V), Qt::LeftButton);
    ASSERT_TRUE(printed.ended());
    // With a label printer each label prints at 0,0, in index order.
    EXPECT_EQ(printedLabels(), (std::vector<std::string>{"3600@0,0", "2700@0,0"})) << "a page per label at its corner";

    EXPECT_EQ(stored("印表装置"), "1");
    EXPECT_EQ(stored("列印解析度"), "3.6");
}

TEST_F(WiredWindowGui, BackInTheSimpleViewTheInputPanelEditsLabelZero) {
    startProgram();
    toProfessionalView();
    const int label = addLabelAt({100, 100});
    typeInto(label, QStringLiteral("P1"));
    // The label is deleted without its button, so the panel was last on a label that no longer
    // exists.
    parts.sheet->deleteLabel(label);
    QTest::mouseClick(&button(QStringLiteral("版本按钮")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.view() == View::Simple; }, 3000));
    ASSERT_TRUE(window.barcodeInputPanel()->isVisible());
    // Back in the simple view the panel edits label 0.
    EXPECT_EQ(window.barcodeInputPanel()->tag(), 0);
    QTest::keyClicks(window.barcodeInputPanel()->dataBox(), QStringLiteral("z0"));
    EXPECT_EQ(window.label(0).data, "Z0");
}

TEST_F(WiredWindowGui, StoredArrangementFillsThePanelAndStartsTheSimplePrint) {
    // The arrangement is written to the settings before the program starts, so the panel must read
    // it at start.
    store = std::make_unique<storage::SettingsStore>(base, ui);
    store->读取设定();
    ASSERT_TRUE(store->写入设定("列印排列", "4 5 60 70"));
    startProgram();
    EXPECT_EQ(parts.arrangementPanel->values(), (print::ArrangementValues{4, 5, 60, 70}));
    button(QStringLiteral("确定列印")).click();
    ASSERT_TRUE(printed.ended());
    // Left 60 × 15 = 900 and top 70 × 15 = 1050.
    EXPECT_EQ(printedLabels(), std::vector<std::string>{"3600@900,1050"});
}

TEST_F(WiredWindowGui, CopiesCountTheSameInBothViews) {
    startProgram();
    parts.paperPanel->copiesBox()->setText(QStringLiteral("2"));
    button(QStringLiteral("确定列印")).click();
    ASSERT_TRUE(printed.ended());
    // Two copies in the simple view: 300 and 3920 are 3620 twips apart.
    EXPECT_EQ(printedLabels(), (std::vector<std::string>{"3600@300,300", "3600@3920,300"}));

    printed.clear();
    toProfessionalView();
    addLabelAt({300, 80});
    QTest::mouseClick(window.toolbarButton(ToolbarButton::确定列印_V), Qt::LeftButton);
    ASSERT_TRUE(printed.ended());
    // The copies box also holds for the professional print: two backgrounds and one new page are
    // recorded.
    EXPECT_EQ(printedLabels().size(), 2u);
    EXPECT_EQ(printed.all<DrawNewPage>().size(), 1u);
}

TEST_F(WiredWindowGui, PaperPanelReshapesThePaperAndEveryPanelClosesTogether) {
    startProgram();
    toProfessionalView();
    QTest::mouseClick(window.toolbarButton(ToolbarButton::纸张设定), Qt::LeftButton);
    ASSERT_TRUE(parts.paperPanel->isVisible());
    // Orientation button 1 swaps the paper's sides, and the sheet widget resizes in pixels to
    // match.
    QTest::mouseClick(parts.paperPanel->findChild<SkinButton*>(QStringLiteral("列印方向1")), Qt::LeftButton);
    EXPECT_EQ(parts.sheet->paperSize(), (print::PaperSize{16700, 12000}));
    EXPECT_EQ(parts.sheet->size(), QSize(toPixels(16700), toPixels(12000)));
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("水平卷轴"))->isVisible()) << "wider than the frame";

    // Opening the arrangement panel closes the paper panel; a release on the paper closes all.
    QTest::mouseClick(window.toolbarButton(ToolbarButton::条码排列钮), Qt::LeftButton);
    EXPECT_FALSE(parts.paperPanel->isVisible());
    EXPECT_TRUE(parts.arrangementPanel->isVisible());
    // A release on the paper closes the arrangement panel.
    QTest::mouseClick(parts.sheet, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(parts.arrangementPanel->isVisible());
    // Closing hides the panels; every slot still holds its panel.
    for (const PanelSlot slot : {PanelSlot::条码载入窗, PanelSlot::条码输入区, PanelSlot::列印数量窗, PanelSlot::自动排列窗,
                                 PanelSlot::纸张设定窗}) {
        EXPECT_NE(window.panel(slot), nullptr) << static_cast<int>(slot);
    }
}

TEST_F(WiredWindowGui, SimpleViewPickerChoosesFromTheRecordsFile) {
    writeRecords();
    startProgram();
    page::BarcodeDataBox& box = *window.barcodeInputPanel()->dataBox();
    // A double click on the data box opens the record picker.
    QTest::mouseDClick(&box, Qt::LeftButton);
    page::RecordPickerPanel& picker = *parts.picker;
    ASSERT_TRUE(picker.isVisible());
    QListWidget& barcodes = pickerBarcodes();
    // The rows appear later, so the test polls for up to three seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes.count() == 3; }, 3000));
    auto& kinds = *picker.findChild<QComboBox*>(QStringLiteral("记录选项1"));
    const int bag = kinds.findText(QStringLiteral("袋"));
    ASSERT_GE(bag, 0) << "the kinds read back from code page 936";
    kinds.setCurrentIndex(bag);
    // setCurrentIndex does not emit activated, so the test emits it to apply the filter.
    emit kinds.activated(bag);
    ASSERT_EQ(barcodes.count(), 2);
    // Row 1 of the two 袋 rows is A300. Picking it fills label 0 and closes the picker.
    QTest::mouseClick(barcodes.viewport(), Qt::LeftButton, {}, barcodes.visualItemRect(barcodes.item(1)).center());
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(window.label(0).data, "A300");

    // 关闭功能窗 hides the picker with the others, and a press on the label closes it.
    QTest::mouseDClick(&box, Qt::LeftButton);
    ASSERT_TRUE(picker.isVisible());
    QTest::mouseClick(window.labelPicture(0), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(picker.isVisible());
    QTest::mouseDClick(&box, Qt::LeftButton);
    window.关闭功能窗();
    EXPECT_FALSE(picker.isVisible());
}

// A drag, typed data and a delete are three steps: Ctrl+Z takes them back one at a time, Ctrl+Y
// and Ctrl+Shift+Z bring them back, and the paper follows every step.
TEST_F(WiredWindowGui, UndoAndRedoTakeBackADragTypedDataAndADelete) {
    startProgram();
    toProfessionalView();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const int label = addLabelAt({100, 100});
    const auto place = [&] {
        const document::Label& l = window.label(label);
        return QPoint(l.left, l.top);
    };
    const QPoint placed = place();
    page::LabelPicture* picture = parts.sheet->labelPicture(label);
    const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, picture->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(picture, &e);
    };
    // Press, five moves of (8, 4) pixels each, then release at (60, 40): one drag.
    mouse(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step) mouse(QEvent::MouseMove, {20.0 + 8 * step, 20.0 + 4 * step}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {60, 40}, Qt::LeftButton, Qt::NoButton);
    const QPoint dragged = place();
    ASSERT_NE(dragged, placed);
    typeInto(label, QStringLiteral("ab1"));
    ASSERT_EQ(window.label(label).data, "AB1");
    // After the drag, the typing and the delete there are three undo steps.
    deleteWithItsButton(label);

    const auto keys = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&window, key, modifiers);
        // Deferred deletes are run after each key, since undo and redo remove and recreate label
        // pictures.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    keys(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(window.document().exists(label));
    ASSERT_NE(parts.sheet->labelPicture(label), nullptr) << "the paper shows the label again";
    EXPECT_EQ(window.label(label).data, "AB1");
    EXPECT_EQ(place(), dragged);
    // The recreated picture sits at the dragged place (pixels times 15 give twips).
    EXPECT_EQ(parts.sheet->labelPicture(label)->pos() * 15, dragged);
    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.label(label).data, "");
    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(place(), placed) << "the whole drag is one step";
    EXPECT_EQ(parts.sheet->labelPicture(label)->pos() * 15, placed);

    keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(place(), dragged);
    // Ctrl+Shift+Z redoes just as Ctrl+Y does.
    keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.label(label).data, "AB1");
    keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(window.document().exists(label));
    EXPECT_EQ(parts.sheet->labelPicture(label), nullptr);
}

// A text item added through the item menu and dragged is one step each: Ctrl+Z takes the drag
// back, then the item; Ctrl+Y brings both back.
TEST_F(WiredWindowGui, UndoAndRedoTakeBackAnItemAndItsDrag) {
    startProgram();
    toProfessionalView();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const int label = addLabelAt({100, 100});
    page::LabelPicture* picture = parts.sheet->labelPicture(label);
    // A right click on the label opens the item menu; entry 0 adds one text item at (150, 150)
    // twips.
    QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(14, 14));
    QTest::mouseClick(parts.sheet->itemMenu()->entry(0), Qt::LeftButton);
    ASSERT_EQ(window.label(label).texts.size(), 1U);
    // The label's texts are keyed by item number; the only key is the new item's.
    const int item = window.label(label).texts.begin()->first;
    const auto place = [&] {
        const document::TextItem& t = window.label(label).texts.at(item);
        return QPoint(t.left, t.top);
    };
    const QPoint added = place();
    EXPECT_EQ(added, QPoint(150, 150));
    const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, picture->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(picture, &e);
    };
    mouse(QEvent::MouseButtonPress, {12, 12}, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step) mouse(QEvent::MouseMove, {12.0 + 8 * step, 12.0 + 2 * step}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {52, 22}, Qt::LeftButton, Qt::NoButton);
    const QPoint dragged = place();
    ASSERT_NE(dragged, added);

    // Each press is Ctrl with the given key.
    const auto keys = [&](Qt::Key key) { QTest::keyClick(&window, key, Qt::ControlModifier); };
    keys(Qt::Key_Z);
    EXPECT_EQ(place(), added) << "the whole drag is one step";
    keys(Qt::Key_Z);
    EXPECT_TRUE(window.label(label).texts.empty());
    keys(Qt::Key_Y);
    EXPECT_EQ(place(), added);
    keys(Qt::Key_Y);
    EXPECT_EQ(place(), dragged);
}

TEST_F(WiredWindowGui, F1PrintsTheViewShown) {
    startProgram();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClicks(window.barcodeInputPanel()->dataBox(), QStringLiteral("s1"));
    // F1 on the data box prints label 0 once.
    QTest::keyClick(window.barcodeInputPanel()->dataBox(), Qt::Key_F1);
    ASSERT_TRUE(printed.ended());
    EXPECT_EQ(printedLabels(), std::vector<std::string>{"3600@300,300"}) << "label 0 once";

    toProfessionalView();
    addLabelAt({200, 200});
    addLabelAt({100, 100});
    RecordingSurface professional;
    // A second surface keeps the professional print apart from the first.
    window.setPrintDestination([&] {
        platform::PrintDestination d;
        d.output = std::make_unique<RecordingOutput>(professional);
        return d;
    });
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_TRUE(professional.ended());
    // Labels print in index order, so the one added at (200, 200) comes first even though it lies
    // lower and further right.
    EXPECT_EQ(labelsOn(professional), (std::vector<std::string>{"3600@2940,2940", "3600@1440,1440"})) << "index order";
}

// The program started with a password stored and the window saved in one view or the other.
class LockedProgramGui : public WiredWindowGui, public ::testing::WithParamInterface<const char*> {
protected:
    void startLocked() {
        {
            // The store is closed before the program starts, so the program reads what was
            // written.
            storage::SettingsStore settings(base, ui);
            settings.读取设定();
            // The saved window setting comes from the test parameter, one per view.
            ASSERT_TRUE(settings.写入设定("主视窗大小", GetParam()));
            ASSERT_TRUE(settings.写入设定("使用密码", storage::makeStoredPassword("Pw9").value()));
        }
        startProgram();
        // Set after start so it can count every destination the window asks for.
        window.setPrintDestination([this] {
            ++destinationsOpened;
            platform::PrintDestination d;
            d.output = std::make_unique<RecordingOutput>(printed);
            return d;
        });
        ASSERT_TRUE(window.loginPanel()->isVisible());
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Which of the window's widgets are shown.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        // One entry per child widget in findChildren order, so any widget shown or hidden changes
        // the vector.
        for (const QWidget* w : window.findChildren<QWidget*>()) out.push_back(w->isVisible());
        return out;
    }
    // What the keys and a window manager could set off: a print (or PDF), a view switch, a
    // panel opened or closed, typed data, a window no longer the panel's size.
    void expectNothingHappened(const std::vector<bool>& shownBefore, View view, View chosenView) {
        EXPECT_EQ(destinationsOpened, 0);
        EXPECT_TRUE(printed.ops().empty());
        EXPECT_EQ(window.view(), view);
        EXPECT_EQ(window.chosenView(), chosenView);
        EXPECT_EQ(shown(), shownBefore);
        EXPECT_EQ(window.label(document::kSimpleLabel).data, "");
        EXPECT_EQ(window.size(), LoginPanel::pictureSize());
        EXPECT_TRUE(window.loginPanel()->isVisible());
        EXPECT_TRUE(ui.messages.empty());
    }

    int destinationsOpened = 0;
};

TEST_P(LockedProgramGui, OnlyTheLoginPanelCanBeReachedUntilThePasswordIsTyped) {
    startLocked();
    LoginPanel& login = *window.loginPanel();
    QLineEdit* box = login.passwordBox();
    ASSERT_EQ(QApplication::focusWidget(), box);
    const std::vector<bool> shownBefore = shown();
    const View view = window.view();
    const View chosenView = window.chosenView();

    // The Tab chain from the password box round to it again stays in the panel.
    std::vector<QWidget*> stops{box};
    // At most 100 Tabs. The loop stops when focus returns to the password box or leaves every
    // widget.
    for (int tabs = 0; tabs < 100; ++tabs) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        if (!at || at == box) break;
        stops.push_back(at);
    }
    ASSERT_EQ(QApplication::focusWidget(), box) << "the Tab chain never came back to the password box";
    for (QWidget* at : stops) EXPECT_TRUE(login.isAncestorOf(at)) << at->objectName().toStdString();
    // Each stop pressed with Space and Enter and asked for a print.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> presses[] = {
        {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_F1, Qt::NoModifier},
        {Qt::Key_P, Qt::ControlModifier}};
    for (QWidget* at : stops) {
        // Space, Return, F1 and Ctrl+P are sent to every stop in the chain.
        for (const auto& [key, modifiers] : presses) {
            at->setFocus(Qt::TabFocusReason);
            QTest::keyClick(at, key, modifiers);
        }
    }
    expectNothingHappened(shownBefore, view, chosenView);

    // A window manager's maximise or full screen would uncover the window around the panel.
    window.showMaximized();
    QCoreApplication::processEvents();
    window.setWindowState(Qt::WindowFullScreen);
    QCoreApplication::processEvents();
    expectNothingHappened(shownBefore, view, chosenView);
    EXPECT_EQ(login.geometry(), window.rect());

    // The password gives everything back.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("Pw9"));
    ASSERT_FALSE(login.isVisible());
    EXPECT_TRUE(button(QStringLiteral("版本按钮")).isEnabled());
    EXPECT_TRUE(window.barcodeInputPanel()->dataBox()->isEnabled());
    const QSize opened = window.size();
    EXPECT_NE(opened, LoginPanel::pictureSize());
    // After login, the window takes a new size when asked.
    window.resize(opened + QSize(10, 10));
    EXPECT_EQ(window.size(), opened + QSize(10, 10)) << "the size is no longer held";
}

// Two saved window settings, one for each view.
INSTANTIATE_TEST_SUITE_P(SavedView, LockedProgramGui,
                         ::testing::Values("0 0 0 0 6000 7470", "1 0 0 0 12090 7470"));

// The record picker opened from the input panel of a label, then the label deleted under
// both: they close with it, and a barcode that reaches the picker all the same changes no
// label, not even the new one that takes the freed index.
TEST_F(WiredWindowGui, ALabelDeletedUnderThePickerTakesNothingFromIt) {
    writeRecords();
    startProgram();
    toProfessionalView();
    const int label = addLabelAt({100, 100});
    typeInto(label, QStringLiteral("P1"));
    page::条码输入区& input = *window.barcodeInputPanel();
    QTest::mouseDClick(input.dataBox(), Qt::LeftButton);
    ASSERT_TRUE(parts.picker->isVisible());
    QListWidget& barcodes = pickerBarcodes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes.count() == 3; }, 3000));

    deleteWithItsButton(label);
    EXPECT_FALSE(input.isVisible());
    EXPECT_FALSE(parts.picker->isVisible());
    // The picker is hidden, so its items are clicked by emitting itemClicked directly.
    emit barcodes.itemClicked(barcodes.item(0));
    // The new label takes the freed index, yet neither it nor label 0 takes the picked barcode.
    EXPECT_EQ(addLabelAt({100, 100}), label);
    emit barcodes.itemClicked(barcodes.item(1));
    EXPECT_EQ(window.label(label).data, "");
    EXPECT_EQ(window.label(0).data, "");
}

// Every control of the input panel, used after its label went: the label that takes the
// freed index and label 0 stay as they were.
TEST_F(WiredWindowGui, TheInputPanelOfADeletedLabelChangesNothing) {
    writeRecords();
    startProgram();
    toProfessionalView();
    page::条码输入区& input = *window.barcodeInputPanel();
    const auto click = [&input](const char* name) {
        auto* b = input.findChild<SkinButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    };
    const auto size = [&input] {
        auto* list = input.findChild<QComboBox*>(QStringLiteral("识符字大小"));
        // Emits the list's activated signal for its last entry directly.
        emit list->activated(list->count() - 1);
    };
    const auto choose = [this] { emit pickerBarcodes().itemClicked(pickerBarcodes().item(2)); };
    const std::vector<std::pair<const char*, std::function<void()>>> uses = {
        {"data box", [&input] { input.dataBox()->setText(QStringLiteral("Z9")); }},
        {"serial step", [&] { click("流水加减0"); }},
        {"variant", [&] { click("格式设定2"); }},
        {"bar origin", [&] { click("调整位置1"); }},
        {"module width", [&] { click("调整位置7"); }},
        {"readable characters", [&] { click("识别字符"); }},
        {"frame", [&] { click("外框勾选"); }},
        {"character size", size},
        {"record picker", choose},
    };
    // Each round adds a label, opens the panel and picker on it, and deletes it. It then adds a
    // label at the same index, so the panel's old tag points to a new label.
    for (const auto& [what, use] : uses) {
        const int label = addLabelAt({100, 100});
        typeInto(label, QStringLiteral("P1"));
        QTest::mouseDClick(input.dataBox(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pickerBarcodes().count() == 3; }, 3000)) << what;
        deleteWithItsButton(label);
        ASSERT_EQ(addLabelAt({100, 100}), label) << what;
        const auto before = recordsOf((window.label(label)));
        const auto zeroBefore = recordsOf((window.label(0)));
        use();
        EXPECT_EQ(recordsOf((window.label(label))), before) << what;
        EXPECT_EQ(recordsOf((window.label(0))), zeroBefore) << what;
        // Deleting the label frees the index for the next round.
        parts.sheet->deleteLabel(label);
    }
}

// F1 while the view shrinks back to the simple view prints label 0, and the input panel it
// shows again edits label 0, not the professional label it last edited (here since deleted).
TEST_F(WiredWindowGui, F1WhileTheViewShrinksLeavesThePanelOnLabelZero) {
    startProgram();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    toProfessionalView();
    const int label = addLabelAt({100, 100});
    typeInto(label, QStringLiteral("P1"));
    deleteWithItsButton(label);

    // The switch back has not finished when F1 arrives; the view is still professional.
    QTest::mouseClick(&button(QStringLiteral("版本按钮")), Qt::LeftButton);
    ASSERT_EQ(window.view(), View::Professional) << "still shrinking";
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_TRUE(printed.ended());
    // The print is still label 0 alone.
    EXPECT_EQ(printedLabels(), std::vector<std::string>{"3600@300,300"}) << "label 0";
    page::条码输入区& input = *window.barcodeInputPanel();
    ASSERT_TRUE(input.isVisible());
    EXPECT_EQ(input.tag(), 0);
    QTest::keyClicks(input.dataBox(), QStringLiteral("q7"));
    EXPECT_EQ(window.label(0).data, "Q7");
}

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the simple view with the record
// picker open over its panels.
TEST_F(WiredWindowGui, Screenshot) {
    const QString folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    {
        storage::BarcodeRecordsFile records(base, ui);
        const std::vector<storage::BarcodeColumns> rows = {{"A100", "箱", "红色", "甲", "", "", ""},
                                                           {"B200", "袋", "蓝色", "乙", "", "", ""},
                                                           {"A300", "袋", "绿色", "丙", "", "", ""}};
        ASSERT_TRUE(records.append(rows));
    }
    startProgram();
    QTest::keyClicks(window.barcodeInputPanel()->dataBox(), QStringLiteral("A100"));
    QTest::mouseDClick(window.barcodeInputPanel()->dataBox(), Qt::LeftButton);
    auto& barcodes = *parts.picker->findChild<QListWidget*>(QStringLiteral("筛选项0"));
    // The picker loads its rows later, so the grab waits for all three.
    ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes.count() == 3; }, 3000));
    ASSERT_TRUE(window.grab().save(folder + QStringLiteral("/wired-simple-picker.png")));
}

}  // namespace
}  // namespace kestrin::shell
