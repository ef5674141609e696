/*
 * Paints the alignment window's picture of six A4 sheets, and the chosen sheet's outlines on the
 * paper. AlignmentWindow lays one see-through AlignmentThumbnail over each sheet's zone. A click
 * emits chosen with the layout number and closes the window, and offerStock adds one more button
 * that emits stockChosen. AlignmentReference is a child of the paper that ignores the mouse and
 * paints either stock outlines or a layout's outlines at offset_. Its handle is a separate child
 * of the paper, run through the reference's event filter, which turns drags into offsets and
 * stores the offset on release.
 */
#include "shell/alignment_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "page/paper_sheet_view.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "storage/settings_keys.h"
#include "storage/settings_service.h"

namespace kestrin::shell {
namespace {

namespace skin = platform::skin;
using platform::toPixels;
using platform::toQString;

constexpr int kA4Width = 11906;  // twips
constexpr int kA4Height = 16838;
constexpr int kHandleSize = 16;  // pixels
const QColor kOutline{0, 150, 200};
constexpr int kStockButtonWidth = 200;  // pixels

// Converts a zone from twips to a pixel rectangle, taking width and height from the zone's
// right-minus-left and bottom-minus-top.
QRect zoneRect(int index) {
    const AlignmentZone z = alignmentZone(index);
    return {toPixels(z.left), toPixels(z.top), toPixels(z.right - z.left), toPixels(z.bottom - z.top)};
}

// One sheet of the window's picture: an A4 page in its zone with its labels to scale, and a
// card naming the layout and its label size.
void paintSheet(QPainter& p, const QRect& zone, const AlignmentLayout& layout) {
    // Pixels per twip that fit the whole page in the zone: the full width, or the height less 2
    // pixels above and 2 below, whichever is tighter.
    const double scale = std::min(zone.width() / double(kA4Width), (zone.height() - 4) / double(kA4Height));
    const QRectF page(zone.center().x() - kA4Width * scale / 2, zone.top() + 2, kA4Width * scale, kA4Height * scale);
    // The shadow goes first, 2 pixels down and right, so that the page covers all of it except one
    // edge strip.
    p.fillRect(page.translated(2, 2), QColor(0, 0, 0, 30));
    p.fillRect(page, Qt::white);
    p.setPen(QPen(skin::kRestLine, 1));
    p.drawRect(page);
    // The picture draws every sheet at its default offset, not at the offset stored for it.
    const QPointF origin = page.topLeft() + QPointF(layout.defaultOffset.left * scale, layout.defaultOffset.top * scale);
    paintAlignmentOutlines(p, layout, origin, scale);
    // The card is 124 × 48 pixels and centred on the page: the number is drawn in its top 26
    // pixels and the size text in the 22 below.
    const QRectF card(page.center().x() - 62, page.center().y() - 24, 124, 48);
    p.setPen(QPen(skin::kFrameBlue, 1));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(card, 6, 6);
    p.setPen(skin::kFrameBlue);
    p.setFont(skin::captionFont(18, true));
    p.drawText(card.adjusted(0, 2, 0, -20), Qt::AlignCenter, QString::number(layout.number));
    p.setPen(QColor(20, 24, 40));
    p.setFont(skin::captionFont(11));
    p.drawText(card.adjusted(0, 26, 0, -2), Qt::AlignCenter, toQString(layout.sizeText));
}

}  // namespace

// save and restore leave the caller's pen, brush and hints as they were. A pen of width 0 draws
// one-pixel lines at any scale. The labels abut: the label in column c and row r starts at c ×
// labelWidth and r × labelHeight, so layout 24 draws 3 × 8 = 24 rectangles.
void paintAlignmentOutlines(QPainter& p, const AlignmentLayout& layout, QPointF origin, double scale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kOutline, 0));
    p.setBrush(Qt::NoBrush);
    for (int c = 0; c < layout.columns; ++c) {
        for (int r = 0; r < layout.rows; ++r) {
            p.drawRect(QRectF(origin.x() + c * layout.labelWidth * scale, origin.y() + r * layout.labelHeight * scale,
                              layout.labelWidth * scale, layout.labelHeight * scale));
        }
    }
    p.restore();
}

