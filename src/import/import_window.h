#pragma once
// The import window 汇入视窗: a borderless window around the grid 新增载入区 where many barcode
// records are typed, pasted at the current cell or brought in from a spreadsheet range, then
// checked and appended to 条码档.zip one record per row. The grid's rules are the core's
// (import_table.h, grid_layout.h); this window wires its buttons, popups, scroll bars, hint lines
// and frame to them.
//
// Whoever opens the window owns it: it announces closed() once it has stored 汇入视窗大小 (the
// management window then shows itself and reloads its list) and noticeRequested(1) after a
// save (the notice window confirms it). A new import starts with a new window.

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <vector>

#include "import/import_grid_widget.h"
#include "import/import_table.h"
#include "platform/hint_binder.h"
#include "platform/qt_ui.h"
#include "platform/skin_button.h"
#include "platform/window_drag.h"
#include "storage/settings_keys.h"

class QLabel;
class QScrollBar;

namespace kestrin {
class Ui;
}
namespace kestrin::storage {
class SettingsService;
}

namespace kestrin::importing {

class ImportWindow : public QWidget {
    Q_OBJECT
public:
    // Reads 标签_数量, 标签A and 汇入视窗大小 from the settings; appends to 记录资料/条码档.zip
    // under dataFolder. The settings and the ui must outlive the window.
    ImportWindow(storage::SettingsService& settings, Ui& ui, std::filesystem::path dataFolder,
                 QWidget* parent = nullptr);
    ~ImportWindow() override;

    // --- Public procedures of the window ---
    void 绘制表格();
    void 视窗底图排列();
    void 卷轴使用分析();

    // --- What the controls do ---
    void pasteAtCurrentCell();  // the paste menu 贴上
    void importSpreadsheet();   // 记忆汇入
    void clearAll();            // 全选图
    void save();                // 储存多笔资料
    // The operations strip 表格功能窗 for a row number or a heading (at a point of the grid).
    void openRowStrip(int row);
    void openColumnStrip(int column, QPoint at);

    const ImportTable& table() const { return table_; }
    ImportGrid* grid() const { return grid_; }
    QWidget* operationsStrip() const { return strip_; }
    platform::SkinButton* pasteMenu() const { return pasteMenu_; }
    // The value closing stores under 汇入视窗大小.
    storage::ImportWindowSize sizeToStore() const;
    // Closing with rows not yet saved asks this first (true: close and drop them); a Yes/No
    // message box unless a test answers.
    void setDiscardQuestion(platform::YesNoQuestion ask);

signals:
    void closed();
    void noticeRequested(int picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitleStrip();
    void buildToolbar();
    void buildPopups();
    void placeAtOpening();
    void hidePopups();
    void performEntry(Operation operation);
    void showStrip(QPoint at);
    QPoint insideWindow(QPoint at, QSize size) const;
    void placeToolbar(int x, int y);
    void showHint(const QString& text);
    void scrolled();
    bool holdsUnsavedRows() const;

    storage::SettingsService& settings_;
    Ui& ui_;
    std::filesystem::path dataFolder_;
    ImportTable table_;
    platform::HintBinder hints_;
    ImportGrid* grid_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;    // 卷轴上下
    QScrollBar* horizontalBar_ = nullptr;  // 卷轴左右
    QLabel* 说明提示_ = nullptr;
    QLabel* 说明提示2_ = nullptr;
    platform::SkinButton* 记忆汇入_ = nullptr;
    platform::SkinButton* 储存多笔资料_ = nullptr;
    platform::SkinButton* 全选图_ = nullptr;
    platform::SkinButton* 视窗按钮0_ = nullptr;
    platform::SkinButton* 视窗按钮1_ = nullptr;
    platform::SkinButton* 关闭功能_ = nullptr;
    platform::SkinButton* pasteMenu_ = nullptr;  // 贴上
    QWidget* strip_ = nullptr;                    // 表格功能窗
    std::array<platform::SkinButton*, 6> entries_{};  // 表功能图1 .. 表功能图6
    Mark stripMark_ = Mark::Row;
    int stripIndex_ = 0;
    QTimer 排列视窗位置_;
    bool sizing_ = false;
    platform::WindowDrag drag_;
    QPoint resizeRemembered_;  // twips
    platform::YesNoQuestion askToDiscard_;
};

}  // namespace kestrin::importing
