#include "shell/wired_window.h"

#include <QPointer>

#include "import/import_window.h"
#include "management/management_window.h"
#include "page/add_label_window.h"
#include "page/barcode_input_panel.h"
#include "page/colour_palette_panel.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "page/picture_chooser_panel.h"
#include "page/record_picker_panel.h"
#include "page/save_format_panel.h"
#include "page/stored_formats_panel.h"
#include "page/zoom_control_widget.h"
#include "page/text_editor_panel.h"
#include "platform/panel_drag.h"
#include "platform/picture_loader.h"
#include "platform/qt_ui.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "platform/window_place.h"
#include "print/arrangement_panel.h"
#include "print/label_stock_layout.h"
#include "print/paper_panel.h"
#include "print/print_check_panel.h"
#include "print/professional_print_panel.h"
#include "settings/settings_window.h"
#include "shell/alignment_window.h"
#include "shell/main_window.h"
#include "shell/notice_window.h"
#include "shell/open_import_window.h"
#include "shell/page_keeping_window.h"
#include "shell/update_prompt_window.h"
#include "shell/keyboard_window.h"
#include "storage/file_system.h"
#include "storage/settings_keys.h"
#include "storage/settings_service.h"

namespace kestrin::shell {
namespace {

using platform::toTwips;

constexpr std::string_view kPaperButtonHint = "调整 列印纸张";
constexpr std::string_view kArrangementButtonHint = "自动排列 条码标签位置";

page::PaperSheet* buildSheet(MainWindow& window, storage::SettingsService& settings, Ui& ui) {
    auto* sheet = new page::PaperSheet(window.document(), settings, ui, window.hints(), window.paperFrame(), &window);
    sheet->setProperty("bordered", true);
    window.setProfessionalPaper(sheet);
    sheet->syncLabels();
    return sheet;
}

void wirePaper(MainWindow& window, page::PaperSheet* sheet, print::PaperPanel* paper) {
    window.setPanel(PanelSlot::纸张设定窗, paper);
    QObject::connect(&window, &MainWindow::paperPlaced, sheet, [sheet, paper](int frameWidth, int frameHeight) {
        sheet->setPaper(print::placePaper(paper->paperSize(), frameWidth, frameHeight));
    });
    QObject::connect(paper, &print::PaperPanel::paperChanged, &window, [&window] { window.纸张调整(); });
    // A new zoom gives the paper a new size: the scroll bars follow it, and the paper is scrolled
    // to keep in view what the zoom was about.
    window.setStatusControl(sheet->zoomControl());
    QObject::connect(sheet, &page::PaperSheet::zoomChanged, &window, [&window](QPoint corner) {
        window.纸张调整();
        window.scrollPaperNear(corner);
    });
    // The sheet's labels become the page's in one step, so one undo takes the whole sheet back.
    QObject::connect(paper, &print::PaperPanel::stockChosen, &window, [&window, paper] {
        const std::vector<StockLabel> places = stockLabels(*paper->stock());
        window.document().editPage([&](document::LabelPage& page) { print::layLabelsOnStock(page, places, window.printerKind()); });
        window.document().endMerge();
    });
    platform::SkinButton* button = window.toolbarButton(ToolbarButton::纸张设定);
    window.hints().bind(button, [] { return kPaperButtonHint; });
    QObject::connect(button, &platform::SkinButton::clicked, &window, [&window, paper, button] {
        window.关闭功能窗();
        paper->openAt(button->x());
    });
}

print::ArrangementPanel* buildArrangement(MainWindow& window, storage::SettingsService& settings, Ui& ui,
                                          page::PaperSheet* sheet) {
    // What the user types is stored at once and is what the simple print starts from.
    const auto write = [&settings](const std::string& value) { settings.write(storage::keys::列印排列, value); };
    auto* panel = new print::ArrangementPanel(
        window.document(), ui, window.hints(), [sheet] { return sheet->paperSize(); }, write, &window);
    panel->hide();
    if (const auto& texts = settings.arrangement()) panel->loadStored(storage::formatPrintArrangement(*texts));
    window.setPanel(PanelSlot::自动排列窗, panel);
    platform::SkinButton* button = window.toolbarButton(ToolbarButton::条码排列钮);
    window.hints().bind(button, [] { return kArrangementButtonHint; });
    QObject::connect(button, &platform::SkinButton::clicked, &window, [&window, panel, button] {
        window.关闭功能窗();
        panel->openBeside(button->x());
    });
    return panel;
}

void wireSheetSignals(MainWindow& window, page::PaperSheet* sheet) {
    using page::PaperSheet;
    page::条码输入区* input = window.barcodeInputPanel();
    QObject::connect(sheet, &PaperSheet::labelDoubleClicked, &window, [&window, sheet](int i) {
        if (page::LabelPicture* picture = sheet->labelPicture(i)) window.openBarcodeInputFor(*picture);
    });
    QObject::connect(sheet, &PaperSheet::labelPressed, &window, [&window] {
        window.hidePanels({PanelSlot::色彩选项, PanelSlot::条码储存窗, PanelSlot::条码输入区, PanelSlot::条码读取窗,
                           PanelSlot::标签修改区, PanelSlot::图片读取窗, PanelSlot::条码载入窗});
    });
    QObject::connect(sheet, &PaperSheet::labelResizing, &window,
                     [&window] { window.hidePanels({PanelSlot::条码输入区, PanelSlot::列印数量窗}); });
    QObject::connect(sheet, &PaperSheet::labelDeleted, &window, [&window, input](int i) {
        window.hidePanels({PanelSlot::条码储存窗, PanelSlot::条码输入区, PanelSlot::标签修改区, PanelSlot::条码读取窗});
        input->labelGone(i);
    });
    QObject::connect(sheet, &PaperSheet::itemPressed, &window, [&window](int, document::ItemKind kind) {
        window.hidePanels({PanelSlot::色彩选项, PanelSlot::条码输入区});
        window.hidePanels({kind == document::ItemKind::Picture ? PanelSlot::标签修改区 : PanelSlot::图片读取窗});
    });
    QObject::connect(sheet, &PaperSheet::itemDeleted, &window, [&window](int index) {
        window.关闭功能窗();
        // Label 0's column of panels keeps its print quantity.
        if (index == document::kSimpleLabel) window.功能窗排列();
    });
    QObject::connect(sheet, &PaperSheet::paperReleased, &window, [&window] { window.关闭功能窗(); });
    // The paper covers the window's background, which alone sees the pointer leave the toolbar.
    QObject::connect(sheet, &PaperSheet::paperPointerMoved, &window, [&window] { window.lowerToolbar(); });
}

page::RecordPickerPanel* buildPicker(MainWindow& window, const storage::SettingsService& settings, Ui& ui,
                              const std::filesystem::path& dataFolder) {
    auto* picker = new page::RecordPickerPanel(dataFolder, ui, &window);
    picker->hide();
    picker->setHeadings(page::pickerHeadings(settings.store().entries()));
    QObject::connect(picker, &page::RecordPickerPanel::hintShown, &window, &MainWindow::showHint);
    page::条码输入区* input = window.barcodeInputPanel();
    input->setDataFolder(dataFolder);
    input->attachPicker(*picker);
    window.setPanel(PanelSlot::条码载入窗, picker);
    // A press on the simple view's label closes the picker; on the professional paper the
    // sheet's signals close it with the other panels.
    QObject::connect(window.labelPicture(document::kSimpleLabel), &page::LabelPicture::clicked, picker, &QWidget::hide);
    return picker;
}

// Names from designs resolve inside the picture folder only, to files that can be read.
document::PictureLookup pictureLookup(const std::filesystem::path& dataFolder) {
    return platform::pictureLookupIn(storage::picturesFolder(dataFolder));
}

void buildStoredFormats(MainWindow& window, Ui& ui, const std::filesystem::path& dataFolder, WindowParts& parts) {
    parts.savePanel = new page::SaveFormatPanel(window.document(), dataFolder, ui, window.hints(), &window);
    window.setPanel(PanelSlot::条码储存窗, parts.savePanel);
    QObject::connect(parts.savePanel, &page::SaveFormatPanel::saved, &window, [] { showNotice(Notice::完成记录); });

    parts.storedFormats = new page::StoredFormatsPanel(
        window.document(), dataFolder, ui, window.hints(), [&window] { return window.resolution(); },
        platform::messageBoxQuestion(&window, MessageIcon::Warning), &window);
    parts.storedFormats->setPictureLookup(pictureLookup(dataFolder));
    window.setPanel(PanelSlot::条码读取窗, parts.storedFormats);
    QObject::connect(parts.storedFormats, &page::StoredFormatsPanel::deleted, &window,
                     [] { showNotice(Notice::完成删除); });
    // Label 0 is the simple view's paper: laying the view out again gives the paper its new size.
    QObject::connect(parts.storedFormats, &page::StoredFormatsPanel::recalledInto, &window, [&window] {
        if (window.view() == View::Simple) window.版本切换(View::Simple);
    });
    page::PaperSheet* sheet = parts.sheet;
    page::StoredFormatsPanel* list = parts.storedFormats;
    QObject::connect(sheet, &page::PaperSheet::storedFormatsRequested, list, [&window, list](QPoint at) {
        list->open(at);
        if (window.document().selection().currentLabel == document::kSimpleLabel) window.功能窗排列();
    });
    QObject::connect(sheet, &page::PaperSheet::saveFormatRequested, parts.savePanel,
                     [&window, save = parts.savePanel](int index, QPoint at) {
                         save->openFor(index, at);
                         if (index == document::kSimpleLabel) window.功能窗排列();
                     });
    QObject::connect(sheet, &page::PaperSheet::storedFormatsForNewLabelsRequested, list,
                     &page::StoredFormatsPanel::openForNewLabels);
    // Each recall makes its labels at the add label window's corner; then the list moves down
    // below them and that corner follows it, so that the next recall goes below.
    QObject::connect(list, &page::StoredFormatsPanel::newLabelsRequested, sheet, [sheet, list] {
        const std::vector<int> made = sheet->addStoredDesign();
        if (made.empty()) return;
        const int height = sheet->labelPicture(made.back()) ? sheet->labelPicture(made.back())->height() : 0;
        platform::placeInsideHost(*list, {list->x(), list->y() + height + platform::toPixels(60)});
        page::AddLabelWindow* corner = sheet->addLabelWindow();
        corner->move(corner->x(), list->y());
    });
}

// The palette opens from the text editor's colour picture (text colour) and from the barcode
// input panel's background swatch; the panel that opened it takes the colour picked.
page::ColourPalette* buildPalette(MainWindow& window, page::TextEditorPanel* editor) {
    using page::PaletteMode;
    auto* palette = new page::ColourPalette(&window);
    window.setPanel(PanelSlot::色彩选项, palette);
    page::条码输入区* input = window.barcodeInputPanel();
    QObject::connect(editor, &page::TextEditorPanel::colourRequested, palette,
                     [palette](QPoint at) { palette->openAt(PaletteMode::TextColour, at); });
    QObject::connect(input->backgroundSwatch(), &QAbstractButton::clicked, palette, [&window, palette, input] {
        const QPoint at = input->backgroundSwatch()->mapTo(&window, QPoint(0, 0));
        const int top = page::backgroundPaletteTop(platform::toTwips(at.y()), page::kPaletteHeight,
                                                   window.sizeInTwips().height);
        palette->openAt(PaletteMode::Background, QPoint(at.x(), platform::toPixels(top)));
    });
    QObject::connect(palette, &page::ColourPalette::picked, &window, [editor, input](PaletteMode mode, Rgb colour) {
        if (mode == PaletteMode::TextColour) editor->takeColour(colour);
        else input->takeBackground(colour);
    });
    return palette;
}

// Below the label, as the text editor opens.
void openBelow(MainWindow& window, page::LabelPicture& picture, QWidget& panel) {
    const QPoint below = picture.mapTo(&window, QPoint(0, picture.height()));
    platform::placeInsideHost(panel, {below.x(), below.y() + platform::toPixels(120)});
}

page::PictureChooserPanel* buildPictureChooser(MainWindow& window, Ui& ui, const std::filesystem::path& dataFolder,
                                               page::PaperSheet* sheet) {
    auto* chooser = new page::PictureChooserPanel(window.document(), pictureLookup(dataFolder), ui, window.hints(),
                                                  platform::messageBoxQuestion(&window, MessageIcon::Question), &window);
    chooser->fillList();
    window.setPanel(PanelSlot::图片读取窗, chooser);
    QObject::connect(chooser, &page::PictureChooserPanel::deleted, &window, [] { showNotice(Notice::完成删除); });
    // Label 0's column closes the gap the chooser leaves.
    QObject::connect(chooser, &page::PictureChooserPanel::taken, &window, [&window](int label) {
        if (label == document::kSimpleLabel) window.功能窗排列();
    });
    QObject::connect(sheet, &page::PaperSheet::pictureItemDoubleClicked, chooser,
                     [&window, chooser, sheet](int label, int item) {
                         page::LabelPicture* picture = sheet->labelPicture(label);
                         if (picture == nullptr) return;
                         chooser->open(label, item);
                         openBelow(window, *picture, *chooser);
                     });
    return chooser;
}

// Label 0's items: a press opens the text editor or the picture chooser at once, in the
// simple view's column of panels.
void wireSimpleLabelItems(MainWindow& window, WindowParts& parts) {
    page::PaperSheet* sheet = parts.sheet;
    sheet->adoptSimpleLabel(window.labelPicture(document::kSimpleLabel));
    QObject::connect(sheet, &page::PaperSheet::itemPressed, &window,
                     [&window, editor = parts.textEditor, chooser = parts.pictureChooser](int label, document::ItemKind kind) {
                         if (label != document::kSimpleLabel) return;
                         const document::Selection& selection = window.document().selection();
                         if (kind == document::ItemKind::Text) editor->open(label, selection.currentText);
                         else chooser->open(label, selection.currentPicture);
                         window.功能窗排列();
                     });
}

// The text editor opens just below the label whose text item was double-clicked, in front.
page::TextEditorPanel* buildTextEditor(MainWindow& window, const storage::SettingsService& settings, Ui& ui,
                                       page::PaperSheet* sheet) {
    auto* editor = new page::TextEditorPanel(window.document(), ui, window.hints(), &window);
    editor->setColumnCaptions([&settings] { return settings.columnCaptions().value_or(storage::kDefaultColumnCaptions); });
    editor->hide();
    window.setPanel(PanelSlot::标签修改区, editor);
    QObject::connect(sheet, &page::PaperSheet::itemPressed, editor, [editor, &window](int label, document::ItemKind kind) {
        if (kind == document::ItemKind::Text) editor->follow(label, window.document().selection().currentText);
    });
    QObject::connect(sheet, &page::PaperSheet::textItemDoubleClicked, editor, [editor, sheet, &window](int label, int item) {
        page::LabelPicture* picture = sheet->labelPicture(label);
        if (picture == nullptr) return;
        editor->open(label, item);
        openBelow(window, *picture, *editor);
    });
    return editor;
}

// 系统按钮 opens a new settings window; the main window hides until it closes. The window shows
// the update option read at start, the one in force until the next start.
void wireSettingsWindow(MainWindow& window, storage::SettingsService& settings, Ui& ui) {
    const int updateOptionAtStart = settings.updateCheck();
    platform::SkinButton* button = window.toolbarButton(ToolbarButton::系统按钮);
    window.hints().bind(button, [] { return std::string_view("系统功能设定"); });
    QObject::connect(button, &platform::SkinButton::clicked, &window, [&window, &settings, &ui, updateOptionAtStart] {
        auto* settingsWindow = new settings::SettingsWindow(
            settings, ui, updateOptionAtStart, [&window] { return window.openPrintDestination(); },
            platform::defaultPrinterName);
        settingsWindow->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(settingsWindow, &settings::SettingsWindow::closed, &window, &QWidget::show);
        // A top-level window of its own, but it cannot outlive the window whose print it uses.
        QObject::connect(&window, &QObject::destroyed, [open = QPointer<QWidget>(settingsWindow)] { delete open; });
        platform::centreOn(*settingsWindow, window);
        window.hide();
        settingsWindow->show();
    });
}

// 标签对齐按钮 opens a new alignment window; the main window hides until it closes. The chosen
// sheet is drawn on the professional view's paper.
AlignmentReference* wireAlignment(MainWindow& window, storage::SettingsService& settings, page::PaperSheet* sheet,
                                  print::PaperPanel* paper) {
    auto* reference = new AlignmentReference(settings, sheet);
    window.hints().bind(reference->handle(), [] { return kAlignmentHandleHint; });
    platform::SkinButton* button = window.toolbarButton(ToolbarButton::标签对齐按钮);
    window.hints().bind(button, [] { return kAlignmentButtonHint; });
    QObject::connect(button, &platform::SkinButton::clicked, &window, [&window, reference, paper] {
        window.关闭功能窗();
        auto* alignment = new AlignmentWindow;
        alignment->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(alignment, &AlignmentWindow::chosen, reference, &AlignmentReference::choose);
        if (const auto& stock = paper->stock()) {
            alignment->offerStock(platform::toQString(stock->brand + " " + stock->part));
            QObject::connect(alignment, &AlignmentWindow::stockChosen, reference,
                             [reference, labels = stockLabels(*stock)] { reference->showStock(labels); });
        }
        QObject::connect(alignment, &AlignmentWindow::closed, &window, &QWidget::show);
        QObject::connect(&window, &QObject::destroyed, [open = QPointer<QWidget>(alignment)] { delete open; });
        platform::centreOn(*alignment, window);
        window.hide();
        alignment->show();
    });
    return reference;
}

// 条码管理 opens a fresh management window and hides the main window until it closes. The
// record picker reads the records file again whenever it opens, and its headings follow the
// captions and the column count the management window stores.
void wireManagement(MainWindow& window, storage::SettingsService& settings, Ui& ui,
                    const std::filesystem::path& dataFolder, page::RecordPickerPanel* picker) {
    QObject::connect(window.toolbarButton(ToolbarButton::条码管理), &platform::SkinButton::clicked, &window,
                     [&window, &settings, &ui, dataFolder] {
                         window.关闭功能窗();
                         delete window.findChild<management::ManagementWindow*>(QString(), Qt::FindDirectChildrenOnly);
                         auto* manager = new management::ManagementWindow(settings, ui, dataFolder, {}, &window);
                         manager->setAttribute(Qt::WA_DeleteOnClose);
                         QObject::connect(manager, &management::ManagementWindow::closed, &window, &QWidget::show);
                         QObject::connect(manager, &management::ManagementWindow::noticeRequested, &window,
                                          [](int picture) { showNotice(static_cast<Notice>(picture)); });
                         // 多笔按钮: the management window hides itself; the import window's close
                         // brings it back and reloads its list so that the new records show.
                         QObject::connect(manager, &management::ManagementWindow::importRequested, manager,
                                          [manager, &settings, &ui, dataFolder] {
                                              importing::ImportWindow* import = openImportWindow(settings, ui, dataFolder);
                                              QObject::connect(import, &importing::ImportWindow::closed, manager, [manager] {
                                                  manager->show();
                                                  manager->startReload();
                                              });
                                          });
                         platform::centreOn(*manager, window);
                         platform::keepPlaceWhileHidden(*manager);
                         manager->show();
                         window.hide();
                     });
    const int listener = settings.subscribe([picker, &settings](std::string_view key) {
        if (key == storage::keys::标签A || key == storage::keys::标签_数量) {
            picker->setHeadings(page::pickerHeadings(settings.store().entries()));
        }
    });
    QObject::connect(picker, &QObject::destroyed, [&settings, listener] { settings.unsubscribe(listener); });
}

}  // namespace

WindowParts wireMainWindow(MainWindow& window, storage::SettingsService& settings, Ui& ui,
                           const std::filesystem::path& dataFolder) {
    WindowParts parts;
    parts.sheet = buildSheet(window, settings, ui);
    parts.sheet->setPictureLookup(pictureLookup(dataFolder));
    const auto layoutRecordsExist = [dataFolder] {
        std::error_code unreadable;
        return std::filesystem::exists(storage::layoutRecordsFilePath(dataFolder), unreadable);
    };
    parts.sheet->setLayoutRecordsCheck(layoutRecordsExist);
    wireWindowKeys(window, *parts.sheet, layoutRecordsExist);
    parts.paperPanel = new print::PaperPanel(window.hints(), &window);
    parts.paperPanel->hide();
    wirePaper(window, parts.sheet, parts.paperPanel);
    parts.arrangementPanel = buildArrangement(window, settings, ui, parts.sheet);
    wireSheetSignals(window, parts.sheet);
    parts.picker = buildPicker(window, settings, ui, dataFolder);
    buildStoredFormats(window, ui, dataFolder, parts);
    parts.textEditor = buildTextEditor(window, settings, ui, parts.sheet);
    parts.palette = buildPalette(window, parts.textEditor);
    parts.pictureChooser = buildPictureChooser(window, ui, dataFolder, parts.sheet);
    QObject::connect(parts.sheet, &page::PaperSheet::itemPressed, parts.pictureChooser,
                     [&window, chooser = parts.pictureChooser](int label, document::ItemKind kind) {
                         if (kind == document::ItemKind::Picture) chooser->follow(label, window.document().selection().currentPicture);
                     });
    wireSimpleLabelItems(window, parts);

    wireSettingsWindow(window, settings, ui);
    parts.alignment = wireAlignment(window, settings, parts.sheet, parts.paperPanel);
    // The update check follows the option read at start; a change takes effect at the next start.
    parts.updatePrompt =
        new UpdatePrompt(window, storage::recordsFolder(dataFolder), storage::makerSite(settings.store().entries()));
    if (settings.updateCheck() == 1) {
        QObject::connect(&window, &MainWindow::startedUp, parts.updatePrompt, &UpdatePrompt::start);
    }
    wireManagement(window, settings, ui, dataFolder, parts.picker);

    print::PaperPanel* paper = parts.paperPanel;
    window.setCopies([paper] { return paper->copies(); });
    QObject::connect(&window, &MainWindow::professionalPrintRequested, &window, [&window, &settings, &ui, paper] {
        print::PrintSettings job{settings.printResolution(), settings.printerKind(), paper->copies()};
        // A label sheet bought by maker and code prints on its own paper (US Letter, say), where
        // its labels were placed.
        if (paper->stock()) job.paper = stockPaper(*paper->stock());
        print::确定列印_V(window.document().page(), job, ui, [&window](Fixed4) { return window.openPrintDestination(); },
                         // A printer that takes ZPL gets the plan raw, and no job through its driver.
                         [&window, &settings, &job](const print::PrintPlan& plan) {
                             return print::checkedBeforePrint(plan, job.resolution, settings.checkBeforePrint(), &window) &&
                                    !window.sentAsZpl(plan, job.resolution);
                         });
    });
    keepPageBetweenRuns(window, settings, ui, dataFolder);
    window.纸张调整();
    return parts;
}

}  // namespace kestrin::shell
