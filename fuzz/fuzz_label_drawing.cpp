// Any bytes as the layout records file, its first stored design recalled onto a label as the
// printing program does, then drawn: a design that loads draws on the recording surface and on
// a real picture without fault, the printed bars lie on whole dots inside their own extent,
// a label's records written and recalled again give the same records (what loads writes back
// byte-identical), and a recorded drawing replayed paints exactly what drawing at once paints.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/recording_surface.h"
#include "document/label_drawing.h"
#include "document/layout_record.h"
#include "fuzz_support.h"
#include "platform/painter_surface.h"
#include "platform/picture_loader.h"
#include "storage/layout_records.h"

using namespace kestrin;
using document::Label;
using document::LabelMedium;
using fuzzing::check;

namespace {

// 200 and 300 dots per inch: 7.2 and 4.8 twips per dot.
const Fixed4 kResolutions[] = {Fixed4::fromRaw(72000), Fixed4::fromRaw(48000)};
constexpr int kPictureWidth = 240;
constexpr int kPictureHeight = 120;

// A picture folder with one small picture, so that picture records find a file to draw.
const std::filesystem::path& pictureFolder() {
    static const std::filesystem::path folder = [] {
        static fuzzing::FuzzFolder base;
        const auto path = base.base() / "pictures";
        std::filesystem::create_directories(path);
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        check(picture.save(QString::fromStdString((path / "a.bmp").string())), "saving the sample picture");
        return path;
    }();
    return folder;
}

// The first stored design of the file, as the user recalls it.
std::vector<storage::LayoutRecord> firstDesign(std::string_view bytes) {
    static fuzzing::FuzzFolder folder;
    static fuzzing::NoFlushFileSystem files;
    const auto file = storage::layoutRecordsFilePath(folder.base());
    folder.reset(file, bytes);
    fuzzing::CountingUi ui;
    storage::LayoutRecordsFile layouts(folder.base(), ui, files);
    const std::vector<std::string> kinds = layouts.kinds();
    if (kinds.empty()) return {};
    const std::vector<std::string> names = layouts.namesOf(kinds.front());
    if (names.empty()) return {};
    return layouts.formatRecords(kinds.front(), names.front());
}

bool onDots(Fixed4 v, Fixed4 resolution) { return v.raw() % resolution.raw() == 0; }

// Paper puts the barcode last, after the clip of the items is lifted: every fill from there on
// is a bar, on whole dots and inside the bars' extent.
void checkPrintedBars(const Label& label, Fixed4 resolution, Fixed4 bx, Fixed4 by) {
    RecordingSurface paper;
    document::drawLabel(paper, label, LabelMedium::Paper, resolution, bx, by);
    const auto& ops = paper.ops();
    std::size_t from = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (std::holds_alternative<DrawUnclip>(ops[i])) from = i + 1;
    }
    const engine::PrintedBars bars = engine::layOutPrintedBars(label, resolution, bx, by);
    const Rect extent = bars.extent();
    std::size_t fills = 0;
    for (std::size_t i = from; i < ops.size(); ++i) {
        const auto* fill = std::get_if<DrawFill>(&ops[i]);
        if (fill == nullptr) continue;
        ++fills;
        const Rect& r = fill->rect;
        check(onDots(r.x, resolution) && onDots(r.width, resolution) && onDots(r.y, resolution),
              "a printed bar off the dot grid");
        check(r.width > Fixed4(0), "a printed bar without width");
        check(r.x >= extent.x && r.x + r.width <= extent.x + extent.width && r.y == extent.y &&
                  r.height == extent.height,
              "a printed bar outside the bars' extent");
    }
    check(!label.data.empty() || fills == 0, "bars printed for a label without data");
    check(fills == 0 || bars.hasBars(), "bars printed where the layout has none");
}

// Draws the label into a small picture, scaled to fit it, with the painter's own surface.
QImage painted(const Label& label, Fixed4 resolution, const std::function<void(Surface&)>& draw) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double scale = std::min(kPictureWidth / std::max(1.0, double(label.width)),
                                  kPictureHeight / std::max(1.0, double(label.height)));
    painter.scale(scale, scale);
    platform::PainterSurface surface(painter, resolution);
    draw(surface);
    return image;
}

// The screen keeps a label's drawing as a recording and replays it when painted: the replay
// must paint what drawing straight onto the picture paints.
void checkPainted(const Label& label, Fixed4 resolution, LabelMedium medium) {
    const auto direct = painted(label, resolution, [&](Surface& s) {
        document::drawLabel(s, label, medium, resolution, Fixed4(0), Fixed4(0));
    });
    const auto replayed = painted(label, resolution, [&](Surface& s) {
        RecordingSurface recording([&](const Font& font, std::string_view text) {
            s.setFont(font);
            return s.textWidth(text);
        });
        document::drawLabel(recording, label, medium, resolution, Fixed4(0), Fixed4(0));
        recording.replay(s);
    });
    check(direct == replayed, "a replayed drawing paints otherwise than drawing at once");
}

// Records written from a recalled label and recalled again onto a new label are the same
// records: nothing the writer writes reads back otherwise.
void checkWritesBack(Label label, const document::PictureLookup& pictures) {
    const std::vector<storage::LayoutRecord> written = document::labelRecords(label);
    Label again;
    check(document::applyRecords(written, again, false, pictures), "a written design does not load");
    check(document::labelRecords(again) == written, "a written design reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_label_drawing";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<storage::LayoutRecord> records =
        firstDesign(std::string_view(reinterpret_cast<const char*>(data), size));
    if (records.empty()) return 0;
    const document::PictureLookup pictures = platform::pictureLookupIn(pictureFolder());
    Label label;
    if (!document::applyRecords(records, label, false, pictures)) return 0;

    for (const Fixed4 resolution : kResolutions) {
        RecordingSurface screen;
        document::drawLabel(screen, label, LabelMedium::Screen, resolution, Fixed4(0), Fixed4(0));
        // A label standing off the grid, as the second label of a row may.
        checkPrintedBars(label, resolution, Fixed4(1443), Fixed4(907));
    }
    checkPainted(label, kResolutions[0], LabelMedium::Screen);
    checkPainted(label, kResolutions[0], LabelMedium::Paper);
    checkWritesBack(label, pictures);
    return 0;
}
