// Any bytes through `修复模组`: no crash, the program goes on, the repaired file loads without a
// word, no line is dropped without the user being told, and a file with nothing to keep is
// left as it was. Then the same bytes as the values of well-formed lines, so that NUL, other
// controls and DEL reach the repair inside lines it must keep.

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "storage/barcode_records.h"
#include "storage/record_line.h"
#include "storage/record_text.h"

using namespace kestrin;

namespace {

std::size_t linesIn(std::string_view text) {
    std::size_t count = 0;
    for (const std::string_view line : storage::splitLines(text)) {
        if (storage::withoutControls(line).find_first_not_of(' ') != std::string::npos) ++count;
    }
    return count;
}

// Lines of twelve quoted items and the mark whose texts are the input's ASCII bytes, controls and DEL included;
// a line break in the input starts the next line.
std::string wellFormedLines(std::string_view input) {
    std::string text;
    std::string line = "\"";
    std::size_t item = 0;
    const auto endLine = [&] {
        for (; item < 11; ++item) line += "\",\"";
        text += line + "\",1\r\n";
        line = "\"";
        item = 0;
    };
    for (const char c : input) {
        if (c == '\n' || c == '\r') endLine();
        else if (c == ',' || c == '"') {
            if (item < 11) {
                line += "\",\"";
                ++item;
            }
        } else if (static_cast<unsigned char>(c) < 0x80) {
            line += c;
        }
    }
    endLine();
    return text;
}

void checkRepair(fuzzing::FuzzFolder& folder, storage::FileSystem& files, std::string_view input,
                 bool mustKeepEveryLine) {
    const auto file = storage::barcodeRecordsFilePath(folder.base());
    folder.reset(file, input);

    fuzzing::CountingUi ui;
    const auto outcome = storage::BarcodeRecordsFile(folder.base(), ui, files).修复模组();
    fuzzing::check(ui.endRequests == 0, "a repair ended the program");
    if (outcome == storage::BarcodeRepairOutcome::Repaired) {
        fuzzing::CountingUi quiet;
        storage::BarcodeTables tables;
        const auto load = storage::BarcodeRecordsFile(folder.base(), quiet, files).fullLoad(tables);
        fuzzing::check(load == storage::BarcodeReadOutcome::Complete ||
                           load == storage::BarcodeReadOutcome::LimitReached,
                       "the repaired file does not load");
        fuzzing::check(load == storage::BarcodeReadOutcome::LimitReached || quiet.messages == 0,
                       "the repaired file loads with a message");
        std::ifstream in(file, std::ios::binary);
        const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool dropped = linesIn(now) < linesIn(input);
        fuzzing::check(!dropped || ui.lastText.find("没有保留") != std::string::npos, "a line was dropped silently");
        fuzzing::check(!dropped || !mustKeepEveryLine, "a well-formed line was dropped");
    } else {
        fuzzing::check(!mustKeepEveryLine, "well-formed lines were not kept");
        std::ifstream in(file, std::ios::binary);
        const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fuzzing::check(now == input, "an unrepaired file changed");
    }
    folder.checkOnlyDataFileLeft(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzFolder folder;
    static fuzzing::NoFlushFileSystem files;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkRepair(folder, files, input, false);
    checkRepair(folder, files, wellFormedLines(input), true);
    return 0;
}
