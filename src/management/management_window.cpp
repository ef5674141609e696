/*
 * Runs the frameless barcode management window. The constructor builds every widget, applies the
 * stored settings and starts 读条码档, which loads the records file into tables_ and turns the display
 * rows into the lines of 条码清单 through the model. Picking a list row sets selectedDisplay_ and
 * selectedLine_, slides the tool panel in and may draw the preview. Adding, modifying, deleting
 * and reordering records go through the records file. Add, modify and delete then set
 * pendingNotice_ and restart the timer, so the list is rebuilt from the file. Layout positions are
 * kept in twips and turned into pixels only when widgets are placed.
 */
#include "management/management_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>

#include "common/ui.h"
#include "management/date_panel.h"
#include "management/floating_panel.h"
#include "management/display_panel.h"
#include "management/preview_settings_panel.h"
#include "management/record_list_print_window.h"
#include "management/record_list_view.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "storage/settings_keys.h"
#include "storage/settings_service.h"

namespace kestrin::management {

namespace skin = platform::skin;
using platform::SkinButton;
using platform::toPixels;
using platform::toQString;
using platform::toTwips;

namespace {

// The window's design, in logical pixels.
constexpr QSize kWindowSize{820, 600};
// The list's rectangle. The tool panel slides in at its lower right corner, and the preview starts
// 40 px inside its top left corner.
constexpr QRect kListPlace{12, 74, 796, 290};
constexpr QRect kInputPlace{12, 372, 796, 170};
// Pixel tops of the three input rows. Column 0 sits in row 0, columns 1 to 3 in row 1 and columns
// 4 to 6 in row 2 (kRowOf in placeInputs).
constexpr int kRowTop[] = {10, 60, 110};
constexpr int kBoxHeight = 26;
// Starting heading positions. applySettings replaces only columns 2, 3, 5 and 6 with stored
// positions, so columns 0, 1 and 4 begin at these values.
constexpr int kHeadingLefts[] = {120, 120, 4200, 8280, 120, 4200, 8280};  // twips
// Box 0's width. The 新增储存 and 修改储存 buttons are placed after it, at px(3600) + 100 and + 190
// pixels.
constexpr int kBarcodeBoxWidth = 3600;                                    // twips: 20 characters

// The list's font: a monospaced face in which a Chinese character is exactly two Latin ones wide.
constexpr const char* kListFamily = "Noto Sans Mono CJK SC";
constexpr int kListPixelSize = 14;  // 10.5 points at 96 dots per inch

// The texts shown on the status line 说明提示 through showHint. They arrive either from hints_
// bindings or from direct calls in the event handlers.
constexpr std::string_view kBackgroundHint = "说明提示：";
constexpr std::string_view kListHint = "说明提示：Ａ双击二下修改资料，Ｂ按滑鼠右键 设定显示内容";
constexpr std::string_view kHeadingHint = "说明提示：点击二下、修改标签文字、修改完成后、按下键盘[Enter] 储存";
constexpr std::string_view kBoxHint = "说明提示：Ａ点击输入要记录的资料内容、　Ｂ双击输入日期";
constexpr std::string_view kEdgeHint = "说明提示：按住滑鼠左键、拖拉调整宽度";
constexpr std::string_view kPreviewHint =
    "说明提示：Ａ滑鼠右键设定条码  Ｂ点击二下、复制到记忆中、可在其他软体上、贴上图形";
constexpr std::string_view kUpHint = "说明提示：▲往上移动调整 资料排列顺序";
constexpr std::string_view kDownHint = "说明提示：▼往下移动调整 资料排列顺序";
constexpr std::string_view kDeleteHint = "说明提示：╳删除 记录资料";
constexpr std::string_view kModifyHint = "说明提示：修改 记录资料";
constexpr std::string_view kAddHint = "说明提示：新增储存 条码记录资料";
constexpr std::string_view kStoreHint = "说明提示：修改条码 记录资料";
constexpr std::string_view kReloadHint = "说明提示：恢复预设 资料状态";
constexpr std::string_view kExportHint = "说明提示：将清单中所显示的 条码资料 转汇入Excel 中";
constexpr std::string_view kCloseHint = "说明提示：离开 关闭视窗";
// Shown when Enter in box 0 finds the typed barcode among the displayed rows.
constexpr std::string_view kExistsHint = "此条码已有记录存在！";

// The background of the box under the pointer. At most one box is lit at a time (litBox_), and
// whitenBoxes clears it.
const QColor kHoverBox{255, 212, 142};

QString captionOf(const std::string& text) { return toQString(text); }

// Every layout value is kept in twips; this converts one to pixels at the point of placing a
// widget.
int px(int twips) { return toPixels(twips); }

}  // namespace

// The build calls come first because applySettings writes into widgets they create (项目数量_, the
// panels, 说明_ and 资料_). 载入标签使用量 then needs lastColumn_ from applySettings. Starting the timer last
// means the first read happens one kLoadInterval after construction.
ManagementWindow::ManagementWindow(storage::SettingsService& settings, Ui& ui, std::filesystem::path baseFolder,
                                   Question ask, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      settings_(settings),
      ui_(ui),
      baseFolder_(std::move(baseFolder)),
      ask_(std::move(ask)),
      读条码档_(new QTimer(this)),
      功能滑出_(new QTimer(this)) {
    setObjectName(QStringLiteral("条码管理窗"));
    // Without a question function from the caller, deletions are confirmed through a message box
    // parented to this window.
    if (!ask_) ask_ = platform::messageBoxQuestion(this, MessageIcon::Question);
    setWindowTitle(QStringLiteral("Kestrin 条码管理"));
    setFixedSize(kWindowSize);
    setMouseTracking(true);
    读条码档_->setObjectName(QStringLiteral("读条码档"));
    读条码档_->setInterval(kLoadInterval);
    connect(读条码档_, &QTimer::timeout, this, &ManagementWindow::readRecords);
    功能滑出_->setObjectName(QStringLiteral("功能滑出"));
    功能滑出_->setInterval(kSlideInterval);
    connect(功能滑出_, &QTimer::timeout, this, &ManagementWindow::slideTick);
    // Every widget bound through hints_ reports its hint here, and the hint lands on the status
    // line.
    connect(&hints_, &platform::HintBinder::hint, this, &ManagementWindow::showHint);

    // The status line fills the bottom strip of the window, 12 px in from each side.
    说明提示_ = new QLabel(toQString(kBackgroundHint), this);
    说明提示_->setObjectName(QStringLiteral("说明提示"));
    说明提示_->setGeometry(12, height() - skin::kHintLineHeight, width() - 24, skin::kHintLineHeight);
    说明提示_->setFont(skin::captionFont(12));

    // Captions_ still holds its defaults during the build calls, so buildHeading and
    // buildDropDowns start with the default captions until applySettings replaces them.
    buildToolbar();
    buildList();
    buildInputArea();
    buildDropDowns();
    buildToolPanel();
    buildDisplayPanel();
    buildDatePanel();
    buildPreview();
    buildPreviewSettings();
    applySettings();
    载入标签使用量();
    // readRecords keeps retrying on each tick until the records file exists. It then stops the
    // timer itself.
    读条码档_->start();
}

// The style keeps pictures of drawn controls in the pixmap cache under keys that hold each
// widget's palette, and every window opened gets palettes of its own: the pictures of this
// window's drop-down boxes could never be used again, yet each opening would add more of them.
ManagementWindow::~ManagementWindow() { QPixmapCache::clear(); }

// --- Building -------------------------------------------------------------------------------

void ManagementWindow::buildToolbar() {
    // The title-bar close button sits 40 px from the right edge. Closing runs closeEvent, which
    // stops the load timer.
    关闭_ = new SkinButton(skin::Glyph::Close, SkinButton::Kind::Title, this);
    关闭_->setObjectName(QStringLiteral("关闭"));
    关闭_->setGeometry(width() - 40, 1, 36, 28);
    hints_.bind(关闭_, [] { return kCloseHint; });
    connect(关闭_, &SkinButton::clicked, this, &QWidget::close);

    // Toolbar push buttons all share the row at y 40, 28 px high.
    const auto button = [this](const char* name, const QString& caption, int x, int w) {
        auto* b = new SkinButton(SkinButton::Kind::Push, caption, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(x, 40, w, 28);
        return b;
    };
    恢复预设_ = button("恢复预设", QStringLiteral("重新读取"), 12, 84);
    恢复预设_->setToolTip(QStringLiteral("重新读取 记录资料"));
    hints_.bind(恢复预设_, [] { return kReloadHint; });
    connect(恢复预设_, &SkinButton::clicked, this, &ManagementWindow::startReload);

    // 查询筛选 and 指定读取 occupy the same place, and only one is shown at a time. readRecords swaps in
    // 指定读取 when a load reaches the limit, and readTargeted swaps 查询筛选 back.
    查询筛选_ = button("查询筛选", QStringLiteral("查询筛选"), 104, 84);
    connect(查询筛选_, &SkinButton::clicked, this, &ManagementWindow::filterRecords);
    指定读取_ = button("指定读取", QStringLiteral("指定读取"), 104, 84);
    指定读取_->hide();
    connect(指定读取_, &SkinButton::clicked, this, &ManagementWindow::readTargeted);

    auto* countCaption = new QLabel(QStringLiteral("项目数量"), this);
    countCaption->setGeometry(204, 40, 60, 28);
    countCaption->setFont(skin::captionFont(13));
    项目数量_ = new QComboBox(this);
    项目数量_->setObjectName(QStringLiteral("项目数量"));
    项目数量_->setAccessibleName(QStringLiteral("项目数量"));
    项目数量_->setGeometry(264, 40, 56, 28);
    // Items run from the largest column number down. applySettings selects index 6 - lastColumn_,
    // and columnCountChosen reads lastColumn_ = 6 - index. With the first item 6, index 3 is the
    // item "3".
    for (int n = storage::kLastRecordColumn; n >= storage::kLastColumnAlwaysInUse; --n) {
        项目数量_->addItem(QString::number(n));
    }
    connect(项目数量_, &QComboBox::activated, this, &ManagementWindow::columnCountChosen);

    预览开关_ = new SkinButton(SkinButton::Kind::Check, QStringLiteral("开启 条码预览"), this);
    预览开关_->setObjectName(QStringLiteral("预览开关"));
    预览开关_->setGeometry(336, 40, 130, 28);
    // The click updates previewOn_ and the caption. Storing the setting is left to the released
    // handler (storePreviewSwitch).
    connect(预览开关_, &SkinButton::clicked, this, [this] {
        日期选设窗_->hide();
        previewOn_ = 预览开关_->isChecked();
        预览开关_->setText(previewOn_ ? QStringLiteral("开启 条码预览") : QStringLiteral("关闭 条码预览"));
    });
    connect(预览开关_, &SkinButton::released, this, &ManagementWindow::storePreviewSwitch);

    转至Excel_ = button("转至Excel", QStringLiteral("转至Excel"), 620, 90);
    转至Excel_->setToolTip(QStringLiteral("资料转出Excel"));
    hints_.bind(转至Excel_, [] { return kExportHint; });
    转至Excel_->setAccessibleName(QStringLiteral("资料转出Excel"));
    connect(转至Excel_, &SkinButton::released, this, &ManagementWindow::exportToClipboard);

    清单列印_ = button("清单列印", QStringLiteral("清单列印"), 524, 90);
    清单列印_->setToolTip(QStringLiteral("以条码格式列印清单中的记录"));
    清单列印_->setAccessibleName(QStringLiteral("清单列印"));
    connect(清单列印_, &SkinButton::released, this, &ManagementWindow::openListPrint);

    多笔按钮_ = button("多笔按钮", QStringLiteral("多笔汇入"), 718, 90);
    多笔按钮_->setToolTip(QStringLiteral("多笔条码汇入"));
    多笔按钮_->setAccessibleName(QStringLiteral("多笔条码汇入"));
    // The window hides itself before asking for the import.
    connect(多笔按钮_, &SkinButton::released, this, [this] {
        hide();
        emit importRequested();
    });
}

void ManagementWindow::buildList() {
    // The model holds the finished text lines. The list only shows them and never edits them
    // (NoEditTriggers).
    model_ = new RecordListModel(this);
    条码清单_ = new QListView(this);
    条码清单_->setObjectName(QStringLiteral("条码清单"));
    条码清单_->setAccessibleName(QStringLiteral("条码清单"));
    条码清单_->setModel(model_);
    条码清单_->setGeometry(kListPlace);
    条码清单_->setUniformItemSizes(true);
    条码清单_->horizontalScrollBar()->setAccessibleName(QStringLiteral("条码清单 左右卷动"));
    条码清单_->verticalScrollBar()->setAccessibleName(QStringLiteral("条码清单 上下卷动"));
    条码清单_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    条码清单_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A monospaced face makes the space padding from management::排列历史清单 line the columns up.
    QFont font(QString::fromUtf8(kListFamily));
    font.setPixelSize(kListPixelSize);
    font.setStyleHint(QFont::Monospace);
    条码清单_->setFont(font);
    const QFontMetrics metrics(font);
    // The cell width is one digit's advance, and the row height is the font height plus 2 px.
    model_->setCell(metrics.horizontalAdvance(QLatin1Char('0')), metrics.height() + 2);
    skin::styleField(条码清单_);
    // However a row is highlighted (a click of either button, the arrow keys), it is the chosen one.
    connect(条码清单_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { selectListRow(current.isValid() ? current.row() : -1); });
    // Viewport mouse events go to listEvent through eventFilter. Mouse tracking lets plain moves
    // show the list hint.
    条码清单_->viewport()->installEventFilter(this);
    条码清单_->viewport()->setMouseTracking(true);
}

void ManagementWindow::buildInputArea() {
    资料输入区_ = new QWidget(this);
    资料输入区_->setObjectName(QStringLiteral("资料输入区"));
    资料输入区_->setGeometry(kInputPlace);
    资料输入区_->setMouseTracking(true);
    资料输入区_->installEventFilter(this);
    // Layout widths are in twips, so the input area's pixel width is converted once here.
    layout_.areaWidth = toTwips(kInputPlace.width());
    for (std::size_t k = 0; k < kColumns; ++k) {
        buildHeading(k);
        buildBox(k);
        // The default heading positions; applySettings may replace some of them afterwards.
        layout_.headingLeft[k] = kHeadingLefts[k];
    }
    // Box 0 is given its fixed barcode width before any layout is computed.
    layout_.boxWidth[0] = kBarcodeBoxWidth;
    修改标签_ = new QLineEdit(资料输入区_);
    修改标签_->setObjectName(QStringLiteral("修改标签"));
    修改标签_->setAccessibleName(QStringLiteral("修改标签"));
    // The heading editor cannot take more than kHeadingLimit characters.
    修改标签_->setMaxLength(static_cast<int>(kHeadingLimit));
    修改标签_->hide();
    修改标签_->installEventFilter(this);
    // The editor grows to fit the text plus 12 px, and it never shrinks while open.
    connect(修改标签_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int wanted = 修改标签_->fontMetrics().horizontalAdvance(text) + 12;
        if (wanted > 修改标签_->width()) 修改标签_->resize(wanted, 修改标签_->height());
    });
    buildSaveButtons();
}

void ManagementWindow::buildHeading(std::size_t k) {
    // Each heading gets this window as event filter, so a double click reaches headingEvent and
    // opens the heading editor.
    auto* heading = new QLabel(captionOf(captions_[k]), 资料输入区_);
    heading->setObjectName(QStringLiteral("说明%1").arg(k));
    heading->setFont(skin::captionFont(13, true));
    heading->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    heading->installEventFilter(this);
    hints_.bind(heading, [] { return kHeadingHint; });
    说明_[k] = heading;
}

void ManagementWindow::buildBox(std::size_t k) {
    // The visible border is a separate QFrame behind a frameless line edit; placeInputs raises the
    // box above it.
    auto* frame = new QFrame(资料输入区_);
    frame->setObjectName(QStringLiteral("框架%1").arg(k));
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(128,128,255); border-radius: 3px; }"));
    框架_[k] = frame;
    auto* box = new QLineEdit(资料输入区_);
    box->setObjectName(QStringLiteral("资料%1").arg(k));
    // The typing limit per column. fillBox may raise it temporarily for a longer stored value.
    box->setMaxLength(static_cast<int>(storage::valueLimit(static_cast<int>(k))));
    box->setFrame(false);
    box->setMouseTracking(true);
    box->installEventFilter(this);
    // Every text change runs boxChanged, which resets limits and the visibility of buttons.
    connect(box, &QLineEdit::textChanged, this, &ManagementWindow::boxChanged);
    资料_[k] = box;
}

void ManagementWindow::buildSaveButtons() {
    const auto save = [this](const char* name, const QString& caption, std::string_view hint) {
        auto* b = new SkinButton(SkinButton::Kind::Push, caption, 资料输入区_);
        b->setObjectName(QString::fromUtf8(name));
        // Both save buttons start hidden. boxChanged shows 新增储存 once boxes 0 and 1 hold text, and
        // editListRow shows 修改储存.
        b->hide();
        hints_.bind(b, [hint] { return hint; });
        return b;
    };
    新增条码_ = save("新增条码", QStringLiteral("新增储存"), kAddHint);
    新增条码_->setGeometry(px(kBarcodeBoxWidth) + 100, kRowTop[0], 84, 28);
    connect(新增条码_, &SkinButton::clicked, this, &ManagementWindow::addRecord);
    修改条码_ = save("修改条码", QStringLiteral("修改储存"), kStoreHint);
    修改条码_->setGeometry(px(kBarcodeBoxWidth) + 190, kRowTop[0], 84, 28);
    connect(修改条码_, &SkinButton::clicked, this, &ManagementWindow::storeModification);
    // Not connected to a click. Hovering it while box 0 holds text shows the preview at its corner
    // (see eventFilter).
    显示条码_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("条码预览"), 资料输入区_);
    显示条码_->setObjectName(QStringLiteral("显示条码"));
    显示条码_->setGeometry(kInputPlace.width() - 110, kRowTop[0], 96, 28);
    显示条码_->installEventFilter(this);
}

