/*
 * The window around the import grid. It builds a frameless skinned frame with title buttons, two
 * toolbar buttons plus a clear-all button, two scroll bars, two hint lines, a paste popup and the
 * row and column operations strip, and passes each gesture on to ImportTable or ImportGrid. Each
 * data action changes table_ first, then redraws the grid through 绘制表格, and only then shows the
 * messages, which MessagesAfterDrawing holds back until that point. Layout comes from 视窗底图排列 and
 * scroll ranges from 卷轴使用分析. Both run again on resize, on maximise or restore, and once from a
 * single-shot timer after construction. Closing asks before discarding a grid that holds anything,
 * and stores the window's geometry in twips.
 */
#include "import/import_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "common/window_frame.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "platform/window_place.h"
#include "storage/barcode_records.h"
#include "storage/settings_service.h"

namespace kestrin::importing {
namespace {

namespace skin = platform::skin;
using platform::SkinButton;
using platform::toPixels;
using platform::toQString;
using platform::toTwips;

// Title text. paintEvent paints it again through windowTitle().
constexpr std::string_view kCaption = "多笔条码汇入-功能";
// The number sent with noticeRequested, and only after a save in which every row was written.
constexpr int kAddedNotice = 1;
constexpr int kScrollBarThickness = 14;  // 210 twips
// Pixels left and right of the grid. Layout subtracts it twice from the width.
constexpr int kMargin = 6;
constexpr int kToolbarHeight = 20;       // 300 twips
constexpr int kTitleButtonWidth = 40;
// Default size in twips, passed through toPixels. A stored placement from the settings replaces
// it.
constexpr int kDefaultWidth = 13500;
constexpr int kDefaultHeight = 8700;
// Pixel sizes for the operations strip. Entries sit 3 pixels in from the strip's edge, with
// 2-pixel gaps between them.
constexpr int kEntryHeight = 24;
constexpr int kStripWidth = 150;

// The captions of the strip's entries; their hints say what they do.
constexpr std::string_view kEntryCaptions[] = {"删除整行", "清除资料", "往上移动", "往下移动", "往左移动", "往右移动"};

// Texts for askToDiscard_. The last two captions label its two answers.
constexpr std::string_view kDiscardTitle = "关闭提示";
constexpr std::string_view kDiscardQuestion = "表格中的资料尚未储存，关闭视窗将放弃这些资料，是否关闭";
constexpr std::string_view kDiscardCaption = "放弃并关闭";
constexpr std::string_view kKeepCaption = "返回表格";

// In twips, unlike its top. The clear-all button keeps a fixed top of 5 pixels, and placeToolbar
// never moves it.
constexpr int kClearAllLeft = 5880;
constexpr int kClearAllWidth = 1200;

// Gives every hint lambda the same return type, std::string_view, even where a ternary yields a
// const char*. The literals outlive the views.
std::string_view sv(const char* text) { return text; }

}  // namespace

// The column count passed in is the settings' field count plus one. ImportTable keeps it within 1
// to 7.
ImportWindow::ImportWindow(storage::SettingsService& settings, Ui& ui, std::filesystem::path dataFolder, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      ui_(ui),
      dataFolder_(std::move(dataFolder)),
      table_(settings.fieldCount() + 1, settings.columnCaptions()) {
    setObjectName(QStringLiteral("汇入视窗"));
    setWindowTitle(toQString(kCaption));
    setWindowIcon(skin::appIcon());
    setWindowFlag(Qt::FramelessWindowHint);
    setMouseTracking(true);
    setMinimumSize(toPixels(kMinimumWindowWidth), toPixels(kMinimumWindowHeight));
    // Closing returns to the window that opened this one; it never ends the program, even
    // when that window is one the application does not count (a child of a hidden window).
    setAttribute(Qt::WA_QuitOnClose, false);
    // closeEvent keeps the window open when this returns false. setDiscardQuestion can replace the
    // question.
    askToDiscard_ = [this](const QString& title, const QString& text) {
        return platform::askWithCaptions(this, MessageIcon::Question, title.toStdString(), text.toStdString(),
                                         kDiscardCaption, kKeepCaption);
    };

    // The toolbar buttons are created before the grid. Later siblings stack above earlier ones, so
    // at rest these buttons lie behind the grid.
    buildToolbar();
    grid_ = new ImportGrid(table_, this);
    // The filter lets eventFilter sink a risen toolbar button as soon as the pointer enters the
    // grid.
    grid_->installEventFilter(this);
    connect(grid_, &ImportGrid::hint, this, &ImportWindow::showHint);
    connect(grid_, &ImportGrid::popupsHidden, this, &ImportWindow::hidePopups);
    connect(grid_, &ImportGrid::drawn, this, &ImportWindow::卷轴使用分析);
    // The grid reports the point in its own coordinates. It is mapped to the window and clamped so
    // the popup stays reachable, then raised above the grid.
    connect(grid_, &ImportGrid::pasteMenuRequested, this, [this](QPoint at) {
        pasteMenu_->move(insideWindow(grid_->mapTo(this, at), pasteMenu_->size()));
        pasteMenu_->show();
        pasteMenu_->raise();
    });
    connect(grid_, &ImportGrid::rowMenuRequested, this, &ImportWindow::openRowStrip);
    connect(grid_, &ImportGrid::columnMenuRequested, this, &ImportWindow::openColumnStrip);

    verticalBar_ = new QScrollBar(Qt::Vertical, this);
    verticalBar_->setObjectName(QStringLiteral("卷轴上下"));
    horizontalBar_ = new QScrollBar(Qt::Horizontal, this);
    horizontalBar_->setObjectName(QStringLiteral("卷轴左右"));
    // Both bars start hidden with a maximum of 0 until 卷轴使用分析 applies the grid's rules. Any value
    // change hands both values to the grid.
    for (QScrollBar* bar : {verticalBar_, horizontalBar_}) {
        bar->setAccessibleName(bar->objectName());
        bar->setMaximum(0);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, &ImportWindow::scrolled);
    }

    说明提示_ = new QLabel(this);
    说明提示_->setObjectName(QStringLiteral("说明提示"));
    // Watched so that a click on this line copies its text into the second hint line.
    说明提示_->installEventFilter(this);
    说明提示2_ = new QLabel(this);
    说明提示2_->setObjectName(QStringLiteral("说明提示2"));
    说明提示2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* line : {说明提示_, 说明提示2_}) line->setFont(skin::captionFont(12));
    connect(&hints_, &platform::HintBinder::hint, this, &ImportWindow::showHint);