// --- Thumbnails ---

AlignmentThumbnail::AlignmentThumbnail(const AlignmentLayout& layout, QWidget* parent) : QAbstractButton(parent) {
    // AlignmentWindow::thumbnail finds a thumbnail by this name, so the name must stay 格数 followed
    // by the number.
    setObjectName(QStringLiteral("格数%1").arg(layout.number));
    setAccessibleName(toQString(alignmentLayoutName(layout)));
    // Without WA_Hover no HoverEnter or HoverLeave arrives, and event() could not repaint when
    // lit() changes.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches each sheet, and keyboard focus lights it just as the pointer does.
    setFocusPolicy(Qt::TabFocus);
}

bool AlignmentThumbnail::lit() const { return underMouse() || hasFocus(); }

void AlignmentThumbnail::paintEvent(QPaintEvent*) {
    // Painting nothing lets the window's own picture of the sheet show through the button.
    if (!lit()) return;  // hidden: the picture behind shows the sheet
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(skin::kFrameBlue, 3));
    // The fill is darker while the button is held down.
    p.setBrush(QColor(0, 48, 166, isDown() ? 60 : 28));
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
}

bool AlignmentThumbnail::event(QEvent* e) {
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(e);
}

// --- Window ---

AlignmentWindow::AlignmentWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("对齐视窗"));
    setWindowTitle(QStringLiteral("Kestrin 标签对齐"));
    setWindowIcon(skin::appIcon());
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(toPixels(kAlignmentWindowWidth), toPixels(kAlignmentWindowHeight));
    for (int i = 0; i < kAlignmentLayoutCount; ++i) {
        const AlignmentLayout& layout = alignmentLayouts()[static_cast<std::size_t>(i)];
        auto* thumbnail = new AlignmentThumbnail(layout, this);
        thumbnail->setGeometry(zoneRect(i));
        // The number is captured by value. chosen is emitted before close(), so receivers act
        // while the window is still open, and close() then leads to closeEvent and closed.
        connect(thumbnail, &QAbstractButton::clicked, this, [this, n = layout.number] {
            emit chosen(n);
            close();
        });
        格数_[static_cast<std::size_t>(i)] = thumbnail;
    }
    // Not in the sheet picture of old: without it only a choice would let the user out.
    关闭窗_ = new platform::SkinButton(skin::Glyph::Close, platform::SkinButton::Kind::Push, this);
    关闭窗_->setObjectName(QStringLiteral("关闭窗"));
    关闭窗_->setAccessibleName(QStringLiteral("关闭 标签对齐"));
    // A 24-pixel square, 4 pixels from the top and 6 from the right edge.
    关闭窗_->setGeometry(width() - 30, 4, 24, 24);
    connect(关闭窗_, &QAbstractButton::clicked, this, &QWidget::close);
}

// Matches by object name, so a number that is not in the table gives nullptr.
AlignmentThumbnail* AlignmentWindow::thumbnail(int layout) const {
    for (AlignmentThumbnail* t : 格数_) {
        if (t->objectName() == QStringLiteral("格数%1").arg(layout)) return t;
    }
    return nullptr;
}

