/*
 * A Qt panel that lists the picture folder's files, previews the clicked one, and either writes it
 * into one picture item of a label or deletes the file. fillList rebuilds files_ and the list
 * widget from disk. chooseName loads through the picture cache into loaded_ and sets chosen_, and
 * takePicture and deleteChosen both act on chosen_. The target is kept as label_ and item_, which
 * editsItem rechecks on each use. A document subscription closes the panel when a change to its
 * label leaves that item missing.
 */
#include "page/picture_chooser_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <algorithm>
#include <system_error>

#include "common/ui.h"
#include "platform/hint_binder.h"
#include "platform/panel_drag.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin.h"
#include "platform/skin_button.h"
#include "storage/file_system.h"

namespace kestrin::page {
namespace {

namespace skin = platform::skin;
using platform::SkinButton;
using platform::toPixels;
using platform::toQString;
using platform::toTwips;

// The chooser's layout in pixels; its size in twips follows the preview.
constexpr QRect kListPlace{16, 16, 150, 100};
// The buttons sit in one row 6 px below the list (16+100=116, then 122), with 4 px between them:
// 16+58=74 gives 78, and 78+58=136 gives 140. The preview starts 12 px right of the list's edge at
// 166.
constexpr QRect kTakePlace{16, 122, 58, 26};
constexpr QRect kDeletePlace{78, 122, 58, 26};
constexpr QRect kClosePlace{140, 122, 26, 26};
constexpr QPoint kPreviewPlace{178, 16};

}  // namespace

// folder_ is initialised from pictures_, which works because pictures_ is declared before folder_
// in the class.
PictureChooserPanel::PictureChooserPanel(document::Document& doc, document::PictureLookup pictures, Ui& ui,
                                         platform::HintBinder& hints, platform::YesNoQuestion ask, QWidget* parent)
    : QWidget(parent), doc_(doc), pictures_(std::move(pictures)), folder_(pictures_.folder), ui_(ui),
      ask_(std::move(ask)) {
    setObjectName(QStringLiteral("图片读取窗"));
    platform::dragByBackground(*this);
    setAccessibleName(QStringLiteral("图片读取窗"));
    buildControls(hints);
    // This must follow buildControls because it touches the preview and the buttons. With the
    // preview hidden, it also sets the first size, taken from the preview's corner alone and held
    // at the minimum.
    clearPreview();
    hide();
    // The lambda captures this; the destructor unsubscribes so the document never calls into a
    // destroyed panel.
    subscription_ = doc_.subscribe([this](const document::ChangedLabels& changed) { labelsChanged(changed); });
}

PictureChooserPanel::~PictureChooserPanel() { doc_.unsubscribe(subscription_); }

void PictureChooserPanel::buildControls(platform::HintBinder& hints) {
    档案清单_ = new QListWidget(this);
    档案清单_->setObjectName(QStringLiteral("档案清单"));
    档案清单_->setAccessibleName(QStringLiteral("档案清单"));
    档案清单_->setGeometry(kListPlace);
    skin::styleField(档案清单_);
    // The hint is computed each time it is asked for, so it follows the list's current count.
    hints.bind(档案清单_, [this] { return 档案清单_->count() == 0 ? kEmptyListHint : kListHint; });
    connect(档案清单_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseName(item->text()); });
    connect(档案清单_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // A file is reloaded only when it is not already the previewed one. If loading refuses the
        // file, chosen_ ends up empty and takePicture returns without any change.
        if (chosen_ != item->text()) chooseName(item->text());
        takePicture();
    });

    预览图_ = new QLabel(this);
    预览图_->setObjectName(QStringLiteral("预览图_V"));
    // The pixmap stretches to the label size that chooseName sets from the picture's twips.
    预览图_->setScaledContents(true);
    预览图_->move(kPreviewPlace);

    确定此图_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("确定"), this);
    确定此图_->setObjectName(QStringLiteral("确定此图"));
    确定此图_->setAccessibleName(QStringLiteral("确定此图"));
    确定此图_->setGeometry(kTakePlace);
    hints.bind(确定此图_, [] { return kTakePictureHint; });
    connect(确定此图_, &SkinButton::clicked, this, &PictureChooserPanel::takePicture);

    删除此图_ = new SkinButton(SkinButton::Kind::Push, QStringLiteral("删除"), this);
    删除此图_->setObjectName(QStringLiteral("删除此图"));
    删除此图_->setAccessibleName(QStringLiteral("删除此图"));
    删除此图_->setGeometry(kDeletePlace);
    hints.bind(删除此图_, [] { return kDeletePictureFileHint; });
    connect(删除此图_, &SkinButton::clicked, this, &PictureChooserPanel::deleteChosen);

    auto* close = new SkinButton(skin::Glyph::Close, SkinButton::Kind::Push, this);
    close->setObjectName(QStringLiteral("关闭窗6"));
    close->setAccessibleName(QStringLiteral("关闭 功能视窗"));
    close->setGeometry(kClosePlace);
    // This only hides the panel: label_ and item_ stay set, unlike with the private close().
    connect(close, &SkinButton::clicked, this, &QWidget::hide);
}

