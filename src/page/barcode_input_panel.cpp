/*
 * The barcode input panel 条码输入区 and its data box. buildControls lays out the data row, variant
 * options, adjust buttons, check boxes, size list, background swatch and dot line, and every
 * widget change goes through editLabel to the document label named by tag_. The panel subscribes
 * to the document: labelsChanged refills the widgets with fill when the label changed from
 * elsewhere (editing_ marks the panel's own edits) and refreshes the dot line on every change.
 * open picks a label and shows the panel, and labelGone hides it when that label goes away. Typing
 * merges into one undo step under kTyping until endMerge, which runs on focus loss, on open and
 * before a background change.
 */
#include "page/barcode_input_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStringList>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "document/record_fields.h"
#include "engine/barcode_drawing.h"
#include "page/barcode_input.h"
#include "page/colour_palette_panel.h"
#include "page/record_picker_panel.h"
#include "page/serial_step.h"
#include "platform/hint_binder.h"
#include "platform/panel_drag.h"
#include "platform/qt_ui.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "platform/undo_keys.h"
#include "storage/file_system.h"

namespace kestrin::page {
namespace {

using platform::SkinButton;
using platform::skin::Glyph;

constexpr int kPanelWidth = 366;  // fits the simple view's column beside its margins
constexpr std::string_view kCloseHint = "关闭 功能视窗";
// Typing in the data box is one step of the undo until the box loses the focus.
constexpr std::string_view kTyping = "typing";
constexpr std::string_view kNoDotWarningsHint = "静区、条码高度与线条粗细都合乎扫描建议";

// Typed and pasted text alike keep the characters the barcode can store and leave out the
// rest, and the box says what it left out. Keys that are not text (Enter, backspace, tab,
// escape, the arrows) never reach the validator.
class BarcodeCharacters : public QValidator {
public:
    // The validator is parented to the box it checks, so the box owns it.
    BarcodeCharacters(BarcodeDataBox& box) : QValidator(&box), box_(box) {}
    State validate(QString& input, int& cursor) const override {
        const FilteredInput filtered = filterBarcodeInput(input.toStdString(), box_.fullAscii());
        // With nothing refused the text is left as typed and the caret stays where it was.
        if (filtered.refused.empty()) return Acceptable;
        // The caret is moved to the count of kept characters left of it, so it stays after the
        // same kept characters. Example: "A?B" with the caret after the refused "?" (position 2)
        // becomes "AB" with the caret at 1.
        cursor = static_cast<int>(filterBarcodeInput(input.left(cursor).toStdString(), box_.fullAscii()).kept.size());
        input = QString::fromStdString(filtered.kept);
        emit box_.refused(QString::fromStdString(filtered.refused));
        // Acceptable is returned in every case, so an edit is never rejected outright: it is
        // trimmed, and the refused characters are reported through the box's signal.
        return Acceptable;
    }

private:
    BarcodeDataBox& box_;
};

const char* checkCaption(PanelCheck box) {
    switch (box) {
        case PanelCheck::识别字符: return "识别字符";
        case PanelCheck::字集中: return "字集中";
        case PanelCheck::符号粗: return "符号粗";
        case PanelCheck::外框勾选: return "外框";
    }
    return "";
}

// The object names match the captions except for the frame box, whose caption is 外框 and whose name
// is 外框勾选.
const char* checkName(PanelCheck box) {
    switch (box) {
        case PanelCheck::识别字符: return "识别字符";
        case PanelCheck::字集中: return "字集中";
        case PanelCheck::符号粗: return "符号粗";
        case PanelCheck::外框勾选: return "外框勾选";
    }
    return "";
}

const char* symbolCaption(SymbolCheck box) {
    switch (box) {
        case SymbolCheck::检查码: return "检查码";
        case SymbolCheck::显示检查码: return "显示检查码";
        case SymbolCheck::全码: return "全码 ASCII";
    }
    return "";
}

const char* symbolName(SymbolCheck box) {
    switch (box) {
        case SymbolCheck::检查码: return "检查码";
        case SymbolCheck::显示检查码: return "显示检查码";
        case SymbolCheck::全码: return "全码";
    }
    return "";
}

}  // namespace

BarcodeDataBox::BarcodeDataBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("条码输入"));
    // 20 characters, as kBarcodeInputMaxCharacters sets.
    setMaxLength(static_cast<int>(kBarcodeInputMaxCharacters));
    setValidator(new BarcodeCharacters(*this));
    setFont(platform::skin::captionFont(16));
    setMinimumHeight(32);
    installEventFilter(new platform::UndoKeysToWindow(this));
}

void BarcodeDataBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit focusLeft();
}

void BarcodeDataBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the click that brought the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void BarcodeDataBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

条码输入区::条码输入区(document::Document& doc, platform::HintBinder& hints, QWidget* parent)
    : QWidget(parent), doc_(doc), hints_(hints) {
    setObjectName(QStringLiteral("条码输入区"));
    platform::dragByBackground(*this);
    buildControls(hints);
    setFixedWidth(kPanelWidth);
    // The height is fixed to what the finished layout asks for, so it is measured only after
    // buildControls.
    setFixedHeight(sizeHint().height());
    // The subscription is removed in the destructor, so no notification reaches a destroyed panel.
    subscription_ = doc_.subscribe([this](const document::ChangedLabels& changed) { labelsChanged(changed); });
}

条码输入区::~条码输入区() { doc_.unsubscribe(subscription_); }

void 条码输入区::buildControls(platform::HintBinder& hints) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 8);
    column->setSpacing(10);
    column->addLayout(buildDataRow(hints));
    QHBoxLayout* variants = buildVariantRow();
    column->addLayout(variants);
    column->addLayout(buildAdjustRow(hints));
    // The frame check box sits with the variants, as both change the look of the whole
    // barcode; the other three join the size list in the readable characters' row.
    auto* characters = new QHBoxLayout;
    characters->setSpacing(2);
    for (std::size_t k = 0; k < kPanelChecks.size(); ++k) {
        checks_[k] = buildCheck(hints, kPanelChecks[k]);
        if (kPanelChecks[k] == PanelCheck::外框勾选) {
            variants->addSpacing(8);
            variants->addWidget(checks_[k]);
        } else {
            characters->addWidget(checks_[k]);
        }
    }
    // The background goes with the frame and the variants: the look of the whole label.
    选底色_ = new ColourSwatch(this);
    选底色_->setObjectName(QStringLiteral("选底色"));
    选底色_->setAccessibleName(QStringLiteral("选底色"));
    hints.bind(选底色_, [] { return kBackgroundSwatchHint; });
    variants->addWidget(选底色_);
    characters->addStretch(1);
    characters->addWidget(buildSizeList());
    // The dot line hugs the last row and the panel's foot, so that the panel still opens below
    // a label in a window of the usual size.
    column->addLayout(characters);
    auto* last = new QVBoxLayout;
    last->setSpacing(2);
    last->addLayout(buildSymbolRow(hints));
    last->addWidget(buildDotLine(hints));
    column->addLayout(last);
}

QLabel* 条码输入区::buildDotLine(platform::HintBinder& hints) {
    dotLine_ = new QLabel(this);
    dotLine_->setObjectName(QStringLiteral("dotLine"));
    dotLine_->setFont(platform::skin::captionFont(11));
    dotLine_->setFixedHeight(15);
    // The hint is a view into dotHint_, a member that stays valid until the next refreshDotLine
    // rewrites it.
    hints.bind(dotLine_, [this] { return std::string_view(dotHint_); });
    return dotLine_;
}

void 条码输入区::setDotSettingsSource(std::function<print::DotSettings()> source) {
    dotSettings_ = std::move(source);
    refreshDotLine();
}

void 条码输入区::refreshDotLine() {
    std::optional<print::DotReport> report;
    // Without a label, there is no report: the line is blank and the hint empty.
    if (doc_.exists(tag_)) {
        // dotSettings_ must be set before a label is opened; it is called unchecked here and in
        // the frame box's hint.
        const print::DotSettings settings = dotSettings_();
        report = print::dotReport(doc_.label(tag_), settings, print::placeOnPage(doc_.page(), tag_, settings));
    }
    const bool warns = report && !report->warnings.empty();
    dotLine_->setText(report ? platform::toQString(print::dotLine(*report)) : QString());
    QPalette palette = dotLine_->palette();
    palette.setColor(QPalette::WindowText, warns ? platform::skin::kWarningText : platform::skin::kHintText);
    dotLine_->setPalette(palette);
    dotHint_.clear();
    QStringList warnings;
    if (report) {
        for (const std::string& warning : print::warningTexts(*report)) {
            // Warnings are joined with "；": two warnings X and Y give "X；Y".
            dotHint_ += (dotHint_.empty() ? "" : "；") + warning;
            warnings << platform::toQString(warning);
        }
        // A report without warnings gets the all-clear hint; no report leaves the hint empty.
        if (dotHint_.empty()) dotHint_ = kNoDotWarningsHint;
    }
    // The hint under the pointer is rebuilt so it follows the new report at once.
    hints_.refresh(dotLine_);
    // The hint line cuts a long list off in a narrow window; the tooltip shows every warning.
    dotLine_->setToolTip(warnings.join(QLatin1Char('\n')));
}

