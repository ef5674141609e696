#pragma once
// The check before printing: every distinct label of a print plan is read back from a picture
// of what will print and compared with its data; a label that does not read as its data is
// named with the likely reason, found from where its bars stand.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cli_text.h"
#include "common/fixed4.h"
#include "common/surface.h"
#include "document/label_drawing.h"
#include "print/print_job.h"

namespace kestrin::print {

enum class ScanFault {
    PastEdge,    // the bars run past the label's edge and are cut off
    Covered,     // a text or picture item of the label lies on the bars or their blank
    QuietZone,   // a neighbouring label is nearer the bars than the blank they need
    Unreadable,  // none of those: it simply does not read
    PastStock,   // the label does not fit on the printer's label stock and is cut off
};

struct ScanFailure {
    int number = 0;
    std::string data;
    ScanFault fault = ScanFault::Unreadable;
    bool operator==(const ScanFailure&) const = default;
};

// What a scanner aimed at one label sees, in page twips: the label cut to its own rectangle,
// and whatever its neighbours print into the area, all in printing order. The area is the band
// of the bars' height across the label, widened on both sides by the blank the bars need.
struct ScanScene {
    std::vector<document::LabelAt> labels;
    Rect area;
};

// One scene to read for every distinct label of the plan: labels that print alike with alike
// neighbours around them are read once, for all of them.
struct ScanTask {
    std::size_t placed = 0;                // the plan entry the scene is for
    std::vector<std::size_t> inScene;      // plan entries drawn into the scene, in printing order
    Rect area;
    std::vector<int> numbers;              // every label number the reading stands for
};
std::vector<ScanTask> scanTasks(const PrintPlan& plan, Fixed4 resolution);
ScanScene sceneOf(const PrintPlan& plan, const ScanTask& task);

// The likely reason the task's label does not scan, from the geometry alone.
ScanFault likelyFault(const PrintPlan& plan, const ScanTask& task, Fixed4 resolution);

// Draws the scene as it prints (one pixel per printer dot) and returns the Code 39 texts read
// there. The Qt layer does this; tests hand in their own.
using ScanReader = std::function<std::vector<std::string>(const ScanScene& scene)>;
// Every label of the plan that does not read as its data, in printing order, each number once.
std::vector<ScanFailure> checkPlan(const PrintPlan& plan, Fixed4 resolution, const ScanReader& read);

// Every label that does not fit on the stock where the printer's offset puts it, in printing
// order, each number once: the printer would cut it off.
std::vector<ScanFailure> stockFailures(const PrintPlan& plan, PageSize stock, Point shift);

// kestrin-print's line on standard error, "label N (DATA): does not scan: REASON", in the
// user's language.
std::string failureLine(const ScanFailure& failure, cli::Language language = cli::Language::English);

// A text item's size as it prints, in twips: only the Qt layer measures fonts.
struct TextSize {
    int width = 0;
    int height = 0;
};
using MeasureText = std::function<TextSize(const document::TextItem&)>;
// The labels of the plan with a text or picture item that runs past the label's edge, where it
// is cut off (on paper as on screen): each number once, in printing order.
std::vector<int> labelsWithCutItems(const PrintPlan& plan, const MeasureText& measure);

inline constexpr std::string_view kScanWarningTitle = "条码检查";
inline constexpr std::string_view kCutItemsHeading = "下列标签的文字或图片超出标签边缘，超出的部分不会印出：";
inline constexpr std::string_view kPrintAnywayCaption = "仍然列印";
inline constexpr std::string_view kGoBackCaption = "返回修改";
// The window's question naming the labels that would not scan and why, and those whose items
// are cut at their edge.
std::string failureMessage(const std::vector<ScanFailure>& failures, const std::vector<int>& cut = {});

// The window's message when labels do not fit on the printer's label stock: they are not printed.
std::string stockMessage(const std::vector<ScanFailure>& failures);

// Asked with the message when labels would not scan: true to print them anyway.
using PrintAnyway = std::function<bool(std::string_view message)>;
// Whether the job may go to the printer: every label scans and prints its items whole, or the
// user chose to print anyway.
bool mayPrint(const PrintPlan& plan, Fixed4 resolution, const ScanReader& read, const MeasureText& measure,
              const PrintAnyway& ask);

}  // namespace kestrin::print