void ManagementWindow::buildDropDowns() {
    // Only columns 1 and 2 have drop-downs. showList fills them with the distinct kinds and names
    // of the shown records.
    for (std::size_t k = 1; k <= 2; ++k) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("筛选选项%1").arg(k));
        list->setAccessibleName(captionOf(captions_[k]));
        list->hide();
        skin::styleField(list);
        // Choosing an item copies it into that column's box and closes the list. The box's
        // textChanged then runs boxChanged.
        connect(list, &QListWidget::itemClicked, this, [this, k, list](QListWidgetItem* item) {
            资料_[k]->setText(item->text());
            list->hide();
        });
        筛选选项_[k] = list;
    }
}

void ManagementWindow::buildToolPanel() {
    点选功能窗_ = new FloatingPanel(this);
    点选功能窗_->setObjectName(QStringLiteral("点选功能窗"));
    点选功能窗_->resize(164, 44);
    点选功能窗_->hide();
    // A tool with Glyph::None gets a text caption; any other glyph gets a drawn icon.
    const auto tool = [this](const char* name, skin::Glyph glyph, const QString& caption, int x, std::string_view hint) {
        auto* b = glyph == skin::Glyph::None ? new SkinButton(SkinButton::Kind::Push, caption, 点选功能窗_)
                                             : new SkinButton(glyph, SkinButton::Kind::Push, 点选功能窗_);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(x, 8, 36, 28);
        hints_.bind(b, [hint] { return hint; });
        return b;
    };
    点选修上_ = tool("点选修上", skin::Glyph::Up, {}, 8, kUpHint);
    点选修下_ = tool("点选修下", skin::Glyph::Down, {}, 46, kDownHint);
    点选修改_ = tool("点选修改", skin::Glyph::None, QStringLiteral("修改"), 84, kModifyHint);
    点选删除_ = tool("点选删除", skin::Glyph::None, QStringLiteral("删除"), 122, kDeleteHint);
    connect(点选修上_, &SkinButton::clicked, this, [this] { moveSelected(true); });
    connect(点选修下_, &SkinButton::clicked, this, [this] { moveSelected(false); });
    // 修改 converts the chosen display row back to its list row and goes through editListRow, which
    // refills all seven boxes.
    connect(点选修改_, &SkinButton::clicked, this, [this] { editListRow(listRowOf(selectedDisplay_, shown())); });
    connect(点选删除_, &SkinButton::clicked, this, &ManagementWindow::deleteSelected);
    // The tools start disabled and hidden. selectListRow enables the ones toolStates allows.
    关闭点选功能();
}

