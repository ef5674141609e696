/*
 * Runs the frameless main window, which switches between a simple view and a professional view.
 * The simple view shows label 0 on a small paper with a column of panels; the professional view
 * shows a toolbar and a larger paper with scroll bars. The constructor builds the paper frame,
 * title strip, toolbar, login panel and timers and shows the simple view. start then binds the
 * settings, applies the saved placement and after 50 ms runs 排列视窗位置, which picks the saved view,
 * fits the window and opens the login panel when a password is set. A view change steps the
 * window's size on a timer and ends in 版本切换, and every resize lays the window out again.
 */
#include "shell/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>
#include <optional>

#include "engine/barcode_drawing.h"
#include "page/barcode_input.h"
#include "page/barcode_input_panel.h"
#include "page/label_picture_widget.h"
#include "platform/panel_drag.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "platform/undo_keys.h"
#include "platform/window_place.h"
#include "platform/zpl_output.h"
#include "print/paper.h"
#include "print/print_check_panel.h"
#include "print/print_job.h"
#include "print/professional_print_panel.h"
#include "print/printer_offset.h"
#include "print/quantity.h"
#include "print/quantity_panel.h"
#include "print/zpl.h"
#include "shell/login_panel.h"
#include "storage/password.h"

namespace kestrin::shell {
namespace {

namespace skin = platform::skin;
using platform::SkinButton;
using platform::toPixels;
using platform::toTwips;

// Hints shown in the first hint line while the pointer is over the background or the resize grip.
constexpr std::string_view kMoveWindowHint = "按住滑鼠左键，移动滑鼠，调整 视窗位置";
constexpr std::string_view kSizeWindowHint = "按住滑鼠左键，移动滑鼠，调整 视窗大小";
constexpr std::string_view kClosePanelHint = "关闭 功能视窗";
// Pixel width of each title button; 关离功能 is two or three of these wide.
constexpr int kTitleButtonWidth = 40;
constexpr int kScrollBarThickness = 14;
constexpr int kToolbarHeight = 28;
// Narrow enough to leave the toolbar room for 标签对齐 between it and 条码管理.
constexpr int kViewButtonLeft = 150;
constexpr int kViewButtonWidth = 72;
// The order 功能窗排列 stacks the simple view's panels in; the quantity comes last.
constexpr PanelSlot kStackOrder[] = {PanelSlot::条码储存窗, PanelSlot::条码输入区, PanelSlot::标签修改区,
                                     PanelSlot::图片读取窗, PanelSlot::条码读取窗};
// These two tables run in step by index with toolbarZones() and ToolbarButton: entry i is the
// caption and object name of toolbar button i.
constexpr std::string_view kToolbarCaptions[] = {"条码管理", "纸张设定", "条码排列", "确定列印", "系统设定", "标签对齐"};
constexpr std::string_view kToolbarNames[] = {"条码管理", "纸张设定", "条码排列钮", "确定列印_V", "系统按钮", "标签对齐按钮"};

// The area inside the window's skin that holds the paper, painted with a soft gradient. Its
// mouse events fall through to the window, which moves when its background is dragged.
class PaperFrame : public QWidget {
public:
    explicit PaperFrame(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("新增载入窗"));
        // The frame handles no mouse events itself, so with tracking on, moves without a button
        // pass up to the window, which lifts toolbar buttons on hover.
        setMouseTracking(true);
    }
    // The frame paints each paper's shadow and border around it: where a paper was, the frame
    // paints itself again when the paper moves, changes size, shows or hides.
    void holdPaper(QWidget* paper) {
        // The property marks the widget for paintEvent; the filter hears when its place or
        // visibility changes.
        paper->setProperty("paper", true);
        paper->installEventFilter(this);
    }

protected:
    // Never consumes an event: it only schedules a repaint of the frame.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide: update(); break;
            default: break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        skin::paintPaperFrame(p, rect());
        // Only direct children that are visible and marked as papers get a shadow, and a border as
        // well when their bordered property is set.
        for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible() || !child->property("paper").toBool()) continue;
            skin::paintSheetShadow(p, child->geometry());
            if (child->property("bordered").toBool()) skin::paintSheetBorder(p, child->geometry());
        }
    }
};

// The window manager may not shrink the window below what its view lays out (the simple view's
// column of panels; the professional view's toolbar and paper). Between the two, while the
// window animates, it may be as small as the smaller of them.
QSize minimumSizeOf(std::optional<View> view) {
    if (view == View::Simple) return {toPixels(kSimpleViewWidth), toPixels(kSimpleViewHeight)};
    if (view == View::Professional) return {toPixels(kMinimumWidth), toPixels(kMinimumHeight)};
    // With no view given, both sizes are taken at their smaller value: the minimum during an
    // animation.
    return {toPixels(std::min(kSimpleViewWidth, kMinimumWidth)), toPixels(std::min(kSimpleViewHeight, kMinimumHeight))};
}

QRect twipsRect(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

// A job whose every drawing is moved by the printer's offset.
class OffsetOutput : public platform::PrintOutput {
public:
    // inner_ is declared before moved_, so it is already set when its surface is handed to moved_
    // here.
    OffsetOutput(std::unique_ptr<platform::PrintOutput> inner, Point by)
        : inner_(std::move(inner)), moved_(inner_->surface(), by), by_(by) {}
    // Every drawing goes through moved_, which applies the shift; every other call is passed to
    // the inner output unchanged.
    PageSurface& surface() override { return moved_; }
    void describe(const pdf::DocumentInfo& info) override { inner_->describe(info); }
    bool finish(std::string& error) override { return inner_->finish(error); }
    std::optional<PageSize> stock() const override { return inner_->stock(); }
    void setPageSizes(std::vector<PageSize> sizes) override { inner_->setPageSizes(std::move(sizes)); }
    Point shift() const override { return by_; }

private:
    std::unique_ptr<platform::PrintOutput> inner_;
    print::OffsetSurface moved_;
    Point by_;
};

}  // namespace

