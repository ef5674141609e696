#pragma once
// The check before printing on the Qt side: plans are read back through zxing-cpp, and the
// window asks the user before a label that would not scan goes to the printer.

#include <QWidget>
#include <vector>

#include "print/scan_check.h"

namespace kestrin::print {

// Every label of the plan that does not read back as its data.
std::vector<ScanFailure> checkPrintPlan(const PrintPlan& plan, Fixed4 resolution);

// Whether a print from the window may go: the check is off, every label scans, or the user
// pressed "print anyway" in the box naming those that would not.
bool checkedBeforePrint(const PrintPlan& plan, Fixed4 resolution, bool checkOn, QWidget* parent);
// The same, telling progress after each reading (of scanTasks(plan).size()); a stop there ends
// the check and the print does not go.
bool checkedBeforePrint(const PrintPlan& plan, Fixed4 resolution, bool checkOn, QWidget* parent, const Progress& progress);

}  // namespace kestrin::print
