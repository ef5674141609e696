// The paper full of labels that each carry a text item and a 600 x 600 picture (the same logo
// on every label, as label sheets usually have), on a shown window: one step of a label drag
// with the paint it causes (the label's old and new places), and a paint of the whole paper.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>
#include <QWidget>

#include "bench_support.h"
#include "document/document.h"
#include "page/label_picture_widget.h"
#include "page/paper_sheet_view.h"
#include "platform/hint_binder.h"
#include "platform/screen_units.h"
#include "qt_benchmark_main.h"
#include "storage/settings_service.h"
#include "storage/settings_store.h"

namespace kestrin {
namespace {

constexpr int kPaperWidth = 13500;   // twips: the 900 x 1100 pixels the labels lie in
constexpr int kPaperHeight = 16500;
constexpr int kPictureSide = 600;    // pixels
constexpr int kDraggedLabel = 125;

// A photograph-like picture: a gradient, so that the JPEG is not trivially small.
QString writeLogo(const QTemporaryDir& folder) {
    QImage logo(kPictureSide, kPictureSide, QImage::Format_RGB32);
    for (int y = 0; y < kPictureSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(logo.scanLine(y));
        for (int x = 0; x < kPictureSide; ++x) line[x] = qRgb(x * 255 / kPictureSide, y * 255 / kPictureSide, (x ^ y) & 0xFF);
    }
    const QString path = folder.filePath("logo.jpg");
    logo.save(path, "jpg", 90);
    return path;
}

struct PicturedPaper : QObject {
    PicturedPaper() : sheet(doc, settings, ui, hints, &host, &host) {
        const std::string logo = writeLogo(pictures).toStdString();
        host.resize(platform::toPixels(kPaperWidth), platform::toPixels(kPaperHeight));
        sheet.setPaper({0, 0, kPaperWidth, kPaperHeight});
        doc.editPage([&logo](document::LabelPage& page) {
            bench::fillEveryLabel(page, [&logo](document::LabelPage& p, int i) {
                const int item = *p.addPictureItem(i, 60, 60);
                document::PictureItem& picture = p.label(i).pictures.at(item);
                picture.fileName = "logo.jpg";
                picture.path = logo;
                picture.width = kPictureSide * platform::kTwipsPerPixel;
                picture.height = kPictureSide * platform::kTwipsPerPixel;
            });
        });
        doc.clearUndo();
        for (const int i : doc.page().pageLabels()) sheet.labelPicture(i)->installEventFilter(this);
        host.show();
        // Painting reaches the window only once the platform has shown it.
        while (!host.windowHandle()->isExposed()) QCoreApplication::processEvents();
        host.repaint();  // the first paint, as the window's first showing does
        painted = 0;
    }
    QRect placeOf(int index) { return sheet.labelPicture(index)->geometry(); }
    // Counts the paints of the labels, to show what a step repaints.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++painted;
        return false;
    }

    bench::SilentUi ui;
    QTemporaryDir folder;  // settings of their own, none stored: the defaults
    QTemporaryDir pictures;
    storage::SettingsStore store{folder.path().toStdString(), ui};
    storage::SettingsService settings{store};
    platform::HintBinder hints;
    QWidget host;
    document::Document doc;
    page::PaperSheet sheet;
    long painted = 0;
};

// What a drag step costs the user: the edit, the redraw of the label, and the paint of the
// paper where the label was and where it is now, with every label that lies there.
void BM_DragStepWithItsPaint(benchmark::State& state) {
    PicturedPaper paper;
    int step = 0;
    for (auto _ : state) {
        const int dx = (++step % 2 == 0) ? 60 : -60;
        const QRect before = paper.placeOf(kDraggedLabel);
        paper.doc.editLabel(kDraggedLabel, [dx](document::Label& label) { label.left += dx; }, "label drag");
        paper.sheet.repaint(QRegion(before) + paper.placeOf(kDraggedLabel));
    }
    state.counters["labels painted per step"] = static_cast<double>(paper.painted) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DragStepWithItsPaint)->Unit(benchmark::kMillisecond);

// The paper painted whole, every label with its picture: an uncovered or restored window.
void BM_PaintOfTheWholePaper(benchmark::State& state) {
    PicturedPaper paper;
    for (auto _ : state) paper.host.repaint();
    state.counters["labels painted"] = static_cast<double>(paper.painted) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PaintOfTheWholePaper)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrin

KESTRIN_QT_BENCHMARK_MAIN()
