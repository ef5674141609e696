/*
 * Draws and drives the import grid widget over an ImportTable. grid_layout's twip geometry
 * supplies every box, and this code converts those boxes to pixels using the current scroll
 * values. It paints the heading strip, the rows, the row-count handle and the marks, and it turns
 * pointer and key events into heading-width drags, handle drags, cell marks and a single QLineEdit
 * that edits the current cell. The handlers share current_, selection_, sizing_/sizingHover_,
 * handlePress_ and handleTop_: a press records what is being dragged, moves update it, and the
 * release applies it. Table changes reach the screen through 绘制表格, which also resyncs the handle
 * to the row count and tells the accessibility layer. An accessibility factory, installed once,
 * exposes each grid as a table whose cell interfaces are created on first request and cached by
 * row and column.
 */
#include "import/import_grid_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"

namespace kestrin::importing {
namespace {

namespace skin = platform::skin;
using platform::toQString;
using platform::toTwips;

const QColor kViewportColour{238, 242, 250};
const QColor kStripColour{158, 182, 206};
const QColor kCaptionColour{39, 65, 62};
const QColor kBorderColour{104, 140, 175};
const QColor kFirstSeparator{158, 182, 206};
const QColor kSeparator{208, 215, 229};
const QColor kOddRow{255, 255, 177};
const QColor kNumberColour{226, 233, 244};
const QColor kRowColumnMark{240, 128, 0};
// The handle is 420 wide and starts 90 from the left, so it sits centred in the 600-twip
// row-number column.
constexpr int kHandleLeft = 90;
constexpr int kHandleWidth = kFirstCellLeft - 2 * kHandleLeft;

// The result stays a double, so twip positions remain fractional until a caller rounds them with
// toRect.
double px(int twips) { return twips / static_cast<double>(platform::kTwipsPerPixel); }

std::string text(const QString& s) { return s.toStdString(); }

// --- The accessible table: one cell interface per shown cell, made when first asked for ---

class GridAccessible;

// One interface per table cell, identified only by row and column. It has no QObject, so object()
// is null, and the grid's QPointer lets it notice when the grid is destroyed.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(ImportGrid* grid, ImportTable* table, int row, int column)
        : grid_(grid), table_(table), row_(row), column_(column) {}

