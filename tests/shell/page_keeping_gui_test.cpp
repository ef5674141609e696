// The professional page outlives the program: closing the main window saves it to its own file
// and the next start puts it back, unless the settings ask for an empty page.

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "document/saved_page.h"
#include "platform/skin_button.h"
#include "settings/settings_window.h"
#include "storage/file_system.h"
#include "storage/settings_keys.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

class PageKeepingGui : public test::WiredProgram {
protected:
    // Eight labels built on the professional page, each with its barcode and a text item.
    void buildEightLabels() {
        window.document().editPage([](document::LabelPage& page) {
            for (int n = 0; n < 8; ++n) {
                const int i = *page.createLabel();
                page.label(i).left = 300 + 3900 * (n % 2);
                page.label(i).top = 300 + 1050 * (n / 2);
                page.label(i).data = "KV-" + std::to_string(n);
                page.label(i).handleShown = true;
                page.label(i).texts[*page.addTextItem(i, 60, 30)].caption = "第" + std::to_string(n) + "个";
            }
        });
    }
    // The program started again on the same data folder, as far as the page goes.
    struct NextRun {
        explicit NextRun(const std::filesystem::path& base, test::RecordingUi& ui) : store(base, ui) {
            store.读取设定();
            service = std::make_unique<storage::SettingsService>(store);
            window.start(*service, ui);
            wireMainWindow(window, *service, ui, base);
        }
        storage::SettingsStore store;
        std::unique_ptr<storage::SettingsService> service;
        MainWindow window;
    };
};

TEST_F(PageKeepingGui, ClosingKeepsThePageAndTheNextStartPutsItBack) {
    startProgram();
    buildEightLabels();
    const document::LabelPage built = window.document().page();
    ASSERT_EQ(built.pageLabels().size(), 8u);
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(ui.messages.empty());

    NextRun next(base, ui);
    const document::LabelPage& page = next.window.document().page();
    ASSERT_EQ(page.pageLabels(), built.pageLabels());
    for (const int i : page.pageLabels()) EXPECT_EQ(page.label(i), built.label(i)) << i;
    EXPECT_FALSE(next.window.document().canUndo()) << "the page the program starts with is no step";
}

// The check box writes the choice through; with it ticked the next start has an empty page,
// while the page of the close is still saved for when the box is cleared again.
TEST_F(PageKeepingGui, TheSettingsCanAskForAnEmptyPageAtStart) {
    startProgram();
    buildEightLabels();
    {
        settings::SettingsWindow settingsWindow(*service, ui, 0, {}, {});
        platform::SkinButton* box = settingsWindow.startEmptyBox();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->isChecked());
    }
    EXPECT_EQ(stored(storage::keys::启动空白版面), "1");
    window.close();

    {
        NextRun empty(base, ui);
        EXPECT_TRUE(empty.window.document().page().pageLabels().empty());
    }
    saveBeforeStart(storage::keys::启动空白版面, "0");
    NextRun restored(base, ui);
    EXPECT_EQ(restored.window.document().page().pageLabels().size(), 8u);
}

TEST_F(PageKeepingGui, APageThatCannotBeSavedIsSaidSo) {
    startProgram();
    buildEightLabels();
    std::filesystem::create_directories(document::savedPagePath(base));  // nothing can be renamed over it
    window.close();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.front().icon, MessageIcon::Critical);
    EXPECT_NE(ui.messages.front().text.find("专业版面.txt"), std::string::npos);
}

}  // namespace
}  // namespace kestrin::shell
