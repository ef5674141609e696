/*
 * PaperSheet is the paper on screen. It keeps one LabelPicture for each existing page label from
 * kFirstPageLabel to kLastPageLabel, and it also filters the mouse events of the simple view's
 * label 0, which it adopts but does not own. Its event filter turns presses, moves and releases
 * into label moves and resizes, and into item presses, moves and resizes. Each drag is written to
 * the document as edits merged under kLabelDrag or kItemDrag, and each press and release closes
 * the step with endMerge. The drag origin, the dragging flag and the current label live in the
 * document's Selection, shared by label, item and paper drags. Document changes come back through
 * labelsChanged, which creates, places or removes pictures. Zoom is read from settings once,
 * written on each choice, and applied by placeAtZoom.
 */
#include "page/paper_sheet_view.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>

#include "page/add_label_window.h"
#include "page/barcode_input.h"
#include "page/item_menu_window.h"
#include "page/label_picture_widget.h"
#include "page/zoom_control_widget.h"
#include "platform/hint_binder.h"
#include "platform/painter_surface.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "print/generation.h"
#include "storage/settings_keys.h"

namespace kestrin::page {

namespace skin = platform::skin;
using platform::toPixels;
using platform::toTwips;

// The alignment guides 虚线: dashed lines across the paper along the edges that line up.
class GuideLines : public QWidget {
public:
    // Transparent for the mouse: the overlay spans the whole paper and would otherwise take every
    // press meant for the labels under it.
    explicit GuideLines(QWidget* paper) : QWidget(paper) {
        setObjectName(QStringLiteral("虚线"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    // Clearing passes no zoom, since the default only matters while there is a guide to draw. An
    // empty list also hides the overlay.
    void setGuides(std::vector<Guide> guides, ZoomScale zoom = ZoomScale()) {
        guides_ = std::move(guides);
        zoom_ = zoom;
        setVisible(!guides_.empty());
        update();
    }
    const std::vector<Guide>& guides() const { return guides_; }

protected:
    // Each guide's position is in paper twips, turned into pixels at the paper's zoom. It spans
    // the overlay, which resizeEvent keeps as large as the paper.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(skin::kFrameBlue, 1, Qt::DashLine));
        for (const Guide& g : guides_) {
            const int at = zoom_.toPixels(g.at);
            if (g.vertical) p.drawLine(at, 0, at, height());
            else p.drawLine(0, at, width(), at);
        }
    }

private:
    std::vector<Guide> guides_;
    ZoomScale zoom_;
};

// The dashed frame 虚线位置 around the label under the pointer.
class DashedFrame : public QWidget {
public:
    // Also transparent for the mouse, so the frame, which lies over the label's edge, never takes
    // the label's presses.
    explicit DashedFrame(QWidget* paper) : QWidget(paper) {
        setObjectName(QStringLiteral("虚线位置"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(skin::kFrameBlue, 1, Qt::DashLine));
        // Pulled in one pixel on the right and bottom so the far edges are drawn inside the widget
        // rather than clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

namespace {

// The pixels a label and the faint edge the paper draws around it cover.
QRect edgeAround(const QRect& label) { return label.adjusted(-1, -1, 1, 1); }

// A whole drag of a label, moving or sizing it, is one step of the undo.
constexpr std::string_view kLabelDrag = "label drag";
// So is a whole drag of an item.
constexpr std::string_view kItemDrag = "item drag";

// Item boxes on the paper and in the simple view take platform::captionExtent's size as it comes,
// with no further conversion.
Twips screenTextExtent(const document::TextItem& item) {
    const QSize size = platform::captionExtent(item.font, item.caption);
    return {size.width(), size.height()};
}

// Where the pointer is in the frame the paper lies in, which does not zoom: the paper's own
// drag moves it there.
Twips frameTwipsAt(const QMouseEvent& e) { return {toTwips(e.position().x()), toTwips(e.position().y())}; }

// The picture divides by its own zoom, so the result is in label twips whatever the zoom.
Twips twipsAt(const LabelPicture& picture, const QMouseEvent& e) { return picture.twipsAt(e.position()); }

// Each field is rounded separately by toPixels, so width and height are not derived from the
// rounded corners.
QRect pixels(const TwipsRect& r, const ZoomScale& zoom) {
    return {zoom.toPixels(r.left), zoom.toPixels(r.top), zoom.toPixels(r.width), zoom.toPixels(r.height)};
}

// Arrow is also the fallback for any shape not listed.
Qt::CursorShape cursorFor(EdgePointer shape) {
    switch (shape) {
        case EdgePointer::SizeHorizontal: return Qt::SizeHorCursor;
        case EdgePointer::SizeVertical: return Qt::SizeVerCursor;
        case EdgePointer::SizeDiagonal: return Qt::SizeFDiagCursor;
        case EdgePointer::Arrow: break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

// The settings listener is subscribed in the initializer list and the document subscription last,
// once every child window exists. A stored zoom is read before setPaper, so the first placement
// already uses it.
PaperSheet::PaperSheet(document::Document& doc, storage::SettingsService& settings, Ui& ui,
                       platform::HintBinder& hints, QWidget* frame, QWidget* panelHost)
    : QWidget(frame), doc_(doc), settings_(settings),
      settingsListener_(settings.subscribe([this](std::string_view key) { settingChanged(key); })), ui_(ui),
      hints_(hints), panelHost_(panelHost) {
    setObjectName(QStringLiteral("列印范围"));
    setMouseTracking(true);
    虚线位置_ = new DashedFrame(this);
    虚线_ = new GuideLines(this);
    增加条码窗_ = new AddLabelWindow(hints, panelHost);
    connect(增加条码窗_, &AddLabelWindow::addRequested, this, &PaperSheet::addLabels);
    功能选项_ = new ItemMenu(hints, panelHost);
    connect(功能选项_, &ItemMenu::chosen, this, &PaperSheet::itemMenuChosen);
    zoomControl_ = new ZoomControl(hints, panelHost);
    zoomControl_->hide();
    connect(zoomControl_, &ZoomControl::stepped, this, &PaperSheet::zoomStep);
    // The control's fit arrives as an int and is cast back to ZoomFit. A zoom chosen from the
    // control keeps the middle of the view in place.
    connect(zoomControl_, &ZoomControl::chosen, this, [this](int fit, int percent) {
        chooseZoom({static_cast<ZoomFit>(fit), percent}, middleOfView());
    });
    addZoomKeys();
    // When the settings hold a zoom that readZoom reads, it replaces the default choice.
    if (const auto stored = storage::lastReadable(settings.store().entries(), kZoomKey, readZoom)) zoomChoice_ = *stored;
    setPaper(print::纸张调整(0, print::Direction::Upright, 0, 0));
    subscription_ = doc_.subscribe([this](const document::ChangedLabels& changed) { labelsChanged(changed); });
}

// Both unsubscriptions are needed because both callbacks capture this.
PaperSheet::~PaperSheet() {
    doc_.unsubscribe(subscription_);
    settings_.unsubscribe(settingsListener_);
}

// For each changed index, a visible item delete button is placed again first, which also hides it
// when its item went away. An index the paper shows is created if new and placed; one it stops
// showing loses its picture and announces labelDeleted. Indexes neither shown nor known, label 0
// among them, do nothing here.
void PaperSheet::labelsChanged(const document::ChangedLabels& changed) {
    for (const int index : changed) {
        if (const platform::SkinButton* button = itemDeleteButton(index); button && button->isVisible()) {
            placeItemDeleteButton(index);
        }
        if (shows(index)) {
            ensureShown(index);
            place(index);
        } else if (shown_.contains(index)) {
            removeShown(index);
            hideEditingMarks();
            emit labelDeleted(index);
        }
    }
}

// Only the print resolution matters: each picture asks for it when drawing, so a redraw is enough.
void PaperSheet::settingChanged(std::string_view key) {
    if (key != storage::keys::列印解析度) return;
    for (auto& [i, s] : shown_) s.picture->绘制条码();
}

// Only the placement's width and height are kept; the place itself comes from placeAtZoom.
void PaperSheet::setPaper(const print::PaperPlacement& placement) {
    paper_ = {placement.width, placement.height};
    placeAtZoom();
}

// The paper at the zoom chosen, placed in its frame as 纸张调整 places it at full size: at the
// margin along a side where it does not fit, centred along one where it does.
void PaperSheet::placeAtZoom() {
    // The frame does not zoom, so its size goes to twips with the fixed screen scale, while only
    // the paper's own size uses the zoom.
    const QWidget* frame = parentWidget();
    const int areaWidth = toTwips(frame->width());
    const int areaHeight = toTwips(frame->height());
    const ZoomScale zoom(zoomPercent(zoomChoice_, paper_, areaWidth, areaHeight));
    const int width = zoom.toPixels(paper_.width);
    const int height = zoom.toPixels(paper_.height);
    // The geometry is set on every call, even at an unchanged zoom, so a resized frame centres or
    // margins the paper again.
    setGeometry(toPixels(print::placeAlong(toTwips(width), areaWidth)), toPixels(print::placeAlong(toTwips(height), areaHeight)),
                width, height);
    zoomControl_->display(zoom.percent());
    // Returning here spares every picture a redraw when only the frame changed size.
    if (zoom == zoom_) return;
    zoom_ = zoom;
    // Marks placed in pixels at the old zoom would sit wrongly at the new one.
    hideEditingMarks();
    for (auto& [i, shown] : shown_) {
        shown.picture->setZoom(zoom_);
        place(i);
    }
}

// The anchor is a point in paper pixels. Its place in the frame and its place on the paper in
// twips are taken before the zoom changes, and the signal carries the paper corner that would put
// the same paper point back under the same frame position. For example, anchor (200,100) on a
// paper at frame (50,50) gives inFrame (250,150). If that point lands at (400,200) after zooming,
// the signal carries (-150,-50).
void PaperSheet::chooseZoom(const ZoomChoice& choice, QPointF anchor) {
    const QPoint inFrame = mapToParent(anchor).toPoint();
    const Twips onPaper{zoom_.toTwips(anchor.x()), zoom_.toTwips(anchor.y())};
    zoomChoice_ = choice;
    settings_.write(kZoomKey, formatZoom(choice));
    增加条码窗_->hide();
    功能选项_->hide();
    placeAtZoom();
    emit zoomChanged(inFrame - QPoint(zoom_.toPixels(onPaper.x), zoom_.toPixels(onPaper.y)));
}

// Any positive direction steps in, zero or negative steps out, always from the zoom now shown.
void PaperSheet::zoomStep(int direction) {
    const int percent = direction > 0 ? zoomStepIn(zoom_.percent()) : zoomStepOut(zoom_.percent());
    chooseZoom({ZoomFit::None, percent}, middleOfView());
}

void PaperSheet::zoomToFullSize() { chooseZoom({ZoomFit::None, kFullSize}, middleOfView()); }

// The point of the paper in the middle of what the frame shows of it, in pixels on the paper.
QPointF PaperSheet::middleOfView() const {
    const QRect shown = rect().intersected(QRect(mapFromParent(QPoint(0, 0)), parentWidget()->size()));
    return shown.isEmpty() ? QPointF(rect().center()) : QPointF(shown.center());
}

// Window context: the keys work anywhere in the paper's window, not only while the paper has
// focus.
void PaperSheet::addZoomKeys() {
    // The keys act only while the paper shows: a shortcut of a hidden widget does not fire.
    const auto keys = [this](QList<QKeySequence> sequences, auto act) {
        // Parented to the paper, so each shortcut goes with it.
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(sequences);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, act);
    };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(QKeyCombination(Qt::ControlModifier, key)); };
    const auto ctrlPad = [](Qt::Key key) {
        return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key));
    };
    // Ctrl = as well as Ctrl +: on most keyboards + is the shifted =.
    keys(QKeySequence::keyBindings(QKeySequence::ZoomIn) + QList{ctrl(Qt::Key_Equal), ctrlPad(Qt::Key_Plus)},
         [this] { zoomStep(1); });
    keys(QKeySequence::keyBindings(QKeySequence::ZoomOut) + QList{ctrlPad(Qt::Key_Minus)}, [this] { zoomStep(-1); });
    keys({ctrl(Qt::Key_0), ctrlPad(Qt::Key_0)}, [this] { zoomToFullSize(); });
}

// Label 0 and any index past kLastPageLabel never get a picture on the paper, and neither does an
// index missing from the document.
bool PaperSheet::shows(int index) const {
    return index >= document::kFirstPageLabel && index <= document::kLastPageLabel && doc_.exists(index);
}

// Built once per index. The picture's event filter sends all its mouse input to eventFilter. The
// label delete button is kDeleteButtonInset square, so it fills the inset at the label's top-right
// corner. Connecting drawn to frameAround keeps the dashed frame matched to the label's size on
// every redraw. The Shown value is copied into the map; it holds only pointers.
PaperSheet::Shown& PaperSheet::ensureShown(int index) {
    auto it = shown_.find(index);
    if (it != shown_.end()) return it->second;
    Shown s;
    s.picture = new LabelPicture(index, doc_, [this] { return settings_.printResolution(); }, this);
    s.picture->setZoom(zoom_);
    s.picture->setMouseTracking(true);
    s.picture->installEventFilter(this);
    s.deleteButton = new platform::SkinButton(skin::Glyph::Close, platform::SkinButton::Kind::Push, s.picture);
    s.deleteButton->setObjectName(QStringLiteral("删除码%1").arg(index));
    s.deleteButton->setFixedSize(toPixels(kDeleteButtonInset), toPixels(kDeleteButtonInset));
    s.deleteButton->hide();
    hints_.bind(s.deleteButton, [] { return kDeleteLabelHint; });
    hints_.bind(s.picture->handle(), [] { return kHandleHint; });
    connect(s.deleteButton, &platform::SkinButton::clicked, this, [this, index] { deleteLabel(index); });
    s.itemDeleteButton = makeItemDeleteButton(index, s.picture);
    connect(s.picture, &LabelPicture::drawn, this, &PaperSheet::frameAround);
    return shown_.emplace(index, s).first->second;
}

// The item delete target goes even when no picture is shown for the index.
void PaperSheet::removeShown(int index) {
    itemDeleteTargets_.erase(index);
    const auto it = shown_.find(index);
    if (it == shown_.end()) return;
    // The picture may be inside its own delete button's click: it is deleted once that has
    // returned.
    LabelPicture* picture = it->second.picture;
    // Without the filter removed, events the picture still gets before deleteLater runs would
    // reach eventFilter for a label no longer in shown_, and shown_.at would throw.
    picture->removeEventFilter(this);
    picture->hide();
    picture->deleteLater();
    shown_.erase(it);
}

// shown_.at throws for an index without a picture: callers make sure one exists. 绘制条码 also resizes
// the picture, so the old and new geometries are taken on either side of it.
void PaperSheet::place(int index) {
    const Shown& s = shown_.at(index);
    const document::Label& label = doc_.label(index);
    const QRect before = s.picture->geometry();
    s.picture->move(zoom_.toPixels(label.left), zoom_.toPixels(label.top));
    s.picture->绘制条码();
    s.picture->show();
    // Only the label's faint edge moves: painting the whole paper again would paint every
    // label on it, a step of a drag included.
    update(edgeAround(before));
    update(edgeAround(s.picture->geometry()));
}

// The iterator is advanced before removeShown erases its entry, so the erase never invalidates it.
// Every shown label is then placed, and overlays are raised because pictures made here are stacked
// above them.
void PaperSheet::syncLabels() {
    for (auto it = shown_.begin(); it != shown_.end();) {
        const int index = (it++)->first;
        if (!shows(index)) removeShown(index);
    }
    for (int i = document::kFirstPageLabel; i <= document::kLastPageLabel; ++i) {
        if (!shows(i)) continue;
        ensureShown(i);
        place(i);
    }
    hideEditingMarks();
    raiseOverlays();
}

// A label without a picture is ignored rather than created.
void PaperSheet::绘制条码(int index) {
    if (shown_.contains(index)) place(index);
}

// Label 0 maps to the simple view's button; any other index without a picture gives nullptr.
platform::SkinButton* PaperSheet::itemDeleteButton(int index) const {
    if (index == document::kSimpleLabel) return simpleItemDelete_;
    const auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.itemDeleteButton;
}

// Also nullptr for a picture whose label has gone but which removeShown has not yet dropped.
LabelPicture* PaperSheet::labelPicture(int index) const {
    if (index == document::kSimpleLabel) return simpleLabel_;
    const auto it = shown_.find(index);
    return it == shown_.end() || !doc_.exists(index) ? nullptr : it->second.picture;
}

// The hint is computed each time it shows, so one button names a text or a picture by the item
// last hovered on its label; with no target it says text.
platform::SkinButton* PaperSheet::makeItemDeleteButton(int index, LabelPicture* picture) {
    auto* button = new platform::SkinButton(skin::Glyph::Close, platform::SkinButton::Kind::Push, picture);
    button->setObjectName(QStringLiteral("删除签%1").arg(index));
    button->setFixedSize(toPixels(kDeleteButtonInset), toPixels(kDeleteButtonInset));
    button->hide();
    hints_.bind(button, [this, index] {
        const auto target = itemDeleteTargets_.find(index);
        const bool ofPicture = target != itemDeleteTargets_.end() && target->second.kind == document::ItemKind::Picture;
        return ofPicture ? kDeletePictureHint : kDeleteTextHint;
    });
    connect(button, &platform::SkinButton::clicked, this, [this, index] { deleteItemUnderPointer(index); });
    return button;
}

// Only the filter and a child delete button are added: the picture itself belongs to its creator.
void PaperSheet::adoptSimpleLabel(LabelPicture* picture) {
    simpleLabel_ = picture;
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
    simpleItemDelete_ = makeItemDeleteButton(document::kSimpleLabel, picture);
}

// Label 0 never moves or opens the add label window: its items are pressed, dragged and
// deleted as on the paper, a press on one opens its editor at once (the owner listens to
// itemPressed), its right and bottom edges are dragged to size it, and a right release opens
// the item menu. A left click is the label's own: it opens the barcode input.
bool PaperSheet::simpleLabelEvent(QEvent* event) {
    constexpr int index = document::kSimpleLabel;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A new press always starts a new undo step.
            doc_.endMerge();
            document::Selection& selection = doc_.selection();
            selection.currentLabel = index;
            功能选项_->hide();
            // An item press is consumed, so the picture never takes it for a press on the label.
            const auto item = itemAt(index, twipsAt(*simpleLabel_, *e));
            if (item) {
                itemPress(index, *item, twipsAt(*simpleLabel_, *e));
                return true;
            }
            // The press origin is kept in label twips for the edge drags of simpleLabelMove.
            itemGrab_.reset();
            selection.dragX = static_cast<float>(twipsAt(*simpleLabel_, *e).x);
            selection.dragY = static_cast<float>(twipsAt(*simpleLabel_, *e).y);
            selection.dragging = true;
            // A press on the label closes its panels; a left release opens its input again.
            emit labelPressed(index);
            // Passed on, so that the picture's own press and release handling can end in clicked.
            return false;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Only a grab taken on this label is followed; a grab on a page label does not drive
            // label 0.
            if (itemGrab_ && itemGrab_->label == index) {
                itemMove(*itemGrab_, e->buttons(), twipsAt(*simpleLabel_, *e));
                return true;
            }
            // While a drag is on, items under the pointer are not hovered.
            const auto item = doc_.selection().dragging ? std::nullopt : itemAt(index, twipsAt(*simpleLabel_, *e));
            if (item) itemHover(index, *item);
            else simpleLabelMove(e->buttons(), twipsAt(*simpleLabel_, *e));
            // Taken here: passed on, the window behind would offer to move itself.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Every release ends the drag and the undo step, whatever button it was.
            doc_.selection().dragging = false;
            doc_.endMerge();
            if (itemGrab_) {
                itemGrab_.reset();
                return true;
            }
            // A left release is passed on, so the picture's click handling sees it.
            if (e->button() != Qt::RightButton) return false;
            doc_.selection().currentLabel = index;
            // The pointer goes from label coordinates to global coordinates and then to the panel
            // host, where the menu lives.
            功能选项_->openAt(panelHost_->mapFromGlobal(simpleLabel_->mapToGlobal(e->position().toPoint())),
                            layoutRecordsExist_());
            return true;
        }
        default: return false;
    }
}

// A move over label 0 outside any item: this label never moves, so only an edge drag edits it, and
// the pointer shape follows the edges whether a button is down or not.
void PaperSheet::simpleLabelMove(Qt::MouseButtons buttons, Twips at) {
    constexpr int index = document::kSimpleLabel;
    simpleItemDelete_->hide();
    const document::Selection& selection = doc_.selection();
    const Twips origin{static_cast<int>(selection.dragX), static_cast<int>(selection.dragY)};
    const PointerState state{origin, at, (buttons & Qt::LeftButton) != 0, selection.dragging};
    const LabelDrag drag = labelDragKind(index, doc_.label(index), state);
    if (drag == LabelDrag::Hover || drag == LabelDrag::Move) hint(kSimpleLabelHint);
    else resizeStep(index, drag, at);
    simpleLabel_->setCursor(cursorFor(edgePointer(doc_.label(index), at)));
}

// Label 0 and lower indexes are never deleted. The picture goes later through labelsChanged, since
// the page edit notifies the document's listeners.
void PaperSheet::deleteLabel(int index) {
    if (index < document::kFirstPageLabel) return;
    doc_.editPage([index](document::LabelPage& page) { page.deleteLabel(index); });
}

// Pictures raised or created later would otherwise cover the dashed frame and the guides.
void PaperSheet::raiseOverlays() {
    虚线位置_->raise();
    虚线_->raise();
}

// Clearing the guides through setGuides also hides their overlay.
void PaperSheet::hideEditingMarks() {
    for (auto& [i, s] : shown_) {
        s.deleteButton->hide();
        s.itemDeleteButton->hide();
    }
    虚线位置_->hide();
    虚线_->setGuides({});
}

// Hints go out through the binder's signal, to whoever shows them.
void PaperSheet::hint(std::string_view text) { emit hints_.hint(platform::toQString(text)); }

bool PaperSheet::eventFilter(QObject* watched, QEvent* event) {
    // Label 0 gets its own rules. The null check keeps the comparison from matching before a
    // simple label is adopted.
    if (watched == simpleLabel_ && simpleLabel_ != nullptr) return simpleLabelEvent(event);
    auto* picture = qobject_cast<LabelPicture*>(watched);
    // A picture whose label is gone, waiting for deleteLater, gets default handling.
    if (picture == nullptr || !doc_.exists(picture->index())) return QWidget::eventFilter(watched, event);
    const int index = picture->index();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A double click on an item is first handled as a press, grabbing the item, then
            // announced as a double click of that item.
            if (const auto item = itemAt(index, twipsAt(*picture, *e))) {
                itemPress(index, *item, twipsAt(*picture, *e));
                if (event->type() == QEvent::MouseButtonDblClick) {
                    if (item->kind == document::ItemKind::Text) emit textItemDoubleClicked(index, item->index);
                    else emit pictureItemDoubleClicked(index, item->index);
                }
                return true;
            }
            itemGrab_.reset();  // a press starts afresh, whatever became of the last release
            labelPress(index, twipsAt(*picture, *e));
            if (event->type() == QEvent::MouseButtonDblClick) emit labelDoubleClicked(index);
            // Presses and releases on a page label are always consumed, so the picture's own
            // handlers, and with them its clicked signal, never see them here.
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (itemGrab_ && itemGrab_->label == index) {
                itemMove(*itemGrab_, e->buttons(), twipsAt(*picture, *e));
                return true;
            }
            // A label being dragged passes over its items without waking them.
            const auto item = doc_.selection().dragging ? std::nullopt : itemAt(index, twipsAt(*picture, *e));
            if (item) itemHover(index, *item);
            else labelMove(index, e->buttons(), twipsAt(*picture, *e));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Releasing an item drag ends it, without the right-button menu a label release would
            // open.
            if (itemGrab_) {
                itemGrab_.reset();
                doc_.selection().dragging = false;
                doc_.endMerge();
                return true;
            }
            labelRelease(index, e->button(), twipsAt(*picture, *e), e->position().toPoint());
            return true;
        }
        default: return QWidget::eventFilter(watched, event);
    }
}

// The label is raised above the others and the overlays above it. The press origin is stored in
// label twips for labelMove and resizeStep.
void PaperSheet::labelPress(int index, Twips at) {
    doc_.endMerge();
    document::Selection& selection = doc_.selection();
    selection.currentLabel = index;
    shown_.at(index).picture->raise();
    raiseOverlays();
    selection.dragX = static_cast<float>(at.x);
    selection.dragY = static_cast<float>(at.y);
    selection.dragging = true;
    增加条码窗_->hide();
    功能选项_->hide();
    emit labelPressed(index);
}

// The guides are cleared first, so only those of the present step show. The item delete button of
// this label hides while the label itself is under the pointer.
void PaperSheet::labelMove(int index, Qt::MouseButtons buttons, Twips at) {
    虚线_->setGuides({});
    功能选项_->hide();
    shown_.at(index).itemDeleteButton->hide();
    document::Selection& selection = doc_.selection();
    selection.currentLabel = index;
    // The stored origin is a float: it is truncated back to whole twips.
    const Twips origin{static_cast<int>(selection.dragX), static_cast<int>(selection.dragY)};
    const PointerState state{origin, at, (buttons & Qt::LeftButton) != 0, selection.dragging};
    const LabelDrag drag = labelDragKind(index, doc_.label(index), state);
    switch (drag) {
        case LabelDrag::CornerDrag:
        case LabelDrag::WidthDrag:
        case LabelDrag::HeightDrag: resizeStep(index, drag, at); break;
        case LabelDrag::Move: {
            const Twips placeTo = movedPlace(doc_.label(index), origin, at);
            doc_.editLabel(
                index,
                [placeTo](document::Label& label) {
                    label.left = placeTo.x;
                    label.top = placeTo.y;
                },
                kLabelDrag);
            虚线_->setGuides(alignmentGuides(doc_.page(), index, GuideEdge::LeftAndTop), zoom_);
            hint(kMovingHint);
            break;
        }
        case LabelDrag::Hover: hint(kProfessionalLabelHint); break;
    }
    // The edit may have removed the label, through a document listener, so nothing is drawn for it
    // then.
    if (!doc_.exists(index)) return;
    shown_.at(index).picture->setCursor(cursorFor(edgePointer(doc_.label(index), at)));
    showMarksAround(index);
}

// CornerDrag sizes both ways. The origin is copied, moved by followEdge inside the edit, and
// written back, so the next step measures from the edge's new place. labelResizing goes out before
// the edit.
void PaperSheet::resizeStep(int index, LabelDrag drag, Twips at) {
    emit labelResizing(index);
    const bool width = drag != LabelDrag::HeightDrag;
    const bool height = drag != LabelDrag::WidthDrag;
    document::Selection& selection = doc_.selection();
    Twips origin{static_cast<int>(selection.dragX), static_cast<int>(selection.dragY)};
    doc_.editLabel(
        index,
        [&](document::Label& label) {
            if (width) followEdge(label.width, origin.x, at.x);
            if (height) followEdge(label.height, origin.y, at.y);
        },
        kLabelDrag);
    selection.dragX = static_cast<float>(origin.x);
    selection.dragY = static_cast<float>(origin.y);
    // Label 0 stands alone in the simple view: there is nothing to line it up with.
    if (index == document::kSimpleLabel) return;
    std::vector<Guide> guides;
    // Right-edge guides come first, and bottom-edge guides are appended after them, so a corner
    // drag shows both.
    if (width) guides = alignmentGuides(doc_.page(), index, GuideEdge::Right);
    if (height) {
        const std::vector<Guide> bottoms = alignmentGuides(doc_.page(), index, GuideEdge::Bottom);
        guides.insert(guides.end(), bottoms.begin(), bottoms.end());
    }
    虚线_->setGuides(std::move(guides), zoom_);
}

// The button is a child of the picture, so its corner is in label coordinates at the paper's zoom.
// Raising it lifts it above the picture's other children, such as the handle.
void PaperSheet::showMarksAround(int index) {
    const document::Label& label = doc_.label(index);
    platform::SkinButton* button = shown_.at(index).deleteButton;
    const Twips corner = deleteButtonPlace(label);
    button->move(zoom_.toPixels(corner.x), zoom_.toPixels(corner.y));
    button->show();
    button->raise();
    frameAround(index);
    虚线位置_->show();
}

// The frame is in paper pixels at the paper's zoom. It is called on each drawn signal, so it
// follows the label's size as well.
void PaperSheet::frameAround(int index) {
    if (doc_.exists(index)) 虚线位置_->setGeometry(pixels(dashedFrame(doc_.label(index)), zoom_));
}

// Only a right release opens the item menu, after announcing where it opens. Every release ends
// the drag and the undo step and puts back the label hint.
void PaperSheet::labelRelease(int index, Qt::MouseButton button, Twips, QPoint local) {
    if (button == Qt::RightButton) {
        LabelPicture* picture = shown_.at(index).picture;
        const QPoint at = panelHost_->mapFromGlobal(picture->mapToGlobal(local));
        emit labelRightReleased(index, at);
        功能选项_->openAt(at, layoutRecordsExist_());
    }
    doc_.selection().dragging = false;
    doc_.endMerge();
    // A drop ends the move: the hint to let go goes with it.
    hint(kProfessionalLabelHint);
}

// The press origin is taken with the fixed scale, in the same units as the paper position used in
// mouseMoveEvent. The shared dragging flag is set as well.
void PaperSheet::mousePressEvent(QMouseEvent* event) {
    paperOrigin_ = frameTwipsAt(*event);
    paperDragging_ = true;
    doc_.selection().dragging = true;
}

void PaperSheet::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && paperDragging_) {
        // The paper moves under the pointer, so the pointer's position in the paper stays near the
        // origin, and the origin is left as it is. For example, origin x 300 and pointer x 400
        // move the paper 100 twips right.
        const Twips at = movedPaper({toTwips(x()), toTwips(y())}, paperOrigin_, frameTwipsAt(*event));
        move(toPixels(at.x), toPixels(at.y));
    }
    // Any move over bare paper, with or without a button, closes the windows and the label marks.
    增加条码窗_->hide();
    功能选项_->hide();
    for (auto& [i, s] : shown_) s.deleteButton->hide();
    虚线位置_->hide();
    emit paperPointerMoved();
    hint(kPaperHint);
}

