#include "platform/window_drag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace kestrin::platform {
namespace {

bool windowSystemMoves(QWidget& moved) {
    if (!moved.isWindow()) return false;
    QWindow* handle = moved.windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

}  // namespace

void WindowDrag::press(QWidget& moved, const QMouseEvent& event) {
    moved_ = event.button() == Qt::LeftButton ? &moved : nullptr;
    askedWindowSystem_ = false;
    grab_ = moved.isWindow() ? event.globalPosition().toPoint() - moved.pos() : event.position().toPoint();
}

bool WindowDrag::follow(QPoint local, QPoint global, Qt::MouseButtons buttons) {
    if (moved_ == nullptr || !(buttons & Qt::LeftButton)) return false;
    // A panel's own pixels move with it, so its press point stays under the pointer.
    moved_->move(moved_->isWindow() ? global - grab_ : moved_->pos() + local - grab_);
    // Handed over at the first move, not at the press: a window system that starts its move
    // after a plain click's release has gone carries the window with the pointer until the
    // next click. The window system moves on from where the window and the pointer are now,
    // so the step above is kept where it is allowed (X11).
    if (!askedWindowSystem_) {
        askedWindowSystem_ = true;
        if (windowSystemMoves(*moved_)) moved_ = nullptr;
    }
    return true;
}

bool WindowDrag::follow(const QMouseEvent& event) {
    return follow(event.position().toPoint(), event.globalPosition().toPoint(), event.buttons());
}

}  // namespace kestrin::platform
