// The main window as a screen reader or a UI automation tool sees it: its accessible tree, in
// which every control a user can reach must carry a name, and the buttons must carry the names
// a user knows them by.

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "management/management_window.h"
#include "page/add_label_window.h"
#include "page/barcode_input_panel.h"
#include "page/colour_palette_panel.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "page/picture_chooser_panel.h"
#include "page/record_picker_panel.h"
#include "page/text_editor_panel.h"
#include "platform/data_folders.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "print/arrangement_panel.h"
#include "print/paper_panel.h"
#include "settings/settings_window.h"
#include "shell/alignment_window.h"
#include "shell/login_panel.h"
#include "shell/main_window.h"
#include "shell/wired_window.h"
#include "storage/barcode_records.h"
#include "storage/settings_service.h"
#include "storage/settings_store.h"
#include "support/message_box_answer.h"
#include "support/recording_ui.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

// One shown node of the accessible tree. objectName is empty for nodes with no QObject behind
// them, such as list lines and items drawn into a label.
struct Control {
    QString name;
    QAccessible::Role role;
    QString objectName;
    bool labelled;  // by a caption beside it, the way a list or a choice box is named
};

// What a user operates, as opposed to what only shows (labels, pictures, panels).
bool isOperable(QAccessible::Role role) {
    // Only these roles count as operable. Any other role, however it looks on screen, is never
    // reported as unnamed.
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::List:
        case QAccessible::ScrollBar:
        case QAccessible::SpinBox:
            return true;
        default:
            return false;
    }
}

// Depth-first walk of the accessible tree, parents before children. A null, invalid or invisible
// child is skipped together with its whole subtree, so controls of hidden panels are neither
// collected nor reported.
void collectShown(QAccessibleInterface* node, std::vector<Control>& out) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || !child->isValid() || child->state().invisible) continue;
        const QObject* object = child->object();
        out.push_back({child->text(QAccessible::Name), child->role(), object ? object->objectName() : QString(),
                       !child->relations(QAccessible::Label).isEmpty()});
        collectShown(child, out);
    }
}

std::vector<Control> shownControls(QWidget& window) {
    std::vector<Control> out;
    // The window's own node is the root and is not itself put in the list; only its descendants
    // are.
    collectShown(QAccessible::queryAccessibleInterface(&window), out);
    return out;
}

// Returns an empty string when the window passes. Otherwise it returns the object name and numeric
// role of each offender, so the failure message names them.
std::string unnamedOperable(QWidget& window) {
    std::string out;
    for (const Control& c : shownControls(window)) {
        // trimmed() makes a name of only spaces count as no name. A Label relation, such as a
        // caption beside a list, is accepted in place of a name.
        if (isOperable(c.role) && c.name.trimmed().isEmpty() && !c.labelled)
            out += c.objectName.toStdString() + " (role " + std::to_string(c.role) + ") ";
    }
    return out;
}

// The program as main() builds it, on a fresh data folder.
class AccessibleNamesGui : public test::WiredProgram {
protected:
    void toProfessionalView() {
        window.findChild<platform::SkinButton*>(QStringLiteral("版本按钮"))->click();
        // Until the animation arrives, the deferred start-up may lay out the view half-way.
        const WindowSize full{kProfessionalViewWidth, kProfessionalViewHeight};
        // The wait needs both the professional view and its full size in twips, within 5 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.view() == View::Professional && window.sizeInTwips() == full; }, 5000));
    }
    // The object names of the shown buttons that bear the name, or why there are none.
    std::string controlNamed(const QString& name) {
        // The object names of every matching shown button are joined. Two buttons with the same
        // name therefore give a joined string and fail the equality, just as no button fails with
        // the "no button named" text.
        std::string found;
        for (const Control& c : shownControls(window)) {
            if (c.name == name && c.role == QAccessible::Button) found += c.objectName.toStdString();
        }
        return found.empty() ? "no button named " + name.toStdString() : found;
    }

};

struct NamedButton {
    const char* name;
    const char* objectName;
};

// 确定列印 names a different object in each view, and 版本按钮 carries a different name in each. This
// works because invisible nodes are skipped, so only the current view's button is found.
TEST_F(AccessibleNamesGui, ButtonsAreFoundByTheirCaptionOrHint) {
    startProgram();
    // The professional toolbar is out of the simple view's reach: its print is not this view's.
    const NamedButton simple[] = {
        {"专业版", "版本按钮"}, {"确定列印", "确定列印"}, {"视窗 最小化", "视窗按钮0"}, {"关闭程式", "关闭功能"},
    };
    for (const NamedButton& b : simple)
        EXPECT_EQ(controlNamed(QString::fromUtf8(b.name)), b.objectName) << "simple view";

    toProfessionalView();
    const NamedButton professional[] = {
        {"条码管理", "条码管理"}, {"纸张设定", "纸张设定"},   {"条码排列", "条码排列钮"},    {"确定列印", "确定列印_V"},
        {"系统设定", "系统按钮"}, {"简易版", "版本按钮"},     {"视窗 最大化", "视窗按钮1"}, {"关闭程式", "关闭功能"},
        {"标签对齐", "标签对齐按钮"},
    };
    for (const NamedButton& b : professional)
        EXPECT_EQ(controlNamed(QString::fromUtf8(b.name)), b.objectName) << "professional view";
}

