// Record fields in text items on the real window: the record picker gives the label the chosen
// record, whose fields its tokens then show, and the text editor's insert menu offers each
// token beside the caption the user gave its column.

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "document/record_fields.h"
#include "page/barcode_input_panel.h"
#include "page/label_picture_widget.h"
#include "page/record_picker_panel.h"
#include "page/text_editor_panel.h"
#include "platform/screen_units.h"
#include "storage/barcode_records.h"
#include "storage/settings_keys.h"
#include "support/wired_program.h"

namespace kestrin::page {
namespace {

using document::kSimpleLabel;

class RecordFieldsGui : public test::WiredProgram {
protected:
    void writeRecords() {
        storage::BarcodeRecordsFile records(base, ui);
        // Each row fills the columns in token order, so column 2 is what {名称} shows and column 4
        // is what {自订2} shows. The insert menu test below lists the same order: {条码}, {种类}, {名称},
        // {自订1}, {自订2} and so on.
        const std::vector<storage::BarcodeColumns> rows = {{"A100", "箱", "红色饼干", "", "台中", "", ""},
                                                           {"B200", "袋", "蓝色糖果", "", "高雄", "", ""}};
        // An ASSERT inside a void helper ends only the helper, so a failed append lets the calling
        // test go on to later checks.
        ASSERT_TRUE(records.append(rows));
    }
    const document::Label& label0() { return window.document().label(kSimpleLabel); }
    // The picker's barcode list is found by its object name.
    QListWidget& pickerBarcodes() { return *parts.picker->findChild<QListWidget*>(QStringLiteral("筛选项0")); }
    // Needs writeRecords and startProgram first. A double-click on the data box opens the picker,
    // which fills its list later, so the helper waits for both written records before clicking the
    // wanted one.
    void pick(const QString& barcode) {
        QTest::mouseDClick(window.barcodeInputPanel()->dataBox(), Qt::LeftButton);
        ASSERT_TRUE(parts.picker->isVisible());
        QListWidget& barcodes = pickerBarcodes();
        // Two, because writeRecords wrote exactly two rows; the 3000 ms wait covers the picker's
        // delayed load.
        ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes.count() == 2; }, 3000));
        const auto found = barcodes.findItems(barcode, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // List items are not widgets, so the click goes to the viewport at the centre of the
        // item's rectangle.
        QTest::mouseClick(barcodes.viewport(), Qt::LeftButton, {}, barcodes.visualItemRect(found.front()).center());
    }
};

TEST_F(RecordFieldsGui, APickedRecordFillsTheTokensUntilTheBarcodeChanges) {
    writeRecords();
    startProgram();
    // The new text item is expected at key 1, which is what texts.at(1) reads below; its caption
    // holds two tokens, separated by a space.
    window.document().editPage([](document::LabelPage& page) {
        const int item = *page.addTextItem(kSimpleLabel, 1900, 300);
        page.label(kSimpleLabel).texts.at(item).caption = "{名称} {自订2}";
    });
    pick(QStringLiteral("B200"));
    EXPECT_EQ(label0().data, "B200");
    // A picked record stays with the label, and currentRecordFields hands it back; nullptr means
    // the tokens have nothing to show.
    const document::RecordFields* fields = document::currentRecordFields(label0());
    ASSERT_NE(fields, nullptr) << "the label took no record from the picker";
    // {名称} takes column 2 of B200 (蓝色糖果) and {自订2} takes column 4 (高雄). The space between the
    // tokens is kept.
    EXPECT_EQ(document::printedCaption(label0(), label0().texts.at(1)), "蓝色糖果 高雄");

    // A barcode typed by hand is no longer the record's: the tokens show themselves again.
    window.barcodeInputPanel()->dataBox()->setText(QStringLiteral("A100"));
    // Setting the text as typing would leaves the label with no record at all, not a stale one.
    EXPECT_EQ(document::currentRecordFields(label0()), nullptr);
    EXPECT_EQ(document::printedCaption(label0(), label0().texts.at(1)), "{名称} {自订2}");
    // Picking the barcode the box already holds changes no text, and still gives the record.
    pick(QStringLiteral("A100"));
    // The record now comes from A100's row: 红色饼干 from column 2, 台中 from column 4.
    EXPECT_EQ(document::printedCaption(label0(), label0().texts.at(1)), "红色饼干 台中");

    // Runs only when the variable names a folder, so an ordinary run saves nothing.
    if (const QString shots = qEnvironmentVariable("KESTRIN_SCREENSHOTS"); !shots.isEmpty()) {
        LabelPicture* picture = window.labelPicture(kSimpleLabel);
        // The geometry is in the parent's coordinates; shifting it by the picture's window offset
        // less its parent offset puts it in window coordinates. For example, at (10,20) in a
        // parent that sits at (100,50), the picture maps to (110,70), and the rectangle moves by
        // (100,50).
        const QRect around = picture->geometry().translated(picture->mapTo(&window, QPoint(0, 0)) - picture->pos());
        // The grab keeps a 16-pixel margin on every side of the label.
        ASSERT_TRUE(window.grab(around.adjusted(-16, -16, 16, 16)).save(QDir(shots).filePath(QStringLiteral("record-fields-label.png"))));
    }
}

TEST_F(RecordFieldsGui, TheInsertMenuNamesEachTokensColumnAsTheSettingsCaptionIt) {
    // The defaults are copied first, so only columns 2 and 4 get new captions and the rest keep
    // theirs.
    storage::ColumnCaptions captions = storage::kDefaultColumnCaptions;
    captions[2] = "品名";
    captions[4] = "产地";
    // Saved before start so that the program reads the captions when it starts.
    saveBeforeStart(storage::keys::标签A, storage::formatColumnCaptions(captions));
    startProgram();
    window.document().editPage([](document::LabelPage& page) { page.addTextItem(kSimpleLabel, 300, 120); });
    // The click falls 2 pixels inside the item's corner at (300,120), once converted to pixels, so
    // it selects the item, and that shows the text editor.
    QTest::mouseClick(window.labelPicture(kSimpleLabel), Qt::LeftButton, {},
                      {platform::toPixels(300) + 2, platform::toPixels(120) + 2});
    TextEditorPanel& editor = *parts.textEditor;
    ASSERT_TRUE(editor.isVisible());
    QMenu& menu = *editor.fieldMenu();
    // Emitting aboutToShow fills the menu as opening it would, without a popup.
    emit menu.aboutToShow();
    QStringList entries;
    for (const QAction* action : menu.actions()) entries << action->text();
    // Each entry is the token, a tab, then its column's caption: 品名 and 产地 come from the saved
    // captions, the others from the defaults.
    EXPECT_EQ(entries, (QStringList{"{条码}\t条码", "{种类}\t种类", "{名称}\t品名", "{自订1}\t自订", "{自订2}\t产地",
                                    "{自订3}\t自订", "{自订4}\t自订"}));

    editor.captionBox()->setText(QStringLiteral("产地："));
    // Action 4 is {自订2}; the token goes after the text already in the box, giving 产地：{自订2}.
    menu.actions().at(4)->trigger();
    EXPECT_EQ(label0().texts.at(1).caption, "产地：{自订2}");
}

}  // namespace
}  // namespace kestrin::page
