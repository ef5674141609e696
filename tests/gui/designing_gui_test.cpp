// Designing a label in the program as main() builds it: colours through the palette, pictures
// through the picture chooser, label 0's items in the simple view, and labels recalled from a
// stored design.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "document/document.h"
#include "page/add_label_window.h"
#include "page/barcode_input_panel.h"
#include "page/colour_palette_panel.h"
#include "page/item_menu_window.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "page/picture_chooser.h"
#include "page/picture_chooser_panel.h"
#include "page/stored_formats_panel.h"
#include "page/text_editor_panel.h"
#include "platform/print_output.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "shell/notice_window.h"
#include "shell/window_geometry.h"
#include "storage/file_system.h"
#include "storage/layout_records.h"
#include "support/list_widgets.h"
#include "support/wired_program.h"

namespace kestrin::page {
namespace {

using test::clickItem;
using test::showsNotice;
using test::texts;

using document::kSimpleLabel;
using platform::toPixels;




// A message box the action is about to show: what it said, answered with a button.
struct Asked {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};
Asked answerNextQuestion(QMessageBox::StandardButton answer, const std::function<void()>& action) {
    Asked asked;
    QTimer::singleShot(0, [&asked, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        asked = {box->windowTitle(), box->text(), box->icon()};
        box->button(answer)->click();
    });
    action();
    return asked;
}

class DesigningGui : public test::WiredProgram {
protected:
    void toProfessionalView() {
        QTest::mouseClick(window.findChild<platform::SkinButton*>(QStringLiteral("版本按钮")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.view() == shell::View::Professional; }, 3000));
    }
    // A pixel of label i's picture at a point in twips.
    static QPoint at(int leftTwips, int topTwips) { return {toPixels(leftTwips) + 2, toPixels(topTwips) + 2}; }
    const document::Label& label(int i) { return window.document().label(i); }
    // Writes a picture file into 图形资料 before the program starts (its list is read then).
    void writePicture(const std::string& name, const QByteArray& bytes) {
        std::ofstream(storage::picturesFolder(base) / name, std::ios::binary) << bytes.toStdString();
    }
    QByteArray redPicture60x40() {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.setDotsPerMeterX(3780);  // 96 dpi: 900 x 600 twips by itself
        image.setDotsPerMeterY(3780);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }
    // A GIF whose header claims 50 000 x 50 000 pixels.
    static QByteArray hugeGif() {
        const unsigned char b[] = {'G', 'I', 'F', '8', '9', 'a', 0x50, 0xC3, 0x50, 0xC3, 0, 0, 0, ',', 0, 0, 0, 0,
                                   0x50, 0xC3, 0x50, 0xC3, 0, 2, 0, ';'};
        return QByteArray(reinterpret_cast<const char*>(b), sizeof b);
    }
};

// The palette opens from the text editor in text colour mode and from the input panel's
// background swatch in background mode. A release in its close zone only closes it; any other
// release gives the colour of its picture there to the item or the label, one undo step each.
TEST_F(DesigningGui, PalettePicksTextAndBackgroundColoursAndItsCornerOnlyCloses) {
    startProgram();
    window.document().editPage([](document::LabelPage& page) { page.addTextItem(kSimpleLabel, 300, 120); });
    window.document().clearUndo();
    LabelPicture* zero = window.labelPicture(kSimpleLabel);
    QTest::mouseClick(zero, Qt::LeftButton, {}, at(300, 120));
    TextEditorPanel& editor = *parts.textEditor;
    ASSERT_TRUE(editor.isVisible()) << "a text item of label 0 opens the editor at once";

    // A style box's tick picture lies on the box while it is ticked and out of sight at the
    // editor's right edge while it is clear; a click on it clears the box.
    QCheckBox& bold = *editor.styleBox(0);
    QAbstractButton& tick = *editor.tickPicture(0);
    EXPECT_EQ(tick.x(), editor.width());
    bold.click();
    EXPECT_TRUE(label(kSimpleLabel).texts.at(1).font.bold);
    EXPECT_EQ(tick.x(), bold.x());
    QTest::mouseClick(&tick, Qt::LeftButton);
    EXPECT_FALSE(bold.isChecked());
    EXPECT_FALSE(label(kSimpleLabel).texts.at(1).font.bold);
    EXPECT_EQ(tick.x(), editor.width());
    window.document().clearUndo();

    ColourPalette& palette = *parts.palette;
    QTest::mouseClick(editor.colourPicture(), Qt::LeftButton);
    ASSERT_TRUE(palette.isVisible());
    EXPECT_EQ(palette.mode(), PaletteMode::TextColour);
    EXPECT_EQ(palette.pos(), editor.colourPicture()->mapTo(&window, QPoint(0, 0)));

    // The close zone: right of 2200 twips, above 300.
    for (const QPoint corner : {QPoint(toPixels(2200) + 1, 1), QPoint(palette.width() - 2, toPixels(300) - 1)}) {
        palette.show();
        QTest::mouseClick(&palette, Qt::LeftButton, {}, corner);
        EXPECT_FALSE(palette.isVisible()) << corner.x() << "," << corner.y();
    }
    EXPECT_EQ(label(kSimpleLabel).texts.at(1).colour, kBlack);
    EXPECT_FALSE(window.document().canUndo());

    QTest::mouseClick(editor.colourSwatch(), Qt::LeftButton);
    const QPoint red(palette.width() / 12 + 3, palette.height() / 2);  // the first hue, full colour
    const Rgb picked = palette.colourAt(red);
    ASSERT_NE(picked, kBlack);
    QTest::mouseClick(&palette, Qt::LeftButton, {}, red);
    EXPECT_EQ(label(kSimpleLabel).texts.at(1).colour, picked);
    EXPECT_EQ(editor.colourSwatch()->colour(), picked);
    window.document().undo();
    EXPECT_EQ(label(kSimpleLabel).texts.at(1).colour, kBlack);
    EXPECT_EQ(editor.colourSwatch()->colour(), kBlack) << "the swatch follows the undo";

    // The background of the label the input panel edits.
    条码输入区& input = *window.barcodeInputPanel();
    input.open(kSimpleLabel);
    QTest::mouseClick(input.backgroundSwatch(), Qt::LeftButton);
    ASSERT_TRUE(palette.isVisible());
    EXPECT_EQ(palette.mode(), PaletteMode::Background);
    // At the swatch's left, unless the window's right edge would cut it.
    const int swatchLeft = input.backgroundSwatch()->mapTo(&window, QPoint(0, 0)).x();
    EXPECT_EQ(palette.x(), std::min(swatchLeft, window.width() - platform::toPixels(60) - palette.width()));
    EXPECT_LE(palette.geometry().bottom(), window.height()) << "pulled up to the window's bottom";
    const QPoint deep(palette.width() * 7 / 12 + 3, palette.height() - 3);
    const Rgb background = palette.colourAt(deep);
    QTest::mouseClick(&palette, Qt::LeftButton, {}, deep);
    EXPECT_EQ(label(kSimpleLabel).background, background);
    EXPECT_EQ(input.backgroundSwatch()->colour(), background);
    EXPECT_EQ(zero->displayList().all<DrawFill>().front().colour, background) << "label 0 redrawn";
    window.document().undo();
    EXPECT_EQ(label(kSimpleLabel).background, kWhite);
}

class PictureChooserGui : public DesigningGui {
protected:
    // Label 1 on the paper with an empty picture item, its chooser opened by a double-click.
    void openChooserOnAPictureItem() {
        toProfessionalView();
        window.document().editPage([&](document::LabelPage& page) {
            index = *page.createLabel();
            page.label(index).left = 600;
            page.label(index).top = 600;
            page.addPictureItem(index, 1200, 60);
        });
        window.document().clearUndo();
        LabelPicture* picture = parts.sheet->labelPicture(index);
        ASSERT_NE(picture, nullptr);
        QTest::mouseDClick(picture, Qt::LeftButton, {}, at(1200, 60));
        ASSERT_TRUE(chooser().isVisible());
        const QPoint below = picture->mapTo(&window, QPoint(0, picture->height()));
        EXPECT_EQ(chooser().pos(), QPoint(below.x(), below.y() + toPixels(120)));
    }
    PictureChooserPanel& chooser() { return *parts.pictureChooser; }
    const document::PictureItem& item() { return label(index).pictures.at(1); }
    int index = 0;
};

// The list shows the folder's pictures in lower case; a damaged file and a file too large to
// decode are each said once and leave the list; a good one previews at its natural size, and
// 确定此图 gives it to the item in one undoable step.
TEST_F(PictureChooserGui, ListsPicturesDropsUnreadableOnesAndGivesTheChosenOneToTheItem) {
    writePicture("Logo.BMP", redPicture60x40());
    writePicture("broken.jpg", "not a picture");
    writePicture("huge.gif", hugeGif());
    writePicture("notes.txt", "text");
    startProgram();
    openChooserOnAPictureItem();
    QListWidget& list = *chooser().fileList();
    QStringList listed = texts(list);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"broken.jpg", "huge.gif", "logo.bmp"}));
    EXPECT_FALSE(chooser().takeButton()->isVisible());

    const struct {
        QString name;
        std::string message;
    } refused[] = {{"broken.jpg", unreadablePictureText("broken.jpg")},
                   {"huge.gif", tooLargePictureText("huge.gif", 50000, 50000)}};
    for (const auto& r : refused) {
        ui.clear();
        clickItem(list, r.name);
        EXPECT_EQ(ui.messages, (std::vector<test::RecordedMessage>{{MessageIcon::Warning, "提示", r.message}}));
        EXPECT_TRUE(list.findItems(r.name, Qt::MatchExactly).isEmpty());
        EXPECT_FALSE(chooser().preview()->isVisible());
        EXPECT_FALSE(chooser().takeButton()->isVisible());
        EXPECT_FALSE(chooser().deleteButton()->isVisible());
    }

    ui.clear();
    clickItem(list, QStringLiteral("logo.bmp"));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_TRUE(chooser().preview()->isVisible());
    EXPECT_EQ(chooser().preview()->size(), QSize(60, 40)) << "its natural size";
    EXPECT_EQ(chooser().size(), QSize(toPixels(4935), toPixels(2415))) << "a small preview fits the least size";
    EXPECT_TRUE(chooser().deleteButton()->isVisible());
    QTest::mouseClick(chooser().takeButton(), Qt::LeftButton);
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_EQ(item().fileName, "logo.bmp");
    EXPECT_EQ(item().path, (storage::picturesFolder(base) / "Logo.BMP").string());
    EXPECT_EQ(QSize(item().width, item().height), QSize(900, 600));
    const auto drawn = parts.sheet->labelPicture(index)->displayList().all<DrawPicture>();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front().path, item().path);

    window.document().undo();
    EXPECT_EQ(item().fileName, "");
    EXPECT_EQ(QSize(item().width, item().height), QSize(document::kNewPictureSize, document::kNewPictureSize));
    window.document().redo();
    EXPECT_EQ(item().fileName, "logo.bmp");
}

