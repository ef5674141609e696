// Every floating panel opens wholly inside the main window, at the smallest window there is: the
// simple view's fixed size and the least the professional view can be sized to.

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "page/add_label_window.h"
#include "page/barcode_input_panel.h"
#include "page/colour_palette_panel.h"
#include "page/item_menu_window.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "page/record_picker_panel.h"
#include "page/save_format_panel.h"
#include "page/stored_formats_panel.h"
#include "page/text_editor_panel.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "storage/barcode_records.h"
#include "storage/layout_records.h"
#include "support/list_widgets.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

using platform::SkinButton;
using platform::toPixels;

std::vector<storage::LayoutRecord> design(const std::string& name) {
    return {{"样品", name, "条码", "3600", "900", "123", "16777215", "1", "120 120 480", "False False False 0 10",
             "2 0 0 0"},
            {"样品", name, "标签", "净重", "120", "600", "0", "9", "Arial", "True False False", ""}};
}

class PanelPlacementGui : public test::WiredProgram {
protected:
    void startSimple() {
        saveBeforeStart(storage::keys::主视窗大小, "0 0 600 600 6000 7470");
        startProgram();
        ASSERT_EQ(window.view(), View::Simple);
    }
    void startProfessionalAtSmallest() {
        saveBeforeStart(storage::keys::主视窗大小, "1 0 600 600 12090 7470");
        startProgram();
        ASSERT_EQ(window.view(), View::Professional);
        window.resize(toPixels(kMinimumWidth), toPixels(kMinimumHeight));
        window.纸张调整();
    }
    void writeRecords() {
        storage::BarcodeRecordsFile file(base, ui);
        std::vector<storage::BarcodeColumns> rows;
        for (int i = 0; i < 40; ++i) rows.push_back({"A" + std::to_string(100 + i), "箱", "红色", "", "", "", ""});
        ASSERT_TRUE(file.append(rows));
    }
    void writeDesigns() {
        storage::LayoutRecordsFile records(base, ui);
        for (const char* name : {"A1", "B2"}) {
            ASSERT_EQ(records.saveFormat("样品", name, design(name)), storage::LayoutSaveOutcome::Saved);
        }
    }
    // The whole panel lies inside the window; a picture of it goes to the folder named by
    // KESTRIN_SHOT_DIR, when there is one, for a person to look at.
    void expectInside(const QWidget& panel, const char* what) {
        ASSERT_TRUE(panel.isVisible()) << what;
        EXPECT_TRUE(window.rect().contains(panel.geometry()))
            << what << ": panel " << panel.x() << "," << panel.y() << " " << panel.width() << "x" << panel.height()
            << " in a window of " << window.width() << "x" << window.height();
        const QByteArray shots = qgetenv("KESTRIN_SHOT_DIR");
        if (!shots.isEmpty()) window.grab().save(QString::fromUtf8(shots) + QStringLiteral("/panels-smallest-%1.png").arg(QString::fromUtf8(what)));
    }
    void rightClick(QWidget& on, QPoint at) {
        QTest::mousePress(&on, Qt::RightButton, {}, at);
        QTest::mouseRelease(&on, Qt::RightButton, {}, at);
    }
    page::LabelPicture& labelZero() { return *window.labelPicture(document::kSimpleLabel); }
};

TEST_F(PanelPlacementGui, SimpleViewPanelsOpenInsideTheWindow) {
    writeRecords();
    startSimple();
    page::条码输入区& input = *window.barcodeInputPanel();

    // The item menu's 储存格式 on label 0, released near the label's right end.
    rightClick(labelZero(), QPoint(labelZero().width() - 4, labelZero().height() / 2));
    page::ItemMenu& menu = *parts.sheet->itemMenu();
    expectInside(menu, "item-menu");
    QTest::mouseClick(menu.entry(4), Qt::LeftButton);
    expectInside(*parts.savePanel, "save-format");
    window.关闭窗(static_cast<int>(PanelSlot::条码储存窗));

    // The record picker from a double click on the barcode box, opened by a click on label 0.
    QTest::mouseClick(&labelZero(), Qt::LeftButton);
    ASSERT_TRUE(input.isVisible());
    QTest::mouseDClick(input.dataBox(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return parts.picker->isVisible(); }, 3000));
    QTest::qWait(400);  // the records arrive on the picker's timer and may lengthen it
    expectInside(*parts.picker, "record-picker");
    parts.picker->hide();

    // The palette from the barcode panel's background swatch.
    ASSERT_TRUE(input.isVisible());
    QTest::mouseClick(input.backgroundSwatch(), Qt::LeftButton);
    expectInside(*parts.palette, "palette");
    parts.palette->hide();

    // The palette from the text editor of a text item of label 0.
    window.document().editPage([](document::LabelPage& page) { page.addTextItem(document::kSimpleLabel, 60, 60); });
    parts.textEditor->open(document::kSimpleLabel, 1);
    window.功能窗排列();
    auto* colour = parts.textEditor->findChild<QAbstractButton*>(QStringLiteral("颜色图"));
    ASSERT_NE(colour, nullptr);
    QTest::mouseClick(colour, Qt::LeftButton);
    expectInside(*parts.palette, "palette-from-text-editor");
}

TEST_F(PanelPlacementGui, ProfessionalViewPanelsOpenInsideTheSmallestWindow) {
    writeDesigns();
    startProfessionalAtSmallest();
    page::PaperSheet& sheet = *parts.sheet;
    window.document().setPasteMemory(design("A1"));

    // The add label window near the paper's bottom-right corner, first opened with all three
    // buttons: each gets the width its caption needs.
    const QPoint corner(sheet.width() - 2, sheet.height() - 2);
    rightClick(sheet, corner);
    page::AddLabelWindow& add = *parts.sheet->addLabelWindow();
    expectInside(add, "add-label");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(add.button(i)->isVisible()) << i;
        EXPECT_GE(add.button(i)->width(), add.button(i)->sizeHint().width()) << "button " << i << " is cramped";
        EXPECT_GE(add.button(i)->height(), add.button(i)->sizeHint().height()) << "button " << i << " is cramped";
    }

    // 读取记录条码, then 取用 again and again: the list moves down below each new label, never
    // out of the window.
    QTest::mouseClick(add.button(2), Qt::LeftButton);
    page::StoredFormatsPanel& list = *parts.storedFormats;
    expectInside(list, "stored-formats");
    test::clickItem(*list.kindList(), QStringLiteral("样品"));
    test::clickItem(*list.nameList(), QStringLiteral("A1"));
    auto* take = list.findChild<SkinButton*>(QStringLiteral("载入排版"));
    ASSERT_NE(take, nullptr);
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(take, Qt::LeftButton);
        expectInside(list, "stored-formats-after-recalls");
    }
}

}  // namespace
}  // namespace kestrin::shell
