// Any bytes as the clipboard of the import window: the reader never reads past the text,
// every cell it keeps holds at most 30 characters and no line break, and a paste and a
// spreadsheet import never crash nor leave a cell past its column's limit. The bytes go in
// both ways the window takes them: as text, and as LibreOffice's own flavour read by the
// window's converter; what the window's save then writes (in code page 936) reads back clean.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/utf8.h"
#include "fuzz_support.h"
#include "import/import_table.h"
#include "storage/barcode_records.h"
#include "storage/codepage.h"

using namespace kestrin;
using namespace kestrin::importing;

namespace {

void checkCellLimits(const ImportTable& table) {
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < kMaxColumns; ++c) {
            fuzzing::check(utf8::length(table.cell(r, c)) <= storage::valueLimit(c), "a grid cell past its limit");
        }
    }
}

// The window's save of the pasted rows: every record it says it wrote is in the file, whole,
// and the file reads back without damage.
void checkSaved(ImportTable& table) {
    static fuzzing::FuzzFolder folder;
    static fuzzing::NoFlushFileSystem files;
    const auto file = storage::barcodeRecordsFilePath(folder.base());
    folder.reset(file, "");
    fuzzing::CountingUi ui;
    storage::BarcodeRecordsFile records(folder.base(), ui, files);
    const SaveResult saved = saveRows(table, records, ui);
    fuzzing::check(saved.end != SaveEnd::WriteFailed, "a save onto a sound disk failed");
    const auto read = records.readWithoutRepair();
    fuzzing::check(read.has_value(), "the saved rows do not read back");
    fuzzing::check(read->size() == static_cast<std::size_t>(saved.written), "a saved row is missing");
    for (const storage::BarcodeRow& row : *read) {
        const storage::BarcodeFields& fields = row.fields;
        fuzzing::check(!fields[0].empty() && !fields[1].empty(), "a row saved without its barcode or kind");
        for (std::size_t c = 0; c < static_cast<std::size_t>(kMaxColumns); ++c) {
            fuzzing::check(utf8::length(fields[c]) <= storage::valueLimit(static_cast<int>(c)), "a saved value past its limit");
        }
    }
}

void checkPasted(std::string_view text, bool save) {
    fuzzing::CountingUi ui;
    ImportTable table(kMaxColumns, std::nullopt);
    table.paste(text, {0, 0}, ui);
    checkCellLimits(table);
    ImportTable imported(kMaxColumns, std::nullopt);
    imported.importSpreadsheet(text, ui);
    checkCellLimits(imported);
    if (save) checkSaved(imported);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ClipboardReader reader(text);
    for (int r = 0; r < kMaxRows + 1 && !reader.atEnd(); ++r) {
        const ClipboardRow row = reader.next(kMaxColumns);
        fuzzing::check(row.cells.size() <= static_cast<std::size_t>(kMaxColumns) && row.cells.size() <= row.width,
                       "more cells kept than asked for");
        for (const ClipboardCell& cell : row.cells) {
            fuzzing::check(utf8::length(cell.text) <= storage::kValueLimit, "a cell longer than 30 characters");
            fuzzing::check(cell.text.find_first_of("\r\n") == std::string::npos, "a line break inside a cell");
        }
    }
    // The window's plain text comes through Qt, always as UTF-8; its LibreOffice flavour comes
    // as the bytes the other program put there.
    checkPasted(text, storage::encodeCp936(text).has_value());
    checkPasted(textOfLibreOfficeFlavour(text), true);
    return 0;
}