void PictureChooserPanel::fillList() {
    std::vector<std::string> names;
    std::error_code error;
    // An error from opening the folder, advancing, or a type check ends the scan and keeps what
    // was gathered. A missing folder gives an empty list.
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
    }
    files_ = pictureFiles(names);
    档案清单_->clear();
    for (const PictureFile& file : files_) 档案清单_->addItem(toQString(file.listed));
    // A previewed file that has left the folder loses its preview; one still present keeps it.
    if (!chosen_.isEmpty() && fileListed(chosen_) == nullptr) clearPreview();
}

void PictureChooserPanel::follow(int label, int item) {
    // When the item is missing, label_ and item_ keep their earlier values, which open then checks
    // through editsItem.
    if (!doc_.exists(label) || !doc_.label(label).pictures.contains(item)) return;
    label_ = label;
    item_ = item;
    const QString fileName = toQString(doc_.label(label).pictures.at(item).fileName);
    if (fileName.isEmpty()) return;
    const auto found = 档案清单_->findItems(fileName, Qt::MatchExactly);
    // setCurrentItem does not emit itemClicked, so following selects a name without loading its
    // preview.
    if (!found.isEmpty()) 档案清单_->setCurrentItem(found.front());
}

void PictureChooserPanel::open(int label, int item) {
    // The user may have put pictures into the folder, or taken them away, since it last opened.
    fillList();
    follow(label, item);
    if (!editsItem()) return;
    show();
    raise();
}

// The pointer points into files_ and is only good until files_ next changes (fillList, refuse,
// deleteChosen). The first entry with the name is used.
const PictureFile* PictureChooserPanel::fileListed(const QString& listed) const {
    const std::string name = listed.toStdString();
    const auto it = std::find_if(files_.begin(), files_.end(), [&name](const PictureFile& f) { return f.listed == name; });
    return it == files_.end() ? nullptr : &*it;
}

std::filesystem::path PictureChooserPanel::pathOf(const PictureFile& file) const { return folder_ / file.onDisk; }

void PictureChooserPanel::chooseName(const QString& listed) {
    const PictureFile* file = fileListed(listed);
    if (file == nullptr) return;
    chosen_ = listed;
    // The path is built from the on-disk name, so a case-sensitive folder still opens the file.
    loaded_ = platform::pictureCache().take(toQString(pathOf(*file).string()));
    // This is tested before ok(), so an oversized picture gets its own message with refusedSize.
    if (loaded_.tooLarge()) {
        refuse(tooLargePictureText(file->listed, loaded_.refusedSize.width(), loaded_.refusedSize.height()));
        return;
    }
    if (!loaded_.ok()) {
        refuse(unreadablePictureText(file->listed));
        return;
    }
    预览图_->setPixmap(QPixmap::fromImage(loaded_.image));
    预览图_->resize(toPixels(loaded_.widthTwips), toPixels(loaded_.heightTwips));
    预览图_->show();
    // This runs after show(), because sizeToPreview reads whether the preview is hidden.
    sizeToPreview();
    绘制读图窗();
    确定此图_->show();
    删除此图_->show();
}

