/*
 * Builds and runs the frameless settings window. The constructor fixes its size in twips and then
 * builds each panel in turn: a PanelPicture that paints its own captions and reports presses in
 * twips, with SkinButton radios, check boxes and push buttons placed on it. Most clicks go to a
 * choose… method, which checks the control at once and writes the value through SettingsService.
 * For the printer kind and the two check boxes, a failed write puts the control back to the stored
 * value. The calibration, offset and guide panels share one rectangle, and a timer steps the frame
 * that AnimationStrip reads each time it paints.
 */
#include "settings/settings_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>

#include "common/ui.h"
#include "common/web_pages.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "settings/settings_rules.h"
#include "storage/password.h"
#include "storage/settings_keys.h"
#include "storage/settings_service.h"

namespace kestrin::settings {
namespace {

namespace skin = platform::skin;
using platform::SkinButton;
using platform::toPixels;
using platform::toQString;
using platform::toTwips;

// Window size in twips; the constructor converts it with toPixels and calls setFixedSize, so the
// window cannot be resized.
constexpr int kWindowWidth = 4200;   // twips
constexpr int kWindowHeight = 6480;  // room for the check boxes under the print buttons
// Milliseconds between animation steps, used as the QTimer interval; each timeout calls animate.
constexpr int kAnimationInterval = 150;
// Added to the field's style in buildPasswordPanel, only when a password is held, so the masked
// echo uses this character while the rules from styleField stay in place.
const QString kStarStyle = QStringLiteral("QLineEdit { lineedit-password-character: 42; }");

// Each caption array follows the option numbers: index i is the caption of the radio built at
// position i, and i is also the value that chooseUpdateOption, chooseWebPage or choosePrinter
// receives.
constexpr std::array<std::string_view, 3> kUpdateCaptions = {"不要更新", "自动更新", "下载新版"};
constexpr std::array<std::string_view, 3> kWebPageCaptions = {"中文首页", "产品资讯", "公司网站"};
constexpr std::array<std::string_view, 2> kPrinterCaptions = {"一般打印机", "标签打印机"};

// Converts each of the four twips values on its own. Every layout below is written in twips and
// goes through here or through toPixels.
QRect twipsRect(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

void openPage(std::string_view address) { QDesktopServices::openUrl(QUrl(toQString(address))); }

// A panel of the window: its drawn background, which also takes presses and releases by their
// place in twips.
class PanelPicture : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRect&)>;
    using Pointer = std::function<void(int x, int y)>;
    // The geometry is set straight from the rectangle, so callers pass the pixel result of
    // twipsRect, not raw twips.
    PanelPicture(const QString& name, QRect twips, Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {
        setObjectName(name);
        setGeometry(twips);
    }
    // Optional callbacks; when one is unset the panel ignores that press or release. They get the
    // position converted back to twips, so hit tests can use the same numbers as the layout.
    Pointer pressed;
    Pointer released;

protected:
    // The shared panel background is drawn first, then the panel's own captions over it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        skin::paintPanel(p, rect());
        paint_(p, rect());
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && pressed) pressed(toTwips(e->position().x()), toTwips(e->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && released) released(toTwips(e->position().x()), toTwips(e->position().y()));
    }

private:
    Paint paint_;
};

// Draws in pixels, not twips, at a fixed place near the top-left corner, so every panel's title
// sits the same way whatever the panel's size.
void paintPanelTitle(QPainter& p, const QString& title) {
    p.setPen(skin::kFrameBlue);
    p.setFont(skin::captionFont(13, true));
    p.drawText(QRect(10, 5, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, title);
}

// Captions drawn on a panel's background, each in its twips rectangle.
void paintCaption(QPainter& p, QRect twips, std::string_view caption) {
    p.setPen(QColor(20, 24, 40));
    p.setFont(skin::captionFont(12));
    p.drawText(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()), Qt::AlignLeft | Qt::AlignVCenter,
               toQString(caption));
}

// A page printer (paper standing out of its top) or a label printer (a roll feeding a strip of
// labels), in frame blue when chosen.
void paintPrinter(QPainter& p, const QRectF& r, int kind, bool chosen) {
    // save and restore keep the antialiasing, pen and brush from leaking into whatever the caller
    // paints next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = chosen ? skin::kFrameBlue : QColor(150, 156, 176);
    const QColor fill = chosen ? skin::kLitTint : QColor(244, 245, 248);
    p.setPen(QPen(ink, 1.5));
    // Kind 0 draws the page printer; any other kind draws the label printer. The paper is drawn
    // before the body: it reaches from top + 3 down to 0.42 of the height, and the body starts at
    // 0.35, so the body covers the paper's foot. For an 80 by 60 rectangle, the paper starts 22.4
    // from the left and is 35.2 wide.
    if (kind == 0) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + r.width() * 0.28, r.top() + 3, r.width() * 0.44, r.height() * 0.42));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(r.left() + 6, r.top() + r.height() * 0.35, r.width() - 12, r.height() * 0.45), 4, 4);
        p.drawLine(QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.62),
                   QPointF(r.right() - r.width() * 0.3, r.top() + r.height() * 0.62));
    } else {
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(r.left() + 8, r.top() + r.height() * 0.2, r.width() * 0.6, r.height() * 0.6), 4, 4);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(r.left() + 8 + r.width() * 0.3, r.top() + r.height() * 0.5), r.height() * 0.17, r.height() * 0.17);
        p.drawRect(QRectF(r.left() + 8 + r.width() * 0.6, r.top() + r.height() * 0.55, r.width() * 0.3, r.height() * 0.22));
        p.setPen(QPen(ink, 1));
        // The strip rectangle starts at left + 8 + 0.6 of the width, so the three ticks fall 5, 8
        // and 11 pixels into it.
        for (int i = 1; i <= 3; ++i) {
            const double x = r.left() + 10 + r.width() * 0.6 + i * 3;
            p.drawLine(QPointF(x, r.top() + r.height() * 0.58), QPointF(x, r.top() + r.height() * 0.74));
        }
    }
    p.restore();
}

