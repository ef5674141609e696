// The alignment window as the program opens it from 标签对齐按钮, and the reference it leaves
// on the professional view's paper with its handle.

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "page/paper_sheet_view.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "shell/alignment_window.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

using platform::toPixels;

// Runs the program as WiredProgram builds it. Its helpers open the alignment window from the
// professional toolbar and drive the handle it leaves on the paper.
class AlignmentGui : public test::WiredProgram {
protected:
    void toProfessionalView() {
        QTest::mouseClick(window.findChild<platform::SkinButton*>(QStringLiteral("版本按钮")), Qt::LeftButton);
        // Only the view is awaited here, not the view's final size.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.view() == View::Professional; }, 3000));
    }
    AlignmentWindow* openAlignment() {
        QTest::mouseClick(window.toolbarButton(ToolbarButton::标签对齐按钮), Qt::LeftButton);
        // Returns the alignment window only if the click left it visible, else nullptr.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("对齐视窗") && w->isVisible()) return static_cast<AlignmentWindow*>(w);
        }
        return nullptr;
    }
    // The main window is hidden while the alignment window is open and shown again once a
    // thumbnail is chosen.
    void chooseLayout(int layout) {
        AlignmentWindow* alignment = openAlignment();
        ASSERT_NE(alignment, nullptr);
        EXPECT_FALSE(window.isVisible());
        QTest::mouseClick(alignment->thumbnail(layout), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
    }
    // Drags the handle with the left button held, by a distance in twips.
    void dragHandle(int dx, int dy) {
        QWidget* handle = parts.alignment->handle();
        const QPointF at(5, 5);
        const auto send = [handle](QEvent::Type type, QPointF p, Qt::MouseButtons buttons) {
            QMouseEvent e(type, p, handle->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(handle, &e);
        };
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        // Twips become pixels at 15 twips each: a drag of 300 twips moves the mouse 20 pixels.
        send(QEvent::MouseMove, at + QPointF(dx / 15.0, dy / 15.0), Qt::LeftButton);
        // The release carries no buttons held, which ends the drag.
        send(QEvent::MouseButtonRelease, handle->mapFromGlobal(handle->mapToGlobal(at)), Qt::NoButton);
    }
};

TEST_F(AlignmentGui, ALayoutIsDrawnAtItsDefaultOffsetWithTheHandleOnItsCorner) {
    startProgram();
    toProfessionalView();
    EXPECT_EQ(window.toolbarButton(ToolbarButton::标签对齐按钮)->text(), QStringLiteral("标签对齐"));
    EXPECT_FALSE(parts.alignment->handle()->isVisible());
    AlignmentWindow* alignment = openAlignment();
    ASSERT_NE(alignment, nullptr);
    EXPECT_EQ(alignment->thumbnail(68)->accessibleName(), QStringLiteral("68 48.5 x 16.9 mm"));
    QTest::mouseClick(alignment->thumbnail(68), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(parts.alignment->layout(), 68);
    // {300, 195} is layout 68's default offset, used because nothing is stored for it. The handle
    // sits at that offset turned into pixels.
    EXPECT_EQ(parts.alignment->offset(), (storage::AlignmentMark{300, 195}));
    EXPECT_TRUE(parts.alignment->handle()->isVisible());
    EXPECT_EQ(parts.alignment->handle()->pos(), QPoint(toPixels(300), toPixels(195)));
    EXPECT_EQ(parts.alignment->handle()->accessibleName(),
              QStringLiteral("表格参考位置错误 可以移动修改 (按下滑鼠右键，移动调整 对齐表格)"));
    EXPECT_EQ(stored("对齐格式位置_68"), "") << "choosing stores nothing";
}

TEST_F(AlignmentGui, StoredOffsetsBelow1000AreTakenAndTheHandleKeepsWithinItsBounds) {
    saveBeforeStart("对齐格式位置_24", "1200 40");
    startProgram();
    toProfessionalView();
    chooseLayout(24);
    // The stored left of 1200 is replaced by layout 24's default left of 225, while the stored top
    // of 40 is kept. This matches the rule that values of 1000 or more fall back to the default.
    EXPECT_EQ(parts.alignment->offset(), (storage::AlignmentMark{225, 40}));

    // 225 + 300 = 525 for the left. 40 - 300 falls below 60, so the top becomes 0. Both values are
    // stored at once.
    dragHandle(300, -300);
    EXPECT_EQ(parts.alignment->offset(), (storage::AlignmentMark{525, 0})) << "a top below 60 is 0";
    EXPECT_EQ(stored("对齐格式位置_24"), "525 0");
    // 30 twips are 2 pixels. The check expects a drag that short to leave the left at 525.
    dragHandle(30, 0);
    EXPECT_EQ(parts.alignment->offset().left, 525) << "30 twips do not move it";
    // 0 + 1500 is held at 1000, and the handle moves to that same place.
    dragHandle(0, 1500);
    EXPECT_EQ(stored("对齐格式位置_24"), "525 1000");
    EXPECT_EQ(parts.alignment->handle()->pos(), QPoint(toPixels(525), toPixels(1000)));

    // On reopening, the stored top of 1000 is not below 1000, so the default top of 630 is used
    // while the stored 525 is kept.
    chooseLayout(24);
    EXPECT_EQ(parts.alignment->offset(), (storage::AlignmentMark{525, 630})) << "a stored 1000 gives way to the default";
    chooseLayout(68);
    EXPECT_EQ(parts.alignment->offset(), (storage::AlignmentMark{300, 195}));
}

TEST_F(AlignmentGui, ClosingWithoutAChoiceBringsBackTheWindowAndDrawsNothing) {
    startProgram();
    toProfessionalView();
    AlignmentWindow* alignment = openAlignment();
    ASSERT_NE(alignment, nullptr);
    // Escape closes the window without a choice. The main window comes back and layout() is 0, so
    // no reference is drawn.
    QTest::keyClick(alignment, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(parts.alignment->layout());
}

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the window with a sheet lit and
// the paper with the chosen reference.
TEST_F(AlignmentGui, Screenshots) {
    const QString out = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    // Skips rather than fails when no folder is given, so ordinary runs stay unaffected.
    if (out.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    startProgram();
    toProfessionalView();
    AlignmentWindow* alignment = openAlignment();
    ASSERT_NE(alignment, nullptr);
    alignment->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(alignment));
    // Thumbnail 68 gets the focus before the grab, so the saved picture shows it lit.
    alignment->thumbnail(68)->setFocus();
    ASSERT_TRUE(alignment->grab().save(QDir(out).filePath(QStringLiteral("alignment-window.png"))));
    QTest::mouseClick(alignment->thumbnail(68), Qt::LeftButton);
    ASSERT_TRUE(window.grab().save(QDir(out).filePath(QStringLiteral("alignment-paper.png"))));
}

}  // namespace
}  // namespace kestrin::shell
