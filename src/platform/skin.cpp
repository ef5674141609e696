/*
 * Paints every piece of the program's look with QPainter from shared colours and a few private
 * helpers: fillRounded draws rounded boxes aligned to half pixels, inDesignBox maps a 16 x 16
 * glyph design onto any rectangle, and bars and badge build the bar adjustment glyphs inside that
 * box. Public painters take a painter and a rectangle, and most wrap their work in save and
 * restore, so the caller's pen, brush, font and render hints come back unchanged. Frames made of
 * one-pixel lines are drawn with antialiasing off so they stay crisp; curves, glyphs and text are
 * drawn with it on. SkinButton calls these painters from its paint event with a State worked out
 * from the pointer and the mouse button.
 */
#include "platform/skin.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace kestrin::platform::skin {
namespace {

// Corner radius, in logical pixels, of every box drawn through fillRounded and of the outer ends
// of an option row.
constexpr double kRadius = 4.0;

// A one-pixel line lies on pixel centres so that it covers whole pixels at scale 1 and 2.
QRectF lineRect(const QRectF& r) { return r.adjusted(0.5, 0.5, -0.5, -0.5); }

// Glyph and caption colour. On the title strip it is always white. On a panel it is white only
// when pressed, because the button is then filled frame blue; otherwise it is frame blue, so it
// reads on the white or lit fill.
QColor glyphColour(State state, bool onTitle) {
    if (onTitle) return Qt::white;
    return state == State::Pressed ? QColor(Qt::white) : kFrameBlue;
}

// An invalid QColor, such as the default {} that some callers pass, means no outline or no fill.
// The box is drawn on lineRect, so its 1 px outline sits on pixel centres.
void fillRounded(QPainter& p, const QRectF& r, const QColor& fill, const QColor& line) {
    p.setPen(line.isValid() ? QPen(line, 1) : QPen(Qt::NoPen));
    p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(lineRect(r), kRadius, kRadius);
}

// Glyphs are drawn in a 16 x 16 design box centred in the rectangle.
void inDesignBox(QPainter& p, const QRectF& r, const std::function<void()>& draw) {
    // The scale grows with the shorter side, with 24 px giving scale 1, and stops at 1.5. A 30 x
    // 28 button gives 28 / 24 ≈ 1.17, so the 16-unit box spans about 18.7 px.
    const double side = std::min(r.width(), r.height());
    const double scale = std::min(side / 24.0, 1.5);
    p.save();
    // The painter is centred, then scaled, then shifted back by half the box, so the design point
    // (8, 8) lands on the rectangle's centre at any scale.
    p.translate(r.center());
    p.scale(scale, scale);
    p.translate(-8, -8);
    draw();
    p.restore();
}

void triangle(QPainter& p, QPointF a, QPointF b, QPointF c) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.drawPath(path);
}

// Draws count bars centred on x = 8 of the design box, running from top to bottom. For 3 bars 2
// wide with gap 2, total is 10 and x starts at 3, giving bars at 3, 7 and 11.
void bars(QPainter& p, const QColor& c, double top, double bottom, double width, int count, double gap) {
    const double total = count * width + (count - 1) * gap;
    double x = 8 - total / 2;
    for (int i = 0; i < count; ++i) {
        p.fillRect(QRectF(x, top, width, bottom - top), c);
        x += width + gap;
    }
}

// The small minus, or plus, at the design box's top-right corner that marks a glyph as less or
// more.
void badge(QPainter& p, const QColor& c, bool plus) {
    p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 2.5), QPointF(16, 2.5));
    if (plus) p.drawLine(QPointF(14, 0.5), QPointF(14, 4.5));
}

}  // namespace

// Hinting is turned off so the outlines are not snapped to the pixel grid; pixelSize is in logical
// pixels.
QFont captionFont(int pixelSize, bool bold) {
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Sets the font and palette for the whole application. Widgets drawn by Qt's own style then use
// the skin's white body, black text, hint-coloured window text and frame-blue selection.
void applyTo(QApplication& app) {
    QApplication::setFont(captionFont());
    QPalette pal = app.palette();
    pal.setColor(QPalette::Window, kPanelWhite);
    pal.setColor(QPalette::Base, kPanelWhite);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, kHintText);
    pal.setColor(QPalette::Highlight, kFrameBlue);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(pal);
}