// One clickable printer drawing. kind picks the drawing and indexes kPrinterCaptions for the
// accessible name, so it must be 0 or 1.
class PrinterPicture : public QWidget {
public:
    // chosen is asked at every paint, so the picture shows a new radio state only after update();
    // choosePrinter calls update on both pictures.
    PrinterPicture(int kind, std::function<bool()> chosen, std::function<void()> release, QWidget* parent)
        : QWidget(parent), kind_(kind), chosen_(std::move(chosen)), release_(std::move(release)) {
        setObjectName(QStringLiteral("装置图亮%1").arg(kind));
        setAccessibleName(toQString(kPrinterCaptions[static_cast<std::size_t>(kind)]));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintPrinter(p, rect(), kind_, chosen_());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the picture does nothing, so pressing and then dragging off the
        // picture cancels the choice.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) release_();
    }

private:
    int kind_;
    std::function<bool()> chosen_;
    std::function<void()> release_;
};

// A panel in the place of the calibration panel that tells something at length: its title, the
// text wrapped to the panel's width, and its close button.
class TextPanel : public QWidget {
public:
    // Built hidden, and a caller shows and raises it. The close button only hides it, so the same
    // panel and text are reused each time it opens.
    TextPanel(const QString& name, std::string_view title, std::string_view text, QWidget* parent)
        : QWidget(parent), title_(toQString(title)) {
        setObjectName(name);
        setAccessibleName(title_);
        body_ = new QLabel(toQString(text), this);
        body_->setObjectName(name + QStringLiteral("文字"));
        body_->setWordWrap(true);
        body_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        body_->setFont(skin::captionFont(11));
        body_->setStyleSheet(QStringLiteral("color: %1").arg(skin::kHintText.name()));
        body_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        close_ = new SkinButton(skin::Glyph::Close, SkinButton::Kind::Push, this);
        close_->setAccessibleName(QStringLiteral("关闭 ") + title_);
        connect(close_, &SkinButton::clicked, this, &QWidget::hide);
        hide();
    }

protected:
    // Children are laid out from the current size: the close button sits 30 pixels in from the
    // right edge, and the text sits below the 36-pixel title band with 12-pixel side margins.
    void resizeEvent(QResizeEvent*) override {
        close_->setGeometry(width() - 30, 6, 24, 24);
        body_->setGeometry(12, 36, width() - 24, height() - 44);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        skin::paintPanel(p, rect());
        p.setPen(skin::kFrameBlue);
        p.setFont(skin::captionFont(14, true));
        p.drawText(QRect(12, 8, width() - 48, 20), Qt::AlignLeft | Qt::AlignVCenter, title_);
    }

private:
    QString title_;
    QLabel* body_ = nullptr;
    SkinButton* close_ = nullptr;
};