void ManagementWindow::buildDisplayPanel() {
    资料显设窗_ = new DisplayPanel(this);
    connect(资料显设窗_, &DisplayPanel::checksChanged, this, &ManagementWindow::displayChecksChanged);
    connect(资料显设窗_, &DisplayPanel::closeRequested, this, &ManagementWindow::hidePanels);
}

void ManagementWindow::buildDatePanel() {
    日期选设窗_ = new DatePanel(this);
    connect(日期选设窗_, &DatePanel::closeRequested, this, &ManagementWindow::hidePanels);
}

void ManagementWindow::buildPreview() {
    预览图_ = new QLabel(this);
    预览图_->setObjectName(QStringLiteral("预览图"));
    预览图_->setAccessibleName(toQString(kPreviewHint));
    预览图_->setFrameShape(QFrame::Box);
    预览图_->hide();
    预览图_->installEventFilter(this);
    hints_.bind(预览图_, [] { return kPreviewHint; });
    // The preview's place is kept in twips, 40 px inside the list's corner, with kPreviewHeight as
    // the bar height passed to the drawing.
    previewPlace_ = {toTwips(kListPlace.x() + 40), toTwips(kListPlace.y() + 40), kPreviewHeight};
}

void ManagementWindow::buildPreviewSettings() {
    显示设定窗_ = new PreviewSettingsPanel(this);
    // The variant only changes the drawing and is not written to the settings. The characters
    // switch is stored as "1" or "0".
    connect(显示设定窗_, &PreviewSettingsPanel::variantChosen, this, [this](int variant) {
        variant_ = variant;
        条码预览();
    });
    connect(显示设定窗_, &PreviewSettingsPanel::thicknessChosen, this, &ManagementWindow::thicknessChosen);
    connect(显示设定窗_, &PreviewSettingsPanel::charactersChosen, this, [this](bool on) {
        characters_ = on;
        settings_.write(storage::keys::条码转图_字符, on ? "1" : "0");
        条码预览();
    });
    connect(显示设定窗_, &PreviewSettingsPanel::closeRequested, this, &ManagementWindow::hidePanels);
}

// --- Settings and layout --------------------------------------------------------------------

