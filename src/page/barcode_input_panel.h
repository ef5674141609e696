#pragma once
// The barcode input panel 条码输入区: the data box 条码输入 and the controls of a label's bars
// and readable characters, acting on the label whose index the panel holds. The label is looked
// up on every use, so that a label deleted while the panel or its picker is open is never
// reached. A double-click on the data box opens the barcode record picker when the records
// file exists.

#include <QLineEdit>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "print/dot_report.h"
#include "storage/settings_service.h"

class QComboBox;
class QHBoxLayout;
class QLabel;

namespace kestrin::platform {
class HintBinder;
class SkinButton;
}  // namespace kestrin::platform

namespace kestrin::page {

class ColourSwatch;
class RecordPickerPanel;
// Declared here only by name: moc reads this header and cannot parse the Chinese enumerators.
enum class PanelCheck;
enum class SymbolCheck;

// The data box: refuses what Code 39 cannot store, shows what was typed (small letters stay
// small here) and selects its whole text when it receives the focus.
class BarcodeDataBox : public QLineEdit {
    Q_OBJECT
public:
    explicit BarcodeDataBox(QWidget* parent = nullptr);

    // A Full ASCII label's box keeps small letters and signs, and they stay as typed.
    void setFullAscii(bool on) { fullAscii_ = on; }
    bool fullAscii() const { return fullAscii_; }

signals:
    void doubleClicked();
    void focusLeft();
    // Typing or a paste brought characters a barcode cannot store: they were left out.
    void refused(const QString& characters);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool fullAscii_ = false;
};

// No Q_OBJECT: moc cannot read a non-ASCII class name, and this class needs no signals of its
// own (its connections are to functions and lambdas).
//
// Every control edits the label through the document, one step of the undo per click; typing
// in the data box is one step until the box loses the focus or is cleared. The panel follows the document:
// an undo refills its controls, and the label's going closes it.
class 条码输入区 : public QWidget {
public:
    static constexpr int kNoLabel = -1;

    条码输入区(document::Document& doc, platform::HintBinder& hints, QWidget* parent = nullptr);
    ~条码输入区() override;

    // Makes the panel edit label i: fills every control from it, shows the panel and puts the
    // focus into the data box. Does nothing when label i does not exist.
    void open(int index);
    // Label i went: when the panel edits it, the panel and its picker close, and neither edits
    // any label (nor one that takes the index later) until the panel is opened again.
    void labelGone(int index);
    // The index of the label the panel edits (the rules keep it in the panel's tag), or
    // kNoLabel once that label went.
    int tag() const { return tag_; }

    // Where the panel reads the print resolution, the printer kind and the start boxes: the
    // dot line and the frame box's hint depend on them. 7.2 on a page printer until one is given.
    void setDotSettingsSource(std::function<print::DotSettings()> source);
    // Says again what the label will print: a setting it depends on changed.
    void refreshDotLine();
    // The folder that holds 记录资料: the data box's hint and the picker depend on whether
    // 记录资料/条码档.zip is there. Without a folder there is no records file.
    void setDataFolder(std::filesystem::path baseFolder);
    bool recordsFileExists() const;
    // The picker the data box opens (at the panel's top-left corner); the barcode chosen in it
    // becomes the data box's text, so the label takes it.
    void attachPicker(RecordPickerPanel& picker);

    BarcodeDataBox* dataBox() const { return 条码输入_; }
    // The line that says what the label's bars will print, in the warning colour when something
    // may keep them from scanning; the warnings are its hover hint.
    QLabel* dotLine() const { return dotLine_; }
    // The background swatch 选底色: a click opens the palette for the label's background.
    ColourSwatch* backgroundSwatch() const { return 选底色_; }
    // The palette picked a background: the edited label takes it (one undo step).
    void takeBackground(Rgb colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls(platform::HintBinder& hints);
    QHBoxLayout* buildDataRow(platform::HintBinder& hints);
    platform::SkinButton* buildSerialStep(platform::HintBinder& hints, int button);
    void openPicker();
    QHBoxLayout* buildVariantRow();
    QHBoxLayout* buildAdjustRow(platform::HintBinder& hints);
    platform::SkinButton* buildCheck(platform::HintBinder& hints, PanelCheck box);
    QHBoxLayout* buildSymbolRow(platform::HintBinder& hints);
    platform::SkinButton* buildSymbolCheck(platform::HintBinder& hints, SymbolCheck box);
    QComboBox* buildSizeList();
    QLabel* buildDotLine(platform::HintBinder& hints);
    // Applies the change to the edited label as one edit of the document (or part of the open
    // one with the same merge key); nothing when the label is gone.
    void editLabel(const std::function<void(document::Label&)>& change, std::string_view mergeKey = {});
    void takeData(const QString& text);
    // The data box takes a whole new text (a +1/−1 step, a recalled record): one undo step.
    void replaceData(const QString& text);
    void labelsChanged(const document::ChangedLabels& changed);
    void fill(const document::Label& label);

    document::Document& doc_;
    int subscription_ = 0;
    bool editing_ = false;  // the panel's own edit is being announced
    bool replacing_ = false;  // the data box's text is being replaced whole
    int tag_ = kNoLabel;
    std::function<print::DotSettings()> dotSettings_ = [] {
        return print::DotSettings{storage::kDefaultPrintResolution, storage::PrinterKind::Page, {}};
    };
    std::string dotHint_;
    std::optional<std::filesystem::path> dataFolder_;
    RecordPickerPanel* picker_ = nullptr;
    // The record a barcode chosen in the record picker came from, while the box takes it.
    std::optional<document::RecordFields> pickedRecord_;
    std::string serialHint_;

    BarcodeDataBox* 条码输入_ = nullptr;
    std::array<platform::SkinButton*, 4> 格式设定_{};
    std::array<platform::SkinButton*, 4> checks_{};  // in the order of kPanelChecks
    std::array<platform::SkinButton*, 3> symbolChecks_{};  // in the order of kSymbolChecks
    QComboBox* 识符字大小_ = nullptr;
    ColourSwatch* 选底色_ = nullptr;
    QLabel* dotLine_ = nullptr;
    platform::HintBinder& hints_;
};

}  // namespace kestrin::page
