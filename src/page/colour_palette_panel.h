#pragma once
// The colour palette 色彩选项 and the colour swatches that open it: 选色 in the text editor
// (the text item's colour) and 选底色 in the barcode input panel (the label's background).
// The palette only says which colour was picked and in which mode; the panel that opened it
// applies the colour to its label or item, as one step of the undo.

#include <QAbstractButton>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "common/surface.h"
#include "page/colour_palette.h"
#include "platform/window_drag.h"

namespace kestrin::page {

// A small picture of a colour that acts as a button.
class ColourSwatch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    void setColour(Rgb colour);
    Rgb colour() const { return colour_; }
    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Rgb colour_ = kWhite;
    bool lit_ = false;
};

// The palette 色彩选项 (its object name), floating over the main window.
class ColourPalette : public QWidget {
    Q_OBJECT
public:
    explicit ColourPalette(QWidget* host);

    // Shows the palette in front, its top-left corner at this point of the host.
    void openAt(PaletteMode mode, QPoint topLeft);
    PaletteMode mode() const { return mode_; }
    // The colour the palette's picture shows at a point of the palette (pixels).
    Rgb colourAt(QPoint at) const;

signals:
    // A release outside the close zone picked this colour.
    void picked(kestrin::page::PaletteMode mode, kestrin::Rgb colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PaletteMode mode_ = PaletteMode::Background;
    QImage picture_;
    platform::WindowDrag drag_;
};

}  // namespace kestrin::page
