/*
 * Builds the calibration panel and keeps its widgets in step with the stored print resolution. A
 * coarse or fine code the user picks goes to print functions that turn it into a resolution, which
 * is written to settings. The panel then recomputes both combo boxes from the stored value, picks
 * new strip pictures for the samples and slides the arrow toward the coarse code's sample on a
 * timer. A suggestion line and button offer the resolution derived from the printer's reported
 * dpi. Test pages print through the injected destination, but only after the injected question is
 * answered Yes.
 */
#include "settings/calibration_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "print/calibration.h"
#include "print/dot_report.h"
#include "storage/settings_service.h"

namespace kestrin::settings {
namespace {

namespace skin = platform::skin;
using platform::SkinButton;
using platform::toPixels;
using platform::toQString;

// Panel pixels: sample i has its top at 64 + (i − 1) × 26, so sample 1 is at 64 and sample 9 at
// 272, each 22 high with a 4-pixel gap.
constexpr int kSampleLeft = 40;
constexpr int kSampleTop = 64;
constexpr int kSampleWidth = 120;
constexpr int kSampleHeight = 22;
constexpr int kSamplePitch = 26;
constexpr int kStripPictures = 18;  // 条码图 0..17; picture 9 is the printer's own pitch
// Milliseconds between two steps of the arrow.
constexpr int kArrowMoveInterval = 10;
constexpr int kArrowSize = 22;

// A strip picture: what row k of the coarse page looks like when code k is the printer's pitch
// and the sample sits n rows above or below it. Rows denser than the printer melt together,
// sparser ones fall into uneven pairs; picture 9 is a clean comb.
void paintStripPicture(QPainter& p, const QRectF& r, int picture) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(r, Qt::white);
    p.setPen(QPen(skin::kRestLine, 1));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // off is the picture's distance from the clean comb. Picture 5 gives off −4 and bars 1.5 + 1.2
    // = 2.7 wide; picture 12 gives off 3 and moves every odd bar 1.05 right. The drift stops
    // growing after off 6.
    const int off = picture - 9;
    const double pitch = 4.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 24, 40));
    // Bars are 4 pixels apart with a 4-pixel margin; the loop stops once the next bar would start
    // inside the right margin.
    for (int i = 0; i * pitch < r.width() - 8; ++i) {
        double x = r.left() + 4 + i * pitch;
        double width = 1.5;
        if (off < 0) width += -off * 0.3;                  // denser: the lines spread into each other
        if (off > 0 && i % 2 == 1) x += std::min(off, 6) * 0.35;  // sparser: every second line drifts
        p.drawRect(QRectF(x, r.top() + 4, width, r.height() - 8));
    }
    p.restore();
}

class SamplePicture : public QWidget {
public:
    SamplePicture(int number, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("状态图%1").arg(number));
        setAccessibleName(QStringLiteral("A%1").arg(number));
        // Mouse clicks go through to the panel underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The picture number is kept in the dynamic property "strip", which sampleStrip reads back;
    // update() queues the repaint.
    void setStrip(int picture) {
        setProperty("strip", picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintStripPicture(p, rect(), property("strip").toInt());
    }
};

class ArrowPicture : public QWidget {
public:
    explicit ArrowPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("设定箭头"));
        setAccessibleName(QStringLiteral("设定箭头"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRectF r = QRectF(rect()).adjusted(2, 4, -2, -4);
        // Seven points: a shaft across the middle 40% of the height, widening at 55% of the width
        // into a head whose tip is the midpoint of the right edge.
        const QPointF arrow[] = {{r.left(), r.top() + r.height() * 0.3},  {r.left() + r.width() * 0.55, r.top() + r.height() * 0.3},
                                 {r.left() + r.width() * 0.55, r.top()},  {r.right(), r.center().y()},
                                 {r.left() + r.width() * 0.55, r.bottom()}, {r.left() + r.width() * 0.55, r.top() + r.height() * 0.7},
                                 {r.left(), r.top() + r.height() * 0.7}};
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 40, 40));
        p.drawPolygon(arrow, 7);
    }
};

QComboBox* codeBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(name);
    box->setFont(skin::captionFont(13));
    skin::styleField(box);
    return box;
}

}  // namespace

CalibrationPanel::CalibrationPanel(storage::SettingsService& settings, Ui& ui,
                                   std::function<platform::PrintDestination()> destination, PrintQuestion ask, QWidget* parent)
    : QWidget(parent), settings_(settings), ui_(ui), destination_(std::move(destination)), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("解析修说窗"));
    buildControls();
    移动指标_.setParent(this);
    移动指标_.setObjectName(QStringLiteral("移动指标"));
    // While the timer runs it calls moveArrow every 10 ms, until moveArrow stops it at the target.
    移动指标_.setInterval(kArrowMoveInterval);
    connect(&移动指标_, &QTimer::timeout, this, &CalibrationPanel::moveArrow);
    // The panel starts hidden; 校正列印 shows it.
    hide();
}

