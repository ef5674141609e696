// Pictures of picture items as the page uses them: decoded once per file and shared, kept on
// the page when their file changes or goes, one size limit for every picture, and the picture
// chooser's list of the folder as it is when the chooser opens.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <vector>

#include "document/document.h"
#include "page/label_picture_widget.h"
#include "page/picture_chooser_panel.h"
#include "platform/picture_loader.h"
#include "storage/settings_service.h"
#include "support/list_widgets.h"
#include "support/wired_program.h"

namespace kestrin::platform {
namespace {

QString savedPicture(const QTemporaryDir& dir, const QString& name, QColor colour, QSize size = {40, 40}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// Labels, each with one picture item of the picture folder, drawn as the paper draws them.
class PicturedLabels {
public:
    PicturedLabels(const QTemporaryDir& dir, const std::string& fileName, int count) {
        const document::PictureLookup lookup = pictureLookupIn(dir.path().toStdString());
        doc_.editPage([&](document::LabelPage& page) {
            for (int n = 0; n < count; ++n) {
                const int i = *page.createLabel();
                const int item = *page.addPictureItem(i, 0, 0);
                document::PictureItem& picture = page.label(i).pictures.at(item);
                picture.fileName = fileName;
                picture.path = *document::resolvePictureFile(lookup, fileName);
                picture.width = page.label(i).width;
                picture.height = page.label(i).height;
            }
        });
        for (const int i : doc_.page().pageLabels()) {
            widgets_.push_back(std::make_unique<page::LabelPicture>(i, doc_, [] { return storage::kDefaultPrintResolution; }));
            widgets_.back()->绘制条码();
        }
    }
    // The colour in the middle of each label as painted now.
    std::vector<QColor> paintedCentres() {
        std::vector<QColor> centres;
        for (const auto& w : widgets_) {
            const QImage painted = w->grab().toImage();
            centres.push_back(painted.pixelColor(painted.width() / 2, painted.height() / 2));
        }
        return centres;
    }

private:
    document::Document doc_;
    std::vector<std::unique_ptr<page::LabelPicture>> widgets_;
};

TEST(PictureCacheGui, APictureIsDecodedOnceForEveryLabelAndEveryPaint) {
    QTemporaryDir dir;
    savedPicture(dir, "logo.png", Qt::red);
    const int before = pictureCache().decodings();
    constexpr int kFullPage = 245;  // every index 1..250 but the five never given out
    PicturedLabels labels(dir, "logo.png", kFullPage);
    for (int paint = 0; paint < 3; ++paint) {
        EXPECT_EQ(labels.paintedCentres(), std::vector<QColor>(kFullPage, QColor(Qt::red)));
    }
    EXPECT_EQ(pictureCache().decodings() - before, 1);
}

// Deleting a picture file (the chooser's 删除此图) or writing over it does not change the
// pictures already on the page; the new file shows once it is taken again.
TEST(PictureCacheGui, APlacedPictureStaysUntilItsFileIsTakenAgain) {
    QTemporaryDir dir;
    const QString path = savedPicture(dir, "logo.bmp", Qt::red);
    PicturedLabels labels(dir, "logo.bmp", 2);
    const std::vector<QColor> red(2, QColor(Qt::red));
    ASSERT_EQ(labels.paintedCentres(), red);

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(labels.paintedCentres(), red) << "deleted from the folder";
    EXPECT_FALSE(pictureCache().take(path).ok()) << "but it can no longer be placed";

    savedPicture(dir, "logo.bmp", Qt::blue, {40, 41});
    EXPECT_EQ(labels.paintedCentres(), red) << "another file of the same name";
    const LoadedPicture taken = pictureCache().take(path);
    ASSERT_TRUE(taken.ok());
    EXPECT_EQ(taken.image.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(labels.paintedCentres(), std::vector<QColor>(2, QColor(Qt::blue)));
}

// A GIF header that gives the size, over one empty block: refused or not by its size alone.
QByteArray gifHeader(int width, int height) {
    QByteArray b("GIF89a");
    const auto put16 = [&b](int v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>((v >> 8) & 0xFF));
    };
    put16(width);
    put16(height);
    b.append(3, '\0');
    b.append(',');
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    b.append('\0');
    b.append('\2');
    b.append('\0');
    b.append(';');
    return b;
}

// One limit, the number of pixels, for every size: a picture within it is decoded whatever
// memory Qt's readers allow by default, and one past it is too large, not damaged.
TEST(PictureCacheGui, OneLimitDecidesWhichPicturesAreTooLarge) {
    QTemporaryDir dir;
    const struct {
        int width, height;
        bool tooLarge;
    } headers[] = {
        {6400, 6250, false},   // the limit itself
        {6401, 6250, true},    // one column more
        {9000, 9000, true},
        {20000, 1000, false},  // long and thin: few pixels
    };
    for (const auto& h : headers) {
        QFile file(dir.filePath("header.gif"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(gifHeader(h.width, h.height));
        file.close();
        const LoadedPicture p = loadPicture(file.fileName());
        EXPECT_EQ(p.tooLarge(), h.tooLarge) << h.width << " x " << h.height;
        if (h.tooLarge) {
            EXPECT_EQ(p.refusedSize, QSize(h.width, h.height));
        }
    }

    const QString big = savedPicture(dir, "big.jpg", QColor(20, 120, 220), {6000, 6000});
    const LoadedPicture p = loadPicture(big);
    ASSERT_TRUE(p.ok()) << "a 6000 x 6000 photograph is a picture, not a damaged file";
    EXPECT_EQ(p.image.size(), QSize(6000, 6000));
}

class PictureChooserListGui : public test::WiredProgram {
protected:
    // Label 1 with an empty picture item, the chooser opened on it.
    void openChooser() {
        int index = 0;
        window.document().editPage([&](document::LabelPage& page) {
            index = *page.createLabel();
            page.addPictureItem(index, 0, 0);
        });
        parts.pictureChooser->open(index, 1);
        ASSERT_TRUE(parts.pictureChooser->isVisible());
    }
    QStringList listed() {
        QStringList names = test::texts(*parts.pictureChooser->fileList());
        names.sort();
        return names;
    }
};

// Pictures put into the folder while the program runs are listed when the chooser opens,
// PNG files with the rest; a file taken away meanwhile leaves the list.
TEST_F(PictureChooserListGui, ListsTheFolderAsItIsWhenOpened) {
    const QString folder = QString::fromStdString(storage::picturesFolder(base).string());
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(folder + "/old.bmp"));
    startProgram();
    ASSERT_TRUE(image.save(folder + "/Scan.PNG"));
    ASSERT_TRUE(image.save(folder + "/logo.jpg"));
    ASSERT_TRUE(QFile::remove(folder + "/old.bmp"));
    openChooser();
    EXPECT_EQ(listed(), (QStringList{"logo.jpg", "scan.png"}));

    test::clickItem(*parts.pictureChooser->fileList(), QStringLiteral("scan.png"));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_TRUE(parts.pictureChooser->preview()->isVisible());
    EXPECT_EQ(parts.pictureChooser->preview()->size(), QSize(30, 20));
}

}  // namespace
}  // namespace kestrin::platform
