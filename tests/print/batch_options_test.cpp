/*
 * Tests for parseBatchOptions and for how its result turns into a label. Each test checks one of
 * these: which options are read and into which field, that an override changes only what was
 * given, and how check-character and Full ASCII flags combine with the data rules. Others check
 * that every refusal is a single line naming its cause in either language, and that --help or
 * --version stop the reading. The help text is compared against the parser, so every option and
 * exit status must be listed with the range it accepts. labelForData needs BatchSettings for the
 * printer kind, which is why kPagePrinter is shared.
 */
#include "print/batch_options.h"

#include <gtest/gtest.h>

#include "print/batch_job.h"

namespace kestrin::print {
namespace {

// Resolution 7.2, a page printer and the default start. labelForData reads the printer kind from
// it.
const BatchSettings kPagePrinter{*Fixed4::parse("7.2"), storage::PrinterKind::Page, {}};

TEST(BatchOptions, DataMakesANewLabelInCapitals) {
    const auto p = parseBatchOptions({"--data", "abc-12", "--pdf", "out.pdf"});
    ASSERT_TRUE(p.options) << p.error;
    const document::Label l = labelForData(*p.options, kPagePrinter);
    EXPECT_EQ(l.data, "ABC-12");  // as the input box takes it
    const document::Label fresh;
    EXPECT_EQ(l.width, fresh.width);
    EXPECT_EQ(l.handleLeft, fresh.handleLeft);
    EXPECT_EQ(l.barHeight, fresh.barHeight);
    EXPECT_EQ(l.moduleWidth, fresh.moduleWidth);
    // Both stay unset when not given, so batchSettings can fill them from stored entries. Copies
    // default to 1.
    EXPECT_FALSE(p.options->resolution);   // left to the data folder's settings
    EXPECT_FALSE(p.options->printerKind);
    EXPECT_EQ(p.options->copies, 1);
    // A label printer's new label is narrower.
    EXPECT_EQ(labelForData(*p.options, {kPagePrinter.resolution, storage::PrinterKind::Label, {}}).width, document::kLabelPrinterLabelWidth);
}

TEST(BatchOptions, EveryOptionIsRead) {
    // --format takes two arguments, the kind and then the name. --records takes an optional kind
    // after it.
    const auto p = parseBatchOptions({"--data-dir", "/tmp/d", "--format", "样品", "A1", "--variant", "3", "--module", "6",
                                      "--height", "960", "--x", "0", "--y", "240", "--readable", "0", "--centred", "1",
                                      "--resolution", "7.0556", "--printer-kind", "1", "--records", "--copies", "3",
                                      "--png", "p.png", "--dpi", "300", "--verify"});
    ASSERT_TRUE(p.options) << p.error;
    const BatchOptions& o = *p.options;
    EXPECT_EQ(o.source, BatchSource::Format);
    EXPECT_EQ(o.formatKind, "样品");
    EXPECT_EQ(o.formatName, "A1");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.records);
    EXPECT_EQ(o.recordsKind, "");  // "--copies" is the next option, not a kind
    EXPECT_EQ(o.copies, 3);
    EXPECT_EQ(o.resolution->toString(), "7.0556");
    EXPECT_EQ(o.printerKind, storage::PrinterKind::Label);
    EXPECT_EQ(o.pngPath, "p.png");
    EXPECT_EQ(o.dpi, 300);
    EXPECT_TRUE(o.verify);
    EXPECT_EQ(parseBatchOptions({"--data", "A", "--zpl", "l.zpl"}).options->zplPath, "l.zpl");
    const auto stock = parseBatchOptions({"--data", "A", "--stock", "Avery", "L7160"});
    ASSERT_TRUE(stock.options) << stock.error;
    EXPECT_EQ(stock.options->stockBrand, "Avery");
    EXPECT_EQ(stock.options->stockPart, "L7160");
    document::Label l;
    // The bar options are kept as overrides and applied only when applyTo is called on a label.
    o.overrides.applyTo(l);
    EXPECT_EQ(l.variant, 3);
    EXPECT_EQ(l.moduleWidth, 6);
    EXPECT_EQ(l.barHeight, 960);
    EXPECT_EQ(l.handleLeft, 0);
    EXPECT_EQ(l.handleTop, 240);
    EXPECT_EQ(l.readable, 0);
    EXPECT_EQ(l.centred, 1);

