/*
 * Builds the editor panel for one text item of a label and keeps it in step with the document.
 * Each control writes through editItem, which looks the item up by the stored label and item
 * indices and changes it with one document edit. fill pushes the item's values back into the
 * controls with their signals blocked, so showing a value never writes it back. A document
 * subscription sends changes to labelsChanged, which refills the panel or closes it; editing_
 * keeps the panel's own edits from coming back to it. endMerge at focus-out, follow, colour and
 * modify-all makes the next change start a new undo step.
 */
#include "page/text_editor_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>
#include <array>
#include <cmath>

#include "document/record_fields.h"
#include "page/colour_palette_panel.h"
#include "page/item_editing.h"
#include "platform/hint_binder.h"
#include "platform/painter_surface.h"
#include "platform/panel_drag.h"
#include "platform/qt_ui.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "platform/undo_keys.h"
#include "storage/record_text.h"

namespace kestrin::page {
namespace {

using platform::SkinButton;
using platform::skin::Glyph;

// Typing in the caption box is one step of the undo until the box loses the focus.
constexpr std::string_view kTyping = "caption typing";
// fill picks the entry by the item's size rounded to whole points, so an item at a size not listed
// here (for example 13) leaves the list with no current entry.
constexpr std::array<int, 16> kTextSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Pairs a box caption with a pointer to the Font member it drives, so one lambda serves all three
// styles; the order of kStyleBoxes must match styleBox's 0, 1, 2 and tickPictures_.
struct StyleBox {
    const char* name;
    bool Font::* flag;
};
constexpr std::array<StyleBox, 3> kStyleBoxes{{{"粗体", &Font::bold}, {"斜体", &Font::italic}, {"底线", &Font::underline}}};

// placeTicks uses this size to centre each tick vertically on its box.
constexpr int kTickPixels = 16;

// The tick picture of a style box.
class TickPicture : public QAbstractButton {
public:
    explicit TickPicture(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(kTickPixels, kTickPixels);
        // A click on the tick leaves the keyboard focus where it was, so the caption box gets no
        // focus-out from it.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        platform::skin::paintTick(p, rect());
    }
};

// The box shows an empty square; its tick is the tick picture laid over it.
const QString kStyleBoxSheet = QStringLiteral(
    "QCheckBox { spacing: 6px; } QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid #c4cce8; "
    "border-radius: 4px; background: white; } QCheckBox::indicator:hover { border-color: #0030a6; }");

QString caption(std::string_view text) { return platform::toQString(text); }

// The caption as a record can store it, filtered by the same rule the validator uses.
std::string recordText(const QLineEdit& box) { return storage::filterRecordText(box.text().toStdString()); }

// The caption box shows what the label will hold: characters a record cannot store (quotes,
// commas, line breaks) are left out as they are typed or pasted, the cursor kept after the rest.
class CaptionCharacters : public QValidator {
public:
    using QValidator::QValidator;
    // The parts before and after the cursor are filtered separately, so the cursor stays after the
    // same kept characters: "a,b" with the cursor at 3 becomes "ab" with the cursor at 2. Unwanted
    // characters are removed rather than refused, so the result is always Acceptable.
    State validate(QString& input, int& pos) const override {
        const QString before = platform::toQString(storage::filterRecordText(input.left(pos).toStdString()));
        const QString after = platform::toQString(storage::filterRecordText(input.mid(pos).toStdString()));
        input = before + after;
        pos = static_cast<int>(before.size());
        return Acceptable;
    }
};

}  // namespace

TextEditorPanel::TextEditorPanel(document::Document& doc, Ui& ui, platform::HintBinder& hints, QWidget* parent)
    : QWidget(parent), doc_(doc), ui_(ui) {
    setObjectName(QStringLiteral("标签修改区"));
    platform::dragByBackground(*this);
    setAccessibleName(QStringLiteral("标签修改区"));
    buildControls(hints);
    // The controls are built first, so the fixed size is the one the finished layout asks for.
    setFixedSize(sizeHint());
    subscription_ = doc_.subscribe([this](const document::ChangedLabels& changed) { labelsChanged(changed); });
}

// Without this the document would call labelsChanged on a destroyed panel.
TextEditorPanel::~TextEditorPanel() { doc_.unsubscribe(subscription_); }

void TextEditorPanel::buildControls(platform::HintBinder& hints) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(8);

