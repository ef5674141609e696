/*
 * Writes the page's labels as lines of layout records and reads them back onto a page.
 * savedPageText emits, for each index pageLabels() gives, a place record holding the index and the
 * label's left and top, then that label's own records. On reading, storedLabels regroups the
 * lines, starting a new group at each place record, and restoreLabel checks each group before the
 * page takes it. restoreSavedPage then raises the page's highest index to cover the indices it
 * restored.
 */
#include "document/saved_page.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "storage/layout_records.h"
#include "storage/record_line.h"

namespace kestrin::document {
namespace {

// As in the layout records file: the eleven fields, an empty item and the number 1.
constexpr std::size_t kItemsPerLine = 13;
// Stored left and top must lie within plus or minus this many twips; a value outside drops the
// whole label.
constexpr int kMaxPlaceTwips = 1'000'000;

// Kind, name, the place type, the index, left and top, then five empty fields to make up the
// eleven.
LayoutRecord placeRecord(int index, const Label& label) {
    return {label.kind, label.name, std::string(kPlaceRecordType), std::to_string(index), std::to_string(label.left),
            std::to_string(label.top), "", "", "", "", ""};
}

// The whole text must be the number: "12x" fails because parsing stops before the end, and "" or "
// 5" fail because from_chars reads no digits there; a number outside low..high also gives nothing.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// One label as the file gives it: its place record and the layout records after it.
struct StoredLabel {
    LayoutRecord place;
    std::vector<LayoutRecord> records;
};

std::vector<StoredLabel> storedLabels(std::string_view text) {
    std::vector<StoredLabel> labels;
    for (const std::string_view line : storage::splitLines(text)) {
        const auto items = storage::readItems(line);
        // A line that cannot be read, or has any count of items but 13, is skipped; of a good line
        // only the first record.size() items are kept.
        if (!items || items->size() != kItemsPerLine) continue;
        LayoutRecord record;
        std::copy_n(items->begin(), record.size(), record.begin());
        // A record line before the first place record has no label to join and is dropped.
        if (record[2] == kPlaceRecordType) labels.push_back({record, {}});
        else if (!labels.empty()) labels.back().records.push_back(std::move(record));
    }
    return labels;
}

std::optional<int> restoreLabel(LabelPage& page, const StoredLabel& stored, const PictureLookup& pictures) {
    const auto index = wholeNumber(stored.place[3], kFirstPageLabel, kLastPageLabel);
    const auto left = wholeNumber(stored.place[4], -kMaxPlaceTwips, kMaxPlaceTwips);
    const auto top = wholeNumber(stored.place[5], -kMaxPlaceTwips, kMaxPlaceTwips);
    // With an index repeated in the file, the first good label takes it and every later one is
    // passed over.
    if (!index || !left || !top || isPassedOverIndex(*index) || page.exists(*index)) return std::nullopt;
    // A label must start with its label record; a place record followed by nothing is passed over.
    if (stored.records.empty() || stored.records.front()[2] != kLabelRecordType) return std::nullopt;
    Label label;
    label.left = *left;
    label.top = *top;
    if (!applyRecords(stored.records, label, false, pictures)) return std::nullopt;
    page.restore(*index, std::move(label));
    return index;
}

}  // namespace

std::filesystem::path savedPagePath(const std::filesystem::path& base) {
    return storage::recordsFolder(base) / "专业版面.txt";
}

std::string savedPageText(const LabelPage& page) {
    std::string text;
    for (const int index : page.pageLabels()) {
        Label label = page.label(index);  // the records filter its captions, as a stored design's
        text += storage::layoutLine(placeRecord(index, label));
        for (const LayoutRecord& record : labelRecords(label)) text += storage::layoutLine(record);
    }
    return text;
}

std::vector<int> restoreSavedPage(LabelPage& page, std::string_view text, const PictureLookup& pictures) {
    std::vector<int> restored;
    for (const StoredLabel& stored : storedLabels(text)) {
        if (const auto index = restoreLabel(page, stored, pictures)) restored.push_back(*index);
    }
    if (!restored.empty()) {
        // The highest index only ever rises: with the page at 12 and labels 3 and 40 restored, it
        // becomes 40.
        const int highest = std::max<int>(page.highestIndex(), *std::max_element(restored.begin(), restored.end()));
        page.restoreHighest(static_cast<std::uint8_t>(highest));
    }
    return restored;
}

bool savePage(storage::FileSystem& files, const std::filesystem::path& base, const LabelPage& page) {
    return storage::replaceFile(files, savedPagePath(base), savedPageText(page));
}

}  // namespace kestrin::document