    const auto kinds = parseBatchOptions({"--calibration", "fine"});
    ASSERT_TRUE(kinds.options) << kinds.error;
    EXPECT_EQ(kinds.options->calibration, CalibrationPages::Fine);
    const auto withKind = parseBatchOptions({"--data", "1", "--records", "仓库"});
    ASSERT_TRUE(withKind.options) << withKind.error;
    EXPECT_EQ(withKind.options->recordsKind, "仓库");
}

TEST(BatchOptions, OverridesTouchOnlyWhatWasGiven) {
    const auto p = parseBatchOptions({"--format", "K", "N", "--module", "4"});
    ASSERT_TRUE(p.options) << p.error;
    document::Label l;
    l.variant = 2;
    l.barHeight = 720;
    // Only --module was given, so the variant and bar height set before applyTo survive.
    p.options->overrides.applyTo(l);
    EXPECT_EQ(l.moduleWidth, 4);
    EXPECT_EQ(l.variant, 2);
    EXPECT_EQ(l.barHeight, 720);
}

// The check character and Full ASCII are added to the label's own options, never taken away;
// a Full ASCII label takes its data as typed, the comma and the quote excepted.
TEST(BatchOptions, CheckDigitAndFullAscii) {
    namespace flags = engine::symbol_flags;
    struct Case {
        std::vector<std::string> args;
        const char* data;  // "" when the line is refused
        int flags;
    };
    const Case cases[] = {
        {{"--data", "abc-1"}, "ABC-1", 0},
        {{"--data", "abc-1", "--check-digit"}, "ABC-1", flags::kCheckCharacter},
        {{"--data", "abc-1", "--show-check-digit"}, "ABC-1", flags::kCheckCharacter | flags::kCheckShown},
        {{"--data", "Lot #7!", "--full-ascii"}, "Lot #7!", flags::kFullAscii},
        {{"--full-ascii", "--check-digit", "--data", "a%b"}, "a%b", flags::kFullAscii | flags::kCheckCharacter},
        {{"--data", "a%b"}, "", 0},
        {{"--data", "a,b", "--full-ascii"}, "", 0},
        {{"--data", "a\"b", "--full-ascii"}, "", 0},
    };
    // Flags combine by bitwise OR, and --show-check-digit sets the check character as well as
    // showing it. Full ASCII keeps lowercase, '%', '#' and '!', and the order of options does not
    // matter. Without it, "a%b" is refused, and even with it the comma and the quote are refused.
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // An output file is added to every case so that only the data and flags decide the
        // outcome.
        args.insert(args.end(), {"--pdf", "out.pdf"});
        const auto p = parseBatchOptions(args);
        // An empty expected data string marks a refused line, whose error must name --data.
        if (*c.data == '\0') {
            EXPECT_FALSE(p.options) << c.args[1];
            EXPECT_NE(p.error.find("--data"), std::string::npos) << p.error;
            continue;
        }
        ASSERT_TRUE(p.options) << p.error;
        const document::Label l = labelForData(*p.options, kPagePrinter);
        EXPECT_EQ(l.data, c.data);
        EXPECT_EQ(l.symbolFlags, c.flags) << c.data;
    }
    const auto design = parseBatchOptions({"--format", "K", "N", "--check-digit"});
    ASSERT_TRUE(design.options) << design.error;
    document::Label fullAscii;
    fullAscii.symbolFlags = flags::kFullAscii;
    // The flags are ORed in: the label's own Full ASCII stays, and the check character is added to
    // it.
    design.options->overrides.applyTo(fullAscii);
    EXPECT_EQ(fullAscii.symbolFlags, flags::kFullAscii | flags::kCheckCharacter);

    // Values and records follow the label they are printed on.
    EXPECT_EQ(readValueLines("ab\n#1", cli::Language::English, true).values, (std::vector<std::string>{"ab", "#1"}));
    EXPECT_NE(readValueLines("ab\n#1").error, "");
    const std::vector<storage::BarcodeRow> records(1, storage::BarcodeRow{storage::BarcodeFields{"x-1", "K"}, 0});
    EXPECT_EQ(recordValues(records, cli::Language::English, true).values, std::vector<std::string>{"x-1"});
    // Records follow the same rule: kept as typed for a Full ASCII label, capitalised otherwise.
    EXPECT_EQ(recordValues(records).values, std::vector<std::string>{"X-1"});

    for (const cli::Language language : {cli::Language::English, cli::Language::Chinese}) {
        const std::string help = cli::say(language, cli::Text::BatchHelp, {"1.0"});
        for (const char* option : {"--check-digit", "--show-check-digit", "--full-ascii"}) {
            // Each of these options must begin its own help line, indented two spaces and followed
            // by a space.
            EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
        }
    }
}