    标签输入_ = new QLineEdit(this);
    标签输入_->setObjectName(QStringLiteral("标签输入"));
    标签输入_->setAccessibleName(QStringLiteral("标签输入"));
    标签输入_->setMaxLength(kCaptionMaxCharacters);
    标签输入_->setValidator(new CaptionCharacters(标签输入_));
    // The panel itself watches the box so that eventFilter can end the typing merge when the box
    // loses the focus.
    标签输入_->installEventFilter(this);
    标签输入_->installEventFilter(new platform::UndoKeysToWindow(标签输入_));
    hints.bind(标签输入_, [] { return std::string_view("修改 标签文字"); });
    // Every change of the text, typed or inserted from the field menu, goes to the item at once
    // under kTyping; fill sets the text with signals blocked, so refilling does not land here.
    connect(标签输入_, &QLineEdit::textChanged, this, [this] {
        const std::string text = recordText(*标签输入_);
        editItem([&text](document::TextItem& item) { item.caption = text; }, kTyping);
    });
    grid->addWidget(标签输入_, 0, 0, 1, 2);

    // The field tokens are named by column position; the menu shows each beside the caption
    // the user gave its column, read when the menu opens.
    插入栏位_ = new QPushButton(QStringLiteral("栏位"), this);
    // It takes the width its column has from the style boxes below, so the editor keeps its size.
    插入栏位_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    插入栏位_->setObjectName(QStringLiteral("插入栏位"));
    插入栏位_->setAccessibleName(QStringLiteral("插入栏位"));
    插入栏位_->setFocusPolicy(Qt::NoFocus);
    hints.bind(插入栏位_, [] { return std::string_view("插入记录栏位，标签印出时显示记录的内容"); });
    栏位选单_ = new QMenu(插入栏位_);
    栏位选单_->setObjectName(QStringLiteral("栏位选单"));
    // The menu is rebuilt each time it opens, so the column captions are the current ones.
    connect(栏位选单_, &QMenu::aboutToShow, this, &TextEditorPanel::fillFieldMenu);
    插入栏位_->setMenu(栏位选单_);
    grid->addWidget(插入栏位_, 0, 2);

    auto* close = new SkinButton(Glyph::Close, SkinButton::Kind::Push, this);
    close->setObjectName(QStringLiteral("关闭窗2"));
    close->setAccessibleName(QStringLiteral("关闭 功能视窗"));
    close->setFixedSize(32, 32);
    hints.bind(close, [] { return std::string_view("关闭 功能视窗"); });
    // This only hides the panel and keeps label_ and item_, unlike TextEditorPanel::close, which
    // forgets them.
    connect(close, &SkinButton::clicked, this, &QWidget::hide);
    // The caption is applied as it is typed: Enter is done with it, as the close button is.
    connect(标签输入_, &QLineEdit::returnPressed, close, &SkinButton::click);
    grid->addWidget(close, 0, 3);

    字型_ = new QComboBox(this);
    字型_->setObjectName(QStringLiteral("字型"));
    字型_->setAccessibleName(QStringLiteral("字型"));
    // textActivated comes only from the user's choice, so fill's setCurrentIndex never edits the
    // item.
    connect(字型_, &QComboBox::textActivated, this, [this](const QString& name) {
        const std::string font = name.toStdString();
        editItem([&font](document::TextItem& item) { item.font.name = font; });
    });
    grid->addWidget(字型_, 1, 0, 1, 3);