void AlignmentWindow::offerStock(const QString& name) {
    // Only one stock button exists: each call deletes the one before. On the first call the
    // pointer is null, and deleting it does nothing.
    delete stockButton_;
    stockButton_ = new platform::SkinButton(platform::SkinButton::Kind::Push, QStringLiteral("标签纸 ") + name, this);
    stockButton_->setObjectName(QStringLiteral("labelStockReference"));
    stockButton_->setAccessibleName(stockButton_->text());
    // The button sits at the bottom right and runs from 8060 twips down to 8400, the window's
    // height, less 2 pixels.
    stockButton_->setGeometry(width() - kStockButtonWidth - 12, toPixels(8060), kStockButtonWidth, toPixels(8400 - 8060) - 2);
    connect(stockButton_, &QAbstractButton::clicked, this, [this] {
        emit stockChosen();
        close();
    });
    stockButton_->show();
    // Repaints so that paintEvent ends the hint line at the new button's left.
    update();
}

void AlignmentWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintPanel(p, rect());
    for (int i = 0; i < kAlignmentLayoutCount; ++i) paintSheet(p, zoneRect(i), alignmentLayouts()[static_cast<std::size_t>(i)]);
    p.setPen(skin::kHintText);
    p.setFont(skin::captionFont(12));
    // With a stock button shown, the hint is centred in the space to its left.
    const int hintWidth = stockButton_ ? stockButton_->x() : width();
    p.drawText(QRect(0, toPixels(8080), hintWidth, height() - toPixels(8080)), Qt::AlignCenter,
               toQString(kAlignmentButtonHint) + QStringLiteral("：选择 标签贴纸 格式"));
}

// The window has no frame, so dragging its background moves it. Presses on a thumbnail or button
// go to that widget instead.
void AlignmentWindow::mousePressEvent(QMouseEvent* event) { drag_.press(*this, *event); }

void AlignmentWindow::mouseMoveEvent(QMouseEvent* event) { drag_.follow(*event); }

void AlignmentWindow::mouseReleaseEvent(QMouseEvent*) { drag_.release(); }

void AlignmentWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) close();
    else QWidget::keyPressEvent(event);
}

void AlignmentWindow::closeEvent(QCloseEvent* event) {
    // Every way of closing, whether a choice, the close button, Escape or the system, emits
    // closed.
    emit closed();
    event->accept();
}

// --- The reference on the paper ---

AlignmentReference::AlignmentReference(storage::SettingsService& settings, QWidget* paper)
    : QWidget(paper), settings_(settings) {
    setObjectName(QStringLiteral("对齐图"));
    // The reference must not take clicks from the paper or the labels. Qt applies this attribute
    // to the widget's children as well, which is why the handle is made a child of the paper
    // instead.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(paper->rect());
    lower();  // under the labels
    // The filter on the paper keeps the reference the paper's size; see eventFilter.
    paper->installEventFilter(this);

    // The handle is hidden until choose. Its painting and mouse handling both run in this object's
    // eventFilter.
    修改对齐位置_ = new QWidget(paper);
    修改对齐位置_->setObjectName(QStringLiteral("修改对齐位置"));
    修改对齐位置_->setFixedSize(kHandleSize, kHandleSize);
    修改对齐位置_->setCursor(Qt::SizeAllCursor);
    修改对齐位置_->setAttribute(Qt::WA_Hover);
    修改对齐位置_->installEventFilter(this);
    修改对齐位置_->hide();
}

void AlignmentReference::choose(int layout) {
    const AlignmentLayout* chosen = alignmentLayout(layout);
    // An unknown number leaves everything as it was.
    if (chosen == nullptr) return;
    layout_ = layout;
    // Choosing a layout drops any stock outlines; showStock does the reverse, so at most one set
    // is ever drawn.
    stock_.clear();
    // The stored offset is read again at each choice, so a value written since then is picked up.
    offset_ = alignmentOffset(*chosen, settings_.store().entries());
    placeHandle();
    修改对齐位置_->show();
    // Raised so that the handle stays above the labels, while the reference itself stays under
    // them.
    修改对齐位置_->raise();
    update();
}

// The professional view's paper may be shown at another zoom: the sheet is drawn at the paper's.
page::ZoomScale AlignmentReference::zoom() const {
    // A parent that is not a PaperSheet gives a default ZoomScale.
    const auto* sheet = qobject_cast<const page::PaperSheet*>(parentWidget());
    return sheet ? sheet->zoom() : page::ZoomScale();
}

