// The barcode input panel's check boxes for the check character, its showing and Full ASCII:
// each click edits the label in one undo step, the data box takes what the label can encode,
// and the dot line measures the symbol as it will print.

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "engine/barcode_drawing.h"
#include "page/barcode_input_panel.h"
#include "platform/skin_button.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

using platform::SkinButton;
namespace flags = engine::symbol_flags;

class CheckCharacterGui : public test::WiredProgram {
protected:
    page::条码输入区& input() { return *window.barcodeInputPanel(); }
    const document::Label& label() { return window.document().label(input().tag()); }
    SkinButton* box(const char* name) {
        auto* b = input().findChild<SkinButton*>(QString::fromUtf8(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    void click(const char* name) { QTest::mouseClick(box(name), Qt::LeftButton); }
    QString hover(const char* name) {
        SkinButton* b = box(name);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), b->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(b, &enter);
        return window.findChild<QLabel*>(QStringLiteral("说明提示"))->text();
    }
    // The symbol's width the dot line gives, "11.9" of "… · 11.9×8.5mm · …".
    QString symbolWidth() {
        const QString line = input().dotLine()->text();
        const qsizetype times = line.indexOf(QStringLiteral("×"));
        const qsizetype from = line.lastIndexOf(QChar(0x00B7), times) + 2;
        return line.mid(from, times - from);
    }
    void type(const QString& text) {
        input().dataBox()->clear();
        QTest::keyClicks(input().dataBox(), text);
    }
};

TEST_F(CheckCharacterGui, BoxesEditTheLabelOneUndoStepEach) {
    startProgram();
    ASSERT_TRUE(input().isVisible());
    type(QStringLiteral("ab!"));
    EXPECT_EQ(input().dataBox()->text(), QStringLiteral("ab")) << "a plain label refuses \"!\"";
    EXPECT_EQ(label().data, "AB");
    // Cells of 16 modules of 2 dots of 7.2 twips, less the stop character's gap: 4 cells are
    // 907.2 twips.
    EXPECT_EQ(symbolWidth(), QStringLiteral("16.0"));

    EXPECT_EQ(hover("全码"), QStringLiteral("使用 全码（Full ASCII），可用小写字母与符号，扫描器须开启 Full ASCII"));
    click("全码");
    EXPECT_EQ(label().symbolFlags, flags::kFullAscii);
    EXPECT_EQ(hover("全码"), QStringLiteral("关闭 全码（Full ASCII），小写字母印为大写"));
    type(QStringLiteral("ab!"));
    EXPECT_EQ(input().dataBox()->text(), QStringLiteral("ab!"));
    EXPECT_EQ(label().data, "ab!");
    EXPECT_EQ(symbolWidth(), QStringLiteral("32.3")) << "+A +B /A: 8 cells, 1828.8 twips";

    window.document().clearUndo();
    click("显示检查码");  // showing the check character adds it
    EXPECT_EQ(label().symbolFlags, flags::kFullAscii | flags::kCheckCharacter | flags::kCheckShown);
    EXPECT_TRUE(box("检查码")->isChecked());
    EXPECT_EQ(symbolWidth(), QStringLiteral("36.3")) << "and the check character: 9 cells, 2059.2 twips";
    click("检查码");  // no check character: nothing to show either
    EXPECT_EQ(label().symbolFlags, flags::kFullAscii);
    EXPECT_FALSE(box("显示检查码")->isChecked());
    click("全码");  // back to plain Code 39: the data as a plain box takes it
    EXPECT_EQ(label().data, "AB");
    EXPECT_EQ(input().dataBox()->text(), QStringLiteral("AB"));
    EXPECT_EQ(label().symbolFlags, 0);

    window.document().undo();
    EXPECT_EQ(label().data, "ab!");
    EXPECT_EQ(label().symbolFlags, flags::kFullAscii);
    EXPECT_TRUE(box("全码")->isChecked()) << "the panel follows the undo";
    EXPECT_EQ(input().dataBox()->text(), QStringLiteral("ab!"));
    window.document().undo();
    EXPECT_EQ(label().symbolFlags, flags::kFullAscii | flags::kCheckCharacter | flags::kCheckShown);
    EXPECT_TRUE(box("显示检查码")->isChecked());
    window.document().undo();
    EXPECT_EQ(label().symbolFlags, flags::kFullAscii);
    EXPECT_FALSE(window.document().canUndo());
}

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the input panel with a Full
// ASCII label whose check character shows.
TEST_F(CheckCharacterGui, Screenshots) {
    const QString folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    startProgram();
    click("全码");
    click("显示检查码");
    type(QStringLiteral("Lot a-7"));
    ASSERT_TRUE(input().grab().save(QDir(folder).filePath(QStringLiteral("input-panel-check-character.png"))));
    ASSERT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("window-check-character.png"))));
}

}  // namespace
}  // namespace kestrin::shell
