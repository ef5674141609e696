// The management window as the program opens it from the main window.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <malloc.h>

#include "import/import_window.h"
#include "management/management_window.h"
#include "management/record_list_view.h"
#include "page/record_picker_panel.h"
#include "platform/skin_button.h"
#include "shell/notice_window.h"
#include "storage/barcode_records.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

class ManagementWiringGui : public test::WiredProgram {
protected:
    // Clicks the toolbar button, finds the new window among the main window's children, then waits
    // up to 3 seconds for its timer named "读条码档" to stop. Callers therefore inspect the window
    // only after that timer has run out. If no window appears, it returns null after a failed
    // expectation.
    management::ManagementWindow* openManagement() {
        window.toolbarButton(ToolbarButton::条码管理)->click();
        auto* manager = window.findChild<management::ManagementWindow*>();
        EXPECT_NE(manager, nullptr);
        if (manager == nullptr) return nullptr;
        auto* load = manager->findChild<QTimer*>(QStringLiteral("读条码档"));
        EXPECT_TRUE(QTest::qWaitFor([load] { return !load->isActive(); }, 3000));
        return manager;
    }
};

TEST_F(ManagementWiringGui, OpensAFreshWindowWhileTheMainWindowWaitsHidden) {
    {
        // The block ends the records file object before startProgram runs, so the program opens
        // the file on its own.
        storage::BarcodeRecordsFile records(base, ui);
        ASSERT_TRUE(records.append(std::vector<storage::BarcodeColumns>{{"A100", "箱", "红色", "", "", "", ""}}));
    }
    startProgram();
    management::ManagementWindow* manager = openManagement();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isVisible());
    EXPECT_EQ(manager->windowTitle(), QStringLiteral("Kestrin 条码管理"));
    EXPECT_FALSE(window.isVisible());
    // The model holds one row more than the stored records: one seeded record gives 2 rows here,
    // and the other tests expect 3 and 4 rows the same way.
    EXPECT_EQ(manager->listModel().rowCount(), 2);

    // A heading renamed there is the picker's caption at once.
    QTest::mouseDClick(manager->findChild<QLabel*>(QStringLiteral("说明1")), Qt::LeftButton);
    auto* editor = manager->findChild<QLineEdit*>(QStringLiteral("修改标签"));
    editor->setText(QStringLiteral("仓库"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(parts.picker->findChild<QLabel*>(QStringLiteral("说明1"))->text(), QStringLiteral("仓库"));

    // Closing shows the main window again at once. The management window leaves the main window's
    // children only later, which is why the next line polls.
    QTest::mouseClick(manager->findChild<platform::SkinButton*>(QStringLiteral("关闭")), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<management::ManagementWindow*>() == nullptr; }, 3000));

    // A second opening builds a new window, and it must still carry the renamed heading, so the
    // rename outlives the first window.
    management::ManagementWindow* again = openManagement();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QLabel*>(QStringLiteral("说明1"))->text(), QStringLiteral("仓库"));
    again->close();
}

TEST_F(ManagementWiringGui, AnAddEndsWithTheAddedNotice) {
    {
        storage::BarcodeRecordsFile records(base, ui);
        ASSERT_TRUE(records.append(std::vector<storage::BarcodeColumns>{{"A100", "箱", "", "", "", "", ""}}));
    }
    startProgram();
    management::ManagementWindow* manager = openManagement();
    ASSERT_NE(manager, nullptr);
    manager->findChild<QLineEdit*>(QStringLiteral("资料0"))->setText(QStringLiteral("B7"));
    manager->findChild<QLineEdit*>(QStringLiteral("资料1"))->setText(QStringLiteral("袋"));
    manager->addRecord();
    // One seeded record plus the added one gives 3 rows. The add may finish after addRecord
    // returns, so the count is polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->listModel().rowCount() == 3; }, 3000));
    NoticeWindow* notice = nullptr;
    // The notice is a top-level widget, not a child of the manager, so every top-level widget is
    // scanned. If several NoticeWindows exist, the last one found is kept.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* n = dynamic_cast<NoticeWindow*>(w)) notice = n;
    }
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->tag(), static_cast<int>(Notice::完成新增));
    manager->close();
}

