#pragma once
// The settings the program runs with: one owner, typed values read from the settings table,
// every change written through to the file at once and then announced, so that whoever shows
// or uses a value follows it. Nobody keeps a copy of a value that can change.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/fixed4.h"
#include "storage/settings_keys.h"
#include "storage/settings_store.h"

namespace kestrin::storage {

enum class PrinterKind { Page = 0, Label = 1 };

// 1/200 inch per dot, until a calibration stores another.
inline const Fixed4 kDefaultPrintResolution = Fixed4::fromRaw(72000);
// The record columns a barcode record picker shows by default: columns 0..3.
constexpr int kDefaultFieldCount = 3;

// The last record column in use for a stored 标签_数量, for every window that shows record
// columns: 条码, 种类 and 名称 (0..2) are always in use, up to column 6; nothing stored, 0 or
// a value past 6 means the default 0..3.
constexpr int kLastColumnAlwaysInUse = 2;
constexpr int kLastRecordColumn = 6;
int lastColumnInUse(int stored);

class SettingsService {
public:
    // Reads the typed values from the store's table; the store must outlive the service.
    explicit SettingsService(SettingsStore& store);

    PrinterKind printerKind() const { return values_.printerKind; }          // 印表装置
    Fixed4 printResolution() const { return values_.resolution; }           // 列印解析度
    const std::optional<PrintArrangementTexts>& arrangement() const { return values_.arrangement; }  // 列印排列
    const std::optional<MainWindowSize>& mainWindowSize() const { return values_.windowSize; }   // 主视窗大小
    const std::optional<ColumnCaptions>& columnCaptions() const { return values_.captions; }     // 标签A
    int fieldCount() const { return values_.fieldCount; }                     // 标签_数量, as lastColumnInUse reads it
    const std::string& storedPassword() const { return values_.password; }    // 使用密码
    int updateCheck() const { return values_.updateCheck; }                   // 更新设定
    bool checkBeforePrint() const { return values_.checkBeforePrint; }        // 列印前检查
    bool startEmpty() const { return values_.startEmpty; }                    // 启动空白版面

    // Each writes the value through and, when the file took it, keeps it and tells the
    // listeners. False (the user has been told, the value stays) when the write failed.
    bool setPrinterKind(PrinterKind kind);
    bool setPrintResolution(Fixed4 resolution);
    bool setArrangement(const PrintArrangementTexts& texts);
    bool setMainWindowSize(const MainWindowSize& size);

    // Any key by its stored text; the typed values then follow what the file holds (the store
    // drops quotes and line breaks), so that they are what the next start reads.
    bool write(std::string_view key, std::string_view value);
    const SettingsStore& store() const { return store_; }

    // Called with the key of every value that changed.
    using Listener = std::function<void(std::string_view key)>;
    int subscribe(Listener listener);
    void unsubscribe(int id);

private:
    void read();
    void readEntry(std::string_view key, std::string_view value);
    void announce(std::string_view key);

    // The typed values, each as the table's entries give it or its default.
    struct Values {
        PrinterKind printerKind = PrinterKind::Page;
        Fixed4 resolution = kDefaultPrintResolution;
        std::optional<PrintArrangementTexts> arrangement;
        std::optional<MainWindowSize> windowSize;
        std::optional<ColumnCaptions> captions;
        int fieldCount = kDefaultFieldCount;
        std::string password;
        int updateCheck = 0;
        bool checkBeforePrint = true;
        bool startEmpty = false;
    };

    SettingsStore& store_;
    Values values_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 0;
};

// The printer kind a stored 印表装置 value means: 1 is the label printer, anything else a page printer.
PrinterKind printerKindOf(int stored);

}  // namespace kestrin::storage
