#pragma once
// The date panel 日期选设窗: year, month and day boxes and the quick labels "今天" and "昨天",
// writing a date text into the input box it was opened for. The rules are in date_entry.

#include <QObject>
#include <array>

#include "management/floating_panel.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kestrin::management {

class DatePanel : public FloatingPanel {
    Q_OBJECT
public:
    explicit DatePanel(QWidget* parent = nullptr);

    // Shows the panel at `at` (its parent's pixels) for the box, the day not yet chosen.
    void openFor(QLineEdit* box, QPoint at);
    // `天数查询`: the days of the chosen year and month; a chosen day stays while still valid.
    void 天数查询();

signals:
    // 关闭显窗: the window's floating panels are to close.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseDay();
    void write(const QString& text, bool close);
    void quickChosen(std::size_t which);

    std::array<QComboBox*, 3> 日期选_{};
    std::array<QLabel*, 2> 快选日期_{};
    QLineEdit* box_ = nullptr;
};

}  // namespace kestrin::management