// A file that cannot serve as a picture leaves the list, with the reason said.
void PictureChooserPanel::refuse(const std::string& message) {
    // The name is copied first because clearPreview empties chosen_.
    const std::string listed = chosen_.toStdString();
    clearPreview();
    ui_.message(MessageIcon::Warning, kPictureMessageTitle, message);
    // The file is removed from both files_ and the widget, so it stays out until the next
    // fillList.
    std::erase_if(files_, [&listed](const PictureFile& f) { return f.listed == listed; });
    for (QListWidgetItem* item : 档案清单_->findItems(toQString(listed), Qt::MatchExactly)) delete item;
}

void PictureChooserPanel::clearPreview() {
    chosen_.clear();
    loaded_ = {};
    预览图_->clear();
    预览图_->hide();
    确定此图_->hide();
    删除此图_->hide();
    // The preview is already hidden, so the window shrinks back to its empty size.
    sizeToPreview();
}

void PictureChooserPanel::sizeToPreview() {
    const bool shown = !预览图_->isHidden();
    const ChooserSize size = chooserSize(toTwips(kPreviewPlace.x()), toTwips(kPreviewPlace.y()),
                                         shown ? loaded_.widthTwips : 0, shown ? loaded_.heightTwips : 0);
    resize(toPixels(size.width), toPixels(size.height));
}

// One step of the undo: the item takes the picture at its natural size and the listed name.
void PictureChooserPanel::takePicture() {
    const PictureFile* file = fileListed(chosen_);
    // Nothing happens without a live target item, a chosen name still in files_ and a picture that
    // loaded.
    if (!editsItem() || file == nullptr || !loaded_.ok()) return;
    // The item names its file as a stored design does, and finds it the same way.
    const auto resolved = document::resolvePictureFile(pictures_, file->listed);
    if (!resolved) return;
    // Values are copied out first, so the edit lambda reads no member and no pointer into files_.
    const int item = item_;
    const std::string path = *resolved;
    const int width = loaded_.widthTwips;
    const int height = loaded_.heightTwips;
    const std::string listed = file->listed;
    doc_.endMerge();
    doc_.editLabel(label_, [&](document::Label& label) {
        document::PictureItem& picture = label.pictures.at(item);
        picture.width = width;
        picture.height = height;
        picture.fileName = listed;
        picture.path = path;
    });
    // label_ is saved because close() resets it to kNone; taken then carries the edited label.
    const int label = label_;
    close();
    emit taken(label);
}

void PictureChooserPanel::deleteChosen() {
    const PictureFile* file = fileListed(chosen_);
    if (file == nullptr) return;
    const std::string listed = file->listed;
    if (!ask_(toQString(kDeletePictureTitle), toQString(deletePictureQuestion(listed)))) return;
    const std::filesystem::path path = pathOf(*file);
    storage::FileSystem& files = storage::realFileSystem();
    // A file already gone counts as deleted; only a failed remove of an existing file keeps it
    // listed.
    if (files.exists(path) && !files.remove(path)) {
        // The file is still there: it stays in the list, and nothing says it went.
        ui_.message(MessageIcon::Warning, kPictureMessageTitle, undeletablePictureText(listed));
        return;
    }
    // The deleted file is the previewed one, so the preview goes first, and then the file leaves
    // files_ and the list just as in refuse.
    clearPreview();
    std::erase_if(files_, [&listed](const PictureFile& f) { return f.listed == listed; });
    for (QListWidgetItem* item : 档案清单_->findItems(toQString(listed), Qt::MatchExactly)) delete item;
    绘制读图窗();
    emit deleted();
}

bool PictureChooserPanel::editsItem() const {
    return doc_.exists(label_) && doc_.label(label_).pictures.contains(item_);
}

void PictureChooserPanel::labelsChanged(const document::ChangedLabels& changed) {
    // Only changes to the followed label matter. If its item is gone, the panel resets and hides
    // without emitting taken.
    if (label_ == kNone || std::find(changed.begin(), changed.end(), label_) == changed.end()) return;
    if (!editsItem()) close();
}

void PictureChooserPanel::close() {
    label_ = kNone;
    item_ = kNone;
    hide();
}

void PictureChooserPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin::paintReaderWindow(p, rect());
}

}  // namespace kestrin::page
