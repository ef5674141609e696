#pragma once
// The explanation panel 解析修说窗 of the settings window: the coarse and fine calibration codes
// 解析设定 and 进阶解析, the fine test print 进阶列印, and beside the nine sample pictures
// 状态图 the arrow 设定箭头 that slides to the sample of the chosen coarse code. The test
// pages go through the print path the window's prints use; the chosen code becomes the print
// resolution at once, for every label on screen and on paper.

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

#include "platform/print_destination.h"

class QComboBox;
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

// A Yes/No question with a warning icon: true for Yes.
using PrintQuestion = std::function<bool(std::string_view title, std::string_view text)>;

class CalibrationPanel : public QWidget {
    Q_OBJECT
public:
    CalibrationPanel(storage::SettingsService& settings, Ui& ui, std::function<platform::PrintDestination()> destination,
                     PrintQuestion ask, QWidget* parent = nullptr);

    // As the settings window opens: the fine list filled with "B78" shown, both codes computed
    // from the resolution; a resolution of no coarse code shows the fine list at once.
    void prepare();
    // 校正列印: asks, prints the coarse page, and shows the panel in front whatever the answer.
    void 校正列印();
    // 进阶列印: asks, prints the fine pages, and puts the fine list in the button's place.
    void 进阶列印();
    void 计算解析设定();
    void 计算进阶解析();
    void 移动条码位置(int coarseIndex);
    // The user's choice in 解析设定 or 进阶解析.
    void chooseCoarse(const QString& code);
    void chooseFine(const QString& code);
    // Where the resolution of the default printer comes from (0: it does not say); asked as the
    // window opens.
    void setPrinterDpiSource(std::function<int()> source) { printerDpi_ = std::move(source); }
    // 采用建议: stores the printer's own dot, 1440/dpi, as the print resolution.
    void takeSuggestion();

    QComboBox* coarseBox() const { return 解析设定_; }
    QComboBox* fineBox() const { return 进阶解析_; }
    platform::SkinButton* finePrintButton() const { return 进阶列印_; }
    platform::SkinButton* closeButton() const { return 关闭校正_; }
    QWidget* arrow() const { return 设定箭头_; }
    QLabel* suggestionLine() const { return 建议解析_; }
    platform::SkinButton* suggestionButton() const { return 采用建议_; }
    QWidget* sample(int i) const { return 状态图_[static_cast<std::size_t>(i - 1)]; }
    // The strip picture sample i (1..9) shows.
    int sampleStrip(int i) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void moveArrow();
    bool print(bool fine);
    void showSuggestion();

    storage::SettingsService& settings_;
    Ui& ui_;
    std::function<platform::PrintDestination()> destination_;
    PrintQuestion ask_;
    QComboBox* 解析设定_ = nullptr;
    QComboBox* 进阶解析_ = nullptr;
    platform::SkinButton* 进阶列印_ = nullptr;
    platform::SkinButton* 关闭校正_ = nullptr;
    QWidget* 设定箭头_ = nullptr;
    QLabel* 建议解析_ = nullptr;
    platform::SkinButton* 采用建议_ = nullptr;
    std::function<int()> printerDpi_ = platform::defaultPrinterDpi;
    int dpi_ = 0;
    std::array<QWidget*, 9> 状态图_{};
    QTimer 移动指标_;
    int arrowTop_ = 0;     // twips in the panel
    int arrowTarget_ = 0;
};

}  // namespace kestrin::settings
