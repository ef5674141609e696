/*
 * Keeps key and value settings in a table in memory that mirrors a file of two-item quoted lines,
 * so the table and the file must agree after every change. 读取设定 clears the table and reads the
 * file through loadEntries. The table keeps whatever was read before the first bad line, and any
 * damage starts repair. repair warns, salvages what it can line by line, then rewrites the file or
 * removes it, and ends the program once a rewrite succeeds. 写入设定 changes the file first and
 * updates the table only after the write succeeds. readSettingsWithoutRepair reads the same file
 * but never repairs it and never shows a message.
 */
#include "storage/settings_store.h"

#include <array>

#include "common/ui.h"
#include "storage/codepage.h"
#include "storage/record_line.h"
#include "storage/record_text.h"

namespace kestrin::storage {
namespace {

// The key and the value go to formatQuotedLine as two items, the same shape that loadEntries later
// requires back from readItems.
std::string settingsLine(const SettingsEntry& entry) {
    const std::array<std::string, 2> texts{entry.key, entry.value};
    return formatQuotedLine(texts);
}

// What a load read before it stopped, and whether it stopped on damage.
struct LoadResult {
    // Entries are kept in file order, up to the line where reading stopped.
    std::vector<SettingsEntry> entries;
    // Set when the file could not be decoded, a line did not come apart into exactly two items, or
    // the file held more entries than kCapacity.
    bool damaged = false;
};

// The whole file is decoded at once, so a single byte that is not valid CP936 marks the file
// damaged with no entries read.
LoadResult loadEntries(std::string_view bytes) {
    LoadResult result;
    const std::optional<std::string> text = decodeCp936(bytes);
    if (!text) {
        result.damaged = true;
        return result;
    }
    for (const std::string_view line : splitLines(*text)) {
        // Blank lines, including the empty piece after a final line break, are passed over rather
        // than counted as damage.
        if (line.empty()) continue;
        const auto items = readItems(line);
        // Capacity is tested before the push, so the file may hold exactly kCapacity entries. A
        // line beyond that counts as damage, while the first kCapacity entries stay in the result.
        if (!items || items->size() != 2 || result.entries.size() == SettingsStore::kCapacity) {
            result.damaged = true;
            return result;
        }
        result.entries.push_back({(*items)[0], (*items)[1]});
    }
    return result;
}

// The readable lines of a damaged file: those that come apart into exactly a key and a value.
std::vector<SettingsEntry> salvageEntries(std::string_view bytes) {
    // Unlike loadEntries, this splits the raw bytes and decodes each line on its own, so one
    // undecodable line loses only itself.
    std::vector<SettingsEntry> kept;
    for (const std::string_view raw : splitLines(bytes)) {
        if (raw.empty()) continue;
        // A stray control (a NUL from a crash, say) costs its byte, not the setting.
        const std::optional<std::string> line = decodeCp936(withoutControls(raw));
        if (!line) continue;
        std::vector<std::string> pieces = repairPieces(*line);
        // A line that breaks into one piece, or into three or more, is dropped rather than guessed
        // at.
        if (pieces.size() != 2) continue;
        kept.push_back({std::move(pieces[0]), std::move(pieces[1])});
        // Salvage stops after kRepairLimit entries; any later lines are lost when the file is
        // rewritten.
        if (kept.size() == SettingsStore::kRepairLimit) break;
    }
    return kept;
}

// Removing quotes and line breaks keeps a key or value from ending its quoted item early or
// splitting into two lines. For example, `a"b` followed by CR LF becomes `ab`.
std::string withoutQuotesOrLineBreaks(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != '"' && c != '\r' && c != '\n') out += c;
    }
    return out;
}

}  // namespace

// Only a missing file gives an empty list. An unreadable or damaged file gives nullopt, so the
// caller can tell "no settings" apart from "settings not usable".
std::optional<std::vector<SettingsEntry>> readSettingsWithoutRepair(const std::filesystem::path& baseFolder,
                                                                    FileSystem& files) {
    const std::filesystem::path path = settingsFilePath(baseFolder);
    if (!files.exists(path)) return std::vector<SettingsEntry>{};
    const std::optional<std::string> bytes = files.read(path);
    if (!bytes) return std::nullopt;
    LoadResult result = loadEntries(*bytes);
    if (result.damaged) return std::nullopt;
    return std::move(result.entries);
}

