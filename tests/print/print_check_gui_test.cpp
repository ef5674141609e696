// The check before printing with the real printed rendering and zxing-cpp: the engine's
// end-to-end barcodes read back, and the labels that would not scan are named with their reason.

#include "print/print_check_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "engine/barcode_drawing.h"
#include "platform/label_scan.h"

namespace kestrin::print {
namespace {

const Fixed4 kRes = storage::kDefaultPrintResolution;

PlacedLabel place(int number, const document::Label& label, int left, int top) {
    return {number, std::make_shared<const document::Label>(label), 0, left, top};
}

document::Label barcodeLabel(const std::string& data, int variant = 0, int module = 2) {
    document::Label l;
    l.data = data;
    l.variant = static_cast<std::uint8_t>(variant);
    l.moduleWidth = static_cast<std::uint8_t>(module);
    return l;
}

// A label sized as a designer would size it: its bars and their blank inside it.
document::Label fittedLabel(const std::string& data, int variant, int module) {
    document::Label l = barcodeLabel(data, variant, module);
    const Fixed4 bars = engine::printWidth(engine::buildCells(data, variant), kRes, module);
    l.handleLeft = static_cast<int>((kRes * (10 * module)).roundToWhole()) + 60;
    l.width = l.handleLeft * 2 + static_cast<int>(bars.roundToWhole());
    return l;
}

// The data of the engine's end-to-end print (tests/e2e/printed_barcodes.sh): together every
// character Code 39 stores.
const char* const kEndToEndData[] = {"0123456789", "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "A-B. C/D+E",
                                     "HELLO WORLD", "K6/+",      "Z.9",           "Q-1"};

TEST(PrintCheck, TheEndToEndBarcodesReadBackInEveryVariantAndModuleWidth) {
    int checked = 0;
    for (const char* data : kEndToEndData) {
        for (int variant = 0; variant <= 3; ++variant) {
            for (int module = 1; module <= engine::kMaxModuleWidth; ++module) {
                const PrintPlan plan = {place(1, fittedLabel(data, variant, module), 1000, 1000)};
                EXPECT_TRUE(checkPrintPlan(plan, kRes).empty()) << data << " variant " << variant << " module " << module;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 8 * 4 * 6);
}

TEST(PrintCheck, ACopyRunOfPlainLabelsPrintsWithoutAWord) {
    const PrintSettings settings{kRes, storage::PrinterKind::Page, 1};
    EXPECT_TRUE(checkPrintPlan(simplePlan(barcodeLabel("KV-2026/12"), 60, {}, settings), kRes).empty());
}

class Unscannable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QImage ink(40, 40, QImage::Format_RGB32);
        ink.fill(Qt::black);
        ASSERT_TRUE(ink.save(QString::fromStdString(inkPath())));
    }
    std::string inkPath() const { return (dir.path() + "/ink.png").toStdString(); }
    QTemporaryDir dir;
};

TEST_F(Unscannable, EachFailsWithItsReason) {
    document::Label pastEdge = barcodeLabel("0123456789");  // bars 2764.8 twips wide from 122.4
    pastEdge.width = 2400;
    document::Label pictured = barcodeLabel("AB12");
    pictured.pictures[1] = {"ink.png", inkPath(), 60, 60, 1800, 600};
    // Its bars run from 122.4 to 1044, 20 twips short of the next label, whose own bars start
    // at its left edge.
    document::Label crowded = barcodeLabel("AB");
    crowded.width = 1064;
    document::Label neighbour = barcodeLabel("CD");
    neighbour.handleLeft = 0;

    struct Case {
        const char* what;
        PrintPlan plan;
        std::vector<ScanFailure> failures;
    };
    const Case cases[] = {
        {"bars past the right edge", {place(1, pastEdge, 720, 720)}, {{1, "0123456789", ScanFault::PastEdge}}},
        {"a picture over the bars", {place(2, pictured, 720, 720)}, {{2, "AB12", ScanFault::Covered}}},
        {"bars 20 twips from a neighbour",
         {place(3, crowded, 720, 720), place(4, neighbour, 720 + 1064, 720)},
         {{3, "AB", ScanFault::QuietZone}, {4, "CD", ScanFault::QuietZone}}},
    };
    for (const Case& c : cases) EXPECT_EQ(checkPrintPlan(c.plan, kRes), c.failures) << c.what;

    // Each of them reads once the fault is gone.
    pastEdge.width = 3600;
    pictured.pictures.clear();
    EXPECT_TRUE(checkPrintPlan({place(1, pastEdge, 720, 720), place(2, pictured, 720, 3600)}, kRes).empty());
}

TEST(LabelScanner, DrawsOnePixelPerDotAndCutsTheLabelAtItsEdge) {
    document::Label l = barcodeLabel("A");  // bars from 122.4: dot 17 of the label
    l.width = 360;                          // 50 dots; the bars would run on to dot 113
    platform::LabelScanner scanner(kRes);
    const QImage picture = scanner.picture({{&l, 0, 0, true}}, {0, 0, 720, 900});
    EXPECT_EQ(picture.width(), 100);
    EXPECT_EQ(picture.height(), 125);
    const int row = 40;
    EXPECT_EQ(qGray(picture.pixel(16, row)), 255);
    EXPECT_EQ(qGray(picture.pixel(17, row)), 0);  // the start character's first bar
    for (int x = 50; x < 100; ++x) EXPECT_EQ(qGray(picture.pixel(x, row)), 255) << x;
}

}  // namespace
}  // namespace kestrin::print