    文字大小_ = new QComboBox(this);
    文字大小_->setObjectName(QStringLiteral("文字大小"));
    文字大小_->setAccessibleName(QStringLiteral("文字大小"));
    for (int size : kTextSizes) 文字大小_->addItem(QString::number(size), size);
    connect(文字大小_, &QComboBox::activated, this, [this](int index) {
        // An activation with no valid entry changes nothing.
        if (index < 0) return;
        const int points = 文字大小_->itemData(index).toInt();
        editItem([points](document::TextItem& item) { item.font.sizePoints = points; });
    });
    grid->addWidget(文字大小_, 1, 3);

    粗体_ = buildStyleBox(hints, 0);
    斜体_ = buildStyleBox(hints, 1);
    底线_ = buildStyleBox(hints, 2);
    // styleBox(k) returns the boxes in kStyleBoxes order, in row 2, columns 0 to 2.
    for (int k = 0; k < 3; ++k) grid->addWidget(styleBox(k), 2, k);
    grid->addWidget(buildColourControls(hints), 2, 3);

    全部修改_ = new QLineEdit(this);
    全部修改_->setObjectName(QStringLiteral("全部修改"));
    全部修改_->setAccessibleName(QStringLiteral("全部修改"));
    全部修改_->setMaxLength(kCaptionMaxCharacters);
    全部修改_->setValidator(new CaptionCharacters(全部修改_));
    hints.bind(全部修改_, [] { return std::string_view("其他条码内的相同标签文字，全部修改"); });
    grid->addWidget(全部修改_, 3, 0, 1, 3);

    确定修改_ = new QPushButton(QStringLiteral("确定修改"), this);
    确定修改_->setObjectName(QStringLiteral("确定修改"));
    确定修改_->setAccessibleName(QStringLiteral("确定修改"));
    确定修改_->hide();
    // The button has nothing to apply while the box is empty.
    connect(全部修改_, &QLineEdit::textChanged, 确定修改_, [this](const QString& text) { 确定修改_->setVisible(!text.isEmpty()); });
    connect(确定修改_, &QPushButton::clicked, this, &TextEditorPanel::modifyAll);
    // Enter in an empty box does nothing, as the confirm button is hidden then.
    connect(全部修改_, &QLineEdit::returnPressed, 确定修改_, [this] {
        if (!全部修改_->text().isEmpty()) modifyAll();
    });
    grid->addWidget(确定修改_, 3, 3);
}

void TextEditorPanel::fillFieldMenu() {
    栏位选单_->clear();
    // With no captions provider set, each token is listed beside the caption of a default
    // RecordFields.
    const document::RecordFields captions = captions_ ? captions_() : document::RecordFields{};
    for (std::size_t k = 0; k < document::kFieldTokens.size(); ++k) {
        const QString token = caption(document::kFieldTokens[k]);
        QAction* action = 栏位选单_->addAction(token + QStringLiteral("\t") + caption(captions[k]));
        action->setObjectName(token);
        connect(action, &QAction::triggered, this, [this, token] {
            // The insert goes through the validator and textChanged, so the item takes the token
            // at once; the focus goes back to the box for further typing.
            标签输入_->insert(token);
            标签输入_->setFocus(Qt::OtherFocusReason);
        });
    }
}