QHBoxLayout* 条码输入区::buildDataRow(platform::HintBinder& hints) {
    auto* row = new QHBoxLayout;
    条码输入_ = new BarcodeDataBox(this);
    hints.bind(条码输入_, [this] { return dataBoxHint(recordsFileExists()); });
    // textChanged also fires for setText, so replaceData reaches takeData too; fill blocks the
    // box's signals so its setText edits nothing.
    connect(条码输入_, &QLineEdit::textChanged, this, &条码输入区::takeData);
    connect(条码输入_, &BarcodeDataBox::refused, this, [this](const QString& characters) {
        emit hints_.hint(platform::toQString(refusedInputHint(characters.toStdString(), 条码输入_->fullAscii())));
    });
    // Enter closes the panel.
    connect(条码输入_, &QLineEdit::returnPressed, this, &QWidget::hide);
    connect(条码输入_, &BarcodeDataBox::doubleClicked, this, &条码输入区::openPicker);
    // Leaving the box closes the typing step, so the next typing starts a new undo step.
    connect(条码输入_, &BarcodeDataBox::focusLeft, this, [this] { doc_.endMerge(); });
    row->addWidget(条码输入_, 1);
    row->addWidget(buildSerialStep(hints, 0));
    row->addWidget(buildSerialStep(hints, 1));
    auto* close = new SkinButton(Glyph::Close, SkinButton::Kind::Push, this);
    close->setObjectName(QStringLiteral("关闭窗1"));
    close->setFixedSize(32, 32);
    hints.bind(close, [] { return kCloseHint; });
    connect(close, &SkinButton::clicked, this, &QWidget::hide);
    row->addWidget(close);
    return row;
}

platform::SkinButton* 条码输入区::buildSerialStep(platform::HintBinder& hints, int button) {
    auto* step = new SkinButton(SkinButton::Kind::Push, button == 0 ? QStringLiteral("+1") : QStringLiteral("−1"), this);
    step->setObjectName(QStringLiteral("流水加减%1").arg(button));
    step->setFixedSize(36, 32);
    hints.bind(step, [this, button] {
        // The hint text is built per call, so it lives in the panel until the next one.
        serialHint_ = serialStepHint(条码输入_->text().toStdString(), button);
        return std::string_view(serialHint_);
    });
    connect(step, &SkinButton::clicked, this, [this, button] {
        const std::string typed = 条码输入_->text().toStdString();
        // With an empty box the +1 and −1 buttons do nothing.
        if (typed.empty()) return;
        // Going through replaceData makes each step its own undo step, not part of the typing.
        replaceData(platform::toQString(流水加减(typed, button)));
    });
    return step;
}

QHBoxLayout* 条码输入区::buildVariantRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (int v = 0; v < 4; ++v) {
        auto* option = new SkinButton(SkinButton::Kind::Option, platform::toQString(variantCaption(v)), this);
        option->setObjectName(QStringLiteral("格式设定%1").arg(v));
        option->setRowEnds(v == 0, v == 3);
        option->setFixedHeight(28);
        connect(option, &SkinButton::toggled, this, [this, v](bool on) {
            // Only the option turning on edits the label; a toggled(false) is ignored.
            if (on) editLabel([v](document::Label& label) { label.variant = static_cast<std::uint8_t>(v); });
        });
        row->addWidget(option, 1);
        格式设定_[static_cast<std::size_t>(v)] = option;
    }
    return row;
}

QHBoxLayout* 条码输入区::buildAdjustRow(platform::HintBinder& hints) {
    // Four pairs: up/down, left/right, bar height, module width.
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (int i = 0; i < 8; ++i) {
        // Button i takes the glyph i places after Glyph::Up and passes i to 调整位置, so glyph order
        // and adjust index go together.
        auto* button = new SkinButton(static_cast<Glyph>(static_cast<int>(Glyph::Up) + i), SkinButton::Kind::Push, this);
        button->setObjectName(QStringLiteral("调整位置%1").arg(i));
        button->setFixedSize(36, 30);
        hints.bind(button, [i] { return std::string_view(engine::adjustHint(i)); });
        connect(button, &SkinButton::clicked, this,
                [this, i] { editLabel([i](document::Label& label) { engine::调整位置(label, i); }); });
        row->addWidget(button);
        // A gap after buttons 1, 3 and 5 separates the four pairs.
        if (i % 2 == 1 && i < 7) row->addSpacing(6);
    }
    row->addStretch(1);
    return row;
}

