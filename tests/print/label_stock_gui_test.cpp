// The window's print onto a printer that says what paper is loaded: on a label printer every
// page is that stock, and a label the stock cannot hold is named before anything is sent.

#include <gtest/gtest.h>

#include <optional>

#include "print/professional_print_panel.h"
#include "print/scan_check.h"
#include "support/recording_output.h"
#include "support/recording_ui.h"

namespace kestrin::print {
namespace {

// A printer reporting its loaded paper and its offset, keeping the page sizes it was given.
class StockOutput : public test::RecordingOutput {
public:
    // stock and shift hand back what the case gives; setPageSizes writes through a reference into
    // the test's vector, which must outlive this output, so the test can read the page sizes after
    // printing.
    StockOutput(RecordingSurface& surface, std::optional<PageSize> stock, Point shift, std::vector<PageSize>& sizes)
        : RecordingOutput(surface), stock_(stock), shift_(shift), sizes_(sizes) {}
    std::optional<PageSize> stock() const override { return stock_; }
    Point shift() const override { return shift_; }
    void setPageSizes(std::vector<PageSize> sizes) override { sizes_ = std::move(sizes); }

private:
    std::optional<PageSize> stock_;
    Point shift_;
    std::vector<PageSize>& sizes_;
};

constexpr PageSize kStock{5760, 7200};  // 4 × 5 in

TEST(LabelStockGui, PagesAreTheStockAndALabelItCannotHoldIsNamedFirst) {
    struct Case {
        const char* name;
        storage::PrinterKind kind;
        std::optional<PageSize> stock;
        int widestLabel;
        Point shift;
        bool printed;
        std::vector<PageSize> sizes;
    };
    using storage::PrinterKind;
    // With stock on a label printer each of the three labels gets a stock-sized page; a label 5761
    // wide, or one 5760 wide shifted 10 twips, passes the stock's 5760 and nothing prints; with no
    // stock each page takes its label's size; a page printer puts them all on one A4 page.
    const Case cases[] = {
        {"label printer, labels fit", PrinterKind::Label, kStock, 5760, {}, true, {kStock, kStock, kStock}},
        {"label printer, one label too wide", PrinterKind::Label, kStock, 5761, {}, false, {}},
        {"label printer, offset past the edge", PrinterKind::Label, kStock, 5760, {Fixed4(10), 0}, false, {}},
        {"label printer that does not say", PrinterKind::Label, std::nullopt, 5761, {}, true,
         {{2000, 900}, {5761, 900}, {3000, 900}}},
        {"page printer: its sheet holds the labels", PrinterKind::Page, PageSize{11906, 16838}, 9000, {}, true, {kA4Page}},
    };
    for (const Case& c : cases) {
        document::LabelPage page;
        // Three labels, 2000 wide, the case's widest, then 3000; each one's data names its width
        // so the warning text can be searched for it.
        for (const int width : {2000, c.widestLabel, 3000}) {
            const int i = *page.createLabel();
            page.label(i).width = width;
            page.label(i).data = "W" + std::to_string(width);
        }
        RecordingSurface recorded;
        std::vector<PageSize> sizes;
        test::RecordingUi ui;
        // Each call builds a fresh StockOutput on the shared surface and size vector.
        const DestinationOpener open = [&](Fixed4) {
            platform::PrintDestination d;
            d.output = std::make_unique<StockOutput>(recorded, c.stock, c.shift, sizes);
            return d;
        };
        EXPECT_EQ(确定列印_V(page, {Fixed4(7), c.kind, 1}, ui, open), c.printed) << c.name;
        EXPECT_EQ(sizes, c.sizes) << c.name;
        EXPECT_EQ(recorded.ended(), c.printed) << c.name;
        if (c.printed) {
            EXPECT_TRUE(ui.messages.empty()) << c.name;
            continue;
        }
        // The refusal comes before any drawing: exactly one message, under the scan warning title,
        // naming the label that does not fit.
        EXPECT_TRUE(recorded.ops().empty()) << c.name << ": nothing is drawn";
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.messages[0].title, kScanWarningTitle);
        EXPECT_NE(ui.messages[0].text.find("W" + std::to_string(c.widestLabel)), std::string::npos) << ui.messages[0].text;
    }
}

}  // namespace
}  // namespace kestrin::print