// Releasing on the paper makes label 0 the current label again. A right release opens the add
// label window at the pointer; it is told whether the paste memory holds anything.
void PaperSheet::mouseReleaseEvent(QMouseEvent* event) {
    功能选项_->hide();
    emit paperReleased();
    doc_.selection().currentLabel = document::kSimpleLabel;
    if (event->button() == Qt::RightButton) {
        const QPoint at = panelHost_->mapFromGlobal(mapToGlobal(event->position().toPoint()));
        增加条码窗_->openAt(at, !doc_.pasteMemory().empty(), layoutRecordsExist_());
    }
    paperDragging_ = false;
    doc_.selection().dragging = false;
}

// Ctrl and the wheel: a step in or out per notch, about the pointer. Without Ctrl the wheel is
// the frame's.
void PaperSheet::wheelEvent(QWheelEvent* event) {
    // Ignored without Ctrl, so the event goes on to the frame, which scrolls.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    event->accept();
    constexpr int kNotch = 120;
    // Wheels that report less than a notch at a time are summed, and the remainder is kept for the
    // next event. Division truncates toward zero, so -130 gives one notch out with -10 left, and
    // 40 + 40 + 50 gives one notch in with 10 left.
    wheelTurn_ += event->angleDelta().y();
    const int notches = wheelTurn_ / kNotch;
    if (notches == 0) return;
    wheelTurn_ -= notches * kNotch;
    int percent = zoom_.percent();
    for (int n = 0; n < std::abs(notches); ++n) percent = notches > 0 ? zoomStepIn(percent) : zoomStepOut(percent);
    // Zooming about the pointer keeps the paper point under it in place.
    chooseZoom({ZoomFit::None, percent}, event->position());
}