void paintWindow(QPainter& p, const QRect& rect, const QString& caption) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect, kPanelWhite);
    const QRect title(rect.left(), rect.top(), rect.width(), kTitleHeight);
    p.fillRect(title, kFrameBlue);
    // QRect::bottom() is top + height - 1, hence the + 1. A 400 px tall rect at top 0 has bottom
    // 399, so the hint strip covers rows 376 to 399.
    const QRect hint(rect.left(), rect.bottom() + 1 - kHintLineHeight, rect.width(), kHintLineHeight);
    p.fillRect(hint, QColor(244, 246, 253));
    p.setPen(kRestLine);
    p.drawLine(hint.topLeft(), hint.topRight());
    p.setPen(kFrameBlue);
    // A 1 px outline of a QRect without antialiasing reaches one pixel past its width and height,
    // so the -1 keeps the frame on the rect's last row and column.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.setPen(kInnerBlue);
    // The inner line starts at the title strip's lower edge and is inset one pixel from the outer
    // frame on the other three sides.
    p.drawRect(rect.adjusted(1, title.height(), -2, -2));

    // Antialiasing goes back on for the mark and the caption. The mark is 18 x 14, vertically
    // centred on the title strip.
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF mark(12, title.center().y() - 7, 18, 14);
    paintMark(p, mark, Qt::white);
    p.setPen(Qt::white);
    p.setFont(captionFont(14, true));
    // The caption starts 8 px right of the mark, may take half the window's width, and is
    // vertically centred in the strip.
    p.drawText(QRectF(mark.right() + 8, title.top(), rect.width() / 2.0, title.height()),
               Qt::AlignVCenter | Qt::AlignLeft, caption);
    p.restore();
}

void paintMark(QPainter& p, const QRectF& rect, const QColor& colour) {
    // Bars and spaces of a barcode fragment; they add up to 17 units across the mark.
    constexpr double kWidths[] = {1.5, 1, 3, 1, 1.5, 1, 1.5, 1, 3, 1, 1.5};
    // The widths sum to 17, so unit fits the fragment to the rectangle exactly. For an 18 px mark,
    // unit is 18 / 17 ≈ 1.06 and the first bar is about 1.6 px wide.
    const double unit = rect.width() / 17.0;
    double x = rect.left();
    for (std::size_t i = 0; i < std::size(kWidths); ++i) {
        // Even entries are bars and odd entries are spaces, so six bars are filled while x
        // advances past every entry.
        if (i % 2 == 0) p.fillRect(QRectF(x, rect.top(), kWidths[i] * unit, rect.height()), colour);
        x += kWidths[i] * unit;
    }
}

QIcon appIcon() {
    QIcon icon;
    // One pixmap is drawn for each listed size, so QIcon can pick a drawn size instead of scaling
    // a single picture.
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(kFrameBlue);
        // The corner radius is a fifth of the side, 3.2 px at 16. The mark takes 56 % of the width
        // starting at 22 %, and half the height starting at 25 %, so it sits centred; at 16 px it
        // is 8.96 x 8 at (3.52, 4).
        p.drawRoundedRect(QRectF(0, 0, side, side), side / 5.0, side / 5.0);
        paintMark(p, QRectF(side * 0.22, side * 0.25, side * 0.56, side * 0.5), Qt::white);
        icon.addPixmap(pixmap);
    }
    return icon;
}

void paintPaperFrame(QPainter& p, const QRect& rect) {
    // A vertical gradient from pale blue at the top to near white at the bottom.
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, QColor(233, 238, 252));
    g.setColorAt(1, QColor(250, 251, 255));
    p.fillRect(rect, g);
}

void paintSheetBorder(QPainter& p, const QRect& sheet) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kRestLine);
    p.setBrush(Qt::NoBrush);
    // The rect grows by one pixel up and left, and drawRect adds its extra pixel right and down.
    // Together they put the line one pixel outside each edge of the sheet.
    p.drawRect(sheet.adjusted(-1, -1, 0, 0));
    p.restore();
}

