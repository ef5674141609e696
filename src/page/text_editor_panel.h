#pragma once
// The text editor 标签修改区: the caption, font, size and style of one text item of a label,
// and the modify-all box that renames the same caption on every label of the page. It holds
// the label and item indices, never the item itself, and looks them up on every use: an undo
// or a deletion may take the item away while the editor is open, and then the editor closes.

#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

#include "common/surface.h"
#include "common/ui.h"
#include "document/document.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kestrin::platform {
class HintBinder;
}  // namespace kestrin::platform

namespace kestrin::page {

class ColourSwatch;

// The caption box takes what a text item can show in one line.
constexpr int kCaptionMaxCharacters = 35;

class TextEditorPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNone = -1;

    TextEditorPanel(document::Document& doc, Ui& ui, platform::HintBinder& hints, QWidget* parent = nullptr);
    ~TextEditorPanel() override;

    // Makes the editor act on text item `item` of label `label`, filled from it, without
    // showing it. Does nothing when the item does not exist.
    void follow(int label, int item);
    // follow(), then shown in front with the focus in the caption box and modify-all cleared.
    void open(int label, int item);
    int labelIndex() const { return label_; }
    int itemIndex() const { return item_; }

    QLineEdit* captionBox() const { return 标签输入_; }
    QComboBox* fontList() const { return 字型_; }
    QComboBox* sizeList() const { return 文字大小_; }
    QCheckBox* styleBox(int which) const;  // 0 bold, 1 italic, 2 underline
    QLineEdit* modifyAllBox() const { return 全部修改_; }
    QPushButton* confirmButton() const { return 确定修改_; }
    // The tick picture beside style box `which`: in place while the box is ticked, out of
    // sight (at the editor's right edge) while it is clear; a click on it toggles the box.
    QAbstractButton* tickPicture(int which) const;
    QAbstractButton* colourPicture() const { return 颜色图_; }
    ColourSwatch* colourSwatch() const { return 选色_; }

    // The record columns' captions as the settings name them now, for the field insert menu.
    using ColumnCaptions = std::function<document::RecordFields()>;
    void setColumnCaptions(ColumnCaptions captions) { captions_ = std::move(captions); }
    QPushButton* fieldButton() const { return 插入栏位_; }
    QMenu* fieldMenu() const { return 栏位选单_; }

    // The palette picked a colour for the text: the edited item takes it (one undo step).
    void takeColour(Rgb colour);

signals:
    // 颜色图 or 选色: the palette opens in text colour mode with its corner at this point of
    // the editor's parent.
    void colourRequested(QPoint topLeftInParent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls(platform::HintBinder& hints);
    QCheckBox* buildStyleBox(platform::HintBinder& hints, int which);
    QWidget* buildColourControls(platform::HintBinder& hints);
    void placeTicks();
    bool editsItem() const;
    void editItem(const std::function<void(document::TextItem&)>& change, std::string_view mergeKey = {});
    void labelsChanged(const document::ChangedLabels& changed);
    void fill(const document::TextItem& item);
    void modifyAll();
    void close();
    void fillFieldMenu();

    document::Document& doc_;
    Ui& ui_;
    int subscription_ = 0;
    bool editing_ = false;  // the editor's own edit is being announced
    int label_ = kNone;
    int item_ = kNone;

    QLineEdit* 标签输入_ = nullptr;
    QComboBox* 字型_ = nullptr;
    QComboBox* 文字大小_ = nullptr;
    QCheckBox* 粗体_ = nullptr;
    QCheckBox* 斜体_ = nullptr;
    QCheckBox* 底线_ = nullptr;
    std::array<QAbstractButton*, 3> tickPictures_{};  // 粗体图, 斜体图, 底线图
    QAbstractButton* 颜色图_ = nullptr;
    ColourSwatch* 选色_ = nullptr;
    QPushButton* 插入栏位_ = nullptr;
    QMenu* 栏位选单_ = nullptr;
    ColumnCaptions captions_;
    QLineEdit* 全部修改_ = nullptr;
    QPushButton* 确定修改_ = nullptr;
};

}  // namespace kestrin::page