platform::SkinButton* 条码输入区::buildCheck(platform::HintBinder& hints, PanelCheck box) {
    auto* check = new SkinButton(SkinButton::Kind::Check, QString::fromUtf8(checkCaption(box)), this);
    check->setObjectName(QString::fromUtf8(checkName(box)));
    // The printer kind is read from dotSettings_ at hover time, so the frame warning follows the
    // current settings.
    hints.bind(check, [this, box, check] { return checkHint(box, check->isChecked(), dotSettings_().printerKind); });
    connect(check, &SkinButton::toggled, this, [this, box, check, &hints](bool on) {
        // The hint is refreshed first, so it at once names the click that would now follow.
        hints.refresh(check);
        editLabel([box, on](document::Label& label) { setTicked(label, box, on); });
    });
    return check;
}

QHBoxLayout* 条码输入区::buildSymbolRow(platform::HintBinder& hints) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (std::size_t k = 0; k < kSymbolChecks.size(); ++k) {
        symbolChecks_[k] = buildSymbolCheck(hints, kSymbolChecks[k]);
        row->addWidget(symbolChecks_[k]);
    }
    row->addStretch(1);
    return row;
}

platform::SkinButton* 条码输入区::buildSymbolCheck(platform::HintBinder& hints, SymbolCheck box) {
    auto* check = new SkinButton(SkinButton::Kind::Check, QString::fromUtf8(symbolCaption(box)), this);
    check->setObjectName(QString::fromUtf8(symbolName(box)));
    hints.bind(check, [box, check] { return checkHint(box, check->isChecked()); });
    connect(check, &SkinButton::toggled, this, [this, box, check, &hints](bool on) {
        editLabel([box, on](document::Label& label) { setTicked(label, box, on); });
        // A box can tick or untick its neighbour and change the data: show the label as it is now.
        if (doc_.exists(tag_)) fill(doc_.label(tag_));
        hints.refresh(check);
    });
    return check;
}

QComboBox* 条码输入区::buildSizeList() {
    识符字大小_ = new QComboBox(this);
    识符字大小_->setObjectName(QStringLiteral("识符字大小"));
    识符字大小_->setPlaceholderText(platform::toQString(kReadableSizePlaceholder));
    for (int size : kReadableSizes) 识符字大小_->addItem(QString::number(size), size);
    识符字大小_->setFixedSize(104, 28);
    connect(识符字大小_, &QComboBox::activated, this, [this](int index) {
        // An index of -1 (no item) changes nothing.
        if (index < 0) return;
        const int points = 识符字大小_->itemData(index).toInt();
        editLabel([points](document::Label& label) { setReadableSize(label, points); });
    });
    return 识符字大小_;
}

void 条码输入区::editLabel(const std::function<void(document::Label&)>& change, std::string_view mergeKey) {
    // With no label open, every panel control is a no-op.
    if (!doc_.exists(tag_)) return;
    // editing_ is true while the document applies the change, so a notification arriving then does
    // not refill the widgets that caused it.
    editing_ = true;
    doc_.editLabel(tag_, change, mergeKey);
    editing_ = false;
}

void 条码输入区::takeBackground(Rgb colour) {
    if (!doc_.exists(tag_)) return;
    // Ending the merge first keeps the colour change out of a pending typing step.
    doc_.endMerge();
    editLabel([colour](document::Label& label) { label.background = colour; });
    选底色_->setColour(colour);
}

void 条码输入区::takeData(const QString& text) {
    // Keystrokes gather into one step of the undo; clearing the box is a step of its own, as
    // is each whole replacement.
    const bool ownStep = replacing_ || text.isEmpty();
    editLabel(
        [this, &text](document::Label& label) {
            takeBarcodeInput(label, text.toStdString());
            // pickedRecord_ is set only by the picker's handler and reset right after, so only a
            // replacement coming from the picker attaches a record.
            if (pickedRecord_) document::attachRecord(label, *pickedRecord_);
        },
        ownStep ? std::string_view() : kTyping);
    pickedRecord_.reset();
}

void 条码输入区::replaceData(const QString& text) {
    // replacing_ is true only during this setText, which is when takeData treats the change as a
    // step of its own.
    replacing_ = true;
    条码输入_->setText(text);
    replacing_ = false;
}

