/*
 * Lets a panel be dragged by its background and keeps a floating panel inside its host window.
 * dragByBackground attaches a BackgroundDrag, owned by the panel, that passes left presses, moves
 * and releases to a WindowDrag. placeInsideHost marks the panel as floating and moves it inside
 * the host's area, kept clear of the frame.
 */
#include "platform/panel_drag.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include "common/placement.h"
#include "platform/screen_units.h"
#include "platform/window_drag.h"

namespace kestrin::platform {
namespace {

// Clear of the window's frame line.
constexpr int kPanelInset = 60;

class BackgroundDrag : public QObject {
public:
    explicit BackgroundDrag(QWidget& panel) : QObject(&panel), panel_(panel) { panel.installEventFilter(this); }

    // Only the panel's own mouse events arrive here, so a press on a child control is left to that
    // control.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &panel_) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) return false;
            drag_.press(panel_, *press);
            // Consuming the press keeps the panel from handling it too.
            return true;
        }
        case QEvent::MouseMove:
            return drag_.follow(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            drag_.release();
            // The release is not consumed, so the panel still receives it after the drag ends.
            return false;
        default:
            return false;
        }
    }

private:
    QWidget& panel_;
    WindowDrag drag_;
};

}  // namespace

// The filter needs no keeper: its parent, the panel, deletes it.
void dragByBackground(QWidget& panel) { new BackgroundDrag(panel); }

void placeInsideHost(QWidget& panel, QPoint topLeft) {
    panel.setProperty(kFloatingPanel, true);
    const QWidget* host = panel.parentWidget();
    // A top-level panel, or one without a host, is moved exactly where asked.
    if (host == nullptr || panel.isWindow()) {
        panel.move(topLeft);
        return;
    }
    const int inset = toPixels(kPanelInset);
    // The bounds are the host's rectangle shrunk by the inset on every side.
    const Box placed = keepInside({topLeft.x(), topLeft.y(), panel.width(), panel.height()},
                                  {inset, inset, host->width() - 2 * inset, host->height() - 2 * inset});
    panel.move(placed.left, placed.top);
}

}  // namespace kestrin::platform