// The animation strip: the program's barcode with a scanning line that sweeps across it,
// frame by frame, beside the window's caption and version.
class AnimationStrip : public QWidget {
public:
    // frame is asked at each paint. The strip keeps no frame of its own and changes only when the
    // window calls update after a step.
    AnimationStrip(std::function<int()> frame, QWidget* parent) : QWidget(parent), frame_(std::move(frame)) {
        setObjectName(QStringLiteral("动画图形"));
        setAttribute(Qt::WA_TransparentForMouseEvents);  // a drag on it moves the window
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath strip;
        strip.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        p.fillPath(strip, skin::kFrameBlue);
        const QRectF mark(8, 3, 30, height() - 6);
        skin::paintMark(p, mark, Qt::white);
        // The line moves from the mark's left edge at frame 0 to its right edge at frame
        // kAnimationFrames - 1. With the mark at 8 and 30 wide, x runs from 8 to 38. mark.width()
        // is a double, so the division is not truncated.
        const double x = mark.left() + mark.width() * frame_() / (kAnimationFrames - 1);
        p.setPen(QPen(QColor(255, 90, 90), 2));
        p.drawLine(QPointF(x, 1), QPointF(x, height() - 1));
        p.setPen(Qt::white);
        p.setFont(skin::captionFont(13, true));
        p.drawText(rect().adjusted(46, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, toQString(kWindowCaption));
        p.setFont(skin::captionFont(10));
        p.drawText(rect().adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("版本 3.3"));
    }

private:
    std::function<int()> frame_;
};

// The radio has no text of its own: the caption goes only to its accessible name, and the visible
// caption is painted by the panel beside it.
SkinButton* radio(const QString& name, std::string_view caption, QRect twips, QWidget* parent) {
    auto* b = new SkinButton(SkinButton::Kind::Radio, QString(), parent);
    b->setObjectName(name);
    b->setAccessibleName(toQString(caption));
    b->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return b;
}

}  // namespace

PasswordBox::PasswordBox(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);  // no paste by the menu either
    // Drops are refused as well, so text cannot be dragged in around the checks in keyPressEvent.
    setAcceptDrops(false);
}

void PasswordBox::keyPressEvent(QKeyEvent* event) {
    // Delete clears the whole field, not one character.
    if (event->key() == Qt::Key_Delete) {
        clear();
        return;
    }
    // The paste shortcut is swallowed before the base class sees it.
    if (event->matches(QKeySequence::Paste)) return;
    const QString text = event->text();
    // Only one-character input is filtered. Events with no text, such as arrows and Backspace, go
    // on to QLineEdit.
    if (text.size() == 1 && refusedPasswordKey(text.at(0).unicode())) return;
    QLineEdit::keyPressEvent(event);
}

void PasswordBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the click that brought the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