    // buildTitleStrip must run before placeAtOpening, which may hide 视窗按钮1_. The popups are built
    // last, and layout raises them anyway.
    buildTitleStrip();
    buildPopups();

    排列视窗位置_.setParent(this);
    排列视窗位置_.setObjectName(QStringLiteral("排列视窗位置"));
    // Single-shot: layout and the scroll-bar check run once more, 50 ms after it starts, using
    // whatever size the window has by then.
    排列视窗位置_.setInterval(50);
    排列视窗位置_.setSingleShot(true);
    connect(&排列视窗位置_, &QTimer::timeout, this, [this] {
        视窗底图排列();
        卷轴使用分析();
    });

    // The default size is set first, then any stored geometry. Layout and drawing follow, so they
    // see the final size.
    placeAtOpening();
    视窗底图排列();
    绘制表格();
    排列视窗位置_.start();
}

ImportWindow::~ImportWindow() {
    // The grid and its accessible table read the table and the hint binder: they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void ImportWindow::buildTitleStrip() {
    视窗按钮0_ = new SkinButton(skin::Glyph::Minimise, SkinButton::Kind::Title, this);
    视窗按钮0_->setObjectName(QStringLiteral("视窗按钮0"));
    hints_.bind(视窗按钮0_, [] { return sv("视窗 最小化"); });
    connect(视窗按钮0_, &SkinButton::clicked, this, &QWidget::showMinimized);
    视窗按钮1_ = new SkinButton(skin::Glyph::Maximise, SkinButton::Kind::Title, this);
    视窗按钮1_->setObjectName(QStringLiteral("视窗按钮1"));
    // Evaluated each time the hint is shown, so it follows whether the window is maximised at that
    // moment.
    hints_.bind(视窗按钮1_, [this] { return sv(isMaximized() ? "视窗 还原" : "视窗 最大化"); });
    connect(视窗按钮1_, &SkinButton::clicked, this, [this] {
        if (isMaximized()) showNormal();
        else showMaximized();
        视窗底图排列();
        卷轴使用分析();
    });
    关闭功能_ = new SkinButton(skin::Glyph::Close, SkinButton::Kind::Title, this);
    关闭功能_->setObjectName(QStringLiteral("关闭功能"));
    hints_.bind(关闭功能_, [] { return sv("关闭 多笔条码汇入"); });
    connect(关闭功能_, &SkinButton::clicked, this, &QWidget::close);
}

