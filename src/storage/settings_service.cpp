/*
 * Keeps the typed settings in values_, rebuilt by read() from the store's entries in table order,
 * so a later entry of a key overrides an earlier one. Every setter goes through write, which
 * stores the text, re-reads the whole table so the typed values match the file, and only then
 * calls the listeners with the key.
 */
#include "storage/settings_service.h"

#include <algorithm>

namespace kestrin::storage {

PrinterKind printerKindOf(int stored) { return stored == 1 ? PrinterKind::Label : PrinterKind::Page; }

int lastColumnInUse(int stored) {
    // Examples: 0 or 7 give 3, 1 is raised to 2, and 5 stays 5.
    if (stored < 1 || stored > kLastRecordColumn) return kDefaultFieldCount;
    return std::max(stored, kLastColumnAlwaysInUse);
}

SettingsService::SettingsService(SettingsStore& store) : store_(store) { read(); }

void SettingsService::read() {
    // Back to defaults first, so a key no longer in the table does not keep its old value.
    values_ = {};
    for (const SettingsEntry& entry : store_.entries()) readEntry(entry.key, entry.value);
}

// A value of the wrong shape is ignored: the value before it stays.
void SettingsService::readEntry(std::string_view key, std::string_view value) {
    if (key == keys::主视窗大小) {
        if (auto size = readMainWindowSize(value)) values_.windowSize = *size;
    } else if (key == keys::列印排列) {
        if (auto texts = readPrintArrangement(value)) values_.arrangement = *texts;
    } else if (key == keys::标签A) {
        if (auto captions = readColumnCaptions(value)) values_.captions = *captions;
    } else if (key == keys::标签_数量) {
        // Unlike the shape-checked keys, every 标签_数量 entry replaces the one before it. Text
        // without a number reads as 0, which gives the default.
        values_.fieldCount = lastColumnInUse(leadingWholeNumber(value));
    } else if (key == keys::使用密码) {
        values_.password = value;
    } else if (key == keys::更新设定) {
        values_.updateCheck = leadingWholeNumber(value);
    } else if (key == keys::列印前检查) {
        values_.checkBeforePrint = leadingWholeNumber(value) != 0;
    } else if (key == keys::启动空白版面) {
        values_.startEmpty = leadingWholeNumber(value) != 0;
    } else if (key == keys::印表装置) {
        values_.printerKind = printerKindOf(leadingWholeNumber(value));
    } else if (key == keys::列印解析度) {
        if (const auto resolution = readPrintResolution(value)) values_.resolution = *resolution;
    }
}

bool SettingsService::setPrinterKind(PrinterKind kind) {
    // The enumerator's number is what is stored, Page as 0 and Label as 1, and printerKindOf reads
    // it back.
    return write(keys::印表装置, std::to_string(static_cast<int>(kind)));
}

bool SettingsService::setPrintResolution(Fixed4 resolution) { return write(keys::列印解析度, resolution.toString()); }

bool SettingsService::setArrangement(const PrintArrangementTexts& texts) {
    return write(keys::列印排列, formatPrintArrangement(texts));
}

bool SettingsService::setMainWindowSize(const MainWindowSize& size) {
    return write(keys::主视窗大小, formatMainWindowSize(size));
}

bool SettingsService::write(std::string_view key, std::string_view value) {
    // When the store refuses the value, values_ and the listeners are left untouched.
    if (!store_.写入设定(key, value)) return false;
    read();
    announce(key);
    return true;
}

int SettingsService::subscribe(Listener listener) {
    // Ids count up from 0 and are never reused, so a stale id cannot remove a newer listener.
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void SettingsService::unsubscribe(int id) { listeners_.erase(id); }

void SettingsService::announce(std::string_view key) {
    // Iterates over a copy, so a listener may subscribe or unsubscribe during its call without
    // breaking the loop.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(key);
}

}  // namespace kestrin::storage