// ui_ points at the window's own QtUi until start hands in another.
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), ownUi_(std::make_unique<platform::QtUi>(this)), ui_(ownUi_.get()) {
    setObjectName(QStringLiteral("主视窗"));
    setWindowTitle(QStringLiteral("Kestrin Vorlana"));
    setWindowIcon(skin::appIcon());
    setWindowFlag(Qt::FramelessWindowHint);
    setMouseTracking(true);
    // The print routes default to the platform's; setRawZplRoute replaces the two raw ZPL routes.
    openDestination_ = [this] { return platform::openPrintDestination(resolution()); };
    rawPrinterName_ = platform::defaultPrinterName;
    sendRawZpl_ = platform::sendRawZpl;

    buildPaperFrame();
    条码输入区_ = new page::条码输入区(doc_, hints_, this);
    // Asked once, when the line is first drawn: the printer's driver is slow to ask, the line is
    // redrawn at every key, and a start must not wait for the printer system.
    条码输入区_->setDotSettingsSource([this, dpi = std::optional<int>()]() mutable {
        if (!dpi) dpi = platform::defaultPrinterDpi();
        return print::DotSettings{resolution(), printerKind(), arrangement(), *dpi};
    });
    setPanel(PanelSlot::条码输入区, 条码输入区_);
    auto* quantity = new print::QuantityPanel(hints_, this);
    connect(quantity, &print::QuantityPanel::printRequested, this, &MainWindow::确定列印);
    // The print quantity is read through this function whenever a print runs.
    replaceQuantityPanel(quantity, [quantity] { return quantity->quantity(); });

    说明提示_ = new QLabel(this);
    说明提示_->setObjectName(QStringLiteral("说明提示"));
    说明提示2_ = new QLabel(this);
    说明提示2_->setObjectName(QStringLiteral("说明提示2"));
    说明提示2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* line : {说明提示_, 说明提示2_}) {
        line->setFont(skin::captionFont(12));
        // Clicks on the hint lines fall through to the window, so the window can be dragged from
        // there too.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(&hints_, &platform::HintBinder::hint, this, &MainWindow::showHint);

    buildTitleStrip();
    buildToolbar();
    // The login panel is created hidden; openLogin shows it.
    登入密码窗_ = new LoginPanel(this);
    connect(登入密码窗_, &LoginPanel::opened, this, &MainWindow::loginOpened);
    buildTimers();

    // F1 prints the current view, but only while one of this program's windows is active: a
    // key pressed for another program is none of ours.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // Application context: the key works while any window of this program is active, not only this
    // one.
    f1->setContext(Qt::ApplicationShortcut);
    // Holding F1 down prints once, not again at each repeat.
    f1->setAutoRepeat(false);
    connect(f1, &QShortcut::activated, this, &MainWindow::printCurrentView);
    buildUndoKeys();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &MainWindow::closeTopPanel);
    // Redraws label 0 only when a change includes it.
    docSubscription_ = doc_.subscribe([this](const document::ChangedLabels& changed) {
        if (std::find(changed.begin(), changed.end(), document::kSimpleLabel) != changed.end()) redrawLabelZero();
    });

    // Starts in the simple view at its size, with the input panel on label 0; start later brings
    // in the saved placement.
    platform::keepPlaceWhileHidden(*this);
    resize(toPixels(kSimpleViewWidth), toPixels(kSimpleViewHeight));
    视窗底图排列();
    版本切换(View::Simple);
    openBarcodeInput(document::kSimpleLabel);
}

MainWindow::~MainWindow() {
    // Before start there is no settings subscription to end.
    if (settings_) settings_->unsubscribe(settingsListener_);
    doc_.unsubscribe(docSubscription_);
    // The panels and the paper listen to the document: they go before it does.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void MainWindow::buildUndoKeys() {
    // Each shortcut calls a Document member through the pointer. Undo and redo are ignored while
    // the login panel is shown.
    const auto key = [this](QKeySequence sequence, void (document::Document::*act)()) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, [this, act] {
            if (登入密码窗_->isVisible()) return;
            (doc_.*act)();
        });
    };
    key(platform::kUndoKey, &document::Document::undo);
    // Every redo key gets its own shortcut.
    for (const QKeySequence& redo : platform::kRedoKeys) key(redo, &document::Document::redo);
}

void MainWindow::redrawLabelZero() {
    条码签0_->绘制条码();
    // In the simple view the paper is exactly the size of label 0, so it follows a redraw that
    // changes that size.
    if (view_ == View::Simple) 列印范围_->resize(条码签0_->size());
}

void MainWindow::buildPaperFrame() {
    新增载入窗_ = new PaperFrame(this);
    // 列印范围 is the simple view's paper. It also stands in for the professional paper until
    // setProfessionalPaper gives one.
    列印范围_ = new QWidget(新增载入窗_);
    列印范围_->setObjectName(QStringLiteral("列印范围"));
    static_cast<PaperFrame*>(新增载入窗_)->holdPaper(列印范围_);
    列印范围_->setAutoFillBackground(true);
    列印范围_->setMouseTracking(true);
    // The label reads the resolution through the lambda, so it draws at whatever the settings hold
    // at that time.
    条码签0_ = new page::LabelPicture(document::kSimpleLabel, doc_, [this] { return resolution(); }, 列印范围_);
    connect(条码签0_, &page::LabelPicture::clicked, this, &MainWindow::openBarcodeInput);
    hints_.bind(条码签0_->handle(), [] { return page::kHandleHint; });
    hints_.bind(条码签0_, [] { return page::kSimpleLabelHint; });

    verticalBar_ = new QScrollBar(Qt::Vertical, 新增载入窗_);
    verticalBar_->setObjectName(QStringLiteral("垂直卷轴"));
    horizontalBar_ = new QScrollBar(Qt::Horizontal, 新增载入窗_);
    horizontalBar_->setObjectName(QStringLiteral("水平卷轴"));
    for (QScrollBar* bar : {verticalBar_, horizontalBar_}) {
        bar->setAccessibleName(bar->objectName());
        // No range and hidden until 卷轴使用分析 decides what the paper needs.
        bar->setMaximum(0);
        bar->hide();
        // A new value moves the paper; see scrollPaper.
        connect(bar, &QScrollBar::valueChanged, this, &MainWindow::scrollPaper);
    }
}

