#pragma once
// The paper panel 纸张设定窗: the paper size options 纸张大小 (A4, A5, B5), the direction
// pictures 列印方向 (直印, 横印) and the copies box 列印份数 with its buttons 份数按钮. A size or
// direction chosen here takes effect at once: the panel says so and the main window runs
// 纸张调整 with sizeIndex() and direction().
//
// Below them, label sheets bought by maker and code: the search box lists the catalogue's sheets
// whose maker and code hold the words typed, and the chosen sheet's paper becomes the paper
// picture while the professional view's labels are put on its labels. Sheets of other shapes
// are listed, greyed, with the reason.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "platform/window_drag.h"
#include "common/label_stock_catalogue.h"
#include "print/paper.h"

class QLineEdit;
class QListWidget;

namespace kestrin::platform {
class HintBinder;
class SkinButton;
}  // namespace kestrin::platform

namespace kestrin::print {

class PaperPanel : public QWidget {
    Q_OBJECT
public:
    PaperPanel(platform::HintBinder& hints, QWidget* parent);

    int sizeIndex() const { return sizeIndex_; }
    Direction direction() const { return direction_; }
    // The chosen label sheet's paper, else the size option's in its direction.
    PaperSize paperSize() const;
    // 列印份数 as a number, 999 at most (an empty box counts as 0). Both views' prints read it.
    int copies() const;

    // Opens with its left edge at x (pixels in the parent) and its top 600 twips down, in front.
    void openAt(int x);
    // The same as a click on the size option or the direction picture.
    void chooseSize(int sizeIndex);
    void chooseDirection(Direction direction);

    QLineEdit* copiesBox() const { return 列印份数_; }

    // The label sheet catalogue is read when the panel first opens; tests hand in their own.
    using CatalogueLoader = std::function<LabelStockCatalogue()>;
    void setCatalogueLoader(CatalogueLoader loader);
    // Lists the sheets matching the words, as typing them in the search box does.
    void searchStock(const QString& words);
    // The same as picking that sheet in the list: false when the catalogue has no such sheet or it
    // cannot be laid out.
    bool chooseStock(const std::string& brand, const std::string& part);
    const std::optional<StockTemplate>& stock() const { return stock_; }
    QLineEdit* stockSearchBox() const { return stockSearch_; }
    QListWidget* stockList() const { return stockList_; }

signals:
    void paperChanged();
    // A label sheet was chosen: the paper has changed to it and its labels are to be laid out.
    void stockChosen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void stepCopies(int button);
    void buildStockSearch();
    const LabelStockCatalogue& catalogue();
    void chooseListedStock();

    platform::HintBinder& hints_;
    int sizeIndex_ = 0;
    Direction direction_ = Direction::Upright;
    std::array<platform::SkinButton*, kPaperSizeCount> 纸张大小_{};
    std::array<platform::SkinButton*, 2> 列印方向_{};
    QLineEdit* 列印份数_ = nullptr;
    platform::WindowDrag drag_;
    QLineEdit* stockSearch_ = nullptr;
    QListWidget* stockList_ = nullptr;
    CatalogueLoader loadCatalogue_;
    std::optional<LabelStockCatalogue> catalogue_;
    std::optional<StockTemplate> stock_;
};

}  // namespace kestrin::print
