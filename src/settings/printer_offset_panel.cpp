/*
 * Builds the printer offset panel and writes each change of its controls straight to settings,
 * under keys named for the printer it was opened for. openFor loads the stored offset and the ZPL
 * flag with filling_ set, so the change signals this fires write nothing back. After that, store
 * and storeTakesZpl write on every change. Offsets are shown in millimetres with one decimal and
 * stored in tenths of a millimetre. The test page prints through the injected destination, but
 * only after the injected question is answered Yes.
 */
#include "settings/printer_offset_panel.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "platform/qt_ui.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "print/calibration.h"
#include "print/printer_offset.h"
#include "storage/settings_keys.h"
#include "storage/settings_service.h"

namespace kestrin::settings {
namespace {

namespace skin = platform::skin;
using platform::SkinButton;

constexpr std::string_view kTestPageQuestion = "程式将打印出【位移测试页】，量出十字中心与纸张边缘的距离，是否进行打印";

QDoubleSpinBox* offsetBox(const QString& name, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(name);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    // The range is kOffsetLimit tenths either way, shown in millimetres. With one decimal, every
    // value is a whole number of tenths.
    box->setRange(-print::kOffsetLimit / 10.0, print::kOffsetLimit / 10.0);
    box->setSuffix(QStringLiteral(" mm"));
    box->setFont(skin::captionFont(13));
    return box;
}

// Turns millimetres back into tenths, rounding so a binary error in value() × 10 cannot lose a
// tenth: −2.5 mm is stored as −25.
int tenths(const QDoubleSpinBox* box) { return static_cast<int>(std::lround(box->value() * 10)); }

}  // namespace

PrinterOffsetPanel::PrinterOffsetPanel(storage::SettingsService& settings, Ui& ui,
                                       std::function<platform::PrintDestination()> destination, PrintQuestion ask,
                                       QWidget* parent)
    : QWidget(parent), settings_(settings), ui_(ui), destination_(std::move(destination)), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("印表位移窗"));
    printerLabel_ = new QLabel(this);
    printerLabel_->setFont(skin::captionFont(12));
    printerLabel_->setGeometry(12, 34, 240, 20);
    左右位移_ = offsetBox(QStringLiteral("左右位移"), this);
    左右位移_->setGeometry(120, 66, 110, 28);
    上下位移_ = offsetBox(QStringLiteral("上下位移"), this);
    上下位移_->setGeometry(120, 104, 110, 28);
    // A change in either box rewrites both values under the one key.
    for (QDoubleSpinBox* box : {左右位移_, 上下位移_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &PrinterOffsetPanel::store);
    }
    测试页_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("列印测试页"), this);
    测试页_->setObjectName(QStringLiteral("列印测试页"));
    测试页_->setGeometry(120, 146, 110, 28);
    connect(测试页_, &SkinButton::clicked, this, &PrinterOffsetPanel::列印测试页);
    zpl直送_ = new QCheckBox(QStringLiteral("此印表机直接接受 ZPL（原始伫列）"), this);
    zpl直送_->setObjectName(QStringLiteral("ZPL直送"));
    zpl直送_->setAccessibleName(QStringLiteral("ZPL直送"));
    zpl直送_->setFont(skin::captionFont(12));
    zpl直送_->setGeometry(12, 182, 246, 22);
    connect(zpl直送_, &QCheckBox::toggled, this, &PrinterOffsetPanel::storeTakesZpl);
    auto* close = new SkinButton(skin::Glyph::Close, SkinButton::Kind::Push, this);
    close->setObjectName(QStringLiteral("关闭位移"));
    close->setAccessibleName(QStringLiteral("关闭 印表位移"));
    close->setGeometry(234, 6, 24, 24);
    connect(close, &SkinButton::clicked, this, &QWidget::hide);
    hide();
}

void PrinterOffsetPanel::openFor(const std::string& printerName) {
    printer_ = printerName;
    const bool known = !printer_.empty();
    printerLabel_->setText(known ? QStringLiteral("印表机：") + platform::toQString(printer_)
                                 : QStringLiteral("没有印表机：列印会存为 PDF，不需位移"));
    // With no printer nothing is read, and both boxes show 0.
    const auto offset = known ? storage::lastReadable(settings_.store().entries(), print::printerOffsetKey(printer_),
                                                      print::readPrinterOffset)
                              : std::nullopt;
    // filling_ keeps store and storeTakesZpl from writing while setValue and setChecked fire their
    // signals.
    filling_ = true;
    左右位移_->setValue(offset ? offset->x / 10.0 : 0);
    上下位移_->setValue(offset ? offset->y / 10.0 : 0);
    zpl直送_->setChecked(print::storedTakesZpl(settings_.store().entries(), printer_));
    filling_ = false;
    // With no printer, the boxes, the test page button and the check box are disabled; close still
    // works.
    for (QWidget* w : std::initializer_list<QWidget*>{左右位移_, 上下位移_, 测试页_, zpl直送_}) w->setEnabled(known);
    show();
    raise();
}

void PrinterOffsetPanel::store() {
    // Nothing is written while openFor fills the boxes or while the panel has no printer.
    if (filling_ || printer_.empty()) return;
    settings_.write(print::printerOffsetKey(printer_), print::formatPrinterOffset({tenths(左右位移_), tenths(上下位移_)}));
}

void PrinterOffsetPanel::storeTakesZpl() {
    if (filling_ || printer_.empty()) return;
    settings_.write(print::takesZplKey(printer_), print::formatTakesZpl(zpl直送_->isChecked()));
}

void PrinterOffsetPanel::列印测试页() {
    // A No prints nothing.
    if (!ask_(print::kCalibrationTitle, kTestPageQuestion)) return;
    platform::PrintDestination destination = destination_();
    print::printOffsetTestPage(destination.output->surface());
    platform::finishPrint(destination, ui_);
}

void PrinterOffsetPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintPanel(p, rect());
    p.setPen(skin::kFrameBlue);
    p.setFont(skin::captionFont(14, true));
    p.drawText(QRect(12, 8, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("印表位移"));
    p.setPen(QColor(20, 24, 40));
    p.setFont(skin::captionFont(12));
    // Positive values move the print right and down.
    p.drawText(QRect(12, 66, 104, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("左右 (向右为正)"));
    p.drawText(QRect(12, 104, 104, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("上下 (向下为正)"));
    p.setPen(skin::kHintText);
    p.setFont(skin::captionFont(11));
    p.drawText(QRect(12, 208, 240, 100), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("整页的列印都会移动，每次移动整数个印点，条码线条不会偏离印点。"
                              "测试页的十字中心应距纸张上缘、左缘各 20 mm，偏差多少，就从现有数值减去多少。"
                              "原始伫列的标签印表机勾选 ZPL：按印点直接送出，不经驱动程式。"));
}

}  // namespace kestrin::settings
