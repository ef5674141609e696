/*
 * Keeps labels in a fixed array of optional slots for indices 0..999, where a filled slot means
 * the label exists; slots 0 and 999 are filled at construction. Page labels 1..250 are created at
 * the lowest usable free index and deleted by emptying their slot. highest_ grows only on creation
 * or is set by restoreHighest. Both kinds of item are added through one template that takes the
 * lowest free sub-index. The paste memory is filled from a label's layout records and applied back
 * to a label through applyRecords.
 */
#include "document/label_page.h"

#include <cassert>

namespace kestrin::document {
namespace {

bool isValidIndex(int index) { return index >= 0 && index < kLabelIndexCount; }
std::size_t slot(int index) { return static_cast<std::size_t>(index); }

// Scans 1..50 and never offers 0, so with items at 1, 2 and 4 the result is 3; it gives nothing
// once all 50 are held.
template <typename Item>
std::optional<int> lowestFreeSubIndex(const std::map<int, Item>& items) {
    for (int j = 1; j <= kMaxItemIndex; ++j) {
        if (!items.contains(j)) return j;
    }
    return std::nullopt;
}

// Adds an item at the lowest free sub-index, placed inside its label; nothing when all 50
// sub-indices are taken.
template <typename Item>
std::optional<int> addItem(std::map<int, Item>& items, int left, int top) {
    const auto j = lowestFreeSubIndex(items);
    if (!j) return std::nullopt;
    // operator[] builds the item with its member defaults, such as the default caption of a text
    // item, before the position is set.
    Item& item = items[*j];
    item.left = left;
    item.top = top;
    return j;
}

}  // namespace

bool isPassedOverIndex(int index) {
    return index == 11 || index == 21 || index == 31 || index == 41 || index == 51;
}

LabelPage::LabelPage() {
    labels_[slot(kSimpleLabel)].emplace();
    labels_[slot(kPreviewLabel)].emplace();
}

bool LabelPage::exists(int index) const { return isValidIndex(index) && labels_[slot(index)].has_value(); }

Label& LabelPage::label(int index) {
    assert(exists(index));
    return *labels_[slot(index)];
}

const Label& LabelPage::label(int index) const {
    assert(exists(index));
    return *labels_[slot(index)];
}

// An out-of-range index gives nothing, just as an empty slot does, and restore ignores such an
// index.
std::optional<Label> LabelPage::copyOf(int index) const {
    return isValidIndex(index) ? labels_[slot(index)] : std::nullopt;
}

void LabelPage::restore(int index, std::optional<Label> label) {
    if (isValidIndex(index)) labels_[slot(index)] = std::move(label);
}

std::vector<int> LabelPage::pageLabels() const {
    std::vector<int> out;
    for (int i = kFirstPageLabel; i <= kLastPageLabel; ++i) {
        if (exists(i)) out.push_back(i);
    }
    return out;
}

std::optional<int> LabelPage::createLabel(storage::PrinterKind printerKind) {
    for (int i = kFirstPageLabel; i <= kLastPageLabel; ++i) {
        // With labels 1..10 present, the next label gets 12, because 11 is passed over.
        if (isPassedOverIndex(i) || exists(i)) continue;
        Label& made = labels_[slot(i)].emplace();
        if (printerKind == storage::PrinterKind::Label) made.width = kLabelPrinterLabelWidth;
        // highest_ only rises here; deleteLabel leaves it alone, so loops up to it still have to
        // test exists for each index.
        if (i > highest_) highest_ = static_cast<std::uint8_t>(i);
        删除所有标签(i);
        return i;
    }
    return std::nullopt;
}

void LabelPage::deleteLabel(int index) {
    // Labels 0 and 999 are outside this range and cannot be removed here.
    if (index < kFirstPageLabel || index > kLastPageLabel) return;
    labels_[slot(index)].reset();
}

void LabelPage::删除所有标签(int index) {
    if (!exists(index)) return;
    label(index).texts.clear();
    label(index).pictures.clear();
}

std::optional<int> LabelPage::addTextItem(int labelIndex, int left, int top) {
    return exists(labelIndex) ? addItem(label(labelIndex).texts, left, top) : std::nullopt;
}

std::optional<int> LabelPage::addPictureItem(int labelIndex, int left, int top) {
    if (!exists(labelIndex)) return std::nullopt;
    const auto made = addItem(label(labelIndex).pictures, left, top);
    if (made) {
        PictureItem& item = label(labelIndex).pictures.at(*made);
        item.width = kNewPictureSize;
        item.height = kNewPictureSize;
    }
    return made;
}

void LabelPage::deleteTextItem(int labelIndex, int subIndex) {
    if (exists(labelIndex)) label(labelIndex).texts.erase(subIndex);
}

void LabelPage::deletePictureItem(int labelIndex, int subIndex) {
    if (exists(labelIndex)) label(labelIndex).pictures.erase(subIndex);
}

void LabelPage::setPasteMemory(std::vector<LayoutRecord> records) {
    // Keeps the first 257 records in order and drops the rest.
    if (records.size() > kPasteMemoryCapacity) records.resize(kPasteMemoryCapacity);
    paste_ = std::move(records);
}

void LabelPage::写入贴上记忆(int index) {
    if (!exists(index)) return;
    setPasteMemory(labelRecords(label(index)));
}

bool LabelPage::贴上条码格式(int index, const PictureLookup& pictures) {
    if (!exists(index)) return false;
    // The preview flag keeps applyRecords from showing the bar origin handle on label 999.
    return applyRecords(paste_, label(index), index == kPreviewLabel, pictures);
}

}  // namespace kestrin::document
