#pragma once
// The barcode management window 条码管理窗: the record list 条码清单 over the barcode records
// file, the filter and the targeted read, the seven input boxes that add, search and modify
// records, the selection tools that move and delete them, the spreadsheet export, the barcode
// preview and its settings, and the date panel. The rules live in the core beside it
// (history_list, record_entry, date_entry, barcode_preview); this class and its panels
// (date_panel, display_panel, preview_settings_panel) show them.
//
// The window announces with signals what other windows do: the notice window's picture after a
// reload, the import window's opening. It is borderless and moves by its background.

#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "management/barcode_preview.h"
#include "management/history_list.h"
#include "management/record_entry.h"
#include "platform/hint_binder.h"
#include "platform/qt_ui.h"
#include "platform/window_drag.h"
#include "storage/barcode_records.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;

namespace kestrin {
class Ui;
}
namespace kestrin::storage {
class SettingsService;
}
namespace kestrin::platform {
class SkinButton;
}

namespace kestrin::management {

class RecordListModel;
class FloatingPanel;
class DatePanel;
class DisplayPanel;
class PreviewSettingsPanel;

using Question = platform::YesNoQuestion;

// The barcode management window 条码管理窗 (its object name).
class ManagementWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLoadInterval = 100;  // 读条码档
    static constexpr int kSlideInterval = 15;  // 功能滑出

    // baseFolder holds 记录资料. The settings and the ui outlive the window; without a question
    // of its own the window asks with a message box. It applies its settings and starts its
    // load timer at once.
    ManagementWindow(storage::SettingsService& settings, Ui& ui, std::filesystem::path baseFolder, Question ask,
                     QWidget* parent = nullptr);
    ~ManagementWindow() override;

    // Starts 读条码档: the list is read again from the file at its tick (as after the import
    // window closes).
    void startReload();

    // --- Public procedures of the window ---
    void 排列历史清单();
    void 载入标签使用量();
    void 条码预览();
    void 重设标签();
    void 调整输入位置();
    // Swaps lines a and b of the file and of the master table; false when the write failed.
    bool 移动库存位置(std::size_t a, std::size_t b);
    void 关闭点选功能();
    void 预设点选功能();

    // --- The user's steps, as the controls take them ---
    void selectListRow(int listRow);
    void editListRow(int listRow);
    void addRecord();
    void storeModification();
    void deleteSelected();
    void moveSelected(bool up);
    void filterRecords();
    void readTargeted();
    void exportToClipboard();
    // 清单列印: the records shown now, printed with a stored design in a window of its own.
    void openListPrint();
    void copyPreview();

    const storage::BarcodeTables& tables() const { return tables_; }
    RecordListModel& listModel() const { return *model_; }
    QPixmap previewPicture() const;
    int thickness() const { return thickness_; }

signals:
    // After a reload that follows an add (1), a delete (2) or a modification (4).
    void noticeRequested(int picture);
    // 多笔按钮: the import window is to open; this window has hidden itself.
    void importRequested();
    // The window closed: the main window comes back.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    void buildList();
    void buildInputArea();
    void buildHeading(std::size_t k);
    void buildBox(std::size_t k);
    void buildSaveButtons();
    void buildDropDowns();
    void buildToolPanel();
    void buildDisplayPanel();
    void buildDatePanel();
    void buildPreview();
    void buildPreviewSettings();
    void applySettings();
    void placeInputs();

    void readRecords();  // 读条码档 tick
    void slideTick();    // 功能滑出 tick
    void slideTools(bool in);
    void boxChanged();
    BoxTexts boxTexts() const;
    void setBoxes(const BoxTexts& boxes);
    void fillBox(std::size_t k, const std::string& text);
    void clearBoxes();
    void whitenBoxes();
    void hidePanels();
    // The list was replaced or its header highlighted: no record is chosen, no preview shown.
    void forgetChosenRecord();
    void showHint(const QString& text);
    void showList(const HistoryList& list);
    void showPreviewAt(int leftTwips, int topTwips);
    void placePreview();
    void drawPreview();
    std::optional<storage::BarcodeColumns> cleanedBoxes();
    storage::BarcodeRecordsFile recordsFile() const;