TEST(BatchOptions, EachProblemIsOneLineNamingIt) {
    struct Case { std::vector<std::string> args; const char* mentions; };
    const Case cases[] = {
        {{"--data", "AB$"}, "\"$\""},
        {{"--data", "条码"}, "\"条\""},
        {{"--data", "*A*"}, "\"*\""},
        {{"--data", std::string(41, '1')}, "40"},
        {{"--data", "A", "--variant", "4"}, "--variant"},
        {{"--data", "A", "--module", "0"}, "--module"},
        {{"--data", "A", "--module", "2x"}, "--module"},
        {{"--data", "A", "--height", "119"}, "--height"},
        {{"--data", "A", "--x", "-1"}, "--x"},
        {{"--data", "A", "--resolution", "0"}, "--resolution"},
        {{"--data", "A", "--resolution", "seven"}, "--resolution"},
        {{"--data", "A", "--printer-kind", "2"}, "--printer-kind"},
        {{"--data", "A", "--copies", "0"}, "--copies"},
        {{"--data", "A", "--pdf"}, "missing value"},
        {{"--format", "K"}, "missing value"},
        {{"--format", "", "N"}, "empty"},
        {{"--calibration", "medium"}, "coarse or fine"},
        {{"--data", "A", "--format", "K", "N"}, "only one"},
        {{"--calibration", "fine", "--records"}, "--calibration"},
        {{"--calibration", "fine", "--verify"}, "--verify"},
        {{"--data", "A", "--values", "v.txt", "--records"}, "at most one"},
        {{"--data", "A", "--pdf", "a", "--png", "b", "--dpi", "200"}, "at most one"},
        {{"--data", "A", "--png", "b"}, "--dpi"},
        {{"--data", "A", "--zpl", "a", "--pdf", "b"}, "at most one"},
        {{"--calibration", "fine", "--zpl", "a"}, "--calibration"},
        {{"--calibration", "fine", "--stock", "Avery", "L7160"}, "--stock"},
        {{"--data", "A", "--stock", "Avery", "L7160", "--zpl", "a"}, "--stock"},
        {{"--data", "A", "--stock", "Avery"}, "--stock: missing value"},
        {{"--data", "A", "--explain", "--zpl", "a"}, "prints nothing"},
        {{"--data", "A", "--pdf", "a", "--dpi", "200"}, "--dpi"},
        {{"--pdf", "a"}, "--data"},
        {{"--data", "A", "--colour", "red"}, "--colour"},
        {{"stray", "--data", "A"}, "stray"},
        {{"--calibration", "fine", "--explain"}, "--data or --format"},
        {{"--data", "A", "--explain", "--values", "v.txt"}, "--values"},
        {{"--format", "K", "N", "--explain", "--records"}, "--records"},
        {{"--data", "A", "--explain", "--pdf", "a"}, "prints nothing"},
        {{"--data", "A", "--explain", "--png", "b", "--dpi", "200"}, "prints nothing"},
        {{"--data", "A", "--explain", "--copies", "2"}, "prints nothing"},
    };
    // Each case must be refused with a message containing its mention. The cases cover values out
    // of range, missing values, more than one source or output, and --dpi without --png or with
    // --pdf. They also cover --explain alongside anything that would print.
    for (const auto& c : cases) {
        const auto p = parseBatchOptions(c.args);
        EXPECT_FALSE(p.options) << c.mentions;
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
        // The message is a single line with no newline anywhere in it.
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    }
}

TEST(BatchOptions, ProblemsAreToldInTheUsersLanguage) {
    struct Case { std::vector<std::string> args; const char* english; const char* chinese; };
    const Case cases[] = {
        {{"--data", "A", "--variant", "9"}, "--variant: expected a whole number from 0 to 3, got \"9\"",
         "--variant：应为 0 到 3 的整数，而不是“9”"},
        {{"--data", "A$"}, "--data: Code 39 cannot encode the character \"$\"", "--data：Code 39 无法编码字元“$”"},
        {{"--pdf", "a"}, "give one of --data TEXT, --format KIND NAME and --calibration coarse|fine",
         "请给出 --data 文字、--format 类别 名称 或 --calibration coarse|fine 其中之一"},
        {{"--data", "A", "--colour"}, "unknown option --colour", "未知的选项 --colour"},
    };
    for (const Case& c : cases) {
        // The whole message is compared exactly in both languages, including quotes and
        // punctuation.
        EXPECT_EQ(parseBatchOptions(c.args, cli::Language::English).error, c.english);
        EXPECT_EQ(parseBatchOptions(c.args, cli::Language::Chinese).error, c.chinese);
    }
}

TEST(BatchOptions, HelpAndVersionEndTheReading) {
    struct Case { std::vector<std::string> args; BatchRequest request; };
    const Case cases[] = {
        {{"--help"}, BatchRequest::Help},
        {{"-h"}, BatchRequest::Help},
        {{"--data", "A", "--help", "--bogus"}, BatchRequest::Help},  // nothing after it is read
        {{"--version"}, BatchRequest::Version},
        {{"--pdf", "a", "--version"}, BatchRequest::Version},       // no source needed
    };
    // Reading stops at --help or --version, so "--bogus" after --help is never reported and
    // --version needs no source.
    for (const Case& c : cases) {
        const auto p = parseBatchOptions(c.args);
        EXPECT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.request, c.request);
    }
    // A problem before it is still a problem.
    EXPECT_FALSE(parseBatchOptions({"--bogus", "--help"}).options);
    EXPECT_EQ(parseBatchOptions({"--data", "A"}).request, BatchRequest::Print);
}

