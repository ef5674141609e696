#pragma once
// The picture chooser 图片读取窗: the picture files of the picture folder, a preview of the one
// clicked at its natural size, and the buttons that give it to a picture item (确定此图) or
// delete the file (删除此图). It acts on one picture item, held by its label and item indices
// and looked up on every use; when an undo or a deletion takes the item away, it closes.

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include "document/document.h"
#include "document/layout_record.h"
#include "page/picture_chooser.h"
#include "platform/picture_loader.h"
#include "platform/qt_ui.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace kestrin {
class Ui;
}
namespace kestrin::platform {
class HintBinder;
class SkinButton;
}  // namespace kestrin::platform

namespace kestrin::page {

// The picture chooser 图片读取窗 (its object name).
class PictureChooserPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNone = -1;

    // The lookup's folder is the picture folder the list shows; a chosen name is resolved in
    // it as every design's picture names are.
    PictureChooserPanel(document::Document& doc, document::PictureLookup pictures, Ui& ui, platform::HintBinder& hints,
                        platform::YesNoQuestion ask, QWidget* parent = nullptr);
    ~PictureChooserPanel() override;

    // Lists the picture files of the folder as it is now (done by every opening).
    void fillList();
    // Makes the chooser act on picture item `item` of label `label` and selects the item's
    // file in the list, without showing it. Nothing when the item does not exist.
    void follow(int label, int item);
    // follow(), then shown in front.
    void open(int label, int item);
    // Paints the background and the frame again.
    void 绘制读图窗() { update(); }

    // The user's steps, as the controls take them.
    void chooseName(const QString& listed);
    void takePicture();
    void deleteChosen();

    int labelIndex() const { return label_; }
    int itemIndex() const { return item_; }
    QListWidget* fileList() const { return 档案清单_; }
    QLabel* preview() const { return 预览图_; }
    platform::SkinButton* takeButton() const { return 确定此图_; }
    platform::SkinButton* deleteButton() const { return 删除此图_; }

signals:
    // A picture file was deleted from the folder: the program shows its "deleted" notice.
    void deleted();
    // The item of this label took the chosen picture and the chooser closed.
    void taken(int labelIndex);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls(platform::HintBinder& hints);
    bool editsItem() const;
    void labelsChanged(const document::ChangedLabels& changed);
    const PictureFile* fileListed(const QString& listed) const;
    std::filesystem::path pathOf(const PictureFile& file) const;
    void refuse(const std::string& message);
    void clearPreview();
    void sizeToPreview();
    void close();

    document::Document& doc_;
    document::PictureLookup pictures_;
    std::filesystem::path folder_;
    Ui& ui_;
    platform::YesNoQuestion ask_;
    int subscription_ = 0;
    int label_ = kNone;
    int item_ = kNone;
    std::vector<PictureFile> files_;
    QString chosen_;                  // the listed name shown in the preview
    platform::LoadedPicture loaded_;  // what the preview shows

    QListWidget* 档案清单_ = nullptr;
    QLabel* 预览图_ = nullptr;
    platform::SkinButton* 确定此图_ = nullptr;
    platform::SkinButton* 删除此图_ = nullptr;
};

}  // namespace kestrin::page
