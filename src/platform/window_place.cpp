/*
 * Converts Qt screen geometry to Box values and fits windows onto those areas through
 * fitToScreens. Centring a new window on its opener and restoring a shown window's place both end
 * with that fit. PlaceKeeper is an event filter owned by the window it watches: it records the
 * position on Hide and puts it back on Show, so keepPlaceWhileHidden is called once per window.
 */
#include "platform/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kestrin::platform {
namespace {

Box toBox(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous events come from the window system and are passed over; the filter never
        // consumes an event, so the window still handles every one.
        if (watched != &window_ || event->spontaneous()) return false;
        if (event->type() == QEvent::Hide) {
            place_ = window_.pos();
            known_ = true;
        } else if (event->type() == QEvent::Show && known_) {
            // Set on the native window whatever Qt thinks of the place: only a place given
            // this way is passed to the window manager as the program's own.
            if (QWindow* native = window_.windowHandle()) native->setFramePosition(place_);
            else window_.move(place_);
            fitOnScreens(window_);
        }
        return false;
    }

private:
    QWidget& window_;
    QPoint place_;
    bool known_ = false;
};

}  // namespace

std::vector<Box> screenAreas() {
    std::vector<Box> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas.push_back(toBox(primary->availableGeometry()));
    // The primary screen was pushed first and is skipped here, so it appears once and first
    // wherever screens() lists it.
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) areas.push_back(toBox(screen->availableGeometry()));
    }
    return areas;
}

void fitOnScreens(QWidget& window) {
    const Box now = toBox(window.geometry());
    const Box fitted = fitToScreens(now, screenAreas());
    // An unchanged box sets nothing, so a window already on the screens is left alone.
    if (fitted == now) return;
    window.setGeometry(fitted.left, fitted.top, fitted.width, fitted.height);
}

void centreOn(QWidget& window, const QWidget& opener) {
    QRect g = window.geometry();
    // Only the position changes here; the window keeps its size until fitOnScreens shifts or
    // shrinks it.
    g.moveCenter(opener.geometry().center());
    window.move(g.topLeft());
    fitOnScreens(window);
}

// The keeper is parented to the window and lives as long as it does.
void keepPlaceWhileHidden(QWidget& window) { new PlaceKeeper(window); }

}  // namespace kestrin::platform