// Order matters here. The fixed size comes before 说明提示_ is placed against height(), and
// passwordHeld_ is set before buildPasswordPanel reads it.
SettingsWindow::SettingsWindow(storage::SettingsService& settings, Ui& ui, int updateOptionAtStart,
                               std::function<platform::PrintDestination()> destination,
                               std::function<std::string()> printerName, QWidget* parent)
    : QWidget(parent), settings_(settings), ui_(ui), printerName_(std::move(printerName)) {
    setObjectName(QStringLiteral("系统设定"));
    setWindowTitle(toQString(kWindowCaption));
    setWindowIcon(skin::appIcon());
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(toPixels(kWindowWidth), toPixels(kWindowHeight));
    heldPassword_ = settings.storedPassword();
    // heldPassword_ keeps the stored form that passwordChanged matches typed text against;
    // passwordHeld_ decides whether the field starts masked.
    passwordHeld_ = storage::isPasswordSet(heldPassword_);

    说明提示_ = new QLabel(this);
    说明提示_->setObjectName(QStringLiteral("说明提示"));
    说明提示_->setFont(skin::captionFont(12));
    说明提示_->setGeometry(12, height() - skin::kHintLineHeight, width() - 24, skin::kHintLineHeight - 4);
    // Every text that hints_ emits for a bound control lands in this label, in the bottom band
    // that paintEvent tints.
    connect(&hints_, &platform::HintBinder::hint, 说明提示_, &QLabel::setText);

    buildFrameControls();
    buildPasswordPanel();
    buildUpdatePanel(updateOptionAtStart);
    buildWebPagePanel();
    buildPrinterPanel();
    buildCheckBox();

    // Shared by both print panels, so their yes/no questions come up over this window with a
    // warning icon.
    const PrintQuestion ask = [this](std::string_view title, std::string_view text) {
        return platform::askYesNo(this, MessageIcon::Warning, title, text);
    };
    // The offset and guide panels copy this panel's rectangle, so it must be placed before them.
    // destination is moved only into the second panel, after the first has been given it.
    解析修说窗_ = new CalibrationPanel(settings_, ui_, destination, ask, this);
    解析修说窗_->setGeometry(8, toPixels(600), width() - 16, 312);
    解析修说窗_->prepare();
    印表位移窗_ = new PrinterOffsetPanel(settings_, ui_, std::move(destination), ask, this);
    印表位移窗_->setGeometry(解析修说窗_->geometry());
    buildGuidePanel();

    动画播放_.setParent(this);
    动画播放_.setObjectName(QStringLiteral("动画播放"));
    动画播放_.setInterval(kAnimationInterval);
    // 动画播放_ is a member, not made on the heap. It is started last, once 动画图形_ exists for animate
    // to update.
    connect(&动画播放_, &QTimer::timeout, this, &SettingsWindow::animate);
    动画播放_.start();
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::buildFrameControls() {
    // The strip reads frame_ through this lambda, so it always paints the latest step that animate
    // stored.
    动画图形_ = new AnimationStrip([this] { return frame_; }, this);
    动画图形_->setGeometry(twipsRect(120, 120, 3255, 330));
    关闭窗_ = new SkinButton(skin::Glyph::Close, SkinButton::Kind::Push, this);
    关闭窗_->setObjectName(QStringLiteral("关闭窗"));
    关闭窗_->setGeometry(twipsRect(3600, 120, 360, 330));
    // hints_ shows this text in 说明提示_ for the bound control; the same call is made for each button
    // and box below.
    hints_.bind(关闭窗_, [] { return std::string_view("关闭 系统设定，回到主视窗"); });
    connect(关闭窗_, &SkinButton::clicked, this, &QWidget::close);
}

void SettingsWindow::buildPasswordPanel() {
    auto* panel = new PanelPicture(QStringLiteral("密码功能"), twipsRect(240, 600, 3615, 1275), [](QPainter& p, const QRect&) {
        paintPanelTitle(p, QStringLiteral("启动密码"));
        paintCaption(p, QRect(150, 1000, 3300, 240), "设定后，每次启动都须输入此密码");
    }, this);
    密码功能_ = panel;
    密码_ = new PasswordBox(panel);
    密码_->setObjectName(QStringLiteral("密码"));
    密码_->setToolTip(toQString(kPasswordTooltip));
    密码_->setAccessibleName(toQString(kPasswordTooltip));
    密码_->setFont(skin::captionFont(14));
    密码_->setGeometry(twipsRect(150, 420, 2400, 480));
    skin::styleField(密码_);
    // With a password held, the field starts masked; enableSave turns the echo back to Normal once
    // the typed text allows saving.
    if (passwordHeld_) {
        密码_->setEchoMode(QLineEdit::Password);
        密码_->setStyleSheet(密码_->styleSheet() + kStarStyle);
    }
    connect(密码_, &QLineEdit::textChanged, this, &SettingsWindow::passwordChanged);

    储存_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("储存"), panel);
    储存_->setObjectName(QStringLiteral("储存"));
    储存_->setGeometry(twipsRect(2700, 420, 780, 480));
    // Stays disabled until passwordChanged gets a step other than Nothing. Its enabled state is
    // also fed back into passwordTextChanged.
    储存_->setEnabled(false);
    hints_.bind(储存_, [] { return std::string_view("储存密码，程式将关闭，重新启动后生效"); });
    connect(储存_, &SkinButton::clicked, this, &SettingsWindow::储存);
}

