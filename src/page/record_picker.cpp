/*
 * Backs the barcode record picker. pickerHeadings builds captions and visible rows from settings,
 * and pickedBarcode trims a record value to what the barcode box accepts. RecordPicker keeps a
 * current record set plus a filtered one, and rebuilds per-column distinct-value lists and choice
 * texts after every load or narrowing.
 */
#include "page/record_picker.h"

#include <algorithm>
#include <unordered_set>

#include "common/utf8.h"
#include "engine/code39.h"
#include "page/barcode_input.h"
#include "storage/settings_keys.h"

namespace kestrin::page {
namespace {

constexpr int kDefaultLastRow = 3;

bool startsWith(std::string_view text, std::string_view leading) {
    // substr clamps, so a leading text longer than the barcode fails, and an empty one matches
    // every record.
    return text.substr(0, leading.size()) == leading;
}

}  // namespace

std::array<bool, kPickerColumns> visibleRows(int lastRow) {
    std::array<bool, kPickerColumns> visible{};
    // Example: lastRow 3 gives true, true, true, true, false, false, false. Zero or a negative
    // value still shows columns 0 and 1, and 6 or more shows all seven.
    for (std::size_t k = 0; k < kPickerColumns; ++k) visible[k] = k < 2 || static_cast<int>(k) <= lastRow;
    return visible;
}

PickerHeadings pickerHeadings(const std::vector<storage::SettingsEntry>& entries) {
    PickerHeadings headings;
    if (const auto captions = storage::lastReadable(entries, storage::keys::标签A, storage::readColumnCaptions)) {
        // Caption 0 keeps its default; the entry's elements after its first replace captions from
        // 1 onward.
        std::copy(captions->begin() + 1, captions->end(), headings.captions.begin() + 1);
    }
    int lastRow = kDefaultLastRow;
    for (const storage::SettingsEntry& e : entries) {
        // The last matching entry wins.
        if (e.key == storage::keys::标签_数量) lastRow = storage::leadingWholeNumber(e.value);
    }
    headings.visible = visibleRows(lastRow);
    return headings;
}

std::string pickedBarcode(std::string_view value) {
    std::string out;
    std::size_t count = 0;
    for (const std::string& c : utf8::characters(value)) {
        // Only kept characters count, and the limit is checked before each one. Rejected
        // characters neither count nor stop the scan.
        if (count == kBarcodeInputMaxCharacters) break;
        if (!engine::isBarcodeInputCharacter(c)) continue;
        out += c;
        ++count;
    }
    return out;
}

void RecordPicker::setHeadings(const PickerHeadings& headings) {
    headings_ = headings;
    buildColumns();
    showCaptions();
}

void RecordPicker::load(std::vector<PickerRecord> records) {
    current_ = std::move(records);
    filtered_.clear();
    buildColumns();
    showCaptions();
}

void RecordPicker::showCaptions() {
    for (std::size_t k = 1; k < kPickerColumns; ++k) {
        // A hidden column's choice list shows empty text.
        choiceTexts_[k] = headings_.visible[k] ? headings_.captions[k] : std::string();
    }
}

bool RecordPicker::filterByLeading(std::string_view leading) {
    filtered_.clear();
    // current_ is untouched on a miss, so a later, different leading text still searches the full
    // set.
    clearLists();
    for (const PickerRecord& r : current_) {
        if (startsWith(r[0], leading)) filtered_.push_back(r);
    }
    if (filtered_.empty()) return false;
    写入选择清单();
    return true;
}

bool RecordPicker::filterByValue(std::size_t k, std::string_view value) {
    filtered_.clear();
    for (const PickerRecord& r : current_) {
        // Columns never offer an empty value, since buildColumns skips empties.
        if (r.at(k) == value) filtered_.push_back(r);
    }
    if (filtered_.empty()) return false;
    写入选择清单();
    return true;
}

void RecordPicker::写入选择清单() {
    current_ = std::move(filtered_);
    filtered_.clear();
    buildColumns();
}

void RecordPicker::终点显示() {
    for (std::size_t k = 1; k < kPickerColumns; ++k) {
        // Example: after narrowing, a column holding one distinct value shows that value. A column
        // with several values shows its caption, and unlike in showCaptions, so does a hidden one.
        if (headings_.visible[k] && columns_[k].size() == 1) choiceTexts_[k] = columns_[k].front();
        else choiceTexts_[k] = headings_.captions[k];
    }
}

void RecordPicker::clearLists() {
    for (auto& column : columns_) column.clear();
    for (auto& text : choiceTexts_) text.clear();
}

void RecordPicker::buildColumns() {
    clearLists();
    for (std::size_t k = 0; k < kPickerColumns; ++k) {
        if (!headings_.visible[k]) continue;
        // A set beside the list: 3500 distinct barcodes would otherwise cost millions of
        // comparisons on every narrowing.
        std::unordered_set<std::string_view> seen;
        for (const PickerRecord& r : current_) {
            const std::string& value = r[k];
            // seen holds views into current_'s strings, which do not change during this loop.
            // insert's second marks a first occurrence, so record order is kept.
            if (!value.empty() && seen.insert(value).second) columns_[k].push_back(value);
        }
    }
}

std::optional<document::RecordFields> RecordPicker::recordOf(std::string_view barcode) const {
    for (const PickerRecord& r : current_) {
        if (r[0] != barcode) continue;
        document::RecordFields fields;
        // Copies the leading fields.size() fields of the record.
        std::copy_n(r.begin(), fields.size(), fields.begin());
        return fields;
    }
    return std::nullopt;
}

}  // namespace kestrin::page
