/*
 * Drives ImportWindow through mouse, key and enter events sent straight to its widgets, then
 * checks the resulting ImportTable, the grid's accessible table, the messages and beeps recorded
 * by the test settings' UI, and the records file a save writes. The ImportWindowGui fixture builds
 * the window in open() over a fresh test::TestSettings, and every helper that reads grid, table()
 * or window depends on open() having run first. Row counts are set by dragging the grid's handle,
 * and pastes go through the clipboard and the right-click paste menu, so each paste replaces the
 * shared clipboard text. The LibreOffice round trip is skipped when soffice cannot be found, and
 * the screenshot test runs only when KESTRIN_SCREENSHOTS is set.
 */
#include "import/import_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "management/management_window.h"
#include "platform/qt_ui.h"
#include "platform/skin_button.h"
#include "storage/storage_test_support.h"
#include "support/test_settings.h"

namespace kestrin::importing {
namespace {

using platform::SkinButton;
using platform::toQString;
using storage::testing::cp936;
using storage::testing::readBytes;
using test::RecordedMessage;

// Sends the event synchronously, so the widget's handler has run before this returns. The global
// point comes from mapToGlobal so position-dependent code sees a consistent pair. button is the
// button that changed; buttons is the state after the event, which is why a release passes
// Qt::NoButton there.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
// A move with nothing held is a plain hover, which is what hint lines, rising buttons and resize
// cursors react to.
void hover(QWidget* w, QPoint at) { mouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
// A press and release at the same point, with no timing between them, so no double click is
// synthesised.
void click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonPress, at, button, button);
    mouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// Example: numbered(2, "L") gives "L0\r\nL1\r\n". The CR LF endings match the clipboard lines the
// other cases use.
std::string numbered(int count, std::string_view prefix) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(prefix) + std::to_string(i) + "\r\n";
    return text;
}

// window stays null until open(). grid is a raw pointer into the window's children and becomes
// invalid whenever open() replaces the window.
class ImportWindowGui : public ::testing::Test {
protected:
    // A second call builds the new window before the old one is destroyed by the unique_ptr
    // assignment. That is why tests can reopen the window to see what a close stored.
    void open() {
        window = std::make_unique<ImportWindow>(settings.service, settings.ui, settings.folder.path());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        grid = window->grid();
    }
    // The file a save appends records to, under the test settings' folder; the tests read it back
    // byte for byte.
    std::filesystem::path recordsFile() const { return storage::barcodeRecordsFilePath(settings.folder.path()); }
    const ImportTable& table() const { return window->table(); }
    // The centre is in grid coordinates, which is what mouse(), hover() and click() expect when
    // the target is grid.
    QPoint cell(int row, int column) const { return grid->cellRect({row, column}).center(); }

    // Drags the row-count handle down in one motion by whole rows: every 14 pixels (210 twips)
    // of travel beyond the first is one more row.
    void dragHandle(int pixels) {
        // Press, one move and release all happen at the handle's centre column, so only the
        // vertical travel counts.
        const QPoint press = grid->handleRect().center();
        mouse(grid, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        mouse(grid, QEvent::MouseMove, press + QPoint(0, pixels), Qt::NoButton, Qt::LeftButton);
        mouse(grid, QEvent::MouseButtonRelease, press + QPoint(0, pixels), Qt::LeftButton, Qt::NoButton);
    }
    // Traced from 1 row to 8: 14 * 7 + 1 = 99 pixels, and the extra pixel carries the travel past
    // the last 14-pixel boundary, since exactly 14 gives no step. Shrinking from 7 to 1 gives 14 *
    // -6 - 1 = -85.
    void growTo(int rows) { dragHandle(14 * (rows - table().rows()) + (rows > table().rows() ? 1 : -1)); }

    // The hover comes first so the grid knows which cell is under the pointer before the right
    // click opens the menu there. The clipboard keeps this text after the call.
    void pasteAt(int row, int column, const std::string& text) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        hover(grid, cell(row, column));
        click(grid, cell(row, column), Qt::RightButton);
        ASSERT_TRUE(window->pasteMenu()->isVisible());
        QTest::mouseClick(window->pasteMenu(), Qt::LeftButton);
        EXPECT_FALSE(window->pasteMenu()->isVisible());
    }
    // findChild searches all descendants by objectName and returns null when none match, so the
    // tests assert before using the result where a missing button is possible.
    SkinButton* button(const char* name) const {
        return window->findChild<SkinButton*>(QString::fromUtf8(name));
    }
    // Null when the grid has no accessible interface or that interface is not a table.
    QAccessibleTableInterface* accessibleTable() const {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
        return iface ? iface->tableInterface() : nullptr;
    }

    // Owns the settings service, the recording UI and the temporary folder that every window in
    // the test is built over.
    test::TestSettings settings;
    std::unique_ptr<ImportWindow> window;
    ImportGrid* grid = nullptr;
};

TEST_F(ImportWindowGui, OpensWithTheStoredCaptionsOneRowAndAnAccessibleTable) {
    // The captions are ★-separated. The second one, 类别, is the one read back as column 1's
    // description below.
    settings.service.write(storage::keys::标签A, "编号★类别★品名★颜色★自订★自订★自订★自订★自订★自订★自订★自订");
    settings.service.write(storage::keys::标签_数量, "4");
    open();
    EXPECT_EQ(window->objectName(), QStringLiteral("汇入视窗"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("多笔条码汇入-功能"));
    // With 标签_数量 stored as "4" the table has five columns. The count-to-columns cases are listed
    // in full in AnyStoredColumnCountKeepsBarcodeKindAndNameInBothWindows.
    EXPECT_EQ(table().columns(), 5);
    EXPECT_EQ(table().rows(), 1);
    QAccessibleTableInterface* accessible = accessibleTable();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->rowCount(), 1);
    EXPECT_EQ(accessible->columnCount(), 5);
    EXPECT_EQ(accessible->columnDescription(1), QStringLiteral("类别"));
    // Cells are found, read and written as cells.
    QAccessibleInterface* first = accessible->cellAt(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->role(), QAccessible::Cell);
    // Writing through the accessible Value goes straight into the table, and the Name reads the
    // same text back.
    first->setText(QAccessible::Value, QStringLiteral("ABC"));
    EXPECT_EQ(table().cell(0, 0), "ABC");
    EXPECT_EQ(accessible->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("ABC"));
    EXPECT_EQ(accessible->cellAt(1, 0), nullptr);  // row 2 is not in use
    // The toolbar buttons carry their names; the others their hints.
    for (const char* name : {"记忆汇入", "储存多笔资料"}) {
        ASSERT_NE(button(name), nullptr) << name;
        EXPECT_EQ(button(name)->accessibleName(), QString::fromUtf8(name));
    }
    for (const char* name : {"全选图", "关闭功能", "视窗按钮0", "贴上"}) {
        ASSERT_NE(button(name), nullptr) << name;
        EXPECT_FALSE(button(name)->accessibleName().isEmpty()) << name;
    }
    // Opening the operations strip makes its entry buttons visible, so the loop below checks their
    // names as well.
    click(grid, grid->rowNumberRect(0).center(), Qt::RightButton);  // the strip's entries too
    // Every visible button, line edit or scroll bar must have a non-empty accessible name. Hidden
    // controls are skipped because the window shows only some of them at a time.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible() || !(qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                                       qobject_cast<QScrollBar*>(control))) {
            continue;
        }
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
    }
}