// 删除此图 asks first: No keeps the file, the list and the preview; Yes deletes the file,
// takes it from the list and shows the deleted notice. A double-click takes a picture at once.
TEST_F(PictureChooserGui, DeletingAPictureFileAsksFirst) {
    writePicture("a.bmp", redPicture60x40());
    writePicture("b.bmp", redPicture60x40());
    startProgram();
    openChooserOnAPictureItem();
    QListWidget& list = *chooser().fileList();
    clickItem(list, QStringLiteral("a.bmp"));
    const auto file = storage::picturesFolder(base) / "a.bmp";

    const Asked no = answerNextQuestion(QMessageBox::No, [&] { QTest::mouseClick(chooser().deleteButton(), Qt::LeftButton); });
    EXPECT_EQ(no.title, QStringLiteral("删除图片"));
    EXPECT_EQ(no.text, QStringLiteral("确定删除【a.bmp】图片档案"));
    EXPECT_EQ(no.icon, QMessageBox::Question);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(chooser().preview()->isVisible());
    EXPECT_TRUE(chooser().deleteButton()->isVisible());

    answerNextQuestion(QMessageBox::Yes, [&] { QTest::mouseClick(chooser().deleteButton(), Qt::LeftButton); });
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(texts(list), QStringList{QStringLiteral("b.bmp")});
    EXPECT_FALSE(chooser().preview()->isVisible());
    EXPECT_FALSE(chooser().deleteButton()->isVisible());
    EXPECT_TRUE(showsNotice(shell::Notice::完成删除));
    EXPECT_EQ(item().fileName, "") << "deleting a file is no edit of the label";

    // A double-click comes after the press and release of its first click.
    const QPoint b = list.visualItemRect(list.findItems(QStringLiteral("b.bmp"), Qt::MatchExactly).front()).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, b);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, b);
    EXPECT_EQ(item().fileName, "b.bmp");
    EXPECT_FALSE(chooser().isVisible());
}