void ImportWindow::buildToolbar() {
    // Toolbar zones are in twips. A button starts just below the title strip, and placeToolbar
    // moves it to its resting or risen top afterwards.
    const auto toolbarButton = [this](const char* name, const char* caption, ToolbarZone zone) {
        auto* b = new SkinButton(SkinButton::Kind::Title, QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAccessibleName(QString::fromUtf8(name));
        b->setGeometry(toPixels(zone.left), skin::kTitleHeight, toPixels(zone.right - zone.left), kToolbarHeight);
        return b;
    };
    记忆汇入_ = toolbarButton("记忆汇入", "记忆汇入", kToolbarZones[0]);
    hints_.bind(记忆汇入_, [] { return sv("汇入 EXCEL 表中复制的资料（第一行为栏位标题）"); });
    connect(记忆汇入_, &SkinButton::clicked, this, &ImportWindow::importSpreadsheet);
    储存多笔资料_ = toolbarButton("储存多笔资料", "储存资料", kToolbarZones[1]);
    hints_.bind(储存多笔资料_, [] { return sv("储存 表格中的全部资料"); });
    connect(储存多笔资料_, &SkinButton::clicked, this, &ImportWindow::save);

    全选图_ = new SkinButton(SkinButton::Kind::Title, QStringLiteral("全部清除"), this);
    全选图_->setObjectName(QStringLiteral("全选图"));
    全选图_->setGeometry(toPixels(kClearAllLeft), 5, toPixels(kClearAllWidth), kToolbarHeight);
    hints_.bind(全选图_, [] { return sv("清除 表格中的全部资料"); });
    全选图_->setAccessibleName(QStringLiteral("清除 表格中的全部资料"));
    connect(全选图_, &SkinButton::clicked, this, &ImportWindow::clearAll);
}

void ImportWindow::buildPopups() {
    pasteMenu_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("贴上文字"), this);
    pasteMenu_->setObjectName(QStringLiteral("贴上"));
    pasteMenu_->resize(pasteMenu_->sizeHint().width() + 16, 26);
    hints_.bind(pasteMenu_, [] { return sv("贴上 复制的文字资料到目前的表格位置"); });
    pasteMenu_->setAccessibleName(QStringLiteral("贴上 复制的文字资料到目前的表格位置"));
    pasteMenu_->hide();
    connect(pasteMenu_, &SkinButton::clicked, this, &ImportWindow::pasteAtCurrentCell);

    strip_ = new QWidget(this);
    strip_->setObjectName(QStringLiteral("表格功能窗"));
    strip_->setAttribute(Qt::WA_StyledBackground, true);
    strip_->setStyleSheet(QStringLiteral("#表格功能窗 { background: white; border: 1px solid %1; }").arg(skin::kFrameBlue.name()));
    // Entry i carries Operation i + 1, matching the enum values 1 to 6 and kEntryCaptions' order.
    // showStrip finds an entry as operation - 1.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto operation = static_cast<Operation>(i + 1);
        auto* entry = new SkinButton(SkinButton::Kind::Push, toQString(kEntryCaptions[i]), strip_);
        entry->setObjectName(QStringLiteral("表功能图%1").arg(i + 1));
        // The mark is read when the hint is shown, so the same entry describes a row or a column
        // operation as the open strip requires.
        hints_.bind(entry, [this, operation] { return operationHint(stripMark_, operation); });
        connect(entry, &SkinButton::clicked, this, [this, operation] { performEntry(operation); });
        entries_[i] = entry;
    }
    strip_->hide();
}