void 条码输入区::labelsChanged(const document::ChangedLabels& changed) {
    // With no label, nothing is refreshed, not even the dot line.
    if (tag_ == kNoLabel) return;
    // Changes from this panel are skipped because its widgets already show them; a change that
    // removed the label goes to labelGone.
    if (!editing_ && std::find(changed.begin(), changed.end(), tag_) != changed.end()) {
        if (doc_.exists(tag_)) {
            fill(doc_.label(tag_));
        } else {
            labelGone(tag_);
        }
    }
    // Any label can matter: one printed over this one can reach into its quiet zone.
    refreshDotLine();
}

void 条码输入区::setDataFolder(std::filesystem::path baseFolder) {
    dataFolder_ = std::move(baseFolder);
    hints_.rename(条码输入_);
}

bool 条码输入区::recordsFileExists() const {
    // Without a data folder there is no records file and the picker cannot open.
    return dataFolder_ && storage::realFileSystem().exists(storage::barcodeRecordsFilePath(*dataFolder_));
}

void 条码输入区::attachPicker(RecordPickerPanel& picker) {
    picker_ = &picker;
    connect(&picker, &RecordPickerPanel::chosen, this, [this, &picker](const QString& barcode) {
        if (!doc_.exists(tag_)) return;
        // The label keeps the record's fields for its text items' field tokens, also when
        // the box held that barcode already and so does not change.
        pickedRecord_ = picker.chosenRecord();
        replaceData(barcode);
        // When the chosen barcode equals the box's text, setText emits nothing and takeData never
        // runs, so the record is attached here; when the text did change, takeData has already
        // attached it and cleared pickedRecord_, so this is skipped.
        if (pickedRecord_) editLabel([this](document::Label& label) { document::attachRecord(label, *pickedRecord_); });
        pickedRecord_.reset();
        条码输入_->setFocus(Qt::OtherFocusReason);
    });
}

void 条码输入区::openPicker() {
    if (!picker_ || !recordsFileExists()) return;
    QWidget* host = picker_->parentWidget();
    // The picker is placed at the panel's corner in its host's coordinates when the host contains
    // the panel, else at screen coordinates.
    const QPoint corner = host && host->isAncestorOf(this) ? mapTo(host, QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
    picker_->open(corner);
}

void 条码输入区::labelGone(int index) {
    // Notice of any other label is ignored.
    if (index != tag_) return;
    tag_ = kNoLabel;
    hide();
    if (picker_) picker_->hide();
    refreshDotLine();
}

void 条码输入区::open(int index) {
    if (!doc_.exists(index)) return;
    tag_ = index;
    // Typing for the previous label must not merge with edits to this one.
    doc_.endMerge();
    // The records file may have come or gone since: the box's name says what its hint says.
    hints_.rename(条码输入_);
    fill(doc_.label(index));
    refreshDotLine();
    show();
    raise();
    条码输入_->setFocus(Qt::OtherFocusReason);
}

// Shows the label's values without editing it again.
void 条码输入区::fill(const document::Label& label) {
    {
        const QSignalBlocker block(条码输入_);
        条码输入_->setFullAscii(engine::isFullAscii(label));
        条码输入_->setText(platform::toQString(label.data));
    }
    for (std::size_t k = 0; k < kPanelChecks.size(); ++k) {
        const QSignalBlocker block(checks_[k]);
        checks_[k]->setChecked(isTicked(label, kPanelChecks[k]));
    }
    for (std::size_t k = 0; k < kSymbolChecks.size(); ++k) {
        const QSignalBlocker block(symbolChecks_[k]);
        symbolChecks_[k]->setChecked(isTicked(label, kSymbolChecks[k]));
    }
    // A stored variant outside 0 to 3 shows as option 0.
    const int variant = label.variant < 4 ? label.variant : 0;
    {
        // Blocked so that showing the option does not set the variant on the label again.
        const QSignalBlocker block(格式设定_[static_cast<std::size_t>(variant)]);
        格式设定_[static_cast<std::size_t>(variant)]->setChecked(true);
    }
    // findData gives -1 for a size not in the list, for example 13 points, which clears the choice
    // and shows the placeholder; 10.5 points shows as 10.
    识符字大小_->setCurrentIndex(识符字大小_->findData(shownReadableSize(label)));
    选底色_->setColour(label.background);
}

void 条码输入区::paintEvent(QPaintEvent*) {
    QPainter p(this);
    platform::skin::paintPanel(p, rect());
}

}  // namespace kestrin::page