TEST_F(AccessibleNamesGui, EveryShownControlHasAName) {
    {
        // The block ends the records file object's life before startProgram opens the same data
        // folder.
        storage::BarcodeRecordsFile records(base, ui);
        ASSERT_TRUE(records.append(std::vector<storage::BarcodeColumns>{{"A100", "箱", "红色", "", "", "", ""}}));
    }
    startProgram();
    EXPECT_EQ(unnamedOperable(window), "") << "simple view";
    // Double-clicking the data box opens the record picker. The wait below lets its list show the
    // one appended record.
    QTest::mouseDClick(window.barcodeInputPanel()->dataBox(), Qt::LeftButton);
    ASSERT_TRUE(parts.picker->isVisible());
    auto& barcodes = *parts.picker->findChild<QListWidget*>(QStringLiteral("筛选项0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return barcodes.count() == 1; }, 3000));
    EXPECT_EQ(unnamedOperable(window), "") << "record picker";

    toProfessionalView();
    EXPECT_EQ(unnamedOperable(window), "") << "professional view";
    window.toolbarButton(ToolbarButton::纸张设定)->click();
    ASSERT_TRUE(parts.paperPanel->isVisible());
    EXPECT_EQ(unnamedOperable(window), "") << "paper panel";
    window.toolbarButton(ToolbarButton::条码排列钮)->click();
    ASSERT_TRUE(parts.arrangementPanel->isVisible());
    EXPECT_EQ(unnamedOperable(window), "") << "arrangement panel";
    // A right click on the sheet opens the add-label window. Its button 0 adds a label, which then
    // becomes the current label used below.
    QTest::mouseClick(parts.sheet, Qt::RightButton, {}, {300, 80});
    ASSERT_TRUE(parts.sheet->addLabelWindow()->isVisible());
    EXPECT_EQ(unnamedOperable(window), "") << "add label window";
    QTest::mouseClick(parts.sheet->addLabelWindow()->button(0), Qt::LeftButton);
    const int label = window.document().selection().currentLabel;
    QTest::mouseDClick(parts.sheet->labelPicture(label), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(window.barcodeInputPanel()->isVisible());
    EXPECT_EQ(unnamedOperable(window), "") << "a label and its input panel";
    QTest::mouseClick(window.barcodeInputPanel()->backgroundSwatch(), Qt::LeftButton);
    ASSERT_TRUE(parts.palette->isVisible());
    EXPECT_EQ(unnamedOperable(window), "") << "palette";

    // The item positions are in twips; toPixels turns them into the widget pixels used by the
    // checks and clicks below.
    window.document().editPage([label](document::LabelPage& page) {
        page.addTextItem(label, 1800, 60);
        page.addPictureItem(label, 2700, 60);
    });
    page::LabelPicture* picture = parts.sheet->labelPicture(label);
    window.document().editLabel(label, [](document::Label& l) { l.texts.begin()->second.caption = "净重 250g"; });
    // The items drawn into the label are found by their captions, where they are drawn.
    const auto textItem = [&] {
        for (const Control& c : shownControls(window)) {
            if (c.role == QAccessible::StaticText && c.name == QStringLiteral("净重 250g")) return true;
        }
        return false;
    };
    EXPECT_TRUE(textItem());
    QAccessibleInterface* labelNode = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(labelNode, nullptr);
    QRect textPlace;
    // Keeps the rect of the last StaticText child. With one text item that is the caption set
    // above.
    for (int i = 0; i < labelNode->childCount(); ++i) {
        if (labelNode->child(i)->role() == QAccessible::StaticText) textPlace = labelNode->child(i)->rect();
    }
    // The accessible rect is in screen coordinates, so the label-local pixel position is mapped to
    // global before comparing.
    EXPECT_EQ(textPlace.topLeft(), picture->mapToGlobal(QPoint(platform::toPixels(1800), platform::toPixels(60))));
    // Double-clicking 2 pixels inside the text item's left edge opens the text editor; the same
    // offset on the picture item opens the picture chooser.
    QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(platform::toPixels(1800) + 2, 6));
    ASSERT_TRUE(parts.textEditor->isVisible());
    EXPECT_EQ(unnamedOperable(window), "") << "text editor";
    QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(platform::toPixels(2700) + 2, 6));
    ASSERT_TRUE(parts.pictureChooser->isVisible());
    EXPECT_EQ(unnamedOperable(window), "") << "picture chooser";
}

// A top-level window of the program shown by one of the main window's buttons.
QWidget* shownWindow(const QString& objectName) {
    // Returns the first visible top-level widget with that object name, or nullptr. Callers assert
    // it is not null before use.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible()) return w;
    }
    return nullptr;
}

