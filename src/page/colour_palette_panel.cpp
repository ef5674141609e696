/*
 * Paints the colour swatch buttons and the floating palette, and turns a release on the palette
 * into a picked colour. The palette's picture is built once at construction and serves both
 * painting and the colour lookup. openAt stores the mode that picked later reports. Press and move
 * feed the window drag; a release ends the drag, then either hides the palette in the close zone
 * or emits the colour under the pointer.
 */
#include "page/colour_palette_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/painter_surface.h"
#include "platform/panel_drag.h"
#include "platform/screen_units.h"
#include "platform/skin.h"

namespace kestrin::page {
namespace {

using platform::toPixels;
using platform::toTwips;

// The close zone in the palette's pixels: the pixels whose twips lie inside it.
QRect closeZonePixels() {
    // Integer division rounds down, so adding one starts the zone at the first whole pixel past
    // kPaletteCloseLeft, matching the strict test in inPaletteCloseZone.
    const int left = kPaletteCloseLeft / platform::kTwipsPerPixel + 1;
    return {left, 0, toPixels(kPaletteWidth) - left, toPixels(kPaletteCloseBottom)};
}

}  // namespace

ColourSwatch::ColourSwatch(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void ColourSwatch::setColour(Rgb colour) {
    // An unchanged colour skips the repaint.
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The swatch is drawn two pixels in from each edge, and highlighted while the pointer is over
    // it.
    platform::skin::paintSwatch(p, QRectF(rect()).adjusted(2, 2, -2, -2), platform::toQColor(colour_), lit_);
}

void ColourSwatch::enterEvent(QEnterEvent* event) {
    lit_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ColourSwatch::leaveEvent(QEvent* event) {
    lit_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

ColourPalette::ColourPalette(QWidget* host) : QWidget(host) {
    setObjectName(QStringLiteral("色彩选项"));
    setAccessibleName(QStringLiteral("色彩选项"));
    setFixedSize(toPixels(kPaletteWidth), toPixels(kPaletteHeight));
    picture_ = platform::skin::palettePicture(size(), closeZonePixels());
    setCursor(Qt::CrossCursor);
    hide();
}

void ColourPalette::openAt(PaletteMode mode, QPoint topLeft) {
    mode_ = mode;
    platform::placeInsideHost(*this, topLeft);
    show();
    raise();
}

Rgb ColourPalette::colourAt(QPoint at) const {
    // Clamped so that a release dragged past the edge reads the nearest edge pixel, e.g. (-5, 40)
    // reads (0, 40).
    const QPoint inside(std::clamp(at.x(), 0, picture_.width() - 1), std::clamp(at.y(), 0, picture_.height() - 1));
    const QColor c = picture_.pixelColor(inside);
    return rgb(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()), static_cast<unsigned>(c.blue()));
}

void ColourPalette::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    p.setPen(platform::skin::kFrameBlue);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Dragged by the left button like every floating panel; the release still picks.
void ColourPalette::mousePressEvent(QMouseEvent* event) { drag_.press(*this, *event); }

void ColourPalette::mouseMoveEvent(QMouseEvent* event) { drag_.follow(*event); }

void ColourPalette::mouseReleaseEvent(QMouseEvent* event) {
    drag_.release();
    const QPoint at = event->position().toPoint();
    // The close zone is defined in twips, so the pixel point is converted first.
    if (inPaletteCloseZone({toTwips(at.x()), toTwips(at.y())})) {
        hide();
        return;
    }
    emit picked(mode_, colourAt(at));
}

}  // namespace kestrin::page
