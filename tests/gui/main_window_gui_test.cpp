/*
 * Drives a shown MainWindow through Qt Test events and checks two things each time: the document's
 * label 0 and what that label's picture drew. The events include typing into the barcode data box,
 * clicking skin buttons found by object name, dragging the bar handle and dragging the window
 * background. The fixture's helpers reach these widgets and read the hint line by sending an enter
 * event. Bars are taken from the picture's recorded display list as black fills, so checks compare
 * geometry in twips rather than pixels. HandleDrag presses on the handle in its SetUp, so its
 * tests continue a drag already under way.
 */
#include "shell/main_window.h"

#include <QComboBox>
#include <array>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "engine/barcode_drawing.h"
#include "page/barcode_input.h"
#include "page/barcode_input_panel.h"
#include "page/label_picture_widget.h"
#include "platform/qt_ui.h"
#include "platform/skin_button.h"

namespace kestrin::shell {
namespace {

using platform::SkinButton;

// The bars a drawing holds: its black rectangles.
std::vector<Rect> barsOf(const RecordingSurface& drawn) {
    // Only fills whose colour is kBlack count as bars. Fills of any other colour in the drawing
    // are left out.
    std::vector<Rect> bars;
    for (const DrawFill& f : drawn.all<DrawFill>()) {
        if (f.colour == kBlack) bars.push_back(f.rect);
    }
    return bars;
}

// Draw operations have no equality of their own; bars compare by their corners and sizes.
std::vector<std::array<std::int64_t, 4>> coords(const std::vector<Rect>& bars) {
    std::vector<std::array<std::int64_t, 4>> out;
    // raw() turns each Fixed4 into its underlying integer, so two bar lists can be compared with
    // == and printed by gtest.
    for (const auto& r : bars) out.push_back({r.x.raw(), r.y.raw(), r.width.raw(), r.height.raw()});
    return out;
}

class MainWindowGui : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        // Later helpers map points to global coordinates and send pointer events, so the window
        // must be exposed first. The ASSERT stops the test if that never happens.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Every test here works on label index 0 of the window's document.
    const document::Label& label() { return window.label(0); }
    page::LabelPicture& picture() { return *window.labelPicture(0); }
    page::BarcodeDataBox& dataBox() { return *window.barcodeInputPanel()->dataBox(); }
    SkinButton& button(const QString& name) {
        auto* b = window.findChild<SkinButton*>(name);
        // A missing button makes the failure message name the object it looked for.
        EXPECT_NE(b, nullptr) << name.toStdString();
        return *b;
    }
    QString hintFor(QWidget& control) {
        // Sends an enter event at (1, 1), as if the pointer came over the control. It then reads
        // the hint line, the QLabel with object name 说明提示, which the window fills in response.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), control.mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(&control, &enter);
        return window.findChild<QLabel*>(QStringLiteral("说明提示"))->text();
    }
    void type(const QString& text) {
        // The box gets focus first so the key clicks go through its own key handling, as typing
        // would.
        dataBox().setFocus();
        QTest::keyClicks(&dataBox(), text);
    }
    // The bars currently in label 0's picture, read from its recorded display list.
    std::vector<Rect> lines() { return barsOf(picture().displayList()); }