// Every floating panel moves with the left button held on its background, and stays open: the
// press is the panel's, not the main window's, which would close the panels in the professional
// view and start moving itself.
TEST_F(DesigningGui, FloatingPanelsAreDraggedByTheirBackground) {
    startProgram();
    toProfessionalView();
    QWidget* input = window.barcodeInputPanel();
    const std::vector<std::pair<const char*, QWidget*>> panels = {
        {"text editor", parts.textEditor},     {"picture chooser", parts.pictureChooser},
        {"add label window", parts.sheet->addLabelWindow()}, {"barcode input panel", input},
        {"stored formats list", parts.storedFormats}, {"palette", parts.palette}};
    const QPoint windowAt = window.pos();
    for (const auto& [name, panel] : panels) {
        SCOPED_TRACE(name);
        panel->move(40, 60);
        panel->show();
        panel->raise();
        const QPoint background(3, 3);
        ASSERT_EQ(panel->childAt(background), nullptr);
        const auto mouse = [panel](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), panel->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(panel, &event);
        };
        mouse(QEvent::MouseButtonPress, background, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, background + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, background + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(panel->pos(), QPoint(70, 80));
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(window.pos(), windowAt);
        panel->hide();
    }
}

// In the simple view label 0's items are edited where they are: a right release opens the item
// menu, a press on a text item opens the text editor and one on a picture item the picture
// chooser, at once, in the column of panels.
TEST_F(DesigningGui, LabelZeroItemsOpenTheirEditorsAtOnce) {
    writePicture("logo.bmp", redPicture60x40());
    startProgram();
    LabelPicture* zero = window.labelPicture(kSimpleLabel);
    ItemMenu& menu = *parts.sheet->itemMenu();
    const auto choose = [&](int entry, QPoint where) {
        QTest::mouseClick(zero, Qt::RightButton, {}, where);
        ASSERT_TRUE(menu.isVisible());
        QTest::mouseClick(menu.entry(entry), Qt::LeftButton);
        EXPECT_FALSE(menu.isVisible());
    };
    choose(0, QPoint(8, 4));
    ASSERT_EQ(label(kSimpleLabel).texts.size(), 1u);
    choose(1, QPoint(150, 4));
    ASSERT_EQ(label(kSimpleLabel).pictures.size(), 1u);
    const document::TextItem text = label(kSimpleLabel).texts.begin()->second;
    const document::PictureItem picture = label(kSimpleLabel).pictures.begin()->second;

    QTest::mouseClick(zero, Qt::LeftButton, {}, at(text.left, text.top));
    EXPECT_TRUE(parts.textEditor->isVisible());
    EXPECT_EQ(parts.textEditor->labelIndex(), kSimpleLabel);
    EXPECT_EQ(parts.textEditor->captionBox()->text(), QStringLiteral("标签"));
    EXPECT_EQ(parts.textEditor->x(), toPixels(shell::kPanelColumnLeft)) << "stacked in the column";

    QTest::mouseClick(zero, Qt::LeftButton, {}, at(picture.left, picture.top));
    EXPECT_TRUE(parts.pictureChooser->isVisible());
    EXPECT_FALSE(parts.textEditor->isVisible());
    EXPECT_EQ(parts.pictureChooser->labelIndex(), kSimpleLabel);
    EXPECT_EQ(parts.pictureChooser->x(), toPixels(shell::kPanelColumnLeft));
    // Taking a picture closes the chooser and the gap it leaves in the column.
    QWidget& quantity = *window.panel(shell::PanelSlot::列印数量窗);
    const int belowChooser = quantity.y();
    clickItem(*parts.pictureChooser->fileList(), QStringLiteral("logo.bmp"));
    QTest::mouseClick(parts.pictureChooser->takeButton(), Qt::LeftButton);
    EXPECT_EQ(label(kSimpleLabel).pictures.begin()->second.fileName, "logo.bmp");
    EXPECT_LT(quantity.y(), belowChooser);

    // A press on the bare label closes the item's editor and opens the barcode input panel.
    QTest::mouseClick(zero, Qt::LeftButton, {}, at(text.left, text.top));
    ASSERT_TRUE(parts.textEditor->isVisible());
    QTest::mouseClick(zero, Qt::LeftButton, {}, QPoint(zero->width() - 4, zero->height() - 4));
    EXPECT_FALSE(parts.textEditor->isVisible());
    EXPECT_TRUE(window.barcodeInputPanel()->isVisible());
    EXPECT_EQ(window.barcodeInputPanel()->tag(), kSimpleLabel);

    // The item under the pointer shows its delete button; deleting it closes the panels but
    // leaves the simple view its print quantity.
    QMouseEvent hover(QEvent::MouseMove, QPointF(at(text.left, text.top)), zero->mapToGlobal(QPointF(at(text.left, text.top))),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(zero, &hover);
    auto* remove = parts.sheet->itemDeleteButton(kSimpleLabel);
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(label(kSimpleLabel).texts.empty());
    EXPECT_EQ(label(kSimpleLabel).pictures.size(), 1u);
    EXPECT_FALSE(window.barcodeInputPanel()->isVisible());
    EXPECT_TRUE(window.panel(shell::PanelSlot::列印数量窗)->isVisible());
}

// The add label window's third button opens the stored formats list in its place; each recall
// makes labels from the design at the window's corner, then the list moves down below them and
// the corner with it, so that the next recall lands below. Each recall is one undo step.
TEST_F(DesigningGui, RecallIntoNewLabelsStacksThemDownThePaper) {
    writePicture("logo.bmp", redPicture60x40());
    startProgram();
    toProfessionalView();
    AddLabelWindow& add = *parts.sheet->addLabelWindow();
    QTest::mouseClick(parts.sheet, Qt::RightButton, {}, QPoint(100, 100));
    ASSERT_TRUE(add.isVisible());
    EXPECT_FALSE(add.button(2)->isVisible()) << "no stored designs yet";
    add.hide();

    const std::vector<document::LayoutRecord> design{
        {"食品", "饼干", "条码", "3000", "840", "B1", "16777215", "1", "120 120 480", "False False False 0 10", "2 0 0 0"},
        {"食品", "饼干", "标签", "净重", "120", "600", "0", "9", "Arial", "False False False", ""},
        {"食品", "饼干", "图片", "logo.bmp", "2400", "60", "450", "300", "", "", ""}};
    ASSERT_EQ(storage::LayoutRecordsFile(base, ui).saveFormat("食品", "饼干", design), storage::LayoutSaveOutcome::Saved);

    QTest::mouseClick(parts.sheet, Qt::RightButton, {}, QPoint(100, 100));
    ASSERT_TRUE(add.button(2)->isVisible());
    const QPoint corner = add.pos();
    QTest::mouseClick(add.button(2), Qt::LeftButton);
    StoredFormatsPanel& list = *parts.storedFormats;
    EXPECT_FALSE(add.isVisible());
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.pos(), corner);
    EXPECT_TRUE(list.recallsIntoNewLabels());
    clickItem(*list.kindList(), QStringLiteral("食品"));
    clickItem(*list.nameList(), QStringLiteral("饼干"));

    const QPoint paperCorner = parts.sheet->mapFrom(&window, corner);
    std::vector<int> tops;
    for (int round = 0; round < 2; ++round) {
        const int before = window.document().selection().currentLabel;
        QTest::mouseClick(list.loadButton(), Qt::LeftButton);
        const int made = window.document().selection().currentLabel;
        ASSERT_NE(made, before);
        EXPECT_EQ(label(made).data, "B1");
        EXPECT_EQ(label(made).width, 3000);
        ASSERT_EQ(label(made).texts.size(), 1u);
        ASSERT_EQ(label(made).pictures.size(), 1u);
        EXPECT_EQ(label(made).pictures.at(1).path, (storage::picturesFolder(base) / "logo.bmp").string())
            << "the paper finds the design's picture";
        EXPECT_EQ(label(made).left, platform::toTwips(paperCorner.x()));
        tops.push_back(label(made).top);
        EXPECT_TRUE(list.isVisible()) << "the list stays for the next one";
        EXPECT_EQ(list.y(), corner.y() + (round + 1) * toPixels(840 + 60));
        EXPECT_EQ(add.y(), list.y());
    }
    EXPECT_EQ(tops[1] - tops[0], toPixels(840 + 60) * platform::kTwipsPerPixel);

    const int last = window.document().selection().currentLabel;
    window.document().undo();
    EXPECT_FALSE(window.document().exists(last));
    EXPECT_EQ(window.document().page().pageLabels().size(), 1u);
}

