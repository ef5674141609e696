// The check before a print from the main window: a label that would not scan holds the print
// back until the user chooses; labels that scan print without a word; the setting turns it off.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/recording_surface.h"
#include "platform/skin_button.h"
#include "print/scan_check.h"
#include "settings/settings_window.h"
#include "shell/main_window.h"
#include "support/message_box_answer.h"
#include "support/recording_output.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

using test::MessageBoxAnswer;

// Checks the pre-print scan check through the real main window, printing into a recording surface.
class ScanWarningGui : public test::WiredProgram {
protected:
    void beforeStart() override {
        // Every time the window opens the destination, opened goes up by one, so opened tells how
        // many jobs were started.
        window.setPrintDestination([this] {
            ++opened;
            platform::PrintDestination d;
            d.output = std::make_unique<test::RecordingOutput>(printed);
            return d;
        });
    }
    // Label 0 with bars that run past its right edge.
    void makeSimpleLabelTooNarrow() {
        window.document().editLabel(document::kSimpleLabel, [](document::Label& l) {
            l.data = "0123456789";
            l.width = 2400;
        });
    }
    RecordingSurface printed;
    int opened = 0;
};

TEST_F(ScanWarningGui, ALabelThatWouldNotScanWaitsForTheUsersChoice) {
    startProgram();
    makeSimpleLabelTooNarrow();
    {
        // Each MessageBoxAnswer gives its button to boxes shown while it lives, and the braces end
        // it before the next print.
        MessageBoxAnswer goBack(QMessageBox::No);
        window.确定列印();
        // Exactly one warning, naming the label and its data along with the cause.
        ASSERT_EQ(goBack.shown().size(), 1u);
        const test::ShownBox& box = goBack.shown().front();
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.title, print::kScanWarningTitle);
        EXPECT_NE(box.text.find("标签 1（0123456789）：条码超出标签边缘"), std::string::npos) << box.text;
    }
    EXPECT_EQ(opened, 0) << "nothing is sent after 返回修改";
    EXPECT_FALSE(printed.ended());
    {
        MessageBoxAnswer printAnyway(QMessageBox::Yes);
        window.确定列印();
        // The same check asks again; Yes prints anyway, so one job is opened and ended.
        EXPECT_EQ(printAnyway.shown().size(), 1u);
    }
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(printed.ended());
}

TEST_F(ScanWarningGui, ScanningLabelsPrintWithoutAWordAndTheSettingTurnsTheCheckOff) {
    startProgram();
    window.document().editLabel(document::kSimpleLabel, [](document::Label& l) { l.data = "KV-12"; });
    MessageBoxAnswer answer(QMessageBox::No);
    window.确定列印();
    // A label that scans shows no box and prints at once.
    EXPECT_TRUE(answer.shown().empty());
    EXPECT_EQ(opened, 1);

    settings::SettingsWindow settingsWindow(*service, ui, 0, [] { return platform::PrintDestination{}; },
                                            [] { return std::string(); });
    platform::SkinButton* box = settingsWindow.checkBeforePrintBox();
    EXPECT_TRUE(box->isChecked()) << "on while nothing is stored";
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(service->checkBeforePrint());
    // Unchecking stores "0" under 列印前检查, read back as the latest entry.
    EXPECT_EQ(storage::lastReadable(store->entries(), storage::keys::列印前检查,
                                    [](std::string_view v) { return std::optional<std::string>(v); }),
              "0");

    makeSimpleLabelTooNarrow();
    window.确定列印();
    EXPECT_TRUE(answer.shown().empty());
    // With the check off, the too-narrow label prints with no message, and the job count reaches
    // two.
    EXPECT_EQ(opened, 2);
}

TEST_F(ScanWarningGui, TheProfessionalPrintNamesItsLabelsByIndex) {
    startProgram();
    QTest::mouseClick(window.findChild<platform::SkinButton*>(QStringLiteral("版本按钮")), Qt::LeftButton);
    // The version button switches to the professional view, which the wait confirms before the
    // labels are made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.view() == View::Professional; }, 3000));
    int cut = 0;
    // Two new labels: P1 is left as created, and the other has its top at 1800 and its width at
    // 900.
    window.document().editPage([&cut](document::LabelPage& page) {
        const int scans = *page.createLabel();
        page.label(scans).data = "P1";
        cut = *page.createLabel();
        document::Label& l = page.label(cut);
        l.data = "P2";
        l.top = 1800;
        l.width = 900;  // the bars run on to 1044
    });
    MessageBoxAnswer goBack(QMessageBox::No);
    QTest::mouseClick(window.toolbarButton(ToolbarButton::确定列印_V), Qt::LeftButton);
    ASSERT_EQ(goBack.shown().size(), 1u);
    const std::string& text = goBack.shown().front().text;
    // The message names the label by its page index as stored in cut.
    EXPECT_NE(text.find("标签 " + std::to_string(cut) + "（P2）：条码超出标签边缘"), std::string::npos) << text;
    EXPECT_EQ(text.find("P1"), std::string::npos) << "the label that scans is not named";
    EXPECT_EQ(opened, 0);
}

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the "would not scan" message.
TEST_F(ScanWarningGui, Screenshots) {
    const QString out = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    if (out.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    startProgram();
    makeSimpleLabelTooNarrow();
    bool saved = false;
    QTimer grab;
    grab.setInterval(200);
    // The message box is modal and blocks 确定列印, so a timer polls every 200 ms for the active modal
    // box, saves it, then presses No to end the print.
    QObject::connect(&grab, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        saved = box->grab().save(QDir(out).filePath(QStringLiteral("would-not-scan.png")));
        box->button(QMessageBox::No)->click();
    });
    grab.start();
    window.确定列印();
    // saved stays false if no box appeared or the image could not be written.
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace kestrin::shell