void MainWindow::buildTitleStrip() {
    // The caption is set by 版本切换 to name the other view.
    版本按钮_ = new SkinButton(SkinButton::Kind::Title, QString(), this);
    版本按钮_->setObjectName(QStringLiteral("版本按钮"));
    connect(版本按钮_, &SkinButton::clicked, this, &MainWindow::switchView);

    关离功能_ = new QWidget(this);
    关离功能_->setObjectName(QStringLiteral("关离功能"));
    视窗按钮0_ = new SkinButton(skin::Glyph::Minimise, SkinButton::Kind::Title, 关离功能_);
    视窗按钮0_->setObjectName(QStringLiteral("视窗按钮0"));
    hints_.bind(视窗按钮0_, [] { return std::string_view("视窗 最小化"); });
    connect(视窗按钮0_, &SkinButton::clicked, this, &QWidget::showMinimized);
    视窗按钮1_ = new SkinButton(skin::Glyph::Maximise, SkinButton::Kind::Title, 关离功能_);
    视窗按钮1_->setObjectName(QStringLiteral("视窗按钮1"));
    hints_.bind(视窗按钮1_, [] { return std::string_view("视窗 最大化"); });
    // The window manager gives the new size later; the resize it brings lays the window out.
    connect(视窗按钮1_, &SkinButton::clicked, this, [this] {
        if (isMaximized()) showNormal();
        else showMaximized();
    });
    关闭功能_ = new SkinButton(skin::Glyph::Close, SkinButton::Kind::Title, 关离功能_);
    关闭功能_->setObjectName(QStringLiteral("关闭功能"));
    hints_.bind(关闭功能_, [] { return std::string_view("关闭程式"); });
    connect(关闭功能_, &SkinButton::clicked, this, &QWidget::close);
}

void MainWindow::buildToolbar() {
    for (std::size_t i = 0; i < std::size(kToolbarNames); ++i) {
        auto* b = new SkinButton(SkinButton::Kind::Title, platform::toQString(kToolbarCaptions[i]), this);
        b->setObjectName(platform::toQString(kToolbarNames[i]));
        const ToolbarZone zone = toolbarZones()[i];
        // Every button starts at the hidden top; placeToolbar lifts the one under the pointer.
        b->setGeometry(toPixels(zone.left), toPixels(kToolbarHiddenTop), toPixels(zone.right - zone.left), kToolbarHeight);
        toolbar_.push_back(b);
    }
    hints_.bind(toolbarButton(ToolbarButton::条码管理), [] { return std::string_view("条码资料记录 功能"); });
    hints_.bind(toolbarButton(ToolbarButton::确定列印_V), [] { return std::string_view("确定列印条码"); });
    connect(toolbarButton(ToolbarButton::确定列印_V), &SkinButton::clicked, this, &MainWindow::printProfessionalView);
}

void MainWindow::buildTimers() {
    // Children, so that whoever drives the window (the tests) can see what is still to come.
    for (QTimer* timer : {&排列视窗位置_, &视窗展开_, &视窗缩关_, &视窗放大_}) timer->setParent(this);
    排列视窗位置_.setObjectName(QStringLiteral("排列视窗位置"));
    // One run, 50 ms after start, once the saved settings are in.
    排列视窗位置_.setInterval(50);
    排列视窗位置_.setSingleShot(true);
    connect(&排列视窗位置_, &QTimer::timeout, this, &MainWindow::排列视窗位置);
    视窗展开_.setObjectName(QStringLiteral("视窗展开"));
    // Both animations step every 15 ms until animate sees the size arrive.
    视窗展开_.setInterval(15);
    connect(&视窗展开_, &QTimer::timeout, this, [this] { animate(true); });
    视窗缩关_.setObjectName(QStringLiteral("视窗缩关"));
    视窗缩关_.setInterval(15);
    connect(&视窗缩关_, &QTimer::timeout, this, [this] { animate(false); });
    视窗放大_.setObjectName(QStringLiteral("视窗放大"));
    // Repeats every 200 ms until 视窗放大 finds the window visible and stops it.
    视窗放大_.setInterval(200);
    connect(&视窗放大_, &QTimer::timeout, this, &MainWindow::视窗放大);
}

// --- Start-up ---

void MainWindow::start(storage::SettingsService& settings, Ui& ui) {
    // A second start moves the subscription to the new settings service.
    if (settings_) settings_->unsubscribe(settingsListener_);
    settings_ = &settings;
    settingsListener_ = settings.subscribe([this](std::string_view key) { settingChanged(key); });
    ui_ = &ui;
    applySettings();
    排列视窗位置_.start();
}

Fixed4 MainWindow::resolution() const {
    // Before start these three return defaults: the default resolution, a page printer and default
    // arrangement values.
    return settings_ ? settings_->printResolution() : storage::kDefaultPrintResolution;
}

storage::PrinterKind MainWindow::printerKind() const {
    return settings_ ? settings_->printerKind() : storage::PrinterKind::Page;
}

print::ArrangementValues MainWindow::arrangement() const {
    return print::arrangementValues(settings_ ? settings_->arrangement() : std::nullopt);
}

std::string MainWindow::storedPassword() const { return settings_ ? settings_->storedPassword() : std::string(); }

void MainWindow::settingChanged(std::string_view key) {
    // Only a change of resolution redraws label 0, but the dot line is refreshed for every key.
    if (key == storage::keys::列印解析度) 条码签0_->绘制条码();
    // What will print depends on the resolution, the printer kind and the start boxes.
    条码输入区_->refreshDotLine();
}

