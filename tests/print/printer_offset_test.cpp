/*
 * Tests the per-printer offset: stored text is read and clamped by readPrinterOffset, written by
 * formatPrinterOffset and keyed by the printer's name. storedPrinterShift picks the last readable
 * entry for a printer, and snappedOffset turns tenths of a millimetre into a twips Point of whole
 * dots. OffsetSurface adds that Point to everything drawn through it. The offset test page is
 * checked last.
 */
#include "print/printer_offset.h"

#include <gtest/gtest.h>

#include "common/recording_surface.h"
#include "engine/barcode_drawing.h"

namespace kestrin::print {
namespace {

// Dereferences the parse result unchecked, so every literal passed here must be one Fixed4::parse
// accepts.
Fixed4 twips(const char* text) { return *Fixed4::parse(text); }

TEST(PrinterOffset, StoredValuesAreTenthsOfAMillimetreWithinFiveMillimetres) {
    struct Case { const char* value; std::optional<PrinterOffset> offset; };
    // Values past 50 tenths either way are clamped, as "60 -51" becomes 50 and -50, not rejected.
    // Fractions, a single number, letters, a lone sign, a third number or a value past the int
    // range give no offset.
    const Case cases[] = {
        {"12 -5", PrinterOffset{12, -5}}, {"0 0", PrinterOffset{}}, {"60 -51", PrinterOffset{50, -50}},
        {"1.5 2", std::nullopt}, {"12", std::nullopt}, {"a b", std::nullopt}, {"- 3", std::nullopt}, {"1 2 3", std::nullopt},
        {"99999999999 1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(readPrinterOffset(c.value), c.offset) << c.value;
    EXPECT_EQ(formatPrinterOffset({-7, 30}), "-7 30");
    // The key drops commas and double quotes from the name but keeps its spaces, so "HP, \"Laser\"
    // 1" becomes "HP Laser 1" after the prefix.
    EXPECT_EQ(printerOffsetKey("HP, \"Laser\" 1"), "印表位移_HP Laser 1");
}

// The shift a print to a named printer takes from the settings: the last readable entry of
// that printer's key, snapped to whole dots; none for another printer, no name or nought.
TEST(PrinterOffset, StoredShiftIsThePrintersOwn) {
    const std::vector<storage::SettingsEntry> entries = {
        {"印表位移_Label-1", "10 -10"}, {"印表位移_Office", "0 0"}, {"印表位移_Label-1", "bad"}};
    // The later "bad" entry is unreadable and leaves "10 -10" in force. 10 tenths is 1 mm, or
    // 56.69 twips, which snaps to 8 dots of 7.2, giving 57.6.
    const auto shift = storedPrinterShift(entries, "Label-1", twips("7.2"));
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->x, twips("57.6"));
    EXPECT_EQ(shift->y, twips("-57.6"));
    // Office's stored "0 0" is readable but counts as no shift, so the result is empty rather than
    // a zero Point.
    EXPECT_FALSE(storedPrinterShift(entries, "Office", twips("7.2")));
    EXPECT_FALSE(storedPrinterShift(entries, "Other", twips("7.2")));
    EXPECT_FALSE(storedPrinterShift(entries, "", twips("7.2")));
}

// Only a printer set to take ZPL gets it; anything unreadable leaves the last readable value.
TEST(PrinterOffset, TakingZplIsThePrintersOwnSetting) {
    const std::vector<storage::SettingsEntry> entries = {
        {"ZPL直送_Zebra 1", "1"}, {"ZPL直送_Zebra 1", "yes"}, {"ZPL直送_Office", "1"}, {"ZPL直送_Office", "0"}};
    // Zebra 1's later "yes" is unreadable, so its earlier "1" stands. Office's last readable value
    // is "0", which overrides its "1".
    EXPECT_TRUE(storedTakesZpl(entries, "Zebra 1"));
    EXPECT_FALSE(storedTakesZpl(entries, "Office"));
    EXPECT_FALSE(storedTakesZpl(entries, "Other"));
    EXPECT_FALSE(storedTakesZpl(entries, ""));
    EXPECT_EQ(takesZplKey("Zebra, \"1\""), "ZPL直送_Zebra 1");
    EXPECT_EQ(formatTakesZpl(true), "1");
}

TEST(PrinterOffset, SnapsToTheNearestWholeNumberOfDots) {
    struct Case { PrinterOffset offset; const char* resolution; const char* x; const char* y; };
    // Each offset is converted to twips and rounded to the nearest whole multiple of the
    // resolution. Inputs past 50 tenths are first clamped to 50, as 80 is: 283.46 / 7.2 = 39.37,
    // which rounds to 39 dots, or 280.8.
    const Case cases[] = {
        {{10, -10}, "7.2", "57.6", "-57.6"},  // 1 mm = 56.69 twips: 8 dots of 7.2
        {{1, 0}, "7.2", "7.2", "0"},          // 5.67 twips: one dot
        {{50, 50}, "4.8", "283.2", "283.2"},  // 283.46 twips: 59 dots of 4.8
        {{80, 0}, "7.2", "280.8", "0"},       // beyond the limit: 5 mm
    };
    for (const Case& c : cases) {
        EXPECT_EQ(snappedOffset(c.offset, twips(c.resolution)), (Point{twips(c.x), twips(c.y)})) << c.offset.x << " " << c.resolution;
    }
}

// Draws the same barcode onto a plain recording surface and through OffsetSurface onto a second
// one, then compares the fills one by one.
TEST(PrinterOffset, MovesAPrintedBarcodeWholeAndKeepsItsBarsOnTheDotGrid) {
    engine::Barcode code;
    code.data = "AB-12";
    code.moduleWidth = 2;
    const Fixed4 resolution = twips("7.2");
    RecordingSurface plain;
    engine::printBarcode(plain, code, resolution, 300, 400);
    RecordingSurface shifted;
    // 10 tenths snaps to 57.6 as above. 5 tenths is 28.35 twips, or 3.94 dots, which rounds to 4
    // dots, or 28.8.
    const Point by = snappedOffset({10, 5}, resolution);
    OffsetSurface moved(shifted, by);
    engine::printBarcode(moved, code, resolution, 300, 400);
    const auto bars = plain.all<DrawFill>();
    const auto movedBars = shifted.all<DrawFill>();
    ASSERT_EQ(bars.size(), movedBars.size());
    ASSERT_FALSE(bars.empty());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(movedBars[i].rect.x, bars[i].rect.x + by.x);
        EXPECT_EQ(movedBars[i].rect.y, bars[i].rect.y + by.y);
        EXPECT_EQ(movedBars[i].rect.width, bars[i].rect.width);
        // Because the shift is a whole number of dots, each bar keeps its remainder against the
        // dot pitch.
        EXPECT_EQ(movedBars[i].rect.x.raw() % resolution.raw(), bars[i].rect.x.raw() % resolution.raw()) << "still on the grid";
    }
}

TEST(PrinterOffset, TestPageHasRulersAndACrossOnOnePage) {
    RecordingSurface page;
    EXPECT_TRUE(printOffsetTestPage(page));
    EXPECT_TRUE(page.ended());
    EXPECT_TRUE(page.all<DrawNewPage>().empty());
    // The page must draw exactly 2 × 151 + 2 = 304 lines. It must also end the surface without
    // asking for a second page.
    EXPECT_EQ(page.all<DrawLine>().size(), 2u * 151 + 2);
}

}  // namespace
}  // namespace kestrin::print
