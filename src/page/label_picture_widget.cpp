#include "page/label_picture_widget.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "document/label_drawing.h"
#include "page/label_items_accessible_widget.h"
#include "engine/barcode_drawing.h"
#include "platform/painter_surface.h"
#include "platform/qt_ui.h"
#include "platform/skin.h"

namespace kestrin::page {
namespace {

constexpr int kHandlePixels = 12;
// A whole drag of the handle is one step of the undo.
constexpr std::string_view kHandleDrag = "handle drag";

// The display list measures text as the screen will draw it: the label's font in twips.
Fixed4 screenTextWidth(const Font& font, std::string_view utf8) {
    const QFontMetricsF metrics(platform::toQFont(font));
    return Fixed4::fromRaw(std::llround(metrics.horizontalAdvance(platform::toQString(utf8)) * Fixed4::kScale));
}

}  // namespace

BarOriginHandle::BarOriginHandle(LabelPicture& picture) : QWidget(&picture), picture_(picture) {
    setObjectName(QStringLiteral("移动指标%1").arg(picture.index()));
    setFixedSize(kHandlePixels, kHandlePixels);
    setCursor(Qt::SizeAllCursor);
    hide();
}

void BarOriginHandle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    platform::skin::paintHandle(p, rect(), lit_);
}

void BarOriginHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Twips down = picture_.twipsAt(event->position());
    downX_ = down.x;
    downY_ = down.y;
}

void BarOriginHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    // The handle moves under the pointer, so the pointer stays near where it went down in the
    // handle's own coordinates and each step is measured from there.
    const Twips at = picture_.twipsAt(event->position());
    picture_.doc().editLabel(
        picture_.index(),
        [&](document::Label& label) { engine::dragHandle(label, label.width, label.height, downX_, downY_, at.x, at.y); },
        kHandleDrag);
}

void BarOriginHandle::mouseReleaseEvent(QMouseEvent*) { picture_.doc().endMerge(); }

void BarOriginHandle::enterEvent(QEnterEvent* event) {
    lit_ = true;
    update();
    QWidget::enterEvent(event);
}

void BarOriginHandle::leaveEvent(QEvent* event) {
    lit_ = false;
    update();
    QWidget::leaveEvent(event);
}

LabelPicture::LabelPicture(int index, document::Document& doc, ResolutionSource resolution, QWidget* parent)
    : QWidget(parent), index_(index), doc_(doc), resolution_(std::move(resolution)), display_(screenTextWidth),
      handle_(new BarOriginHandle(*this)) {
    setObjectName(QStringLiteral("条码签%1").arg(index));
    // A label is reached by Tab like any control (the window's keys act on the one focused);
    // the preview of the stored formats list is no label to act on.
    if (index != document::kPreviewLabel) setFocusPolicy(Qt::TabFocus);
    installLabelItemsAccessibility();
    if (doc.exists(index)) {
        setFixedSize(zoom_.toPixels(doc.label(index).width), zoom_.toPixels(doc.label(index).height));
    }
}

void LabelPicture::setZoom(ZoomScale zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    绘制条码();
}

Twips LabelPicture::twipsAt(QPointF pixels) const { return {zoom_.toTwips(pixels.x()), zoom_.toTwips(pixels.y())}; }

void LabelPicture::绘制条码() {
    if (!doc_.exists(index_)) return;
    const document::Label& label = doc_.label(index_);
    setFixedSize(zoom_.toPixels(label.width), zoom_.toPixels(label.height));
    display_.clear();
    document::drawLabel(display_, label, document::LabelMedium::Screen, resolution_(), 0, 0, zoom_.pixelTwips());
    handle_->move(zoom_.toPixels(label.handleLeft), zoom_.toPixels(label.handleTop));
    handle_->setVisible(label.handleShown && !label.data.empty());
    update();
    emit drawn(index_);
}

void LabelPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Bars of whole pixels lie on pixel edges and stay sharp; bars narrower than a pixel (a
    // small zoom) show grey rather than vanish or double.
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(zoom_.pixelsPerTwip(), zoom_.pixelsPerTwip());
    platform::PainterSurface surface(p, zoom_.pixelTwips());
    display_.replay(surface);
    if (hasFocus()) {
        // Light, so that it is never taken for a frame of the label, which would print.
        p.resetTransform();
        platform::skin::paintFocusRing(p, rect(), platform::skin::kInnerBlue);
    }
}

void LabelPicture::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void LabelPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked(index_);
    }
    pressed_ = false;
}

}  // namespace kestrin::page
