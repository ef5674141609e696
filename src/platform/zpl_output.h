#pragma once
// Labels as a label printer's dots, drawn exactly as the scan check draws them (one pixel per
// printer dot, so texts and pictures come too), and ZPL written to a file or sent to a raw
// printer queue.

#include <functional>
#include <string>

#include "common/dot_image.h"
#include "document/label.h"
#include "platform/label_scan.h"

namespace kestrin::platform {

// The label by itself, its corner at the picture's, in black and white at the scanner's dots.
DotImage labelDots(LabelScanner& scanner, const document::Label& label);
// labelDots with a scanner of its own at this resolution, for one job.
std::function<DotImage(const document::Label&)> labelDrawer(Fixed4 resolution);

// Writes the whole of the ZPL to the file or leaves the file as it was.
bool writeZplFile(const std::string& path, const std::string& zpl);

// Sends the ZPL to the named printer's queue untouched by any driver (lp -o raw). On failure
// the error says why.
bool sendRawZpl(const std::string& printerName, const std::string& zpl, std::string& error);

}  // namespace kestrin::platform
