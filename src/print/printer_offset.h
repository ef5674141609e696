#pragma once
// A printer's offset: label sheets and label printers often print a millimetre off, so the user
// can shift everything printed on one printer by x and y, in tenths of a millimetre from −5 to
// +5 mm, stored per printer name. The shift moves the whole page by a whole number of dots, so
// that bars stay on the printer's dot grid.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/surface.h"
#include "storage/settings_store.h"

namespace kestrin::print {

constexpr int kOffsetLimit = 50;  // tenths of a millimetre either way

struct PrinterOffset {
    int x = 0;  // tenths of a millimetre, right
    int y = 0;  // down
    bool operator==(const PrinterOffset&) const = default;
};

// The settings key of a printer's offset: "印表位移_" and the name as a settings text may
// hold it.
std::string printerOffsetKey(std::string_view printerName);
// "x y" in tenths of a millimetre; each part kept within the limit. Nothing when the value
// is not two whole numbers.
std::optional<PrinterOffset> readPrinterOffset(std::string_view value);
std::string formatPrinterOffset(PrinterOffset offset);
PrinterOffset clampOffset(PrinterOffset offset);

// The offset in twips, each part the whole number of dots nearest to it.
Point snappedOffset(PrinterOffset offset, Fixed4 resolution);

// How far everything printed on the named printer moves, from the settings: nothing for no
// printer name or no offset stored for it (or one of nought).
std::optional<Point> storedPrinterShift(const std::vector<storage::SettingsEntry>& entries, std::string_view printerName,
                                        Fixed4 resolution);

// Whether the named printer takes ZPL directly (a label printer on a raw queue): then the labels
// go to it as ZPL at its own dots, past any driver. Stored per printer name, "1" or "0", under
// "ZPL直送_" and the name as a settings text may hold it.
std::string takesZplKey(std::string_view printerName);
std::string formatTakesZpl(bool takesZpl);
bool storedTakesZpl(const std::vector<storage::SettingsEntry>& entries, std::string_view printerName);

// Passes everything drawn on to another page surface, moved by a fixed amount.
class OffsetSurface : public PageSurface {
public:
    OffsetSurface(PageSurface& inner, Point by) : inner_(inner), by_(by) {}
    void setFont(const Font& font) override { inner_.setFont(font); }
    void setColour(Rgb colour) override { inner_.setColour(colour); }
    void setLineWidthDots(int dots) override { inner_.setLineWidthDots(dots); }
    void line(Point from, Point to) override { inner_.line(moved(from), moved(to)); }
    void deviceDotLine(Point from, Point to) override { inner_.deviceDotLine(moved(from), moved(to)); }
    void text(Point topLeft, std::string_view utf8) override { inner_.text(moved(topLeft), utf8); }
    Fixed4 textWidth(std::string_view utf8) override { return inner_.textWidth(utf8); }
    void fillRect(const Rect& r, Rgb colour) override { inner_.fillRect(moved(r), colour); }
    void outlineRect(const Rect& r) override { inner_.outlineRect(moved(r)); }
    void picture(const Rect& r, const std::string& path) override { inner_.picture(moved(r), path); }
    void clip(const Rect& r) override { inner_.clip(moved(r)); }
    void unclip() override { inner_.unclip(); }
    void newPage() override { inner_.newPage(); }
    bool endDocument() override { return inner_.endDocument(); }

private:
    Point moved(Point p) const { return {p.x + by_.x, p.y + by_.y}; }
    Rect moved(const Rect& r) const { return {r.x + by_.x, r.y + by_.y, r.width, r.height}; }
    PageSurface& inner_;
    Point by_;
};

// The test page: millimetre rulers along the top and left edges from the page's corner and a
// crosshair 20 mm from both, so that the offset a printer needs is read off the paper.
bool printOffsetTestPage(PageSurface& page);

}  // namespace kestrin::print