// The add label window's top-left corner, mapped into the paper and then into twips at the zoom,
// is where the new labels go. The window is not hidden here, unlike in addLabels, since the list
// that leads here was opened with it already hidden.
std::vector<int> PaperSheet::addStoredDesign() {
    const QPoint corner = mapFromGlobal(增加条码窗_->mapToGlobal(QPoint(0, 0)));
    // As the copy button does; a design whose records are gone gives one blank label.
    const print::Generation request{1,      zoom_.toTwips(corner.x()), zoom_.toTwips(corner.y()), 增加条码窗_->quantity(),
                                    paper_, settings_.printerKind()};
    std::vector<int> made;
    doc_.editPage([&](document::LabelPage& page) { made = print::增加条码(page, request, pictures_, ui_); });
    hideEditingMarks();
    raiseOverlays();
    if (!made.empty()) emit labelsAdded(made);
    return made;
}

// Button 2 opens the stored formats list instead. Buttons 0 and 1 generate labels. Any other
// button does nothing.
void PaperSheet::addLabels(int button) {
    if (button == 2) {
        // The list opens where the add label window was; the window itself stays, hidden, as
        // the corner the recalled labels are placed at.
        增加条码窗_->hide();
        emit storedFormatsForNewLabelsRequested(增加条码窗_->pos());
        return;
    }
    if (button != 0 && button != 1) return;
    const QPoint corner = mapFromGlobal(增加条码窗_->mapToGlobal(QPoint(0, 0)));
    const print::Generation request{button,   zoom_.toTwips(corner.x()), zoom_.toTwips(corner.y()), 增加条码窗_->quantity(),
                                    paper_,   settings_.printerKind()};
    std::vector<int> made;
    doc_.editPage([&](document::LabelPage& page) { made = print::增加条码(page, request, pictures_, ui_); });
    增加条码窗_->hide();
    hideEditingMarks();
    raiseOverlays();
    if (!made.empty()) emit labelsAdded(made);
}

