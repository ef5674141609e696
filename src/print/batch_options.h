#pragma once
// The command line of the batch printer, read into plain values. Every problem is one line of
// text naming it; nothing is printed or written when there is one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/cli_text.h"
#include "common/fixed4.h"
#include "document/label.h"
#include "storage/settings_service.h"

namespace kestrin::print {

enum class BatchSource { Data, Format, Calibration };
enum class CalibrationPages { Coarse, Fine };

// Bar options given on the command line; each one given replaces the label's own value.
struct LabelOverrides {
    std::optional<int> variant, moduleWidth, barHeight, x, y, readable, centred;
    std::uint8_t symbolFlags = 0;  // --check-digit, --show-check-digit, --full-ascii: added to the label's
    void applyTo(document::Label& label) const;
};

struct BatchOptions {
    BatchSource source = BatchSource::Data;
    std::string data;  // --data, as the input box takes it: in capitals unless --full-ascii
    std::string formatKind, formatName;
    CalibrationPages calibration = CalibrationPages::Coarse;
    LabelOverrides overrides;

    std::string valuesPath;  // --values FILE ("-": standard input)
    bool records = false;    // --records [KIND]
    std::string recordsKind;
    int copies = 1;
    std::string stockBrand, stockPart;  // --stock BRAND PART: a label sheet of the catalogue
    bool verify = false;  // --verify: read every label back before printing; print nothing if one fails

    // Given on the command line, these win over the data folder's settings.
    std::optional<Fixed4> resolution;
    std::optional<storage::PrinterKind> printerKind;
    std::string dataDir;  // "" for the folder the program uses

    // --explain: say what the label's bars will print and what may keep them from scanning,
    // and print nothing.
    bool explain = false;

    std::string pdfPath;  // no output path: the system's default printer
    std::string pngPath;
    int dpi = 0;
    std::string zplPath;  // --zpl FILE: the labels as ZPL for a label printer's raw queue
};

// What the command line asks for besides printing.
enum class BatchRequest { Print, Help, Version };

struct BatchParse {
    std::optional<BatchOptions> options;
    std::string error;  // set when options is empty
    BatchRequest request = BatchRequest::Print;
};

// The exit statuses of the batch printer. Scripts test them: a number once given keeps its
// meaning.
namespace batch_exit {
inline constexpr int kPrinted = 0;
inline constexpr int kUsageError = 2;   // the options or the values; nothing printed or written
inline constexpr int kDamagedFile = 3;  // a data file, left for the program to repair
inline constexpr int kOutputError = 4;  // the output could not be written or printed
inline constexpr int kDoesNotScan = 5;  // --verify: a label would not scan; nothing printed or written
}  // namespace batch_exit

// Problems are told in the language given.
BatchParse parseBatchOptions(const std::vector<std::string>& args, cli::Language language = cli::Language::English);
// A barcode value as the input box of a label, Full ASCII or not, takes it: "" when
// acceptable, else the problem.
std::string barcodeValueProblem(const std::string& value, cli::Language language = cli::Language::English,
                                bool fullAscii = false);

}  // namespace kestrin::print
