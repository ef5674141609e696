/*
 * A flat list model over the lines of the record list. setLines replaces every line with a model
 * reset and remembers the widest line in cells; setCell sets the cell width and line height; data
 * turns these into the one size hint all rows report. swapLines notifies only the span of rows
 * between the two lines it exchanges.
 */
#include "management/record_list_view.h"

#include <QSize>

#include "management/history_list.h"

namespace kestrin::management {

void RecordListModel::setCell(int cellWidth, int lineHeight) {
    beginResetModel();
    cellWidth_ = cellWidth;
    lineHeight_ = lineHeight;
    endResetModel();
}

void RecordListModel::setLines(const std::vector<std::string>& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) texts.append(QString::fromStdString(line));
    setLines(std::move(texts));
}

void RecordListModel::setLines(QStringList lines) {
    beginResetModel();
    lines_ = std::move(lines);
    widest_ = 0;
    // ansiWidth counts cells as the list's font shows them. Example: a widest line of 20 cells at
    // 7 pixels gives 148 plus 8, so the 1000-pixel minimum wins; 200 cells give 1408.
    for (const QString& line : lines_) widest_ = std::max(widest_, ansiWidth(line.toStdString()));
    endResetModel();
}

void RecordListModel::swapLines(int a, int b) {
    // Any row outside the list makes the call do nothing.
    if (a < 0 || b < 0 || a >= lines_.size() || b >= lines_.size()) return;
    lines_.swapItemsAt(a, b);
    // The changed range runs from the lower row to the higher, whichever order a and b came in.
    emit dataChanged(index(std::min(a, b)), index(std::max(a, b)));
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lines_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return lines_.at(index.row());
    if (role == Qt::SizeHintRole) {
        const int extent = static_cast<int>(widest_) * cellWidth_ + 8;
        return QSize(std::max(kMinimumExtent, extent), lineHeight_);
    }
    return {};
}

}  // namespace kestrin::management