// The point is in label twips, as twipsAt gives it.
std::optional<ItemRef> PaperSheet::itemAt(int index, Twips at) const {
    return page::itemAt(doc_.label(index), at, screenTextExtent);
}

// False once the label is gone, and for an index the label no longer holds.
bool PaperSheet::hasItem(int index, ItemRef item) const {
    if (!doc_.exists(index)) return false;
    const document::Label& label = doc_.label(index);
    return item.kind == document::ItemKind::Text ? label.texts.contains(item.index) : label.pictures.contains(item.index);
}

TwipsRect PaperSheet::boxOf(int index, ItemRef item) const {
    return itemBox(doc_.label(index), item, screenTextExtent);
}

// The drag origin is kept relative to the item's box, not the label, matching the pointer that
// itemMove measures from the box's corner. The item becomes the selection's current text or
// picture.
void PaperSheet::itemPress(int index, ItemRef item, Twips at) {
    doc_.endMerge();
    document::Selection& selection = doc_.selection();
    selection.currentLabel = index;
    (item.kind == document::ItemKind::Text ? selection.currentText : selection.currentPicture) = item.index;
    const TwipsRect box = boxOf(index, item);
    selection.dragX = static_cast<float>(at.x - box.left);
    selection.dragY = static_cast<float>(at.y - box.top);
    selection.dragging = true;
    itemGrab_ = ItemGrab{index, item};
    增加条码窗_->hide();
    功能选项_->hide();
    emit itemPressed(index, item.kind);
}

