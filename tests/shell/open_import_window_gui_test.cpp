/*
 * Drives the import window through real Qt widgets. openImportWindow opens it, the test fills the
 * clipboard and clicks the two skin buttons found by object name, then waits for the notice window
 * tagged 1. Finally it closes the window and expects the QPointer to go null, which shows that
 * closing deletes it.
 */
#include "shell/open_import_window.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "import/import_window.h"
#include "platform/skin_button.h"
#include "shell/notice_window.h"
#include "support/test_settings.h"

namespace kestrin::shell {
namespace {

// Looks up the notice among the top-level widgets by object name, and gives null while none is
// shown.
NoticeWindow* noticeWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("提示视窗")) return static_cast<NoticeWindow*>(w);
    }
    return nullptr;
}

TEST(OpenImportWindowGui, ASaveShowsNoticeOneAndTheWindowGoesOnceClosed) {
    test::TestSettings settings;
    QPointer<importing::ImportWindow> window = openImportWindow(settings.service, settings.ui, settings.folder.path());
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    // A header row and three records, with tab-separated columns and CR LF line ends.
    QGuiApplication::clipboard()->setText(QStringLiteral("条码\t种类\r\nA1\tK\r\nA2\tK\r\nA3\tK\r\n"));
    QTest::mouseClick(window->findChild<platform::SkinButton*>(QStringLiteral("记忆汇入")), Qt::LeftButton);
    QTest::mouseClick(window->findChild<platform::SkinButton*>(QStringLiteral("储存多笔资料")), Qt::LeftButton);
    // The save reports through the notice window, not through a message box, so the recording UI
    // stays empty.
    EXPECT_TRUE(settings.ui.messages.empty());
    // The notice appears after a delay, so the test polls for up to 3000 ms instead of checking
    // once.
    ASSERT_TRUE(QTest::qWaitFor([] { return noticeWindow() && noticeWindow()->tag() == 1; }, 3000));
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 3000));
}

}  // namespace
}  // namespace kestrin::shell