void ManagementWindow::applySettings() {
    // The stored captions, heading positions and display checks are each read through
    // storage::lastReadable with a column reader; a key that gives nothing leaves the current
    // value.
    const auto& entries = settings_.store().entries();
    namespace keys = storage::keys;
    if (const auto captions = storage::lastReadable(entries, keys::标签A, storage::readColumnCaptions)) {
        // Column 0's caption is never taken from the store; only captions 1 to 6 are copied.
        std::copy(captions->begin() + 1, captions->end(), captions_.begin() + 1);
    }
    if (const auto lefts = storage::lastReadable(entries, keys::标签_X, storage::readColumnPositions)) {
        // Only the positions of columns 2, 3, 5 and 6 are taken from the store.
        for (const std::size_t k : {2u, 3u, 5u, 6u}) layout_.headingLeft[k] = (*lefts)[k];
    }
    if (const auto checks = storage::lastReadable(entries, keys::条码勾选, storage::readColumnChecks)) checked_ = *checks;
    std::optional<int> count, characters, thickness, preview;
    // Every entry is scanned in order, so when a key appears more than once, its last value wins.
    for (const storage::SettingsEntry& e : entries) {
        const int value = storage::leadingWholeNumber(e.value);
        if (e.key == keys::标签_数量) count = value;
        if (e.key == keys::条码转图_字符) characters = value;
        if (e.key == keys::条码转图_粗细) thickness = value;
        if (e.key == keys::条码管理_预览) preview = value;
    }
    // A missing count and a stored 0 both count as not stored. addRecord then writes the count
    // after the first successful add.
    countStored_ = count.has_value() && *count != 0;
    // The column count comes from settings_.fieldCount(), not from the value read above.
    lastColumn_ = settings_.fieldCount();
    项目数量_->setCurrentIndex(6 - lastColumn_);
    // Characters under the bars and the preview switch are on unless a stored value reads as 0.
    // For example, "0" turns a switch off and a missing key leaves it on.
    characters_ = characters.value_or(1) != 0;
    // With no stored thickness, 2 is used; otherwise thicknessFromStored maps the stored number.
    thickness_ = thickness ? thicknessFromStored(*thickness) : 2;
    显示设定窗_->setChoices(thickness_, characters_);
    previewOn_ = preview.value_or(1) != 0;
    预览开关_->setChecked(previewOn_);
    预览开关_->setText(previewOn_ ? QStringLiteral("开启 条码预览") : QStringLiteral("关闭 条码预览"));
    资料显设窗_->setChecks(checked_);
    for (std::size_t k = 0; k < kColumns; ++k) {
        说明_[k]->setText(captionOf(captions_[k]));
        资料_[k]->setAccessibleName(captionOf(captions_[k]));
    }
    // The labels now hold the new captions. 重设标签 passes them to the display panel, and 调整输入位置
    // measures them to lay out the input area.
    重设标签();
    调整输入位置();
}

void ManagementWindow::重设标签() {
    std::array<QString, kColumns> captions;
    // The panel's captions come from the labels, so a heading just edited through
    // finishHeadingEditor reaches the panel too.
    for (std::size_t k = 0; k < kColumns; ++k) captions[k] = 说明_[k]->text();
    资料显设窗_->setCaptions(captions);
}

void ManagementWindow::调整输入位置() {
    for (std::size_t k = 0; k < kColumns; ++k) {
        // Each heading's width is its text's pixel advance plus 6 px, converted to twips before
        // the shared layout function uses it.
        layout_.headingWidth[k] = toTwips(说明_[k]->fontMetrics().horizontalAdvance(说明_[k]->text()) + 6);
    }
    // The free function computes frame and box positions from the heading positions and widths
    // into layout_. placeInputs then applies them.
    management::调整输入位置(layout_);
    placeInputs();
}

void ManagementWindow::placeInputs() {
    constexpr std::size_t kRowOf[] = {0, 1, 1, 1, 2, 2, 2};
    for (std::size_t k = 0; k < kColumns; ++k) {
        const int top = kRowTop[kRowOf[k]];
        // The heading and frame are 4 px taller than the box, and the box sits 2 px below their
        // top, so the frame shows around it.
        说明_[k]->setGeometry(px(layout_.headingLeft[k]), top, px(layout_.headingWidth[k]), kBoxHeight + 4);
        框架_[k]->setGeometry(px(layout_.frameLeft[k]), top, px(layout_.frameWidth[k]), kBoxHeight + 4);
        资料_[k]->setGeometry(px(layout_.boxLeft[k]), top + 2, px(layout_.boxWidth[k]), kBoxHeight);
        // The raise keeps the box above its frame, which was created first and covers the same
        // area.
        资料_[k]->raise();
    }
}

void ManagementWindow::载入标签使用量() {
    // The columns in use decide which headings, frames and boxes are visible. The display panel is
    // told the same columns.
    const ColumnFlags used = inUse();
    for (std::size_t k = 0; k < kColumns; ++k) {
        说明_[k]->setVisible(used[k]);
        框架_[k]->setVisible(used[k]);
        资料_[k]->setVisible(used[k]);
    }
    资料显设窗_->showColumns(used);
}

void ManagementWindow::columnCountChosen(int index) {
    日期选设窗_->hide();
    // Example: choosing the item at index 2 makes column 4 the last in use, and the count is
    // stored at once.
    lastColumn_ = 6 - index;
    settings_.write(storage::keys::标签_数量, std::to_string(lastColumn_));
    载入标签使用量();
    // boxChanged reruns because search usability depends on which columns are in use.
    boxChanged();
}

void ManagementWindow::displayChecksChanged() {
    // The list shows only checked columns, so the checks are stored and the list is rebuilt.
    checked_ = 资料显设窗_->checks();
    settings_.write(storage::keys::条码勾选, storage::formatColumnChecks(checked_));
    排列历史清单();
}

// --- Loading and the list -------------------------------------------------------------------

storage::BarcodeRecordsFile ManagementWindow::recordsFile() const { return {baseFolder_, ui_}; }

// The read itself happens at the timer's next tick, in readRecords.
void ManagementWindow::startReload() { 读条码档_->start(); }

void ManagementWindow::readRecords() {
    // Any open tool panel slides out before a load.
    slideTools(false);
    storage::BarcodeRecordsFile file = recordsFile();
    // While the file is missing, the timer keeps running and this return leaves the window
    // untouched.
    if (!file.exists()) return;  // tried again at the next tick until the file is there
    if (isVisible() && 资料_[0]->isVisible()) 资料_[0]->setFocus();
    预览图_->hide();
    查询筛选_->setEnabled(false);
    指定读取_->setEnabled(false);
    修改条码_->hide();
    新增条码_->hide();
    for (QListWidget* list : {筛选选项_[1], 筛选选项_[2]}) {
        list->hide();
        list->clear();
    }
    // Each box cleared emits textChanged, which runs boxChanged.
    clearBoxes();
    model_->clear();
    // The timer stops before the load, so no second tick starts another read.
    读条码档_->stop();
    const storage::BarcodeReadOutcome outcome = file.fullLoad(tables_);
    forgetChosenRecord();
    // When the load reaches the limit, nothing is listed. 指定读取 replaces 查询筛选 so that a subset can
    // be read by the typed values.
    if (outcome == storage::BarcodeReadOutcome::LimitReached) {
        tables_.display.clear();
        指定读取_->show();
        查询筛选_->hide();
    } else if (!tables_.display.empty()) {
        排列历史清单();
    }
    // Buttons are updated for the cleared boxes.
    boxChanged();
    // The notice is sent once per write and reset to 0: 1 after an add, 4 after a modification, 2
    // after a delete.
    if (pendingNotice_ > 0) emit noticeRequested(std::exchange(pendingNotice_, 0));
}