// The pointer is measured from the box's present corner, so once the item has moved under it, the
// pointer stays near the fixed origin. The item delete button hides while the item moves.
void PaperSheet::itemMove(const ItemGrab& grab, Qt::MouseButtons buttons, Twips at) {
    if (!hasItem(grab.label, grab.item)) return;  // an undo took it while the button was down
    const TwipsRect box = boxOf(grab.label, grab.item);
    const document::Selection& selection = doc_.selection();
    const Twips origin{static_cast<int>(selection.dragX), static_cast<int>(selection.dragY)};
    const Twips pointer{at.x - box.left, at.y - box.top};
    const PointerState state{origin, pointer, (buttons & Qt::LeftButton) != 0, selection.dragging};
    const ItemDrag drag = itemDragKind(grab.item.kind, box, state);
    switch (drag) {
        case ItemDrag::WidthDrag:
        case ItemDrag::HeightDrag: itemResizeStep(grab, drag, pointer); break;
        case ItemDrag::Move: {
            const document::Label& label = doc_.label(grab.label);
            const Twips placeTo = movedItem(box, origin, pointer, label.width, label.height);
            doc_.editLabel(grab.label, [&](document::Label& edited) { placeItem(edited, grab.item, placeTo); }, kItemDrag);
            if (platform::SkinButton* button = itemDeleteButton(grab.label)) button->hide();
            break;
        }
        case ItemDrag::Hover: itemHover(grab.label, grab.item); break;
    }
}