void paintSheetShadow(QPainter& p, const QRect& sheet) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // Three translucent rounded boxes are drawn largest first, and where they overlap their alpha
    // of 14 adds up, so the shadow is darkest nearest the sheet. Each box is offset down and
    // right; for i = 3 it reaches 2 px left, 1 up, 3 right and 4 down of the sheet.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(0, 48, 166, 14));
        p.drawRoundedRect(QRectF(sheet).adjusted(-i + 1, -i + 2, i, i + 1), i, i);
    }
    p.restore();
}

void paintPanel(QPainter& p, const QRect& rect) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The same double frame as paintWindow without the title strip: the outer frame blue on the
    // edge and the inner blue line one pixel inside it.
    p.fillRect(rect, kPanelWhite);
    p.setPen(kFrameBlue);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.setPen(kInnerBlue);
    p.drawRect(rect.adjusted(1, 1, -2, -2));
    p.restore();
}

void styleField(QWidget* field) {
    // The widget's own class name becomes the style sheet selector, so the rules apply to that
    // type of widget. The colours go in as #rrggbb names.
    const QString type = QString::fromLatin1(field->metaObject()->className());
    field->setStyleSheet(QStringLiteral("%1 { border: 1px solid %2; border-radius: 4px; background: %3; }"
                                        "%1:focus { border-color: %4; }")
                             .arg(type, kRestLine.name(), kPanelWhite.name(), kFrameBlue.name()));
}

void paintFocusRing(QPainter& p, const QRectF& rect, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 2, Qt::DotLine));
    // A 2 px pen centred on the path spreads 1 px each way, so the 1.5 px inset keeps the dotted
    // ring inside rect.
    p.drawRoundedRect(rect.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    p.restore();
}

void paintButton(QPainter& p, const QRectF& rect, State state, Glyph glyph, const QString& caption,
                 bool onTitle) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // There are three looks. A captioned title button gets a tile inset 2 px that is faint at
    // rest. A title glyph gets no background at rest, a lighter box when lit and a darker one when
    // pressed. A panel button always has a box, which is fully frame blue when pressed.
    if (onTitle && glyph == Glyph::None) {
        // A captioned button on the title strip stands out as a raised tile.
        const QRectF tile = rect.adjusted(2, 2, -2, -2);
        switch (state) {
            case State::Raised: fillRounded(p, tile, QColor(255, 255, 255, 38), QColor(255, 255, 255, 110)); break;
            case State::Lit: fillRounded(p, tile, QColor(255, 255, 255, 72), QColor(255, 255, 255, 180)); break;
            case State::Pressed: fillRounded(p, tile, QColor(0, 0, 0, 70), QColor(255, 255, 255, 110)); break;
        }
    } else if (onTitle) {
        if (state == State::Lit) fillRounded(p, rect, QColor(255, 255, 255, 46), {});
        if (state == State::Pressed) fillRounded(p, rect, QColor(0, 0, 0, 60), {});
    } else {
        switch (state) {
            case State::Raised: fillRounded(p, rect, kPanelWhite, kRestLine); break;
            case State::Lit: fillRounded(p, rect, kLitTint, kFrameBlue); break;
            case State::Pressed: fillRounded(p, rect, kFrameBlue, kFrameBlue); break;
        }
    }
    // The ink is chosen after the background, so a pressed panel button's blue fill gets white
    // ink. A glyph takes the place of the caption, and the caption is then not drawn.
    const QColor ink = glyphColour(state, onTitle);
    if (glyph != Glyph::None) {
        paintGlyph(p, rect, glyph, ink);
    } else {
        p.setPen(ink);
        p.setFont(captionFont());
        p.drawText(rect, Qt::AlignCenter, caption);
    }
    p.restore();
}

