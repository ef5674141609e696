#include "management/floating_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/skin.h"

namespace kestrin::management {

void FloatingPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    platform::skin::paintPanel(p, rect());
}

void FloatingPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) grab_ = event->position().toPoint();
}

void FloatingPanel::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(pos() + event->position().toPoint() - grab_);
}

}  // namespace kestrin::management