QCheckBox* TextEditorPanel::buildStyleBox(platform::HintBinder& hints, int which) {
    const StyleBox& style = kStyleBoxes[static_cast<std::size_t>(which)];
    auto* box = new QCheckBox(QString::fromUtf8(style.name), this);
    box->setObjectName(QString::fromUtf8(style.name));
    box->setAccessibleName(QString::fromUtf8(style.name));
    box->setStyleSheet(kStyleBoxSheet);
    hints.bind(box, [style] { return std::string_view(style.name); });
    // The tick is a child of the panel, not of the layout, so placeTicks positions it over the box
    // by hand.
    auto* tick = new TickPicture(this);
    tick->setObjectName(QString::fromUtf8(style.name) + QStringLiteral("图"));
    tick->setAccessibleName(tick->objectName());
    hints.bind(tick, [style] { return std::string_view(style.name); });
    connect(tick, &QAbstractButton::clicked, box, &QCheckBox::toggle);
    tickPictures_[static_cast<std::size_t>(which)] = tick;
    // The tick is moved before the edit so it shows the new state; fill blocks these signals, so
    // it calls placeTicks itself.
    connect(box, &QCheckBox::toggled, this, [this, style](bool on) {
        placeTicks();
        editItem([style, on](document::TextItem& item) { item.font.*style.flag = on; });
    });
    return box;
}

QWidget* TextEditorPanel::buildColourControls(platform::HintBinder& hints) {
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    颜色图_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("颜色"), holder);
    颜色图_->setObjectName(QStringLiteral("颜色图"));
    颜色图_->setAccessibleName(QStringLiteral("颜色图"));
    颜色图_->setFixedHeight(28);
    选色_ = new ColourSwatch(holder);
    选色_->setObjectName(QStringLiteral("选色"));
    选色_->setAccessibleName(QStringLiteral("选色"));
    // 颜色图 and the swatch are both openers for the same palette request.
    for (QAbstractButton* opener : {颜色图_, static_cast<QAbstractButton*>(选色_)}) {
        hints.bind(opener, [] { return kTextColourHint; });
        connect(opener, &QAbstractButton::clicked, this,
                [this] {
                    QWidget* host = parentWidget();
                    // With a parent the point is in the parent's coordinates; without one it is a
                    // screen position, still carried as topLeftInParent.
                    emit colourRequested(host ? 颜色图_->mapTo(host, QPoint(0, 0)) : 颜色图_->mapToGlobal(QPoint(0, 0)));
                });
        row->addWidget(opener);
    }
    return holder;
}

QAbstractButton* TextEditorPanel::tickPicture(int which) const {
    // An index out of range picks the nearest tick: -1 gives bold's, 5 gives underline's.
    return tickPictures_[static_cast<std::size_t>(std::clamp(which, 0, 2))];
}

void TextEditorPanel::placeTicks() {
    for (int k = 0; k < 3; ++k) {
        const QCheckBox* box = styleBox(k);
        QAbstractButton* tick = tickPicture(k);
        // A box at y 80 and 24 pixels high gets its tick at top 80 + (24 − 16) / 2 = 84.
        const int top = box->y() + (box->height() - kTickPixels) / 2;
        // A clear box's tick is moved to x = width(), just past the panel's right edge, so it is
        // clipped out of sight; raise keeps a shown tick above the box.
        tick->move(box->isChecked() ? box->x() : width(), top);
        tick->raise();
    }
}

void TextEditorPanel::takeColour(Rgb colour) {
    // With no item being edited the colour is ignored; endMerge makes the colour its own undo step
    // instead of joining a run of typing.
    if (!editsItem()) return;
    doc_.endMerge();
    editItem([colour](document::TextItem& item) { item.colour = colour; });
    // The swatch is set here because labelsChanged skips the panel's own edits.
    选色_->setColour(colour);
}

void TextEditorPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTicks();
}

void TextEditorPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeTicks();
}

QCheckBox* TextEditorPanel::styleBox(int which) const {
    switch (which) {
        case 0: return 粗体_;
        case 1: return 斜体_;
        default: return 底线_;
    }
}

// Both checks are made on every use, since an undo or a deletion can take away the label or only
// the item.
bool TextEditorPanel::editsItem() const { return doc_.exists(label_) && doc_.label(label_).texts.contains(item_); }

void TextEditorPanel::editItem(const std::function<void(document::TextItem&)>& change, std::string_view mergeKey) {
    if (!editsItem()) return;
    // editing_ stays set while editLabel announces the change, so labelsChanged does not refill
    // the controls under the user's cursor.
    editing_ = true;
    const int item = item_;
    doc_.editLabel(label_, [&change, item](document::Label& label) { change(label.texts.at(item)); }, mergeKey);
    editing_ = false;
}

