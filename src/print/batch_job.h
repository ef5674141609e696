#pragma once
// What the batch printer prints, worked out from its options, and the printing itself onto a
// page surface. No files are read here: the caller hands over texts and stored values.

#include <string>
#include <string_view>
#include <vector>

#include "common/pdf_subject.h"
#include "common/surface.h"
#include "document/label.h"
#include "document/layout_record.h"
#include "print/arrangement.h"
#include "print/batch_options.h"
#include "common/label_stock_catalogue.h"
#include "print/print_job.h"
#include "storage/barcode_records.h"
#include "storage/layout_records.h"
#include "storage/settings_service.h"
#include "storage/settings_store.h"

namespace kestrin::print {

// The settings a batch job runs with: the command line's where given, else the data folder's.
struct BatchSettings {
    Fixed4 resolution;
    storage::PrinterKind printerKind = storage::PrinterKind::Page;
    ArrangementValues start;  // only the start position is used
};

// The data folder's print resolution, printer kind and arrangement start, with the command
// line's resolution and printer kind winning where given.
BatchSettings batchSettings(const std::vector<storage::SettingsEntry>& entries, const BatchOptions& options);

// A new label carrying the --data text, with the bar options given applied.
document::Label labelForData(const BatchOptions& options, const BatchSettings& settings);

// A stored design made into a label exactly as the window recalls it, with the bar options
// given applied; nothing when the design's label record cannot be read.
std::optional<document::Label> labelForFormat(const std::vector<storage::LayoutRecord>& records, const BatchOptions& options,
                                          const document::PictureLookup& pictures);

struct ValueList {
    std::vector<std::string> values;  // as the input box takes them: in capitals unless Full ASCII
    std::string error;                // the first bad line, by number; values empty then
    // The records the values came from, one for each value; empty for values from a text.
    std::vector<document::RecordFields> records;
};
// One barcode value per line (LF or CR LF), for a label that is Full ASCII or not; blank lines
// are passed over.
ValueList readValueLines(std::string_view text, cli::Language language = cli::Language::English,
                         bool fullAscii = false);
// Keeps the records of that kind (every record when kind is empty), as the records file is
// read: a file of a million lines then costs only the records printed.
storage::BarcodeRecordsFile::RecordFilter recordKindFilter(const std::string& kind);
// The barcode field of every record, with the record's fields for the field tokens; a bad one is
// named by its place in the file.
ValueList recordValues(const std::vector<storage::BarcodeRow>& records, cli::Language language = cli::Language::English,
                       bool fullAscii = false);

// What a printed document says it holds, for the PDF's title and subject and the printer's
// job name: the design's kind and name, or the labels as the window names them.
using pdf::DocumentInfo;
DocumentInfo documentInfo(const BatchOptions& options, const std::vector<std::string>& values, Fixed4 resolution,
                          cli::Language language);

// The label once per value (once as it is when values is empty), each copies times in turn,
// laid out as the simple view lays out its copies; each is numbered by its value's place.
// With records (one for each value), each label shows its record's fields.
PrintPlan batchPlan(const document::Label& label, const std::vector<std::string>& values, int copies,
                    const BatchSettings& settings, const std::vector<document::RecordFields>& records = {});

// The same run laid out on a catalogue's label sheet: one value to a label of the sheet, row by
// row, a new page when the sheet is full; the label takes the size of the sheet's labels. Empty
// when the sheet cannot be laid out.
PrintPlan stockPlan(const document::Label& label, const std::vector<std::string>& values, int copies,
                    const StockTemplate& stock, const std::vector<document::RecordFields>& records = {});

}  // namespace kestrin::print
