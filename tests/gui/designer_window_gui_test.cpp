// The main window as the program builds it, where the fault is the window's: label 0's edges in
// the simple view, the hints and names of the window's controls, the arrangement boxes, the
// simple print with nothing to print, the window's least size and the paper frame's repaint.

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

#include "page/barcode_input.h"
#include "page/barcode_input_panel.h"
#include "page/label_editing.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "print/arrangement.h"
#include "print/arrangement_panel.h"
#include "print/quantity.h"
#include "print/quantity_panel.h"
#include "shell/window_geometry.h"
#include "storage/file_system.h"
#include "support/recording_output.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

using platform::toPixels;
using platform::toTwips;

class DesignerWindowGui : public test::WiredProgram {
protected:
    // Prints go to a recording, never to a printer or a PDF in the user's folder.
    void beforeStart() override {
        window.setPrintDestination([this] {
            platform::PrintDestination d;
            d.output = std::make_unique<test::RecordingOutput>(printed);
            return d;
        });
    }
    void toProfessionalView() {
        QTest::mouseClick(window.findChild<platform::SkinButton*>(QStringLiteral("版本按钮")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.view() == View::Professional; }, 3000));
    }
    QString hintLine() { return window.findChild<QLabel*>(QStringLiteral("说明提示"))->text(); }
    // A pointer event on a widget at a point in twips inside it.
    static void send(QWidget& w, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPointF at(x / 15.0, y / 15.0);
        QMouseEvent e(type, at, w.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
    page::LabelPicture& labelZero() { return *window.labelPicture(document::kSimpleLabel); }
    const document::Label& label(int i) { return window.document().label(i); }

    RecordingSurface printed;
};

// In the simple view label 0's right and bottom edges size it, and the paper follows; a move
// over it shows its own hint, not the window's offer to be moved.
TEST_F(DesignerWindowGui, LabelZeroIsSizedByItsEdgesInTheSimpleView) {
    startProgram();
    ASSERT_EQ(window.view(), View::Simple);
    page::LabelPicture& zero = labelZero();
    send(zero, QEvent::MouseMove, 1200, 300, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(hintLine().toStdString(), page::kSimpleLabelHint);

    const int width = label(0).width;
    send(zero, QEvent::MouseButtonPress, width - 60, 300, Qt::LeftButton, Qt::LeftButton);
    send(zero, QEvent::MouseMove, width + 540, 300, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(label(0).width, width + 600);
    EXPECT_FALSE(window.barcodeInputPanel()->isVisible()) << "the input panel steps aside while sizing";
    send(zero, QEvent::MouseButtonRelease, width + 540, 300, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(zero.width(), toPixels(width + 600));
    EXPECT_EQ(zero.parentWidget()->width(), zero.width()) << "the simple view's paper follows";
    EXPECT_TRUE(window.barcodeInputPanel()->isVisible()) << "a left release on label 0 opens its input";

    const int height = label(0).height;
    send(zero, QEvent::MouseButtonPress, 600, height - 30, Qt::LeftButton, Qt::LeftButton);
    send(zero, QEvent::MouseMove, 600, height + 330, Qt::NoButton, Qt::LeftButton);
    send(zero, QEvent::MouseButtonRelease, 600, height + 330, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(label(0).height, height + 360);
    EXPECT_EQ(label(0).left, 0) << "label 0 never moves";
    window.document().undo();
    EXPECT_EQ(label(0).height, height) << "each drag is one step";
}

// The data box is named by its hint, and its hint says the records can be chosen from when
// the records file is there.
TEST_F(DesignerWindowGui, TheDataBoxIsNamedByTheHintItShows) {
    std::ofstream(storage::barcodeRecordsFilePath(base), std::ios::binary) << "";
    startProgram();
    EXPECT_EQ(window.barcodeInputPanel()->dataBox()->accessibleName().toStdString(), page::dataBoxHint(true));
}

TEST_F(DesignerWindowGui, PrintingNothingSaysWhy) {
    startProgram();
    auto* quantity = window.findChild<print::QuantityPanel*>();
    ASSERT_NE(quantity, nullptr);
    quantity->quantityBox()->setText(QStringLiteral("0"));
    QTest::mouseClick(quantity->printButton(), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.front().text, print::kNothingToPrintText);
}

// Only a changed value arranges the labels again: Tab, an arrow or the Enter that answers the
// overflow message leave them where the user put them, and the message comes once.
TEST_F(DesignerWindowGui, ArrangementBoxesArrangeWhenTheirValueChanges) {
    startProgram();
    toProfessionalView();
    document::Document& doc = window.document();
    doc.editPage([](document::LabelPage& page) {
        for (int n = 0; n < 8; ++n) page.createLabel();
    });
    doc.editLabel(1, [](document::Label& l) { l.left = l.top = 6000; });
    auto* panel = static_cast<print::ArrangementPanel*>(window.panel(PanelSlot::自动排列窗));
    panel->show();
    QLineEdit* top = panel->box("起始上");
    top->setFocus();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Return}) QTest::keyClick(top, key);
    EXPECT_EQ(label(1).top, 6000) << "no value changed";

    panel->box("上下间距")->setText(QStringLiteral("99"));  // 1485 twips between rows: eight overflow
    top->setFocus();
    top->end(false);
    QTest::keyClick(top, Qt::Key_0);
    EXPECT_EQ(label(1).top, print::unitsToTwips(200));
    EXPECT_EQ(ui.titles(), std::vector<std::string>{std::string(print::kArrangementOverflowTitle)});
    QTest::keyClick(top, Qt::Key_Return);
    QTest::keyClick(top, Qt::Key_Return);
    EXPECT_EQ(ui.messages.size(), 1u) << "Enter on the message does not bring it back";
}

// The toolbar's print picture goes down once the print is done: its messages took the pointer
// away, and no move over the window would lower it.
TEST_F(DesignerWindowGui, ThePrintPictureGoesDownAfterPrinting) {
    startProgram();
    toProfessionalView();
    platform::SkinButton* print = window.toolbarButton(ToolbarButton::确定列印_V);
    const QPoint over(print->x() + print->width() / 2, 10);
    QMouseEvent move(QEvent::MouseMove, over, window.mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    ASSERT_GE(print->y(), 0) << "up under the pointer";
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(printed.ended()) << "the page printed";
    EXPECT_LT(print->y(), 0) << "out of sight again";
    EXPECT_TRUE(hintLine().isEmpty()) << "and its hint gone";
}

TEST_F(DesignerWindowGui, TheRecordsButtonHasItsHint) {
    startProgram();
    toProfessionalView();
    platform::SkinButton* button = window.toolbarButton(ToolbarButton::条码管理);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), button->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(hintLine(), QStringLiteral("条码资料记录 功能"));
}

// The window cannot be made smaller than its view lays out, in either view.
TEST_F(DesignerWindowGui, TheWindowKeepsTheSizeItsViewNeeds) {
    startProgram();
    window.resize(200, 150);
    EXPECT_EQ(window.size(), QSize(toPixels(kSimpleViewWidth), toPixels(kSimpleViewHeight)));
    toProfessionalView();
    window.resize(200, 150);
    EXPECT_EQ(window.size(), QSize(toPixels(kMinimumWidth), toPixels(kMinimumHeight)));
}

// The paper frame draws each paper's shadow around it. When the paper changes size, the frame
// paints again where the old shadow was, so no old border stays on screen.
TEST_F(DesignerWindowGui, AChangedPaperLeavesNoOldBorderBehind) {
    startProgram();
    toProfessionalView();
    struct PaintedRegion : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } recorder;
    QWidget* frame = window.paperFrame();
    frame->installEventFilter(&recorder);
    const auto choose = [&](int size) {
        parts.sheet->setPaper(print::纸张调整(size, print::Direction::Upright, toTwips(frame->width()), toTwips(frame->height())));
    };
    choose(2);  // B5, whose right edge and shadow lie inside the frame
    QApplication::processEvents();
    recorder.painted = QRegion();
    const QRect old = parts.sheet->geometry();
    // To the narrower A5: the old paper's right edge and its shadow are left bare.
    choose(1);
    ASSERT_LT(parts.sheet->geometry().right(), old.right());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }, 2000));
    EXPECT_TRUE(recorder.painted.contains(QPoint(old.right() + 3, old.top() + 40)))
        << "the old shadow beside the old right edge is painted over";
}

}  // namespace
}  // namespace kestrin::shell