// The file path is worked out once here; every later read and write uses path_.
SettingsStore::SettingsStore(std::filesystem::path baseFolder, Ui& ui, FileSystem& files)
    : path_(settingsFilePath(baseFolder)), ui_(ui), files_(files) {}

// The table is cleared first, so a missing file leaves no settings from an earlier load.
void SettingsStore::读取设定() {
    entries_.clear();
    if (!files_.exists(path_)) return;
    const std::optional<std::string> bytes = files_.read(path_);
    // A file that exists but cannot be read is treated like a damaged one and goes to repair.
    LoadResult result = bytes ? loadEntries(*bytes) : LoadResult{{}, true};
    // The entries read before the damage stay in the table, even if repair then fails or leaves
    // the file as it was.
    entries_ = std::move(result.entries);
    // repair may end the program, so nothing after this call can be relied on to run.
    if (result.damaged) repair();
}

// The warning is shown before anything is touched. The file is then read again rather than reused
// from 读取设定, so repair also works when called on its own.
void SettingsStore::repair() {
    ui_.message(MessageIcon::Warning, "档案 修复提示",
                "读取 功能设定 记录档案，发现错误，程式将自动修复，功能设定 记录档案，点击 [确定] 进行自动修复");
    if (!files_.exists(path_)) return;
    const std::optional<std::string> bytes = files_.read(path_);
    // A file that cannot be read at all is not known to be worthless: it stays.
    if (!bytes) return;
    const std::vector<SettingsEntry> kept = salvageEntries(*bytes);
    // When nothing can be salvaged, the file is deleted, so the next start sees no file and an
    // empty table instead of damage.
    if (kept.empty()) {
        files_.remove(path_);
        return;
    }
    // If the rewrite fails, repair returns quietly. The file keeps its damage, and entries_ keeps
    // what the first load read.
    if (!rewrite(kept)) return;
    ui_.message(MessageIcon::Information, "完成修复提示",
                "完成：功能设定 记录档案修复，程式将自动关闭，请重新执行\r\n"
                " 若持续出现错误 请手动将资料夹内的【TOP】档案删除");
    // entries_ is not updated with the salvaged entries; the program ends and the next run reads
    // the rewritten file.
    ui_.endProgram();
}

// The whole file is rebuilt from the given entries and replaces the old one, so the file holds
// exactly these entries and nothing else.
bool SettingsStore::rewrite(const std::vector<SettingsEntry>& entries) {
    std::string text;
    for (const SettingsEntry& e : entries) text += settingsLine(e);
    return writeDataText(files_, ui_, path_, text, WriteMode::Replace);
}

bool SettingsStore::写入设定(std::string_view rawKey, std::string_view rawValue) {
    // The table holds what the file will hold, so that a restart sees the same entries.
    const std::string key = withoutQuotesOrLineBreaks(rawKey);
    const std::string value = withoutQuotesOrLineBreaks(rawValue);
    // Changes go to a copy first, so a failed rewrite leaves entries_ exactly as it was.
    std::vector<SettingsEntry> updated = entries_;
    bool matched = false;
    // Every entry with the key is changed, not just the first, so duplicates from an older file
    // stay in step with each other.
    for (SettingsEntry& e : updated) {
        if (e.key == key) {
            e.value = value;
            matched = true;
        }
    }
    if (matched) {
        // A changed value means the whole file is rewritten, because a line cannot be edited in
        // place.
        if (!rewrite(updated)) return false;
        entries_ = std::move(updated);
        return true;
    }
    const SettingsEntry entry{key, value};
    // The capacity check comes only after the search for an existing key, so a full table can
    // still change an existing value but cannot take a new key.
    if (entries_.size() == kCapacity) {
        ui_.message(MessageIcon::Warning, "提示",
                    "功能设定 已满 " + std::to_string(kCapacity) + " 项，设定【" + entry.key + "】没有储存");
        return false;
    }
    // A new key only needs its own line added at the end of the file; the table grows only after
    // that append succeeds.
    if (!writeDataText(files_, ui_, path_, settingsLine(entry), WriteMode::Append)) return false;
    entries_.push_back(entry);
    return true;
}

}  // namespace kestrin::storage
