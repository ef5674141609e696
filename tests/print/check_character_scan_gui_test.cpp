// Labels with the check character and in Full ASCII, printed as they print and read back by
// zxing-cpp: what it reports with its checksum and Full ASCII options on and off, and that
// the check before printing reads them as their data.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "engine/barcode_drawing.h"
#include "platform/label_scan.h"
#include "print/print_check_panel.h"

namespace kestrin::print {
namespace {

namespace flags = engine::symbol_flags;
const Fixed4 kRes = storage::kDefaultPrintResolution;

// A label wide enough for its bars and their blank.
document::Label labelFor(const std::string& data, std::uint8_t symbolFlags, int variant = 0) {
    document::Label l;
    l.data = data;
    l.symbolFlags = symbolFlags;
    l.variant = static_cast<std::uint8_t>(variant);
    l.handleLeft = 240;
    const Fixed4 bars = engine::printWidth(engine::buildCells(l), kRes, engine::effectiveModuleWidth(l));
    l.width = 480 + static_cast<int>(bars.roundToWhole());
    return l;
}

std::vector<std::string> read(const document::Label& label, platform::Code39Reading how) {
    platform::LabelScanner scanner(kRes);
    const QImage picture = scanner.picture({{&label, 0, 0, true}}, {0, 0, label.width, label.height});
    std::vector<std::string> texts;
    for (const platform::FoundBarcode& found : platform::readCode39(picture, how)) texts.push_back(found.text);
    return texts;
}

using Texts = std::vector<std::string>;

// Worked out by hand (tests/engine/check_character_test.cpp): among them every check character
// that is a sign.
struct CheckCase {
    const char* data;
    const char* withCheck;  // the symbol's characters: the data, then the check character
};
const CheckCase kChecks[] = {
    {"ABC", "ABCX"}, {"CODE39", "CODE39W"}, {"KV-42", "KV-427"}, {"8Z", "8Z0"},   {"Z1", "Z1-"},
    {"HELLO WORLD", "HELLO WORLD."},        {"Z3", "Z3 "},       {"X6", "X6$"},   {"Z5", "Z5/"},
    {"Y7", "Y7+"},   {"Z7", "Z7%"},
};

// zxing-cpp checks the last character when told to and leaves it out of the text; untold, it
// reports it as data. Both in every ratio variant.
TEST(CheckCharacterScan, ZxingValidatesAndStripsOrReportsTheCheckCharacter) {
    for (const auto& c : kChecks) {
        for (int variant = 0; variant <= 3; ++variant) {
            const document::Label label = labelFor(c.data, flags::kCheckCharacter, variant);
            EXPECT_EQ(read(label, {false, true}), Texts{c.data}) << c.data << " variant " << variant;
            EXPECT_EQ(read(label, {false, false}), Texts{c.withCheck}) << c.data << " variant " << variant;
        }
    }
    // Without a check character, a reader that checks one finds the last character wrong.
    EXPECT_EQ(read(labelFor("ABC", 0), {false, true}), Texts{});
    // The readings the scan check uses follow the label.
    const document::Label both = labelFor("x", flags::kCheckCharacter | flags::kFullAscii);
    const platform::Code39Reading reading = platform::readingFor(both);
    EXPECT_TRUE(reading.fullAscii && reading.checkCharacter);
}

// Every ASCII character, eight to a label, read back in Full ASCII mode; in plain mode the same
// bars read as their shift pairs.
TEST(FullAsciiScan, AllOneHundredTwentyEightCharactersReadBack) {
    for (int first = 0; first < 128; first += 8) {
        std::string data;
        for (int code = first; code < first + 8; ++code) data += static_cast<char>(code);
        const document::Label label = labelFor(data, flags::kFullAscii);
        EXPECT_EQ(read(label, {true, false}), Texts{data}) << "codes " << first << " to " << first + 7;
        const document::Label checked = labelFor(data, flags::kFullAscii | flags::kCheckCharacter);
        EXPECT_EQ(read(checked, {true, true}), Texts{data}) << "codes " << first << " with check";
    }
    EXPECT_EQ(read(labelFor("a$", flags::kFullAscii), {false, false}), Texts{"+A/D"});
}

// The check before printing reads every one of these labels as its data: the scanner is set up
// as each label asks.
TEST(CheckCharacterScan, TheCheckBeforePrintingReadsTheLabelsAsTheirData) {
    PrintPlan plan;
    int number = 0;
    const auto add = [&](const document::Label& label) {
        plan.push_back({++number, std::make_shared<const document::Label>(label), 0, 720, 720 + 1200 * number});
    };
    for (const auto& c : kChecks) add(labelFor(c.data, flags::kCheckCharacter | flags::kCheckShown));
    add(labelFor("Lot a-7 #5!", flags::kFullAscii));
    add(labelFor("x/y+z%", flags::kFullAscii | flags::kCheckCharacter));
    add(labelFor("A/B", 0));  // plain data that would read as a pair in Full ASCII mode
    EXPECT_EQ(checkPrintPlan(plan, kRes), std::vector<ScanFailure>{});
}

}  // namespace
}  // namespace kestrin::print
