// Any settings file, then any run of keys and values written through the settings service
// (the input cut at every NUL: the file first, then key, value, key, value…; a key of one byte
// below 16 names one of the typed keys). Every typed value stays in its range, a write the
// file took reads back the same from the file, and a write it refused changes nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "storage/settings_keys.h"
#include "storage/settings_service.h"

using namespace kestrin;
using fuzzing::check;
using storage::SettingsService;

namespace {

constexpr std::string_view kTypedKeys[] = {
    storage::keys::主视窗大小, storage::keys::列印排列, storage::keys::标签A,   storage::keys::标签_数量,
    storage::keys::使用密码,   storage::keys::更新设定, storage::keys::列印前检查, storage::keys::启动空白版面,
    storage::keys::印表装置,   storage::keys::列印解析度};
constexpr std::size_t kMaxWrites = 24;

std::vector<std::string> piecesOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            pieces.emplace_back();
        } else {
            pieces.back() += static_cast<char>(data[i]);
        }
    }
    return pieces;
}

std::string keyOf(const std::string& piece) {
    if (piece.size() == 1 && static_cast<unsigned char>(piece[0]) < 16) {
        return std::string(kTypedKeys[static_cast<unsigned char>(piece[0]) % std::size(kTypedKeys)]);
    }
    return piece;
}

// Everything the program reads from the service, to compare two of them.
struct TypedValues {
    storage::PrinterKind printerKind;
    Fixed4 resolution;
    std::optional<storage::PrintArrangementTexts> arrangement;
    std::optional<storage::MainWindowSize> windowSize;
    std::optional<storage::ColumnCaptions> captions;
    int fieldCount;
    std::string password;
    int updateCheck;
    bool checkBeforePrint;
    bool startEmpty;
    bool operator==(const TypedValues&) const = default;
};

TypedValues valuesOf(const SettingsService& s) {
    return {s.printerKind(),   s.printResolution(), s.arrangement(),     s.mainWindowSize(), s.columnCaptions(),
            s.fieldCount(),    s.storedPassword(),  s.updateCheck(),     s.checkBeforePrint(), s.startEmpty()};
}

void checkRanges(const SettingsService& s) {
    check(s.printerKind() == storage::PrinterKind::Page || s.printerKind() == storage::PrinterKind::Label,
          "a printer kind other than page or label");
    check(s.printResolution() > Fixed4(0) && s.printResolution() < Fixed4(1000), "a print resolution out of range");
    check(s.fieldCount() >= storage::kLastColumnAlwaysInUse && s.fieldCount() <= storage::kLastRecordColumn,
          "a last record column out of range");
    check(s.store().entries().size() <= storage::SettingsStore::kCapacity, "the settings table overflowed");
}

// What a new start of the program reads from the file.
TypedValues valuesOnDisk(const std::filesystem::path& base, storage::FileSystem& files) {
    fuzzing::CountingUi ui;
    storage::SettingsStore store(base, ui, files);
    store.读取设定();
    const SettingsService service(store);
    checkRanges(service);
    return valuesOf(service);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzFolder folder;
    static fuzzing::NoFlushFileSystem files;
    const std::vector<std::string> pieces = piecesOf(data, size);
    const auto file = storage::settingsFilePath(folder.base());
    folder.reset(file, pieces.front());

    fuzzing::CountingUi ui;
    storage::SettingsStore store(folder.base(), ui, files);
    store.读取设定();
    if (ui.endRequests > 0) return 0;  // the program ends on a file it cannot repair
    SettingsService service(store);
    checkRanges(service);
    int announced = 0;
    service.subscribe([&](std::string_view) { ++announced; });

    for (std::size_t i = 1; i + 1 < pieces.size() && i / 2 < kMaxWrites; i += 2) {
        const TypedValues before = valuesOf(service);
        const int messagesBefore = ui.messages;
        const int announcedBefore = announced;
        const bool written = service.write(keyOf(pieces[i]), pieces[i + 1]);
        checkRanges(service);
        if (written) {
            check(announced == announcedBefore + 1, "a written value was not announced");
            check(valuesOnDisk(folder.base(), files) == valuesOf(service), "a written value reads back otherwise");
        } else {
            check(ui.messages > messagesBefore, "a refused write was not told");
            check(valuesOf(service) == before && announced == announcedBefore, "a refused write changed a value");
        }
    }
    return 0;
}
