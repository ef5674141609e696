#include "management/record_list_view.h"

namespace kestrin::management {

void RecordListModel::setLines(const std::vector<std::string>& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) texts.append(QString::fromStdString(line));
    setLines(std::move(texts));
}

void RecordListModel::setLines(QStringList lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void RecordListModel::swapLines(int a, int b) {
    if (a < 0 || b < 0 || a >= lines_.size() || b >= lines_.size()) return;
    lines_.swapItemsAt(a, b);
    emit dataChanged(index(std::min(a, b)), index(std::max(a, b)));
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lines_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return lines_.at(index.row());
    return {};
}

}  // namespace kestrin::management