TEST_F(ImportWindowGui, ToolbarButtonsRiseOverTheirZonesAndTheHintLineKeepsItsText) {
    open();
    SkinButton* importButton = button("记忆汇入");
    SkinButton* saveButton = button("储存多笔资料");
    // Both toolbar buttons rest at the grid's top y until the pointer is over their zone.
    const int rest = grid->y();
    EXPECT_EQ(importButton->y(), rest);  // resting level with the grid's top, behind it
    // The point is 3000 by 300 twips at 15 twips per pixel, i.e. (200, 20). It lies in the import
    // button's zone, so only that button rises to y 8.
    hover(window.get(), QPoint(3000 / 15, 300 / 15));
    EXPECT_EQ(importButton->y(), 8);
    EXPECT_EQ(saveButton->y(), rest);
    // Moving to the save button's zone at (333, 20) drops the import button back and raises the
    // save button.
    hover(window.get(), QPoint(5000 / 15, 300 / 15));
    EXPECT_EQ(importButton->y(), rest);
    EXPECT_EQ(saveButton->y(), 8);
    // An enter event on the grid stands for the pointer leaving the raised button, which lowers it
    // to rest again.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(grid->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(grid, &enter);  // the pointer went from the button onto the grid
    EXPECT_EQ(saveButton->y(), rest);

    // Hovering a cell puts kCellHint in the first hint line. After a click on that line, the
    // second line shows the same text.
    hover(grid, cell(0, 0));
    auto* hintLine = window->findChild<QLabel*>(QStringLiteral("说明提示"));
    auto* secondLine = window->findChild<QLabel*>(QStringLiteral("说明提示2"));
    ASSERT_TRUE(hintLine && secondLine);
    EXPECT_EQ(hintLine->text(), toQString(kCellHint));
    click(hintLine, QPoint(5, 5));
    EXPECT_EQ(secondLine->text(), toQString(kCellHint));
}

TEST_F(ImportWindowGui, ThePasteMenuPastesTheClipboardAtTheCurrentCell) {
    // Thirteen tab-separated values on one line, then a one-cell line, for the case of a line with
    // more cells than the grid has columns.
    const std::string thirteen = "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\r\nnext\r\n";
    // Each case names its clipboard text, the cell the paste starts at, cells to check afterwards,
    // and the titles of the messages it must raise, in order.
    struct Case {
        std::string name;
        std::string clipboard;
        Cell at;
        std::vector<std::pair<Cell, std::string>> cells;
        std::vector<std::string> messageTitles;
    };
    // First case: spaces at either end of a cell are trimmed, and (4, 1) and (5, 3), just outside
    // the pasted block, stay empty. Second: only rows 0 to 149 take lines, with 过量提示. Third: 35
    // characters are cut to 30, with 修改提示. Fourth: the line is cut to the grid's columns and
    // "next" lands on row 1.
    const std::vector<Case> cases{
        {"three rows of two cells at (5, 1)", " a1 \t b1\r\na2\tb2 \r\n a3\tb3\r\n", {5, 1},
         {{{5, 1}, "a1"}, {{5, 2}, "b1"}, {{6, 1}, "a2"}, {{6, 2}, "b2"}, {{7, 1}, "a3"}, {{7, 2}, "b3"}, {{4, 1}, ""}, {{5, 3}, ""}},
         {}},
        {"200 lines", numbered(200, "L"), {0, 0}, {{{0, 0}, "L0"}, {{149, 0}, "L149"}, {{150, 0}, ""}}, {"过量提示"}},
        {"a 35-character cell", std::string(35, 'X') + "\r\n", {0, 1}, {{{0, 1}, std::string(30, 'X')}}, {"修改提示"}},
        {"a 13-cell line", thirteen, {0, 0}, {{{0, 0}, "0"}, {{0, 6}, "6"}, {{1, 0}, "next"}}, {"修改提示"}},
    };
    open();
    // Eight rows in use, so the three-row case at row 5 fits and the 200-line case shows that
    // cells fill beyond R while R itself stays 8.
    growTo(8);
    ASSERT_EQ(table().rows(), 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Recorded messages are cleared so that each case compares only its own titles.
        settings.ui.clear();
        // 全选图 empties the grid between cases, so no case sees cells left by the one before.
        QTest::mouseClick(button("全选图"), Qt::LeftButton);
        pasteAt(c.at.row, c.at.column, c.clipboard);
        for (const auto& [at, text] : c.cells) EXPECT_EQ(table().cell(at.row, at.column), text) << at.row << "," << at.column;
        EXPECT_EQ(settings.ui.titles(), c.messageTitles);
        EXPECT_EQ(table().rows(), 8);  // a paste never changes R
    }
    // What was pasted is what the accessible table reads.
    EXPECT_EQ(accessibleTable()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("0"));
}

