#pragma once
// The preview settings panel 显示设定窗: the ratio variant (not stored), the bar thickness in
// pixels per module with its number 粗细度, and 识别字符, the characters under the bars.

#include <QObject>
#include <array>

#include "management/floating_panel.h"

class QLineEdit;

namespace kestrin::platform {
class SkinButton;
}

namespace kestrin::management {

class PreviewSettingsPanel : public FloatingPanel {
    Q_OBJECT
public:
    explicit PreviewSettingsPanel(QWidget* parent = nullptr);

    // Marks the choices: thickness option 1 to 5 and the characters switch.
    void setChoices(int thickness, bool characters);

signals:
    void variantChosen(int variant);
    // On the release of the option (the thickness is then stored).
    void thicknessChosen(int thickness);
    void charactersChosen(bool on);
    void closeRequested();

private:
    std::array<platform::SkinButton*, 6> 条码粗细_{};  // options 1 to 5
    QLineEdit* 粗细度_ = nullptr;
    platform::SkinButton* 识别字符_ = nullptr;
};

}  // namespace kestrin::management