void MainWindow::applySettings() {
    // Dereferences settings_, so applySettings runs only after start has set it.
    if (const auto& saved = settings_->mainWindowSize()) {
        const SavedPlacement placed = placementFromSaved(*saved);
        if (placed.view) chosenView_ = *placed.view;
        else savedViewKnown_ = false;
        if (placed.maximised) {
            setWindowState(Qt::WindowMaximized);
            // A maximised window gets its size from the window manager later; the timer lays it
            // out once it is visible.
            视窗放大_.start();
        } else {
            setSizeInTwips(placed.size);
            // A missing left or top counts as 0, and fitOnScreens then pulls the window onto a
            // screen.
            move(toPixels(placed.left.value_or(0)), toPixels(placed.top.value_or(0)));
            platform::fitOnScreens(*this);
        }
    }
    if (printerKind() == storage::PrinterKind::Label) {
        // With a label printer, label 0 takes the label printer width.
        doc_.editLabel(document::kSimpleLabel, [](document::Label& label) { label.width = document::kLabelPrinterLabelWidth; });
    }
    doc_.clearUndo();  // the settings are where the session starts, not an edit to take back
    条码签0_->绘制条码();
}

void MainWindow::排列视窗位置() {
    // A saved simple view gets the simple size. A saved professional view is either laid out by
    // the timer, when maximised, or given the professional size.
    if (savedViewKnown_ && chosenView_ == View::Simple) {
        setSizeInTwips({kSimpleViewWidth, kSimpleViewHeight});
        版本切换(View::Simple);
    } else if (savedViewKnown_) {
        if (isMaximized()) 视窗放大_.start();
        else setSizeInTwips({kProfessionalViewWidth, kProfessionalViewHeight});
        版本切换(View::Professional);
    }
    // The view's size may carry the window over a screen's edge.
    if (!isMaximized()) platform::fitOnScreens(*this);
    视窗底图排列();
    if (view_ == View::Professional) 纸张调整();
    // The login panel opens after the layout, so that sizeBeforeLogin_ holds the laid-out size.
    if (storage::isPasswordSet(storedPassword())) openLogin();
    // Emitted even when the login panel is shown.
    emit startedUp();
}

void MainWindow::视窗放大() {
    // While hidden, the timer keeps firing every 200 ms; the first visible tick lays the window
    // out and stops it.
    if (!isVisible()) return;
    视窗底图排列();
    纸张调整();
    视窗放大_.stop();
}

// --- Views ---

void MainWindow::版本切换(View view) {
    view_ = view;
    // The button offers the other view.
    版本按钮_->setText(platform::toQString(viewName(view == View::Simple ? View::Professional : View::Simple)));
    if (view == View::Simple) {
        条码签0_->move(0, 0);
        条码签0_->show();
        条码签0_->raise();
        if (professionalPaper_) professionalPaper_->hide();
        列印范围_->setProperty("bordered", false);
        // The simple paper sits kSimplePaperOffset twips in from the frame's corner, sized to
        // label 0, and has no border.
        列印范围_->setGeometry(toPixels(kSimplePaperOffset), toPixels(kSimplePaperOffset), 条码签0_->width(),
                               条码签0_->height());
        列印范围_->show();
        列印范围_->raise();
        verticalBar_->hide();
        horizontalBar_->hide();
        // The panel may still edit a label of the professional view (or one since deleted):
        // in the simple view it edits label 0 alone.
        条码输入区_->open(document::kSimpleLabel);
        if (QWidget* q = panel(PanelSlot::列印数量窗)) q->show();
        功能窗排列();
        // The toolbar is the professional view's. Held out of sight it would still be in
        // reach of Tab and of a screen reader, and its print is not this view's print.
        for (SkinButton* b : toolbar_) b->hide();
    } else {
        条码签0_->hide();
        列印范围_->setProperty("bordered", true);
        for (SkinButton* b : toolbar_) b->show();
        // The professional view starts with every panel closed.
        关闭功能窗();
        if (professionalPaper_) {
            列印范围_->hide();
            professionalPaper_->show();
        } else {
            列印范围_->show();
        }
    }
    // Behind the login panel the window holds the panel's size until it opens.
    if (!登入密码窗_->isVisible()) setMinimumSize(minimumSizeOf(view));
    视窗底图排列();
}

void MainWindow::switchView() {
    // chosenView_ flips at once, but view_ changes only when the animation arrives, so
    // printCurrentView already goes by the new choice.
    chosenView_ = chosenView_ == View::Simple ? View::Professional : View::Simple;
    setWindowState(Qt::WindowNoState);
    // A normal state and the smaller of the two minimums let the animation pass through every size
    // between the views.
    setMinimumSize(minimumSizeOf(std::nullopt));
    关闭功能窗();
    // The animation starts from the window's present size.
    animated_ = sizeInTwips();
    // One animation at a time: left running, the two would undo each other's steps forever.
    视窗展开_.stop();
    视窗缩关_.stop();
    if (chosenView_ == View::Professional) 视窗展开_.start();
    else 视窗缩关_.start();
}

void MainWindow::animate(bool expand) {
    // Each tick gives the next size and whether it has reached the view's size.
    const AnimationTick tick = expand ? expandTick(animated_) : shrinkTick(animated_);
    animated_ = tick.size;
    setSizeInTwips(tick.size);
    视窗底图排列();
    if (!tick.arrived) return;
    if (expand) {
        视窗展开_.stop();
        // The paper is placed before the switch, so the professional paper shows already at its
        // place.
        纸张调整();
        版本切换(View::Professional);
    } else {
        视窗缩关_.stop();
        版本切换(View::Simple);
    }
}

