// Any bytes as a picture file (the first byte picks its ending: jpg, gif, bmp, wmf or png)
// through the loader the picture items use: a header asking for more pixels than the limit is
// refused before anything is decoded, a picture that loads stays within the limits, and the
// cache gives what the loader gives.

#include <QGuiApplication>
#include <QImageReader>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "fuzz_support.h"
#include "platform/picture_loader.h"

using namespace kestrin;
using fuzzing::check;

namespace {

constexpr const char* kEndings[] = {"jpg", "gif", "bmp", "wmf", "png"};
constexpr int kMaxWmfSide = 4096;

bool overLimit(QSize size) {
    return qint64{size.width()} * size.height() > platform::kMaxPicturePixels;
}

// A GIF's header gives its logical screen, which the decoded picture need not match: what holds
// is the limit itself.
void checkLoaded(const platform::LoadedPicture& picture, bool wmf) {
    const QImage& image = picture.image;
    check(!picture.tooLarge(), "a picture both loaded and refused");
    check(qint64{image.width()} * image.height() <= platform::kMaxPicturePixels, "a picture past the pixel limit");
    check(!wmf || (image.width() <= kMaxWmfSide && image.height() <= kMaxWmfSide), "a metafile past its side limit");
    check(picture.widthTwips >= 0 && picture.heightTwips >= 0, "a picture of negative size");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_picture_loader";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static fuzzing::FuzzFolder folder;
    const char* ending = kEndings[data[0] % std::size(kEndings)];
    const bool wmf = data[0] % std::size(kEndings) == 3;
    const std::filesystem::path file = folder.base() / (std::string("picture.") + ending);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    const QString path = QString::fromStdString(file.string());

    const platform::LoadedPicture picture = platform::loadPicture(path);
    if (picture.tooLarge()) {
        check(!picture.ok(), "a refused picture was decoded");
        const QSize refused = picture.refusedSize;
        check(refused.width() <= 0 || refused.height() <= 0 || overLimit(refused), "a picture within the limit refused");
    }
    if (!wmf) {
        const QSize header = QImageReader(path).size();
        if (header.isValid() && overLimit(header)) check(!picture.ok(), "a header past the limit was decoded");
    }
    if (picture.ok()) checkLoaded(picture, wmf);

    // A fresh cache (the file is new to it) decodes the file and gives the same picture.
    platform::PictureCache cache;
    const platform::LoadedPicture taken = cache.take(path);
    check(taken.ok() == picture.ok() && taken.image.size() == picture.image.size(), "the cache differs from the loader");
    return 0;
}