void SettingsWindow::buildUpdatePanel(int updateOption) {
    auto* panel = new PanelPicture(QStringLiteral("更新功能"), twipsRect(240, 2040, 3690, 810), [](QPainter& p, const QRect&) {
        paintPanelTitle(p, QStringLiteral("自动更新"));
        // Captions start 15 twips right of each column's left edge, at 375, 1515 and 2655, just
        // right of the radios that end at 345, 1485 and 2625.
        constexpr int lefts[] = {360, 1500, 2640};
        for (std::size_t i = 0; i < 3; ++i) paintCaption(p, QRect(lefts[i] + 15, 520, 750, 220), kUpdateCaptions[i]);
    }, this);
    更新功能_ = panel;
    // updateOptionAt hit-tests a press anywhere on the panel, and a press that matches no option
    // does nothing. This panel acts on the press; the web page panel acts on the release.
    panel->pressed = [this](int x, int y) {
        if (const auto option = updateOptionAt(x, y)) chooseUpdateOption(*option);
    };
    constexpr int buttonLefts[] = {90, 1230, 2370};
    for (int i = 0; i < 3; ++i) {
        SkinButton* b = radio(QStringLiteral("更新设定%1").arg(i), kUpdateCaptions[static_cast<std::size_t>(i)],
                              QRect(buttonLefts[i], 510, 255, 240), panel);
        connect(b, &SkinButton::clicked, this, [this, i] { chooseUpdateOption(i); });
        更新设定_[static_cast<std::size_t>(i)] = b;
    }
    // A start value outside 0 to 2 leaves no update radio checked.
    if (updateOption >= 0 && updateOption < 3) 更新设定_[static_cast<std::size_t>(updateOption)]->setChecked(true);
}

void SettingsWindow::buildWebPagePanel() {
    auto* panel = new PanelPicture(QStringLiteral("网站开启窗"), twipsRect(240, 3000, 1545, 1800), [](QPainter& p, const QRect&) {
        paintPanelTitle(p, QStringLiteral("网页开启"));
        // Caption rows sit at 480, 720 and 960 twips, 15 twips below the tops of the radios at
        // 465, 705 and 945.
        for (std::size_t i = 0; i < 3; ++i) paintCaption(p, QRect(375, 480 + 240 * static_cast<int>(i), 960, 200), kWebPageCaptions[i]);
    }, this);
    网站开启窗_ = panel;
    panel->released = [this](int x, int y) {
        if (const auto page = webPageAt(x, y)) chooseWebPage(*page);
    };
    // These radios get no clicked handler here; the panel's released callback reaches
    // chooseWebPage.
    for (int i = 0; i < 3; ++i) {
        SkinButton* b = radio(QStringLiteral("网页选择%1").arg(i), kWebPageCaptions[static_cast<std::size_t>(i)],
                              QRect(90, 465 + 240 * i, 255, 230), panel);
        网页选择_[static_cast<std::size_t>(i)] = b;
    }
    开启网页_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("开启网页"), panel);
    开启网页_->setObjectName(QStringLiteral("开启网页"));
    开启网页_->setGeometry(twipsRect(150, 1290, 1245, 390));
    hints_.bind(开启网页_, [] { return std::string_view("以浏览器开启 选择的网页"); });
    connect(开启网页_, &SkinButton::clicked, this, &SettingsWindow::开启网页);
}

