#pragma once
// The professional view's print button action 确定列印_V: every existing label 1..250 in index
// order onto the default printer, or into a PDF the user is told about when there is none.
// The destination is a parameter so that tests print onto a recording surface.

#include <functional>
#include <string_view>

#include "common/ui.h"
#include "document/label_page.h"
#include "platform/print_destination.h"
#include "print/print_job.h"

namespace kestrin::print {

inline constexpr std::string_view kProfessionalPrintHint = "确定列印条码";

using DestinationOpener = std::function<platform::PrintDestination(Fixed4 resolution)>;
// Whether the planned job may go to the printer (the check before printing).
using PlanCheck = std::function<bool(const PrintPlan& plan)>;

// Prints the plan on the destination, each page the size the job's printer kind gives it on the
// paper the destination holds, and ends the job, telling the user what became of it. Progress
// is told after each label; when it stops the job, the job is thrown away unsent.
bool printAndFinish(platform::PrintDestination& destination, const PrintPlan& plan, const PrintSettings& settings, Ui& ui,
                    const Progress& progress = [](std::size_t) { return true; });

// Prints the page, unless the check holds it back, and tells the user of a fallback PDF or a
// failure. Closing the open floating panels first is the window's part. Returns whether the
// job was written.
bool 确定列印_V(const document::LabelPage& page, const PrintSettings& settings, Ui& ui,
               const DestinationOpener& open = platform::openPrintDestination,
               const PlanCheck& mayGo = [](const PrintPlan&) { return true; });

}  // namespace kestrin::print