void CalibrationPanel::buildControls() {
    for (int i = 1; i <= print::kCoarseCodeCount; ++i) {
        auto* sample = new SamplePicture(i, this);
        sample->setGeometry(kSampleLeft, kSampleTop + (i - 1) * kSamplePitch, kSampleWidth, kSampleHeight);
        // 状态图_ is indexed from 0 and sample numbers start at 1; sample(i) undoes the offset.
        状态图_[static_cast<std::size_t>(i - 1)] = sample;
    }
    // Until a code is chosen, the samples show the pictures for coarse index 5.
    移动条码位置(5);
    设定箭头_ = new ArrowPicture(this);
    // The arrow's position is kept in twips and turned back into pixels at each move. It starts
    // level with sample 1.
    arrowTop_ = platform::toTwips(kSampleTop);
    设定箭头_->setGeometry(12, kSampleTop, kArrowSize + 4, kArrowSize);
    设定箭头_->hide();

    解析设定_ = codeBox(QStringLiteral("解析设定"), this);
    for (const print::CoarseCode& c : print::coarseCodes()) 解析设定_->addItem(toQString(c.code));
    解析设定_->setGeometry(188, 82, 68, 26);
    connect(解析设定_, &QComboBox::activated, this, [this](int i) { chooseCoarse(解析设定_->itemText(i)); });

    进阶解析_ = codeBox(QStringLiteral("进阶解析"), this);
    进阶解析_->setGeometry(188, 150, 68, 26);
    进阶解析_->hide();
    connect(进阶解析_, &QComboBox::activated, this, [this](int i) { chooseFine(进阶解析_->itemText(i)); });

    进阶列印_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("进阶设定"), this);
    进阶列印_->setObjectName(QStringLiteral("进阶列印"));
    // The fine print button has the same place as the fine list; after 进阶列印, or for a resolution
    // with no coarse code, the list replaces the button.
    进阶列印_->setGeometry(188, 150, 68, 26);
    connect(进阶列印_, &SkinButton::clicked, this, &CalibrationPanel::进阶列印);

    关闭校正_ = new SkinButton(skin::Glyph::Close, SkinButton::Kind::Push, this);
    关闭校正_->setObjectName(QStringLiteral("关闭校正"));
    关闭校正_->setAccessibleName(QStringLiteral("关闭校正说明"));
    关闭校正_->setGeometry(234, 6, 24, 24);
    connect(关闭校正_, &SkinButton::clicked, this, &QWidget::hide);

    建议解析_ = new QLabel(this);
    建议解析_->setObjectName(QStringLiteral("建议解析"));
    建议解析_->setFont(skin::captionFont(11));
    建议解析_->setWordWrap(true);
    建议解析_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    建议解析_->setGeometry(188, 186, 70, 80);
    建议解析_->hide();
    采用建议_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("采用建议"), this);
    采用建议_->setObjectName(QStringLiteral("采用建议"));
    采用建议_->setGeometry(188, 270, 68, 26);
    采用建议_->hide();
    connect(采用建议_, &SkinButton::clicked, this, &CalibrationPanel::takeSuggestion);
}

void CalibrationPanel::prepare() {
    进阶解析_->clear();
    for (int n = 0; n < print::kFineCodeCount; ++n) 进阶解析_->addItem(toQString(print::fineCode(n)));
    进阶解析_->setCurrentIndex(print::kDefaultFineCode);
    计算解析设定();
    计算进阶解析();
    // Only the fine list can reach a resolution that falls on no coarse code, so the list replaces
    // the button at once.
    if (!print::计算解析设定(settings_.printResolution())) {
        进阶列印_->hide();
        进阶解析_->show();
    }
    // With no dpi source, dpi_ is 0, the value for a printer that does not report its dpi.
    dpi_ = printerDpi_ ? printerDpi_() : 0;
    showSuggestion();
}

// The printer's own dot as the place to start, where its driver says its resolution; the
// button goes once the setting is that dot.
void CalibrationPanel::showSuggestion() {
    const std::optional<Fixed4> suggested = print::twipsPerDot(dpi_);
    建议解析_->setVisible(suggested.has_value());
    if (!suggested) {
        采用建议_->hide();
        return;
    }
    建议解析_->setText(QStringLiteral("印表机回报 %1 dpi：建议 列印解析度 %2")
                           .arg(dpi_)
                           .arg(toQString(suggested->toString())));
    // The button shows only while the stored resolution does not already fit the printer's dot, so
    // taking the suggestion hides it.
    采用建议_->setVisible(!print::resolutionFitsPrinter(settings_.printResolution(), dpi_));
}

