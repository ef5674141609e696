#pragma once
// The press-and-drag that moves our borderless windows and floating panels by their background.
// A top-level window is handed to the window system (QWindow::startSystemMove), the one way a
// Wayland compositor lets a client's window move and the way an X11 window manager moves it
// with its own snapping and limits. Only where the platform refuses that, and for panels that
// float inside a window, does the drag follow the pointer with move().

#include <QPoint>
#include <Qt>

class QMouseEvent;
class QWidget;

namespace kestrin::platform {

class WindowDrag {
public:
    // The left button went down on the background of `moved` (a window, or a panel inside one,
    // which then must be the widget the events come to). Other buttons are ignored.
    void press(QWidget& moved, const QMouseEvent& event);
    // The pointer moved with the button held: the first move hands a window to the window
    // system; after that, or when it refused, the widget follows the pointer. Returns whether
    // the move was the drag's. `local` is in the pressed widget's pixels, `global` on the screen.
    bool follow(QPoint local, QPoint global, Qt::MouseButtons buttons);
    bool follow(const QMouseEvent& event);
    void release() { moved_ = nullptr; }

private:
    QWidget* moved_ = nullptr;  // set from the press until the drag ends or the window system takes it
    bool askedWindowSystem_ = false;
    QPoint grab_;               // a window: pointer minus corner, on the screen; a panel: the press in it
};

}  // namespace kestrin::platform
