#pragma once
// A floating panel of the management window: the skin's panel frame, moved by dragging its
// background with the left button.

#include <QWidget>

#include "platform/window_drag.h"

namespace kestrin::management {

class FloatingPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    platform::WindowDrag drag_;
};

}  // namespace kestrin::management