    bool isValid() const override {
        // Also false once the table has fewer rows or columns than this cell's position, for
        // example after the handle shrinks the row count.
        return grid_ && row_ < table_->rows() && column_ < table_->columns();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name || t == QAccessible::Value) return toQString(table_->cell(row_, column_));
        // The caption followed directly by the 1-based row number, with no separator.
        if (t == QAccessible::Description) return toQString(table_->caption(column_)) + QString::number(row_ + 1);
        return {};
    }
    void setText(QAccessible::Text t, const QString& value) override {
        if (!isValid() || t != QAccessible::Value) return;
        // Writes through the table, then 绘制表格 repaints and announces a model reset.
        table_->setCell({row_, column_}, value.toStdString());
        grid_->绘制表格();
    }
    QRect rect() const override {
        if (!grid_) return {};
        const QRect local = grid_->cellRect({row_, column_});
        // cellRect is in widget coordinates, while assistive tools expect screen coordinates.
        return QRect(grid_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.editable = true;
        s.selectable = true;
        s.selected = isSelected();
        // A cell scrolled out of the widget's rectangle reports itself as invisible.
        if (grid_ && !grid_->rect().intersects(grid_->cellRect({row_, column_}))) s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override {
        // Any selection kind but Hidden counts, so while a row or column is marked the current
        // cell still reports itself selected.
        return grid_ && grid_->selection().kind != Selection::Kind::Hidden && grid_->currentCell() == Cell{row_, column_};
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<ImportGrid> grid_;
    ImportTable* table_;
    int row_;
    int column_;
};

// Children are numbered with the cells first, in row-major order, followed by the widget's own
// children such as the cell editor. Cell interfaces are registered with Qt on first request, and
// their ids are cached in cells_.
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    GridAccessible(ImportGrid* grid, ImportTable* table) : QAccessibleWidget(grid, QAccessible::Table), table_(table) {}
    ~GridAccessible() override {
        // The cell interfaces were registered through QAccessible, so they are released through it
        // by id.
        for (const auto& [place, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("新增载入区");
        return QAccessibleWidget::text(t);
    }
    int cellCount() const { return table_->rows() * table_->columns(); }
    int childCount() const override { return cellCount() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        // Row-major order: with 7 columns, index 16 is row 2, column 2.
        if (index < cellCount()) return cellAt(index / table_->columns(), index % table_->columns());
        return QAccessibleWidget::child(index - cellCount());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Cells are recognised by their role and placed by their own row and column. Anything else
        // is a widget child, shifted past all the cells.
        if (child && child->role() == QAccessible::Cell) {
            auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
            if (cell) return cell->rowIndex() * table_->columns() + cell->columnIndex();
        }
        const int widget = QAccessibleWidget::indexOfChild(child);
        return widget < 0 ? -1 : widget + cellCount();
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Out-of-range positions yield null. Otherwise the interface for a position is created once
    // and reused, so repeated queries return the same object.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        auto found = cells_.find({row, column});
        if (found == cells_.end()) {
            auto* cell = new CellAccessible(grid(), table_, row, column);
            found = cells_.emplace(std::pair{row, column}, QAccessible::registerAccessibleInterface(cell)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        // At most one cell is reported: the current one, and none when the mark is hidden.
        if (grid()->selection().kind == Selection::Kind::Hidden) return {};
        const Cell at = grid()->currentCell();
        if (auto* cell = cellAt(at.row, at.column)) return {cell};
        return {};
    }
    QString columnDescription(int column) const override {
        return column >= 0 && column < columnCount() ? toQString(table_->caption(column)) : QString();
    }
    // Rows are described 1-based, as the row-number column shows them.
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return table_->columns(); }
    int rowCount() const override { return table_->rows(); }
    QList<int> selectedColumns() const override {
        const Selection& s = grid()->selection();
        return s.kind == Selection::Kind::Column ? QList<int>{s.cell.column} : QList<int>{};
    }
    QList<int> selectedRows() const override {
        const Selection& s = grid()->selection();
        return s.kind == Selection::Kind::Row ? QList<int>{s.cell.row} : QList<int>{};
    }
    bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    // Marking a row or column opens the operations strip; an assistive tool does that through
    // the row numbers and headings like anyone else.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // The widget given at construction, an ImportGrid checked by the factory.
    ImportGrid* grid() const { return static_cast<ImportGrid*>(widget()); }

    ImportTable* table_;
    // Mutable because the const cellAt fills it on demand; keyed by (row, column).
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

// The table each grid shows, for the accessibility factory that only gets the widget.
ImportTable* tableOf(QObject* object) { return static_cast<ImportTable*>(object->property("importTable").value<void*>()); }

// Answers only for ImportGrid widgets that carry the importTable property. For anything else it
// returns null, leaving the object to other factories.
QAccessibleInterface* gridAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("kestrin::importing::ImportGrid") || !object || !object->isWidgetType()) return nullptr;
    ImportTable* table = tableOf(object);
    return table ? new GridAccessible(static_cast<ImportGrid*>(object), table) : nullptr;
}

}  // namespace

ImportGrid::ImportGrid(ImportTable& table, QWidget* parent)
    : QWidget(parent), table_(table), headings_(std::array<int, kGridColumns>{}) {
    // The factory is process-wide, so only the first grid constructed installs it.
    static std::once_flag factory;
    std::call_once(factory, [] { QAccessible::installFactory(gridAccessible); });
    // The factory receives only the widget, so the table's address travels as a property. It must
    // be set before any accessibility query reaches this widget.
    setProperty("importTable", QVariant::fromValue(static_cast<void*>(&table_)));
    setObjectName(QStringLiteral("新增载入区"));
    setMouseTracking(true);
    // The font must be set before layOutHeadings at the end, because caption widths are measured
    // with it. That call replaces the zero widths given to headings_ above.
    setFont(skin::captionFont(11));
    setFocusPolicy(Qt::ClickFocus);

    // A child QLineEdit that stays hidden until a click opens it. The event filter sees its keys
    // first and routes them to editorKey.
    editor_ = new QLineEdit(this);
    editor_->setObjectName(QStringLiteral("修改文字"));
    editor_->setAccessibleName(QStringLiteral("修改文字"));
    editor_->setFrame(false);
    editor_->setFont(font());
    editor_->setMouseTracking(true);
    editor_->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; padding: 0 1px; }")
                               .arg(skin::kFrameBlue.name()));
    editor_->hide();
    editor_->installEventFilter(this);
    // The cell shows what the editor shows, whatever the editor opened with: typing a value
    // back to what it was (or undoing to it) writes it back too.
    connect(editor_, &QLineEdit::textEdited, this, [this](const QString& edited) { table_.setCell(current_, text(edited)); });
    layOutHeadings();
}

int ImportGrid::textWidth(const std::string& s) const {
    // The pixel advance in the grid's font, scaled to twips.
    return QFontMetrics(font()).horizontalAdvance(toQString(s)) * platform::kTwipsPerPixel;
}

int ImportGrid::captionWidth(int column) const {
    // Columns at or past kMaxColumns have no caption and measure 0, which leaves their cells 480
    // wide.
    return column < kMaxColumns ? textWidth(table_.caption(column)) : 0;
}

// Rebuilds every cell from the captions, so any widths dragged or fitted earlier are lost.
void ImportGrid::layOutHeadings() {
    std::array<int, kGridColumns> widths{};
    for (int c = 0; c < kGridColumns; ++c) widths[static_cast<std::size_t>(c)] = captionWidth(c);
    headings_ = Headings(widths);
    update();
}

void ImportGrid::绘制表格() {
    // Resets the handle to the table's row count, dropping any handle position not yet applied.
    handleTop_ = importing::handleTop(table_.rows());
    if (editorShown()) editor_->setGeometry(toWidget(editorBox(headings_, current_)).toRect());
    update();
    if (QAccessible::isActive()) {
        // A screen reader reads the rows and cells again.
        QAccessibleTableModelChangeEvent changed(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&changed);
    }
    emit drawn();
}

void ImportGrid::mark(Selection selection) {
    selection_ = selection;
    // Only a cell mark moves the current cell; a row or column mark keeps it.
    if (selection.kind == Selection::Kind::Cell) current_ = selection.cell;
    update();
}

bool ImportGrid::editorShown() const { return editor_->isVisible(); }

void ImportGrid::openEditor() {
    editor_->setGeometry(toWidget(editorBox(headings_, current_)).toRect());
    // remembered_ holds the value at opening. editorKey compares against it to decide whether an
    // arrow key needs a redraw first.
    remembered_ = table_.cell(current_.row, current_.column);
    // The editor's length limit follows the column's storage limit.
    editor_->setMaxLength(static_cast<int>(storage::valueLimit(current_.column)));
    editor_->setText(toQString(remembered_));
    editor_->show();
    editor_->raise();
    editor_->setFocus();
    // Selecting everything makes the first keystroke replace the old value.
    editor_->selectAll();
    mark({Selection::Kind::Cell, current_});
    emit hint(toQString(kEditorHint));
}

void ImportGrid::commitEditor() {
    // Uses isHidden rather than visibility, so an editor not explicitly hidden still commits even
    // when an ancestor is hidden.
    if (!editor_->isHidden()) table_.setCell(current_, text(editor_->text()));
}

void ImportGrid::hideEditor() {
    commitEditor();
    // Focus goes back to the grid only when the editor held it.
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus) setFocus();
}