void TextEditorPanel::follow(int label, int item) {
    // A target that does not exist is ignored, and the panel keeps the item it had.
    if (!doc_.exists(label) || !doc_.label(label).texts.contains(item)) return;
    // The merge ends so typing on the new item never joins the previous item's undo step.
    doc_.endMerge();
    label_ = label;
    item_ = item;
    fill(doc_.label(label).texts.at(item));
}

void TextEditorPanel::open(int label, int item) {
    follow(label, item);
    // The panel is shown only when there is an item to edit.
    if (!editsItem()) return;
    全部修改_->clear();
    show();
    raise();
    标签输入_->setFocus(Qt::OtherFocusReason);
}

// Shows the item's values without editing it again.
void TextEditorPanel::fill(const document::TextItem& item) {
    // The system's fonts are listed the first time they are needed, not at start-up.
    if (字型_->count() == 0) 字型_->addItems(platform::fontFamilies());
    const QSignalBlocker blockCaption(标签输入_);
    标签输入_->setText(caption(item.caption));
    const QSignalBlocker blockFont(字型_);
    // A face the system lacks is not listed, but its name still shows (the item keeps it).
    字型_->setPlaceholderText(caption(item.font.name));
    // findText gives -1 for a face the system lacks, which clears the selection and leaves the
    // placeholder showing the name.
    字型_->setCurrentIndex(字型_->findText(caption(item.font.name)));
    const QSignalBlocker blockSize(文字大小_);
    // The size is rounded to whole points before the lookup: 10.6 selects 11.
    文字大小_->setCurrentIndex(文字大小_->findData(static_cast<int>(std::lround(item.font.sizePoints))));
    for (std::size_t k = 0; k < kStyleBoxes.size(); ++k) {
        QCheckBox* box = styleBox(static_cast<int>(k));
        const QSignalBlocker block(box);
        box->setChecked(item.font.*kStyleBoxes[k].flag);
    }
    选色_->setColour(item.colour);
    placeTicks();
}

void TextEditorPanel::labelsChanged(const document::ChangedLabels& changed) {
    // Nothing to do when no label is followed, during the panel's own edit, or when its label is
    // not among those changed.
    if (label_ == kNone || editing_ || std::find(changed.begin(), changed.end(), label_) == changed.end()) return;
    if (editsItem()) {
        fill(doc_.label(label_).texts.at(item_));
    } else {
        // The item has gone (for example by undo or deletion), so the panel forgets it and hides.
        close();
    }
}

// Clearing the indices makes labelsChanged ignore every change until follow picks an item again.
void TextEditorPanel::close() {
    label_ = kNone;
    item_ = kNone;
    hide();
}

// One step of the undo.
void TextEditorPanel::modifyAll() {
    // The caption box's text is the caption to find; every caption equal to it on the page becomes
    // the modify-all text, in one page edit after endMerge. The modify-all box keeps its text;
    // open clears it.
    const std::string from = recordText(*标签输入_);
    const std::string to = recordText(*全部修改_);
    doc_.endMerge();
    doc_.editPage([&](document::LabelPage& page) { renameCaptions(page, from, to); });
    ui_.beep();
    close();
}

bool TextEditorPanel::eventFilter(QObject* watched, QEvent* event) {
    // The next typing in the box then starts a new undo step; the event still passes on to the
    // base class.
    if (watched == 标签输入_ && event->type() == QEvent::FocusOut) doc_.endMerge();
    return QWidget::eventFilter(watched, event);
}

void TextEditorPanel::paintEvent(QPaintEvent*) {
    // The panel's background is drawn by the skin.
    QPainter p(this);
    platform::skin::paintPanel(p, rect());
}

}  // namespace kestrin::page
