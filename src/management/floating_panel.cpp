/*
 * Paints the skin's panel frame over the whole widget and passes each mouse press and move to its
 * WindowDrag, which moves the panel.
 */
#include "management/floating_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/skin.h"

namespace kestrin::management {

void FloatingPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    platform::skin::paintPanel(p, rect());
}

void FloatingPanel::mousePressEvent(QMouseEvent* event) { drag_.press(*this, *event); }

void FloatingPanel::mouseMoveEvent(QMouseEvent* event) { drag_.follow(*event); }

}  // namespace kestrin::management