void paintCheck(QPainter& p, const QRectF& rect, State state, bool ticked, const QString& caption) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // At rest no background is painted; lit gets the light tint and pressed gets a deeper pale
    // blue.
    if (state != State::Raised) fillRounded(p, rect, state == State::Lit ? kLitTint : QColor(214, 222, 250), {});
    const double side = 14;
    // A 14 px box, 6 px in from the left and vertically centred. The caption begins at side + 12 =
    // 26 px, leaving 6 px after the box.
    const QRectF box(rect.left() + 6, rect.center().y() - side / 2, side, side);
    if (ticked) {
        fillRounded(p, box, kFrameBlue, kFrameBlue);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The tick points are in box coordinates: from the left middle, down to the lower centre,
        // then up to the top right.
        const QPointF tick[] = {box.topLeft() + QPointF(3.5, 7.2), box.topLeft() + QPointF(6, 10),
                                box.topLeft() + QPointF(10.8, 4.2)};
        p.drawPolyline(tick, 3);
    } else {
        // An unticked box is white, with its outline in the inner blue at rest and frame blue when
        // lit or pressed.
        fillRounded(p, box, kPanelWhite, state == State::Raised ? kInnerBlue : kFrameBlue);
    }
    p.setPen(QColor(20, 24, 40));
    p.setFont(captionFont());
    p.drawText(rect.adjusted(side + 12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
    p.restore();
}

void paintRadio(QPainter& p, const QRectF& rect, State state, bool chosen) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The ring is the largest circle that fits rect less 2 px, centred in it.
    const double side = std::min(rect.width(), rect.height()) - 2;
    const QRectF ring(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    p.setPen(QPen(state == State::Raised ? kInnerBlue : kFrameBlue, 1.5));
    p.setBrush(state == State::Raised ? kPanelWhite : kLitTint);
    p.drawEllipse(ring);
    // Pressing an unchosen radio previews the dot in the inner blue, while a chosen one shows it
    // in frame blue. The 27 % inset on each side leaves a dot 46 % of the ring, which is 8.28 px
    // for an 18 px ring.
    if (chosen || state == State::Pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(chosen ? kFrameBlue : kInnerBlue);
        p.drawEllipse(ring.adjusted(side * 0.27, side * 0.27, -side * 0.27, -side * 0.27));
    }
    p.restore();
}

void paintOption(QPainter& p, const QRectF& rect, State state, bool chosen, const QString& caption,
                 bool first, bool last) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Rounded only at the ends of the row: the segments share their inner edges.
    QPainterPath path;
    const QRectF r = lineRect(rect);
    // A zero radius makes that side's corners square, so neighbouring segments meet on straight
    // shared edges.
    const double lr = first ? kRadius : 0;
    const double rr = last ? kRadius : 0;
    // The outline is traced clockwise from the top-left corner. Each arcTo turns 90 degrees inside
    // its corner's square, whose side is twice the radius.
    path.moveTo(r.left() + lr, r.top());
    path.lineTo(r.right() - rr, r.top());
    path.arcTo(QRectF(r.right() - 2 * rr, r.top(), 2 * rr, 2 * rr), 90, -90);
    path.lineTo(r.right(), r.bottom() - rr);
    path.arcTo(QRectF(r.right() - 2 * rr, r.bottom() - 2 * rr, 2 * rr, 2 * rr), 0, -90);
    path.lineTo(r.left() + lr, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * lr, 2 * lr, 2 * lr), 270, -90);
    path.lineTo(r.left(), r.top() + lr);
    path.arcTo(QRectF(r.left(), r.top(), 2 * lr, 2 * lr), 180, -90);
    path.closeSubpath();
    // When choosing the fill, chosen wins over lit and lit wins over pressed. The outline is frame
    // blue unless the segment is unchosen and at rest.
    QColor fill = kPanelWhite;
    if (chosen) fill = kFrameBlue;
    else if (state == State::Lit) fill = kLitTint;
    else if (state == State::Pressed) fill = QColor(214, 222, 250);
    p.setPen(QPen(chosen || state != State::Raised ? kFrameBlue : kRestLine, 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(chosen ? QColor(Qt::white) : QColor(20, 24, 40));
    // The chosen segment's caption is bold and white on the blue fill.
    p.setFont(captionFont(13, chosen));
    p.drawText(rect, Qt::AlignCenter, caption);
    p.restore();
}

void paintGlyph(QPainter& p, const QRectF& rect, Glyph glyph, const QColor& c) {
    // Every glyph is drawn in 16 x 16 design units and filled with c, except close, minimise and
    // maximise, which switch to a pen.
    inDesignBox(p, rect, [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        switch (glyph) {
            case Glyph::Up: triangle(p, {8, 3}, {14, 12}, {2, 12}); break;
            case Glyph::Down: triangle(p, {8, 13}, {2, 4}, {14, 4}); break;
            case Glyph::Left: triangle(p, {3, 8}, {12, 2}, {12, 14}); break;
            case Glyph::Right: triangle(p, {13, 8}, {4, 2}, {4, 14}); break;
            // The height glyphs are three 2-unit bars: short ones (7 to 14) with a minus, or tall
            // ones (2 to 15) with a plus. The weight glyphs are four 1-unit bars 2 apart (total
            // 10, from x 3) with a minus, or three 3-unit bars 1.5 apart (total 12, from x 2) with
            // a plus.
            case Glyph::HeightLess: bars(p, c, 7, 14, 2, 3, 2); badge(p, c, false); break;
            case Glyph::HeightMore: bars(p, c, 2, 15, 2, 3, 2); badge(p, c, true); break;
            case Glyph::Thinner: bars(p, c, 4, 15, 1, 4, 2); badge(p, c, false); break;
            case Glyph::Bolder: bars(p, c, 4, 15, 3, 3, 1.5); badge(p, c, true); break;
            case Glyph::Close:
                p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
                p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
                break;
            case Glyph::Minimise:
                p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(3, 8.5), QPointF(13, 8.5));
                break;
            case Glyph::Maximise:
                p.setPen(QPen(c, 1.5));
                p.setBrush(Qt::NoBrush);
                // The box is drawn as an outline only, so the brush set for the filled glyphs is
                // cleared first.
                p.drawRect(QRectF(3.5, 3.5, 9, 9));
                break;
            case Glyph::None: break;
        }
    });
}