void ImportGrid::editorTakes(Cell cell) {
    // The cell being left is committed before current_ moves, so its edit lands in that cell.
    commitEditor();
    current_ = cell;
    remembered_ = table_.cell(cell.row, cell.column);
    editor_->setMaxLength(static_cast<int>(storage::valueLimit(cell.column)));
    editor_->setText(toQString(remembered_));
    editor_->setGeometry(toWidget(editorBox(headings_, cell)).toRect());
    editor_->selectAll();
    mark({Selection::Kind::Cell, cell});
}

void ImportGrid::setRowsByHandle(int top) {
    // The table takes the row count the handle stands for, and 绘制表格 then snaps the handle to that
    // count.
    table_.setRows(rowsForHandle(top));
    绘制表格();
}

void ImportGrid::setScroll(int vertical, int horizontal) {
    // The values count 240-twip scroll steps, as gridTopForScroll and gridLeftForScroll read them.
    vertical_ = vertical;
    horizontal_ = horizontal;
    emit popupsHidden();
    if (editorShown()) editor_->setGeometry(toWidget(editorBox(headings_, current_)).toRect());
    update();
}

GridScrollBars ImportGrid::scrollBars() const {
    // The height uses the live handleTop_, so a handle dragged past the rows counts before the
    // release.
    const Box grid{0, 0, headings_.stripWidth(table_.columns()), handleTop_ + kHandleHeight};
    const Box viewport{0, 0, toTwips(width()), toTwips(height())};
    return 卷轴使用分析(grid, viewport);
}

