/*
 * Turns the batch printer's argument list into one BatchParse holding either the options or a
 * single message naming the first problem. parseBatchOptions builds a Parser, whose run reads the
 * arguments in order through option; each handler takes its values from the shared cursor i_ and
 * writes into out_. Checks that span several options run in finish, after every argument is read,
 * so their order on the command line does not matter. --help and --version stop the reading, and
 * finish is skipped.
 */
#include "print/batch_options.h"

#include <charconv>
#include <functional>

#include "common/cli_text.h"
#include "common/utf8.h"
#include "engine/barcode_drawing.h"
#include "engine/code39.h"

namespace kestrin::print {

// Each override that was given replaces the label's field. Parser keeps variant in 0..3 and
// readable and centred in 0..1, so narrowing them to a byte keeps their value.
void LabelOverrides::applyTo(document::Label& label) const {
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    if (variant) label.variant = byte(*variant);
    if (moduleWidth) label.moduleWidth = byte(*moduleWidth);
    if (barHeight) label.barHeight = *barHeight;
    if (x) label.handleLeft = *x;
    if (y) label.handleTop = *y;
    if (readable) label.readable = byte(*readable);
    if (centred) label.centred = byte(*centred);
    // Flags are OR-ed in, so a command line can add the check character or Full ASCII but never
    // clears one the label already has.
    label.symbolFlags |= symbolFlags;
}

// The refused character is looked for first, so a value that is both too long and holds a refused
// character reports the character. Length is counted in UTF-8 characters, not bytes.
std::string barcodeValueProblem(const std::string& value, cli::Language language, bool fullAscii) {
    const std::string refused = engine::firstRefusedCharacter(value, fullAscii);
    if (!refused.empty()) return cli::say(language, cli::Text::CannotEncode, {refused});
    if (utf8::length(value) > engine::kMaxBarcodeCharacters) {
        return cli::say(language, cli::Text::TooLong, {std::to_string(engine::kMaxBarcodeCharacters)});
    }
    return {};
}

namespace {

constexpr int kMaxTwips = 1'000'000;  // far past any paper; keeps arithmetic well inside range
constexpr int kMaxCopies = 100'000;

// The whole text must be a number: "12abc", " 12" and "+12" fail, as does a value too large for
// int. Bounds are inclusive, so for 0..1 only "0" and "1" pass.
std::optional<int> parseInt(const std::string& text, int lo, int hi) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

// Reads once, front to back. i_ is shared by every handler, so a handler that takes a value moves
// the cursor past it before option is called again.
class Parser {
public:
    Parser(const std::vector<std::string>& args, cli::Language language) : args_(args), language_(language) {}

    // The loop stops at the first error or request; option's return value is not used, only
    // error_. On a request, out_ is returned as read so far, without finish's checks.
    BatchParse run() {
        while (error_.empty() && request_ == BatchRequest::Print && i_ < args_.size()) option(args_[i_++]);
        if (error_.empty() && request_ == BatchRequest::Print) finish();
        if (!error_.empty()) return {std::nullopt, error_};
        return {out_, {}, request_};
    }

private:
    // Only the first message is kept, so a later failure cannot hide the problem that stopped the
    // reading.
    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    bool fail(cli::Text text, std::initializer_list<std::string_view> args = {}) {
        return fail(cli::say(language_, text, args));
    }

    // --help and --version end the reading: whatever follows is not looked at.
    bool request(BatchRequest r) {
        request_ = r;
        return true;
    }

    // The next argument as the value of option name.
    std::optional<std::string> value(const std::string& name) {
        // Any next argument is taken as the value, even one starting with "--": "--data --x" gives
        // data "--x".
        if (i_ >= args_.size()) {
            fail(cli::Text::MissingValue, {name});
            return std::nullopt;
        }
        return args_[i_++];
    }

    // Leaves into untouched on failure. A value outside lo..hi is reported with the bounds and the
    // text given.
    bool number(const std::string& name, int lo, int hi, std::optional<int>& into) {
        const auto text = value(name);
        if (!text) return false;
        const auto v = parseInt(*text, lo, hi);
        if (!v) {
            return fail(cli::Text::ExpectedNumber, {name, std::to_string(lo), std::to_string(hi), *text});
        }
        into = v;
        return true;
    }