void ManagementWindow::排列历史清单() {
    修改条码_->hide();
    关闭点选功能();
    forgetChosenRecord();
    筛选选项_[1]->clear();
    筛选选项_[2]->clear();
    model_->clear();
    // An empty display leaves the list and both drop-downs empty.
    if (tables_.display.empty()) return;
    ListColumns columns{checked_, inUse(), captions_};
    // Captions are taken from the heading labels instead of captions_, so the header row matches
    // what the input area shows.
    for (std::size_t k = 0; k < kColumns; ++k) columns.captions[k] = 说明_[k]->text().toStdString();
    showList(management::排列历史清单(tables_.display, columns));
}

void ManagementWindow::showList(const HistoryList& list) {
    // The model gets the padded lines top to bottom: the header, then display rows from last to
    // first.
    model_->setLines(list.rows);
    for (const std::string& kind : list.kinds) 筛选选项_[1]->addItem(toQString(kind));
    for (const std::string& name : list.names) 筛选选项_[2]->addItem(toQString(name));
}

void ManagementWindow::filterRecords() {
    slideTools(false);
    model_->clear();
    // The filter always starts from the full master table, so filters never stack on one another.
    tables_.display = 查询筛选(tables_.master, boxTexts(), inUse());
    forgetChosenRecord();
    if (tables_.display.empty()) {
        修改条码_->hide();
        关闭点选功能();
        // The no-match line is not a record. tables_.display stays empty, so export and print both
        // report that nothing is shown.
        model_->setLines(QStringList{toQString(kNoMatchLine)});
        return;
    }
    排列历史清单();
}

void ManagementWindow::readTargeted() {
    storage::BarcodeRecordsFile file = recordsFile();
    if (!file.exists()) return;
    model_->clear();
    // Only the typed boxes of the columns in use are passed, as typedValues builds them.
    file.targetedRead(tables_, typedValues(boxTexts(), inUse()));
    forgetChosenRecord();
    if (!tables_.display.empty()) 排列历史清单();
    // After the targeted read, the 查询筛选 button returns in place of 指定读取.
    指定读取_->hide();
    查询筛选_->show();
}

// --- Selection and the tools ----------------------------------------------------------------

void ManagementWindow::关闭点选功能() {
    // All four tools are disabled and hidden. 预设点选功能 shows only the ones selectListRow enables
    // again.
    for (SkinButton* tool : {点选修上_, 点选修下_, 点选修改_, 点选删除_}) {
        tool->setEnabled(false);
        tool->hide();
    }
}

void ManagementWindow::预设点选功能() {
    // A tool is visible exactly when it is enabled, so this must follow the setEnabled calls.
    for (SkinButton* tool : {点选修上_, 点选修下_, 点选修改_, 点选删除_}) tool->setVisible(tool->isEnabled());
}

void ManagementWindow::forgetChosenRecord() {
    // -1 means no record is chosen. deleteSelected and moveSelected check or rely on this.
    selectedDisplay_ = -1;
    预览图_->hide();
}

void ManagementWindow::selectListRow(int listRow) {
    const QModelIndex index = model_->index(listRow);
    // A row that is not yet current is made current and this call returns. The currentChanged
    // connection then calls back with the same row, which is now current, so the work below runs
    // only once.
    if (index.isValid() && 条码清单_->currentIndex() != index) {
        条码清单_->setCurrentIndex(index);  // followed through currentChanged
        return;
    }
    日期选设窗_->hide();
    修改条码_->hide();
    关闭点选功能();
    // Row 0 is the header, and -1 stands for a click off the rows. Both, and any row past the
    // shown records, clear the choice and slide the tools out.
    if (listRow < 1 || listRow > shown()) {
        forgetChosenRecord();
        slideTools(false);
        return;
    }
    // The tool states come from the list row and the model's row count.
    const ToolStates tools = toolStates(listRow, model_->rowCount());
    点选修上_->setEnabled(tools.up);
    点选修下_->setEnabled(tools.down);
    点选修改_->setEnabled(tools.modify);
    点选删除_->setEnabled(tools.remove);
    预设点选功能();
    slideTools(true);
    // Example: with 5 shown records, list row 1 is display row 4, and list row 5 is display row 0.
    selectedDisplay_ = displayRowOf(listRow, shown());
    const BarcodeRow& record = tables_.display[static_cast<std::size_t>(selectedDisplay_)];
    // The record's line in the file. storeModification and deleteSelected act on this line.
    selectedLine_ = record.lineNumber;
    // Only the barcode box is filled on a single click; editListRow fills all seven boxes.
    fillBox(0, record.fields[0]);
    if (previewOn_) 条码预览();
}

void ManagementWindow::slideTools(bool in) {
    if (in) {
        // The panel is right-aligned to the list's right edge, 1 px inside.
        const int left = kListPlace.x() + kListPlace.width() - 点选功能窗_->width() - 1;
        // A hidden panel starts just below the list's bottom edge. A visible one keeps its height,
        // so a slide that is already under way continues from where it is.
        if (点选功能窗_->isHidden()) 点选功能窗_->move(left, kListPlace.bottom() + 1);
        点选功能窗_->move(left, 点选功能窗_->y());
        点选功能窗_->show();
        点选功能窗_->raise();
    } else if (点选功能窗_->isHidden()) {
        return;
    }
    slidingIn_ = in;
    功能滑出_->start();
}

void ManagementWindow::slideTick() {
    const int listBottom = toTwips(kListPlace.y() + kListPlace.height());
    const int top = toTwips(点选功能窗_->y());
    // Positions go to slideIn and slideOut in twips, and the result comes back in pixels. Each
    // tick moves the panel one step until step.done.
    const SlideStep step = slidingIn_ ? slideIn(top, toTwips(点选功能窗_->height()), listBottom) : slideOut(top, listBottom);
    点选功能窗_->move(点选功能窗_->x(), px(step.top));
    if (!step.done) return;
    功能滑出_->stop();
    // Only a slide-out ends with the panel hidden.
    if (!slidingIn_) 点选功能窗_->hide();
}

void ManagementWindow::editListRow(int listRow) {
    if (listRow < 1 || listRow > shown()) return;
    // Selecting first sets selectedDisplay_ for a valid row, which the lines below index.
    selectListRow(listRow);
    const BarcodeRow& record = tables_.display[static_cast<std::size_t>(selectedDisplay_)];
    for (std::size_t k = 0; k < kColumns; ++k) fillBox(k, record.fields[k]);
    // 修改储存 is shown here, and storeModification writes to the selectedLine_ just taken.
    修改条码_->show();
}

// --- Editing --------------------------------------------------------------------------------

BoxTexts ManagementWindow::boxTexts() const {
    BoxTexts texts;
    // Each box's text becomes a UTF-8 std::string, which is the form the record functions take.
    for (std::size_t k = 0; k < kColumns; ++k) texts[k] = 资料_[k]->text().toStdString();
    return texts;
}

void ManagementWindow::setBoxes(const BoxTexts& boxes) {
    for (std::size_t k = 0; k < kColumns; ++k) fillBox(k, boxes[k]);
}

// The limits are for typing: a longer value from the file (written elsewhere) is shown whole,
// so that storing a modification never cuts it short unasked.
void ManagementWindow::fillBox(std::size_t k, const std::string& text) {
    const QString value = toQString(text);
    const int limit = static_cast<int>(storage::valueLimit(static_cast<int>(k)));
    // Example: with a limit of 20, a 25-character stored value sets the limit to 25. boxChanged
    // lowers it back to 20 once the text is 20 characters or shorter.
    资料_[k]->setMaxLength(std::max<int>(limit, static_cast<int>(value.size())));
    资料_[k]->setText(value);
}

void ManagementWindow::clearBoxes() {
    // Each clear emits textChanged, so boxChanged runs once per box.
    for (QLineEdit* box : 资料_) box->clear();
}