// --- Geometry ---

ImportGrid::Point ImportGrid::gridPoint(QPointF at) const {
    // Converts widget pixels to grid twips. With vertical_ 2 the grid's top sits at 300 - 480 =
    // -180, so a pointer 300 twips down lands at grid y 480, which is row 2.
    return {toTwips(at.x()) - gridLeftForScroll(horizontal_), toTwips(at.y()) - gridTopForScroll(vertical_)};
}

// The strip never scrolls vertically, so this test uses the raw widget y.
bool ImportGrid::inHeadingStrip(QPointF at) const { return toTwips(at.y()) < kHeadingHeight; }

// The inverse of gridPoint: grid twips plus the scrolled origin, then converted to pixels.
QRectF ImportGrid::toWidget(const Box& box) const {
    return {px(box.left + gridLeftForScroll(horizontal_)), px(box.top + gridTopForScroll(vertical_)), px(box.width),
            px(box.height)};
}

QRect ImportGrid::cellRect(Cell cell) const {
    const HeadingCell& column = headings_.cell(cell.column);
    return toWidget({column.left, rowTop(cell.row), column.width, kRowPitch}).toRect();
}

QRect ImportGrid::rowNumberRect(int row) const {
    // The row-number column runs from 0 to 585, stopping 15 short of the first cell.
    return toWidget({0, rowTop(row), kFirstCellLeft - kCellGap, kRowPitch}).toRect();
}

QRect ImportGrid::headingRect(int column) const {
    const HeadingCell& cell = headings_.cell(column);
    // Headings scroll only sideways; their top is always the widget's top.
    return QRectF(px(cell.left + gridLeftForScroll(horizontal_)), 0, px(cell.width), px(kHeadingHeight)).toRect();
}

Box ImportGrid::handleBox() const {
    // Only the picture part, from 120 to 300 below the handle's top, takes presses.
    return {kHandleLeft, handleTop_ + kHandlePictureOffset, kHandleWidth, kHandleHeight - kHandlePictureOffset};
}

QRect ImportGrid::handleRect() const { return toWidget(handleBox()).toRect(); }

bool ImportGrid::onHandle(Point p) const {
    const Box box = handleBox();
    // The test is half-open on both axes.
    return p.x >= box.left && p.x < box.right() && p.y >= box.top && p.y < box.bottom();
}

std::optional<int> ImportGrid::rowNumberAt(Point p) const {
    // Only an x inside the row-number column counts, and then only for rows in use.
    if (p.x < 0 || p.x >= kFirstCellLeft - kCellGap) return std::nullopt;
    return rowAt(p.y, table_.rows());
}

// --- Painting ---

void ImportGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kViewportColour);
    p.save();
    // Rows, handle and marks are clipped below the heading strip so vertically scrolled rows
    // vanish under it. The headings are painted last, on top.
    p.setClipRect(QRectF(0, px(kHeadingHeight), width(), height()));
    paintRows(p);
    paintHandle(p);
    paintSelection(p);
    p.restore();
    paintHeadings(p);
}

void ImportGrid::paintHeadings(QPainter& p) const {
    const int columns = table_.columns();
    const double left = px(gridLeftForScroll(horizontal_));
    const double stripWidth = px(headings_.stripWidth(columns));
    // The strip spans exactly the shown columns plus the trailing 15.
    p.fillRect(QRectF(left, 0, stripWidth, px(kHeadingHeight)), kStripColour);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int c = 0; c < columns; ++c) {
        // Each heading is inset 2 pixels at the top and bottom inside the strip.
        const QRectF cell = QRectF(headingRect(c)).adjusted(0, 2, 0, -2);
        QLinearGradient g(cell.topLeft(), cell.bottomLeft());
        g.setColorAt(0, QColor(250, 252, 255));
        g.setColorAt(1, QColor(214, 226, 240));
        p.setPen(QColor(138, 166, 196));
        p.setBrush(g);
        p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.setPen(kCaptionColour);
        p.setFont(font());
        p.drawText(cell, Qt::AlignCenter, toQString(table_.caption(c)));
        // The blue bar on the right edge marks a column that is being sized or is ready to be.
        if (sizingHover_ == c || sizing_ == c) {
            p.setPen(QPen(skin::kFrameBlue, 2));
            p.drawLine(QPointF(cell.right() - 1, cell.top() + 3), QPointF(cell.right() - 1, cell.bottom() - 3));
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kBorderColour);
    // stripWidth minus 15 is the last shown cell's right edge.
    const double edge = left + stripWidth - px(kCellGap);
    p.drawLine(QPointF(edge, 0), QPointF(edge, px(kHeadingHeight)));
}

void ImportGrid::paintRows(QPainter& p) const {
    const int rows = table_.rows();
    const int columns = table_.columns();
    // The body runs from the row-number column's edge at 585 to the last shown cell's right.
    const int left = kFirstCellLeft - kCellGap;
    const int right = headings_.stripWidth(columns) - kCellGap;
    // Only the rows in sight are painted: 150 rows of 7 cells are more than a screen holds.
    const int firstRow = std::max(0, (kHeadingHeight - gridTopForScroll(vertical_)) / kRowPitch - 1);
    const int lastRow = std::min(rows - 1, (toTwips(height()) - gridTopForScroll(vertical_)) / kRowPitch + 1);
    p.setFont(font());
    for (int r = firstRow; r <= lastRow; ++r) {
        // Odd indexes, that is even row numbers from 2, get the yellow band.
        p.fillRect(toWidget({left, rowTop(r), right - left, kRowPitch}), r % 2 == 1 ? kOddRow : QColor(Qt::white));
        const QRectF number = toWidget({0, rowTop(r), left, kRowPitch});
        p.fillRect(number.adjusted(0, 0, 0, -1), kNumberColour);
        p.setPen(kCaptionColour);
        p.drawText(number, Qt::AlignCenter, QString::number(r + 1));
        p.setPen(Qt::black);
        for (int c = 0; c < columns; ++c) {
            const std::string& cell = table_.cell(r, c);
            // Empty cells draw nothing.
            if (cell.empty()) continue;
            const HeadingCell& column = headings_.cell(c);
            // Text starts 30 in from the column's left and is laid out within the column's width
            // less that indent.
            p.drawText(toWidget({column.left + kCellTextLeft, rowTop(r), column.width - kCellTextLeft, kRowPitch}),
                       Qt::AlignLeft | Qt::AlignVCenter, toQString(cell));
        }
    }
    const auto hLine = [&](int y, const QColor& colour) {
        const QRectF line = toWidget({left, y, right - left, 0});
        p.setPen(colour);
        p.drawLine(line.topLeft(), line.topRight());
    };
    hLine(rowTop(0), kFirstSeparator);
    // Separators are drawn for every row in use, not just those in sight; anything outside the
    // widget or the clip is not shown.
    for (int r = 1; r <= rows; ++r) hLine(rowTop(r), kSeparator);
    p.setPen(kSeparator);
    for (int c = 0; c + 1 < columns; ++c) {
        // The line sits midway in the 15 gap, at right + 7 after integer division.
        const int x = headings_.cell(c).right() + kCellGap / 2;
        const QRectF line = toWidget({x, 0, 0, rowTop(rows)});
        p.drawLine(line.topLeft(), line.bottomLeft());
    }
    p.setPen(kBorderColour);
    p.setBrush(Qt::NoBrush);
    // The outline encloses the body from its top to the last row's bottom, not down to the handle.
    p.drawRect(toWidget({left, 0, right - left, rowTop(rows)}));
}