// The line of the help that describes option, or "".
std::string helpLine(const std::string& help, const std::string& option) {
    // Searching for a newline, two spaces, the option and a space matches only an option that
    // starts a line. That way "--data" does not match "--data-dir".
    std::size_t at = help.find("\n  " + option + " ");
    if (at == std::string::npos) return {};
    // Skip the newline so the line returned starts at the indent.
    ++at;
    // On the last line, find returns npos, so the length is huge and substr takes the rest of the
    // help.
    return help.substr(at, help.find('\n', at) - at);
}

// The help is what scripts are written from: every option the program reads is in it with the
// range the program takes, and so is every exit status, in both languages.
TEST(BatchOptions, TheHelpListsEveryOptionWithItsRangeAndTheExitStatuses) {
    struct Range { const char* option; int lo, hi; };
    const Range ranges[] = {
        {"--copies", 1, 100000}, {"--variant", 0, 3}, {"--module", 1, 6}, {"--height", 120, 1000000},
        {"--x", 0, 1000000}, {"--y", 0, 1000000}, {"--readable", 0, 1}, {"--centred", 0, 1},
        {"--printer-kind", 0, 1}, {"--dpi", 10, 2400},
    };
    // --dpi is only accepted together with --png, so a PNG output is added for it.
    const auto parses = [](const std::string& option, int value) {
        std::vector<std::string> args{"--data", "A", option, std::to_string(value)};
        if (option == "--dpi") args.insert(args.end(), {"--png", "p.png"});
        return parseBatchOptions(args).options.has_value();
    };
    const char* const others[] = {"--data", "--format", "--calibration", "--values", "--records", "--resolution",
                                  "--data-dir", "--pdf", "--png", "--zpl", "--verify", "--stock", "--explain", "--help", "--version"};
    for (const cli::Language language : {cli::Language::English, cli::Language::Chinese}) {
        const std::string help = cli::say(language, cli::Text::BatchHelp, {"1.0"});
        for (const Range& r : ranges) {
            // Both ends of each range are accepted and the numbers just outside are refused. The
            // help must show the same range as "lo-hi", for example "1-100000" for --copies.
            EXPECT_TRUE(parses(r.option, r.lo) && parses(r.option, r.hi)) << r.option;
            EXPECT_FALSE(parses(r.option, r.lo - 1) || parses(r.option, r.hi + 1)) << r.option;
            const std::string range = std::to_string(r.lo) + "-" + std::to_string(r.hi);
            EXPECT_NE(helpLine(help, r.option).find(range), std::string::npos) << r.option << " " << range;
        }
        for (const char* option : others) {
            EXPECT_NE(helpLine(help, option), "") << option;
            // Given alone, an option may be refused for other reasons, but it must never be called
            // unknown.
            EXPECT_EQ(parseBatchOptions({option}).error.find("unknown"), std::string::npos) << option;
        }
        // The resolution takes fractions, so its range is checked as text rather than by parsing
        // whole numbers.
        EXPECT_NE(helpLine(help, "--resolution").find("0.001-1440"), std::string::npos);
        for (const int status : {batch_exit::kPrinted, batch_exit::kUsageError, batch_exit::kDamagedFile, batch_exit::kOutputError,
                                 batch_exit::kDoesNotScan}) {
            // Each exit status must start a help line, indented two spaces and followed by two
            // spaces.
            EXPECT_NE(help.find("\n  " + std::to_string(status) + "  "), std::string::npos) << status;
        }
    }
}

TEST(BatchOptions, ExplainGoesWithALabelAndItsBarOptions) {
    // --explain is accepted with a design, bar options and a printer kind. It is false unless
    // given.
    const auto p = parseBatchOptions({"--format", "K", "N", "--module", "1", "--printer-kind", "1", "--explain"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_TRUE(p.options->explain);
    EXPECT_FALSE(parseBatchOptions({"--data", "A"}).options->explain);
}

TEST(BatchOptions, NoFileMeansTheDefaultPrinter) {
    const auto p = parseBatchOptions({"--data", "A"});
    ASSERT_TRUE(p.options) << p.error;
    // With no --pdf or --png, both output paths stay empty.
    EXPECT_TRUE(p.options->pdfPath.empty());
    EXPECT_TRUE(p.options->pngPath.empty());
}

}  // namespace
}  // namespace kestrin::print
