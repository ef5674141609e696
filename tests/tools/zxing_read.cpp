// Reads the Code 39 barcodes in a picture (PNG, PGM or any format Qt reads) with zxing-cpp, as
// a second scanner beside zbarimg: a label both read is not read by one decoder's quirk.
// Prints each text read on a line of its own, each distinct text once, from the top down (or,
// where nothing reads upright, from the picture turned a quarter).
//
//   zxing_read [--full-ascii] [--check-character] PICTURE
//
// --full-ascii        read Full ASCII pairs ($A, %U, /C, +B ...) as the characters they stand for
// --check-character   the last character is a mod 43 check character: it is checked and left
//                     off the text, and a barcode whose check character does not match is not
//                     read
//
// Exit status: 0 when at least one barcode was read, 1 when none was, 2 on a bad call or a
// picture that cannot be loaded.

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Call {
    bool fullAscii = false;
    bool checkCharacter = false;
    QString picture;
};

bool parse(int argc, char** argv, Call& call) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--full-ascii") {
            call.fullAscii = true;
        } else if (arg == "--check-character") {
            call.checkCharacter = true;
        } else if (!arg.starts_with("--") && call.picture.isEmpty()) {
            call.picture = QString::fromLocal8Bit(arg);
        } else {
            return false;
        }
    }
    return !call.picture.isEmpty();
}

ZXing::DecodeHints hints(const Call& call) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code39);
    hints.setTryCode39ExtendedMode(call.fullAscii);
    hints.setValidateCode39CheckSum(call.checkCharacter);
    // zxing-cpp 1.4 trips an assertion when it merges the reads of one barcode found more than
    // one way (turned, shrunk, row by row over the whole picture); bands() does the row by row.
    hints.setTryRotate(false);
    hints.setTryHarder(false);
    hints.setTryDownscale(false);
    return hints;
}

// Without trying harder zxing-cpp reads a few rows about the middle of what it is given: the
// picture goes to it in overlapping bands, so that bars anywhere on a page are read.
constexpr int kBandHeight = 32;

std::vector<std::string> readBands(const QImage& image, const ZXing::DecodeHints& hints) {
    std::vector<std::string> texts;
    const int stride = static_cast<int>(image.bytesPerLine());
    for (int top = 0; top < image.height(); top += kBandHeight / 2) {
        const int height = std::min(kBandHeight, image.height() - top);
        const ZXing::ImageView band(image.constScanLine(top), image.width(), height, ZXing::ImageFormat::Lum, stride);
        for (const ZXing::Result& result : ZXing::ReadBarcodes(band, hints)) {
            if (result.isValid() && std::find(texts.begin(), texts.end(), result.text()) == texts.end()) {
                texts.push_back(result.text());
            }
        }
    }
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    Call call;
    if (!parse(argc, argv, call)) {
        std::cerr << "usage: zxing_read [--full-ascii] [--check-character] PICTURE\n";
        return 2;
    }
    QImage image;
    if (!image.load(call.picture)) {
        std::cerr << "zxing_read: cannot load " << call.picture.toStdString() << "\n";
        return 2;
    }
    image = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<std::string> texts = readBands(image, hints(call));
    // A queue may turn a label a quarter to fit its stock; a scanner reads it either way.
    if (texts.empty()) texts = readBands(image.transformed(QTransform().rotate(90)), hints(call));
    for (const std::string& text : texts) std::cout << text << "\n";
    return texts.empty() ? 1 : 0;
}
