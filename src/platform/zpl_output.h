#pragma once
// Labels as ZPL, drawn exactly as the scan check draws them (one pixel per printer dot, so texts
// and pictures come too), and the ZPL written to a file or sent to a raw printer queue.

#include <string>

#include "common/fixed4.h"
#include "print/print_job.h"
#include "print/zpl.h"

namespace kestrin::platform {

// The plan's labels as ZPL at this print resolution, moved by the shift.
std::string planZpl(const print::PrintPlan& plan, Fixed4 resolution, print::DotShift shift);

// Writes the whole of the ZPL to the file or leaves the file as it was.
bool writeZplFile(const std::string& path, const std::string& zpl);

// Sends the ZPL to the named printer's queue untouched by any driver (lp -o raw). On failure
// the error says why.
bool sendRawZpl(const std::string& printerName, const std::string& zpl, std::string& error);

}  // namespace kestrin::platform
