#pragma once
// The printer offset panel 印表位移窗 of the settings window: the offset of the default printer
// in millimetres, stored at every change, and a test page whose rulers and cross show how far
// the printer is off; and whether the printer takes ZPL directly (a label printer on a raw
// queue).

#include <QWidget>
#include <functional>
#include <string>

#include "platform/print_destination.h"
#include "settings/calibration_panel.h"

class QCheckBox;
class QDoubleSpinBox;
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

class PrinterOffsetPanel : public QWidget {
    Q_OBJECT
public:
    PrinterOffsetPanel(storage::SettingsService& settings, Ui& ui, std::function<platform::PrintDestination()> destination,
                       PrintQuestion ask, QWidget* parent = nullptr);

    // Shows the panel for this printer (empty: there is none, and nothing can be set).
    void openFor(const std::string& printerName);
    void 列印测试页();

    QDoubleSpinBox* horizontalBox() const { return 左右位移_; }
    QDoubleSpinBox* verticalBox() const { return 上下位移_; }
    platform::SkinButton* testPageButton() const { return 测试页_; }
    QCheckBox* takesZplBox() const { return zpl直送_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void store();
    void storeTakesZpl();

    storage::SettingsService& settings_;
    Ui& ui_;
    std::function<platform::PrintDestination()> destination_;
    PrintQuestion ask_;
    std::string printer_;
    QLabel* printerLabel_ = nullptr;
    QDoubleSpinBox* 左右位移_ = nullptr;
    QDoubleSpinBox* 上下位移_ = nullptr;
    platform::SkinButton* 测试页_ = nullptr;
    QCheckBox* zpl直送_ = nullptr;
    bool filling_ = false;
};

}  // namespace kestrin::settings