// The box of the pixels a test picks out, in twips from the image's corner at this many twips
// per pixel; an empty box when there is none.
QRect boxOf(const QImage& image, double twipsPerPixel, const std::function<bool(QColor)>& wanted, QRect within) {
    QRect box;
    for (int y = within.top(); y <= within.bottom() && y < image.height(); ++y) {
        for (int x = within.left(); x <= within.right() && x < image.width(); ++x) {
            if (wanted(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
        }
    }
    if (box.isEmpty()) return {};
    const auto twips = [twipsPerPixel](int px) { return static_cast<int>(std::lround(px * twipsPerPixel)); };
    return {twips(box.x()), twips(box.y()), twips(box.width()), twips(box.height())};
}

bool isRed(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool isDark(QColor c) { return c.lightness() < 100; }

// A label with a text item and a picture item printed to a PDF from the window's print: on the
// rasterised page each item stands where the screen showed it, and the barcode decodes.
TEST_F(DesigningGui, APrintedDesignShowsEachItemWhereTheScreenDid) {
    writePicture("Logo.BMP", redPicture60x40());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("page.pdf"));
    startProgram();
    window.setPrintDestination([pdf, this] {
        platform::PrintDestination d;
        d.output = platform::openPdf(pdf.toStdString(), service->printResolution());
        return d;
    });
    toProfessionalView();
    int index = 0;
    window.document().editPage([&](document::LabelPage& page) {
        index = *page.createLabel();
        document::Label& label = page.label(index);
        label.left = 1440;
        label.top = 1440;
        label.width = 4800;
        label.height = 1500;
        label.data = "KV-42";
        const int text = *page.addTextItem(index, 240, 1080);
        label.texts.at(text).caption = "LOT 7";
        label.texts.at(text).font.sizePoints = 14;
        page.addPictureItem(index, 3600, 120);
    });
    LabelPicture* screen = parts.sheet->labelPicture(index);
    ASSERT_NE(screen, nullptr);
    QTest::mouseDClick(screen, Qt::LeftButton, {}, at(3600, 120));
    clickItem(*parts.pictureChooser->fileList(), QStringLiteral("logo.bmp"));
    QTest::mouseClick(parts.pictureChooser->takeButton(), Qt::LeftButton);
    ASSERT_EQ(label(index).pictures.at(1).fileName, "logo.bmp");

    QTest::mouseClick(window.toolbarButton(shell::ToolbarButton::确定列印_V), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(pdf));
    constexpr int kDpi = 192;  // 7.5 twips a pixel
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), pdf, out.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(raster.waitForFinished(60000));
    const QImage page(out.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());

    // Both pictures of the label, in twips from the label's corner.
    const double pageTwips = 1440.0 / kDpi;
    const QRect onPage(static_cast<int>(1440 / pageTwips), static_cast<int>(1440 / pageTwips),
                       static_cast<int>(4800 / pageTwips), static_cast<int>(1500 / pageTwips));
    const QImage printed = page.copy(onPage);
    const QImage shown = screen->grab().toImage();
    const QRect all(0, 0, 100000, 100000);
    const auto lowerPart = [](const QImage& image) { return QRect(0, image.height() * 1000 / 1500, image.width() / 2, image.height()); };
    const struct {
        const char* what;
        QRect screenBox, paperBox;
    } items[] = {
        {"picture", boxOf(shown, 15, isRed, all), boxOf(printed, pageTwips, isRed, all)},
        {"text", boxOf(shown, 15, isDark, lowerPart(shown)), boxOf(printed, pageTwips, isDark, lowerPart(printed))},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.what);
        ASSERT_FALSE(item.screenBox.isEmpty());
        ASSERT_FALSE(item.paperBox.isEmpty());
        // Within a screen pixel and a page pixel of each other.
        EXPECT_LE(std::abs(item.paperBox.left() - item.screenBox.left()), 30);
        EXPECT_LE(std::abs(item.paperBox.top() - item.screenBox.top()), 30);
    }
    EXPECT_NEAR(items[0].paperBox.left(), 3600, 15);
    EXPECT_NEAR(items[0].paperBox.width(), 900, 15) << "the picture at its natural size";

    const QString crop = out.filePath(QStringLiteral("label.png"));
    ASSERT_TRUE(printed.save(crop));
    QProcess decode;
    decode.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                             QStringLiteral("-Scode39.enable"), crop});
    ASSERT_TRUE(decode.waitForFinished(60000));
    EXPECT_EQ(QString::fromLatin1(decode.readAllStandardOutput()).trimmed(), QStringLiteral("KV-42"));
}

