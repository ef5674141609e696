#pragma once
// The import window's grid 新增载入区: one widget that paints the heading strip, the row
// numbers, the cells, the row-count handle and the selection rectangle from the core's grid and
// heading geometry, and turns the pointer and the cell editor's keys into the core's rules.
// Screen readers see its cells through an accessible table.

#include <QPoint>
#include <QWidget>
#include <optional>
#include <string>

#include "import/grid_layout.h"
#include "import/import_table.h"

class QLineEdit;

namespace kestrin::importing {

// What the selection rectangle shows: nothing, the current cell, or a whole row ("宽") or
// column ("高") marked for the operations strip.
struct Selection {
    enum class Kind { Hidden, Cell, Row, Column };
    Kind kind = Kind::Hidden;
    Cell cell;  // the cell, or the row (cell.row) or column (cell.column) marked
};

class ImportGrid : public QWidget {
    Q_OBJECT
public:
    ImportGrid(ImportTable& table, QWidget* parent = nullptr);

    // 绘制表格 (the grid) and 防闪逤绘图 (the heading strip) are one picture here: both are
    // painted again from the table.
    void 绘制表格();
    // Lays the heading cells out for the captions, as at opening.
    void layOutHeadings();

    const Headings& headings() const { return headings_; }
    Cell currentCell() const { return current_; }
    const Selection& selection() const { return selection_; }
    void mark(Selection selection);
    QLineEdit* editor() const { return editor_; }
    bool editorShown() const;
    // Opens the cell editor over the current cell with its text selected.
    void openEditor();
    // Closing the editor, however it closes, leaves its text in its cell.
    void hideEditor();
    // R as the handle leaves it: the table's rows, with the grid redrawn.
    void setRowsByHandle(int top);
    int handleTop() const { return handleTop_; }

    // The scroll bars' values (卷轴上下, 卷轴左右) and what the bars should be for this size.
    void setScroll(int vertical, int horizontal);
    GridScrollBars scrollBars() const;

    // Places on the widget, in its pixels: for the window's popups and for tests.
    QRect cellRect(Cell cell) const;
    QRect rowNumberRect(int row) const;
    QRect headingRect(int column) const;
    QRect handleRect() const;
    // Text widths in twips with the grid's font.
    int textWidth(const std::string& text) const;
    int captionWidth(int column) const;

signals:
    void hint(const QString& text);
    // A press, a move over the cells or a scroll: the paste menu and the operations strip go.
    void popupsHidden();
    void pasteMenuRequested(const QPoint& at);
    void rowMenuRequested(int row);
    void columnMenuRequested(int column, const QPoint& at);
    // The grid was drawn again: its size may have changed, the scroll bars follow.
    void drawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Point {
        int x = 0, y = 0;  // twips in the grid area (y) and along the heading strip (x)
    };
    Point gridPoint(QPointF at) const;
    bool inHeadingStrip(QPointF at) const;
    Box handleBox() const;
    bool onHandle(Point p) const;
    std::optional<int> rowNumberAt(Point p) const;
    QRectF toWidget(const Box& box) const;  // a box of the grid area, in widget pixels
    void pointerOverGrid(Point p);
    void pointerOverHeading(Point p, Qt::MouseButtons buttons);
    void moveHandle(Point p);
    bool editorKey(QKeyEvent* key);
    void editorTakes(Cell cell);
    void commitEditor();
    void paintHeadings(QPainter& p) const;
    void paintRows(QPainter& p) const;
    void paintHandle(QPainter& p) const;
    void paintSelection(QPainter& p) const;

    ImportTable& table_;
    Headings headings_;
    Cell current_;
    Selection selection_;
    QLineEdit* editor_ = nullptr;
    std::string remembered_;  // the editor's remembered value
    int vertical_ = 0;
    int horizontal_ = 0;
    int handleTop_ = kHandleFirstTop;
    std::optional<int> handlePress_;   // y inside the handle where the drag began
    std::optional<int> sizing_;        // the heading column being sized
    std::optional<int> sizingHover_;   // the heading under the sizing cursor
    int widthAtPress_ = 0;
};

}  // namespace kestrin::importing