void MainWindow::视窗底图排列() {
    const int w = width();
    const int h = height();
    const int frameTop = skin::kTitleHeight + 1;
    // The frame fills the window between the title strip and the hint line, 2 pixels in at each
    // side.
    新增载入窗_->setGeometry(2, frameTop, w - 4, h - frameTop - skin::kHintLineHeight);
    说明提示_->setGeometry(12, h - skin::kHintLineHeight + 1, w * 3 / 5, skin::kHintLineHeight - 2);
    // For a window 600 pixels wide, the first hint starts at x 12 and is 360 wide, and the second
    // starts at 372 and is 240 − 36 = 204 wide.
    int secondHintWidth = w * 2 / 5 - 36;
    if (statusControl_) {
        // Left of the resize grip, and the second hint line ends before it.
        const int controlWidth = statusControl_->sizeHint().width();
        // The status control sits 4 pixels left of the resize grip, and the second hint is cut to
        // end 4 pixels before the control.
        const int controlLeft = w - toPixels(kResizeGrip) - 4 - controlWidth;
        statusControl_->setGeometry(controlLeft, h - skin::kHintLineHeight + 2, controlWidth, skin::kHintLineHeight - 4);
        // The status control is shown only in the professional view.
        statusControl_->setVisible(view_ == View::Professional);
        secondHintWidth = std::min(secondHintWidth, controlLeft - 4 - (12 + w * 3 / 5));
    }
    说明提示2_->setGeometry(12 + w * 3 / 5, h - skin::kHintLineHeight + 1, secondHintWidth, skin::kHintLineHeight - 2);
    版本按钮_->setGeometry(kViewButtonLeft, 3, kViewButtonWidth, skin::kTitleHeight - 6);

    // Two buttons in the simple view (minimise, close), three in the professional view.
    const bool three = view_ == View::Professional;
    视窗按钮1_->setVisible(three);
    const int count = three ? 3 : 2;
    // The title buttons' container hugs the right edge. With two buttons, close takes the second
    // place, 40 pixels in; with three, close takes the third and maximise the second.
    关离功能_->setGeometry(w - count * kTitleButtonWidth, 0, count * kTitleButtonWidth, skin::kTitleHeight);
    视窗按钮0_->setGeometry(0, 0, kTitleButtonWidth, skin::kTitleHeight);
    视窗按钮1_->setGeometry(kTitleButtonWidth, 0, kTitleButtonWidth, skin::kTitleHeight);
    关闭功能_->setGeometry((count - 1) * kTitleButtonWidth, 0, kTitleButtonWidth, skin::kTitleHeight);
    关离功能_->raise();

    const QRect frame = 新增载入窗_->rect();
    // The vertical bar runs down the right side and the horizontal one along the bottom, leaving
    // the corner square between them empty.
    verticalBar_->setGeometry(frame.width() - kScrollBarThickness, 0, kScrollBarThickness,
                              frame.height() - kScrollBarThickness);
    horizontalBar_->setGeometry(0, frame.height() - kScrollBarThickness, frame.width() - kScrollBarThickness,
                                kScrollBarThickness);
    update();
}

// --- Panels ---

void MainWindow::setPanel(PanelSlot slot, QWidget* panelWidget) {
    panels_[slot] = panelWidget;
    const int index = static_cast<int>(slot);
    // Every slot is stored, but only slots below 列印数量窗 get their close buttons wired.
    if (index >= static_cast<int>(PanelSlot::列印数量窗)) return;
    const QString name = QStringLiteral("关闭窗%1").arg(index);
    // A panel's close buttons are found by the name 关闭窗 followed by the slot's index; each gets
    // the close hint and closes that slot.
    for (auto* close : panelWidget->findChildren<QAbstractButton*>(name)) {
        hints_.bind(close, [] { return kClosePanelHint; });
        connect(close, &QAbstractButton::clicked, this, [this, index] { 关闭窗(index); });
    }
}

QWidget* MainWindow::panel(PanelSlot slot) const {
    const auto found = panels_.find(slot);
    return found == panels_.end() ? nullptr : found->second;
}

void MainWindow::replaceQuantityPanel(QWidget* panelWidget, std::function<int()> quantity) {
    // A different quantity panel that was there before is hidden, not deleted.
    if (QWidget* old = panel(PanelSlot::列印数量窗); old && old != panelWidget) old->hide();
    setPanel(PanelSlot::列印数量窗, panelWidget);
    quantity_ = std::move(quantity);
    if (view_ == View::Simple) 功能窗排列();
}

void MainWindow::功能窗排列() {
    // The bottom of the simple paper, in window twips: the frame's top plus the paper's top and
    // height.
    const int paperBottom = toTwips(新增载入窗_->y() + 列印范围_->y() + 列印范围_->height());
    std::vector<std::optional<int>> heights;
    for (const PanelSlot slot : kStackOrder) {
        const QWidget* p = panel(slot);
        // Missing or hidden panels go in as empty, and stackPanels gives them no top, so they are
        // not moved.
        heights.push_back(p && p->isVisible() ? std::optional(toTwips(p->height())) : std::nullopt);
    }
    const PanelStack stack = stackPanels(paperBottom, heights);
    for (std::size_t i = 0; i < std::size(kStackOrder); ++i) {
        if (!stack.tops[i]) continue;
        QWidget* p = panel(kStackOrder[i]);
        p->move(toPixels(kPanelColumnLeft), toPixels(*stack.tops[i]));
        p->raise();
    }
    // The quantity panel always goes last, at stack.next, and is shown in the simple view.
    if (QWidget* q = panel(PanelSlot::列印数量窗)) {
        q->move(toPixels(kPanelColumnLeft), toPixels(stack.next));
        q->show();
        q->raise();
    }
}

void MainWindow::关闭功能窗() {
    for (const auto& [slot, p] : panels_) {
        if (p) p->hide();
    }
}

void MainWindow::关闭窗(int index) {
    // In the professional view, any panel's close button closes all the panels.
    if (view_ == View::Professional) {
        关闭功能窗();
        return;
    }
    if (QWidget* p = panel(static_cast<PanelSlot>(index))) p->hide();
    功能窗排列();
}

void MainWindow::hidePanels(std::initializer_list<PanelSlot> which) {
    for (const PanelSlot slot : which) {
        if (QWidget* p = panel(slot)) p->hide();
    }
}

bool MainWindow::closeTopPanel() {
    // Nothing closes behind the login panel, and false tells the caller that nothing was closed.
    if (登入密码窗_->isVisible()) return false;
    const auto closable = [this](const QWidget* w) {
        // Escape never closes the quantity panel. Otherwise a widget counts when it is marked as a
        // floating panel or is one of the registered panels.
        if (w == panel(PanelSlot::列印数量窗)) return false;
        if (w->property(platform::kFloatingPanel).toBool()) return true;
        return std::any_of(panels_.begin(), panels_.end(), [w](const auto& entry) { return entry.second == w; });
    };
    // Children are kept in stacking order: the last is in front.
    const QObjectList& stacked = children();
    for (auto it = stacked.rbegin(); it != stacked.rend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || !w->isVisible() || !closable(w)) continue;
        w->hide();
        // In the simple view the column closes up and focus goes to label 0, so that Escape can go
        // on from there.
        if (view_ == View::Simple) {
            功能窗排列();
            条码签0_->setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }
    return false;
}

