// The main window by keys alone: every key goes to whatever has the focus, as a keyboard sends it.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "page/add_label_window.h"
#include "page/barcode_input_panel.h"
#include "page/item_menu_window.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "page/save_format_panel.h"
#include "page/text_editor_panel.h"
#include "platform/skin_button.h"
#include "storage/layout_records.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

using platform::SkinButton;

class KeyboardGui : public test::WiredProgram {
protected:
    void startIn(View view) {
        saveBeforeStart(storage::keys::主视窗大小, view == View::Simple ? "0 0 60 60 6000 7470" : "1 0 60 60 12090 7470");
        startProgram();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(focus(), nullptr) << "nothing has the focus";
        // QTest's key click asks for a key's text, which these keys have none of.
        if (k == Qt::Key_Menu || k == Qt::Key_F10 || k == Qt::Key_Insert) {
            QWidget* to = focus();
            QTest::sendKeyEvent(QTest::Press, to, k, QString(), modifiers);
            QTest::sendKeyEvent(QTest::Release, to, k, QString(), modifiers);
        } else {
            QTest::keyClick(focus(), k, modifiers);
        }
    }
    // Each character as a key with that text, as an input method hands over Chinese.
    void type(const QString& text) {
        for (const QChar c : text) {
            QWidget* to = focus();
            QTest::sendKeyEvent(QTest::Press, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Tab until the widget has the focus; false when a round of the window never reaches it.
    bool tabTo(const QWidget* target) {
        for (int i = 0; i < 80 && focus() != target; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
        return focus() == target;
    }
    page::LabelPicture& labelZero() { return *window.labelPicture(document::kSimpleLabel); }
};

// A button looks different with the focus, and Enter presses it as Space does.
TEST(SkinButtonKeys, TheFocusShowsAndEnterPresses) {
    QWidget host;
    auto* first = new SkinButton(SkinButton::Kind::Push, QStringLiteral("确定"), &host);
    auto* second = new SkinButton(SkinButton::Kind::Push, QStringLiteral("确定"), &host);
    first->setGeometry(0, 0, 80, 26);
    second->setGeometry(0, 40, 80, 26);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    second->setFocus();
    const QImage unfocused = first->grab().toImage();
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    EXPECT_NE(first->grab().toImage(), unfocused) << "no focus ring";

    int presses = 0;
    QObject::connect(first, &SkinButton::clicked, [&presses] { ++presses; });
    QTest::keyClick(first, Qt::Key_Return);
    QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(presses, 2);
}

// Enter hides the barcode panel; Tab reaches label 0 and Enter opens the panel again; Escape
// closes whatever panel is in front.
TEST_F(KeyboardGui, SimpleViewLabelZeroIsReachedAndPanelsCloseByKeys) {
    startIn(View::Simple);
    page::条码输入区& input = *window.barcodeInputPanel();
    input.dataBox()->setFocus();
    type(QStringLiteral("A1"));
    key(Qt::Key_Return);
    ASSERT_FALSE(input.isVisible());
    ASSERT_TRUE(tabTo(&labelZero())) << "label 0 cannot be reached by Tab";
    key(Qt::Key_Return);
    ASSERT_TRUE(input.isVisible());
    EXPECT_EQ(focus(), input.dataBox());

    key(Qt::Key_Escape);
    EXPECT_FALSE(input.isVisible()) << "Escape closes no panel";
    EXPECT_EQ(focus(), &labelZero());
    key(Qt::Key_Space);
    EXPECT_TRUE(input.isVisible());
}

// Shift+F10 and the menu key open the item menu of the focused label; its entries are pressed by
// Enter; the save panel saves on Enter and the text editor is done on Enter.
TEST_F(KeyboardGui, ItemMenuSavePanelAndTextEditorByKeys) {
    startIn(View::Simple);
    page::ItemMenu& menu = *parts.sheet->itemMenu();
    labelZero().setFocus(Qt::TabFocusReason);
    for (const auto& [k, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}, std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        key(k, modifiers);
        ASSERT_TRUE(menu.isVisible()) << "no item menu for key " << k;
        EXPECT_EQ(focus(), menu.entry(0));
        key(Qt::Key_Escape);
        EXPECT_FALSE(menu.isVisible());
        labelZero().setFocus(Qt::TabFocusReason);
    }

    // 储存格式, then a kind and a name and Enter.
    key(Qt::Key_Menu);
    ASSERT_TRUE(tabTo(menu.entry(4)));
    key(Qt::Key_Return);
    page::SaveFormatPanel& save = *parts.savePanel;
    ASSERT_TRUE(save.isVisible());
    type(QStringLiteral("食品"));
    key(Qt::Key_Tab);
    type(QStringLiteral("饼干"));
    key(Qt::Key_Return);
    EXPECT_FALSE(save.isVisible());
    EXPECT_EQ(storage::LayoutRecordsFile(base, ui).namesOf("食品"), std::vector<std::string>{"饼干"});

    // 文字标签 adds a text item; in its editor Enter after the caption is done with it.
    labelZero().setFocus(Qt::TabFocusReason);
    key(Qt::Key_Menu);
    key(Qt::Key_Return);
    ASSERT_EQ(window.label(document::kSimpleLabel).texts.size(), 1u);
    page::TextEditorPanel& editor = *parts.textEditor;
    editor.open(document::kSimpleLabel, window.label(document::kSimpleLabel).texts.begin()->first);
    ASSERT_TRUE(editor.isVisible());
    type(QStringLiteral("净重"));
    key(Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
}

// Insert opens the add label window on the professional paper; Enter on its first button adds
// a blank label.
TEST_F(KeyboardGui, InsertOpensTheAddLabelWindow) {
    startIn(View::Professional);
    page::AddLabelWindow& add = *parts.sheet->addLabelWindow();
    window.setFocus();
    key(Qt::Key_Insert);
    ASSERT_TRUE(add.isVisible());
    EXPECT_EQ(focus(), add.button(0));
    const std::size_t before = window.document().page().pageLabels().size();
    key(Qt::Key_Return);
    EXPECT_EQ(window.document().page().pageLabels().size(), before + 1);
}

}  // namespace
}  // namespace kestrin::shell
