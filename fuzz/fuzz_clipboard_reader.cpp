// Any bytes as the clipboard of the import window: the reader never reads past the text,
// every cell it keeps holds at most 30 characters and no line break, and a paste and a
// spreadsheet import never crash nor leave a cell past its column's limit.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/utf8.h"
#include "fuzz_support.h"
#include "import/import_table.h"

using namespace kestrin;
using namespace kestrin::importing;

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
    fuzzing::CountingUi ui;
    ImportTable table(kMaxColumns, std::nullopt);
    table.paste(text, {0, 0}, ui);
    table.importSpreadsheet(text, ui);
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < kMaxColumns; ++c) {
            fuzzing::check(utf8::length(table.cell(r, c)) <= storage::valueLimit(c), "a grid cell past its limit");
        }
    }
    textOfLibreOfficeFlavour(text);
    return 0;
}
