// The paper at a zoom, as the user sees it: a grab of a label's barcode reads with a barcode
// reader and its bars have their printed proportions in whole pixels; the mouse lands on the
// same twips at any zoom.

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/barcode_drawing.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "page/zoom_control_widget.h"
#include "platform/skin_button.h"
#include "platform/hint_binder.h"
#include "support/recording_ui.h"
#include "support/test_settings.h"

namespace kestrin::page {
namespace {

constexpr int kWhiteMargin = 40;  // a quiet zone around a grab, whatever the label's edge

// The grab on a white sheet, as a reader sees a label on paper.
QImage onWhite(const QImage& grab) {
    QImage image(grab.width() + 2 * kWhiteMargin, grab.height() + 2 * kWhiteMargin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawImage(kWhiteMargin, kWhiteMargin, grab);
    return image;
}

std::vector<std::string> read(const QImage& grab) {
    const QImage image = onWhite(grab);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::BGRX,
                                static_cast<int>(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code39);
    std::vector<std::string> texts;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid()) texts.push_back(result.text());
    }
    return texts;
}

// Widths in pixels of the runs of dark and light pixels along one row, from the first dark pixel
// to the last.
std::vector<int> runsAlong(const QImage& image, int y) {
    std::vector<int> runs;
    bool dark = false;
    bool started = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool here = qGray(image.pixel(x, y)) < 128;
        if (!started && !here) continue;
        if (!started || here != dark) runs.push_back(0);
        started = true;
        dark = here;
        ++runs.back();
    }
    if (started && !dark) runs.pop_back();
    return runs;
}

// The printed widths of the same runs, in pixels at the zoom: whole modules of whole dots.
std::vector<double> printedRuns(const engine::Barcode& barcode, Fixed4 resolution, int percent) {
    const engine::Cells cells = engine::buildCells(barcode.data, barcode.variant);
    std::string modules;
    for (std::string cell : cells.modules) {
        cell.resize(cells.cellModules, '0');
        modules += cell;
    }
    modules = modules.substr(modules.find('1'), modules.rfind('1') - modules.find('1') + 1);
    const double module = resolution.toDouble() * engine::effectiveModuleWidth(barcode) * percent / 1500.0;
    std::vector<double> runs;
    for (std::size_t m = 0; m < modules.size(); ++m) {
        if (m == 0 || modules[m] != modules[m - 1]) runs.push_back(0);
        runs.back() += module;
    }
    return runs;
}

