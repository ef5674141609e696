#pragma once
// The alignment window 对齐视窗: six common A4 label sheets, each lit under the pointer; a click
// on one draws that sheet's label outlines on the professional view's paper as a reference, at
// its remembered offset. The reference 对齐图 lies under the labels, and its handle
// 修改对齐位置 on the paper shifts it; the shift is remembered per sheet.

#include <QAbstractButton>
#include <QPoint>
#include <QWidget>
#include <array>
#include <optional>

#include "page/zoom.h"
#include "platform/window_drag.h"
#include "common/label_stock_catalogue.h"
#include "shell/alignment.h"

namespace kestrin::storage {
class SettingsService;
}
namespace kestrin::platform {
class SkinButton;
}

namespace kestrin::shell {

// The outlines of a layout's labels with their top-left corner at origin, at `scale` pixels
// per twip.
void paintAlignmentOutlines(QPainter& p, const AlignmentLayout& layout, QPointF origin, double scale);

// A thumbnail 格数n: the zone of one sheet in the window's picture, highlighted while the
// pointer (or the keyboard focus) is on it.
class AlignmentThumbnail : public QAbstractButton {
    Q_OBJECT
public:
    AlignmentThumbnail(const AlignmentLayout& layout, QWidget* parent);
    bool lit() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

class AlignmentWindow : public QWidget {
    Q_OBJECT
public:
    explicit AlignmentWindow(QWidget* parent = nullptr);
    AlignmentThumbnail* thumbnail(int layout) const;
    // Offers the label sheet chosen on the paper panel beside the six, under its name.
    void offerStock(const QString& name);

signals:
    // A sheet was clicked: the window closes after telling.
    void chosen(int layout);
    // The offered label sheet was clicked: the window closes after telling.
    void stockChosen();
    // The window is closing: whoever hid for it shows again.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<AlignmentThumbnail*, kAlignmentLayoutCount> 格数_{};
    platform::SkinButton* 关闭窗_ = nullptr;
    platform::WindowDrag drag_;
    platform::SkinButton* stockButton_ = nullptr;
};

// The reference on the paper and its handle. The reference follows the paper's size; nothing
// shows before a sheet is chosen.
class AlignmentReference : public QWidget {
    Q_OBJECT
public:
    // paper is the professional view's paper; the settings must outlive the reference.
    AlignmentReference(storage::SettingsService& settings, QWidget* paper);

    // A sheet chosen in the alignment window: drawn at its stored or default offset, with the
    // handle on its corner.
    void choose(int layout);
    // A label sheet's outlines at their places on the paper. They are the sheet's own places, so
    // there is no handle to shift them and nothing is stored.
    void showStock(std::vector<StockLabel> labels);
    const std::vector<StockLabel>& stockOutlines() const { return stock_; }
    std::optional<int> layout() const { return layout_; }
    storage::AlignmentMark offset() const { return offset_; }
    QWidget* handle() const { return 修改对齐位置_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleDragged(QPoint pointerTwips);
    void handleReleased();
    void placeHandle();
    page::ZoomScale zoom() const;

    storage::SettingsService& settings_;
    QWidget* 修改对齐位置_ = nullptr;
    std::optional<int> layout_;  // the handle's tag
    std::vector<StockLabel> stock_;
    storage::AlignmentMark offset_;
    QPoint pressTwips_;
    bool dragging_ = false;
};

}  // namespace kestrin::shell