void ManagementWindow::boxChanged() {
    // A box holding a long value from the file takes its typing limit back once it is shorter.
    for (std::size_t k = 0; k < kColumns; ++k) {
        const int limit = static_cast<int>(storage::valueLimit(static_cast<int>(k)));
        if (资料_[k]->maxLength() > limit && 资料_[k]->text().size() <= limit) 资料_[k]->setMaxLength(limit);
    }
    // Adding needs both the barcode and column 1 filled.
    新增条码_->setVisible(!资料_[0]->text().isEmpty() && !资料_[1]->text().isEmpty());
    const bool usable = searchUsable(boxTexts(), inUse());
    查询筛选_->setEnabled(usable);
    指定读取_->setEnabled(usable);
}

std::optional<storage::BarcodeColumns> ManagementWindow::cleanedBoxes() {
    BoxTexts boxes = boxTexts();
    // cleanRecord may change the texts in boxes. The boxes are refilled with them whether or not a
    // record comes back.
    std::optional<storage::BarcodeColumns> record = cleanRecord(boxes, ui_);
    setBoxes(boxes);
    return record;
}

void ManagementWindow::addRecord() {
    const std::optional<storage::BarcodeColumns> record = cleanedBoxes();
    if (!record) return;
    // A failed write has been said; the list stays as the file is.
    if (!recordsFile().append(std::span(&*record, 1))) return;
    // countStored_ takes the write's result, so a failed write of the count is tried again at the
    // next add.
    if (!countStored_) countStored_ = settings_.write(storage::keys::标签_数量, std::to_string(lastColumn_));
    pendingNotice_ = 1;
    // The reload rebuilds the list from the file and then sends notice 1.
    startReload();
}

void ManagementWindow::storeModification() {
    const std::optional<storage::BarcodeColumns> record = cleanedBoxes();
    if (!record) return;
    // The line written is the one recorded at the last selectListRow.
    if (!recordsFile().modify(selectedLine_, *record)) return;
    pendingNotice_ = 4;
    startReload();
}

void ManagementWindow::deleteSelected() {
    // Without a chosen record, or with a stale index past the shown rows, nothing happens.
    if (selectedDisplay_ < 0 || selectedDisplay_ >= shown()) return;
    const BarcodeRow& record = tables_.display[static_cast<std::size_t>(selectedDisplay_)];
    selectedLine_ = record.lineNumber;
    const QString question = QStringLiteral("确定删除【%1】条码记录").arg(toQString(record.fields[0]));
    // Nothing is removed unless the question is answered yes.
    if (!ask_(QStringLiteral("删除条码"), question)) return;
    if (!recordsFile().remove(selectedLine_)) return;
    pendingNotice_ = 2;
    startReload();
}

// The two file lines trade places through the records file, which also receives tables_.
bool ManagementWindow::移动库存位置(std::size_t a, std::size_t b) { return recordsFile().swap(tables_, a, b); }

void ManagementWindow::moveSelected(bool up) {
    // Both arrows stay disabled unless the selection below re-enables them. When no partner
    // exists, they stay off.
    点选修上_->setEnabled(false);
    点选修下_->setEnabled(false);
    const std::optional<int> partner = movePartner(selectedDisplay_, up, shown());
    if (!partner) return;
    auto& rowA = tables_.display[static_cast<std::size_t>(selectedDisplay_)];
    auto& rowB = tables_.display[static_cast<std::size_t>(*partner)];
    if (!移动库存位置(rowA.lineNumber, rowB.lineNumber)) {
        // When the file swap fails, reselecting the same row brings back its tool states.
        selectListRow(listRowOf(selectedDisplay_, shown()));
        return;
    }
    // Only the fields are swapped. Each display row keeps its line number, just as each file line
    // kept its place while the two lines traded contents.
    std::swap(rowA.fields, rowB.fields);
    model_->swapLines(listRowOf(selectedDisplay_, shown()), listRowOf(*partner, shown()));
    // The selection follows the moved record to its new row.
    selectListRow(listRowOf(*partner, shown()));
    ui_.beep();
}

// --- Export and preview ---------------------------------------------------------------------

void ManagementWindow::exportToClipboard() {
    日期选设窗_->hide();
    预览图_->hide();
    // With no displayed rows, nothing is copied.
    if (tables_.display.empty()) {
        ui_.message(MessageIcon::Warning, "载入完成 提示", "清单中查无显示资料无法将记忆载入 Excel 中");
        return;
    }
    ColumnCaptions captions;
    // The header uses the current heading labels, just as the list does.
    for (std::size_t k = 0; k < kColumns; ++k) captions[k] = 说明_[k]->text().toStdString();
    // The plain text for every reader; the HTML for spreadsheets, which would otherwise turn
    // values such as 00123, 1/2 or =A1 into numbers, dates and formulas.
    auto* copy = new QMimeData;
    copy->setText(toQString(excelText(tables_.display, checked_, captions)));
    copy->setHtml(toQString(excelHtml(tables_.display, checked_, captions)));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The clipboard takes ownership of the QMimeData.
    clipboard->setMimeData(copy);
    ui_.message(MessageIcon::Warning, "载入完成 提示",
                "完成记忆载入，请开启 Excel 程式后，在表单处点击滑鼠右键，贴上即可将完成转移");
}

void ManagementWindow::openListPrint() {
    日期选设窗_->hide();
    预览图_->hide();
    if (tables_.display.empty()) {
        ui_.message(MessageIcon::Warning, "清单列印", "清单中查无显示资料，没有可列印的记录");
        return;
    }
    // In the order the list shows them: the last display row first.
    std::vector<storage::BarcodeFields> shown;
    shown.reserve(tables_.display.size());
    for (auto row = tables_.display.rbegin(); row != tables_.display.rend(); ++row) shown.push_back(row->fields);
    auto* window = new RecordListPrintWindow(settings_, ui_, baseFolder_, std::move(shown), this);
    // The modal print window deletes itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(true);
    window->show();
}

void ManagementWindow::条码预览() {
    drawPreview();
    预览图_->show();
    预览图_->raise();
    // The settings panel is raised above the preview, so an open panel stays on top.
    显示设定窗_->raise();
}

void ManagementWindow::drawPreview() {
    // The picture's sizes and positions come back in twips, and the box's text is passed as UTF-8.
    const PreviewPicture picture =
        management::条码预览(资料_[0]->text().toStdString(), variant_, thickness_, previewPlace_.height, characters_);
    const QString upper = toQString(picture.text);
    // When the picture's text differs from box 0, the box is refilled with it. fillBox then runs
    // boxChanged through textChanged.
    if (资料_[0]->text() != upper) fillBox(0, picture.text);
    // The pixmap is at least 1×1 px, even for a picture with zero size.
    QPixmap pixmap(std::max(1, px(picture.width)), std::max(1, px(picture.height)));
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    const int top = px(picture.barTop);
    const int bottom = px(picture.barBottom);
    if (bottom >= top) {
        // Each bar is a 1 px wide black column from barTop to barBottom inclusive. No bars are
        // drawn when bottom lies above top.
        for (const int x : picture.lines) p.fillRect(px(x), top, 1, bottom - top + 1, Qt::black);
    }
    p.setFont(skin::captionFont(12));
    const QFontMetrics metrics(p.font());
    for (const PreviewCharacter& c : picture.characters) {
        // A character's y is its top, so the font's ascent is added to reach the baseline drawText
        // expects.
        p.drawText(px(c.x), px(c.y) + metrics.ascent(), toQString(c.text));
    }
    p.end();
    预览图_->setPixmap(pixmap);
    预览图_->resize(pixmap.size());
    // The label is resized to the pixmap and moved to previewPlace_.
    预览图_->move(px(previewPlace_.left), px(previewPlace_.top));
}

QPixmap ManagementWindow::previewPicture() const { return 预览图_->pixmap(); }

void ManagementWindow::showPreviewAt(int leftTwips, int topTwips) {
    // The new place is in twips and is kept for later redraws.
    previewPlace_.left = leftTwips;
    previewPlace_.top = topTwips;
    条码预览();
}

