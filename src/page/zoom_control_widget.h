#pragma once
// The zoom control of the professional view's paper, at the right of the window's status line:
// 缩小 (a step out), the percentage shown now, which opens the list of choices (整页, 页宽,
// 50 % to 400 %), and 放大 (a step in).

#include <QWidget>

#include "page/zoom.h"

class QMenu;

namespace kestrin::platform {
class HintBinder;
class SkinButton;
}  // namespace kestrin::platform

namespace kestrin::page {

class ZoomControl : public QWidget {
    Q_OBJECT
public:
    ZoomControl(platform::HintBinder& hints, QWidget* parent);

    // Shows the percentage the paper is shown at now.
    void display(int percent);
    platform::SkinButton* button(int step) const;  // -1 缩小, 0 缩放比例, 1 放大
    QMenu* choices() const { return choices_; }

signals:
    // A step in (1) or out (-1).
    void stepped(int direction);
    // An entry of the list: fit (ZoomFit as a number) and, with no fit, the percentage.
    void chosen(int fit, int percent);

private:
    void addChoice(const ZoomChoice& choice);

    platform::SkinButton* 缩小_ = nullptr;
    platform::SkinButton* 缩放比例_ = nullptr;
    platform::SkinButton* 放大_ = nullptr;
    QMenu* choices_ = nullptr;
};

}  // namespace kestrin::page
