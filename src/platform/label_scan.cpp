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

ZXing::DecodeHints code39Hints(Code39Reading how) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code39);
    // Off unless the label asks: plain data such as "A/B" holds what would read as a pair.
    hints.setTryCode39ExtendedMode(how.fullAscii);
    hints.setValidateCode39CheckSum(how.checkCharacter);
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
bool onOwnBars(int centreX, const std::vector<document::LabelAt>& labels, const Rect& area, Fixed4 resolution) {
    const Fixed4 x = area.x + resolution * centreX;
    for (const document::LabelAt& at : labels) {
        if (!at.clipped) continue;
        const Rect bars = engine::layOutPrintedBars(*at.label, resolution, at.left, at.top).extent();
        const Fixed4 from = std::max(bars.x, Fixed4(at.left));
        const Fixed4 to = std::min(bars.x + bars.width, Fixed4(at.left + at.label->width));
        if (from <= x && x < to) return true;
    }
    return false;
}

// The reading set up for the labels drawn cut to their edges: those the picture is taken for.
Code39Reading readingForScene(const std::vector<document::LabelAt>& labels) {
    for (const document::LabelAt& at : labels) {
        if (at.clipped) return readingFor(*at.label);
    }
    return {};
}

}  // namespace

Code39Reading readingFor(const engine::Barcode& barcode) {
    return {engine::isFullAscii(barcode), engine::addsCheckCharacter(barcode)};
}

std::vector<FoundBarcode> readCode39(const QImage& image, Code39Reading how) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Format_RGB32 lies in memory as blue, green, red and an unused byte.
    const ZXing::ImageView view(rgb.constBits(), rgb.width(), rgb.height(), ZXing::ImageFormat::BGRX,
                                static_cast<int>(rgb.bytesPerLine()));
    std::vector<FoundBarcode> found;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, code39Hints(how))) {
        if (result.isValid()) found.push_back({result.text(), ZXing::Center(result.position()).x});
    }
    return found;
}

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
    std::vector<std::string> texts;
    for (FoundBarcode& found : readCode39(picture(labels, area), readingForScene(labels))) {
        if (onOwnBars(found.centreX, labels, area, resolution_)) texts.push_back(std::move(found.text));
    }
    return texts;
}

}  // namespace kestrin::platform