void paintHandle(QPainter& p, const QRectF& rect, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The rectangle is rounded to whole pixels so the fill and frame, drawn without antialiasing,
    // land on pixel edges.
    const QRect r = rect.toRect();
    // The lit handle uses a stronger translucent frame-blue fill, alpha 90 against 40.
    p.fillRect(r, lit ? QColor(0, 48, 166, 90) : QColor(0, 48, 166, 40));
    p.setPen(kFrameBlue);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // The corner that is the bar origin.
    p.fillRect(QRect(r.topLeft(), QSize(4, 4)), kFrameBlue);
    p.restore();
}

}  // namespace kestrin::platform::skin

namespace kestrin::platform::skin {
namespace {

// Draws a pencil whose point is at tip and whose body runs length units up and to the right at 45
// degrees; the axes are moved to tip and turned so +x points up-right. The point widens over 6
// units to a body 7 units wide, and a white band 2 units wide crosses the body 5 units from its
// end.
void pencil(QPainter& p, const QPointF& tip, double length, const QColor& c) {
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath body;
    body.moveTo(0, 0);
    body.lineTo(6, -3.5);
    body.lineTo(length, -3.5);
    body.lineTo(length, 3.5);
    body.lineTo(6, 3.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(kPanelWhite);
    p.drawRect(QRectF(length - 5, -2, 2, 4));
    p.restore();
}

}  // namespace

void paintToolbarRest(QPainter& p, const QRectF& rect, const QString& caption) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Only the caption is drawn, in mostly opaque white; no box is painted at rest.
    p.setPen(QColor(255, 255, 255, 215));
    p.setFont(captionFont(13));
    p.drawText(rect, Qt::AlignCenter, caption);
    p.restore();
}

void paintResizeGrip(QPainter& p, const QRectF& rect) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kInnerBlue, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i <= 3; ++i) {
        // Three parallel diagonals at a quarter, a half and three quarters of the width. For a 16
        // px grip d is 4, 8 and 12, and each line runs from the bottom edge to the right edge, 2
        // px in from the corner.
        const double d = rect.width() * i / 4.0;
        p.drawLine(QPointF(rect.right() - d, rect.bottom() - 2), QPointF(rect.right() - 2, rect.bottom() - d));
    }
    p.restore();
}

