/*
 * Builds a floating panel with three mode buttons and four digit-only boxes, and applies the
 * chosen arrangement to the document's page through arrangeLabels. A mode click sets mode_, checks
 * only that button and rearranges. An edit in any box writes all four texts through the writer and
 * rearranges by the remembered mode. values() reads the boxes and paper_ reports the paper size at
 * the moment of arranging, so both can change between arrangements. The panel starts hidden until
 * openBeside shows it, and its mouse events feed a WindowDrag so it moves by its background.
 */
#include "print/arrangement_panel.h"

#include <algorithm>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "platform/hint_binder.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "storage/settings_keys.h"

namespace kestrin::print {
namespace {

namespace skin = platform::skin;
using platform::SkinButton;

constexpr int kPanelWidth = 264;
constexpr int kPanelHeight = 170;
constexpr int kOpenLeftOfButton = 360;
constexpr int kOpenTop = 600;

// One box: its object name, the caption painted left of it, its starting text, its maximum length
// and its hint.
struct BoxRow {
    const char* name;
    const char* caption;
    const char* initial;
    int digits;
    const char* hint;
};

// In the order of the stored value.
constexpr BoxRow kBoxes[4] = {
    {"左右间距", "左右间距", "2", 2, "条码左右 区隔拒离"},
    {"上下间距", "上下间距", "2", 2, "条码上下 区隔拒离"},
    {"起始左", "起始左", "20", 3, "排列开始 最左边 位置"},
    {"起始上", "起始上", "20", 3, "排列开始 最上方 位置"},
};
// Where each box sits: the start boxes in the first row, the gaps in the second.
constexpr QPoint kBoxPlace[4] = {{70, 118}, {196, 118}, {70, 80}, {196, 80}};

// Indexed by the ArrangementMode value, since each button's index is cast to the mode it arranges
// by.
constexpr const char* kModeCaptions[3] = {"单行", "二行", "左右"};
constexpr const char* kModeHints[3] = {"单行 上下排列", "二行 上下排列", "依照 左右排列"};

}  // namespace

ArrangementPanel::ArrangementPanel(document::Document& doc, Ui& ui, platform::HintBinder& hints, PaperReader paper,
                                   Writer write, QWidget* parent)
    : QWidget(parent), doc_(doc), ui_(ui), paper_(std::move(paper)), write_(std::move(write)) {
    setObjectName(QStringLiteral("自动排列窗"));
    setFixedSize(kPanelWidth, kPanelHeight);

    for (int i = 0; i < 3; ++i) {
        auto* b = new SkinButton(SkinButton::Kind::Option, QString::fromUtf8(kModeCaptions[i]), this);
        b->setObjectName(QStringLiteral("排列选择%1").arg(i));
        b->setGeometry(12 + 80 * i, 36, 80, 28);
        b->setRowEnds(i == 0, i == 2);
        // Checking is left to arrange, which checks exactly one button whatever was clicked.
        b->setAutoExclusive(false);
        connect(b, &SkinButton::clicked, this, [this, i] { arrange(static_cast<ArrangementMode>(i)); });
        hints.bind(b, [i] { return std::string_view(kModeHints[i]); });
        排列选择_[static_cast<std::size_t>(i)] = b;
    }
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        auto* box = new QLineEdit(QString::fromUtf8(kBoxes[i].initial), this);
        box->setObjectName(QString::fromUtf8(kBoxes[i].name));
        box->setMaxLength(kBoxes[i].digits);
        // Digits only, and with the maximum length a gap box holds at most 99 and a start box at
        // most 999; an empty box is accepted.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        box->setAlignment(Qt::AlignCenter);
        box->setGeometry(QRect(kBoxPlace[i], QSize(52, 26)));
        // Only a changed value arranges again: a Tab, an arrow or the Enter that closes the
        // overflow message changes nothing, and must not bring that message back.
        connect(box, &QLineEdit::textEdited, this, &ArrangementPanel::boxTyped);
        hints.bind(box, [i] { return std::string_view(kBoxes[i].hint); });
        boxes_[i] = box;
    }