    bool boxEvent(std::size_t k, QEvent* event);
    bool boxKey(std::size_t k, QKeyEvent* event);
    bool boxMouse(std::size_t k, QEvent* event);
    bool listEvent(QEvent* event);
    bool headingEvent(std::size_t k, QEvent* event);
    bool previewEvent(QEvent* event);
    void openDropDown(std::size_t k);
    void openDatePanel(std::size_t k);
    void openHeadingEditor(std::size_t k);
    void finishHeadingEditor();
    void columnCountChosen(int index);
    void displayChecksChanged();
    void thicknessChosen(int option);
    void storePreviewSwitch();
    ColumnFlags inUse() const { return columnsInUse(lastColumn_); }
    int shown() const { return static_cast<int>(tables_.display.size()); }

    storage::SettingsService& settings_;
    Ui& ui_;
    std::filesystem::path baseFolder_;
    Question ask_;
    platform::HintBinder hints_;

    storage::BarcodeTables tables_;
    ColumnFlags checked_{true, true, true, true, true, true, true};
    ColumnCaptions captions_ = kDefaultCaptions;
    int lastColumn_ = kDefaultLastColumn;
    bool countStored_ = false;  // 标签_数量 held a count above 0 at load
    int selectedDisplay_ = -1;  // the remembered selection: display row and its line
    std::size_t selectedLine_ = 0;
    int pendingNotice_ = 0;
    InputLayout layout_;
    std::optional<std::size_t> litBox_;    // the box under the pointer, in its hover colour
    std::optional<std::size_t> resizing_;  // the box whose width is being dragged
    int resizeAnchor_ = 0;
    bool widthsChanged_ = false;

    int variant_ = 0;
    int thickness_ = 2;
    bool characters_ = true;
    bool previewOn_ = true;
    PreviewPlace previewPlace_;
    PreviewDrag previewDrag_;

    platform::WindowDrag drag_;
    bool slidingIn_ = false;

    QTimer* 读条码档_;
    QTimer* 功能滑出_;
    QListView* 条码清单_ = nullptr;
    RecordListModel* model_ = nullptr;
    platform::SkinButton* 查询筛选_ = nullptr;
    platform::SkinButton* 指定读取_ = nullptr;
    platform::SkinButton* 恢复预设_ = nullptr;
    platform::SkinButton* 关闭_ = nullptr;
    platform::SkinButton* 转至Excel_ = nullptr;
    platform::SkinButton* 多笔按钮_ = nullptr;
    platform::SkinButton* 清单列印_ = nullptr;
    platform::SkinButton* 预览开关_ = nullptr;
    QComboBox* 项目数量_ = nullptr;
    QWidget* 资料输入区_ = nullptr;
    std::array<QLabel*, kColumns> 说明_{};
    std::array<QFrame*, kColumns> 框架_{};
    std::array<QLineEdit*, kColumns> 资料_{};
    QLineEdit* 修改标签_ = nullptr;
    std::size_t editedHeading_ = 1;
    platform::SkinButton* 新增条码_ = nullptr;
    platform::SkinButton* 修改条码_ = nullptr;
    platform::SkinButton* 显示条码_ = nullptr;
    std::array<QListWidget*, 3> 筛选选项_{};  // (1) kinds, (2) names
    FloatingPanel* 点选功能窗_ = nullptr;
    platform::SkinButton* 点选修上_ = nullptr;
    platform::SkinButton* 点选修下_ = nullptr;
    platform::SkinButton* 点选修改_ = nullptr;
    platform::SkinButton* 点选删除_ = nullptr;
    DisplayPanel* 资料显设窗_ = nullptr;
    DatePanel* 日期选设窗_ = nullptr;
    QLabel* 预览图_ = nullptr;
    PreviewSettingsPanel* 显示设定窗_ = nullptr;
    QLabel* 说明提示_ = nullptr;
};

}  // namespace kestrin::management
