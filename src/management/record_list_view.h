#pragma once
// The lines of the record list 条码清单 as a model for a list view: the list holds up to 6001
// lines, which a view over a model shows and scrolls without building a widget per line. Each
// line is an accessible item holding its text.

#include <QAbstractListModel>
#include <QString>
#include <string>
#include <vector>

namespace kestrin::management {

class RecordListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Every line is as wide as the widest one and at least 1000 pixels, so that the view scrolls
    // sideways to the end of any line; lines are measured in the list's monospaced font, where
    // a byte of code page 936 is one cell of cellWidth pixels.
    static constexpr int kMinimumExtent = 1000;
    void setCell(int cellWidth, int lineHeight);

    void setLines(const std::vector<std::string>& lines);
    void setLines(QStringList lines);
    void clear() { setLines(QStringList{}); }
    // Exchanges the texts of two lines (a record moved up or down).
    void swapLines(int a, int b);
    const QString& line(int row) const { return lines_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList lines_;
    std::size_t widest_ = 0;  // in cells
    int cellWidth_ = 7;
    int lineHeight_ = 18;
};

}  // namespace kestrin::management
