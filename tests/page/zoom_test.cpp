/*
 * Tests the zoom arithmetic the paper view relies on: stepping between fixed percentages, fitting
 * the paper into an area, storing a choice as text and turning twips into whole pixels at a scale.
 */
#include "page/zoom.h"

#include <gtest/gtest.h>

namespace kestrin::page {
namespace {

TEST(Zoom, StepsGoToTheNextStepAndStopAtTheEnds) {
    struct Case {
        int from, in, out;
    };
    // A value that lies between steps, such as 83 or 350, goes to the steps on either side of it;
    // 50 and 400 stay where they are when a step would pass them.
    for (const Case c : {Case{100, 125, 75}, Case{50, 67, 50}, Case{400, 400, 300}, Case{83, 100, 75},
                         Case{67, 75, 50}, Case{350, 400, 300}}) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(zoomStepIn(c.from), c.in);
        EXPECT_EQ(zoomStepOut(c.from), c.out);
    }
}

// A4 upright is 12000 × 16700; a fitted paper keeps 240 twips of margin on each side.
TEST(Zoom, FittedPaperFillsTheAreaWithinFiftyToFourHundredPercent) {
    const print::PaperSize a4{12000, 16700};
    const ZoomChoice sheet{ZoomFit::Sheet};
    const ZoomChoice width{ZoomFit::Width};
    // 12480 wide, 17180 high: exactly the paper and its margins.
    EXPECT_EQ(zoomPercent(sheet, a4, 12480, 17180), 100);
    EXPECT_EQ(zoomPercent(sheet, a4, 12480, 17179), 99) << "a twip short is the next lower percentage";
    // A window half as high: the height decides the sheet, the width the width.
    EXPECT_EQ(zoomPercent(sheet, a4, 24480, 8830), 50);
    EXPECT_EQ(zoomPercent(width, a4, 24480, 8830), 200);
    EXPECT_EQ(zoomPercent(width, a4, 60000, 8830), 400) << "never past 400 %";
    EXPECT_EQ(zoomPercent(sheet, a4, 3000, 3000), 50) << "never below 50 %";
    EXPECT_EQ(zoomPercent(sheet, a4, 0, 0), 50);
    EXPECT_EQ(zoomPercent({ZoomFit::None, 150}, a4, 3000, 3000), 150) << "a percentage is the area's no matter";
}

TEST(Zoom, StoredChoiceReadsBackAndAnythingElseIsRefused) {
    for (const ZoomChoice c : {ZoomChoice{ZoomFit::Sheet}, ZoomChoice{ZoomFit::Width}, ZoomChoice{ZoomFit::None, 50},
                               ZoomChoice{ZoomFit::None, 400}, ZoomChoice{ZoomFit::None, 67}}) {
        EXPECT_EQ(readZoom(formatZoom(c)), c) << formatZoom(c);
    }
    EXPECT_EQ(formatZoom({ZoomFit::Sheet}), "整页");
    EXPECT_EQ(formatZoom({ZoomFit::None, 150}), "150");
    // The refused strings show that the range is checked at both ends and that no sign, percent
    // sign, exponent or leading space is accepted.
    for (const char* bad : {"", "49", "401", "1000", "-100", "100%", "1e2", " 100", "页"}) {
        EXPECT_EQ(readZoom(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(zoomCaption({ZoomFit::None, 75}), "75%");
    EXPECT_EQ(zoomCaption({ZoomFit::Width}), "页宽");
}

TEST(Zoom, ScaleTurnsTwipsIntoWholePixelsAndBack) {
    struct Case {
        int percent;
        int twips;
        int pixels;
    };
    // At 100 % a pixel is 15 twips; halves go to the even pixel.
    for (const Case c : {Case{100, 3600, 240}, Case{100, 22, 1}, Case{100, 23, 2}, Case{100, -15, -1},
                         Case{200, 3600, 480}, Case{200, 60, 8}, Case{400, 60, 16}, Case{50, 3600, 120},
                         Case{50, 45, 2}, Case{67, 3600, 161}}) {
        SCOPED_TRACE(c.percent);
        const ZoomScale zoom(c.percent);
        EXPECT_EQ(zoom.toPixels(c.twips), c.pixels) << c.twips;
    }
    EXPECT_EQ(ZoomScale(200).toTwips(8.0), 60);
    EXPECT_EQ(ZoomScale(400).toTwips(1.0), 4) << "3.75 twips to the pixel";
    EXPECT_EQ(ZoomScale(200).pixelTwips().toString(), "7.5");
    EXPECT_EQ(ZoomScale(67).pixelTwips().toString(), "22.3881");
    // A percentage above the range is clamped to 400.
    EXPECT_EQ(ZoomScale(1000).percent(), 400);
}

}  // namespace
}  // namespace kestrin::page