void ImportWindow::placeAtOpening() {
    // Falls back to the primary screen, and to a height of 0 when there is no screen at all.
    // placementAtOpening and smallScreen then decide with that height.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    // The last entry under 汇入视窗大小 that readImportWindowSize can read, if any.
    const auto stored = storage::lastReadable(settings_.store().entries(), storage::keys::汇入视窗大小,
                                              storage::readImportWindowSize);
    const Placement placement = placementAtOpening(stored, screenHeight);
    resize(toPixels(kDefaultWidth), toPixels(kDefaultHeight));
    if (smallScreen(screenHeight)) 视窗按钮1_->hide();
    if (placement.geometry) {
        const Box g = *placement.geometry;
        setGeometry(toPixels(g.left), toPixels(g.top), toPixels(g.width), toPixels(g.height));
    }
    if (placement.maximised) setWindowState(Qt::WindowMaximized);
    else platform::fitOnScreens(*this);
}

// --- Layout ---

void ImportWindow::视窗底图排列() {
    const int w = width();
    const int h = height();
    const int top = skin::kTitleHeight + 4;
    const int bottom = h - skin::kHintLineHeight - 2;
    // Example: width 900 gives a grid 900 - 12 - 14 = 874 pixels wide, with the vertical bar at x
    // = 880. The floor of 1 keeps sizes positive in a tiny window.
    const int viewWidth = std::max(w - 2 * kMargin - kScrollBarThickness, 1);
    const int viewHeight = std::max(bottom - top - kScrollBarThickness, 1);
    grid_->setGeometry(kMargin, top, viewWidth, viewHeight);
    verticalBar_->setGeometry(kMargin + viewWidth, top, kScrollBarThickness, viewHeight);
    horizontalBar_->setGeometry(kMargin, top + viewHeight, viewWidth, kScrollBarThickness);
    const int hintTop = h - skin::kHintLineHeight;
    // The first hint line takes three fifths of the width and the second the rest, less 24 pixels
    // at the right.
    说明提示_->setGeometry(10, hintTop, w * 3 / 5 - 10, skin::kHintLineHeight);
    说明提示2_->setGeometry(w * 3 / 5, hintTop, w * 2 / 5 - 24, skin::kHintLineHeight);
    // Buttons are placed leftwards from 4 pixels inside the right edge: close at w - 44, then
    // maximise, then minimise. A hidden maximise button leaves no gap.
    int right = w - 4;
    for (SkinButton* b : {关闭功能_, 视窗按钮1_, 视窗按钮0_}) {
        if (b == 视窗按钮1_ && b->isHidden()) continue;  // removed on a small screen
        right -= kTitleButtonWidth;
        b->setGeometry(right, 0, kTitleButtonWidth, skin::kTitleHeight);
    }
    // The point (-1, -1) is outside the window, so both toolbar buttons return to their rest at
    // the grid's new top.
    placeToolbar(-1, -1);
    // Stacking order: the resting toolbar buttons, then the grid above them, then both popups
    // above the grid.
    grid_->raise();
    for (QWidget* over : {static_cast<QWidget*>(pasteMenu_), strip_}) over->raise();
    update();
}

void ImportWindow::绘制表格() { grid_->绘制表格(); }

void ImportWindow::卷轴使用分析() {
    const GridScrollBars bars = grid_->scrollBars();
    const auto apply = [](QScrollBar* bar, ScrollBar rule) {
        bar->setMaximum(rule.maximum);
        bar->setVisible(rule.shown);
    };
    apply(verticalBar_, bars.vertical);
    apply(horizontalBar_, bars.horizontal);
}

// Any change to either bar sends both values, so the grid always scrolls by the pair.
void ImportWindow::scrolled() { grid_->setScroll(verticalBar_->value(), horizontalBar_->value()); }

// --- Data ---