// Only one axis is sized per step. The index is looked up among the label's pictures with at,
// which throws for any other index; itemDragKind is declared to give size drags only for pictures.
// The origin is written back, as in resizeStep.
void PaperSheet::itemResizeStep(const ItemGrab& grab, ItemDrag drag, Twips pointer) {
    const bool width = drag == ItemDrag::WidthDrag;
    float& dragOrigin = width ? doc_.selection().dragX : doc_.selection().dragY;
    int origin = static_cast<int>(dragOrigin);
    doc_.editLabel(
        grab.label,
        [&](document::Label& label) {
            document::PictureItem& p = label.pictures.at(grab.item.index);
            followEdge(width ? p.width : p.height, origin, width ? pointer.x : pointer.y);
        },
        kItemDrag);
    dragOrigin = static_cast<float>(origin);
}

// A label without a picture has no button, and nothing happens. The item becomes the button's
// target before the button is placed and its hint refreshed.
void PaperSheet::itemHover(int index, ItemRef item) {
    platform::SkinButton* button = itemDeleteButton(index);
    if (button == nullptr) return;
    // One item's delete button at a time: the one last hovered.
    for (auto& [i, s] : shown_) {
        if (i != index) s.itemDeleteButton->hide();
    }
    if (index != document::kSimpleLabel && simpleItemDelete_) simpleItemDelete_->hide();
    itemDeleteTargets_[index] = item;
    placeItemDeleteButton(index);
    button->raise();
    hints_.refresh(button);
    const bool simple = index == document::kSimpleLabel;
    if (item.kind == document::ItemKind::Text) hint(simple ? kSimpleTextItemHint : kTextItemHint);
    else hint(simple ? kSimplePictureItemHint : kPictureItemHint);
}