void MainWindow::openBarcodeInputByKey(page::LabelPicture& picture) {
    // Label 0 uses the simple opening. Any other label gets the panel placed next to it.
    if (picture.index() == document::kSimpleLabel) openBarcodeInput(document::kSimpleLabel);
    else openBarcodeInputFor(picture);
}

void MainWindow::openBarcodeInputFor(page::LabelPicture& picture) {
    条码输入区_->open(picture.index());
    const QRect label(picture.mapTo(this, QPoint(0, 0)), picture.size());
    const PanelCorner corner =
        inputPanelCorner({toTwips(label.x()), toTwips(label.y()), toTwips(label.width()), toTwips(label.height())},
                         {toTwips(条码输入区_->width()), toTwips(条码输入区_->height())}, sizeInTwips());
    条码输入区_->move(toPixels(corner.left), toPixels(corner.top));
}

void MainWindow::openBarcodeInput(int labelIndex) {
    条码输入区_->open(labelIndex);
    // In the simple view the column is stacked again, since the panel may have changed height.
    if (view_ == View::Simple) 功能窗排列();
}

// --- Paper ---

void MainWindow::setProfessionalPaper(QWidget* paper) {
    professionalPaper_ = paper;
    // The paper moves into the frame, which then paints its shadow and border.
    paper->setParent(新增载入窗_);
    static_cast<PaperFrame*>(新增载入窗_)->holdPaper(paper);
    // The paper shows only in the professional view, and the simple paper steps aside for it.
    paper->setVisible(view_ == View::Professional);
    if (view_ == View::Professional) 列印范围_->hide();
    // The bars stay above the new paper.
    verticalBar_->raise();
    horizontalBar_->raise();
}

void MainWindow::setStatusControl(QWidget* control) {
    statusControl_ = control;
    control->setParent(this);
    视窗底图排列();
}

void MainWindow::scrollPaperNear(QPoint corner) {
    const auto scrollTo = [](QScrollBar* bar, int pixels) {
        // Only a bar that is shown scrolls; the value is worked out from the corner's twips and
        // the bar's maximum.
        if (bar->isVisible()) bar->setValue(scrollValueFor(toTwips(pixels), bar->maximum()));
    };
    scrollTo(verticalBar_, corner.y());
    scrollTo(horizontalBar_, corner.x());
}

void MainWindow::纸张调整() {
    // Also runs while the window expands towards the professional view, when view_ is still the
    // simple one.
    if (view_ != View::Professional && chosenView_ != View::Professional) return;
    placePaper();
    卷轴使用分析();
    // Placing the paper again must not leave it somewhere other than where its bars say.
    keepScrolledPlace();
}

void MainWindow::placePaper() {
    QWidget* paper = professionalPaper_ ? professionalPaper_ : 列印范围_;
    // The frame's size in twips decides the paper's place; paperPlaced passes that same area on.
    const WindowSize area{新增载入窗_->width() * platform::kTwipsPerPixel, 新增载入窗_->height() * platform::kTwipsPerPixel};
    const print::PaperPlacement placed = print::纸张调整(0, print::Direction::Upright, area.width, area.height);
    paper->setGeometry(twipsRect(placed.left, placed.top, placed.width, placed.height));
    emit paperPlaced(area.width, area.height);
}

void MainWindow::卷轴使用分析() {
    QWidget* paper = professionalPaper_ ? professionalPaper_ : 列印范围_;
    const WindowSize paperSize{paper->width() * platform::kTwipsPerPixel, paper->height() * platform::kTwipsPerPixel};
    const WindowSize frame{新增载入窗_->width() * platform::kTwipsPerPixel, 新增载入窗_->height() * platform::kTwipsPerPixel};
    const PaperScrollBars bars = shell::卷轴使用分析(paperSize, frame);
    const auto apply = [](QScrollBar* bar, ScrollBar rule) {
        // The signal blocker keeps a change of maximum, which may also change the value, from
        // moving the paper through scrollPaper.
        const QSignalBlocker quiet(bar);
        bar->setMaximum(rule.maximum);
        bar->setVisible(rule.shown);
        if (rule.shown) bar->raise();
    };
    apply(verticalBar_, bars.vertical);
    apply(horizontalBar_, bars.horizontal);
}

void MainWindow::hidePanelsOverPaper() {
    // Scrolling hides these four panels; the picture panel and the quantity panel stay.
    for (const PanelSlot slot : {PanelSlot::条码储存窗, PanelSlot::条码输入区, PanelSlot::标签修改区, PanelSlot::条码读取窗}) {
        if (QWidget* p = panel(slot)) p->hide();
    }
}

void MainWindow::scrollPaper() {
    hidePanelsOverPaper();
    QWidget* paper = professionalPaper_ ? professionalPaper_ : 列印范围_;
    QRect g = paper->geometry();
    // Each bar moves the paper only along its own axis, and only while the bar is shown.
    if (verticalBar_->isVisible()) g.moveTop(toPixels(paperOffsetForScroll(verticalBar_->value())));
    if (horizontalBar_->isVisible()) g.moveLeft(toPixels(paperOffsetForScroll(horizontalBar_->value())));
    paper->setGeometry(g);
    新增载入窗_->update();
}

void MainWindow::keepScrolledPlace() {
    QWidget* paper = professionalPaper_ ? professionalPaper_ : 列印范围_;
    QRect g = paper->geometry();
    // A bar at 0 leaves the place that placePaper just gave.
    if (verticalBar_->isVisible() && verticalBar_->value() > 0) {
        g.moveTop(toPixels(paperOffsetForScroll(verticalBar_->value())));
    }
    if (horizontalBar_->isVisible() && horizontalBar_->value() > 0) {
        g.moveLeft(toPixels(paperOffsetForScroll(horizontalBar_->value())));
    }
    paper->setGeometry(g);
}

// --- Printing ---