void SettingsWindow::buildPrinterPanel() {
    auto* panel = new PanelPicture(QStringLiteral("印表装置区"), twipsRect(1920, 3000, 2025, 1800), [](QPainter& p, const QRect& r) {
        paintPanelTitle(p, QStringLiteral("印表装置"));
        p.setPen(QColor(20, 24, 40));
        p.setFont(skin::captionFont(11));
        // The two captions split the panel's pixel width in half, each centred under one printer
        // picture.
        for (int i = 0; i < 2; ++i) {
            p.drawText(QRect(i * r.width() / 2, toPixels(1020), r.width() / 2, toPixels(240)), Qt::AlignCenter,
                       toQString(kPrinterCaptions[static_cast<std::size_t>(i)]));
        }
    }, this);
    印表装置区_ = panel;
    for (int i = 0; i < 2; ++i) {
        // Each column is 1012 twips wide: pictures start at 120 and 1132, radios at 390 and 1402.
        const int left = i * 1012;
        auto* picture = new PrinterPicture(
            i, [this, i] { return 印表选择_[static_cast<std::size_t>(i)]->isChecked(); }, [this, i] { choosePrinter(i); }, panel);
        picture->setGeometry(twipsRect(left + 120, 360, 780, 660));
        装置图亮_[static_cast<std::size_t>(i)] = picture;
        SkinButton* b = radio(QStringLiteral("印表选择%1").arg(i), kPrinterCaptions[static_cast<std::size_t>(i)],
                              QRect(left + 390, 1320, 255, 255), panel);
        connect(b, &SkinButton::clicked, this, [this, i] { choosePrinter(i); });
        印表选择_[static_cast<std::size_t>(i)] = b;
    }
    // The stored printer kind indexes the radios directly, so it must be 0 or 1 here.
    印表选择_[static_cast<std::size_t>(settings_.printerKind())]->setChecked(true);

    // The calibration and offset buttons are children of the window, at 4920 twips, below the
    // printer panel, which ends at 4800.
    校正列印_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("校正条码"), this);
    校正列印_->setObjectName(QStringLiteral("校正列印"));
    校正列印_->setGeometry(twipsRect(240, 4920, 1800, 390));
    hints_.bind(校正列印_, [] { return std::string_view("打印【校正条码】，找出印表机的解析度"); });
    // These handlers use 解析修说窗_ and 印表位移窗_, which the constructor creates after this method. They
    // run only on a click, once construction is done.
    connect(校正列印_, &SkinButton::clicked, this, [this] {
        hideSidePanels();
        解析修说窗_->校正列印();
    });
    印表位移_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("印表位移"), this);
    印表位移_->setObjectName(QStringLiteral("印表位移"));
    印表位移_->setGeometry(twipsRect(2145, 4920, 1800, 390));
    hints_.bind(印表位移_, [] { return std::string_view("整页列印 左右、上下 移动，对准标签纸"); });
    connect(印表位移_, &SkinButton::clicked, this, [this] {
        hideSidePanels();
        // Without a printerName callback, the offset panel is opened with an empty name.
        印表位移窗_->openFor(printerName_ ? printerName_() : std::string());
    });

    // The guide button is placed here but connected in buildGuidePanel, once the guide panel
    // exists.
    设定说明_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("设定说明"), panel);
    设定说明_->setObjectName(QStringLiteral("设定说明"));
    设定说明_->setAccessibleName(toQString(kLabelPrinterGuideTitle));
    设定说明_->setGeometry(twipsRect(1035, 60, 915, 300));
    hints_.bind(设定说明_, [] { return std::string_view("标签印表机怎么设定：标签纸、解析度、位移、原始伫列"); });
}

void SettingsWindow::buildGuidePanel() {
    设定说明窗_ = new TextPanel(QStringLiteral("设定说明窗"), kLabelPrinterGuideTitle, kLabelPrinterGuide, this);
    // Same rectangle as the calibration panel; hideSidePanels keeps at most one of the three
    // visible.
    设定说明窗_->setGeometry(解析修说窗_->geometry());
    connect(设定说明_, &SkinButton::clicked, this, [this] {
        hideSidePanels();
        设定说明窗_->show();
        设定说明窗_->raise();
    });
}