// The button sits at its item's right edge, level with its top, and follows the item as it
// grows, moves or goes.
void PaperSheet::placeItemDeleteButton(int index) {
    // The picture's own zoom is used, since label 0 is shown at a zoom of its own.
    platform::SkinButton* button = itemDeleteButton(index);
    if (button == nullptr) return;
    const auto target = itemDeleteTargets_.find(index);
    if (target == itemDeleteTargets_.end() || !hasItem(index, target->second)) {
        button->hide();
        return;
    }
    const Twips corner = itemDeletePlace(boxOf(index, target->second));
    const ZoomScale& zoom = labelPicture(index)->zoom();
    button->move(zoom.toPixels(corner.x), zoom.toPixels(corner.y));
    button->show();
}

// Only an item still present is deleted. The button is hidden and itemDeleted announced even when
// nothing was deleted.
void PaperSheet::deleteItemUnderPointer(int index) {
    const auto target = itemDeleteTargets_.find(index);
    if (target != itemDeleteTargets_.end() && hasItem(index, target->second)) {
        const ItemRef item = target->second;
        doc_.editPage([&](document::LabelPage& page) {
            if (item.kind == document::ItemKind::Text) page.deleteTextItem(index, item.index);
            else page.deletePictureItem(index, item.index);
        });
    }
    if (platform::SkinButton* button = itemDeleteButton(index)) button->hide();
    增加条码窗_->hide();
    功能选项_->hide();
    emit itemDeleted(index);
}

