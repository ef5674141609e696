/*
 * Drives the record picker and the barcode input panel, with a label picture, on a bare host
 * widget over a temporary data folder. The tests write records, open the picker with a
 * double-click on the data box, narrow its lists by kind and leading characters, reset them and
 * pick a barcode into label 0. Other tests cover a missing or damaged records file, headings and
 * captions, the hint lines and the serial step buttons. The picker loads and filters through
 * timers, so checks wait up to kLoadWait. Hints meant for the main window land in mainHint; the
 * picker's own hints go to its labels.
 */
#include "page/record_picker_panel.h"

#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "engine/barcode_drawing.h"
#include "page/barcode_input_panel.h"
#include "document/label_page.h"
#include "page/label_picture_widget.h"
#include "platform/hint_binder.h"
#include "platform/qt_ui.h"
#include "platform/skin_button.h"
#include "storage/barcode_records.h"
#include "storage/storage_test_support.h"
#include "support/list_widgets.h"
#include "support/recording_ui.h"

namespace kestrin::page {
namespace {

using test::texts;

using platform::SkinButton;

constexpr int kLoadWait = 3000;  // ms: generous for a loaded machine; the timers are 200 and 1000


// Gives a combo box's items in order; an empty box gives an empty list.
QStringList entries(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
}

// A host standing in for the main window: label 0, the barcode input panel and the picker on
// a temporary data folder. The records file is written by the storage code (code page 936).
class RecordPickerGui : public ::testing::Test {
protected:
    // The order matters: the picture subscribes before anything edits the document, and the host
    // is shown and exposed before open. Otherwise clicks and hovers would reach widgets that are
    // not on screen.
    void SetUp() override {
        host.resize(420, 520);
        picture = new LabelPicture(0, doc, [] { return storage::kDefaultPrintResolution; }, &host);
        // As the main window does: label 0's picture follows the document.
        doc.subscribe([this](const document::ChangedLabels&) { picture->绘制条码(); });
        // The panel, the picture and the picker are children of the host, which owns and deletes
        // them; the pointers here are not owning.
        panel = new 条码输入区(doc, hints, &host);
        panel->move(16, 90);
        panel->setDataFolder(folder.path());
        picker = new RecordPickerPanel(folder.path(), ui, &host);
        // Attaching the picker makes a double-click on the data box open it, but only when a
        // records file exists.
        panel->attachPicker(*picker);
        // Keeps only the latest hint, so hover returns the last hint sent, or an older one if none
        // was sent.
        QObject::connect(&hints, &platform::HintBinder::hint, &host, [this](const QString& t) { mainHint = t; });
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        panel->open(document::kSimpleLabel);
    }

    void writeRecords() {
        storage::BarcodeRecordsFile file(folder.path(), ui);
        // Five rows: kinds 箱 and 袋, name 红色 twice, a lowercase a400 with an empty name, and column
        // 3 filled only for A100 and A300.
        const std::vector<storage::BarcodeColumns> rows = {
            {"A100", "箱", "红色", "甲", "", "", ""}, {"A101", "箱", "蓝色", "", "", "", ""},
            {"B200", "袋", "红色", "", "", "", ""},   {"A300", "袋", "绿色", "乙", "", "", ""},
            {"a400", "袋", "", "", "", "", ""},
        };
        ASSERT_TRUE(file.append(rows));
    }

    QListWidget& barcodes() { return *picker->findChild<QListWidget*>(QStringLiteral("筛选项0")); }
    // Box k filters on column k: box 1 is the kind and box 2 the name.
    QComboBox& choice(int k) { return *picker->findChild<QComboBox*>(QStringLiteral("记录选项%1").arg(k)); }
    QLineEdit& leading() { return *picker->findChild<QLineEdit*>(QStringLiteral("开头码")); }
    template <typename T>
    T& named(QWidget& in, const QString& name) {
        // A missing child counts as a failure that names it, and the test goes on.
        auto* w = in.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return *w;
    }
    QString hover(QWidget& control) {
        // A synthetic enter event at (1,1) of the control is what sends its hint.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), control.mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(&control, &enter);
        return mainHint;
    }
    void openPicker() {
        QTest::mouseDClick(panel->dataBox(), Qt::LeftButton);
        ASSERT_TRUE(picker->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes().count() > 0; }, kLoadWait));
    }
    // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's choice
    // would send it.
    void choose(QComboBox& box, const QString& value) {
        const int index = box.findText(value);
        ASSERT_GE(index, 0) << value.toStdString();
        box.setCurrentIndex(index);
        emit box.activated(index);
    }

    storage::testing::TempFolder folder;
    test::RecordingUi ui;
    platform::HintBinder hints;
    QString mainHint;
    document::Document doc;  // outlives the host's widgets that listen to it
    QWidget host;
    LabelPicture* picture = nullptr;
    条码输入区* panel = nullptr;
    RecordPickerPanel* picker = nullptr;
};

