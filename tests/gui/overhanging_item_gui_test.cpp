// An item that hangs over its label's edge: the screen's label picture ends at the edge, and so
// does the printed label, instead of printing the rest into the labels below it.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "document/document.h"
#include "page/label_picture_widget.h"
#include "platform/print_output.h"
#include "print/print_job.h"
#include "storage/settings_service.h"

namespace kestrin::page {
namespace {

constexpr int kTwipsPerPixel = 15;  // the PNG page at 96 dpi, as the screen

class OverhangingItem : public ::testing::Test {
protected:
    // Saves a 60 by 40 red image in the temporary folder and puts it in picture slot 1. The checks
    // below look for it between 300 and 1800 twips from the label's left edge.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QImage red(60, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("red.png"))));
        label.pictures[1] = {"red.png", folder.filePath(QStringLiteral("red.png")).toStdString(), 300, 600, 1500, 900};
        label.data = "A1";
        label.handleLeft = 1900;  // the bars keep clear of the picture
        label.handleTop = 60;
        label.barHeight = 300;
    }
    // Two copies, one above the other with 300 twips between, printed on a PNG page.
    QImage printedPage() {
        const auto shared = std::make_shared<const document::Label>(label);
        // Both copies share one Label. The second copy starts label.height + 300 twips below the
        // first, which sits at 600, leaving a 300-twip gap between them.
        const print::PrintPlan plan = {{1, shared, 0, 600, 600}, {2, shared, 0, 600, 600 + label.height + 300}};
        const std::string path = folder.filePath(QStringLiteral("page.png")).toStdString();
        auto output = platform::openPng(path, 96, storage::kDefaultPrintResolution);
        print::printPlan(output->surface(), plan, storage::kDefaultPrintResolution);
        std::string error;
        // finish reports failure through error, which the expectation prints. The file is read
        // back only after finish has written it.
        EXPECT_TRUE(output->finish(error)) << error;
        return QImage(QString::fromStdString(path));
    }
    // Only strongly red pixels count, so pale or mixed pixels at the edges do not.
    static bool reddish(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
    // Both ends of each range are included, as QRect's right and bottom are inclusive.
    static int redIn(const QImage& image, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) n += reddish(image.pixel(x, y)) ? 1 : 0;
        }
        return n;
    }

    QTemporaryDir folder;
    document::Label label;
};

TEST_F(OverhangingItem, PrintsOnlyWhatTheLabelHolds) {
    const QImage page = printedPage();
    ASSERT_FALSE(page.isNull());
    // The columns sit 2 pixels inside the picture's span, so edge pixels don't decide the result.
    // For example, (600+300)/15+2 = 62 to (600+1800)/15-2 = 158.
    const int left = (600 + 300) / kTwipsPerPixel + 2;
    const int right = (600 + 1800) / kTwipsPerPixel - 2;
    // Pixel row of the first label's bottom edge. The first check stops 2 rows above it.
    const int firstBottom = (600 + label.height) / kTwipsPerPixel;
    EXPECT_GT(redIn(page, QRect(QPoint(left, (600 + 700) / kTwipsPerPixel), QPoint(right, firstBottom - 2))), 0)
        << "the part on the label prints";
    // The gap is 300 twips, which is 20 pixels, directly below the first label.
    EXPECT_EQ(redIn(page, QRect(QPoint(left, firstBottom + 1), QPoint(right, firstBottom + 300 / kTwipsPerPixel - 1))), 0)
        << "nothing of it prints in the gap below its label";
    const int secondTop = firstBottom + 300 / kTwipsPerPixel;
    // Checks the top 500 twips of the second label, about 33 pixels (500/15 = 33), where the first
    // copy's overhang would land.
    EXPECT_EQ(redIn(page, QRect(QPoint(left, secondTop + 1), QPoint(right, secondTop + 500 / kTwipsPerPixel))), 0)
        << "nor on the label below";
}

// The label picture on screen beside the page the PDF prints, rasterised as a reader shows it.
TEST_F(OverhangingItem, Screenshot) {
    const QString shots = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    // Runs only when KESTRIN_SCREENSHOTS names a folder to write into; otherwise the test is
    // skipped.
    if (shots.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    label.frame = 1;  // the label's edge, where the picture is cut
    document::Document doc;
    // The fixture's label replaces the document's simple label, so the widget draws the same label
    // the print path uses.
    doc.editLabel(document::kSimpleLabel, [this](document::Label& l) { l = label; });
    QWidget host;
    host.setStyleSheet(QStringLiteral("background: #e8ecf6"));
    host.resize(300, 120);
    // The print resolution reaches the widget through a callback, here always the default.
    LabelPicture picture(document::kSimpleLabel, doc, [] { return storage::kDefaultPrintResolution; }, &host);
    picture.move(30, 30);
    picture.绘制条码();
    host.show();
    const QImage screen = host.grab().toImage();

    const std::string pdf = folder.filePath(QStringLiteral("page.pdf")).toStdString();
    {
        const auto shared = std::make_shared<const document::Label>(label);
        auto output = platform::openPdf(pdf, storage::kDefaultPrintResolution);
        print::printPlan(output->surface(), {{1, shared, 0, 600, 600}, {2, shared, 0, 600, 600 + label.height + 300}},
                         storage::kDefaultPrintResolution);
        std::string error;
        ASSERT_TRUE(output->finish(error)) << error;
    }
    const QString raster = folder.filePath(QStringLiteral("pdf"));
    // pdftoppm must be on the path. With -singlefile it writes raster plus ".png", at 96 dpi to
    // match the screen.
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                 QStringLiteral("-singlefile"), QString::fromStdString(pdf), raster}),
              0);
    // Keeps only the 300 by 200 pixels at the page's top-left corner.
    const QImage printed = QImage(raster + QStringLiteral(".png")).copy(0, 0, 300, 200);
    ASSERT_FALSE(printed.isNull());

    // White canvas with the screen grab on the left and the printed crop 20 pixels to its right,
    // as tall as the taller of the two.
    QImage both(screen.width() + printed.width() + 20, std::max(screen.height(), printed.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter p(&both);
    p.drawImage(0, 0, screen);
    p.drawImage(screen.width() + 20, 0, printed);
    p.setPen(Qt::darkGray);
    // A grey frame marks the printed crop's bounds; the -1 keeps the rectangle inside the image.
    p.drawRect(screen.width() + 20, 0, printed.width() - 1, printed.height() - 1);
    p.end();
    ASSERT_TRUE(both.save(QDir(shots).filePath(QStringLiteral("overhanging-item.png"))));
}

}  // namespace
}  // namespace kestrin::page