void SettingsWindow::hideSidePanels() {
    // Uses all three panels, so it needs the constructor to have built them, which holds for the
    // click handlers that call it.
    for (QWidget* panel : std::initializer_list<QWidget*>{解析修说窗_, 印表位移窗_, 设定说明窗_}) panel->hide();
}

void SettingsWindow::buildCheckBox() {
    列印前检查_ = new SkinButton(SkinButton::Kind::Check, QStringLiteral("列印前先检查条码能否扫描"), this);
    列印前检查_->setObjectName(QStringLiteral("列印前检查"));
    列印前检查_->setGeometry(twipsRect(240, 5430, 3705, 330));
    // Both boxes start from the stored value and write the new one through chooseFlag on every
    // click.
    列印前检查_->setChecked(settings_.checkBeforePrint());
    hints_.bind(列印前检查_, [] { return std::string_view("列印前读一遍每个标签的条码，读不出的先告诉您"); });
    connect(列印前检查_, &SkinButton::clicked, this, [this] { chooseCheckBeforePrint(列印前检查_->isChecked()); });

    启动空白版面_ = new SkinButton(SkinButton::Kind::Check, QStringLiteral("启动时从空白版面开始"), this);
    启动空白版面_->setObjectName(QStringLiteral("启动空白版面"));
    启动空白版面_->setAccessibleName(QStringLiteral("启动时从空白版面开始"));
    启动空白版面_->setGeometry(twipsRect(240, 5790, 3705, 330));
    启动空白版面_->setChecked(settings_.startEmpty());
    hints_.bind(启动空白版面_, [] { return std::string_view("不勾选时，关闭程序时的标签版面在下次启动时放回"); });
    connect(启动空白版面_, &SkinButton::clicked, this, [this] { chooseStartEmpty(启动空白版面_->isChecked()); });
}

void SettingsWindow::chooseCheckBeforePrint(bool on) {
    chooseFlag(*列印前检查_, storage::keys::列印前检查, on, settings_.checkBeforePrint());
}

void SettingsWindow::chooseStartEmpty(bool on) {
    chooseFlag(*启动空白版面_, storage::keys::启动空白版面, on, settings_.startEmpty());
}

// Example: a click checks the box, the write fails and stored is false, so the box is unchecked
// again.
void SettingsWindow::chooseFlag(SkinButton& box, std::string_view key, bool on, bool stored) {
    // A choice the file did not take (the user has been told) is not shown as made.
    if (!settings_.write(key, on ? "1" : "0")) on = stored;
    box.setChecked(on);
}

// --- Printer kind, update option, web pages ---

void SettingsWindow::choosePrinter(int kind) {
    // The radio is checked and both pictures repainted before the write, so the screen changes at
    // once.
    印表选择_[static_cast<std::size_t>(kind)]->setChecked(true);
    for (QWidget* picture : 装置图亮_) picture->update();
    // The label-printer notice comes before the write and shows whether or not the write succeeds.
    if (kind == 1) ui_.message(MessageIcon::Information, kNoticeTitle, kLabelPrinterNotice);
    // A choice the file did not take (the user has been told) is not shown as made.
    if (!settings_.setPrinterKind(storage::printerKindOf(kind))) {
        // After a failed write, printerKind() gives the kind still stored, and that radio is
        // checked again.
        印表选择_[static_cast<std::size_t>(settings_.printerKind())]->setChecked(true);
    }
}

// Options 0 and 1 are written, and option 1 first shows a notice. Any other option opens the
// download page and writes nothing, so the stored option stays as it was while that radio shows
// checked.
void SettingsWindow::chooseUpdateOption(int option) {
    更新设定_[static_cast<std::size_t>(option)]->setChecked(true);
    switch (option) {
        case 0: settings_.write(storage::keys::更新设定, "0"); break;
        case 1:
            ui_.message(MessageIcon::Information, kNoticeTitle, kUpdateOnNotice);
            settings_.write(storage::keys::更新设定, "1");
            break;
        default: openPage(storage::makerSite(settings_.store().entries()).downloadPage()); break;
    }
}