    MainWindow window;
};

TEST_F(MainWindowGui, DataBoxShowsWhatWasTypedAndStoresCapitals) {
    EXPECT_EQ(hintFor(dataBox()), QStringLiteral("说明：【输入条码数字】"));
    // The box keeps what was typed as typed, while the label stores it in capitals: "ab-1" becomes
    // "AB-1". Non-empty data also shows the handle and draws bars.
    type(QStringLiteral("ab-1"));
    EXPECT_EQ(dataBox().text(), QStringLiteral("ab-1"));
    EXPECT_EQ(label().data, "AB-1");
    EXPECT_TRUE(picture().handle()->isVisible());
    EXPECT_FALSE(lines().empty());

    // None of "$*%" is accepted, so neither the box nor the label changes.
    QTest::keyClicks(&dataBox(), QStringLiteral("$*%"));
    EXPECT_EQ(dataBox().text(), QStringLiteral("ab-1"));
    EXPECT_EQ(label().data, "AB-1");

    // Of these 20 keys only the first 16 get in. The box reaches 20 characters (4 + 16), and the
    // label gains "0123456789ABCDEF".
    QTest::keyClicks(&dataBox(), QStringLiteral("0123456789ABCDEFGHIJ"));
    EXPECT_EQ(dataBox().text().size(), 20);
    EXPECT_EQ(label().data, "AB-10123456789ABCDEF");
}

// A paste goes through the filter typing goes through: it keeps what typing the same keys
// keeps, and the hint line says what was left out.
TEST_F(MainWindowGui, PastedTextKeepsWhatTypingTheSameKeysKeeps) {
    // The hint line is cleared between typing and pasting, so the second check cannot pass on text
    // left over from the first.
    QLabel* hintLine = window.findChild<QLabel*>(QStringLiteral("说明提示"));
    type(QStringLiteral("ab$cd"));
    EXPECT_EQ(dataBox().text(), QStringLiteral("abcd"));
    EXPECT_EQ(hintLine->text().toStdString(), page::refusedInputHint("$"));
    dataBox().clear();
    hintLine->clear();

    // insert() goes the way a paste does. The "$" is dropped, the rest is kept, and the cursor
    // ends after "abcd", at position 4.
    dataBox().insert(QStringLiteral("ab$cd"));
    EXPECT_EQ(dataBox().text(), QStringLiteral("abcd"));
    EXPECT_EQ(label().data, "ABCD");
    EXPECT_EQ(hintLine->text().toStdString(), page::refusedInputHint("$"));
    EXPECT_EQ(dataBox().cursorPosition(), 4);
    // A character the filter refuses on its own leaves the text as it was.
    dataBox().insert(QStringLiteral("中"));
    EXPECT_EQ(dataBox().text(), QStringLiteral("abcd"));
    // The space is kept, giving "ABCD C" in the label.
    dataBox().insert(QStringLiteral(" c"));
    EXPECT_EQ(label().data, "ABCD C");
}

// Typing gathers into one undo step; a clearing and each +1/−1 press are steps of their own.
TEST_F(MainWindowGui, UndoTakesBackOneBarcodeEditAtATime) {
    // Trace of the steps: "x9" typed is one step (X9), the select-all and Backspace is one
    // (empty), "a1" is one (A1), and each press of 流水加减0 adds one: A2, then A3.
    type(QStringLiteral("x9"));
    dataBox().selectAll();
    QTest::keyClick(&dataBox(), Qt::Key_Backspace);
    QTest::keyClicks(&dataBox(), QStringLiteral("a1"));
    QTest::mouseClick(&button(QStringLiteral("流水加减0")), Qt::LeftButton);
    QTest::mouseClick(&button(QStringLiteral("流水加减0")), Qt::LeftButton);
    EXPECT_EQ(label().data, "A3");
    // Undoing walks the five steps back, most recent first.
    const std::vector<std::string> afterEachUndo = {"A2", "A1", "", "X9", ""};
    for (const std::string& expected : afterEachUndo) {
        window.document().undo();
        EXPECT_EQ(label().data, expected);
        // The box follows every undo. It is upper-cased here because the box may show lower case
        // where the label holds capitals.
        EXPECT_EQ(dataBox().text().toUpper().toStdString(), expected);
    }
}

TEST_F(MainWindowGui, EmptyDataHidesTheHandleAndClearsTheLabel) {
    type(QStringLiteral("X1"));
    dataBox().selectAll();
    QTest::keyClick(&dataBox(), Qt::Key_Backspace);
    EXPECT_EQ(label().data, "");
    // With empty data nothing is drawn: no bars and no readable text. The handle is hidden as
    // well.
    EXPECT_TRUE(lines().empty()) << "no bars";
    EXPECT_TRUE(picture().displayList().all<DrawText>().empty()) << "no readable characters";
    EXPECT_FALSE(picture().handle()->isVisible());
}

TEST_F(MainWindowGui, EnterHidesThePanelAndAClickOnTheLabelBringsItBackWithAllSelected) {
    type(QStringLiteral("k9"));
    QTest::keyClick(&dataBox(), Qt::Key_Return);
    // Return finishes the edit and hides the input panel.
    EXPECT_FALSE(window.barcodeInputPanel()->isVisible());

    // The label says what its buttons do.
    EXPECT_EQ(hintFor(picture()), QStringLiteral("【Ａ输入条码，左键】【Ｂ功能选择，右键】【列印 F1】"));
    // A left click on the label reopens the panel for it; tag() is the label index the panel
    // edits, here 0.
    QTest::mouseClick(&picture(), Qt::LeftButton, {}, QPoint(200, 50));
    EXPECT_TRUE(window.barcodeInputPanel()->isVisible());
    EXPECT_EQ(window.barcodeInputPanel()->tag(), 0);
    // Reopened, the box shows the label's data, which is kept in capitals; the selection
    // follows the focus on a later turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dataBox().selectedText() == QStringLiteral("K9"); }, 1000))
        << dataBox().selectedText().toStdString();
}

// Each case names an adjustment button by its index in 调整位置N. It also gives a start value set
// through the document, a reader for the field the button changes, and the field's value after one
// click.
TEST_F(MainWindowGui, AdjustButtonsStepWithinTheirLimitsAndRedraw) {
    struct Case {
        int button;
        std::function<void(document::Label&)> before;
        std::function<int(const document::Label&)> value;
        int expected;
    };
    const auto top = [](const document::Label& l) { return l.handleTop; };
    const auto left = [](const document::Label& l) { return l.handleLeft; };
    const auto height = [](const document::Label& l) { return l.barHeight; };
    // The module width is converted to int so all four readers share Case's signature.
    const auto module = [](const document::Label& l) { return int{l.moduleWidth}; };
    // Steps traced from the table: buttons 0 and 1 move the bar origin up and down by 60 (30 stops
    // at 0), and 2 and 3 move it left and right by 60. Buttons 4 and 5 change the bar height by
    // 120 (150 only drops to 120), and 6 and 7 change the module width by 1 within 1 to 6.
    const Case cases[] = {
        {0, [](document::Label& l) { l.handleTop = 120; }, top, 60},
        {0, [](document::Label& l) { l.handleTop = 30; }, top, 0},
        {1, [](document::Label& l) { l.handleTop = 120; }, top, 180},
        {2, [](document::Label& l) { l.handleLeft = 45; }, left, 0},
        {3, [](document::Label& l) { l.handleLeft = 120; }, left, 180},
        {4, [](document::Label& l) { l.barHeight = 150; }, height, 120},
        {4, [](document::Label& l) { l.barHeight = 480; }, height, 360},
        {5, [](document::Label& l) { l.barHeight = 480; }, height, 600},
        {6, [](document::Label& l) { l.moduleWidth = 1; }, module, 1},
        {6, [](document::Label& l) { l.moduleWidth = 3; }, module, 2},
        {7, [](document::Label& l) { l.moduleWidth = 6; }, module, 6},
        {7, [](document::Label& l) { l.moduleWidth = 2; }, module, 3},
    };
    // Data is needed so that there are bars to check after each click.
    type(QStringLiteral("A1"));
    for (const auto& c : cases) {
        // The cases run one after another on the same label, so each sets its own start value
        // first.
        window.document().editLabel(0, c.before);
        SkinButton& b = button(QStringLiteral("调整位置%1").arg(c.button));
        QTest::mouseClick(&b, Qt::LeftButton);
        EXPECT_EQ(c.value(label()), c.expected) << "button " << c.button;
        // Redrawn: the first bar stands at the bar origin, the handle sits on it.
        ASSERT_FALSE(lines().empty());
        // The first bar's corner is the bar origin in twips, and its height is the label's bar
        // height.
        EXPECT_EQ((Point{lines().front().x, lines().front().y}), (Point{label().handleLeft, label().handleTop})) << c.button;
        EXPECT_EQ(lines().front().height, Fixed4(label().barHeight)) << c.button;
        // The handle's pixel position times 15 gives twips, and it lands on the bar origin.
        EXPECT_EQ(picture().handle()->pos() * 15, QPoint(label().handleLeft, label().handleTop)) << c.button;
        // Each button's hint text comes from engine::adjustHint for its index.
        EXPECT_EQ(hintFor(b), platform::toQString(engine::adjustHint(c.button)));
    }
}

// Puts data on label 0 so the handle shows, and moves the bar origin to (600, 300) twips. It then
// presses at (6, 6) pixels inside the handle, so every test starts mid-drag.
class HandleDrag : public MainWindowGui {
protected:
    void SetUp() override {
        MainWindowGui::SetUp();
        type(QStringLiteral("H"));
        window.document().editLabel(0, [](document::Label& l) {
            l.handleLeft = 600;
            l.handleTop = 300;
        });
        send(QEvent::MouseButtonPress, {6, 6}, Qt::LeftButton);
    }
    // A pointer event at a position relative to where the handle went down, in pixels.
    void send(QEvent::Type type, QPointF local, Qt::MouseButtons buttons) {
        QWidget& h = *picture().handle();
        // A move carries no changing button; a press or release changes the left button. The
        // buttons held down are passed on their own.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, local, h.mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&h, &e);
    }
    // Offsets are in pixels from the press point (6, 6). At 15 twips a pixel, dx = 5 is 75 twips.
    void moveBy(double dx, double dy) { send(QEvent::MouseMove, QPointF(6 + dx, 6 + dy), Qt::LeftButton); }
};

TEST_F(HandleDrag, MovesOnlyBeyondSixtyTwips) {
    // 4 pixels is 60 twips, which does not yet pass the threshold.
    moveBy(4, -4);  // 60 twips each way: not yet
    EXPECT_EQ(label().handleLeft, 600);
    EXPECT_EQ(label().handleTop, 300);
    // 5 pixels is 75 twips, so the left edge goes from 600 to 675.
    moveBy(5, 0);  // 75 twips right
    EXPECT_EQ(label().handleLeft, 675);
    EXPECT_EQ(label().handleTop, 300);
    EXPECT_EQ(lines().front().x, Fixed4(675));
    // The handle already moved 5 pixels right, so x has no offset left, while y is 6 × 15 = 90:
    // 300 becomes 390.
    moveBy(0, 6);  // the handle followed, so this is measured from its new place
    EXPECT_EQ(label().handleLeft, 675);
    EXPECT_EQ(label().handleTop, 390);
}

TEST_F(HandleDrag, IsClampedInsideTheLabel) {
    // -38 × 15 = -570 and -18 × 15 = -270 take the origin to (30, 30). Below 60 it snaps to 0.
    moveBy(-38, -18);  // to 30, 30 twips: below 60 snaps to the edge
    EXPECT_EQ(label().handleLeft, 0);
    EXPECT_EQ(label().handleTop, 0);
    // A move far past the label stops where the handle still fits inside it.
    moveBy(400, 200);
    EXPECT_EQ(label().handleLeft, label().width - engine::kHandleSize);
    EXPECT_EQ(label().handleTop, label().height - engine::kHandleSize);
    EXPECT_EQ(hintFor(*picture().handle()), QStringLiteral("按下滑鼠右键，移动调整 条码位置"));
}

TEST_F(MainWindowGui, ChangingTheVariantRedrawsNarrower) {
    type(QStringLiteral("A"));
    const auto rightEnd = [this] { return lines().back().x + lines().back().width; };
    // The right end of the last bar under the starting variant.
    const Fixed4 wide = rightEnd();
    QTest::mouseClick(&button(QStringLiteral("格式设定3")), Qt::LeftButton);
    EXPECT_EQ(label().variant, 3);
    // From 3 x 16 to 3 x 13 modules of one pixel each, every one drawn: the stop character's
    // last bar ends before its one-module gap.
    EXPECT_EQ(rightEnd(), Fixed4(label().handleLeft) + 15 * (3 * 13 - 1));
    EXPECT_LT(rightEnd(), wide);
    RecordingSurface fresh;
    // A fresh drawing at the default print resolution gives exactly the bars the picture shows.
    engine::绘制条码(fresh, label(), storage::kDefaultPrintResolution);
    EXPECT_EQ(coords(barsOf(fresh)), coords(lines()));
}

TEST_F(MainWindowGui, CheckBoxesEditTheLabelAndNameWhatAClickWouldDo) {
    type(QStringLiteral("AB"));
    SkinButton& readable = button(QStringLiteral("识别字符"));
    // Readable characters start switched on, so the hint describes turning them off.
    EXPECT_TRUE(readable.isChecked());
    EXPECT_EQ(hintFor(readable), QStringLiteral("隐藏 条码识别字符"));
    QTest::mouseClick(&readable, Qt::LeftButton);
    EXPECT_EQ(label().readable, 0);
    EXPECT_TRUE(picture().displayList().all<DrawText>().empty());
    EXPECT_EQ(hintFor(readable), QStringLiteral("使用 条码识别字符"));
    // The second click switches them back on, so the checks below have text to look at.
    QTest::mouseClick(&readable, Qt::LeftButton);

    QTest::mouseClick(&button(QStringLiteral("字集中")), Qt::LeftButton);
    ASSERT_EQ(picture().displayList().all<DrawText>().size(), 1u);
    // After 字集中 is clicked, the drawing holds a single text run with the whole data.
    EXPECT_EQ(picture().displayList().all<DrawText>().front().text, "AB");

    QTest::mouseClick(&button(QStringLiteral("符号粗")), Qt::LeftButton);
    EXPECT_TRUE(picture().displayList().all<DrawFont>().front().font.bold);

    // The frame is drawn around the label as it prints; the bars stay where they were.
    const auto before = coords(lines());
    EXPECT_TRUE(picture().displayList().all<DrawOutline>().empty());
    SkinButton& frame = button(QStringLiteral("外框勾选"));
    EXPECT_EQ(hintFor(frame), QStringLiteral("使用 条码外框、注意!使用外框有些印表机会降低清晰度"));
    // The frame adds one outline to the drawing and leaves every bar where it was.
    QTest::mouseClick(&frame, Qt::LeftButton);
    EXPECT_EQ(label().frame, 1);
    EXPECT_EQ(coords(lines()), before);
    EXPECT_EQ(picture().displayList().all<DrawOutline>().size(), 1u);
    EXPECT_EQ(hintFor(frame), QStringLiteral("关闭 条码外框"));
}

TEST_F(MainWindowGui, SizeListSetsTheReadableFontSize) {
    type(QStringLiteral("7"));
    auto* sizes = window.findChild<QComboBox*>(QStringLiteral("识符字大小"));
    ASSERT_NE(sizes, nullptr);
    // The list starts at size 10, and Down picks the next entry, 11. That value goes to the label
    // and to the font the picture draws with.
    EXPECT_EQ(sizes->currentText(), QStringLiteral("10"));
    QTest::keyClick(sizes, Qt::Key_Down);
    EXPECT_EQ(label().font.sizePoints, 11);
    EXPECT_EQ(picture().displayList().all<DrawFont>().front().font.sizePoints, 11);
}

TEST_F(MainWindowGui, DraggingTheBackgroundMovesTheWindow) {
    auto* frame = window.findChild<QWidget*>(QStringLiteral("新增载入窗"));
    ASSERT_NE(frame, nullptr);
    const QPoint start = window.pos();
    const auto send = [frame](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, frame->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(frame, &e);
    };
    // A move with no button only sets the hint line.
    send(QEvent::MouseMove, {300, 350}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("说明提示"))->text(),
              QStringLiteral("按住滑鼠左键，移动滑鼠，调整 视窗位置"));
    send(QEvent::MouseButtonPress, {300, 350}, Qt::LeftButton, Qt::LeftButton);
    // The frame moves with the window, so the pointer's frame position stays put while the
    // global position carries the displacement.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 350), frame->mapToGlobal(QPointF(330, 370)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    send(QEvent::MouseButtonRelease, {300, 350}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));
}

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the window with a barcode in
// each ratio variant there, for looking at.
TEST_F(MainWindowGui, Screenshots) {
    const QString folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    // Skipped unless the variable names a folder.
    if (folder.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    type(QStringLiteral("Kestrin-2026"));
    for (int v = 0; v < 4; ++v) {
        // One picture is saved for each of variants 0 to 3.
        QTest::mouseClick(&button(QStringLiteral("格式设定%1").arg(v)), Qt::LeftButton);
        // Hovering the handle puts its hint on the hint line before the grab.
        hintFor(*picture().handle());
        ASSERT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("kestrin-variant%1.png").arg(v))));
    }
}

}  // namespace
}  // namespace kestrin::shell
