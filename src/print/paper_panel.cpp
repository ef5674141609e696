/*
 * Builds the size options, direction pictures, copies box, close button and label sheet search in
 * the constructor, then keeps three choices: a size index, a direction and an optional label
 * sheet. Choosing a size or direction drops the sheet, and choosing a sheet sets the direction
 * from its paper's shape and checks the matching buttons; each of these repaints and emits
 * paperChanged. paperSize() reads the sheet first, else the size and direction. The catalogue is
 * read on the first listing, which openAt starts while the list is empty.
 */
#include "print/paper_panel.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <string>

#include "platform/hint_binder.h"
#include "platform/label_stock_reader.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "print/arrangement.h"
#include "print/print_job.h"
#include "print/quantity.h"

namespace kestrin::print {
namespace {

namespace skin = platform::skin;
using platform::SkinButton;

// Panel sizes and the rectangles below are widget pixels; only kPanelTop is in twips, converted in
// openAt.
constexpr int kPanelWidth = 320;
constexpr int kPanelHeight = 420;
constexpr int kPanelTop = 600;  // twips below the parent's top
// The size options lie over the places of the background picture that a press selects them by
// (paperSizeAt), so a press just beside an option's caption still takes it.
constexpr QRect kSizeOption[kPaperSizeCount] = {{57, 60, 36, 16}, {57, 78, 36, 16}, {57, 96, 36, 16}};
constexpr QRect kDirectionOption[2] = {{57, 30, 44, 24}, {101, 30, 44, 24}};
constexpr QRect kPreview{160, 34, 66, 80};
constexpr int kCopiesTop = 128;
constexpr int kCopiesDigits = 3;  // kMostCopies at most
constexpr int kStockTop = 166;
// The stock widgets stack under the caption at kStockTop with 6-pixel gaps: search at +26, list at
// +58 (26 + 26 + 6), apply at +214 (58 + 150 + 6), ending at 166 + 244 = 410, inside the 420-high
// panel.
constexpr QRect kStockSearch{12, kStockTop + 26, kPanelWidth - 24, 26};
constexpr QRect kStockList{12, kStockTop + 58, kPanelWidth - 24, 150};
constexpr QRect kStockApply{12, kStockTop + 214, kPanelWidth - 24, 30};
constexpr std::string_view kStockSearchHint = "输入 厂牌 或 型号 搜寻标签纸，例如 Avery L7160";
constexpr std::string_view kStockApplyHint = "依照选取的标签纸 设定纸张 并排列标签";
// Each list item carries its sheet's brand and part under these roles, so a choice looks the sheet
// up again by them rather than by the shown summary.
constexpr int kBrandRole = Qt::UserRole;
constexpr int kPartRole = Qt::UserRole + 1;

QRegularExpressionValidator* digitsOnly(QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

// The copies box selects all of its text when it receives the focus.
class CopiesBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // Queued so the selection is made after the focus event has been handled; a click that
        // gives the focus would otherwise place the cursor and drop a selection made here.
        QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
};

}  // namespace

PaperPanel::PaperPanel(platform::HintBinder& hints, QWidget* parent) : QWidget(parent), hints_(hints) {
    setObjectName(QStringLiteral("纸张设定窗"));
    setFixedSize(kPanelWidth, kPanelHeight);
    setMouseTracking(true);

    for (int i = 0; i < kPaperSizeCount; ++i) {
        auto* b = new SkinButton(SkinButton::Kind::Option, QString::fromUtf8(paperCaption(i)), this);
        b->setObjectName(QStringLiteral("纸张大小%1").arg(i));
        b->setGeometry(kSizeOption[i]);
        b->setAutoExclusive(false);  // the panel keeps the choice; a click on the chosen one keeps it
        connect(b, &SkinButton::clicked, this, [this, i] { chooseSize(i); });
        // The lambda owns the string that the returned view points into, rebuilding it on each
        // call, so the view does not point at a temporary that ends with the call.
        hints.bind(b, [i, text = std::string()]() mutable {
            text = paperSizeHint(i);
            return std::string_view(text);
        });
        纸张大小_[static_cast<std::size_t>(i)] = b;
    }
    for (int i = 0; i < 2; ++i) {
        const Direction d = i == 0 ? Direction::Upright : Direction::Sideways;
        auto* b = new SkinButton(SkinButton::Kind::Option, i == 0 ? QStringLiteral("直印") : QStringLiteral("横印"), this);
        b->setObjectName(QStringLiteral("列印方向%1").arg(i));
        b->setGeometry(kDirectionOption[i]);
        b->setRowEnds(i == 0, i == 1);
        b->setAutoExclusive(false);
        connect(b, &SkinButton::clicked, this, [this, d] { chooseDirection(d); });
        列印方向_[static_cast<std::size_t>(i)] = b;
    }

    列印份数_ = new CopiesBox(QStringLiteral("1"), this);
    列印份数_->setObjectName(QStringLiteral("列印份数"));
    列印份数_->setMaxLength(kCopiesDigits);
    列印份数_->setAccessibleName(列印份数_->objectName());
    列印份数_->setValidator(digitsOnly(列印份数_));
    列印份数_->setAlignment(Qt::AlignCenter);
    列印份数_->setGeometry(80, kCopiesTop, 52, 26);
    for (int i = 0; i < 2; ++i) {
        auto* b = new SkinButton(i == 0 ? skin::Glyph::Up : skin::Glyph::Down, SkinButton::Kind::Push, this);
        b->setObjectName(QStringLiteral("份数按钮%1").arg(i));
        b->setGeometry(138 + 32 * i, kCopiesTop, 30, 26);
        connect(b, &SkinButton::clicked, this, [this, i] { stepCopies(i); });
        hints.bind(b, [i] { return std::string_view(i == 0 ? "增加 列印份数" : "减少 列印份数"); });
    }

    auto* close = new SkinButton(skin::Glyph::Close, SkinButton::Kind::Push, this);
    close->setObjectName(QStringLiteral("关闭窗"));
    close->setGeometry(kPanelWidth - 30, 4, 26, 22);
    connect(close, &SkinButton::clicked, this, &QWidget::hide);
    hints.bind(close, [] { return std::string_view("关闭 功能视窗"); });

    // The default checks match the initial sizeIndex_ of 0 and Upright; the panel stays hidden
    // until openAt.
    buildStockSearch();
    纸张大小_[0]->setChecked(true);
    列印方向_[0]->setChecked(true);
    hide();
}

void PaperPanel::buildStockSearch() {
    // Only stored here: nothing is read until catalogue() first needs it.
    loadCatalogue_ = [] { return platform::readLabelStockCatalogue(); };
    stockSearch_ = new QLineEdit(this);
    stockSearch_->setObjectName(QStringLiteral("labelStockSearch"));
    stockSearch_->setAccessibleName(QStringLiteral("标签纸搜寻"));
    stockSearch_->setPlaceholderText(QStringLiteral("厂牌 型号，例如 Avery L7160"));
    stockSearch_->setClearButtonEnabled(true);
    stockSearch_->setGeometry(kStockSearch);
    // Every edit relists; activating an item and pressing the apply button both go through
    // chooseListedStock.
    connect(stockSearch_, &QLineEdit::textChanged, this, &PaperPanel::searchStock);
    hints_.bind(stockSearch_, [] { return kStockSearchHint; });

    stockList_ = new QListWidget(this);
    stockList_->setObjectName(QStringLiteral("labelStockList"));
    stockList_->setAccessibleName(QStringLiteral("标签纸"));
    stockList_->setGeometry(kStockList);
    stockList_->setTextElideMode(Qt::ElideRight);
    stockList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(stockList_, &QListWidget::itemActivated, this, &PaperPanel::chooseListedStock);

    auto* apply = new SkinButton(SkinButton::Kind::Push, QStringLiteral("套用标签纸"), this);
    apply->setObjectName(QStringLiteral("labelStockApply"));
    apply->setAccessibleName(QStringLiteral("套用标签纸"));
    apply->setGeometry(kStockApply);
    connect(apply, &SkinButton::clicked, this, &PaperPanel::chooseListedStock);
    hints_.bind(apply, [] { return kStockApplyHint; });
}

// The cached catalogue is dropped so that the next listing reads through the new loader.
void PaperPanel::setCatalogueLoader(CatalogueLoader loader) {
    loadCatalogue_ = std::move(loader);
    catalogue_.reset();
}

const LabelStockCatalogue& PaperPanel::catalogue() {
    // The result is cached even when empty, so a missing catalogue is not read again until a new
    // loader is set.
    if (!catalogue_) catalogue_ = loadCatalogue_();
    return *catalogue_;
}

void PaperPanel::searchStock(const QString& words) {
    // setText emits textChanged, which calls back here with matching words and lists then; words
    // already in the box, as openAt passes them, list directly, since setting the same text would
    // emit nothing.
    if (stockSearch_->text() != words) {
        stockSearch_->setText(words);  // which lists through textChanged
        return;
    }
    stockList_->clear();
    // With no catalogue, the list holds one disabled line telling what to install.
    if (catalogue().size() == 0) {
        auto* none = new QListWidgetItem(QStringLiteral("没有标签纸目录：请安装 glabels-data"), stockList_);
        none->setFlags(Qt::NoItemFlags);
        return;
    }
    for (const StockTemplate* sheet : catalogue().search(words.toStdString())) {
        auto* item = new QListWidgetItem(platform::toQString(stockSummary(*sheet)), stockList_);
        item->setToolTip(item->text());
        item->setData(kBrandRole, platform::toQString(sheet->brand));
        item->setData(kPartRole, platform::toQString(sheet->part));
        // A sheet that cannot be laid out is shown with its reason, and cannot be chosen.
        if (!unsupportedReason(*sheet).empty()) item->setFlags(Qt::NoItemFlags);
    }
    // Only an enabled first row becomes current, so apply right after a search takes the first
    // usable match; otherwise clear() has left no current row and apply does nothing.
    if (stockList_->count() > 0 && (stockList_->item(0)->flags() & Qt::ItemIsEnabled)) stockList_->setCurrentRow(0);
}

void PaperPanel::chooseListedStock() {
    const QListWidgetItem* item = stockList_->currentItem();
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
    chooseStock(item->data(kBrandRole).toString().toStdString(), item->data(kPartRole).toString().toStdString());
}

bool PaperPanel::chooseStock(const std::string& brand, const std::string& part) {
    const StockTemplate* sheet = catalogue().find(brand, part);
    if (!sheet || !unsupportedReason(*sheet).empty()) return false;
    // stock_ is set first so that paperSize() below reads the sheet's paper: a sheet wider than
    // tall, say 16700 by 12000, turns the direction Sideways.
    stock_ = *sheet;
    const PaperSize size = paperSize();
    direction_ = size.width > size.height ? Direction::Sideways : Direction::Upright;
    // Only a size whose caption equals the sheet's paperId is checked; a sheet on other paper
    // leaves every size option unchecked, while sizeIndex_ keeps its old value.
    for (int i = 0; i < kPaperSizeCount; ++i) {
        纸张大小_[static_cast<std::size_t>(i)]->setChecked(sheet->paperId == paperCaption(i));
    }
    列印方向_[0]->setChecked(direction_ == Direction::Upright);
    列印方向_[1]->setChecked(direction_ == Direction::Sideways);
    emit hints_.hint(platform::toQString(stockSummary(*sheet)));
    update();
    emit paperChanged();
    emit stockChosen();
    return true;
}

PaperSize PaperPanel::paperSize() const {
    if (stock_) {
        const PageSize sheet = stockPaper(*stock_);
        return {sheet.width, sheet.height};
    }
    return print::paperSize(sizeIndex_, direction_);
}

int PaperPanel::copies() const { return boxValue(列印份数_->text().toStdString()); }

void PaperPanel::openAt(int x) {
    move(x, platform::toPixels(kPanelTop));
    if (stockList_->count() == 0) searchStock(stockSearch_->text());
    show();
    raise();
}

void PaperPanel::chooseSize(int sizeIndex) {
    // An index outside 0..2 leaves every choice as it was.
    if (sizeIndex < 0 || sizeIndex >= kPaperSizeCount) return;
    sizeIndex_ = sizeIndex;
    // Choosing a size drops any label sheet, so the size option governs paperSize() again; a
    // direction choice below does the same.
    stock_.reset();
    for (int i = 0; i < kPaperSizeCount; ++i) 纸张大小_[static_cast<std::size_t>(i)]->setChecked(i == sizeIndex);
    update();
    emit paperChanged();
}

void PaperPanel::chooseDirection(Direction direction) {
    direction_ = direction;
    stock_.reset();
    列印方向_[0]->setChecked(direction == Direction::Upright);
    列印方向_[1]->setChecked(direction == Direction::Sideways);
    emit hints_.hint(platform::toQString(directionHint(direction)));
    update();
    emit paperChanged();
}

void PaperPanel::stepCopies(int button) {
    // The stepped value is capped at kMostCopies here; this method applies no lower bound.
    列印份数_->setText(QString::number(std::min(印量加减(copies(), button), kMostCopies)));
}

void PaperPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintPanel(p, rect());
    p.setFont(skin::captionFont(13, true));
    p.setPen(skin::kFrameBlue);
    p.drawText(QRect(12, 4, 120, 24), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("纸张设定"));
    p.setFont(skin::captionFont(12));
    p.setPen(skin::kHintText);
    p.drawText(QRect(12, 30, 44, 24), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("方向"));
    p.drawText(QRect(12, 61, 44, 50), Qt::AlignTop | Qt::AlignLeft, QStringLiteral("纸张\n大小"));
    p.drawText(QRect(12, kCopiesTop, 66, 26), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("列印份数"));
    p.drawText(QRect(12, kStockTop, kPanelWidth - 24, 24), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("标签纸（依厂牌、型号）"));

