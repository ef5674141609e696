#include "storage/barcode_records.h"

#include <algorithm>

#include "common/ui.h"
#include "storage/codepage.h"
#include "storage/record_line.h"
#include "storage/record_text.h"

namespace kestrin::storage {
namespace {

constexpr std::size_t kItemsPerLine = 13;

BarcodeFields fieldsOf(const BarcodeColumns& columns) {
    BarcodeFields fields;
    // The file has no escaping: whatever a window let through, no separator reaches it.
    for (std::size_t i = 0; i < columns.size(); ++i) fields[i] = filterRecordText(columns[i]);
    return fields;
}

void addDistinct(std::vector<std::string>& list, const std::string& value) {
    if (!value.empty() && std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

bool matchesTyped(const BarcodeFields& fields, const BarcodeColumns& typed) {
    for (std::size_t c = 0; c < typed.size(); ++c) {
        if (!typed[c].empty() && typed[c] == fields[c]) return true;
    }
    return false;
}

// "第3、5、9行": the 1-based line numbers, the first twenty of them named.
std::string lineNumbers(const std::vector<std::size_t>& lines) {
    constexpr std::size_t kNamed = 20;
    std::string text = "第";
    for (std::size_t i = 0; i < std::min(lines.size(), kNamed); ++i) {
        if (i > 0) text += "、";
        text += std::to_string(lines[i]);
    }
    text += "行";
    if (lines.size() > kNamed) text += "等，共" + std::to_string(lines.size()) + "行";
    return text;
}

std::string repairReport(const std::vector<std::size_t>& mended, const std::vector<std::size_t>& dropped) {
    std::string text = "完成：条码记录 档案修复";
    if (!mended.empty()) text += "\r\n已修正的资料（移除了无法储存的字元）：" + lineNumbers(mended);
    if (!dropped.empty()) text += "\r\n无法修复、没有保留的资料：" + lineNumbers(dropped);
    return text;
}

// The record of a line as it is in the file; nothing when the line is damaged.
std::optional<BarcodeFields> recordOf(std::string_view raw) {
    // No writer puts a control into a line, and the windows would show it raw.
    if (holdsControls(raw)) return std::nullopt;
    const std::optional<std::string> line = decodeCp936(raw);
    if (!line) return std::nullopt;
    std::optional<std::vector<std::string>> items = readItems(*line);
    if (!items || items->size() != kItemsPerLine) return std::nullopt;
    BarcodeFields fields;
    std::move(items->begin(), items->begin() + 12, fields.begin());
    return fields;
}

}  // namespace

std::string barcodeLine(const BarcodeFields& fields, int mark) { return formatQuotedLine(fields, mark); }

BarcodeRecordsFile::BarcodeRecordsFile(const std::filesystem::path& baseFolder, Ui& ui, FileSystem& files)
    : path_(barcodeRecordsFilePath(baseFolder)), ui_(ui), files_(files) {}

// Line by line, a piece of the file at a time, so that a file of any size costs a piece and
// what the caller keeps; `onRecord` says whether to go on. Nothing after the stop is decoded: a
// bad byte there is not damage the reader has seen. No byte of a multi-byte character is a line
// break.
template <typename OnRecord>
BarcodeRecordsFile::ScanEnd BarcodeRecordsFile::scan(OnRecord onRecord) {
    std::size_t count = 0;
    ScanEnd end = ScanEnd::EndOfFile;
    const bool read = readLines(files_, path_, [&](std::string_view raw) {
        if (raw.empty()) return true;
        std::optional<BarcodeFields> fields = recordOf(raw);
        if (!fields) {
            end = ScanEnd::Damaged;
            return false;
        }
        if (onRecord(std::move(*fields), count++)) return true;
        end = ScanEnd::Stopped;
        return false;
    });
    return read ? end : ScanEnd::Damaged;
}

bool BarcodeRecordsFile::readFailed() {
    ui_.message(MessageIcon::Warning, "自动修复提示", "读取 条码记录档案，时发现错误，程式将自动修复错误");
    return 修复模组() == BarcodeRepairOutcome::Repaired;
}

// `read` fills the caller's results from the file and gives its outcome, or nothing (with the
// results emptied) when the file is damaged. A damaged file is repaired and read once more.
template <typename Read>
BarcodeReadOutcome BarcodeRecordsFile::readRepairing(Read read) {
    if (const std::optional<BarcodeReadOutcome> outcome = read()) return *outcome;
    if (!readFailed()) return BarcodeReadOutcome::Unrepaired;
    return read().value_or(BarcodeReadOutcome::Unrepaired);
}

BarcodeReadOutcome BarcodeRecordsFile::fullLoad(BarcodeTables& tables) {
    if (!exists()) return BarcodeReadOutcome::Missing;
    return readRepairing([&]() -> std::optional<BarcodeReadOutcome> {
        tables.master.clear();
        tables.display.clear();
        const ScanEnd end = scan([&](BarcodeFields&& fields, std::size_t line) {
            tables.master.push_back({std::move(fields), line});
            return tables.master.size() < kLoadLimit;
        });
        switch (end) {
            case ScanEnd::Damaged:
                tables.master.clear();
                return std::nullopt;
            case ScanEnd::Stopped:
                ui_.message(MessageIcon::Warning, "提示",
                            "资料过多、无法全部显示、请输入一项要指定查询的内容后、按下【指定读取】按钮、显示只需要查看的资料");
                return BarcodeReadOutcome::LimitReached;
            case ScanEnd::EndOfFile:
                break;
        }
        tables.display = tables.master;
        return BarcodeReadOutcome::Complete;
    });
}

// The whole file is read: the records past the full load's limit are the very ones a user
// reaches for with this read. Only the matches are kept, in both tables, so that a file of any
// length costs no more than a full table.
BarcodeReadOutcome BarcodeRecordsFile::targetedRead(BarcodeTables& tables, const BarcodeColumns& typed) {
    if (!exists()) return BarcodeReadOutcome::Missing;
    return readRepairing([&]() -> std::optional<BarcodeReadOutcome> {
        tables.master.clear();
        tables.display.clear();
        bool moreMatch = false;
        const ScanEnd end = scan([&](BarcodeFields&& fields, std::size_t line) {
            if (!matchesTyped(fields, typed)) return true;
            moreMatch = tables.master.size() == kLoadLimit;
            if (!moreMatch) tables.master.push_back({std::move(fields), line});
            return !moreMatch;
        });
        if (end == ScanEnd::Damaged) {
            tables.master.clear();
            return std::nullopt;
        }
        tables.display = tables.master;
        if (!moreMatch) return BarcodeReadOutcome::Complete;
        ui_.message(MessageIcon::Warning, "提示",
                    "指定读取的资料过多、无法全部显示、请输入更详细的内容后、按下【指定读取】按钮、显示只需要查看的资料");
        return BarcodeReadOutcome::LimitReached;
    });
}

BarcodeReadOutcome BarcodeRecordsFile::pickerLoad(PickerValues& values, std::vector<BarcodeFields>* records) {
    const auto clear = [&] {
        for (auto& column : values) column.clear();
        if (records) records->clear();
    };
    clear();
    if (!exists()) return BarcodeReadOutcome::Missing;
    return readRepairing([&]() -> std::optional<BarcodeReadOutcome> {
        clear();
        std::size_t count = 0;
        const ScanEnd end = scan([&](BarcodeFields&& fields, std::size_t) {
            for (std::size_t c = 0; c < values.size(); ++c) addDistinct(values[c], fields[c]);
            if (records) records->push_back(std::move(fields));
            return ++count < kPickerLimit;
        });
        if (end == ScanEnd::Damaged) {
            clear();
            return std::nullopt;
        }
        return end == ScanEnd::Stopped ? BarcodeReadOutcome::LimitReached : BarcodeReadOutcome::Complete;
    });
}

std::optional<std::vector<BarcodeRow>> BarcodeRecordsFile::readWithoutRepair(const RecordFilter& keep) {
    std::vector<BarcodeRow> records;
    if (!exists()) return records;
    const ScanEnd end = scan([&](BarcodeFields&& fields, std::size_t line) {
        if (!keep || keep(fields)) records.push_back({std::move(fields), line});
        return true;
    });
    if (end == ScanEnd::Damaged) return std::nullopt;
    return records;
}

bool BarcodeRecordsFile::append(std::span<const BarcodeColumns> records) {
    std::string text;
    for (const BarcodeColumns& columns : records) text += barcodeLine(fieldsOf(columns), kWrittenMark);
    return writeDataText(files_, ui_, path_, text, WriteMode::Append);
}

std::size_t BarcodeRecordsFile::appendEach(std::span<const BarcodeColumns> records) {
    const bool existed = files_.exists(path_);
    const std::optional<std::uint64_t> oldSize = existed ? files_.size(path_) : 0;
    if (!oldSize) {
        reportWriteFailure(ui_, path_);
        return 0;
    }
    std::size_t written = 0;
    for (const BarcodeColumns& columns : records) {
        const std::optional<std::string> bytes = encodeCp936(barcodeLine(fieldsOf(columns), kWrittenMark));
        if (!bytes) {
            reportUnstorableText(ui_, path_);
            break;
        }
        if (!appendUnflushed(files_, path_, *bytes)) {
            reportWriteFailure(ui_, path_);
            break;
        }
        ++written;
    }
    if (written == 0 || files_.flush(path_)) return written;
    // Nothing of the run is known to be on the disk: it is taken back whole.
    if (existed) files_.truncate(path_, *oldSize);
    else files_.remove(path_);
    reportWriteFailure(ui_, path_);
    return 0;
}

// Reads every record and lets `change` decide which records the new file holds, in order
// (by calling its `write` argument), writing the new file as it goes; then replaces the file.
// A missing or damaged file is not rewritten.
template <typename Change>
bool BarcodeRecordsFile::rewriteWith(Change change) {
    if (!exists()) {
        reportWriteFailure(ui_, path_);
        return false;
    }
    {
        DataTextReplacement replacement(files_, ui_, path_);
        const auto write = [&replacement](const BarcodeFields& fields) { replacement.add(barcodeLine(fields, kWrittenMark)); };
        const ScanEnd end = scan([&](BarcodeFields&& fields, std::size_t line) {
            change(write, fields, line);
            return true;
        });
        if (end != ScanEnd::Damaged) return replacement.commit();
    }  // the half-made new file is gone before the repair makes its own
    return refuseChangeToDamagedFile();
}

// The change was not made: the file the user saw is not the file that is there now.
bool BarcodeRecordsFile::refuseChangeToDamagedFile() {
    readFailed();
    reportWriteFailure(ui_, path_);
    return false;
}

bool BarcodeRecordsFile::modify(std::size_t line, const BarcodeColumns& columns) {
    const BarcodeFields edited = fieldsOf(columns);
    return rewriteWith([&](const auto& write, BarcodeFields& fields, std::size_t j) {
        if (j == line) std::copy(edited.begin(), edited.begin() + 7, fields.begin());
        write(fields);
    });
}

bool BarcodeRecordsFile::remove(std::size_t line) {
    return rewriteWith([&](const auto& write, const BarcodeFields& fields, std::size_t j) {
        if (j != line) write(fields);
    });
}

// The two records are taken from the file itself, in a first read that stops at the later
// of them, so that the window need keep no more than the rows it shows.
bool BarcodeRecordsFile::swap(BarcodeTables& tables, std::size_t a, std::size_t b) {
    std::optional<BarcodeFields> recordA;
    std::optional<BarcodeFields> recordB;
    const ScanEnd end = scan([&](BarcodeFields&& fields, std::size_t j) {
        if (j == a) recordA = fields;
        if (j == b) recordB = std::move(fields);
        return j < std::max(a, b);
    });
    if (end == ScanEnd::Damaged) return refuseChangeToDamagedFile();
    if (!recordA || !recordB) return false;
    const bool written = rewriteWith([&](const auto& write, const BarcodeFields& fields, std::size_t j) {
        write(j == a ? *recordB : j == b ? *recordA : fields);
    });
    if (!written) return false;
    for (BarcodeRow& row : tables.master) {
        if (row.lineNumber == a) row.fields = *recordB;
        else if (row.lineNumber == b) row.fields = *recordA;
    }
    return true;
}

BarcodeRepairOutcome BarcodeRecordsFile::修复模组() {
    DataTextReplacement replacement(files_, ui_, path_);
    bool kept = false;
    std::vector<std::size_t> mended;
    std::vector<std::size_t> dropped;
    std::size_t number = 0;
    if (files_.exists(path_)) {
        readLines(files_, path_, [&](std::string_view raw) {
            ++number;
            const std::string clean = withoutControls(raw);
            if (clean.find_first_not_of(' ') == std::string::npos) return true;  // no record here
            const std::optional<std::string> line = decodeCp936(clean);
            std::vector<std::string> pieces = line ? repairPieces(*line) : std::vector<std::string>{};
            if (pieces.size() != kItemsPerLine) {
                dropped.push_back(number);
                return true;
            }
            const std::optional<std::vector<std::string>> items = readItems(*line);
            if (holdsControls(raw) || !items || items->size() != kItemsPerLine) mended.push_back(number);
            BarcodeFields fields;
            std::move(pieces.begin(), pieces.begin() + 12, fields.begin());
            replacement.add(barcodeLine(fields, kRepairedMark));
            kept = true;
            return true;
        });
    }
    if (!kept) return BarcodeRepairOutcome::NothingKept;
    if (!replacement.commit()) return BarcodeRepairOutcome::WriteFailed;
    ui_.message(dropped.empty() ? MessageIcon::Information : MessageIcon::Warning, "完成修复提示",
                repairReport(mended, dropped));
    return BarcodeRepairOutcome::Repaired;
}

}  // namespace kestrin::storage