// Only marks the radio; nothing opens until 开启网页.
void SettingsWindow::chooseWebPage(int page) { 网页选择_[static_cast<std::size_t>(page)]->setChecked(true); }

// Opens the page at the index of each checked radio, so with none checked nothing opens. The page
// list is built again from the store's entries on each call.
void SettingsWindow::开启网页() {
    for (std::size_t i = 0; i < 网页选择_.size(); ++i) {
        if (网页选择_[i]->isChecked()) openPage(storage::makerSite(settings_.store().entries()).pages()[i]);
    }
}

// --- Password ---

void SettingsWindow::passwordChanged(const QString& text) {
    const std::string typed = text.toStdString();
    // passwordTextChanged decides the step from whether a password was held, whether saving is
    // already enabled, and the typed text. It gets a matcher against heldPassword_ rather than the
    // stored form itself.
    const PasswordStep step = passwordTextChanged({passwordHeld_, 储存_->isEnabled()}, typed, [this](std::string_view t) {
        return storage::passwordMatches(heldPassword_, t);
    });
    // Nothing leaves the window as it is. Unlocked adds a message first, and any other step only
    // enables saving.
    if (step == PasswordStep::Nothing) return;
    if (step == PasswordStep::Unlocked) ui_.message(MessageIcon::Information, kDoneTitle, kUnlockedMessage);
    enableSave();
}

void SettingsWindow::enableSave() {
    储存_->setEnabled(true);
    // Normal echo shows the typed text once saving is allowed.
    密码_->setEchoMode(QLineEdit::Normal);
}

void SettingsWindow::储存() {
    const PasswordSave save = passwordToSave(密码_->text().toStdString());
    // The text that passwordToSave gives back replaces the field's contents, so the user sees what
    // will be saved.
    密码_->setText(toQString(save.text));
    std::string stored;
    // An empty text is written as an empty stored value. A non-empty one is hashed first, and if
    // hashing fails nothing is written and the program goes on.
    if (!save.text.empty()) {
        const std::optional<std::string> hashed = storage::makeStoredPassword(save.text);
        if (!hashed) {
            ui_.message(MessageIcon::Critical, kPasswordNotMadeTitle, kPasswordNotMadeMessage);
            return;
        }
        stored = *hashed;
    }
    // A write that failed has been said by the settings; the program goes on with the old one.
    if (!settings_.write(storage::keys::使用密码, stored)) return;
    ui_.message(MessageIcon::Information, kDoneTitle, save.message);
    // The program ends only after a successful write and its message, so the next start asks for
    // the new password.
    ui_.endProgram();
}

// --- Animation, moving, closing ---

void SettingsWindow::animate() {
    // animationTick gives both the frame to show and the counter for the next tick; both are
    // stored before the strip repaints.
    const AnimationStep step = animationTick(animationCounter_);
    frame_ = step.frame;
    animationCounter_ = step.counter;
    动画图形_->update();
}

void SettingsWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintPanel(p, rect());
    // Tints the bottom hint band that 说明提示_ sits in, 2 pixels in from each side.
    p.fillRect(QRect(2, height() - skin::kHintLineHeight - 2, width() - 4, skin::kHintLineHeight), QColor(240, 243, 252));
}

// The frameless window has no system title bar. Presses, moves and releases on its own background
// go to drag_.
void SettingsWindow::mousePressEvent(QMouseEvent* event) { drag_.press(*this, *event); }

void SettingsWindow::mouseMoveEvent(QMouseEvent* event) { drag_.follow(*event); }

void SettingsWindow::mouseReleaseEvent(QMouseEvent*) { drag_.release(); }

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // Stopped first, so no animate step runs while the window closes.
    动画播放_.stop();
    // Before this window goes, so that the program always has a window shown.
    emit closed();
    event->accept();
}

}  // namespace kestrin::settings