TEST_F(AccessibleNamesGui, TheSettingsAndAlignmentWindowsNameEveryControl) {
    startProgram();
    toProfessionalView();
    window.toolbarButton(ToolbarButton::系统按钮)->click();
    // The cast relies on the object name alone to tell which window this is.
    auto* settings = static_cast<settings::SettingsWindow*>(shownWindow(QStringLiteral("系统设定")));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(unnamedOperable(*settings), "") << "settings window";
    {
        // The No answer is held only while the calibration button is clicked in this block.
        test::MessageBoxAnswer no(QMessageBox::No);
        settings->calibrationButton()->click();
    }
    ASSERT_TRUE(settings->calibration()->isVisible());
    EXPECT_EQ(unnamedOperable(*settings), "") << "calibration panel";
    settings->offsetButton()->click();
    ASSERT_TRUE(settings->offsetPanel()->isVisible());
    EXPECT_EQ(unnamedOperable(*settings), "") << "printer offset panel";
    settings->closeButton()->click();

    window.toolbarButton(ToolbarButton::标签对齐按钮)->click();
    auto* alignment = static_cast<AlignmentWindow*>(shownWindow(QStringLiteral("对齐视窗")));
    ASSERT_NE(alignment, nullptr);
    EXPECT_EQ(unnamedOperable(*alignment), "") << "alignment window";
    // Choosing thumbnail 95 draws its reference on the main window's paper, so the next check
    // walks the main window rather than the alignment window.
    alignment->thumbnail(95)->click();
    EXPECT_EQ(unnamedOperable(window), "") << "the reference on the paper";
}

TEST_F(AccessibleNamesGui, EveryShownControlOfTheManagementWindowHasAName) {
    {
        storage::BarcodeRecordsFile records(base, ui);
        ASSERT_TRUE(records.append(std::vector<storage::BarcodeColumns>{{"A100", "箱", "红色", "", "", "", ""}}));
    }
    startProgram();
    window.toolbarButton(ToolbarButton::条码管理)->click();
    auto* manager = window.findChild<management::ManagementWindow*>();
    ASSERT_NE(manager, nullptr);
    // The list is checked only after the 读条码档 timer has stopped.
    auto* load = manager->findChild<QTimer*>(QStringLiteral("读条码档"));
    ASSERT_TRUE(QTest::qWaitFor([load] { return !load->isActive(); }, 3000));
    EXPECT_EQ(unnamedOperable(*manager), "") << "the list";
    manager->selectListRow(1);
    manager->editListRow(1);
    EXPECT_EQ(unnamedOperable(*manager), "") << "a record selected for modification";
    // Each panel is shown without hiding the ones before it, so each check covers all of them
    // shown so far.
    for (const char* panel : {"资料显设窗", "日期选设窗", "显示设定窗"}) {
        manager->findChild<QWidget*>(QString::fromUtf8(panel))->show();
        EXPECT_EQ(unnamedOperable(*manager), "") << panel;
    }
    // The list's lines are items holding their text.
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(manager->findChild<QWidget*>(QStringLiteral("条码清单")));
    ASSERT_NE(list, nullptr);
    bool found = false;
    for (int i = 0; i < list->childCount(); ++i) {
        // A line's name starts with its first column, here the appended record's "A100".
        if (list->child(i)->text(QAccessible::Name).startsWith(QStringLiteral("A100"))) found = true;
    }
    EXPECT_TRUE(found);
    const std::vector<Control> controls = shownControls(*manager);
    // Returns the object name of the first shown control with this exact name, whatever its role.
    const auto named = [&](const char* name) {
        for (const Control& c : controls) {
            if (c.name == QString::fromUtf8(name)) return c.objectName.toStdString();
        }
        return std::string("nothing named ") + name;
    };
    EXPECT_EQ(named("资料转出Excel"), "转至Excel");
    EXPECT_EQ(named("多笔条码汇入"), "多笔按钮");
    EXPECT_EQ(named("说明提示：离开 关闭视窗"), "关闭");
    EXPECT_EQ(named("修改"), "点选修改");
}

// The login panel is built on its own, outside the wired program.
TEST(AccessibleNamesLoginGui, PasswordBoxHasAName) {
    LoginPanel login;
    login.show();
    EXPECT_EQ(unnamedOperable(login), "");
}

}  // namespace
}  // namespace kestrin::shell