void CalibrationPanel::takeSuggestion() {
    const std::optional<Fixed4> suggested = print::twipsPerDot(dpi_);
    // If the write fails, the panel stays as it was.
    if (!suggested || !settings_.setPrintResolution(*suggested)) return;
    计算解析设定();
    计算进阶解析();
    showSuggestion();
}

int CalibrationPanel::sampleStrip(int i) const { return sample(i)->property("strip").toInt(); }

void CalibrationPanel::计算解析设定() {
    const std::optional<int> k = print::计算解析设定(settings_.printResolution());
    // Coarse codes count from 1 and the box from 0; −1 clears the selection. Choosing the current
    // text again moves the samples and the arrow to match it.
    解析设定_->setCurrentIndex(k ? *k - 1 : -1);
    if (k) {
        chooseCoarse(解析设定_->currentText());
    } else {
        // No sample matches a pitch between the codes: the arrow would point at a wrong one.
        移动指标_.stop();
        设定箭头_->hide();
    }
}

void CalibrationPanel::计算进阶解析() {
    进阶解析_->setCurrentIndex(进阶解析_->findText(toQString(print::计算进阶解析(settings_.printResolution()))));
}

void CalibrationPanel::移动条码位置(int coarseIndex) {
    for (int i = 1; i <= print::kCoarseCodeCount; ++i) {
        // Each picture is clamped to 0..17, so a sample far from the chosen pitch keeps the most
        // extreme picture.
        static_cast<SamplePicture*>(sample(i))->setStrip(std::clamp(print::stripPictureForSample(coarseIndex, i), 0, kStripPictures - 1));
    }
}

void CalibrationPanel::chooseCoarse(const QString& code) {
    // The arrow is shown before the write. If a needed write fails, the method returns with the
    // arrow shown but not moved.
    设定箭头_->show();
    设定箭头_->raise();
    const print::CoarseChoice choice = print::chooseCoarseCode(code.toStdString(), settings_.printResolution());
    if (choice.store && !settings_.setPrintResolution(choice.resolution)) return;
    showSuggestion();
    if (choice.coarseIndex) {
        移动条码位置(*choice.coarseIndex);
        // The target is the sample's top in twips, so arrowTop_ and arrowTarget_ are compared in
        // the same unit.
        arrowTarget_ = platform::toTwips(sample(*choice.coarseIndex)->y());
        移动指标_.start();
    }
    // The fine box is then set to match the new resolution.
    计算进阶解析();
}

void CalibrationPanel::chooseFine(const QString& code) {
    const std::optional<Fixed4> pitch = print::chooseFineCode(code.toStdString());
    if (!pitch) return;
    // Stored even when unchanged: the user asked for this code.
    if (!settings_.setPrintResolution(*pitch)) return;
    // Brings the coarse box in line; it hides the arrow when the fine pitch falls between coarse
    // codes.
    计算解析设定();
    showSuggestion();
}

void CalibrationPanel::moveArrow() {
    // arrowTick gives the next position toward the target; the timer stops only on an exact match.
    arrowTop_ = print::arrowTick(arrowTop_, arrowTarget_);
    设定箭头_->move(设定箭头_->x(), toPixels(arrowTop_));
    if (arrowTop_ == arrowTarget_) 移动指标_.stop();
}

bool CalibrationPanel::print(bool fine) {
    // A No returns false and prints nothing; otherwise the method returns finishPrint's result.
    if (!ask_(print::kCalibrationTitle, fine ? print::kFineConfirmText : print::kCoarseConfirmText)) return false;
    platform::PrintDestination destination = destination_();
    if (fine) print::printFineCalibration(destination.output->surface());
    else print::printCoarseCalibration(destination.output->surface());
    return platform::finishPrint(destination, ui_);
}

void CalibrationPanel::校正列印() {
    print(false);
    show();
    raise();
}

void CalibrationPanel::进阶列印() {
    print(true);
    // The button is swapped for the list even when the question is answered No.
    进阶列印_->hide();
    进阶解析_->show();
}

void CalibrationPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintPanel(p, rect());
    p.setPen(skin::kFrameBlue);
    p.setFont(skin::captionFont(14, true));
    p.drawText(QRect(12, 8, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("校正条码 比对说明"));
    p.setPen(skin::kHintText);
    p.setFont(skin::captionFont(11));
    p.drawText(QRect(12, 30, 240, 30), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("找出打印结果中 线条分明且最密集的一行，选择它的编号"));
    for (int i = 1; i <= print::kCoarseCodeCount; ++i) {
        // Each caption A1..A9 sits 6 pixels to the right of its sample and at the sample's height.
        const QRect s = sample(i)->geometry();
        p.drawText(QRect(s.right() + 6, s.top(), 24, s.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("A%1").arg(i));
    }
    p.drawText(QRect(188, 64, 68, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("一般设定"));
    p.drawText(QRect(188, 132, 68, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("进阶设定"));
}

}  // namespace kestrin::settings
