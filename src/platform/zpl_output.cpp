/*
 * Turns a label into a one-byte-per-dot image by having a LabelScanner draw it alone at the origin
 * and thresholding each pixel's grey. Finished ZPL text goes either to a file or to the lp
 * command. labelDrawer shares one scanner across every call of the function it returns. The file
 * goes through QSaveFile, so the target is replaced only on commit. The raw send waits for lp and
 * reports its standard error.
 */
#include "platform/zpl_output.h"

#include <QProcess>
#include <QSaveFile>
#include <QString>
#include <memory>

namespace kestrin::platform {
namespace {

// Anything darker than middle grey prints: the printed rendering only smooths the edges of
// text, and a thermal head has no grey.
constexpr int kBlackBelow = 128;

// The scanner draws in Format_RGB32.
DotImage dotsOf(const QImage& picture) {
    const int width = picture.width();
    const int height = picture.height();
    DotImage image{width, height, {}};
    image.black.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::uint8_t* out = image.black.data();
    for (int y = 0; y < height; ++y) {
        // Reading each scan line as QRgb values depends on the 32-bit format the scanner draws in.
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // Row by row, one byte per pixel, with no padding: a grey of 127 gives 1 (black) and 128
        // gives 0.
        for (int x = 0; x < width; ++x) *out++ = qGray(row[x]) < kBlackBelow ? 1 : 0;
    }
    return image;
}

}  // namespace

DotImage labelDots(LabelScanner& scanner, const document::Label& label) {
    const document::LabelAt alone{&label, 0, 0, true};
    // The picture rectangle is exactly the label's size at 0,0, so the image's corner is the
    // label's corner.
    return dotsOf(scanner.picture({alone}, Rect{Fixed4(0), Fixed4(0), Fixed4(label.width), Fixed4(label.height)}));
}

std::function<DotImage(const document::Label&)> labelDrawer(Fixed4 resolution) {
    auto scanner = std::make_shared<LabelScanner>(resolution);
    // The shared_ptr keeps the scanner alive as long as any copy of the function.
    return [scanner](const document::Label& label) { return labelDots(*scanner, label); };
}

bool writeZplFile(const std::string& path, const std::string& zpl) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write cancels, so the file on disk stays as it was.
    if (file.write(zpl.data(), static_cast<qint64>(zpl.size())) != static_cast<qint64>(zpl.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool sendRawZpl(const std::string& printerName, const std::string& zpl, std::string& error) {
    constexpr int kWaitMs = 60000;
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), QString::fromStdString(printerName), QStringLiteral("-o"),
                                    QStringLiteral("raw")});
    if (!lp.waitForStarted(kWaitMs)) {
        error = "lp: " + lp.errorString().toStdString();
        return false;
    }
    lp.write(zpl.data(), static_cast<qint64>(zpl.size()));
    // Closing the write channel ends lp's input so it can finish.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(kWaitMs) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        error = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().toStdString();
        // When lp printed nothing, for example on a timeout, Qt's process error is used instead;
        // kill ends a process still running after the wait.
        if (error.empty()) error = "lp: " + lp.errorString().toStdString();
        lp.kill();
        return false;
    }
    return true;
}

}  // namespace kestrin::platform