void AlignmentReference::placeHandle() {
    修改对齐位置_->move(zoom().toPixels(offset_.left), zoom().toPixels(offset_.top));
}
void AlignmentReference::showStock(std::vector<StockLabel> labels) {
    // Without a layout, paintEvent draws no layout outlines and handleReleased stores nothing.
    layout_.reset();
    stock_ = std::move(labels);
    修改对齐位置_->hide();
    update();
}


void AlignmentReference::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const page::ZoomScale scale = zoom();
    const double pixelsPerTwip = scale.pixelsPerTwip();
    p.setPen(QPen(kOutline, 0));
    for (const StockLabel& l : stock_) {
        // Stock labels are placed at their own twip positions, scaled by the paper's zoom.
        p.drawRect(QRectF(l.left * pixelsPerTwip, l.top * pixelsPerTwip, l.width * pixelsPerTwip, l.height * pixelsPerTwip));
    }
    if (!layout_) return;
    // layout_ is set only by choose after the lookup succeeded, so this lookup finds the layout.
    paintAlignmentOutlines(p, *alignmentLayout(*layout_), QPointF(scale.toPixels(offset_.left), scale.toPixels(offset_.top)),
                           pixelsPerTwip);
}

bool AlignmentReference::eventFilter(QObject* watched, QEvent* event) {
    // When the paper changes size, the reference follows it, and the handle is placed again at the
    // current zoom.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeHandle();
    }
    if (watched != 修改对齐位置_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        // The handle is painted here, and returning true keeps any other paint handling from
        // running. It is lit while hovered or while being dragged.
        case QEvent::Paint: {
            QPainter p(修改对齐位置_);
            skin::paintHandle(p, 修改对齐位置_->rect(), 修改对齐位置_->underMouse() || dragging_);
            return true;
        }
        case QEvent::HoverEnter:
        case QEvent::HoverLeave: 修改对齐位置_->update(); break;
        case QEvent::MouseButtonPress: {
            const auto* e = static_cast<QMouseEvent*>(event);
            // Other buttons fall through to the default handling.
            if (e->button() != Qt::LeftButton) break;
            // The press point is kept in the handle's own coordinates, converted to twips.
            pressTwips_ = {zoom().toTwips(e->position().x()), zoom().toTwips(e->position().y())};
            dragging_ = true;
            return true;
        }
        case QEvent::MouseMove: {
            const auto* e = static_cast<QMouseEvent*>(event);
            // A move counts only while a press began on the handle and the left button is still
            // down.
            if (dragging_ && (e->buttons() & Qt::LeftButton)) {
                handleDragged({zoom().toTwips(e->position().x()), zoom().toTwips(e->position().y())});
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            // A release is consumed whichever button it is; only a left release that ends a drag
            // finishes it.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && dragging_) handleReleased();
            return true;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Each axis steps separately. placeHandle then moves the handle under the pointer, so the next
// move is again measured against the same press point. The outlines are repainted only on release.
void AlignmentReference::handleDragged(QPoint pointer) {
    offset_.left = alignmentHandleStep(offset_.left, pointer.x(), pressTwips_.x());
    offset_.top = alignmentHandleStep(offset_.top, pointer.y(), pressTwips_.y());
    placeHandle();
}

void AlignmentReference::handleReleased() {
    // The handle is repainted unlit now that the drag has ended.
    dragging_ = false;
    修改对齐位置_->update();
    // Stock outlines have no stored offset, so nothing is written for them.
    if (!layout_) return;
    update();
    // Written under the layout's own key, where alignmentOffset reads it back at the next choice.
    settings_.write(storage::keys::对齐格式位置(*layout_), storage::formatAlignmentMark(offset_));
}

}  // namespace kestrin::shell