platform::PrintDestination MainWindow::openPrintDestination() const {
    platform::PrintDestination destination = openDestination_();
    // Without settings there is no stored shift, and the destination is used as it comes.
    if (!settings_) return destination;
    // When a shift is stored for this printer at this resolution, the output is wrapped, so every
    // drawing is moved by it.
    if (const auto shift = print::storedPrinterShift(settings_->store().entries(), destination.printerName, resolution())) {
        destination.output = std::make_unique<OffsetOutput>(std::move(destination.output), *shift);
    }
    return destination;
}

void MainWindow::setRawZplRoute(std::function<std::string()> printerName, RawZplSender send) {
    rawPrinterName_ = std::move(printerName);
    sendRawZpl_ = std::move(send);
}

bool MainWindow::sentAsZpl(const print::PrintPlan& plan, Fixed4 resolution) {
    // False means the caller prints as usual; true means the job went as ZPL, or the send failed
    // and the error was shown. In either of those cases no page print follows.
    if (!settings_) return false;
    const std::string printer = rawPrinterName_();
    const auto& entries = settings_->store().entries();
    if (!print::storedTakesZpl(entries, printer)) return false;
    const auto shift = print::storedPrinterShift(entries, printer, resolution);
    const std::string zpl = print::zplForPlan(plan, platform::labelDrawer(resolution),
                                              shift ? print::dotShift(*shift, resolution) : print::DotShift{});
    if (std::string error; !sendRawZpl_(printer, zpl, error)) {
        ui_->message(MessageIcon::Critical, "错误提示", "列印失败：" + error);
    }
    return true;
}

void MainWindow::确定列印() {
    // No quantity function counts as 0, and a quantity below 1 shows a message instead of
    // printing.
    const int quantity = quantity_ ? quantity_() : 0;
    if (quantity < 1) {
        ui_->message(MessageIcon::Information, print::kNothingToPrintTitle, print::kNothingToPrintText);
    } else {
        // Without a copies function, one copy is printed.
        const print::PrintSettings printSettings{resolution(), printerKind(), copies_ ? copies_() : 1};
        const print::PrintPlan plan =
            print::simplePlan(doc_.label(document::kSimpleLabel), quantity, arrangement(), printSettings);
        const bool checkOn = settings_ ? settings_->checkBeforePrint() : true;
        // A check that is declined prints nothing; a job sent as ZPL skips the page print.
        if (print::checkedBeforePrint(plan, printSettings.resolution, checkOn, this) &&
            !sentAsZpl(plan, printSettings.resolution)) {
            platform::PrintDestination destination = openPrintDestination();
            print::printAndFinish(destination, plan, printSettings, *ui_);
        }
    }
    // Label 0 is what was printed; F1 can come while the view still shrinks from the
    // professional one, with the panel on a label of that view.
    条码输入区_->open(document::kSimpleLabel);
    // The data box is focused with its text selected, so the next scan replaces the text.
    条码输入区_->dataBox()->setFocus();
    条码输入区_->dataBox()->selectAll();
    功能窗排列();
}

void MainWindow::printCurrentView() {
    // F1 does nothing while the login panel is shown.
    if (登入密码窗_->isVisible()) return;
    // Goes by chosenView_, so F1 during an animation prints the view being moved to.
    if (chosenView_ == View::Simple) 确定列印();
    else printProfessionalView();
}

void MainWindow::printProfessionalView() {
    关闭功能窗();
    emit professionalPrintRequested();
    // The print's messages took the pointer away from the toolbar without a move over the
    // window to lower it: the print picture would stay up, lit, until the pointer came back.
    lowerToolbar();
    showHint(QString());
}

// --- Login ---

void MainWindow::openLogin() {
    const std::string password = storedPassword();
    if (!storage::isPasswordSet(password)) return;
    setWindowState(Qt::WindowNoState);
    // The size and both limits are kept for bringBackFromLogin and loginOpened.
    sizeBeforeLogin_ = size();
    minimumBeforeLogin_ = minimumSize();
    maximumBeforeLogin_ = maximumSize();
    // The minimum is dropped so that the window can shrink to the panel's size.
    setMinimumSize(0, 0);
    resize(LoginPanel::pictureSize());
    关离功能_->hide();
    登入密码窗_->open(password);
    shutAwayBehindLogin();
}

// The panel covers the rest of the window, but covering keeps out neither the keyboard (Tab to
// a covered button, then Space) nor a window manager that maximises or resizes the window and
// so uncovers it. Everything else is disabled and the window's size is held.
void MainWindow::shutAwayBehindLogin() {
    // Only direct children that are enabled are disabled and remembered.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // One disabled for reasons of its own stays so afterwards.
        if (child == 登入密码窗_ || !child->isEnabled()) continue;
        child->setEnabled(false);
        shutAway_.emplace_back(child);
    }
    // setFixedSize sets both limits to the panel's size.
    setFixedSize(size());
}

void MainWindow::bringBackFromLogin() {
    // QPointer skips any child deleted in the meantime.
    for (const QPointer<QWidget>& child : shutAway_) {
        if (child) child->setEnabled(true);
    }
    shutAway_.clear();
    // The minimum and maximum are restored before loginOpened resizes the window back.
    setMinimumSize(minimumBeforeLogin_);
    setMaximumSize(maximumBeforeLogin_);
}

void MainWindow::loginOpened() {
    bringBackFromLogin();
    关离功能_->show();
    resize(sizeBeforeLogin_);
    视窗底图排列();
    纸张调整();
    // In the simple view, focus goes to the data box so scanning can start.
    if (view_ == View::Simple) 条码输入区_->dataBox()->setFocus();
}

// --- Window geometry ---

page::LabelPicture* MainWindow::labelPicture(int index) const { return index == document::kSimpleLabel ? 条码签0_ : nullptr; }

platform::SkinButton* MainWindow::toolbarButton(ToolbarButton which) const {
    // Indexed by the enum, in the order buildToolbar created the buttons.
    return toolbar_[static_cast<std::size_t>(which)];
}

WindowSize MainWindow::sizeInTwips() const {
    return {width() * platform::kTwipsPerPixel, height() * platform::kTwipsPerPixel};
}

