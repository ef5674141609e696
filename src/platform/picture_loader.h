#pragma once
// Picture files of picture items: jpg, gif, bmp and png through Qt's image readers, wmf
// through libwmf. Each picture comes with its natural size in twips.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <filesystem>

#include "document/layout_record.h"

namespace kestrin::platform {

// A picture with more pixels than this is refused before it is decoded: a header of a few
// bytes may ask for gigabytes. It is the one limit; the decoder is allowed as much memory as
// a picture of this size needs.
constexpr qint64 kMaxPicturePixels = 40'000'000;

struct LoadedPicture {
    QImage image;           // null when the file cannot be read
    int widthTwips = 0;     // the size the picture has by itself
    int heightTwips = 0;
    QSize refusedSize;      // the size its header gave when it was refused as too large
    bool ok() const { return !image.isNull(); }
    bool tooLarge() const { return refusedSize.isValid(); }
};

// Decodes the file now.
LoadedPicture loadPicture(const QString& path);

// The decoded pictures of the page, one per file, shared by every label that shows it. A file
// is decoded again only when it has changed (its modification time or size) and someone takes
// it again; a picture already on the page stays there when its file changes or goes, until the
// user places that file anew.
class PictureCache {
public:
    // The file as it is now, for a picture being placed or previewed: decoded when the cache
    // has no picture of this modification time and size. A file that is missing, refused or
    // unreadable gives what loadPicture gives and leaves the kept picture alone.
    LoadedPicture take(const QString& path);
    // The picture to draw for a placed item: the kept one without asking the disk, or the file
    // decoded now when nothing is kept for it (a page printed by another process, say).
    QImage shown(const QString& path);
    // How many times a file was decoded: what the cache is there to save.
    int decodings() const { return decodings_; }

private:
    struct Kept {
        QDateTime modified;
        qint64 size = -1;
        LoadedPicture picture;
    };
    LoadedPicture decode(const QString& path, Kept stamp);

    QHash<QString, Kept> kept_;
    int decodings_ = 0;
};

// The program's one cache: the screen, the paper and the scan check draw from it.
PictureCache& pictureCache();

// Design picture names resolved in this folder, to files the cache can take.
document::PictureLookup pictureLookupIn(const std::filesystem::path& folder);

}  // namespace kestrin::platform