class PaperZoomGui : public ::testing::Test {
protected:
    PaperZoomGui() {
        host.resize(1200, 800);
        frame = new QWidget(&host);
        frame->setGeometry(2, 31, host.width() - 4, host.height() - 56);
        sheet = new PaperSheet(doc, settings.service, ui, hints, frame, &host);
        sheet->setPaper(print::纸张调整(0, print::Direction::Upright, frame->width() * 15, frame->height() * 15));
    }
    void SetUp() override {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    int addLabel(const std::string& data, int left = 300, int top = 300) {
        int i = 0;
        doc.editPage([&](document::LabelPage& page) {
            i = *page.createLabel();
            page.label(i).left = left;
            page.label(i).top = top;
            page.label(i).data = data;
        });
        return i;
    }
    LabelPicture& picture(int i) { return *sheet->labelPicture(i); }
    // The row through the middle of the bars, below the bar origin handle.
    int barsRow(int i) {
        const document::Label& l = doc.label(i);
        return static_cast<int>((l.handleTop + l.barHeight * 3 / 4) * picture(i).width() / l.width);
    }

    document::Document doc;
    test::RecordingUi ui;
    test::TestSettings settings;
    platform::HintBinder hints;
    QWidget host;
    QWidget* frame = nullptr;
    PaperSheet* sheet = nullptr;
};

TEST_F(PaperZoomGui, GrabbedBarcodeReadsWithEveryBarAtItsPrintedWidth) {
    const Fixed4 resolution = settings.service.printResolution();
    struct Case {
        int percent;
        std::string data;
        int moduleWidth;
    };
    for (const Case& c : {Case{100, "K1-Z9", 2}, Case{100, "AB12CD34EF56", 2}, Case{200, "K1-Z9", 2},
                          Case{200, "AB12CD34EF56", 3}, Case{400, "K1-Z9", 2}, Case{400, "7A.-", 1}}) {
        SCOPED_TRACE(std::to_string(c.percent) + "% " + c.data + " w" + std::to_string(c.moduleWidth));
        sheet->chooseZoom({ZoomFit::None, c.percent}, QPointF(0, 0));
        ASSERT_EQ(sheet->zoom().percent(), c.percent);
        const int i = addLabel(c.data);
        doc.editLabel(i, [&](document::Label& l) {
            l.width = 6000;
            l.moduleWidth = static_cast<std::uint8_t>(c.moduleWidth);
        });
        const QImage grab = picture(i).grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(read(grab), std::vector<std::string>{c.data});
        const std::vector<int> measured = runsAlong(grab, barsRow(i));
        const std::vector<double> printed = printedRuns(doc.label(i), resolution, c.percent);
        ASSERT_EQ(measured.size(), printed.size()) << "every bar and space is drawn";
        const int modulePixels = measured.front();  // the start character opens with a narrow bar
        for (std::size_t r = 0; r < printed.size(); ++r) {
            EXPECT_NEAR(measured[r], printed[r], 1.0) << "run " << r;
            EXPECT_EQ(measured[r] % modulePixels, 0) << "run " << r << ": whole modules of the same pixels";
        }
        doc.editPage([i](document::LabelPage& page) { page.deleteLabel(i); });
    }
}

// The same drag, measured in the paper's twips, moves a label to the same place at 100 % and
// at 200 %; the press finds the label's edge zone at either zoom.
TEST_F(PaperZoomGui, DragLandsOnTheSameTwipsAtAnyZoom) {
    struct Placed {
        int left, top, width;
    };
    const auto dragAt = [this](int percent) {
        sheet->chooseZoom({ZoomFit::None, percent}, QPointF(0, 0));
        const int i = addLabel("Z1", 600, 600);
        LabelPicture& p = picture(i);
        const double perTwip = percent / 1500.0;
        const auto send = [&](QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons) {
            const QPointF at(x * perTwip, y * perTwip);
            QMouseEvent e(type, at, p.mapToGlobal(at), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(&p, &e);
        };
        // Moved by 75 twips right and 130 down, to the grid: 660, 720.
        send(QEvent::MouseButtonPress, 300, 300, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, 375, 430, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, 375, 430, Qt::LeftButton, Qt::NoButton);
        // The right edge dragged 100 twips further right.
        send(QEvent::MouseButtonPress, 3560, 300, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, 3660, 300, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, 3660, 300, Qt::LeftButton, Qt::NoButton);
        const document::Label& l = doc.label(i);
        const Placed placed{l.left, l.top, l.width};
        EXPECT_EQ(p.pos(), QPoint(sheet->zoom().toPixels(l.left), sheet->zoom().toPixels(l.top)));
        EXPECT_EQ(p.width(), sheet->zoom().toPixels(l.width));
        doc.editPage([i](document::LabelPage& page) { page.deleteLabel(i); });
        return placed;
    };
    const Placed full = dragAt(100);
    EXPECT_EQ(full.left, 660);
    EXPECT_EQ(full.top, 720);
    const Placed twice = dragAt(200);
    EXPECT_EQ(twice.left, full.left);
    EXPECT_EQ(twice.top, full.top);
    EXPECT_EQ(twice.width, full.width);
}

// Ctrl and the wheel step about the pointer; the control's buttons and list choose too; the
// choice is written to the settings and the next paper starts with it.
TEST_F(PaperZoomGui, WheelAndControlChooseTheZoomWhichTheSettingsKeep) {
    QSignalSpy changed(sheet, &PaperSheet::zoomChanged);
    const QPointF pointer(120, 90);
    const QPoint pointerInFrame = sheet->mapToParent(pointer.toPoint());
    QWheelEvent notch(pointer, sheet->mapToGlobal(pointer), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(sheet, &notch);
    EXPECT_EQ(sheet->zoom().percent(), 125);
    ASSERT_EQ(changed.size(), 1);
    // The paper's point under the pointer (1800, 1350 twips) is to stay under it: 150 and 112.5
    // pixels from the corner at 125 %.
    EXPECT_EQ(changed.back().at(0).toPoint(), pointerInFrame - QPoint(150, 112));
    EXPECT_EQ(sheet->size(), QSize(ZoomScale(125).toPixels(12000), ZoomScale(125).toPixels(16700)));

    QWheelEvent plain(pointer, sheet->mapToGlobal(pointer), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(sheet, &plain);
    EXPECT_EQ(sheet->zoom().percent(), 125) << "the wheel alone does not zoom";

    ZoomControl& control = *sheet->zoomControl();
    QTest::mouseClick(control.button(1), Qt::LeftButton);
    EXPECT_EQ(sheet->zoom().percent(), 150);
    EXPECT_EQ(control.button(0)->text(), QStringLiteral("150%"));
    QTest::mouseClick(control.button(-1), Qt::LeftButton);
    QTest::mouseClick(control.button(-1), Qt::LeftButton);
    EXPECT_EQ(sheet->zoom().percent(), 100);
    for (QAction* action : control.choices()->actions()) {
        if (action->text() == QStringLiteral("整页")) action->trigger();
    }
    EXPECT_EQ(sheet->zoomChoice(), (ZoomChoice{ZoomFit::Sheet}));
    EXPECT_EQ(sheet->zoom().percent(), zoomPercent({ZoomFit::Sheet}, {12000, 16700}, frame->width() * 15, frame->height() * 15));
    EXPECT_TRUE(frame->rect().contains(sheet->geometry())) << "the whole sheet shows";

    PaperSheet again(doc, settings.service, ui, hints, frame, &host);
    again.setPaper(print::纸张调整(0, print::Direction::Upright, frame->width() * 15, frame->height() * 15));
    EXPECT_EQ(again.zoomChoice(), (ZoomChoice{ZoomFit::Sheet}));
    EXPECT_EQ(again.zoom(), sheet->zoom());
}

}  // namespace
}  // namespace kestrin::page
