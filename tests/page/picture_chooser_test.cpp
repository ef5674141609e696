/*
 * Checks, with literal tables, the pure functions behind the picture chooser and colour palette:
 * which folder names count as pictures, how the chooser sizes itself around a preview, where the
 * palette's close zone lies and where the background palette opens.
 */
#include "page/picture_chooser.h"

#include <gtest/gtest.h>

#include "page/colour_palette.h"

namespace kestrin::page {
namespace {

TEST(PictureChooser, ListsThePictureFilesInLowerCaseInTheFoldersOrder) {
    // The extension is matched without regard to case and by the name's ending: the bare "jpg" is
    // kept, while "x.jpeg" and "bmp.doc" are dropped.
    const std::vector<std::string> folder{"Logo.JPG", "notes.txt", "标志.bmp", "a.gif", "scan.png",
                                          "clip.WMF",  "jpg",       "x.jpeg",  "bmp.doc"};
    const std::vector<PictureFile> expected{
        {"logo.jpg", "Logo.JPG"}, {"标志.bmp", "标志.bmp"}, {"a.gif", "a.gif"}, {"scan.png", "scan.png"},
        {"clip.wmf", "clip.WMF"}, {"jpg", "jpg"}};
    EXPECT_EQ(pictureFiles(folder), expected);
}

TEST(PictureChooser, GrowsAroundItsPreviewAndNeverShrinksBelowItsSize) {
    // With left 2400 and top 300, the expected size is the preview plus 2520 wide and 420 high,
    // never under 4935 × 2415; a 9000-wide preview gives 11520.
    const struct {
        int left, top, width, height;
        ChooserSize size;
    } cases[] = {
        {2400, 300, 600, 400, {4935, 2415}},      // small: the least size
        {2400, 300, 2415, 1995, {4935, 2415}},    // exactly the least size: stays
        {2400, 300, 2416, 1996, {4936, 2416}},    // one more: grows by one
        {2400, 300, 9000, 100, {11520, 2415}},    // wide only
        {2400, 300, 100, 6000, {4935, 6420}},     // high only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooserSize(c.left, c.top, c.width, c.height), c.size) << c.width << "x" << c.height;
    }
}

TEST(ColourPalette, OnlyTheTopRightCornerCloses) {
    const struct {
        Twips at;
        bool closes;
    } cases[] = {
        {{2201, 299}, true}, {{2500, 0}, true},    {{2200, 100}, false},
        {{2300, 300}, false}, {{100, 100}, false}, {{2300, 1500}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(inPaletteCloseZone(c.at), c.closes) << c.at.x << "," << c.at.y;
}

TEST(ColourPalette, OpensForTheBackgroundAtTheSwatchUnlessItWouldPassTheWindowsBottom) {
    // The top is clamped to 7470 − 1680 = 5790, so a palette 1680 high ends at the window's bottom
    // of 7470 and never below it.
    EXPECT_EQ(backgroundPaletteTop(3000, 1680, 7470), 3000);
    EXPECT_EQ(backgroundPaletteTop(5790, 1680, 7470), 5790);
    EXPECT_EQ(backgroundPaletteTop(5791, 1680, 7470), 5790);
    EXPECT_EQ(backgroundPaletteTop(7000, 1680, 7470), 5790);
}

}  // namespace
}  // namespace kestrin::page