    auto* close = new SkinButton(skin::Glyph::Close, SkinButton::Kind::Push, this);
    close->setObjectName(QStringLiteral("关闭窗"));
    close->setGeometry(kPanelWidth - 30, 4, 26, 22);
    connect(close, &SkinButton::clicked, this, &QWidget::hide);
    hints.bind(close, [] { return std::string_view("关闭 功能视窗"); });
    // Created hidden; openBeside is what shows it.
    hide();
}

void ArrangementPanel::loadStored(std::string_view value) {
    const auto texts = storage::readPrintArrangement(value);
    if (!texts) return;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // The boxes take the parts' numeric values; they hold digits only, so a hand-edited
        // negative value counts as 0.
        boxes_[i]->setText(QString::number(std::max(0, storage::leadingWholeNumber((*texts)[i]))));
    }
}

ArrangementValues ArrangementPanel::values() const {
    // The four values follow the boxes' order, which is the stored value's order.
    const auto value = [this](std::size_t i) { return boxValue(boxes_[i]->text().toStdString()); };
    return {value(0), value(1), value(2), value(3)};
}

void ArrangementPanel::arrange(ArrangementMode mode) {
    mode_ = mode;
    // Only the button whose index equals the mode ends up checked.
    for (std::size_t i = 0; i < 排列选择_.size(); ++i) 排列选择_[i]->setChecked(static_cast<int>(mode) == static_cast<int>(i));
    // The page is edited first and arranged is emitted afterwards, so listeners see the labels
    // already moved.
    doc_.editPage([&](document::LabelPage& page) { arrangeLabels(page, mode, values(), paper_(), ui_); });
    emit arranged();
}

void ArrangementPanel::openBeside(int buttonLeft) {
    // Both offsets are converted from twips; buttonLeft is subtracted from a pixel value, so it is
    // taken in pixels.
    move(buttonLeft - platform::toPixels(kOpenLeftOfButton), platform::toPixels(kOpenTop));
    show();
    // The panel floats inside a window, so raise puts it above the sibling widgets it may overlap.
    raise();
}

// Finds a box by its object name from kBoxes; any other name gives nullptr.
QLineEdit* ArrangementPanel::box(std::string_view name) const {
    for (QLineEdit* b : boxes_) {
        if (b->objectName() == platform::toQString(name)) return b;
    }
    return nullptr;
}

void ArrangementPanel::boxTyped() {
    storage::PrintArrangementTexts texts;
    // All four texts are written each time, whichever box changed.
    for (std::size_t i = 0; i < boxes_.size(); ++i) texts[i] = boxes_[i]->text().toStdString();
    // Without a writer nothing is stored, but the page is still arranged.
    if (write_) write_(storage::formatPrintArrangement(texts));
    arrange(mode_);
}

void ArrangementPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintPanel(p, rect());
    p.setFont(skin::captionFont(13, true));
    p.setPen(skin::kFrameBlue);
    p.drawText(QRect(12, 4, 160, 26), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("自动排列"));
    p.setFont(skin::captionFont(12));
    p.setPen(skin::kHintText);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // The caption takes the 56 pixels ending 2 pixels left of its box: for the box at x 70 it
        // spans 12 to 68.
        const QRect caption(kBoxPlace[i].x() - 58, kBoxPlace[i].y(), 56, 26);
        p.drawText(caption, Qt::AlignVCenter | Qt::AlignRight, QString::fromUtf8(kBoxes[i].caption));
    }
}

// press ignores every button but the left; the panel is not a window, so follow moves it with
// move().
void ArrangementPanel::mousePressEvent(QMouseEvent* event) { drag_.press(*this, *event); }

void ArrangementPanel::mouseMoveEvent(QMouseEvent* event) { drag_.follow(*event); }

void ArrangementPanel::mouseReleaseEvent(QMouseEvent*) { drag_.release(); }

}  // namespace kestrin::print