TEST_F(RecordPickerGui, WithoutTheRecordsFileTheDataBoxWorksAndThePickerStaysShut) {
    // With no records file, the hint offers only typing.
    EXPECT_EQ(hover(*panel->dataBox()), QStringLiteral("说明：【输入条码数字】"));
    QTest::mouseDClick(panel->dataBox(), Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    QTest::keyClicks(panel->dataBox(), QStringLiteral("x1"));
    // Typed letters reach the document in upper case: x1 becomes X1.
    EXPECT_EQ(doc.label(0).data, "X1");
}

TEST_F(RecordPickerGui, NarrowByKindAndLeadingCharactersResetAndChoose) {
    writeRecords();
    EXPECT_EQ(hover(*panel->dataBox()), QStringLiteral("说明：【Ａ 输入条码数字】【Ｂ 点击二下选择 条码记录】"));
    openPicker();
    // The picker opens at the panel's own position.
    EXPECT_EQ(picker->pos(), panel->pos());
    EXPECT_EQ(texts(barcodes()), (QStringList{"A100", "A101", "B200", "A300", "a400"}));
    // Kinds appear once each, in file order, and none is selected at first; the placeholder shows
    // the caption instead.
    EXPECT_EQ(entries(choice(1)), (QStringList{"箱", "袋"}));
    EXPECT_EQ(choice(1).currentText(), QString());
    EXPECT_EQ(choice(1).placeholderText(), QStringLiteral("种类"));
    EXPECT_FALSE(choice(4).isVisible());  // "标签_数量" defaults to 3

    choose(choice(1), QStringLiteral("袋"));
    // Only the three 袋 rows are left, still in file order.
    EXPECT_EQ(texts(barcodes()), (QStringList{"B200", "A300", "a400"}));
    // The end display shows the only kind left in its box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return choice(1).currentText() == QStringLiteral("袋"); }, kLoadWait));
    // The name box has no selection, though it may have entries; its placeholder names the column.
    EXPECT_EQ(choice(2).currentIndex(), -1);
    EXPECT_EQ(choice(2).placeholderText(), QStringLiteral("名称"));

    leading().setFocus();
    QTest::keyClicks(&leading(), QStringLiteral("A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes().count() == 1; }, kLoadWait));
    // With 袋 still chosen, A leaves A300 but not a400, so leading characters match case as typed.
    EXPECT_EQ(texts(barcodes()), QStringList{"A300"});
    hover(leading());  // the picker's hints go to its own hint line
    EXPECT_EQ(named<QLabel>(*picker, QStringLiteral("说明提示")).text(), QStringLiteral("说明提示：输入要查询的、条码开头字"));

    named<SkinButton>(*picker, QStringLiteral("重新设定")).click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes().count() == 5; }, kLoadWait));
    // The reset clears the leading characters and the kind choice, and all five barcodes come
    // back.
    EXPECT_EQ(leading().text(), QString());
    EXPECT_EQ(choice(1).placeholderText(), QStringLiteral("种类"));

    const QListWidgetItem* item = barcodes().item(1);
    // Item 1 of the full list is A101. The click closes the picker, fills the data box and sets
    // label 0's data, which shows the picture's handle.
    QTest::mouseClick(barcodes().viewport(), Qt::LeftButton, {}, barcodes().visualItemRect(item).center());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(panel->dataBox()->text(), QStringLiteral("A101"));
    EXPECT_EQ(doc.label(0).data, "A101");
    EXPECT_TRUE(picture->handle()->isVisible());
}

TEST_F(RecordPickerGui, LeadingCharactersThatMatchNothingEmptyTheListsAndKeepTrying) {
    writeRecords();
    openPicker();
    auto* later = picker->findChild<QTimer*>(QStringLiteral("稍后执行"));
    leading().setFocus();
    QTest::keyClicks(&leading(), QStringLiteral("Z"));
    // Z matches no barcode, so the kind box is emptied too, while the 稍后执行 timer stays active.
    ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes().count() == 0; }, kLoadWait));
    EXPECT_EQ(choice(1).count(), 0);
    EXPECT_TRUE(later->isActive());

    QTest::keyClick(&leading(), Qt::Key_Backspace);
    // Once B replaces Z, one barcode matches and the timer stops.
    QTest::keyClicks(&leading(), QStringLiteral("B"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes().count() == 1; }, kLoadWait));
    EXPECT_EQ(texts(barcodes()), QStringList{"B200"});
    EXPECT_FALSE(later->isActive());
}

