#pragma once
// The settings window 系统设定: the printer kind (with how to set up a label printer), the
// start-up password, the update option, the maker's web pages and the print-resolution
// calibration. Every choice is written to the settings at the moment it is made; the printer
// kind takes effect at once, the update option at the next start, and saving a password ends
// the program so that the next start asks for it.

#include <QLineEdit>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

#include "platform/hint_binder.h"
#include "platform/print_destination.h"
#include "platform/window_drag.h"
#include "settings/calibration_panel.h"
#include "settings/printer_offset_panel.h"

class QLabel;

namespace kestrin {
class Ui;
}
namespace kestrin::storage {
class SettingsService;
}
namespace kestrin::platform {
class SkinButton;
}

namespace kestrin::settings {

// The password box 密码: focus selects its text, Delete empties it, and the double quote and
// the paste key are refused.
class PasswordBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    // updateOptionAtStart is 更新设定 as the program read it when it started: the option in
    // force. Prints go where destination opens them; printerName names the printer whose
    // offset the window sets. The settings and the ui must outlive the window.
    SettingsWindow(storage::SettingsService& settings, Ui& ui, int updateOptionAtStart,
                   std::function<platform::PrintDestination()> destination, std::function<std::string()> printerName,
                   QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // The user's steps, as the controls take them.
    void choosePrinter(int kind);
    void chooseUpdateOption(int option);
    void chooseWebPage(int page);
    void chooseCheckBeforePrint(bool on);
    void chooseStartEmpty(bool on);
    void 开启网页();
    void 储存();

    PasswordBox* passwordBox() const { return 密码_; }
    platform::SkinButton* saveButton() const { return 储存_; }
    platform::SkinButton* printerOption(int i) const { return 印表选择_[static_cast<std::size_t>(i)]; }
    QWidget* printerPicture(int i) const { return 装置图亮_[static_cast<std::size_t>(i)]; }
    platform::SkinButton* updateOption(int i) const { return 更新设定_[static_cast<std::size_t>(i)]; }
    platform::SkinButton* webPageOption(int i) const { return 网页选择_[static_cast<std::size_t>(i)]; }
    platform::SkinButton* openPageButton() const { return 开启网页_; }
    platform::SkinButton* calibrationButton() const { return 校正列印_; }
    platform::SkinButton* offsetButton() const { return 印表位移_; }
    PrinterOffsetPanel* offsetPanel() const { return 印表位移窗_; }
    platform::SkinButton* guideButton() const { return 设定说明_; }
    QWidget* guidePanel() const { return 设定说明窗_; }
    platform::SkinButton* closeButton() const { return 关闭窗_; }
    platform::SkinButton* checkBeforePrintBox() const { return 列印前检查_; }
    platform::SkinButton* startEmptyBox() const { return 启动空白版面_; }
    QWidget* updatePanel() const { return 更新功能_; }
    QWidget* webPagePanel() const { return 网站开启窗_; }
    CalibrationPanel* calibration() const { return 解析修说窗_; }
    int animationFrame() const { return frame_; }

signals:
    // The window is closing: whoever hid for it shows again.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPasswordPanel();
    void buildUpdatePanel(int updateOption);
    void buildWebPagePanel();
    void buildPrinterPanel();
    void buildGuidePanel();
    // The calibration, offset and guide panels take the same place: one shows at a time.
    void hideSidePanels();
    void buildFrameControls();
    void buildCheckBox();
    void chooseFlag(platform::SkinButton& box, std::string_view key, bool on, bool stored);
    void passwordChanged(const QString& text);
    void enableSave();
    void animate();

    storage::SettingsService& settings_;
    Ui& ui_;
    platform::HintBinder hints_;
    bool passwordHeld_ = false;
    std::string heldPassword_;  // the stored form the program started with

    QWidget* 动画图形_ = nullptr;
    QWidget* 密码功能_ = nullptr;
    QWidget* 更新功能_ = nullptr;
    QWidget* 网站开启窗_ = nullptr;
    QWidget* 印表装置区_ = nullptr;
    PasswordBox* 密码_ = nullptr;
    platform::SkinButton* 储存_ = nullptr;
    std::array<platform::SkinButton*, 3> 更新设定_{};
    std::array<platform::SkinButton*, 3> 网页选择_{};
    platform::SkinButton* 开启网页_ = nullptr;
    std::array<platform::SkinButton*, 2> 印表选择_{};
    std::array<QWidget*, 2> 装置图亮_{};
    platform::SkinButton* 校正列印_ = nullptr;
    platform::SkinButton* 印表位移_ = nullptr;
    PrinterOffsetPanel* 印表位移窗_ = nullptr;
    platform::SkinButton* 设定说明_ = nullptr;
    QWidget* 设定说明窗_ = nullptr;
    std::function<std::string()> printerName_;
    platform::SkinButton* 关闭窗_ = nullptr;
    platform::SkinButton* 列印前检查_ = nullptr;
    platform::SkinButton* 启动空白版面_ = nullptr;
    QLabel* 说明提示_ = nullptr;
    CalibrationPanel* 解析修说窗_ = nullptr;

    QTimer 动画播放_;
    int animationCounter_ = 0;
    int frame_ = 0;
    platform::WindowDrag drag_;
};

}  // namespace kestrin::settings