void ImportGrid::paintHandle(QPainter& p) const {
    const QRectF handle = QRectF(handleRect()).adjusted(1, 1, -1, -1);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // The handle is drawn lighter while it is held.
    p.setBrush(handlePress_ ? QColor(skin::kFrameBlue).lighter(130) : skin::kFrameBlue);
    p.drawRoundedRect(handle, 3, 3);
    p.setPen(QPen(Qt::white, 1.2));
    // Three grip lines, 3 pixels apart, across the middle.
    for (int i = -1; i <= 1; ++i) {
        const double y = handle.center().y() + i * 3;
        p.drawLine(QPointF(handle.left() + 5, y), QPointF(handle.right() - 5, y));
    }
    // The end-of-rows line, under the handle across the grid.
    const QRectF end = toWidget({0, handleTop_ + kRowPitch, headings_.stripWidth(table_.columns()), 0});
    p.setPen(QPen(kBorderColour, 1, Qt::DashLine));
    p.drawLine(end.topLeft(), end.topRight());
    p.restore();
}

void ImportGrid::paintSelection(QPainter& p) const {
    if (selection_.kind == Selection::Kind::Hidden) return;
    const int columns = table_.columns();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    switch (selection_.kind) {
        case Selection::Kind::Cell:
            p.setPen(QPen(skin::kFrameBlue, 2));
            p.drawRect(toWidget(cellMark(headings_, selection_.cell)).adjusted(1, 1, -1, -1));
            break;
        case Selection::Kind::Row:
        case Selection::Kind::Column: {
            // Rows and columns marked for the strip: wider, in the accent of a pending operation.
            const Box box = selection_.kind == Selection::Kind::Row ? rowMark(headings_, columns, selection_.cell.row)
                                                                    : columnMark(headings_, table_.rows(), selection_.cell.column);
            // Inset by half the 3-pixel pen so the stroke stays inside the mark's box.
            const QRectF r = toWidget(box).adjusted(1.5, 1.5, -1.5, -1.5);
            // A translucent fill in the same orange as kRowColumnMark.
            p.fillRect(r, QColor(240, 128, 0, 40));
            p.setPen(QPen(kRowColumnMark, 3));
            p.drawRect(r);
            break;
        }
        case Selection::Kind::Hidden: break;
    }
    p.restore();
}

// --- Pointer ---

void ImportGrid::mousePressEvent(QMouseEvent* event) {
    // Every press first closes popups, commits and hides the editor, and clears the mark. Whether
    // the editor had been open is captured before all of that.
    emit popupsHidden();
    const bool editorWasShown = editorShown();
    hideEditor();
    mark({});
    const QPointF at = event->position();
    const Point p = gridPoint(at);
    if (inHeadingStrip(at)) {
        if (const auto column = headings_.columnAt(p.x, table_.columns())) {
            // The width at press is noted for any button, so the release can tell whether a drag
            // changed it.
            widthAtPress_ = headings_.cell(*column).width;
            // A sizing drag starts only where the last move, made with no button held, flagged
            // this column's sizing zone.
            if (event->button() == Qt::LeftButton && sizingHover_ == *column) sizing_ = column;
        }
        return;
    }
    if (event->button() == Qt::LeftButton && onHandle(p)) {
        // handlePress_ keeps the press offset from the handle's top, not from its picture;
        // dragHandle measures travel against it.
        handlePress_ = p.y - handleTop_;
        update();
        return;
    }
    // A click that closed the editor redraws, so the committed value shows.
    if (editorWasShown) 绘制表格();
}

void ImportGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const Point p = gridPoint(at);
    // Sizing and handle drags take precedence over everything else while the left button is held.
    // The pointer x becomes an offset inside the dragged cell.
    if (sizing_ && (event->buttons() & Qt::LeftButton)) {
        const int column = *sizing_;
        if (headings_.dragWidth(column, p.x - headings_.cell(column).left, captionWidth(column))) {
            update();
            // While dragging there is only a repaint and drawn; the full redraw waits for the
            // release.
            emit drawn();
        }
        return;
    }
    if (handlePress_ && (event->buttons() & Qt::LeftButton)) {
        moveHandle(p);
        return;
    }
    if (inHeadingStrip(at)) {
        pointerOverHeading(p, event->buttons());
        return;
    }
    // Leaving the strip ends any sizing hover.
    if (sizingHover_) {
        sizingHover_.reset();
        unsetCursor();
        update();
    }
    if (onHandle(p)) {
        setCursor(Qt::SizeVerCursor);
        emit hint(toQString(kHandleHint));
        return;
    }
    unsetCursor();
    pointerOverGrid(p);
}

void ImportGrid::pointerOverHeading(Point p, Qt::MouseButtons buttons) {
    // Hover state is left alone while any button is held.
    if (buttons != Qt::NoButton) return;
    const auto column = headings_.columnAt(p.x, table_.columns());
    const bool sizing = column && headings_.inSizingZone(*column, p.x - headings_.cell(*column).left);
    if (sizing) setCursor(Qt::SizeHorCursor);
    else unsetCursor();
    // Only a column whose sizing zone holds the pointer is recorded, and a change repaints the
    // edge bar.
    const std::optional<int> hover = sizing ? column : std::nullopt;
    if (hover != sizingHover_) {
        sizingHover_ = hover;
        update();
    }
    if (column) emit hint(toQString(sizing ? kSizingHint : kHeadingHint));
}

void ImportGrid::pointerOverGrid(Point p) {
    // Over the grid body the hovered cell becomes the current cell and is marked, unless the
    // editor is open.
    emit popupsHidden();
    if (editorShown()) return;
    const int rows = table_.rows();
    // A pointer left of the first cell, or above or below the rows in use, clears the mark and the
    // hint.
    if (p.x < headings_.cell(0).left || p.y >= rowTop(rows) || p.y < 0) {
        if (selection_.kind != Selection::Kind::Hidden) mark({});
        emit hint(QString());
        return;
    }
    // In a gap between cells or past the last shown column, the column stays what it was.
    if (const auto column = headings_.columnAt(p.x, table_.columns())) current_.column = *column;
    if (const auto row = rowAt(p.y, rows)) current_.row = *row;
    if (current_.row < rows) {
        mark({Selection::Kind::Cell, current_});
        emit hint(toQString(kCellHint));
    }
}

void ImportGrid::moveHandle(Point p) {
    // Only handleTop_ moves during the drag; the table's row count changes on release.
    const int top = dragHandle(handleTop_, *handlePress_, p.y);
    emit hint(toQString(kHandleDragHint));
    if (top == handleTop_) return;
    handleTop_ = top;
    update();
    emit drawn();
}

void ImportGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const Point p = gridPoint(at);
    const bool left = event->button() == Qt::LeftButton;
    // Releases are handled in this order: sizing end, handle end, heading right-click, body
    // right-click, then a left click on a cell.
    if (sizing_ && left) {
        const int column = *sizing_;
        sizing_.reset();
        // Only a width that differs from the one at press triggers a redraw and re-announces the
        // table.
        if (headings_.cell(column).width != widthAtPress_) 绘制表格();
        return;
    }
    if (handlePress_ && left) {
        handlePress_.reset();
        // Releasing the handle applies its position as the row count.
        setRowsByHandle(handleTop_);
        return;
    }
    if (inHeadingStrip(at)) {
        const auto column = headings_.columnAt(p.x, table_.columns());
        // A right-click on a heading requests its column menu at the pointer.
        if (column && event->button() == Qt::RightButton) emit columnMenuRequested(*column, event->position().toPoint());
        return;
    }
    if (event->button() == Qt::RightButton) {
        // On a row number the row menu is requested. From the first cell's left onward the paste
        // menu is requested instead, and in the row-number column below the rows nothing happens.
        if (const auto row = rowNumberAt(p)) emit rowMenuRequested(*row);
        else if (p.x >= headings_.cell(0).left) emit pasteMenuRequested(event->position().toPoint());
        return;
    }
    if (!left) return;
    const auto column = headings_.columnAt(p.x, table_.columns());
    const auto row = rowAt(p.y, table_.rows());
    // Gaps between cells and the space below the rows open nothing.
    if (!column || !row) return;
    current_ = {*row, *column};
    openEditor();
}

// Only a left double-click on a heading fits the column; anything else is handled as a fresh
// press.
void ImportGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (!inHeadingStrip(at) || event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    const auto column = headings_.columnAt(gridPoint(at).x, table_.columns());
    if (!column) return;
    int widest = 0;
    // Every row is measured, not only those in sight. If all are empty, widest stays 0 and
    // fitWidth changes nothing.
    for (int r = 0; r < table_.rows(); ++r) widest = std::max(widest, textWidth(table_.cell(r, *column)));
    if (headings_.fitWidth(*column, captionWidth(*column), widest)) 绘制表格();
}

void ImportGrid::wheelEvent(QWheelEvent* event) {
    // The window owns the scroll bars; the wheel goes to the vertical one.
    event->ignore();
}

// --- The cell editor ---

bool ImportGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only the editor is watched; events for other objects pass through.
    if (watched != editor_) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        emit popupsHidden();
        // editorKey's answer decides whether QLineEdit still sees the key: true swallows it.
        return editorKey(static_cast<QKeyEvent*>(event));
    }
    // Moving the pointer over an empty editor closes it, which commits the empty value.
    if (event->type() == QEvent::MouseMove && editor_->text().isEmpty()) hideEditor();
    return QWidget::eventFilter(watched, event);
}

bool ImportGrid::editorKey(QKeyEvent* key) {
    switch (key->key()) {
        // Enter commits and closes the editor, then clears it and remembered_ before a full
        // redraw.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            hideEditor();
            editor_->clear();
            remembered_.clear();
            绘制表格();
            return true;
        case Qt::Key_Delete:
            // Delete empties the whole cell at once and is swallowed, so QLineEdit does not also
            // delete a character.
            editor_->clear();
            table_.setCell(current_, {});
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right: break;
        default: return false;
    }
    // A value changed since opening triggers a redraw before the move.
    if (text(editor_->text()) != remembered_) 绘制表格();
    const Arrow arrow = key->key() == Qt::Key_Up     ? Arrow::Up
                        : key->key() == Qt::Key_Down ? Arrow::Down
                        : key->key() == Qt::Key_Left ? Arrow::Left
                                                     : Arrow::Right;
    const int caret = editor_->cursorPosition();
    // The caret counts as at the start at 0 and at the end when it equals the text length.
    const Cell to = editorMove(current_, arrow, caret == 0, caret == static_cast<int>(editor_->text().size()), table_.rows(), table_.columns());
    // Right with the caret at 3 in a 5-character text keeps the cell, and returning false lets
    // QLineEdit move the caret instead.
    if (to == current_) return false;
    // The editor stays open and moves to the new cell, committing the old one first.
    editorTakes(to);
    return true;
}

}  // namespace kestrin::importing