TEST_F(RecordPickerGui, ADamagedRecordsFileIsRepairedOnceAndNotReadAgain) {
    writeRecords();
    // Adds an unfinished row, with only two quoted fields and no line end, to the end of the
    // written file.
    storage::testing::writeBytes(storage::barcodeRecordsFilePath(folder.path()),
                                 *storage::testing::readBytes(storage::barcodeRecordsFilePath(folder.path())) +
                                     "\"C1\",\"K\"");
    // Only the double-click is needed: the picker reads the file on opening, and the wait below
    // copes with a picker that shows no rows.
    QTest::mouseDClick(panel->dataBox(), Qt::LeftButton);
    auto* read = picker->findChild<QTimer*>(QStringLiteral("读条码档"));
    // The picker goes on with what the repair kept, and reads the file no more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes().count() > 0 && !read->isActive(); }, kLoadWait));
    // Exactly two messages, the repair notice then the done notice, in that order, and the program
    // is not ended.
    EXPECT_EQ(ui.titles(), (std::vector<std::string>{"自动修复提示", "完成修复提示"}));
    EXPECT_EQ(ui.endProgramCalls, 0);
}

TEST_F(RecordPickerGui, CaptionsHeadingsAndHintLineClicks) {
    writeRecords();
    PickerHeadings headings;
    headings.captions[1] = "品类";
    // Four visible rows where the default shows three, so box 4 appears and box 5 does not.
    headings.visible = visibleRows(4);
    picker->setHeadings(headings);
    openPicker();
    EXPECT_TRUE(choice(4).isVisible());
    EXPECT_FALSE(choice(5).isVisible());
    EXPECT_EQ(choice(1).placeholderText(), QStringLiteral("品类"));

    auto& caption = named<QLabel>(*picker, QStringLiteral("说明1"));
    QTest::mouseClick(&caption, Qt::LeftButton);
    // Clicking caption label 说明1 copies its caption into 说明21.
    EXPECT_EQ(named<QLabel>(*picker, QStringLiteral("说明21")).text(), QStringLiteral("品类"));

    hover(named<SkinButton>(*picker, QStringLiteral("重新设定")));
    // Clicking the picker's hint line copies the hint there, from the hover on the reset button,
    // into 说明提示2.
    QTest::mouseClick(&named<QLabel>(*picker, QStringLiteral("说明提示")), Qt::LeftButton);
    EXPECT_EQ(named<QLabel>(*picker, QStringLiteral("说明提示2")).text(), QStringLiteral("说明提示：恢复预设 资料状态"));

    named<SkinButton>(*picker, QStringLiteral("关闭窗0")).click();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecordPickerGui, SerialStepButtonsStepTheDataAndNameWhatTheyDo) {
    auto& plus = named<SkinButton>(*panel, QStringLiteral("流水加减0"));
    auto& minus = named<SkinButton>(*panel, QStringLiteral("流水加减1"));
    // With an empty box, the step button explains itself and does nothing.
    EXPECT_EQ(hover(plus), QStringLiteral("请先输入条码，才能使用此功能"));
    plus.click();
    EXPECT_EQ(panel->dataBox()->text(), QString());

    QTest::keyClicks(panel->dataBox(), QStringLiteral("a009-9"));
    EXPECT_EQ(hover(plus), QStringLiteral("依照条码编号【增加一码】"));
    EXPECT_EQ(hover(minus), QStringLiteral("依照条码编号【扣除一码】"));
    plus.click();
    // The last digit carries over the hyphen: a009-9 plus one becomes a010-0. The box keeps the
    // typed lower case while the document holds upper case.
    EXPECT_EQ(panel->dataBox()->text(), QStringLiteral("a010-0"));
    EXPECT_EQ(doc.label(0).data, "A010-0");
    minus.click();
    minus.click();
    // Two steps down from A010-0 give A009-9 and then A009-8.
    EXPECT_EQ(doc.label(0).data, "A009-8");
}

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the picker narrowed by a kind
// there, for looking at.
TEST_F(RecordPickerGui, Screenshot) {
    const QString shots = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    // Skipped unless the variable names a folder; two pictures are saved, the input panel and the
    // narrowed picker.
    if (shots.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    writeRecords();
    QTest::keyClicks(panel->dataBox(), QStringLiteral("A100"));
    ASSERT_TRUE(host.grab().save(QDir(shots).filePath(QStringLiteral("barcode-input-panel.png"))));
    PickerHeadings headings;
    headings.visible = visibleRows(4);
    picker->setHeadings(headings);
    openPicker();
    choose(choice(1), QStringLiteral("箱"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return choice(1).currentText() == QStringLiteral("箱"); }, kLoadWait));
    hover(leading());
    ASSERT_TRUE(host.grab().save(QDir(shots).filePath(QStringLiteral("record-picker.png"))));
}

}  // namespace
}  // namespace kestrin::page