TEST_F(ImportWindowGui, ASpreadsheetRangeGoesWhereItsHeadingsMatchTheCaptions) {
    open();
    // A cell filled before the import shows that 记忆汇入 replaces the grid rather than merging into
    // it.
    pasteAt(0, 0, "old\r\n");
    QGuiApplication::clipboard()->setText(QString::fromUtf8(
        "名称\t条码\t备注\t种类\r\n螺丝\tA-1\tx\t五金\r\n螺母\tA-2\ty\t五金\r\n垫片\tA-3\tz\t配件\r\n"));
    // The heading line decides where each column goes. 名称 lands in the third column, 条码 in the
    // first and 种类 in the second, while 备注 matches no caption and is dropped. The row count
    // becomes the number of data lines, 3.
    QTest::mouseClick(button("记忆汇入"), Qt::LeftButton);
    EXPECT_TRUE(settings.ui.messages.empty());
    EXPECT_EQ(table().rows(), 3);
    // One expected row per data line; the fourth column stays empty because no heading matched it.
    const std::vector<std::vector<std::string>> expected{
        {"A-1", "五金", "螺丝", ""}, {"A-2", "五金", "螺母", ""}, {"A-3", "配件", "垫片", ""}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(table().cell(r, c), expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
    EXPECT_EQ(accessibleTable()->rowCount(), 3);
    // A range without a heading line of tabs is refused and changes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("条码\r\nB\r\n"));
    QTest::mouseClick(button("记忆汇入"), Qt::LeftButton);
    EXPECT_EQ(settings.ui.messages, std::vector<RecordedMessage>({{MessageIcon::Critical, "错误提示",
        "复制 内的资料并非 EXCEL 格式，请重新复制，EXCEL 表中要汇入的资料"}}));
    EXPECT_EQ(table().cell(0, 0), "A-1");
}

// The empty second row a two-line import leaves is passed over by the save, not refused.
TEST_F(ImportWindowGui, ATwoLineImportSavesItsOneRow) {
    // A heading line plus one data line leaves two rows. The second is empty and the save skips
    // it, writing one record.
    open();
    QGuiApplication::clipboard()->setText(QStringLiteral("条码\t种类\r\nB1\tK1\r\n"));
    QTest::mouseClick(button("记忆汇入"), Qt::LeftButton);
    EXPECT_EQ(table().rows(), 2);
    // The spy is attached before the save so it counts only the notice that the save itself
    // raises.
    QSignalSpy notices(window.get(), &ImportWindow::noticeRequested);
    QTest::mouseClick(button("储存多笔资料"), Qt::LeftButton);
    EXPECT_TRUE(settings.ui.messages.empty());
    // One CP936 record: twelve quoted fields, barcode first, followed by a trailing 1 and CR LF.
    // The grid is emptied after a successful save.
    EXPECT_EQ(readBytes(recordsFile()), cp936("\"B1\",\"K1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n"));
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(table().cell(0, 0), "");
}

TEST_F(ImportWindowGui, ASaveStoppedAtRowFourWritesNothing) {
    open();
    // Four rows, so row 4's blank kind is inside the rows the save checks.
    growTo(4);
    // Row 1's kind " K1 " is only trimmed, which raises nothing. Row 2's "K,2" loses its comma,
    // which is reported. Row 4's kind is spaces only, so it is empty after trimming.
    pasteAt(0, 0, "A1\t K1 \r\nA2\tK,2\r\nA3\tK3\r\nA4\t  \r\n");
    QTest::mouseClick(button("储存多笔资料"), Qt::LeftButton);
    // The cleaning notice comes first, then the warning that stops the save at row 4. The
    // selection moves to that row's kind cell, (3, 1).
    EXPECT_EQ(settings.ui.messages,
              std::vector<RecordedMessage>({{MessageIcon::Information, "修改提示", "请注意下列资料：\n第2笔（A2）：种类 去除引号、逗号或★"},
                                            {MessageIcon::Warning, "错误提示", "表格中的：第4笔【种类必须输入】"}}));
    EXPECT_FALSE(std::filesystem::exists(recordsFile()));
    EXPECT_EQ(grid->selection().cell, (Cell{3, 1}));
    EXPECT_EQ(table().cell(1, 1), "K2");  // the cleaning of the rows checked stays
}

TEST_F(ImportWindowGui, TenRowsAreSavedAsTenRecordLinesAndTheGridEmpties) {
    open();
    growTo(10);
    ASSERT_EQ(table().rows(), 10);
    // Each of the ten lines has four cells, and its record pads the remaining eight fields with
    // empty strings before the trailing 1.
    std::string clipboard;
    std::string expected;
    for (int r = 0; r < 10; ++r) {
        const std::string n = std::to_string(r);
        clipboard += "CODE-" + n + "\t仓库" + n + "\t品名 " + n + "\t规格\r\n";
        expected += "\"CODE-" + n + "\",\"仓库" + n + "\",\"品名 " + n + "\",\"规格\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n";
    }
    pasteAt(0, 0, clipboard);
    QSignalSpy notices(window.get(), &ImportWindow::noticeRequested);
    QTest::mouseClick(button("储存多笔资料"), Qt::LeftButton);
    EXPECT_TRUE(settings.ui.messages.empty());
    EXPECT_EQ(readBytes(recordsFile()), cp936(expected));
    ASSERT_EQ(notices.count(), 1);
    // The notice carries 1 as its first argument after a save of ten rows.
    EXPECT_EQ(notices.front().front().toInt(), 1);
    // The save empties the cells but keeps R at 10.
    EXPECT_EQ(table().rows(), 10);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(table().cell(r, 0), "");
}

TEST_F(ImportWindowGui, TheOperationsStripOffersItsEntriesAndActsOnTheMarkedRowOrColumn) {
    open();
    growTo(3);
    pasteAt(0, 0, "a0\tb0\tc0\r\na1\tb1\tc1\r\na2\tb2\tc2\r\n");
    // Lists which of the strip's six entries, 表功能图1 to 表功能图6, are visible.
    const auto shown = [this] {
        std::vector<int> entries;
        for (int i = 1; i <= 6; ++i) {
            if (button(("表功能图" + std::to_string(i)).c_str())->isVisible()) entries.push_back(i);
        }
        return entries;
    };
    // A right click on a row number marks that row and opens the strip. The first row is offered
    // 1, 2 and 4, and the last row, below, is offered 1, 2 and 3.
    click(grid, grid->rowNumberRect(0).center(), Qt::RightButton);
    ASSERT_TRUE(window->operationsStrip()->isVisible());
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(grid->selection().kind, Selection::Kind::Row);
    click(grid, grid->rowNumberRect(2).center(), Qt::RightButton);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
    // Row 3 moves above row 2, so a2 and a1 swap places. Choosing an entry also hides the strip.
    QTest::mouseClick(button("表功能图3"), Qt::LeftButton);  // row 3 up
    EXPECT_FALSE(window->operationsStrip()->isVisible());
    EXPECT_EQ(table().cell(1, 0), "a2");
    EXPECT_EQ(table().cell(2, 0), "a1");

    // Headings mark columns. The first column is offered 2 and 6, the last 2 and 5, and a middle
    // one all three.
    click(grid, grid->headingRect(0).center(), Qt::RightButton);
    EXPECT_EQ(grid->selection().kind, Selection::Kind::Column);
    EXPECT_EQ(shown(), (std::vector<int>{2, 6}));
    click(grid, grid->headingRect(3).center(), Qt::RightButton);
    EXPECT_EQ(shown(), (std::vector<int>{2, 5}));
    click(grid, grid->headingRect(1).center(), Qt::RightButton);
    EXPECT_EQ(shown(), (std::vector<int>{2, 5, 6}));
    // After this move, column 2 holds c0 and column 3 holds b0.
    QTest::mouseClick(button("表功能图6"), Qt::LeftButton);  // column 2 right
    EXPECT_EQ(table().cell(0, 1), "c0");
    EXPECT_EQ(table().cell(0, 2), "b0");

    click(grid, grid->rowNumberRect(0).center(), Qt::RightButton);
    // Deleting the first row drops R to 2. handleTop(2) gives where the handle sits for two rows,
    // and the grid's handle must be there.
    QTest::mouseClick(button("表功能图1"), Qt::LeftButton);  // delete row 1
    EXPECT_EQ(table().rows(), 2);
    EXPECT_EQ(table().cell(0, 0), "a2");
    EXPECT_EQ(grid->handleTop(), handleTop(2));
    click(grid, grid->headingRect(2).center(), Qt::RightButton);
    // Clearing the marked column empties only that column; column 2 keeps c1 from the earlier
    // move.
    QTest::mouseClick(button("表功能图2"), Qt::LeftButton);  // clear column 3
    EXPECT_EQ(table().cell(0, 2), "");
    EXPECT_EQ(table().cell(1, 2), "");
    EXPECT_EQ(table().cell(1, 1), "c1");
}

TEST_F(ImportWindowGui, TheHandleStepsAWholeRowFor210Twips) {
    open();
    growTo(5);
    ASSERT_EQ(table().rows(), 5);
    // The handle position is in twips: each row step below moves it by 210.
    const int top = grid->handleTop();
    const QPoint press = grid->handleRect().center();
    mouse(grid, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // 14 pixels is 210 twips at 15 twips per pixel; travel must pass a whole row to count.
    mouse(grid, QEvent::MouseMove, press + QPoint(0, 14), Qt::NoButton, Qt::LeftButton);  // exactly 210: no step
    EXPECT_EQ(grid->handleTop(), top);
    // 30 pixels is 450 twips, enough for two whole rows, so the handle moves 2 * 210 = 420 in that
    // single motion.
    mouse(grid, QEvent::MouseMove, press + QPoint(0, 30), Qt::NoButton, Qt::LeftButton);  // 450 in one motion
    EXPECT_EQ(grid->handleTop(), top + 420);
    EXPECT_EQ(table().rows(), 5);  // rows change on release
    mouse(grid, QEvent::MouseButtonRelease, press + QPoint(0, 30), Qt::LeftButton, Qt::NoButton);
    // The release applies the two rows the handle showed: 5 + 2 = 7.
    EXPECT_EQ(table().rows(), 7);
    growTo(1);
    EXPECT_EQ(table().rows(), 1);
    dragHandle(-100);  // never above the first row
    EXPECT_EQ(table().rows(), 1);
    // At one row a drag upwards leaves R at 1 and the handle at its lowest position, 90.
    EXPECT_EQ(grid->handleTop(), 90);
}

TEST_F(ImportWindowGui, TheCellEditorWritesAsYouTypeAndItsArrowsMove) {
    open();
    growTo(3);
    // A left click on a cell opens the editor over it and makes that cell current.
    click(grid, cell(1, 1));
    QLineEdit* editor = grid->editor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(grid->currentCell(), (Cell{1, 1}));
    QTest::keyClicks(editor, "ab");
    EXPECT_EQ(table().cell(1, 1), "ab");  // straight into the cell
    QTest::keyClick(editor, Qt::Key_Right);  // the caret is at the end: next column
    EXPECT_EQ(grid->currentCell(), (Cell{1, 2}));
    QTest::keyClicks(editor, "c");
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(grid->currentCell(), (Cell{0, 2}));
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(grid->currentCell(), (Cell{2, 2}));
    // Down does not move past the last row in use, which is row 2 of 3.
    QTest::keyClick(editor, Qt::Key_Down);  // the last row in use
    EXPECT_EQ(grid->currentCell(), (Cell{2, 2}));
    QTest::keyClicks(editor, "zz");
    // Home puts the caret at the start, so the following Left leaves the cell instead of moving
    // the caret.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Left);  // the caret at the start: previous column
    EXPECT_EQ(grid->currentCell(), (Cell{2, 1}));
    // Moving to (1, 1) loads that cell's text into the editor.
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(editor->text(), QStringLiteral("ab"));
    // Delete leaves the cell empty here, and the text typed next fills it. Return then hides the
    // editor and keeps that text.
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(table().cell(1, 1), "");
    QTest::keyClicks(editor, "new");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(table().cell(1, 1), "new");
    // The other cells written on the way still hold what was typed in them.
    EXPECT_EQ(table().cell(1, 2), "c");
    EXPECT_EQ(table().cell(2, 2), "zz");
    // A press anywhere on the grid hides the editor.
    click(grid, cell(0, 0));
    ASSERT_TRUE(editor->isVisible());
    // A press alone, with no release, is enough to hide the editor.
    mouse(grid, QEvent::MouseButtonPress, grid->rowNumberRect(1).center(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
}

// However the editor got to its text and however it closes, the cell holds what it shows.
TEST_F(ImportWindowGui, TheCellHoldsWhatTheEditorShowsWhenItCloses) {
    using Keys = std::function<void(QLineEdit*)>;
    // Each Keys value leaves the editor showing a known text by a different route. Retyping and
    // undo both end at the opening "abc", while typing then erasing ends at an empty string.
    const Keys retypeTheOpeningValue = [](QLineEdit* e) {
        QTest::keyClicks(e, "x");
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, "abc");
    };
    const Keys undoToTheOpeningValue = [](QLineEdit* e) {
        QTest::keyClicks(e, "x");
        QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    };
    const Keys typeThenEraseAll = [](QLineEdit* e) {
        QTest::keyClicks(e, "k");
        QTest::keyClick(e, Qt::Key_Backspace);
    };
    using Close = std::function<void()>;
    // Each Close value ends the edit by a different route: Return, an arrow to another row, or a
    // press on a row number.
    const Close enter = [this] { QTest::keyClick(grid->editor(), Qt::Key_Return); };
    const Close arrowDown = [this] { QTest::keyClick(grid->editor(), Qt::Key_Down); };
    const Close pressOnARowNumber = [this] {
        mouse(grid, QEvent::MouseButtonPress, grid->rowNumberRect(1).center(), Qt::LeftButton, Qt::LeftButton);
    };
    struct Case {
        const char* what;
        std::string opening;
        Keys keys;
        Close close;
        std::string expected;
    };
    // Each case pairs an opening cell text, a way of editing and a way of closing, with the text
    // the cell must hold afterwards.
    const Case cases[] = {
        {"retyped to its opening value, Enter", "abc", retypeTheOpeningValue, enter, "abc"},
        {"retyped to its opening value, an arrow", "abc", retypeTheOpeningValue, arrowDown, "abc"},
        {"undone to its opening value, a press", "abc", undoToTheOpeningValue, pressOnARowNumber, "abc"},
        {"typed into an empty cell and erased", "", typeThenEraseAll, enter, ""},
        {"typed into an empty cell and erased, a press", "", typeThenEraseAll, pressOnARowNumber, ""},
    };
    open();
    growTo(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the grid first means a case that opens empty never sees text left by the case
        // before it.
        QTest::mouseClick(button("全选图"), Qt::LeftButton);
        // An empty opening is left as the cleared cell rather than pasted.
        if (!c.opening.empty()) pasteAt(0, 1, c.opening + "\r\n");
        click(grid, cell(0, 1));
        ASSERT_TRUE(grid->editor()->isVisible());
        c.keys(grid->editor());
        c.close();
        EXPECT_EQ(table().cell(0, 1), c.expected);
    }
}

// 记忆汇入 and 全选图 change the grid under the editor: it closes first, leaving its text in its
// cell, so that the next key cannot write an old text over the new grid.
TEST_F(ImportWindowGui, TheToolbarClosesTheCellEditorBeforeItChangesTheGrid) {
    // Two rows, so (1, 0) has a cell for the editor to open on.
    open();
    growTo(2);
    click(grid, cell(1, 0));
    QTest::keyClicks(grid->editor(), "typed");
    // The text typed into the open editor does not survive 全选图: the editor hides and the cell is
    // empty.
    QTest::mouseClick(button("全选图"), Qt::LeftButton);
    EXPECT_FALSE(grid->editor()->isVisible());
    EXPECT_EQ(table().cell(1, 0), "");

    click(grid, cell(0, 0));
    QTest::keyClicks(grid->editor(), "typed");
    // A range whose headings map B1/B2 to the barcode and K1/K2 to the kind, imported while the
    // editor is still open on (0, 0).
    QGuiApplication::clipboard()->setText(QStringLiteral("条码\t种类\r\nB1\tK1\r\nB2\tK2\r\n"));
    QTest::mouseClick(button("记忆汇入"), Qt::LeftButton);
    EXPECT_FALSE(grid->editor()->isVisible());
    // The next key goes where the keyboard is.
    QWidget* focus = window->focusWidget();
    // The key goes only to a visible focus widget. Whatever it is, it must not reach (0, 0), which
    // keeps the imported B1.
    if (focus && focus->isVisible()) QTest::keyClicks(focus, "z");
    EXPECT_EQ(table().cell(0, 0), "B1");
    EXPECT_EQ(table().cell(1, 1), "K2");
}

TEST_F(ImportWindowGui, AnyStoredColumnCountKeepsBarcodeKindAndNameInBothWindows) {
    // Each pair is a stored 标签_数量 (nullptr means nothing stored) and the column count it must
    // give. Out-of-range values such as "0" and "9" give the same 4 columns as nothing stored.
    const std::pair<const char*, int> cases[] = {{nullptr, 4}, {"0", 4}, {"1", 3}, {"2", 3}, {"3", 4}, {"6", 7}, {"9", 4}};
    for (const auto& [stored, columns] : cases) {
        SCOPED_TRACE(stored ? stored : "none");
        // A fresh TestSettings per case, so no value stored by an earlier case carries over.
        test::TestSettings fresh;
        if (stored) fresh.service.write(storage::keys::标签_数量, stored);
        ImportWindow import(fresh.service, fresh.ui, fresh.folder.path());
        EXPECT_EQ(import.table().columns(), columns);
        // The management window takes a question callback that always answers false.
        management::ManagementWindow manager(fresh.service, fresh.ui, fresh.folder.path(),
                                             [](const QString&, const QString&) { return false; });
        manager.show();
        int shown = 0;
        // Its seven boxes 资料0 to 资料6 exist whatever the count, and exactly as many are visible as
        // the import table has columns.
        for (int k = 0; k < 7; ++k) {
            auto* box = manager.findChild<QLineEdit*>(QStringLiteral("资料%1").arg(k));
            ASSERT_NE(box, nullptr);
            shown += box->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(shown, columns);
    }
    // With 0 stored the kind can be typed and the rows saved.
    settings.service.write(storage::keys::标签_数量, "0");
    open();
    click(grid, cell(0, 0));
    QTest::keyClicks(grid->editor(), "A1");
    // Right with the caret at the end moves to the kind column, so "K1" fills the kind and the
    // save has no empty kind to refuse.
    QTest::keyClick(grid->editor(), Qt::Key_Right);
    QTest::keyClicks(grid->editor(), "K1");
    QTest::mouseClick(button("储存多笔资料"), Qt::LeftButton);
    EXPECT_TRUE(settings.ui.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(recordsFile()));
}

// The editor takes no more than the management window's boxes do: 20 for the barcode, 30 for
// the others, on whichever cell its arrows bring it to.
TEST_F(ImportWindowGui, TheCellEditorKeepsTheBoxLimits) {
    // The barcode column takes at most 20 characters; the other columns take at most 30.
    open();
    click(grid, cell(0, 0));
    QLineEdit* editor = grid->editor();
    ASSERT_TRUE(editor->isVisible());
    // Of 25 typed characters only the first 20 reach the barcode cell.
    QTest::keyClicks(editor, QString(25, QLatin1Char('A')));
    EXPECT_EQ(table().cell(0, 0), std::string(20, 'A'));
    // The 30-character limit applies to the kind cell after the arrow has moved the editor there.
    QTest::keyClick(editor, Qt::Key_Right);  // the caret is at the end: the kind column
    ASSERT_EQ(grid->currentCell(), (Cell{0, 1}));
    QTest::keyClicks(editor, QString(35, QLatin1Char('K')));
    EXPECT_EQ(table().cell(0, 1), std::string(30, 'K'));
}

TEST_F(ImportWindowGui, AHeadingIsSizedByItsEdgeAndFittedByADoubleClick) {
    open();
    // Heading geometry is kept in the headings model and is compared in its own units; only pixel
    // rects come from headingRect.
    const HeadingCell before = grid->headings().cell(1);
    const int leftOfNext = grid->headings().cell(2).left;
    const QRect heading = grid->headingRect(1);
    // Two pixels inside the right edge is where the grid shows the sizing cursor and a press
    // starts a resize.
    const QPoint edge(heading.right() - 2, heading.center().y());
    hover(grid, edge);
    EXPECT_EQ(grid->cursor().shape(), Qt::SizeHorCursor);
    mouse(grid, QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
    mouse(grid, QEvent::MouseMove, edge + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    mouse(grid, QEvent::MouseButtonRelease, edge + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    const int grown = grid->headings().cell(1).width - before.width;
    // 40 pixels is 600 twips, and the check allows for rounding. The next heading starts later by
    // exactly the same amount.
    EXPECT_GT(grown, 500);
    EXPECT_EQ(grid->headings().cell(2).left, leftOfNext + grown);
    // Narrower than its caption + 120: refused.
    hover(grid, QPoint(grid->headingRect(1).right() - 2, heading.center().y()));
    // Dragging back to the heading's left edge would make it narrower than its caption plus 120,
    // so the width stays where the first drag left it.
    mouse(grid, QEvent::MouseButtonPress, QPoint(grid->headingRect(1).right() - 2, heading.center().y()), Qt::LeftButton, Qt::LeftButton);
    mouse(grid, QEvent::MouseMove, QPoint(heading.left() + 2, heading.center().y()), Qt::NoButton, Qt::LeftButton);
    mouse(grid, QEvent::MouseButtonRelease, QPoint(heading.left() + 2, heading.center().y()), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(grid->headings().cell(1).width, before.width + grown);

    // A double click fits the widest text, and does nothing while every text is shorter.
    pasteAt(0, 2, "x\r\n");
    const int width = grid->headings().cell(2).width;
    mouse(grid, QEvent::MouseButtonDblClick, grid->headingRect(2).center(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(grid->headings().cell(2).width, width);
    pasteAt(0, 2, "一段相当长的品名文字，比标题宽得多\r\n");
    mouse(grid, QEvent::MouseButtonDblClick, grid->headingRect(2).center(), Qt::LeftButton, Qt::LeftButton);
    // A text wider than the caption sets the width to that text's width plus kFitPadding.
    EXPECT_EQ(grid->headings().cell(2).width, grid->textWidth("一段相当长的品名文字，比标题宽得多") + kFitPadding);
}

TEST_F(ImportWindowGui, TheVerticalBarShowsOnceTheRowsPassTheViewport) {
    open();
    auto* bar = window->findChild<QScrollBar*>(QStringLiteral("卷轴上下"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    // 150 rows go past the viewport, so the vertical bar shows with a positive range.
    growTo(150);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    // Scrolling moves the grid: the last row comes into sight.
    bar->setValue(bar->maximum());
    // At the bar's maximum, row 150 lies inside the grid's visible rect.
    EXPECT_TRUE(grid->rect().contains(grid->cellRect({149, 0}).center()));
    // Back at one row everything fits and the bar hides again.
    growTo(1);
    EXPECT_FALSE(bar->isVisible());

    // A column dragged wider than the viewport brings the horizontal bar; it moves the
    // headings with the cells.
    auto* across = window->findChild<QScrollBar*>(QStringLiteral("卷轴左右"));
    ASSERT_NE(across, nullptr);
    EXPECT_FALSE(across->isVisible());
    const QRect heading = grid->headingRect(0);
    const QPoint edge(heading.right() - 2, heading.center().y());
    hover(grid, edge);
    mouse(grid, QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
    // Dragging column 1's edge right by the whole grid width makes the columns wider than the
    // viewport.
    mouse(grid, QEvent::MouseMove, edge + QPoint(grid->width(), 0), Qt::NoButton, Qt::LeftButton);
    mouse(grid, QEvent::MouseButtonRelease, edge + QPoint(grid->width(), 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(across->isVisible());
    const int left = grid->headingRect(1).left();
    // One step of the horizontal bar is 240 twips, so two steps are 480 twips, or 32 pixels at 15
    // twips per pixel.
    across->setValue(2);
    EXPECT_EQ(grid->headingRect(1).left(), left - 32);  // 2 x 240 twips
    // Cells scroll with their heading, so a column's cells start where its heading does.
    EXPECT_EQ(grid->cellRect({0, 1}).left(), grid->headingRect(1).left());
}

TEST_F(ImportWindowGui, ClearAllEmptiesTheGridWithABeep) {
    open();
    growTo(2);
    pasteAt(0, 0, "a\tb\r\nc\r\n");
    QTest::mouseClick(button("全选图"), Qt::LeftButton);
    // 全选图 beeps once, empties every cell and keeps R at 2.
    EXPECT_EQ(settings.ui.beeps, 1);
    EXPECT_EQ(table().cell(0, 0), "");
    EXPECT_EQ(table().cell(1, 0), "");
    EXPECT_EQ(table().rows(), 2);
}

TEST_F(ImportWindowGui, TheFrameMovesAndResizesButNeverBelowItsMinimum) {
    open();
    const int screenHeight = window->screen()->geometry().height();
    // On a 600- or 450-pixel-high screen the window opens maximised and 视窗按钮1 is hidden. On any
    // other screen it opens normal with that button shown.
    const bool small = screenHeight == 600 || screenHeight == 450;
    EXPECT_EQ(window->isMaximized(), small) << screenHeight;
    EXPECT_EQ(button("视窗按钮1")->isVisible(), !small);
    window->showNormal();
    window->setGeometry(40, 30, 900, 560);
    // Dragging the background moves the window.
    const QPoint background(700, 10);
    // The press on the background starts the move. pos() is read after the press so that only the
    // drag's offset is compared.
    mouse(window.get(), QEvent::MouseButtonPress, background, Qt::LeftButton, Qt::LeftButton);
    const QPoint before = window->pos();
    // The move is built by hand because its global point must move with the offset; the helper
    // would map it from the widget.
    QMouseEvent drag(QEvent::MouseMove, QPointF(background + QPoint(25, 15)),
                     QPointF(window->mapToGlobal(background) + QPoint(25, 15)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drag);
    mouse(window.get(), QEvent::MouseButtonRelease, background, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->pos(), before + QPoint(25, 15));
    // The corner sizes it, and no smaller than 12000 x 7200 twips.
    const QPoint corner(window->width() - 3, window->height() - 3);
    hover(window.get(), corner);
    EXPECT_EQ(window->cursor().shape(), Qt::SizeFDiagCursor);
    mouse(window.get(), QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    mouse(window.get(), QEvent::MouseMove, corner + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    // 900 x 560 grows by the drag's 40 x 30 to 940 x 590.
    EXPECT_EQ(window->size(), QSize(940, 590));
    mouse(window.get(), QEvent::MouseMove, corner - QPoint(400, 400), Qt::NoButton, Qt::LeftButton);
    mouse(window.get(), QEvent::MouseButtonRelease, corner - QPoint(400, 400), Qt::LeftButton, Qt::NoButton);
    // Dragging 400 pixels up and left would go below the minimum, so the size stops at 12000 / 15
    // x 7200 / 15 = 800 x 480.
    EXPECT_EQ(window->size(), QSize(800, 480));
    EXPECT_LT(grid->geometry().bottom(), window->height());  // laid out again inside the frame
}

TEST_F(ImportWindowGui, ClosingStoresTheWindowSizeAndAnnouncesIt) {
    open();
    window->showNormal();
    // 820 x 500 pixels is stored below as 12300 x 7500 twips, at 15 twips per pixel.
    window->setGeometry(40, 30, 820, 500);
    QSignalSpy closed(window.get(), &ImportWindow::closed);
    QTest::mouseClick(button("关闭功能"), Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    // The stored size is the last 汇入视窗大小 entry that readImportWindowSize can read.
    const auto stored = storage::lastReadable(settings.store.entries(), storage::keys::汇入视窗大小,
                                              storage::readImportWindowSize);
    ASSERT_TRUE(stored);
    // The first field holds 0 for this normal window; the maximised close below stores 2 there.
    EXPECT_EQ(*stored, (storage::ImportWindowSize{0, 600, 450, 12300, 7500}));

    open();
    window->showMaximized();
    window->close();
    const auto maximised = storage::lastReadable(settings.store.entries(), storage::keys::汇入视窗大小,
                                                 storage::readImportWindowSize);
    ASSERT_TRUE(maximised);
    EXPECT_EQ(maximised->windowState, 2);
    open();
    // Reopening with a stored 2 shows the window maximised.
    EXPECT_TRUE(window->isMaximized());
}

// Rows not yet saved are never dropped by a close the user did not confirm; an empty grid (or
// one just saved) closes without a question.
TEST_F(ImportWindowGui, ClosingWithUnsavedRowsAsksFirst) {
    open();
    std::vector<QString> asked;
    bool answer = false;
    // Each question is recorded as title|text and returns whatever answer holds at that moment, so
    // one callback serves both refusing and confirming closes.
    window->setDiscardQuestion([&](const QString& title, const QString& text) {
        asked.push_back(title + QStringLiteral("|") + text);
        return answer;
    });
    QSignalSpy closed(window.get(), &ImportWindow::closed);
    click(grid, cell(0, 0));
    QTest::keyClicks(grid->editor(), "A1");
    // A refused close returns false, keeps the window shown, emits no closed signal and keeps the
    // typed A1.
    EXPECT_FALSE(window->close());  // the editor's text is a row not yet saved
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(table().cell(0, 0), "A1");

    answer = true;
    // With the answer now true the close button asks again, then hides the window and emits closed
    // once.
    QTest::mouseClick(button("关闭功能"), Qt::LeftButton);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed.count(), 1);

    open();
    // A fresh window has an empty grid, so the question must never be asked.
    window->setDiscardQuestion([&](const QString&, const QString&) {
        ADD_FAILURE() << "asked with an empty grid";
        return false;
    });
    EXPECT_TRUE(window->close());
    // Closing returns to the window that opened it; it never ends the program.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
}

}  // namespace
}  // namespace kestrin::importing

namespace kestrin::importing {
namespace {

// Runs LibreOffice headless on one file; false when it did not finish in time or failed.
bool soffice(const QString& program, const QString& profile, const QStringList& arguments) {
    // The profile folder is passed as its own user installation, so each run of the test gets a
    // separate LibreOffice profile. The wait is at most 120000 ms, and a timeout, a crash or a
    // non-zero exit code all give false.
    QProcess process;
    process.start(program, QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                       QStringLiteral("-env:UserInstallation=file://") + profile} + arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Rows as LibreOffice Calc hands them over: a spreadsheet built from a fixture, its range
// written as tab-separated text, pasted with 记忆汇入 and saved.
TEST_F(ImportWindowGui, RowsFromALibreOfficeSpreadsheetLandInTheirColumns) {
    // Looked up on PATH; the test is skipped, not failed, when it is missing.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (program.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed: the spreadsheet round trip is not checked";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString dir = work.path();
    {
        // The fixture's quoted name holds a comma, and its last line has an empty 自订.
        QFile csv(dir + QStringLiteral("/货品.csv"));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("种类,条码,名称,备注,自订\n"
                  "五金,A-1001,螺丝 M3×8,x,不锈钢\n"
                  "配件,B-2002,\"垫片,尼龙\",y,白色\n"
                  "工具,C-3003,六角扳手,z,\n");
    }
    const QString profile = dir + QStringLiteral("/profile");
    // The first conversion builds a spreadsheet from the CSV fixture; the .ods must exist before
    // the second conversion reads it.
    ASSERT_TRUE(soffice(program, profile, {QStringLiteral("--convert-to"), QStringLiteral("ods"),
                                           QStringLiteral("--infilter=CSV:44,34,76,1"), QStringLiteral("--outdir"), dir,
                                           dir + QStringLiteral("/货品.csv")}));
    ASSERT_TRUE(QFile::exists(dir + QStringLiteral("/货品.ods")));
    // Tab-separated, unquoted, UTF-8: what a copy of the range gives.
    const QString out = dir + QStringLiteral("/copied");
    ASSERT_TRUE(soffice(program, profile, {QStringLiteral("--convert-to"),
                                           QStringLiteral("csv:Text - txt - csv (StarCalc):9,,76,1,,0,false,false,false"),
                                           QStringLiteral("--outdir"), out, dir + QStringLiteral("/货品.ods")}));
    // The second conversion writes a file with the same base name into the copied folder.
    QFile copied(out + QStringLiteral("/货品.csv"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    const QString range = QString::fromUtf8(copied.readAll());
    // The first line must hold the headings joined by tabs, or the import below would be refused.
    ASSERT_TRUE(range.startsWith(QStringLiteral("种类\t条码\t名称"))) << range.toStdString();

    // The kind and barcode swap into the grid's order, the comma is dropped from the name, and 自订
    // fills the fourth field. Each record ends with 1 and CR LF.
    const std::string expected = "\"A-1001\",\"五金\",\"螺丝 M3×8\",\"不锈钢\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n"
                                 "\"B-2002\",\"配件\",\"垫片尼龙\",\"白色\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n"
                                 "\"C-3003\",\"工具\",\"六角扳手\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n";
    // As this system's Calc hands the lines over (LF) and as Windows does (CR LF).
    for (const QString& lines : {range, QString(range).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))}) {
        // Removing the records file and reopening the window give each line-ending variant its own
        // file and its own empty grid.
        std::filesystem::remove(recordsFile());
        open();
        // 备注 matches no caption and is left out; the comma inside a name never reaches the file.
        QGuiApplication::clipboard()->setText(lines);
        QTest::mouseClick(button("记忆汇入"), Qt::LeftButton);
        ASSERT_EQ(table().rows(), 3);
        // 自订 lands in column 3, so row 2 holds 白色 there.
        EXPECT_EQ(table().cell(1, 3), "白色");
        // Clearing the recorded messages before the save means only the save's own notice is
        // compared.
        settings.ui.clear();
        QTest::mouseClick(button("储存多笔资料"), Qt::LeftButton);
        EXPECT_EQ(settings.ui.messages, std::vector<RecordedMessage>({{MessageIcon::Information, "修改提示",
                                                                       "请注意下列资料：\n第2笔（B-2002）：名称 去除引号、逗号或★"}}));
        EXPECT_EQ(readBytes(recordsFile()), cp936(expected));
    }
}

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the window with a pasted grid
// and with the operations strip open on a row.
TEST_F(ImportWindowGui, Screenshots) {
    // The folder the two screenshots are written to; without it nothing is opened or saved.
    const QString folder = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    open();
    window->showNormal();
    window->setGeometry(0, 0, 900, 560);
    // Twelve rows for ten pasted lines, so two empty rows also show in the picture.
    growTo(12);
    pasteAt(0, 0,
            "A1001\t五金\t螺丝 M3×8\t不锈钢\r\nA1002\t五金\t螺丝 M4×10\t不锈钢\r\nA1003\t五金\t螺母 M3\t镀锌\r\n"
            "B2001\t配件\t垫片 3 mm\t尼龙\r\nB2002\t配件\t弹簧垫圈\t碳钢\r\nC3001\t工具\t六角扳手 2.5\t铬钒钢\r\n"
            "C3002\t工具\t十字螺丝刀\t\r\nD4001\t包装\t纸箱 30×20×15\t瓦楞纸\r\nD4002\t包装\t气泡袋\t\r\n"
            "E5001\t标签\t条码标签 60×40\t铜版纸\r\n");
    // A double click on headings 2 and 3 fits those columns to their longest pasted text before
    // the grab.
    for (const int column : {2, 3}) {
        mouse(grid, QEvent::MouseButtonDblClick, grid->headingRect(column).center(), Qt::LeftButton, Qt::LeftButton);
    }
    // The hover sets the hint for cell (3, 2) so it appears in the first picture.
    hover(grid, cell(3, 2));
    ASSERT_TRUE(window->grab().save(folder + QStringLiteral("/import-window.png")));
    // A right click on the fifth row number opens the operations strip on that row.
    click(grid, grid->rowNumberRect(4).center(), Qt::RightButton);
    SkinButton* up = button("表功能图3");
    // An enter event alone does not set WA_UnderMouse, which is also set below so the button
    // paints as it does under a real pointer.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(up->mapToGlobal(QPoint(10, 10))));
    QApplication::sendEvent(up, &enter);
    up->setAttribute(Qt::WA_UnderMouse, true);  // the lit picture, as under a real pointer
    ASSERT_TRUE(window->grab().save(folder + QStringLiteral("/import-window-operations.png")));
}

}  // namespace
}  // namespace kestrin::importing