void ManagementWindow::copyPreview() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The clipboard gets the pixmap as it is currently shown.
    clipboard->setPixmap(预览图_->pixmap());
    ui_.message(MessageIcon::Information, "完成提示",
                "完成复制、可开启 Excel 等文书 或 绘图软体、选择贴上即可、注意!请勿对图形条码进行缩放以免失效");
}

void ManagementWindow::thicknessChosen(int option) {
    // The chosen option is stored before the redraw.
    settings_.write(storage::keys::条码转图_粗细, std::to_string(option));
    thickness_ = option;
    条码预览();
}

void ManagementWindow::storePreviewSwitch() {
    // The release comes before the click that follows the new state: read the box itself.
    settings_.write(storage::keys::条码管理_预览, 预览开关_->isChecked() ? "1" : "0");
}

// --- Panels ---------------------------------------------------------------------------------

void ManagementWindow::hidePanels() {
    // Closes the display panel, the preview settings panel and the date panel.
    资料显设窗_->hide();
    显示设定窗_->hide();
    日期选设窗_->hide();
}

void ManagementWindow::whitenBoxes() {
    // Called on every pointer move over the background: only a lit box is restyled.
    if (litBox_) 资料_[*std::exchange(litBox_, std::nullopt)]->setStyleSheet({});
}

void ManagementWindow::showHint(const QString& text) { 说明提示_->setText(text); }

void ManagementWindow::openDropDown(std::size_t k) {
    日期选设窗_->hide();
    // Any other open drop-down closes first, even when k has none of its own.
    for (const std::size_t other : {1u, 2u}) {
        if (other != k) 筛选选项_[other]->hide();
    }
    if (k != 1 && k != 2) return;
    QListWidget* list = 筛选选项_[k];
    // An empty drop-down is not opened.
    if (list->count() == 0) return;
    const QPoint corner = 资料输入区_->pos() + 资料_[k]->pos();
    // The list is placed under the box plus 120 twips, as wide as the box and 120 px high.
    list->setGeometry(corner.x(), corner.y() + 资料_[k]->height() + px(120), 资料_[k]->width(), 120);
    list->show();
    list->raise();
}

void ManagementWindow::openDatePanel(std::size_t k) {
    筛选选项_[1]->hide();
    筛选选项_[2]->hide();
    const QPoint corner = 资料输入区_->pos() + 资料_[k]->pos();
    // Kept inside the window when the box is near its bottom or right edge.
    const int top = std::min(corner.y() + 资料_[k]->height() + px(60), height() - 日期选设窗_->height() - 4);
    const int left = std::min(corner.x(), width() - 日期选设窗_->width() - 4);
    日期选设窗_->openFor(资料_[k], QPoint(left, top));
}


void ManagementWindow::openHeadingEditor(std::size_t k) {
    editedHeading_ = k;
    // The editor covers the heading's label exactly and starts with its whole text selected.
    修改标签_->setGeometry(说明_[k]->geometry());
    修改标签_->setText(说明_[k]->text());
    修改标签_->show();
    修改标签_->raise();
    修改标签_->setFocus();
    修改标签_->selectAll();
}

void ManagementWindow::finishHeadingEditor() {
    const std::size_t k = editedHeading_;
    // headingCaption prepares the typed text for column k.
    captions_[k] = headingCaption(修改标签_->text().toStdString(), static_cast<int>(k));
    for (std::size_t i = 0; i < kColumns; ++i) {
        // Any empty caption, not only the edited one, falls back to its default.
        if (captions_[i].empty()) captions_[i] = kDefaultCaptions[i];
        说明_[i]->setText(captionOf(captions_[i]));
        资料_[i]->setAccessibleName(captionOf(captions_[i]));
    }
    // All seven captions are written. Then the panel captions and layout are redone, because
    // heading widths may have changed.
    settings_.write(storage::keys::标签A, storage::formatColumnCaptions(captions_));
    重设标签();
    调整输入位置();
    修改标签_->hide();
}

// --- Events ---------------------------------------------------------------------------------

bool ManagementWindow::eventFilter(QObject* watched, QEvent* event) {
    // A handler that returns true consumes the event. Otherwise the base filter decides.
    if (watched == 条码清单_->viewport()) return listEvent(event) || QWidget::eventFilter(watched, event);
    if (watched == 预览图_) return previewEvent(event) || QWidget::eventFilter(watched, event);
    for (std::size_t k = 0; k < kColumns; ++k) {
        if (watched == 资料_[k]) return boxEvent(k, event) || QWidget::eventFilter(watched, event);
        if (watched == 说明_[k]) return headingEvent(k, event) || QWidget::eventFilter(watched, event);
    }
    if (watched == 修改标签_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Typed commas and double quotes never reach the heading editor.
        if (key->text() == QStringLiteral(",") || key->text() == QStringLiteral("\"")) return true;
        // Return and Enter save the heading. Clicking elsewhere only hides the editor
        // (mousePressEvent, boxMouse), and the typed text is dropped.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            finishHeadingEditor();
            return true;
        }
    }
    // Pointing at 条码预览 while box 0 holds text shows the preview at the button's top left corner.
    // The event itself is not consumed.
    if (watched == 显示条码_ && event->type() == QEvent::Enter && !资料_[0]->text().isEmpty()) {
        const QPoint corner = 资料输入区_->pos() + 显示条码_->pos();
        showPreviewAt(toTwips(corner.x()), toTwips(corner.y()));
    }
    return QWidget::eventFilter(watched, event);
}

bool ManagementWindow::boxEvent(std::size_t k, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: return boxKey(k, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            // After the press that gave the focus has placed the caret.
            QTimer::singleShot(0, 资料_[k], &QLineEdit::selectAll);
            return false;
        case QEvent::Enter:
            whitenBoxes();
            // The lit box is recorded first, so whitenBoxes can restore it when the pointer moves
            // on.
            litBox_ = k;
            资料_[k]->setStyleSheet(QStringLiteral("background: rgb(%1, %2, %3);")
                                     .arg(kHoverBox.red()).arg(kHoverBox.green()).arg(kHoverBox.blue()));
            showHint(toQString(kBoxHint));
            return false;
        // The remaining mouse events go to boxMouse; it ignores every other event type.
        default: return boxMouse(k, event);
    }
}

bool ManagementWindow::boxKey(std::size_t k, QKeyEvent* event) {
    // Any key in a box closes the drop-downs.
    筛选选项_[1]->hide();
    筛选选项_[2]->hide();
    // Commas and double quotes are swallowed in every box.
    if (event->text() == QStringLiteral(",") || event->text() == QStringLiteral("\"")) return true;
    QLineEdit* box = 资料_[k];
    const int box_ = static_cast<int>(k);
    std::optional<int> target;
    switch (event->key()) {
        case Qt::Key_Up: target = arrowTarget(box_, Arrow::Up, false, false, inUse()); break;
        case Qt::Key_Down: target = arrowTarget(box_, Arrow::Down, false, false, inUse()); break;
        case Qt::Key_Left:
            // Left leaves the box only with the caret at its start, and Right only with the caret
            // at its end. Otherwise the caret moves inside the text.
            target = arrowTarget(box_, Arrow::Left, box->cursorPosition() == 0, false, inUse());
            break;
        case Qt::Key_Right:
            target = arrowTarget(box_, Arrow::Right, false, box->cursorPosition() == box->text().size(), inUse());
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Enter in box 0 with a barcode that is already displayed selects that record's row
            // instead of moving on.
            if (k == 0) {
                const std::string barcode = box->text().toStdString();
                for (std::size_t r = 0; r < tables_.display.size(); ++r) {
                    if (tables_.display[r].fields[0] != barcode) continue;
                    // Example: with 5 shown records, display row 4 becomes list row 1.
                    selectListRow(listRowOf(static_cast<int>(r), shown()));
                    showHint(toQString(kExistsHint));
                    return true;
                }
            }
            target = enterTarget(box_, inUse());
            // Enter with nowhere to go is still consumed.
            if (!target) return true;
            break;
        }
        // Other keys go on to the line edit as usual.
        default: return false;
    }
    if (!target) return false;
    资料_[static_cast<std::size_t>(*target)]->setFocus();
    return true;
}