void paintLogin(QPainter& p, const QRect& rect, const QString& caption) {
    paintPanel(p, rect);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The strip sits 2 px inside the panel's edge, inside both frame lines; it is 40 px tall and
    // filled with a blue gradient.
    const QRect strip(rect.left() + 2, rect.top() + 2, rect.width() - 4, 40);
    QLinearGradient g(strip.topLeft(), strip.bottomLeft());
    g.setColorAt(0, kFrameBlue);
    g.setColorAt(1, QColor(24, 78, 196));
    p.fillRect(strip, g);
    paintMark(p, QRectF(strip.left() + 14, strip.center().y() - 8, 20, 16), Qt::white);
    p.setPen(Qt::white);
    p.setFont(captionFont(15, true));
    p.drawText(QRectF(strip.left() + 44, strip.top(), strip.width() - 60, strip.height()),
               Qt::AlignVCenter | Qt::AlignLeft, caption);
    // A padlock in front of the password box.
    const QRectF lock(rect.left() + 14, rect.top() + 97, 16, 22);
    p.setPen(QPen(kFrameBlue, 2));
    p.setBrush(Qt::NoBrush);
    // The shackle is the top half of a 10 x 12 ellipse; Qt's arc angles are in sixteenths of a
    // degree, hence 180 * 16. The legs run down to y + 10, and the 16 x 13 body starts at y + 9 so
    // it covers their ends. The padlock's place is fixed at 14, 97 from the panel's corner.
    p.drawArc(QRectF(lock.left() + 3, lock.top(), 10, 12), 0, 180 * 16);
    p.drawLine(QPointF(lock.left() + 3, lock.top() + 6), QPointF(lock.left() + 3, lock.top() + 10));
    p.drawLine(QPointF(lock.right() - 3, lock.top() + 6), QPointF(lock.right() - 3, lock.top() + 10));
    p.setPen(Qt::NoPen);
    p.setBrush(kFrameBlue);
    p.drawRoundedRect(QRectF(lock.left(), lock.top() + 9, lock.width(), 13), 2, 2);
    p.restore();
}