void MainWindow::setSizeInTwips(WindowSize size) { resize(toPixels(size.width), toPixels(size.height)); }

storage::MainWindowSize MainWindow::savedWindowSize() const {
    storage::MainWindowSize saved;
    saved.viewMode = viewNumber(chosenView_);
    // The state is saved as the maximised constant, 1 for minimised or 0 for normal.
    saved.windowState = isMaximized() ? storage::kMaximisedState : isMinimized() ? 1 : 0;
    // A maximised or minimised window saves the place it comes back to; while the login panel
    // covers it, the size it had before.
    QRect g = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    // normalGeometry is invalid for a window never shown at its normal size, and then the present
    // geometry is saved.
    if (!g.isValid()) g = geometry();
    if (登入密码窗_->isVisible()) {
        g.setSize(sizeBeforeLogin_);
    }
    // Pixels are turned into twips with kTwipsPerPixel for saving.
    saved.left = g.x() * platform::kTwipsPerPixel;
    saved.top = g.y() * platform::kTwipsPerPixel;
    saved.width = g.width() * platform::kTwipsPerPixel;
    saved.height = g.height() * platform::kTwipsPerPixel;
    return saved;
}

void MainWindow::saveWindowSize() {
    if (settings_) settings_->setMainWindowSize(savedWindowSize());
}

void MainWindow::showHint(const QString& text) { 说明提示_->setText(text); }
void MainWindow::showSecondHint(const QString& text) { 说明提示2_->setText(text); }

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintWindow(p, rect(), windowTitle());
    // The toolbar's rest pictures and the resize grip belong to the professional view alone.
    if (view_ != View::Professional) return;
    for (std::size_t i = 0; i < toolbar_.size(); ++i) {
        if (!toolbar_[i]->isVisible()) continue;
        const ToolbarZone zone = toolbarZones()[i];
        // Each visible button's resting picture is painted across its zone, 28 pixels tall, at the
        // top of the window.
        skin::paintToolbarRest(p, QRectF(toPixels(zone.left), 0, toPixels(zone.right - zone.left), kToolbarHeight),
                               toolbar_[i]->text());
    }
    skin::paintResizeGrip(p, QRectF(width() - toPixels(kResizeGrip), height() - toPixels(kResizeGrip),
                                    toPixels(kResizeGrip), toPixels(kResizeGrip)));
}

// Whoever resized the window (a maximise, a restore, the window manager's frame, the grip),
// the window is laid out at the size it now has.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    视窗底图排列();
    // In the professional view the paper and the bars follow the new size.
    if (view_ == View::Professional) 纸张调整();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close button and a close asked for by the system (window manager, log-out) save alike.
    saveWindowSize();
    event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A maximise (or full screen) asked for by the window manager would uncover the window
    // around the login panel: refused while the panel is shown.
    constexpr Qt::WindowStates kUncovering = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() != QEvent::WindowStateChange || !登入密码窗_->isVisible()) return;
    // Only the maximised and full-screen flags are cleared; the other flags stay.
    if (windowState() & kUncovering) setWindowState(windowState() & ~kUncovering);
}

void MainWindow::placeToolbar(int x, int y) {
    const auto over = toolbarButtonAt(x, y);
    for (std::size_t i = 0; i < toolbar_.size(); ++i) {
        // Only the button under the pointer is lifted, and only in the professional view; every
        // other button goes back to the hidden top.
        const bool up = view_ == View::Professional && over && static_cast<std::size_t>(*over) == i;
        toolbar_[i]->move(toolbar_[i]->x(), toPixels(up ? kToolbarShownTop : kToolbarHiddenTop));
    }
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A press on the background closes the professional view's panels.
    if (view_ == View::Professional) 关闭功能窗();
    // The press point in twips is where the grip sizing measures from.
    gripRemembered_ = {toTwips(event->position().x()), toTwips(event->position().y())};
    // A maximised window is not dragged, and a press in the resize grip sizes the window instead.
    if (!sizing_ && !isMaximized()) drag_.press(*this, *event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    pointerOnBackground(event->position().toPoint(), event->globalPosition().toPoint(), event->buttons());
}

void MainWindow::pointerOnBackground(QPoint at, QPoint global, Qt::MouseButtons buttons) {
    const int x = toTwips(at.x());
    const int y = toTwips(at.y());
    // Without a button held, the move only lifts toolbar buttons and decides whether the pointer
    // is in the grip.
    if (buttons == Qt::NoButton) {
        placeToolbar(x, y);
        // Sizing is decided on hover, so a later press in the grip sizes the window instead of
        // dragging it.
        sizing_ = view_ == View::Professional && inResizeGrip(x, y, sizeInTwips());
        if (sizing_) {
            setCursor(Qt::SizeFDiagCursor);
            showHint(platform::toQString(kSizeWindowHint));
        } else {
            unsetCursor();
            // The move hint is shown only while the window is in its normal state.
            if (windowState() == Qt::WindowNoState) showHint(platform::toQString(kMoveWindowHint));
        }
        return;
    }
    if (!(buttons & Qt::LeftButton) || isMaximized()) return;
    if (sizing_) {
        WindowSize size = sizeInTwips();
        // Height and then width each step from the remembered coordinate, never below the
        // professional minimum; the remembered coordinate moves with each step taken.
        if (auto step = gripAxisStep(y, gripRemembered_.y(), size.height, kMinimumHeight)) {
            size.height = step->length;
            gripRemembered_.setY(step->remembered);
        }
        if (auto step = gripAxisStep(x, gripRemembered_.x(), size.width, kMinimumWidth)) {
            size.width = step->length;
            gripRemembered_.setX(step->remembered);
        }
        // The window is resized and laid out only when a step changed its size.
        if (size != sizeInTwips()) {
            setSizeInTwips(size);
            视窗底图排列();
        }
    } else {
        drag_.follow(at, global, buttons);
    }
}

void MainWindow::mouseReleaseEvent(QMouseEvent*) {
    // After a drag or a resize, the paper is placed again for the frame's new size.
    if (view_ == View::Professional) 纸张调整();
    sizing_ = false;
    unsetCursor();
    drag_.release();
}

}  // namespace kestrin::shell