bool ManagementWindow::boxMouse(std::size_t k, QEvent* event) {
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress &&
        event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    QLineEdit* box = 资料_[k];
    // The pointer's x becomes twips relative to the input area, the frame of reference for layout_
    // and onSizingEdge.
    const int x = toTwips(box->x() + mouse->position().x());
    const bool onEdge = onSizingEdge(layout_, static_cast<int>(k), x);
    switch (event->type()) {
        case QEvent::MouseMove:
            if (resizing_ == k && (mouse->buttons() & Qt::LeftButton)) {
                // Widths change in steps of 60 twips. Example: a drag of 130 twips makes 2 steps,
                // moves the anchor by 120, and carries the remaining 10 into the next move.
                const int steps = (x - resizeAnchor_) / 60;
                // When resizeBox refuses, the anchor stays, so the drag still counts from the last
                // accepted width.
                if (steps != 0 && resizeBox(layout_, static_cast<int>(k), steps * 60)) {
                    resizeAnchor_ += steps * 60;
                    widthsChanged_ = true;
                    placeInputs();
                }
                return true;
            }
            box->setCursor(onEdge ? Qt::SizeHorCursor : Qt::IBeamCursor);
            showHint(toQString(onEdge ? kEdgeHint : kBoxHint));
            return false;
        case QEvent::MouseButtonPress:
            修改标签_->hide();
            // A left press on the sizing edge starts a resize and is consumed, so the caret does
            // not move.
            if (onEdge && mouse->button() == Qt::LeftButton) {
                resizing_ = k;
                resizeAnchor_ = x;
                return true;
            }
            // Other presses open the drop-down of columns 1 and 2. They are passed on so the box
            // also gets focus.
            openDropDown(k);
            return false;
        case QEvent::MouseButtonRelease:
            if (resizing_ != k) return false;
            resizing_.reset();
            // The positions are written only when some step actually changed a width.
            if (std::exchange(widthsChanged_, false)) {
                settings_.write(storage::keys::标签_X, storage::formatColumnPositions(layout_.headingLeft));
            }
            return true;
        default:
            // Only a double click reaches this case, given the types let through above, and it
            // opens the date panel.
            openDatePanel(k);
            return false;
    }
}

bool ManagementWindow::listEvent(QEvent* event) {
    const auto row = [this](const QMouseEvent* e) {
        const QModelIndex index = 条码清单_->indexAt(e->position().toPoint());
        return index.isValid() ? index.row() : -1;
    };
    switch (event->type()) {
        case QEvent::MouseMove:
            showHint(toQString(kListHint));
            return false;
        case QEvent::MouseButtonPress: {
            const auto* e = static_cast<QMouseEvent*>(event);
            // The left press selects through selectListRow. Its guard makes the currentChanged
            // call that follows harmless.
            if (e->button() == Qt::LeftButton) selectListRow(row(e));
            return false;
        }
        case QEvent::MouseButtonDblClick: {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) editListRow(row(e));
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const auto* e = static_cast<QMouseEvent*>(event);
            资料显设窗_->hide();
            显示设定窗_->hide();
            预览图_->hide();
            // The release point is taken relative to the list widget itself.
            const QPoint at = 条码清单_->viewport()->mapTo(this, e->position().toPoint()) - 条码清单_->pos();
            const auto placed = [&](QSize size) {
                // Each coordinate goes to placeAtPointer in twips, together with the list's
                // origin, the size to place and the window's size.
                return QPoint(placeAtPointer(toTwips(kListPlace.x()), toTwips(at.x()), toTwips(size.width()),
                                             toTwips(width())),
                              placeAtPointer(toTwips(kListPlace.y()), toTwips(at.y()), toTwips(size.height()),
                                             toTwips(height())));
            };
            // A left release over a chosen record with preview on draws the picture first, so its
            // size is known before it is placed at the pointer.
            if (e->button() == Qt::LeftButton && selectedDisplay_ >= 0 && previewOn_) {
                drawPreview();
                const QPoint corner = placed(预览图_->size());
                showPreviewAt(corner.x(), corner.y());
            } else if (e->button() == Qt::RightButton) {
                const QPoint corner = placed(资料显设窗_->size());
                资料显设窗_->move(px(corner.x()), px(corner.y()));
                资料显设窗_->show();
                资料显设窗_->raise();
            }
            // List events are never consumed, so the view still does its own selection and
            // scrolling.
            return false;
        }
        default: return false;
    }
}

bool ManagementWindow::headingEvent(std::size_t k, QEvent* event) {
    // Column 0's heading cannot be edited.
    if (event->type() != QEvent::MouseButtonDblClick || k == 0) return false;
    openHeadingEditor(k);
    return true;
}

bool ManagementWindow::previewEvent(QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove &&
        event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick) {
        return false;
    }
    const auto* e = static_cast<QMouseEvent*>(event);
    const int x = toTwips(e->position().x());
    const int y = toTwips(e->position().y());
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The press records what pressPreview reports for this point; the drags that follow
            // use it.
            previewDrag_ = pressPreview(x, y, toTwips(预览图_->height()));
            显示设定窗_->hide();
            return true;
        case QEvent::MouseMove:
            if (!(e->buttons() & Qt::LeftButton)) return false;
            // The picture is redrawn only when dragPreview reports a change that needs it. The
            // label always moves to the new place.
            if (dragPreview(previewPlace_, previewDrag_, x, y)) drawPreview();
            预览图_->move(px(previewPlace_.left), px(previewPlace_.top));
            return true;
        case QEvent::MouseButtonRelease:
            if (e->button() == Qt::RightButton) {
                // At the pointer, kept inside the window.
                const QPoint at = 预览图_->pos() + e->position().toPoint();
                // The settings panel opens at the pointer, moved left or up so it stays 4 px
                // inside the window.
                显示设定窗_->move(std::min(at.x(), width() - 显示设定窗_->width() - 4),
                                  std::min(at.y(), height() - 显示设定窗_->height() - 4));
                显示设定窗_->show();
                显示设定窗_->raise();
            }
            return true;
        default:
            // Only a double click reaches here, and it copies the picture to the clipboard.
            copyPreview();
            return true;
    }
}

void ManagementWindow::mousePressEvent(QMouseEvent* event) {
    // A press on the background hides the heading editor without saving its text.
    修改标签_->hide();
    drag_.press(*this, *event);
}

void ManagementWindow::mouseMoveEvent(QMouseEvent* event) {
    // While drag_ handles the move, the box highlight and hint are left as they are.
    if (drag_.follow(*event)) return;
    whitenBoxes();
    showHint(toQString(kBackgroundHint));
}

void ManagementWindow::mouseReleaseEvent(QMouseEvent*) { drag_.release(); }

void ManagementWindow::closeEvent(QCloseEvent* event) {
    // The load timer stops so that no read runs after the window closes.
    读条码档_->stop();
    emit closed();
    QWidget::closeEvent(event);
}

void ManagementWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintWindow(p, rect(), windowTitle());
    p.setPen(skin::kRestLine);
    // The input area's outline is shrunk by 1 px at the right and bottom, so the drawn lines stay
    // inside its rectangle.
    p.drawRect(kInputPlace.adjusted(0, 0, -1, -1));
}

}  // namespace kestrin::management
