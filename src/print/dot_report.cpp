/*
 * Measures what a label's barcode will print from the printed layout and turns the measurements
 * into lines of text. placeOnPage or simplePlace says where the label prints and which later
 * labels are drawn over it. dotReport lays out the bars there and gives their widths, size, quiet
 * zones and warnings. dotLine, warningText and fitsPrinterText word a report in English or
 * Chinese, and explainLabel puts these together for the batch printer's --explain.
 */
#include "print/dot_report.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/barcode_drawing.h"
#include "engine/code39.h"
#include "print/print_job.h"

namespace kestrin::print {
namespace {

Fixed4 atLeastZero(Fixed4 v) { return std::max(v, Fixed4(0)); }

Rect rectOf(const document::Label& label, Point origin) { return {origin.x, origin.y, label.width, label.height}; }

// Open interval: a rectangle that only touches the band's top or bottom edge does not count.
bool overlapsBand(const Rect& r, Fixed4 top, Fixed4 bottom) { return r.y < bottom && r.y + r.height > top; }

// The clear paper left and right of the bars: up to the label's edge, or nearer, up to a label
// printed over this one beside the bars.
std::pair<Fixed4, Fixed4> quietZones(const engine::PrintedBars& bars, const Rect& label, const std::vector<Rect>& over) {
    const Fixed4 left = bars.barsLeft();
    const Fixed4 right = bars.barsRight();
    // Label at x 0, width 2880, bars from 200 to 2600: quiet zones 200 and 280.
    Fixed4 quietLeft = left - label.x;
    Fixed4 quietRight = label.x + label.width - right;
    for (const Rect& r : over) {
        if (!overlapsBand(r, bars.top, bars.top + bars.height)) continue;
        // A label over the bars has its right edge past left, giving a negative gap that is
        // clamped to 0 on return. Example: a label at x 2700 beside the bars cuts the right zone
        // from 280 to 100.
        if (r.x < left) quietLeft = std::min(quietLeft, left - (r.x + r.width));
        if (r.x + r.width > right) quietRight = std::min(quietRight, r.x - right);
    }
    return {atLeastZero(quietLeft), atLeastZero(quietRight)};
}

// The bar height the guidance asks for this symbol: 15 % of its width, and never under 6.35 mm.
Fixed4 advisedBarHeight(const DotReport& r) {
    // Symbol 3000 twips wide: 15 % is 450, above the 360 floor, so 450; at 1000 wide, 150 is under
    // 360, so 360.
    return std::max(r.symbolWidth.times(Fixed4::fromRaw(Fixed4::kScale * kMinBarHeightPercent / 100)),
                    Fixed4(kMinBarHeightTwips));
}

std::vector<DotWarning> warningsOf(const DotReport& r, bool inside, int moduleDots, storage::PrinterKind kind) {
    std::vector<DotWarning> warnings;
    // Compared in tenths: 99 (9.9 modules) warns, 100 does not.
    if (r.quietLeftTenths < kMinQuietModules * 10) warnings.push_back(DotWarning::QuietLeft);
    if (r.quietRightTenths < kMinQuietModules * 10) warnings.push_back(DotWarning::QuietRight);
    if (!inside) warnings.push_back(DotWarning::PastLabel);
    if (r.symbolHeight < advisedBarHeight(r)) warnings.push_back(DotWarning::LowBars);
    if (moduleDots == 1 && kind == storage::PrinterKind::Label) warnings.push_back(DotWarning::OneDotModule);
    // Never raised for an unknown dpi, since resolutionFitsPrinter then returns true.
    if (!resolutionFitsPrinter(r.resolution, r.printerDpi)) warnings.push_back(DotWarning::ResolutionOffDot);
    return warnings;
}

int tenthsOfModules(Fixed4 gap, Fixed4 modulePitch) {
    // Rounds down: a 95-twip gap over a 9-twip pitch gives 950 / 9 = 105, shown as 10.5.
    return static_cast<int>(gap.raw() * 10 / modulePitch.raw());
}

std::string tenths(int value) { return std::to_string(value / 10) + "." + std::to_string(value % 10); }

// Modules of quiet zone as the line shows them: tenths matter near the ten the scanners need,
// not past a hundred.
std::string shownModules(int tenthsOfModules) {
    // 105 gives "10.5"; 1234 gives "123", with the tenth dropped.
    return tenthsOfModules >= 1000 ? std::to_string(tenthsOfModules / 10) : tenths(tenthsOfModules);
}

}  // namespace

std::optional<Fixed4> twipsPerDot(int dpi) {
    if (dpi <= 0) return std::nullopt;
    // 1440 twips an inch over the dots: 300 dpi gives exactly 4.8, and 203 dpi gives 7.0936 after
    // rounding to four decimals.
    return Fixed4::fromRaw(roundHalfEven(std::int64_t{1440} * Fixed4::kScale, dpi));
}

bool resolutionFitsPrinter(Fixed4 resolution, int dpi) {
    const auto exact = twipsPerDot(dpi);
    // An unknown or non-positive dpi gives no dot to compare with, so any resolution fits.
    return !exact || resolution == *exact;
}

PrintPlace simplePlace(const document::Label& label, const DotSettings& settings) {
    // Starts a sheet at the arrangement's start and takes its first slot; no other label is over
    // it.
    SimpleSheet sheet(unitsToTwips(settings.start.startLeft), unitsToTwips(settings.start.startTop), label.width,
                      label.height, settings.printerKind);
    const SimpleSheet::Slot first = sheet.next();
    return {{first.left, first.top}, {}};
}

PrintPlace placeOnPage(const document::LabelPage& page, int index, const DotSettings& settings) {
    const document::Label& label = page.label(index);
    if (index == document::kSimpleLabel) return simplePlace(label, settings);
    // Page labels print at their own origin for the printer kind.
    PrintPlace place{printOrigin(label, settings.printerKind), {}};
    // A label printer gives every label a page of its own.
    if (settings.printerKind == storage::PrinterKind::Label) return place;
    // Only labels with a higher index count as printed over this one; lower ones lie under its
    // background.
    for (const int i : page.pageLabels()) {
        if (i <= index) continue;
        const document::Label& other = page.label(i);
        place.over.push_back(rectOf(other, printOrigin(other, settings.printerKind)));
    }
    return place;
}

std::optional<DotReport> dotReport(const document::Label& label, const DotSettings& settings, const PrintPlace& place) {
    // No data, or a layout with no bars, gives no report.
    if (label.data.empty()) return std::nullopt;
    const engine::PrintedBars bars = engine::layOutPrintedBars(label, settings.resolution, place.origin.x, place.origin.y);
    if (!bars.hasBars()) return std::nullopt;
    const int moduleDots = engine::effectiveModuleWidth(label);
    // The wide bar's width in narrow modules; dots and twips both scale from the one module width.
    const int wide = engine::wideModules(label.variant).bar;

    DotReport r;
    r.narrowDots = moduleDots;
    r.wideDots = wide * moduleDots;
    r.narrowWidth = bars.modulePitch;
    r.wideWidth = bars.modulePitch * wide;
    r.ratio = wide;
    r.symbolWidth = bars.barsRight() - bars.barsLeft();
    r.symbolHeight = bars.height;
    r.resolution = settings.resolution;
    r.printerDpi = settings.printerDpi;
    const Rect labelRect = rectOf(label, place.origin);
    // Quiet zones come from the label's own edges and the later labels, not from the page.
    std::tie(r.quietLeft, r.quietRight) = quietZones(bars, labelRect, place.over);
    r.quietLeftTenths = tenthsOfModules(r.quietLeft, bars.modulePitch);
    r.quietRightTenths = tenthsOfModules(r.quietRight, bars.modulePitch);
    r.warnings = warningsOf(r, bars.within(labelRect), moduleDots, settings.printerKind);
    return r;
}

// Twips times 127/7200 in integers, rounded half-even at the last decimal. 1440 twips with 1
// decimal: 254 in tenths, so "25.4".
std::string millimetres(Fixed4 twips, int decimals) {
    std::int64_t scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    // 25.4 mm an inch of 1440 twips: mm = twips × 127 / 7200.
    const std::int64_t scaled = roundHalfEven(twips.raw() * 127 * scale, 7200 * Fixed4::kScale);
    std::string text = std::to_string(scaled / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(scaled % scale);
        // Pads the fraction with leading zeros: 4.8 twips with 2 decimals is 8 hundredths, written
        // "0.08", not "0.8".
        text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return text;
}

std::string dotLine(const DotReport& r, cli::Language language) {
    // Quiet zones as left/right, e.g. "10.5/123"; the size is in millimetres to one decimal.
    const std::string modules = shownModules(r.quietLeftTenths) + "/" + shownModules(r.quietRightTenths);
    const std::string size = millimetres(r.symbolWidth, 1) + "×" + millimetres(r.symbolHeight, 1) + "mm";
    const std::string ratio = std::to_string(r.ratio) + ":1";
    if (language == cli::Language::English) {
        return "narrow " + std::to_string(r.narrowDots) + " dots " + millimetres(r.narrowWidth, 2) + "mm, wide " +
               std::to_string(r.wideDots) + " dots " + millimetres(r.wideWidth, 2) + "mm, " + ratio + " · " + size +
               " · quiet zone " + modules + " modules";
    }
    // Thin spaces around the separators keep the line within the panel.
    constexpr std::string_view kSeparator = "\u2009·\u2009";
    // The Chinese line puts no space between the numbers and their unit words.
    return "窄" + std::to_string(r.narrowDots) + "点" + millimetres(r.narrowWidth, 2) + " 宽" + std::to_string(r.wideDots) +
           "点" + millimetres(r.wideWidth, 2) + "mm " + ratio + std::string(kSeparator) + size + std::string(kSeparator) +
           "静区" + modules + "模组";
}

std::string warningText(const DotReport& r, DotWarning warning, cli::Language language) {
    const bool english = language == cli::Language::English;
    switch (warning) {
        case DotWarning::QuietLeft:
        case DotWarning::QuietRight: {
            const bool left = warning == DotWarning::QuietLeft;
            const std::string found = tenths(left ? r.quietLeftTenths : r.quietRightTenths);
            const std::string least = std::to_string(kMinQuietModules);
            if (english) return std::string(left ? "left" : "right") + " quiet zone " + found + " modules, under " + least;
            return std::string(left ? "左" : "右") + "静区 " + found + " 模组，不足 " + least + " 模组";
        }
        case DotWarning::PastLabel: return english ? "bars run past the label" : "条码超出标签";
        case DotWarning::LowBars: {
            const std::string height = millimetres(r.symbolHeight, 1) + "mm";
            const Fixed4 advised = advisedBarHeight(r);
            const std::string percent = std::to_string(kMinBarHeightPercent) + "%";
            if (english) {
                // When the 6.35 mm floor is what the bars fall short of, the message names it;
                // otherwise it names the percentage and the height it gives, e.g. 450 twips as
                // "7.9mm".
                if (advised == Fixed4(kMinBarHeightTwips)) return "bar height " + height + ", under 6.35mm";
                return "bar height " + height + ", under " + percent + " of the symbol's width (" + millimetres(advised, 1) + "mm)";
            }
            if (advised == Fixed4(kMinBarHeightTwips)) return "条码高度 " + height + "，不足 6.35mm";
            return "条码高度 " + height + "，不足 条码宽度的 " + percent + "（" + millimetres(advised, 1) + "mm）";
        }
        case DotWarning::OneDotModule:
            return english ? "one-dot bars smear on a label printer: a wider module is advised" : "标签印表机上 1 点的线条易糊，建议加粗";
        case DotWarning::ResolutionOffDot: {
            const std::string set = r.resolution.toString();
            const std::string dpi = std::to_string(r.printerDpi);
            // Reached only for a ResolutionOffDot warning, which warningsOf adds only when the dpi
            // is known, so twipsPerDot has a value here.
            const std::string exact = twipsPerDot(r.printerDpi)->toString();
            if (english) return "print resolution " + set + " does not fit the printer's " + dpi + " dpi (" + exact + ")";
            return "列印解析度 " + set + " 与印表机 " + dpi + " dpi 不合（应为 " + exact + "）";
        }
    }
    // Reached only for a value outside the enum's members.
    return {};
}

std::string fitsPrinterText(const DotReport& r, cli::Language language) {
    const std::string set = r.resolution.toString();
    const std::string dpi = std::to_string(r.printerDpi);
    if (language == cli::Language::English) return "printer " + dpi + " dpi: print resolution " + set + " fits its dots";
    return "印表机 " + dpi + " dpi：列印解析度 " + set + " 与印点相合";
}

std::vector<std::string> warningTexts(const DotReport& r, cli::Language language) {
    std::vector<std::string> texts;
    for (const DotWarning w : r.warnings) texts.push_back(warningText(r, w, language));
    return texts;
}

std::vector<std::string> explainLabel(const document::Label& label, const DotSettings& settings, cli::Language language) {
    const auto report = dotReport(label, settings, simplePlace(label, settings));
    // With no report, a single line says no bars will print, and nothing else follows.
    if (!report) return {language == cli::Language::English ? std::string("no barcode data: no bars print") : std::string(kNoBarsLine)};
    std::vector<std::string> lines{dotLine(*report, language)};
    // A resolution off the printer's dot is among the warnings; one that fits is said here.
    if (report->printerDpi > 0 && resolutionFitsPrinter(report->resolution, report->printerDpi)) {
        lines.push_back(fitsPrinterText(*report, language));
    }
    for (std::string& w : warningTexts(*report, language)) lines.push_back(std::move(w));
    return lines;
}

}  // namespace kestrin::print