    // A small picture of the chosen sheet, to scale, in its direction.
    const PaperSize size = paperSize();
    // Dividing by at least 16700 draws every sheet up to A4's height at one scale: A4 upright
    // gives 66 / 16700, about 47 by 66 pixels, and A5 comes out smaller; a longer sheet shrinks to
    // fit.
    const double longest = std::max({16700, size.width, size.height});
    const double scale = std::min(kPreview.width(), kPreview.height()) / longest;
    const QSizeF sheet(size.width * scale, size.height * scale);
    const QRectF r(kPreview.center().x() - sheet.width() / 2, kPreview.center().y() - sheet.height() / 2,
                   sheet.width(), sheet.height());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(skin::kFrameBlue, 1));
    p.setBrush(skin::kLitTint);
    // Inset by half a pixel so that the 1-pixel frame lies within r.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    if (stock_) {
        // The sheet's labels, to the same scale.
        p.setPen(QPen(skin::kFrameBlue, 0.5));
        p.setBrush(Qt::white);
        // Label offsets are measured from the sheet's top-left and scaled like the sheet; the size
        // caption is skipped while labels are shown.
        for (const StockLabel& l : stockLabels(*stock_)) {
            p.drawRect(QRectF(r.left() + l.left * scale, r.top() + l.top * scale, l.width * scale, l.height * scale));
        }
        return;
    }
    p.setPen(skin::kFrameBlue);
    p.drawText(r, Qt::AlignCenter, QString::fromUtf8(paperCaption(sizeIndex_)));
}

void PaperPanel::mousePressEvent(QMouseEvent* event) {
    const auto at = event->position();
    // Presses arrive in pixels while paperSizeAt works in twips; a press on a size place chooses
    // it, and any other press starts a drag of the panel.
    if (const auto size = paperSizeAt(platform::toTwips(at.x()), platform::toTwips(at.y()))) {
        chooseSize(*size);
        return;
    }
    drag_.press(*this, *event);
}

void PaperPanel::mouseMoveEvent(QMouseEvent* event) {
    // While a drag is under way, moves only follow it; otherwise an empty hint is sent.
    if (drag_.follow(*event)) return;
    emit hints_.hint(QString());
}

void PaperPanel::mouseReleaseEvent(QMouseEvent*) { drag_.release(); }

}  // namespace kestrin::print
