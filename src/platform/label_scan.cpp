#include "platform/label_scan.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>

#include "engine/barcode_drawing.h"

namespace kestrin::platform {
namespace {

int dots(Fixed4 length, Fixed4 resolution) {
    return std::max(1, static_cast<int>(std::ceil(length.toDouble() / resolution.toDouble())));
}

ZXing::DecodeHints code39Hints() {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code39);
    // The picture is upright, clean and at the printer's own pitch: turning it, shrinking it or
    // reading every row only costs time.
    hints.setTryRotate(false);
    hints.setTryDownscale(false);
    hints.setTryHarder(false);
    return hints;
}

// Whether a barcode found in the picture lies on the bars a label cut to its own edges prints.
// A neighbour's bars printing into the area read there too, even with the same data, yet leave
// the label itself without a barcode once the labels are parted.
bool onOwnBars(const ZXing::Position& where, const std::vector<document::LabelAt>& labels, const Rect& area,
               Fixed4 resolution) {
    const Fixed4 x = area.x + resolution * ZXing::Center(where).x;
    for (const document::LabelAt& at : labels) {
        if (!at.clipped) continue;
        const Rect bars = engine::layOutPrintedBars(*at.label, resolution, at.left, at.top).extent();
        const Fixed4 from = std::max(bars.x, Fixed4(at.left));
        const Fixed4 to = std::min(bars.x + bars.width, Fixed4(at.left + at.label->width));
        if (from <= x && x < to) return true;
    }
    return false;
}

}  // namespace

LabelScanner::LabelScanner(Fixed4 resolution) : resolution_(resolution), surface_(painter_, resolution) {}

QImage LabelScanner::picture(const std::vector<document::LabelAt>& labels, const Rect& area) {
    const Fixed4 resolution = resolution_;
    QImage image(dots(area.width, resolution), dots(area.height, resolution), QImage::Format_RGB32);
    image.fill(Qt::white);
    painter_.begin(&image);
    const double scale = 1.0 / resolution.toDouble();
    painter_.scale(scale, scale);
    painter_.translate(-area.x.toDouble(), -area.y.toDouble());
    for (const document::LabelAt& at : labels) {
        if (at.clipped) {
            painter_.setClipRect(QRectF(at.left, at.top, at.label->width, at.label->height));
        } else {
            painter_.setClipping(false);
        }
        document::drawLabel(surface_, *at.label, document::LabelMedium::Paper, resolution, at.left, at.top);
    }
    painter_.end();
    return image;
}

std::vector<std::string> LabelScanner::read(const std::vector<document::LabelAt>& labels, const Rect& area) {
    const QImage image = picture(labels, area);
    // Format_RGB32 lies in memory as blue, green, red and an unused byte.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::BGRX,
                                static_cast<int>(image.bytesPerLine()));
    static const ZXing::DecodeHints hints = code39Hints();
    std::vector<std::string> texts;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid() && onOwnBars(result.position(), labels, area, resolution_)) texts.push_back(result.text());
    }
    return texts;
}

}  // namespace kestrin::platform
