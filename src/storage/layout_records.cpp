#include "storage/layout_records.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_set>

#include "common/ui.h"
#include "storage/codepage.h"
#include "storage/record_line.h"

namespace kestrin::storage {
namespace {

constexpr std::size_t kItemsPerLine = 13;

bool isFormat(const LayoutRecord& record, std::string_view kind, std::string_view name) {
    return record[0] == kind && record[1] == name;
}

// The distinct non-empty values in order of first appearance; a set beside the list keeps a
// file of a hundred thousand names from costing a search of the list for each.
class DistinctValues {
public:
    void add(const std::string& value) {
        if (!value.empty() && seen_.insert(value).second) list_.push_back(value);
    }
    std::vector<std::string> take() { return std::move(list_); }

private:
    std::vector<std::string> list_;
    std::unordered_set<std::string> seen_;
};

// A fingerprint of the file's lines, made as they are read (FNV-1a).
class Fingerprint {
public:
    void add(std::string_view line) {
        for (const char c : line) mix(static_cast<unsigned char>(c));
        mix('\n');
    }
    std::uint64_t value() const { return hash_; }

private:
    void mix(unsigned char c) { hash_ = (hash_ ^ c) * 1099511628211u; }
    std::uint64_t hash_ = 14695981039346656037u;
};

// Every panel reads the file afresh, so one damaged file would be reported by each of them in
// turn. The user hears of a damage once: again only when the file's text has changed.
bool firstReportOf(const std::filesystem::path& path, std::uint64_t fingerprint) {
    static std::map<std::filesystem::path, std::uint64_t> reported;
    const auto [at, inserted] = reported.try_emplace(path, fingerprint);
    if (inserted) return true;
    if (at->second == fingerprint) return false;
    at->second = fingerprint;
    return true;
}

}  // namespace

std::string layoutLine(const LayoutRecord& record) {
    std::array<std::string, 12> texts;
    std::copy(record.begin(), record.end(), texts.begin());
    return formatQuotedLine(texts, 1);
}

std::vector<std::string> filterNames(const std::vector<std::string>& names, std::string_view leading) {
    std::vector<std::string> out;
    for (const std::string& n : names) {
        if (n.starts_with(leading)) out.push_back(n);
    }
    return out;
}

LayoutRecordsFile::LayoutRecordsFile(const std::filesystem::path& baseFolder, Ui& ui, FileSystem& files)
    : path_(layoutRecordsFilePath(baseFolder)), ui_(ui), files_(files) {}

std::vector<LayoutRecord> LayoutRecordsFile::readAll() { return load().value_or(std::vector<LayoutRecord>{}); }

std::optional<std::vector<LayoutRecord>> LayoutRecordsFile::load() {
    std::vector<LayoutRecord> records;
    if (!scan([&records](LayoutRecord&& record) { records.push_back(std::move(record)); })) return std::nullopt;
    return records;
}

// Line by line, a piece of the file at a time, so that the panels' lists cost what they keep.
template <typename OnRecord>
bool LayoutRecordsFile::scan(OnRecord onRecord) {
    if (!files_.exists(path_)) return true;
    std::size_t skipped = 0;
    Fingerprint fingerprint;
    // Decoded line by line so that one damaged line costs only itself.
    const bool read = readLines(files_, path_, [&](std::string_view raw) {
        fingerprint.add(raw);
        if (raw.empty()) return true;
        const std::optional<std::string> line = decodeCp936(raw);
        std::optional<std::vector<std::string>> items = line ? readItems(*line) : std::nullopt;
        if (!items || items->size() != kItemsPerLine) {
            ++skipped;
            return true;
        }
        LayoutRecord record;
        std::move(items->begin(), items->begin() + 11, record.begin());
        onRecord(std::move(record));
        return true;
    });
    if (!read) {
        ui_.message(MessageIcon::Critical, "错误提示",
                    "无法读取 条码格式 记录档案【" + path_.filename().string() + "】，请检查档案是否被占用");
        return false;
    }
    if (skipped > 0 && firstReportOf(path_, fingerprint.value())) {
        ui_.message(MessageIcon::Warning, "错误提示",
                    "读取 条码格式 记录档案【" + path_.filename().string() + "】时，有 " + std::to_string(skipped) +
                        " 行资料无法读取，已略过；下次储存或删除格式时，这些资料将不再保留");
    }
    return true;
}

std::vector<std::string> LayoutRecordsFile::kinds() {
    DistinctValues kinds;
    scan([&](const LayoutRecord& r) { kinds.add(r[0]); });
    return kinds.take();
}

std::vector<std::string> LayoutRecordsFile::namesOf(std::string_view kind) {
    DistinctValues names;
    scan([&](const LayoutRecord& r) {
        if (r[0] == kind) names.add(r[1]);
    });
    return names.take();
}

std::vector<LayoutRecord> LayoutRecordsFile::formatRecords(std::string_view kind, std::string_view name) {
    std::vector<LayoutRecord> out;
    scan([&](LayoutRecord&& r) {
        if (out.size() < kFormatLimit && isFormat(r, kind, name)) out.push_back(std::move(r));
    });
    return out;
}

bool LayoutRecordsFile::rewrite(const std::vector<LayoutRecord>& records) {
    std::string text;
    for (const LayoutRecord& r : records) text += layoutLine(r);
    return writeDataText(files_, ui_, path_, text, WriteMode::Replace);
}

LayoutSaveOutcome LayoutRecordsFile::saveFormat(std::string_view kind, std::string_view name,
                                                const std::vector<LayoutRecord>& records) {
    std::optional<std::vector<LayoutRecord>> loaded = load();
    if (!loaded) return LayoutSaveOutcome::Failed;
    std::vector<LayoutRecord>& kept = *loaded;
    std::erase_if(kept, [&](const LayoutRecord& r) { return isFormat(r, kind, name); });
    // Refusing the save keeps every stored format; the user can delete old ones and retry.
    if (kept.size() + records.size() > kSaveLimit) {
        ui_.message(MessageIcon::Warning, "储存 错误提示",
                    "条码格式 记录已达上限 " + std::to_string(kSaveLimit) +
                        " 笔，无法储存，请先删除不再使用的条码格式");
        return LayoutSaveOutcome::TooManyRecords;
    }
    kept.insert(kept.end(), records.begin(), records.end());
    return rewrite(kept) ? LayoutSaveOutcome::Saved : LayoutSaveOutcome::Failed;
}

bool LayoutRecordsFile::deleteFormat(std::string_view kind, std::string_view name) {
    if (!files_.exists(path_)) return true;
    std::optional<std::vector<LayoutRecord>> kept = load();
    if (!kept) return false;
    std::erase_if(*kept, [&](const LayoutRecord& r) { return isFormat(r, kind, name); });
    return rewrite(*kept);
}

}  // namespace kestrin::storage
