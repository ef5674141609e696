// The check before printing on real scenes read by zxing-cpp, where a neighbour's barcode lies in
// the area a label is read in: only the label's own bars may make it pass.

#include <gtest/gtest.h>

#include <memory>

#include "print/print_check_panel.h"

namespace kestrin::print {
namespace {

const Fixed4 kRes = storage::kDefaultPrintResolution;

PlacedLabel place(int number, const document::Label& label, int left, int top) {
    return {number, std::make_shared<const document::Label>(label), 0, left, top};
}

// Above: a label whose own bars stand past its right edge, so that nothing of them prints.
// Below it, printed after it: a label whose bars start 780 twips above its top edge and run up
// through the band the label above is read in. Those bars are all the upper label's scene holds.
PrintPlan barsRunningUpFromBelow(const std::string& upperData, const std::string& lowerData) {
    document::Label upper;
    upper.data = upperData;
    upper.handleLeft = upper.width + 200;
    document::Label lower;
    lower.data = lowerData;
    lower.handleTop = -780;
    lower.barHeight = 1200;
    return {place(1, upper, 720, 720), place(2, lower, 720, 720 + upper.height)};
}

TEST(ScanCheckScene, ANeighboursBarsInTheAreaDoNotPassTheLabel) {
    struct Case {
        const char* what;
        std::string upper;
    };
    for (const Case& c : {Case{"other data", "CD-2"}, Case{"a copy of the neighbour", "AB-1"}}) {
        const std::vector<ScanFailure> failures = checkPrintPlan(barsRunningUpFromBelow(c.upper, "AB-1"), kRes);
        EXPECT_EQ(failures, (std::vector<ScanFailure>{{1, c.upper, ScanFault::PastEdge}})) << c.what;
    }
}

}  // namespace
}  // namespace kestrin::print
