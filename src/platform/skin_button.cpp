/*
 * A QAbstractButton whose Kind decides, once in the constructor, whether it is checkable and
 * exclusive, and decides at each paint which skin painter draws it. The painters get a State
 * worked out from the button: pressed while it is held down, lit while the pointer is over it, and
 * raised otherwise. Hover enter and leave trigger repaints so the lit state follows the pointer,
 * and a focus ring is drawn on top while the button has the keyboard focus.
 */
#include "platform/skin_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

namespace kestrin::platform {

SkinButton::SkinButton(Kind kind, const QString& caption, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
    setText(caption);
    // Push and Title buttons only click, while Check, Option and Radio toggle. Option and Radio
    // also uncheck the other auto-exclusive buttons under the same parent, as Qt's auto-exclusive
    // rule works.
    setCheckable(kind != Kind::Push && kind != Kind::Title);
    setAutoExclusive(kind == Kind::Option || kind == Kind::Radio);
    // Without WA_Hover the widget gets no hover events, and event() would never repaint when the
    // pointer enters or leaves.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Focus comes only from the Tab key, not from a click, so clicking does not draw a focus ring.
    setFocusPolicy(Qt::TabFocus);
}

SkinButton::SkinButton(skin::Glyph glyph, Kind kind, QWidget* parent) : SkinButton(kind, {}, parent) {
    glyph_ = glyph;
}

void SkinButton::setRowEnds(bool first, bool last) {
    first_ = first;
    last_ = last;
    update();
}

skin::State SkinButton::state() const {
    // Pressed wins over lit, so a button held down under the pointer paints as pressed.
    if (isDown()) return skin::State::Pressed;
    if (underMouse()) return skin::State::Lit;
    return skin::State::Raised;
}

QSize SkinButton::sizeHint() const {
    if (glyph_ != skin::Glyph::None) return {30, 28};
    const QFontMetrics fm(skin::captionFont());
    const int width = fm.horizontalAdvance(text());
    // The caption width plus 20 px of padding; a check box adds 30 px instead, which covers the 14
    // px box and its margins.
    return kind_ == Kind::Check ? QSize(width + 30, 26) : QSize(width + 20, 26);
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = rect();
    switch (kind_) {
        case Kind::Push: skin::paintButton(p, r, state(), glyph_, text()); break;
        case Kind::Title: skin::paintButton(p, r, state(), glyph_, text(), true); break;
        case Kind::Check: skin::paintCheck(p, r, state(), isChecked(), text()); break;
        case Kind::Option: skin::paintOption(p, r, state(), isChecked(), text(), first_, last_); break;
        case Kind::Radio: skin::paintRadio(p, r, state(), isChecked()); break;
    }
    if (hasFocus()) skin::paintFocusRing(p, r, kind_ == Kind::Title ? QColor(Qt::white) : skin::kFrameBlue);
}

void SkinButton::keyPressEvent(QKeyEvent* e) {
    // Enter presses the focused button, as Space does.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The keypad modifier is masked out so keypad Enter also counts. Enter with Shift, Ctrl or Alt
    // falls through to the base class.
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

bool SkinButton::event(QEvent* e) {
    // The lit picture follows the pointer in and out.
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(e);
}

}  // namespace kestrin::platform