void paintNotice(QPainter& p, const QRectF& rect, int picture) {
    static const char* const kCaptions[] = {"", "完成新增", "完成删除", "完成记录", "完成修改"};
    // A picture number outside 1 to 4 draws nothing; inside that range the same number indexes
    // kCaptions.
    if (picture < 1 || picture > 4) return;
    p.save();
    p.translate(rect.topLeft());
    // Everything after this is drawn at the 272 x 72 design size. A 136 x 36 rect gives scale 0.5
    // both ways, and a rect of another shape stretches the picture.
    p.scale(rect.width() / kNoticeWidth, rect.height() / kNoticeHeight);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient g(0, 0, 0, kNoticeHeight);
    g.setColorAt(0, kPanelWhite);
    g.setColorAt(1, QColor(233, 238, 252));
    p.fillRect(QRectF(0, 0, kNoticeWidth, kNoticeHeight), g);
    // The barcode, then the badge over its corner.
    paintMark(p, QRectF(18, 14, 62, 44), QColor(20, 24, 40));
    const QPointF badge(78, 50);
    // Only picture 2 gets a red badge; the others use the frame blue.
    const QColor accent = picture == 2 ? QColor(196, 40, 40) : kFrameBlue;
    p.setPen(Qt::NoPen);
    p.setBrush(kPanelWhite);
    // A 14-unit white disc under a 12-unit coloured disc leaves a 2-unit white ring that separates
    // the badge from the barcode.
    p.drawEllipse(badge, 14, 14);
    p.setBrush(accent);
    p.drawEllipse(badge, 12, 12);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    switch (picture) {
        case 1:
            p.drawLine(badge + QPointF(-6, 0), badge + QPointF(6, 0));
            p.drawLine(badge + QPointF(0, -6), badge + QPointF(0, 6));
            break;
        case 2:
            p.drawLine(badge + QPointF(-5, -5), badge + QPointF(5, 5));
            p.drawLine(badge + QPointF(5, -5), badge + QPointF(-5, 5));
            break;
        case 3: pencil(p, badge + QPointF(-6, 6), 17, Qt::white); break;
        // Only picture 4 reaches default, since the range was checked above; it draws the pencil
        // with a green tick beside it.
        default:
            pencil(p, badge + QPointF(-6, 6), 17, Qt::white);
            p.setPen(QPen(QColor(120, 220, 140), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(badge + QPointF(2, 4), badge + QPointF(5, 7));
            p.drawLine(badge + QPointF(5, 7), badge + QPointF(10, 0));
            break;
    }
    p.setPen(kFrameBlue);
    p.setFont(captionFont(26, true));
    // The caption starts at x 104, right of the badge, and is 160 units wide (272 - 112),
    // vertically centred.
    p.drawText(QRectF(104, 0, kNoticeWidth - 112, kNoticeHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8(kCaptions[picture]));
    p.restore();
}

QImage palettePicture(QSize size, QRect closeZone) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kPanelWhite);
    constexpr int kColumns = 12;
    constexpr int kRows = 8;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            // Each cell edge is a product divided afterwards, so column c ends exactly where
            // column c + 1 begins and the cells tile the image with no gap. For width 300, column
            // 0 covers 0 to 25 and column 1 covers 25 to 50.
            const int x0 = column * size.width() / kColumns;
            const int x1 = (column + 1) * size.width() / kColumns;
            const int y0 = row * size.height() / kRows;
            const int y1 = (row + 1) * size.height() / kRows;
            QColor colour;
            // Column 0 holds greys: the value 255 - row * 255 / 7 runs 255, 219 and so on down to
            // 0 over the eight rows.
            if (column == 0) {
                colour = QColor::fromHsv(0, 0, 255 - row * 255 / (kRows - 1));  // white down to black
            } else {
                // Eleven hues are spread over the remaining columns: column 1 is hue 0 and column
                // 11 is 10 * 360 / 11 = 327.
                const int hue = (column - 1) * 360 / (kColumns - 1);
                // Light tints at the top, full colours in the middle, deep shades at the bottom.
                const int saturation = row < 3 ? 70 + row * 90 : 255;
                // Rows 0 to 2 keep full value, with saturation 70, 160 and 250. Rows 3 to 7 are
                // fully saturated, with value falling by 36 a row from 219 to 75.
                const int value = row < 3 ? 255 : 255 - (row - 2) * 36;
                colour = QColor::fromHsv(hue, saturation, value);
            }
            p.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), colour);
        }
    }
    // The close zone is painted white over the cells, so that corner holds panel white rather than
    // a palette colour, and the close cross is drawn in its middle.
    p.fillRect(closeZone, kPanelWhite);
    const QRectF glyph(closeZone.center().x() - 7.5, closeZone.center().y() - 7.5, 16, 16);
    paintGlyph(p, glyph, Glyph::Close, kFrameBlue);
    return image;
}

void paintReaderWindow(QPainter& p, const QRect& rect) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const int w = rect.width();
    const int h = rect.height();
    p.fillRect(rect, kPanelWhite);
    p.setPen(kFrameBlue);
    // The frame is drawn on the last row and column of rect; the cyan lines lie one pixel inside
    // it on the right and bottom.
    p.drawRect(rect.x(), rect.y(), w - 1, h - 1);
    p.setPen(QColor(43, 208, 228));
    p.drawLine(rect.x() + w - 2, rect.y() + 2, rect.x() + w - 2, rect.y() + h - 2);
    p.drawLine(rect.x() + 1, rect.y() + h - 2, rect.x() + w - 2, rect.y() + h - 2);
    p.restore();
}

void paintTick(QPainter& p, const QRectF& rect) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kFrameBlue, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double w = rect.width();
    const double h = rect.height();
    QPolygonF tick;
    // The points are fractions of rect, so the tick scales with it.
    tick << QPointF(rect.x() + w * 0.18, rect.y() + h * 0.52) << QPointF(rect.x() + w * 0.42, rect.y() + h * 0.76)
         << QPointF(rect.x() + w * 0.84, rect.y() + h * 0.26);
    p.drawPolyline(tick);
    p.restore();
}

void paintSwatch(QPainter& p, const QRectF& rect, const QColor& colour, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    fillRounded(p, lineRect(rect), colour, lit ? kFrameBlue : kRestLine);
    p.restore();
}

}  // namespace kestrin::platform::skin
