// Any argument vector (the input's bytes cut at every NUL) as kestrin-print's command line:
// either it is refused with one line naming the problem, in both languages alike, or every
// option it gives lies in its range and the options agree with one another.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "engine/barcode_drawing.h"
#include "fuzz_support.h"
#include "print/batch_options.h"

using namespace kestrin;
using fuzzing::check;

namespace {

// Splits the input at every NUL byte, so a trailing NUL yields a final empty argument and an empty
// input yields no arguments. Example: the bytes "-a", NUL, NUL, "b" give the three arguments "-a",
// "" and "b".
std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size == 0) return args;
    args.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    return args;
}

template <typename T>
bool within(const std::optional<T>& v, T lo, T hi) {
    return !v || (*v >= lo && *v <= hi);
}

void checkRanges(const print::BatchOptions& o) {
    const print::LabelOverrides& bars = o.overrides;
    check(within(bars.variant, 0, 3), "variant out of range");
    check(within(bars.moduleWidth, 1, engine::kMaxModuleWidth), "module width out of range");
    check(within(bars.barHeight, engine::kMinBarHeight, 1'000'000), "bar height out of range");
    check(within(bars.x, 0, 1'000'000) && within(bars.y, 0, 1'000'000), "bar origin out of range");
    check(within(bars.readable, 0, 1) && within(bars.centred, 0, 1), "a flag other than 0 or 1");
    // The lower bound is built from a raw Fixed4 value and the upper from a whole one, so the two
    // ends are on different scales of the same type.
    check(within(o.resolution, Fixed4::fromRaw(10), Fixed4(1440)), "resolution out of range");
    check(o.copies >= 1 && o.copies <= 100'000, "copies out of range");
    // A dpi of 0 stands for none given, and checkAgreement ties it to an empty PNG path.
    check(o.dpi == 0 || (o.dpi >= 10 && o.dpi <= 2400), "dpi out of range");
}

void checkAgreement(const print::BatchOptions& o) {
    using print::BatchSource;
    if (o.source == BatchSource::Data) {
        // The Full ASCII flag changes both what the input box accepts and whether plain data must
        // already be in capitals.
        const bool fullAscii = (o.overrides.symbolFlags & engine::symbol_flags::kFullAscii) != 0;
        check(print::barcodeValueProblem(o.data, cli::Language::English, fullAscii).empty(), "data the input box refuses");
        check(fullAscii || o.data == utf8::asciiUpper(o.data), "plain data not in capitals");
    }
    if (o.source == BatchSource::Format) check(!o.formatKind.empty() && !o.formatName.empty(), "an empty format name");
    check(o.valuesPath.empty() || !o.records, "values and records at once");
    check(o.pdfPath.empty() || o.pngPath.empty(), "a PDF and a PNG at once");
    // The PNG path and the dpi are either both present or both absent.
    check(o.pngPath.empty() == (o.dpi == 0), "a PNG without its dpi, or a dpi without a PNG");
    if (o.source == BatchSource::Calibration) {
        check(o.valuesPath.empty() && !o.records && !o.verify, "calibration pages with labels' options");
    }
    if (o.explain) {
        check(o.source != BatchSource::Calibration && o.valuesPath.empty() && !o.records, "--explain on no one label");
        check(o.pdfPath.empty() && o.pngPath.empty() && o.copies == 1, "--explain with printing options");
    }
}

// The accepted bar options on a label lay out on the dot grid of the resolution asked for.
void checkLaysOut(const print::BatchOptions& o) {
    document::Label label;
    // Empty data is replaced by "A" so the layout always has a character to place bars for.
    label.data = o.data.empty() ? "A" : o.data;
    o.overrides.applyTo(label);
    // Without a resolution the default print resolution is used. The label is laid out at origin
    // 0,0, so the bars' left and top must come out as multiples of that resolution's raw value.
    const Fixed4 resolution = o.resolution.value_or(storage::kDefaultPrintResolution);
    const engine::PrintedBars bars = engine::layOutPrintedBars(label, resolution, 0, 0);
    check(bars.left.raw() % resolution.raw() == 0 && bars.top.raw() % resolution.raw() == 0,
          "the bars' origin is off the dot grid");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = argumentsOf(data, size);
    const print::BatchParse english = print::parseBatchOptions(args, cli::Language::English);
    const print::BatchParse chinese = print::parseBatchOptions(args, cli::Language::Chinese);
    // Both parses get the same arguments, so only the wording of the message may differ between
    // the languages.
    check(english.options.has_value() == chinese.options.has_value(), "the languages disagree on refusing");
    check(english.request == chinese.request, "the languages disagree on the request");

    // A problem is one line, unless the argument it quotes holds a line break itself.
    const bool argumentBreaksLines = std::any_of(args.begin(), args.end(), [](const std::string& a) {
        return a.find_first_of("\r\n") != std::string::npos;
    });
    for (const print::BatchParse* parse : {&english, &chinese}) {
        if (!parse->options) {
            check(!parse->error.empty(), "refused without a word");
            check(argumentBreaksLines || parse->error.find('\n') == std::string::npos,
                  "a problem told on more than one line");
        } else {
            check(parse->error.empty(), "accepted with a problem");
        }
    }
    // Only accepted parses that ask to print reach the deeper checks, and only the English options
    // are examined, since both languages agree on refusing.
    if (!english.options || english.request != print::BatchRequest::Print) return 0;
    checkRanges(*english.options);
    checkAgreement(*english.options);
    checkLaysOut(*english.options);
    return 0;
}
