#pragma once
// What a label's barcode will print, read from the printed rendering's own layout: the bars in
// dots and millimetres, the symbol's size, the clear paper beside the bars, and what is likely
// to keep the printed symbol from scanning.

#include <optional>
#include <string>
#include <vector>

#include "common/cli_text.h"
#include "common/fixed4.h"
#include "common/surface.h"
#include "document/label.h"
#include "document/label_page.h"
#include "print/arrangement.h"
#include "storage/settings_service.h"

namespace kestrin::print {

// Where a label prints on its page, and the labels printed after it there: they are drawn over
// it, so they can reach into its quiet zone. (Labels printed before it lie under its background.)
struct PrintPlace {
    Point origin;
    std::vector<Rect> over;
};

// The settings what prints depends on.
struct DotSettings {
    Fixed4 resolution;  // 列印解析度
    storage::PrinterKind printerKind = storage::PrinterKind::Page;
    ArrangementValues start;  // where the simple view's first copy goes
    int printerDpi = 0;       // the printer's own dots an inch; 0 where it does not say
};

// The 列印解析度 that puts each of the printer's dots on a whole dot: 1440/dpi twips, to the
// setting's four decimals; nothing for an unknown (0) resolution.
std::optional<Fixed4> twipsPerDot(int dpi);
// False only where the printer's resolution is known and 列印解析度 differs from its dot: the
// bars then fall between the printer's dots and come out uneven.
bool resolutionFitsPrinter(Fixed4 resolution, int dpi);

// The simple view's label (and the batch printer's) at its first copy; copies never overlap.
PrintPlace simplePlace(const document::Label& label, const DotSettings& settings);
// Label i of the page where the print job puts it: label 0 as the simple view prints it, the
// others as the professional view does.
PrintPlace placeOnPage(const document::LabelPage& page, int index, const DotSettings& settings);

enum class DotWarning { QuietLeft, QuietRight, PastLabel, LowBars, OneDotModule, ResolutionOffDot };

struct DotReport {
    int narrowDots = 0;
    int wideDots = 0;
    Fixed4 narrowWidth, wideWidth;  // twips
    int ratio = 0;                  // the wide bar in narrow bars
    // The bars' extent, first bar's left edge to last bar's right edge, and their height.
    Fixed4 symbolWidth, symbolHeight;
    // Clear paper beside the bars up to the label's edge or a label printed over it, in twips
    // and in modules (tenths, rounded down so that a shown 10.0 is never short); 0 where a bar
    // stands past the edge or under the other label.
    Fixed4 quietLeft, quietRight;
    int quietLeftTenths = 0;
    int quietRightTenths = 0;
    Fixed4 resolution;    // 列印解析度, and the printer's dots an inch (0: unknown), for the
    int printerDpi = 0;   // warning that they disagree
    std::vector<DotWarning> warnings;
};

// Scanner guidance for Code 39: ten modules of clear paper each side, bars at least 15 % of the
// symbol's width and at least 6.35 mm (a quarter inch) high.
constexpr int kMinQuietModules = 10;
constexpr int kMinBarHeightPercent = 15;
constexpr int kMinBarHeightTwips = 360;

// Nothing when the label prints no bars (no data, or a variant without patterns).
std::optional<DotReport> dotReport(const document::Label& label, const DotSettings& settings, const PrintPlace& place);

// The one line that says what will print, and each warning as a sentence: in Chinese for the
// window, in the user's language for the command line.
std::string dotLine(const DotReport& report, cli::Language language = cli::Language::Chinese);
std::string warningText(const DotReport& report, DotWarning warning, cli::Language language = cli::Language::Chinese);
std::vector<std::string> warningTexts(const DotReport& report, cli::Language language = cli::Language::Chinese);
// Where the printer says its resolution and 列印解析度 fits its dot: the printer's dpi and that.
std::string fitsPrinterText(const DotReport& report, cli::Language language = cli::Language::Chinese);
// Said instead of the line when no bars will print.
constexpr std::string_view kNoBarsLine = "没有条码资料，不印条码";
// What the batch printer's --explain says of its label, its first copy: the line, that the
// resolution fits the printer's dot (where the printer says its dpi), then each warning on a
// line of its own.
std::vector<std::string> explainLabel(const document::Label& label, const DotSettings& settings,
                                      cli::Language language = cli::Language::Chinese);

// Twips as millimetres with the given number of decimals: "0.25", "34.3".
std::string millimetres(Fixed4 twips, int decimals);

}  // namespace kestrin::print
