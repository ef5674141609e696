/*
 * Keeps two settings per printer under keys built from its filtered name: a shift in tenths of a
 * millimetre, and whether it takes ZPL directly. readPrinterOffset checks and clamps the stored
 * shift text, and formatPrinterOffset writes the same "x y" form back. storedPrinterShift turns
 * the last readable value into twips snapped to the printer's dots. The test page is drawn on
 * whatever surface it is given, so it goes through the current shift when that surface applies it.
 */
#include "print/printer_offset.h"

#include <algorithm>

#include "engine/barcode_drawing.h"

#include "storage/record_text.h"
#include "storage/settings_keys.h"

namespace kestrin::print {
namespace {

// Twips in a tenth of a millimetre, exactly: 1440 / 254.
Fixed4 tenthsOfMm(int tenths) { return Fixed4(tenths * 1440).dividedBy(254); }
// mm(1) is 14400 / 254, about 56.69 twips, and mm(20), the crosshair's place, is 288000 / 254,
// about 1133.86.
Fixed4 mm(int millimetres) { return tenthsOfMm(millimetres * 10); }

constexpr int kRulerLength = 150;  // mm
constexpr int kCrossAt = 20;       // mm from the top and the left


}  // namespace

std::string printerOffsetKey(std::string_view printerName) {
    return "印表位移_" + storage::filterRecordText(printerName);
}

PrinterOffset clampOffset(PrinterOffset offset) {
    // Each axis is clamped on its own, so (70, -80) becomes (50, -50).
    return {std::clamp(offset.x, -kOffsetLimit, kOffsetLimit), std::clamp(offset.y, -kOffsetLimit, kOffsetLimit)};
}

std::optional<PrinterOffset> readPrinterOffset(std::string_view value) {
    const auto parts = storage::exactParts(value, 2);
    if (!parts) return std::nullopt;
    for (const std::string& part : *parts) {
        // Only one leading minus is dropped: "--5" keeps a minus that fails the digit test, and a
        // lone "-" leaves nothing, which is refused.
        const std::string_view digits = std::string_view(part).substr(!part.empty() && part[0] == '-' ? 1 : 0);
        // Four digits at most keeps std::stoi far inside int; "9999" passes here and is then
        // clamped to 50.
        if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
    }
    return clampOffset({std::stoi((*parts)[0]), std::stoi((*parts)[1])});
}

std::string formatPrinterOffset(PrinterOffset offset) { return std::to_string(offset.x) + " " + std::to_string(offset.y); }

Point snappedOffset(PrinterOffset offset, Fixed4 resolution) {
    const PrinterOffset o = clampOffset(offset);
    return {engine::snapToDots(tenthsOfMm(o.x), resolution), engine::snapToDots(tenthsOfMm(o.y), resolution)};
}

// The page goes through the printer's current offset like any other print, so what it shows
// is the error left after that offset: the user corrects the current values by it.
std::optional<Point> storedPrinterShift(const std::vector<storage::SettingsEntry>& entries, std::string_view printerName,
                                        Fixed4 resolution) {
    if (printerName.empty()) return std::nullopt;
    const auto offset = storage::lastReadable(entries, printerOffsetKey(printerName), readPrinterOffset);
    // A stored "0 0" gives no shift, the same as nothing stored.
    if (!offset || *offset == PrinterOffset{}) return std::nullopt;
    return snappedOffset(*offset, resolution);
}

std::string takesZplKey(std::string_view printerName) { return "ZPL直送_" + storage::filterRecordText(printerName); }

std::string formatTakesZpl(bool takesZpl) { return takesZpl ? "1" : "0"; }

bool storedTakesZpl(const std::vector<storage::SettingsEntry>& entries, std::string_view printerName) {
    if (printerName.empty()) return false;
    const auto flag = storage::lastReadable(entries, takesZplKey(printerName), [](std::string_view value) {
        // Only exactly "1" or "0" is read; anything else gives no value, so the flag falls back to
        // false.
        return value == "1" || value == "0" ? std::optional<bool>(value == "1") : std::nullopt;
    });
    return flag.value_or(false);
}

bool printOffsetTestPage(PageSurface& page) {
    Font font;
    font.sizePoints = 8;
    page.setFont(font);
    page.setColour(kBlack);
    page.setLineWidthDots(1);
    for (int i = 0; i <= kRulerLength; ++i) {
        // Ticks are 5 mm long at every 10 mm (0 included), 3 mm at 5, 15, 25 and so on, and 2 mm
        // elsewhere.
        const Fixed4 tick = i % 10 == 0 ? mm(5) : i % 5 == 0 ? mm(3) : mm(2);
        page.line({mm(i), 0}, {mm(i), tick});
        page.line({0, mm(i)}, {tick, mm(i)});
        // There is no number at 0, where both rulers meet; each number stands half a millimetre
        // past its tick, level with the end of the 5 mm tick.
        if (i % 10 == 0 && i > 0) {
            page.text({mm(i) + mm(1).dividedBy(2), mm(5)}, std::to_string(i));
            page.text({mm(5), mm(i) + mm(1).dividedBy(2)}, std::to_string(i));
        }
    }
    // The arms reach 10 mm either way from the 20 mm point, and the square spans 18 to 22 mm on
    // both axes.
    const Fixed4 c = mm(kCrossAt);
    page.line({c - mm(10), c}, {c + mm(10), c});
    page.line({c, c - mm(10)}, {c, c + mm(10)});
    page.outlineRect({c - mm(2), c - mm(2), mm(4), mm(4)});
    page.text({c + mm(2), c + mm(2)}, "20 mm / 20 mm");
    page.text({mm(30), mm(40)}, "十字中心应距纸张上缘、左缘各 20 mm；本页已按现有的【印表位移】打印，偏差多少，就从现有数值减去多少");
    return page.endDocument();
}

}  // namespace kestrin::print