TEST_F(ManagementWiringGui, RecordsSavedInTheImportWindowAreListedWhenItCloses) {
    {
        storage::BarcodeRecordsFile records(base, ui);
        ASSERT_TRUE(records.append(std::vector<storage::BarcodeColumns>{{"A100", "箱", "", "", "", "", ""}}));
    }
    startProgram();
    management::ManagementWindow* manager = openManagement();
    ASSERT_NE(manager, nullptr);
    QTest::mouseClick(manager->findChild<platform::SkinButton*>(QStringLiteral("多笔按钮")), Qt::LeftButton);
    EXPECT_FALSE(manager->isVisible());
    importing::ImportWindow* import = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Only a visible ImportWindow is taken, so any hidden one among the top-level widgets is
        // passed over.
        if (auto* i = qobject_cast<importing::ImportWindow*>(w); i != nullptr && i->isVisible()) import = i;
    }
    ASSERT_NE(import, nullptr);

    // Tab-separated text with a header line and two records, B1 and B2. Together with the one
    // seeded record, the list should reach 4 rows once the import window closes.
    QGuiApplication::clipboard()->setText(QStringLiteral("条码\t种类\r\nB1\t袋\r\nB2\t袋\r\n"));
    QTest::mouseClick(import->findChild<platform::SkinButton*>(QStringLiteral("记忆汇入")), Qt::LeftButton);
    QTest::mouseClick(import->findChild<platform::SkinButton*>(QStringLiteral("储存多笔资料")), Qt::LeftButton);
    import->close();

    // Closing the import window brings back the management window, not the main one. The main
    // window returns only when the manager itself closes.
    EXPECT_TRUE(manager->isVisible());
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->listModel().rowCount() == 4; }, 3000));
    manager->close();
    EXPECT_TRUE(window.isVisible());
}

// Bytes the heap holds in use now.
std::size_t heapInUse() {
    // Deferred deletions are flushed first, so widgets queued with deleteLater count as freed.
    // uordblks is glibc's total of allocated bytes in use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return mallinfo2().uordblks;
}

// Opening and closing the window, as often as a working day does, leaves nothing behind.
TEST_F(ManagementWiringGui, OpeningAndClosingAgainAndAgainKeepsNoMemory) {
    {
        storage::BarcodeRecordsFile records(base, ui);
        ASSERT_TRUE(records.append(std::vector<storage::BarcodeColumns>{{"A100", "箱", "红色", "", "", "", ""},
                                                                         {"B2", "袋", "", "", "", "", ""}}));
    }
    startProgram();
    // Each cycle flushes deferred deletes, so the closed window is destroyed before the next
    // opening creates another.
    const auto cycles = [&](int n) {
        for (int i = 0; i < n; ++i) {
            management::ManagementWindow* manager = openManagement();
            ASSERT_NE(manager, nullptr);
            QTest::mouseClick(manager->findChild<platform::SkinButton*>(QStringLiteral("关闭")), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    cycles(50);  // caches that fill once (fonts, styles) are full by now
    const std::size_t before = heapInUse();
    cycles(200);
    // The 1 MiB limit over 200 cycles allows about 5 kB an opening (1048576 / 200 ≈ 5243 bytes).
    const std::size_t after = heapInUse();
    // Each opening used to keep about 17 kB (3.4 MB over these 200). About 1 kB an opening is
    // left: the names of the style's cached pictures, which the pixmap cache keeps when cleared.
    EXPECT_LT(static_cast<long>(after) - static_cast<long>(before), 1024 * 1024)
        << "before " << before << " after " << after;
}

}  // namespace
}  // namespace kestrin::shell