    bool text(const std::string& name, std::string& into) {
        const auto v = value(name);
        if (!v) return false;
        if (v->empty()) return fail(cli::Text::EmptyValue, {name});
        into = *v;
        return true;
    }

    bool source(const std::string& name, BatchSource s) {
        // Counts every source option, so "--data A --format k n" fails on --format, the second one
        // seen.
        if (sources_++ > 0) return fail(cli::Text::OnlyOneSource, {name});
        out_.source = s;
        return true;
    }

    // The value is looked at once every option is read: --full-ascii may follow it.
    bool data(const std::string& name) {
        const auto v = value(name);
        if (!v) return false;
        // The value is stored before the source check, but a second source sets error_, so run
        // never returns it.
        out_.data = *v;
        return source(name, BatchSource::Data);
    }

    // Reads the Full ASCII flag from the overrides, which is complete only after every option is
    // read; this is why finish calls it.
    bool dataAsTheBoxTakesIt() {
        const bool fullAscii = (out_.overrides.symbolFlags & engine::symbol_flags::kFullAscii) != 0;
        if (const std::string problem = barcodeValueProblem(out_.data, language_, fullAscii); !problem.empty()) {
            return fail(cli::Text::OptionProblem, {"--data", problem});
        }
        // Without Full ASCII the value goes into capitals, as the box takes it: "ab-1" becomes
        // "AB-1".
        if (!fullAscii) out_.data = utf8::asciiUpper(out_.data);
        return true;
    }

    bool symbolFlag(std::uint8_t flags) {
        out_.overrides.symbolFlags |= flags;
        return true;
    }

    bool format(const std::string& name) {
        // Takes two values, kind then name, each non-empty, and only then counts --format as the
        // source.
        return text(name, out_.formatKind) && text(name, out_.formatName) && source(name, BatchSource::Format);
    }

    bool calibration(const std::string& name) {
        const auto v = value(name);
        if (!v) return false;
        if (*v == "coarse") out_.calibration = CalibrationPages::Coarse;
        else if (*v == "fine") out_.calibration = CalibrationPages::Fine;
        else return fail(cli::Text::ExpectedCoarseOrFine, {name, *v});
        return source(name, BatchSource::Calibration);
    }

    bool records() {
        out_.records = true;
        // The kind is optional: the next argument is it unless it is another option.
        if (i_ < args_.size() && args_[i_].rfind("--", 0) != 0) out_.recordsKind = args_[i_++];
        return true;
    }

    bool resolution(const std::string& name) {
        const auto v = value(name);
        if (!v) return false;
        const auto r = Fixed4::parse(*v);
        // Below a thousandth of a twip or above an inch per dot no printer exists.
        if (!r || *r < Fixed4::fromRaw(10) || *r > Fixed4(1440)) {
            return fail(cli::Text::ExpectedResolution, {name, *v});
        }
        out_.resolution = r;
        return true;
    }

