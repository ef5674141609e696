#pragma once
// The barcode records file 记录资料/条码档.zip: one record per line, thirteen items (fields 0
// to 11 quoted, then a bare number that nobody reads back). Records are known by their line
// number; the management window's master and display tables carry it with every row.

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/file_system.h"

namespace kestrin {
class Ui;
}

namespace kestrin::storage {

// Fields 0 to 11: barcode, kind, name, four user columns, five reserved texts.
using BarcodeFields = std::array<std::string, 12>;
// Fields 0 to 6, the part of a record the windows edit.
using BarcodeColumns = std::array<std::string, 7>;

// The most characters a window lets into column c of a record: the barcode 20, the others 30.
constexpr std::size_t kBarcodeValueLimit = 20;
constexpr std::size_t kValueLimit = 30;
constexpr std::size_t valueLimit(int column) { return column == 0 ? kBarcodeValueLimit : kValueLimit; }

struct BarcodeRow {
    BarcodeFields fields;
    // The record's 0-based line in the file when it was read (the row's 13th text).
    std::size_t lineNumber = 0;
    std::string lineText() const { return std::to_string(lineNumber); }
    bool operator==(const BarcodeRow&) const = default;
};

// The management window's tables. Records read = master.size(); records shown =
// display.size(). After a full load master row i holds line i; after a targeted read the
// master holds the matches.
struct BarcodeTables {
    std::vector<BarcodeRow> master;
    std::vector<BarcodeRow> display;
};

// A damaged file is repaired and read again, so a reader that met damage still ends Complete
// or LimitReached when the repair kept anything.
enum class BarcodeReadOutcome {
    Missing,       // no file: nothing read (the full load tries again at its next tick)
    Complete,      // read to the end of the file
    LimitReached,  // stopped at the limit (or more matches than a table holds); warning shown
    Unrepaired,    // the file was damaged and could not be repaired; tables left empty
};

enum class BarcodeRepairOutcome {
    Repaired,     // rewritten from its readable lines; the user has been told what was mended
    NothingKept,  // no readable line: the file is left as it was
    WriteFailed,  // the rewrite failed; the user has been told; the file is left as it was
};

// The distinct non-empty values of each column 0 to 6, in order of first appearance.
using PickerValues = std::array<std::vector<std::string>, 7>;

class BarcodeRecordsFile {
public:
    static constexpr std::size_t kLoadLimit = 6000;
    static constexpr std::size_t kPickerLimit = 3500;
    static constexpr int kWrittenMark = 1;
    static constexpr int kRepairedMark = 20;

    BarcodeRecordsFile(const std::filesystem::path& baseFolder, Ui& ui, FileSystem& files = realFileSystem());

    const std::filesystem::path& path() const { return path_; }
    bool exists() { return files_.exists(path_); }

    // Reads every record into both tables, up to 6000. At 6000 it stops with the "too much
    // data" warning and leaves the display table empty (master keeps what was read).
    BarcodeReadOutcome fullLoad(BarcodeTables& tables);
    // Reads the whole file; a record is kept, in both tables, when any typed non-empty value
    // equals its field of the same column. At most 6000 are kept: when more match, the first
    // 6000 are, with its own warning.
    BarcodeReadOutcome targetedRead(BarcodeTables& tables, const BarcodeColumns& typed);
    // The distinct values of each column over the first 3500 records (silent at the limit);
    // the records themselves too when asked, for a picker that narrows them further.
    BarcodeReadOutcome pickerLoad(PickerValues& values, std::vector<BarcodeFields>* records = nullptr);

    // Adds the records at the end (fields 7 to 11 empty, mark 1); all or none are written.
    bool append(std::span<const BarcodeColumns> records);
    // Adds the records one line at a time: each record is written whole or not at all, and the
    // run stops at the first that cannot be written, keeping those before it. The file goes to
    // the disk once, after the run, so that many records cost one flush, not one each; when
    // that flush fails every line of the run is taken back. Returns how many records the file
    // holds now; fewer than given means the user has been told why.
    std::size_t appendEach(std::span<const BarcodeColumns> records);
    // Rewrites the file through 条码档.zip_ with line `line` changed (fields 7 to 11 kept),
    // left out, or with lines a and b exchanged (the master rows of lines a and b, when there,
    // are then exchanged too). False, with the file as it was, when anything failed. The new
    // file is written as the old one is read, so that a file of any size costs a piece of it.
    bool modify(std::size_t line, const BarcodeColumns& columns);
    bool remove(std::size_t line);
    bool swap(BarcodeTables& tables, std::size_t a, std::size_t b);

    // `修复模组`: rebuilds the file from its lines that come apart into thirteen pieces, with
    // any control characters dropped. Every such line is kept, however many there are: the
    // lines are copied as they are read, and a count limit here would silently drop the user's
    // records. The user is told which lines were mended and which could not be kept; the
    // program goes on with the repaired file.
    BarcodeRepairOutcome 修复模组();

    // The records of the file that `keep` keeps (every one without it), with their line
    // numbers, changing nothing: empty when there is no file, nothing when the file is damaged
    // (for tools that must never repair).
    using RecordFilter = std::function<bool(const BarcodeFields&)>;
    std::optional<std::vector<BarcodeRow>> readWithoutRepair(const RecordFilter& keep = {});

private:
    enum class ScanEnd { EndOfFile, Stopped, Damaged };
    template <typename OnRecord>
    ScanEnd scan(OnRecord onRecord);
    template <typename Read>
    BarcodeReadOutcome readRepairing(Read read);
    bool readFailed();
    template <typename Change>
    bool rewriteWith(Change change);
    bool refuseChangeToDamagedFile();

    std::filesystem::path path_;
    Ui& ui_;
    FileSystem& files_;
};

// One line of the file.
std::string barcodeLine(const BarcodeFields& fields, int mark);

}  // namespace kestrin::storage