namespace {

// The copied text. A range copied in LibreOffice is read in its own flavour, which keeps the
// line breaks and tabs inside values that its plain text turns into blanks.
std::string clipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Without clipboard data the text is empty, and the paste or import gets empty input.
    if (data == nullptr) return {};
    const QString flavour = toQString(kLibreOfficeFlavour);
    // The LibreOffice flavour is preferred over plain text whenever it is present.
    if (data->hasFormat(flavour)) {
        const QByteArray bytes = data->data(flavour);
        return textOfLibreOfficeFlavour(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    return data->text().toStdString();
}

// Holds the messages of a grid change until the grid shows that change, so that a message
// naming rows is read beside those rows.
class MessagesAfterDrawing final : public Ui {
public:
    // Only messages are held. Beeps and endProgram pass straight through.
    explicit MessagesAfterDrawing(Ui& ui) : ui_(ui) {}
    void message(MessageIcon icon, std::string_view title, std::string_view text) override {
        held_.push_back({icon, std::string(title), std::string(text)});
    }
    void beep() override { ui_.beep(); }
    void endProgram() override { ui_.endProgram(); }
    // Held messages go out in their original order and are then dropped, so a second call shows
    // nothing.
    void show() {
        for (const Held& m : held_) ui_.message(m.icon, m.title, m.text);
        held_.clear();
    }

private:
    struct Held {
        MessageIcon icon;
        std::string title, text;
    };
    Ui& ui_;
    std::vector<Held> held_;
};

}  // namespace

void ImportWindow::pasteAtCurrentCell() {
    MessagesAfterDrawing ui(ui_);
    // The result is not used. The popups are hidden and the grid redrawn either way, before any
    // message.
    table_.paste(clipboardText(), grid_->currentCell(), ui);
    hidePopups();
    绘制表格();
    ui.show();
}

void ImportWindow::importSpreadsheet() {
    grid_->hideEditor();
    hidePopups();
    MessagesAfterDrawing ui(ui_);
    // The grid is redrawn only when the text was taken. Messages show in both cases.
    if (table_.importSpreadsheet(clipboardText(), ui)) 绘制表格();
    ui.show();
}

void ImportWindow::clearAll() {
    grid_->hideEditor();
    // clearAll gets the real Ui, since its beep has no message to wait for.
    table_.clearAll(ui_);
    绘制表格();
}

void ImportWindow::save() {
    hidePopups();
    grid_->hideEditor();
    // The old mark is cleared before saving, so that afterwards only a refused cell is marked.
    grid_->mark({});
    // Opened for each save. Messages it gives through ui_ are not held back.
    storage::BarcodeRecordsFile file(dataFolder_, ui_);
    MessagesAfterDrawing ui(ui_);
    const SaveResult result = saveRows(table_, file, ui);
    绘制表格();
    // Marked after drawing, so the mark falls on the cleaned grid. The held messages follow it.
    if (result.end == SaveEnd::Refused) grid_->mark({Selection::Kind::Cell, result.refused});
    ui.show();
    if (result.end == SaveEnd::Saved) emit noticeRequested(kAddedNotice);
}

// --- The operations strip ---

void ImportWindow::openRowStrip(int row) {
    // The strip appears 60 twips to the right of the row number's left edge, level with its top.
    stripMark_ = Mark::Row;
    stripIndex_ = row;
    grid_->mark({Selection::Kind::Row, {row, 0}});
    const QRect number = grid_->rowNumberRect(row);
    showStrip(grid_->mapTo(this, QPoint(number.left() + toPixels(60), number.top())));
}

void ImportWindow::openColumnStrip(int column, QPoint at) {
    stripMark_ = Mark::Column;
    stripIndex_ = column;
    grid_->mark({Selection::Kind::Column, {0, column}});
    // Offset 60 twips up and to the left of the point the grid reported.
    showStrip(grid_->mapTo(this, at - QPoint(toPixels(60), toPixels(60))));
}

void ImportWindow::showStrip(QPoint at) {
    const std::vector<Operation> offered = offeredOperations(stripMark_, stripIndex_, table_);
    for (SkinButton* entry : entries_) entry->hide();
    // Each offered entry takes 24 + 2 pixels. Example: three entries end at y = 81, making the
    // strip 82 pixels tall.
    int y = 3;
    for (const Operation operation : offered) {
        SkinButton* entry = entries_[static_cast<std::size_t>(operation) - 1];
        entry->setGeometry(3, y, kStripWidth - 6, kEntryHeight);
        entry->setAccessibleName(toQString(operationHint(stripMark_, operation)));
        entry->show();
        y += kEntryHeight + 2;
    }
    strip_->resize(kStripWidth, y + 1);
    strip_->move(insideWindow(at, strip_->size()));
    strip_->show();
    strip_->raise();
}

// A popup is kept inside the window, so that it is never out of reach.
QPoint ImportWindow::insideWindow(QPoint at, QSize size) const {
    // Example: window 800 wide, strip 150, x 700 gives 650. In a window narrower than the popup,
    // max(..., 0) keeps clamp's bounds in order and pins the popup to 0.
    return {std::clamp(at.x(), 0, std::max(width() - size.width(), 0)),
            std::clamp(at.y(), 0, std::max(height() - size.height(), 0))};
}

void ImportWindow::performEntry(Operation operation) {
    // Whatever perform returns, the strip closes, marks go and the grid is redrawn.
    perform(table_, stripMark_, stripIndex_, operation);
    strip_->hide();
    grid_->mark({});
    绘制表格();
}

void ImportWindow::hidePopups() {
    pasteMenu_->hide();
    strip_->hide();
}

// --- Closing ---

storage::ImportWindowSize ImportWindow::sizeToStore() const {
    const bool maximised = isMaximized();
    // While maximised or minimised, the normal geometry is stored, so reopening restores the
    // unmaximised size. Any invalid rectangle falls back to the current one.
    QRect g = maximised || isMinimized() ? normalGeometry() : geometry();
    if (!g.isValid()) g = geometry();
    const int k = platform::kTwipsPerPixel;
    // Pixels become twips. The state field is kMaximisedState or 0.
    return {maximised ? storage::kMaximisedState : 0, g.x() * k, g.y() * k, g.width() * k, g.height() * k};
}

// Compared with a fresh, all-empty grid. A text in any of the 201 by 12 cells counts, shown or
// not.
bool ImportWindow::holdsUnsavedRows() const { return !(table_.grid() == CellGrid{}); }

void ImportWindow::setDiscardQuestion(platform::YesNoQuestion ask) { askToDiscard_ = std::move(ask); }

void ImportWindow::closeEvent(QCloseEvent* event) {
    // The close button, the window manager and Alt+F4 close alike. What the editor shows is
    // part of the grid; rows not yet saved go only when the user says so.
    grid_->hideEditor();
    hidePopups();
    // A grid with nothing in it closes without asking. If the user keeps the grid, nothing is
    // stored.
    if (holdsUnsavedRows() && !askToDiscard_(toQString(kDiscardTitle), toQString(kDiscardQuestion))) {
        event->ignore();
        return;
    }
    // The geometry is written only on a close that goes ahead, and closed is emitted after it.
    settings_.write(storage::keys::汇入视窗大小, storage::formatImportWindowSize(sizeToStore()));
    event->accept();
    emit closed();
}

// --- Frame ---

void ImportWindow::showHint(const QString& text) { 说明提示_->setText(text); }

bool ImportWindow::eventFilter(QObject* watched, QEvent* event) {
    // Clicking the hint line keeps its text in the second hint line.
    if (watched == 说明提示_ && event->type() == QEvent::MouseButtonRelease) 说明提示2_->setText(说明提示_->text());
    // A risen toolbar button sinks once the pointer is over the grid.
    if (watched == grid_ && event->type() == QEvent::Enter) placeToolbar(-1, -1);
    // Both checks only observe. The event still goes on to its receiver.
    return QWidget::eventFilter(watched, event);
}

void ImportWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintWindow(p, rect(), windowTitle());
    for (std::size_t i = 0; i < std::size(kToolbarZones); ++i) {
        const ToolbarZone zone = kToolbarZones[i];
        const SkinButton* b = i == 0 ? 记忆汇入_ : 储存多笔资料_;
        // Skips a risen button. For a resting one, the window paints the button's look at a top of
        // 5 pixels, since the button itself lies behind the grid.
        if (b->y() == toPixels(kToolbarRaisedTop)) continue;
        skin::paintToolbarRest(p, QRectF(toPixels(zone.left), 5, toPixels(zone.right - zone.left), kToolbarHeight), b->text());
    }
    if (!isMaximized()) {
        skin::paintResizeGrip(p, QRectF(width() - toPixels(kResizeCorner), height() - toPixels(kResizeCorner),
                                        toPixels(kResizeCorner), toPixels(kResizeCorner)));
    }
}

void ImportWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    视窗底图排列();
    卷轴使用分析();
}

void ImportWindow::placeToolbar(int x, int y) {
    const auto over = toolbarButtonAt(x, y);
    const auto place = [&](SkinButton* b, ToolbarButton which) {
        // At rest a button lies level with the grid's top, behind it.
        const int top = over == which ? toPixels(kToolbarRaisedTop) : grid_->y();
        // Moves, restacks and repaints only when the top actually changes. update lets paintEvent
        // redraw the resting look.
        if (b->y() == top) return;
        b->move(b->x(), top);
        if (over == which) b->raise();
        else b->stackUnder(grid_);
        update();
    };
    place(记忆汇入_, ToolbarButton::记忆汇入);
    place(储存多笔资料_, ToolbarButton::储存多笔资料);
}

void ImportWindow::mousePressEvent(QMouseEvent* event) {
    hidePopups();
    if (event->button() != Qt::LeftButton) return;
    // The press point is kept in twips as the starting reference for resizeAxisStep.
    resizeRemembered_ = {toTwips(event->position().x()), toTwips(event->position().y())};
    // A press in the resize corner, or on a maximised window, starts no drag.
    if (!sizing_ && !isMaximized()) drag_.press(*this, *event);
}

void ImportWindow::mouseMoveEvent(QMouseEvent* event) {
    const int x = toTwips(event->position().x());
    const int y = toTwips(event->position().y());
    if (event->buttons() == Qt::NoButton) {
        placeToolbar(x, y);
        // Resizing is offered only in the normal state, neither maximised nor minimised.
        sizing_ = windowState() == Qt::WindowNoState && inResizeCorner(x, y, toTwips(width()), toTwips(height()));
        if (sizing_) {
            setCursor(Qt::SizeFDiagCursor);
            showHint(toQString(kResizeHint));
        } else {
            unsetCursor();
            if (windowState() == Qt::WindowNoState) showHint(toQString(kMoveHint));
        }
        return;
    }
    if (!(event->buttons() & Qt::LeftButton) || isMaximized()) return;
    if (sizing_) {
        int w = toTwips(width());
        int h = toTwips(height());
        // Height is stepped before width. Each axis moves its remembered point only when
        // resizeAxisStep returns a step, which also keeps the minimum size.
        if (auto step = resizeAxisStep(y, resizeRemembered_.y(), h, kMinimumWindowHeight)) {
            h = step->length;
            resizeRemembered_.setY(step->remembered);
        }
        if (auto step = resizeAxisStep(x, resizeRemembered_.x(), w, kMinimumWindowWidth)) {
            w = step->length;
            resizeRemembered_.setX(step->remembered);
        }
        // Resizes only when the size in pixels changes; a step below one pixel does nothing.
        if (toPixels(w) != width() || toPixels(h) != height()) resize(toPixels(w), toPixels(h));
    } else {
        drag_.follow(*event);
    }
}

void ImportWindow::mouseReleaseEvent(QMouseEvent*) {
    // The scroll bars are rechecked once, after the resize drag ends.
    if (sizing_) 卷轴使用分析();
    sizing_ = false;
    drag_.release();
    unsetCursor();
}

void ImportWindow::leaveEvent(QEvent*) {
    // The pointer left the window from a risen button: it sinks back.
    placeToolbar(-1, -1);
}

void ImportWindow::wheelEvent(QWheelEvent* event) {
    if (!verticalBar_->isVisible()) return;
    // A mouse wheel usually reports 120 per notch, so one notch gives 3 steps. Scrolling up gives
    // a positive delta and lowers the value. A delta below 40 truncates to 0.
    const int steps = event->angleDelta().y() / 40;
    verticalBar_->setValue(verticalBar_->value() - steps);
}

}  // namespace kestrin::importing