    // Options are matched by exact name; only --help has a short form. scratch carries the parsed
    // number for options stored as a type other than optional int.
    bool option(const std::string& name) {
        LabelOverrides& o = out_.overrides;
        std::optional<int> scratch;
        if (name == "--help" || name == "-h") return request(BatchRequest::Help);
        if (name == "--version") return request(BatchRequest::Version);
        if (name == "--data") return data(name);
        if (name == "--format") return format(name);
        if (name == "--calibration") return calibration(name);
        if (name == "--values") return text(name, out_.valuesPath);
        if (name == "--records") return records();
        if (name == "--stock") return text(name, out_.stockBrand) && text(name, out_.stockPart);
        // The assignment's result is true, so --verify always succeeds.
        if (name == "--verify") return out_.verify = true;
        if (name == "--data-dir") return text(name, out_.dataDir);
        if (name == "--variant") return number(name, 0, 3, o.variant);
        if (name == "--module") return number(name, 1, engine::kMaxModuleWidth, o.moduleWidth);
        if (name == "--height") return number(name, engine::kMinBarHeight, kMaxTwips, o.barHeight);
        if (name == "--x") return number(name, 0, kMaxTwips, o.x);
        if (name == "--y") return number(name, 0, kMaxTwips, o.y);
        if (name == "--readable") return number(name, 0, 1, o.readable);
        if (name == "--centred") return number(name, 0, 1, o.centred);
        if (name == "--check-digit") return symbolFlag(engine::symbol_flags::kCheckCharacter);
        // A check character shown is a check character added.
        if (name == "--show-check-digit") {
            return symbolFlag(engine::symbol_flags::kCheckCharacter | engine::symbol_flags::kCheckShown);
        }
        if (name == "--full-ascii") return symbolFlag(engine::symbol_flags::kFullAscii);
        if (name == "--printer-kind") {
            // Only 0 or 1 are accepted, and the kind is set only when the number parses.
            return number(name, 0, 1, scratch) && (out_.printerKind = storage::printerKindOf(*scratch), true);
        }
        if (name == "--resolution") return resolution(name);
        if (name == "--copies") {
            // Marked before the value is read, so even --copies 1 counts as given for --explain.
            copiesGiven_ = true;
            return number(name, 1, kMaxCopies, scratch) && (out_.copies = *scratch, true);
        }
        if (name == "--explain") {
            out_.explain = true;
            return true;
        }
        if (name == "--dpi") return number(name, 10, 2400, scratch) && (out_.dpi = *scratch, true);
        if (name == "--pdf") return text(name, out_.pdfPath);
        if (name == "--png") return text(name, out_.pngPath);
        if (name == "--zpl") return text(name, out_.zplPath);
        // A "--" word that matched nothing is an unknown option; any other word, "-x" included, is
        // a stray argument.
        if (name.rfind("--", 0) == 0) return fail(cli::Text::UnknownOption, {name});
        return fail(cli::Text::UnexpectedArgument, {name});
    }

    // The first rule broken decides the message. Data is checked here because --full-ascii may
    // follow --data.
    bool finish() {
        if (sources_ == 0) return fail(cli::Text::NeedsASource);
        if (out_.source == BatchSource::Data && !dataAsTheBoxTakesIt()) return false;
        if (!out_.valuesPath.empty() && out_.records) return fail(cli::Text::ValuesOrRecords);
        if (out_.source == BatchSource::Calibration && (!out_.valuesPath.empty() || out_.records)) {
            return fail(cli::Text::CalibrationAlone);
        }
        if (!out_.stockPart.empty() && (out_.source == BatchSource::Calibration || !out_.zplPath.empty())) {
            return fail(cli::Text::StockNeedsLabels);
        }
        if (out_.source == BatchSource::Calibration && out_.verify) return fail(cli::Text::VerifyNeedsALabel);
        // Each non-empty path counts as 1, so giving two of --pdf, --png and --zpl, say "--pdf a
        // --png b", sums to 2 and fails.
        if (!out_.pdfPath.empty() + !out_.pngPath.empty() + !out_.zplPath.empty() > 1) return fail(cli::Text::PdfOrPng);
        if (out_.source == BatchSource::Calibration && !out_.zplPath.empty()) return fail(cli::Text::ZplNeedsLabels);
        if (!out_.pngPath.empty() && out_.dpi == 0) return fail(cli::Text::PngNeedsDpi);
        if (out_.pngPath.empty() && out_.dpi != 0) return fail(cli::Text::DpiNeedsPng);
        return !out_.explain || explainable();
    }

    // --explain describes one label and prints nothing.
    bool explainable() {
        if (out_.source == BatchSource::Calibration) return fail(cli::Text::ExplainNeedsALabel);
        if (!out_.valuesPath.empty() || out_.records) return fail(cli::Text::ExplainOneLabel);
        // Explain refuses any output path or --copies, since it prints nothing.
        if (!out_.pdfPath.empty() || !out_.pngPath.empty() || !out_.zplPath.empty() || copiesGiven_) return fail(cli::Text::ExplainPrintsNothing);
        return true;
    }

    const std::vector<std::string>& args_;
    cli::Language language_;
    BatchRequest request_ = BatchRequest::Print;
    std::size_t i_ = 0;
    int sources_ = 0;
    bool copiesGiven_ = false;
    BatchOptions out_;
    std::string error_;
};

}  // namespace

BatchParse parseBatchOptions(const std::vector<std::string>& args, cli::Language language) {
    return Parser(args, language).run();
}

}  // namespace kestrin::print
