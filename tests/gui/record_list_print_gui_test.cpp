// The list print window on its own, printing onto a recording surface: every record printed
// with its fields, and a cancel in the middle of the job that throws the job away.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "document/layout_record.h"
#include "management/record_list_print_window.h"
#include "storage/layout_records.h"
#include "storage/settings_keys.h"
#include "support/recording_output.h"
#include "support/test_settings.h"

namespace kestrin::management {
namespace {

// Builds the list print window over sixty records and a saved A1 layout of kind 样品. Every job it
// starts draws into one recording surface.
class RecordListPrintGui : public ::testing::Test {
protected:
    void SetUp() override {
        // The reading back is the print check's own business; here the job itself is watched.
        ASSERT_TRUE(settings.service.write(storage::keys::列印前检查, "0"));
        document::Label design;
        design.kind = "样品";
        design.name = "A1";
        design.readable = 0;
        // One text item at key 1 showing {名称}, so each printed label adds exactly one DrawText
        // holding its record's column 2.
        design.texts[1] = {"{名称}", 1900, 300, kBlack, Font{}};
        storage::LayoutRecordsFile layouts(settings.folder.path(), ui);
        // The window prints with this saved layout, so the test stops here unless the save says
        // Saved.
        ASSERT_EQ(layouts.saveFormat("样品", "A1", document::labelRecords(design)), storage::LayoutSaveOutcome::Saved);
        // Record i has barcode R(100+i) in column 0 and name 品i in column 2; the other columns
        // stay empty.
        for (int i = 0; i < 60; ++i) {
            storage::BarcodeFields r{};
            r[0] = "R" + std::to_string(100 + i);
            r[2] = "品" + std::to_string(i);
            records.push_back(r);
        }
        // Each call to the destination factory gives a new RecordingOutput over the same surface;
        // the Fixed4 argument is not used.
        window = std::make_unique<RecordListPrintWindow>(settings.service, ui, settings.folder.path(), records, nullptr,
                                                         [this](Fixed4) {
                                                             platform::PrintDestination d;
                                                             d.output = std::make_unique<test::RecordingOutput>(printed);
                                                             return d;
                                                         });
        window->show();
    }
    QPushButton& button(const char* name) { return *window->findChild<QPushButton*>(QString::fromUtf8(name)); }
    // Collects the text of every DrawText in the order drawn, one per printed label here.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const DrawText& t : printed.all<DrawText>()) out.push_back(t.text);
        return out;
    }

    test::TestSettings settings;
    test::RecordingUi ui;
    std::vector<storage::BarcodeFields> records;
    RecordingSurface printed;
    // Declared last so the window is destroyed first, before the surface and records its factory
    // and list refer to.
    std::unique_ptr<RecordListPrintWindow> window;
};

TEST_F(RecordListPrintGui, PrintsEveryRecordWithItsFieldsAndCloses) {
    QTest::mouseClick(&button("开始列印"), Qt::LeftButton);
    // One text per record, in record order: 品0 first and 品59 last.
    ASSERT_EQ(texts().size(), records.size());
    EXPECT_EQ(texts().front(), "品0");
    EXPECT_EQ(texts().back(), "品59");
    EXPECT_TRUE(printed.ended());
    // A finished job closes the window as accepted, and no message is shown.
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecordListPrintGui, ACancelDuringTheJobSendsNothing) {
    // The cancel is pressed while the job works through its labels.
    QTimer::singleShot(0, [this] { button("取消列印").click(); });
    // The zero-delay timer fires only once events are processed; the expectations below show this
    // happens while the job is running, so the cancel lands midway.
    QTest::mouseClick(&button("开始列印"), Qt::LeftButton);
    // Fewer labels are drawn than there are records, and the surface was never ended.
    EXPECT_LT(texts().size(), records.size());
    EXPECT_FALSE(printed.ended()) << "a cancelled job was ended and so sent";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("进度说明"))->text(), QStringLiteral("已取消列印，没有送出任何标签"));
    // After a cancel the window stays open, reports that nothing was sent and allows a new start.
    EXPECT_TRUE(button("开始列印").isEnabled());
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace kestrin::management