// The menu's top-left corner, mapped into the current label's twips, is where a new text or
// picture item is placed. Entries past 4 do nothing, and so does a current label without a
// picture.
void PaperSheet::itemMenuChosen(int entry) {
    const int index = doc_.selection().currentLabel;
    LabelPicture* picture = labelPicture(index);
    if (picture == nullptr) return;
    const Twips corner = picture->twipsAt(picture->mapFromGlobal(功能选项_->mapToGlobal(QPointF(0, 0))));
    const int left = corner.x;
    const int top = corner.y;
    switch (entry) {
        case 0:
            doc_.editPage([&](document::LabelPage& page) {
                if (const auto made = page.addTextItem(index, left, top)) page.selection.currentText = *made;
            });
            break;
        case 1:
            doc_.editPage([&](document::LabelPage& page) {
                if (const auto made = page.addPictureItem(index, left, top)) page.selection.currentPicture = *made;
            });
            break;
        case 2: doc_.写入贴上记忆(index); break;
        case 3: emit storedFormatsRequested(panelHost_->mapFromGlobal(功能选项_->mapToGlobal(QPoint(0, 0)))); break;
        case 4: emit saveFormatRequested(index, panelHost_->mapFromGlobal(功能选项_->mapToGlobal(QPoint(0, 0)))); break;
        default: break;
    }
}

// The label edges take one pixel above and left of each picture and end on its last pixel row and
// column. edgeAround covers that area when place repaints.
void PaperSheet::paintEvent(QPaintEvent*) {
    // The paper 纸张: a white sheet with a fine edge.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(skin::kRestLine);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // A faint edge just outside each label, so that white labels show on the white sheet.
    for (const auto& [i, s] : shown_) {
        if (s.picture->isVisible()) p.drawRect(s.picture->geometry().adjusted(-1, -1, 0, 0));
    }
}

// The guide overlay always matches the paper, so a guide drawn across it spans the whole sheet.
void PaperSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    虚线_->setGeometry(rect());
}

}  // namespace kestrin::page