TEST_F(DesigningGui, Screenshots) {
    const QString shots = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    if (shots.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    const auto save = [&shots](QWidget& w, const char* name) {
        ASSERT_TRUE(w.grab().save(QDir(shots).filePath(QString::fromUtf8(name))));
    };
    writePicture("logo.bmp", redPicture60x40());
    {
        QImage mark(96, 48, QImage::Format_RGB32);
        mark.fill(Qt::white);
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0, 48, 166));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(4, 4, 40, 40));
        p.setBrush(QColor(230, 120, 20));
        p.drawRoundedRect(QRect(50, 8, 42, 32), 6, 6);
        p.end();
        mark.setDotsPerMeterX(3780);
        mark.setDotsPerMeterY(3780);
        mark.save(QString::fromStdString((storage::picturesFolder(base) / "标志.bmp").string()), "BMP");
    }
    startProgram();
    toProfessionalView();
    window.resize(1000, 640);
    int index = 0;
    window.document().editPage([&](document::LabelPage& page) {
        index = *page.createLabel();
        document::Label& label = page.label(index);
        label.left = 600;
        label.top = 600;
        label.width = 4560;
        label.height = 1500;
        label.data = "KV-2026-42";
        label.background = rgb(255, 250, 232);
        label.frame = 1;
        const int product = *page.addTextItem(index, 240, 1020);
        label.texts.at(product).caption = "饼干 净重 250g";
        label.texts.at(product).font.sizePoints = 14;
        label.texts.at(product).font.bold = true;
        const int lot = *page.addTextItem(index, 2640, 1080);
        label.texts.at(lot).caption = "批号 42";
        label.texts.at(lot).colour = rgb(200, 30, 30);
        page.addPictureItem(index, 3120, 120);
    });
    window.document().clearUndo();
    LabelPicture* picture = parts.sheet->labelPicture(index);
    QTest::mouseDClick(picture, Qt::LeftButton, {}, at(3120, 120));
    clickItem(*parts.pictureChooser->fileList(), QStringLiteral("标志.bmp"));
    save(window, "picture-chooser.png");
    QTest::mouseClick(parts.pictureChooser->takeButton(), Qt::LeftButton);
    window.document().editLabel(index, [](document::Label& label) { label.handleShown = false; });
    const QRect around = picture->geometry().translated(picture->mapTo(&window, QPoint(0, 0)) - picture->pos());
    ASSERT_TRUE(window.grab(around.adjusted(-24, -24, 24, 24)).save(QDir(shots).filePath(QStringLiteral("designed-label.png"))));

    QTest::mouseClick(picture, Qt::RightButton, {}, at(1500, 200));
    EXPECT_TRUE(parts.sheet->itemMenu()->isVisible());
    save(window, "item-menu.png");
    parts.sheet->itemMenu()->hide();

    QTest::mouseDClick(picture, Qt::LeftButton, {}, at(250, 1030));
    ASSERT_TRUE(parts.textEditor->isVisible());
    save(window, "text-editor.png");
    QTest::mouseClick(parts.textEditor->colourPicture(), Qt::LeftButton);
    save(window, "palette.png");
    window.关闭功能窗();

    window.document().nameDesign(index, "食品", "饼干");
    window.document().写入贴上记忆(index);
    ASSERT_EQ(storage::LayoutRecordsFile(base, ui).saveFormat("食品", "饼干", window.document().pasteMemory()),
              storage::LayoutSaveOutcome::Saved);
    parts.storedFormats->open(QPoint(420, 60));
    clickItem(*parts.storedFormats->kindList(), QStringLiteral("食品"));
    clickItem(*parts.storedFormats->nameList(), QStringLiteral("饼干"));
    save(window, "stored-formats.png");
}

}  // namespace
}  // namespace kestrin::page
