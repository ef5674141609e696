#include "platform/label_scan.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <cmath>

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
        if (result.isValid()) texts.push_back(result.text());
    }
    return texts;
}

}  // namespace kestrin::platform
