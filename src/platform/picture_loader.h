#pragma once
// Picture files of picture items: jpg, gif and bmp through Qt's image readers, wmf through
// libwmf. Each picture comes with its natural size in twips.

#include <QImage>
#include <QSize>
#include <QString>

namespace kestrin::platform {

// A picture larger than this in either direction, or in pixels all told, is refused before it
// is decoded: a header of a few bytes may ask for gigabytes.
constexpr int kMaxPictureSide = 16384;
constexpr qint64 kMaxPicturePixels = 40'000'000;

struct LoadedPicture {
    QImage image;           // null when the file cannot be read
    int widthTwips = 0;     // the size the picture has by itself
    int heightTwips = 0;
    QSize refusedSize;      // the size its header gave when it was refused as too large
    bool ok() const { return !image.isNull(); }
    bool tooLarge() const { return refusedSize.isValid(); }
};

LoadedPicture loadPicture(const QString& path);

}  // namespace kestrin::platform
