/*
 * Tests SettingsService, which reads typed settings such as printer kind, resolution, field count,
 * window size, arrangement, password and flags from a SettingsStore, and writes changes through
 * that store before announcing the changed key to subscribers. Entries are read in file order: a
 * later entry of a key overrides an earlier one only when its shape is valid, and an empty store
 * gives defaults. A failed write changes no value and notifies nobody. After any successful write,
 * the running service must agree with a service built from a fresh load of the same file.
 */
#include "storage/settings_service.h"

#include <gtest/gtest.h>

#include "storage/storage_test_support.h"
#include "support/recording_ui.h"

namespace kestrin::storage {
namespace {

using test::RecordingUi;
using testing::cp936;
using testing::FailingFileSystem;
using testing::TempFolder;
using testing::writeBytes;

// Collects, in order, every key passed to the subscriber callback, so a test can check which
// changes were announced and in what order.
struct Heard {
    std::vector<std::string> keys;
    void listenTo(SettingsService& service) {
        service.subscribe([this](std::string_view key) { keys.emplace_back(key); });
    }
};

TEST(SettingsService, TypedValuesComeFromTheLastReadableEntry) {
    TempFolder folder;
    RecordingUi ui;
    SettingsStore store(folder.path(), ui);
    // The store is loaded before writing, as at start-up; the second store on the same folder
    // proves the values reached the file.
    store.读取设定();
    store.写入设定("印表装置", "1");
    store.写入设定("列印解析度", "4.8");
    SettingsStore reloaded(folder.path(), ui);
    reloaded.读取设定();
    const SettingsService service(reloaded);
    EXPECT_EQ(service.printerKind(), PrinterKind::Label);
    // Fixed4 keeps four decimal places, so 4.8 is raw 48000 and 7.1995 is raw 71995.
    EXPECT_EQ(service.printResolution(), Fixed4::fromRaw(48000));

    // This store has no settings file and is never loaded, so every getter falls back to its
    // default.
    SettingsStore empty(folder.path() / "none", ui);
    const SettingsService defaults(empty);
    EXPECT_EQ(defaults.printerKind(), PrinterKind::Page);
    EXPECT_EQ(defaults.printResolution(), kDefaultPrintResolution);
    EXPECT_EQ(defaults.fieldCount(), kDefaultFieldCount);
    EXPECT_FALSE(defaults.arrangement());
    EXPECT_FALSE(defaults.mainWindowSize());
    EXPECT_TRUE(defaults.checkBeforePrint());
    EXPECT_FALSE(defaults.startEmpty()) << "the page of the last run comes back";
}

TEST(SettingsService, KeysReadInFileOrderWrongShapesIgnored) {
    // Each key is read in file order, and an invalid later entry leaves the earlier one in force.
    // For 列印解析度, 7.2 is replaced, 0 is rejected and 7.1995 wins.
    const std::vector<SettingsEntry> entries{
        {"主视窗大小", "1 2 0 0 12090 7470"},
        {"主视窗大小", "0 0 10 10 6000"},  // five parts: ignored, the earlier one stays
        {"列印排列", "4 6 30.7 x"},
        {"标签A", "条码★种类★名称★自订★自订★自订★自订★自订★自订★自订★自订"},  // eleven: ignored
        {"标签_数量", "5"},
        {"使用密码", "h1$00$abc"},
        {"更新设定", "1"},
        {"印表装置", "1"},
        {"列印前检查", "0"},
        {"启动空白版面", "1"},
        {"列印解析度", "7.2"},
        {"列印解析度", "0"},  // no printer has a pitch of nothing
        {"列印解析度", "7.1995"},
        {"其他", "9"},
    };
    TempFolder folder;
    std::string file;
    // Each entry becomes a quoted key,value line ended by CR LF, then the whole text is encoded to
    // code page 936, the form the store reads.
    for (const auto& [key, value] : entries) file += "\"" + key + "\",\"" + value + "\"\r\n";
    writeBytes(settingsFilePath(folder.path()), cp936(file));
    RecordingUi ui;
    SettingsStore store(folder.path(), ui);
    store.读取设定();
    // The raw table keeps every line, including those of the wrong shape; only the service filters
    // by shape.
    ASSERT_EQ(store.entries(), entries);

    const SettingsService s(store);
    EXPECT_EQ(s.mainWindowSize(), (MainWindowSize{1, 2, 0, 0, 12090, 7470}));
    EXPECT_EQ(s.arrangement(), (PrintArrangementTexts{"4", "6", "30.7", "x"}));
    // The only 标签A entry has eleven parts, so no captions come back at all.
    EXPECT_FALSE(s.columnCaptions());
    EXPECT_EQ(s.fieldCount(), 5);
    EXPECT_EQ(s.storedPassword(), "h1$00$abc");
    EXPECT_EQ(s.updateCheck(), 1);
    EXPECT_EQ(s.printerKind(), PrinterKind::Label);
    EXPECT_EQ(s.printResolution(), Fixed4::fromRaw(71995));
    EXPECT_FALSE(s.checkBeforePrint());
    EXPECT_TRUE(s.startEmpty());
}

TEST(SettingsService, AChangeIsWrittenThroughThenAnnounced) {
    TempFolder folder;
    RecordingUi ui;
    SettingsStore store(folder.path(), ui);
    store.读取设定();
    SettingsService service(store);
    Heard heard;
    heard.listenTo(service);

    // Each setter returns whether the store wrote the file, and the keys are heard in the order of
    // the writes.
    ASSERT_TRUE(service.setPrinterKind(PrinterKind::Label));
    ASSERT_TRUE(service.setPrintResolution(Fixed4::fromRaw(48000)));
    ASSERT_TRUE(service.write("使用密码", "secret-form"));
    EXPECT_EQ(heard.keys, (std::vector<std::string>{"印表装置", "列印解析度", "使用密码"}));
    // A write under a raw key is seen at once by the matching typed getter.
    EXPECT_EQ(service.storedPassword(), "secret-form");

    SettingsStore reloaded(folder.path(), ui);
    reloaded.读取设定();
    const SettingsService again(reloaded);
    EXPECT_EQ(again.printerKind(), PrinterKind::Label);
    EXPECT_EQ(again.printResolution(), Fixed4::fromRaw(48000));
}

TEST(SettingsService, AFailedWriteKeepsTheValueAndTellsNobody) {
    TempFolder folder;
    RecordingUi ui;
    // Failing at point 0 makes the store's very first write, append, flush or rename fail.
    FailingFileSystem failing(0);
    SettingsStore store(folder.path(), ui, failing);
    store.读取设定();
    SettingsService service(store);
    Heard heard;
    heard.listenTo(service);
    EXPECT_FALSE(service.setPrinterKind(PrinterKind::Label));
    EXPECT_EQ(service.printerKind(), PrinterKind::Page);
    EXPECT_TRUE(heard.keys.empty());
    // The store itself reports the failure with one box titled 存档错误提示; the service adds none.
    EXPECT_EQ(ui.titles(), std::vector<std::string>{"存档错误提示"});
}

// The store drops quotes and line breaks and keeps a value the typed key cannot read; the
// running program must then hold what the next start reads from the file, not what it asked.
TEST(SettingsService, AWriteLeavesTheValuesTheNextStartReads) {
    struct Case {
        const char* what;
        std::string key, value;
    };
    // Stripping can change which key a write lands on. For example, 列印解析度 followed by CR LF loses
    // its line break and so rewrites the existing 列印解析度 entry. A value like abc stays in the file
    // but cannot be read, so both services must fall back the same way.
    const Case cases[] = {
        {"a quote in the value", "标签_数量", "\"6"},
        {"a quote in the key", "印表装置\"", "1"},
        {"a line break in the key", "列印解析度\r\n", "4.8"},
        {"a value the key cannot read", "列印解析度", "abc"},
        {"a line break in the password", "使用密码", "h1$00\n$abc"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        RecordingUi ui;
        SettingsStore store(folder.path(), ui);
        store.读取设定();
        SettingsService service(store);
        // Giving 列印解析度 an entry first means a later write to that key rewrites the file rather
        // than appends.
        ASSERT_TRUE(service.write("列印解析度", "9.6")) << c.what;
        ASSERT_TRUE(service.write(c.key, c.value)) << c.what;

        SettingsStore reloaded(folder.path(), ui);
        reloaded.读取设定();
        const SettingsService again(reloaded);
        EXPECT_EQ(service.fieldCount(), again.fieldCount()) << c.what;
        EXPECT_EQ(service.printerKind(), again.printerKind()) << c.what;
        EXPECT_EQ(service.printResolution(), again.printResolution()) << c.what;
        EXPECT_EQ(service.storedPassword(), again.storedPassword()) << c.what;
    }
}

// One rule for every window that shows record columns: 条码, 种类 and 名称 are always in use,
// and a count that names no column means the default.
TEST(SettingsService, ColumnsInUseAlwaysHoldBarcodeKindAndName) {
    // Each pair is a stored count and the last column in use. A count of 1 is raised to 2, so 条码,
    // 种类 and 名称 stay in use. Counts of 0, 7 or below zero name no column and give the default, 3.
    const std::pair<int, int> cases[] = {{1, 2}, {2, 2}, {4, 4}, {6, 6}, {0, 3}, {7, 3}, {-2, 3}};
    for (const auto& [stored, last] : cases) EXPECT_EQ(lastColumnInUse(stored), last) << stored;

    TempFolder folder;
    RecordingUi ui;
    SettingsStore store(folder.path(), ui);
    store.读取设定();
    SettingsService service(store);
    ASSERT_TRUE(service.write("标签_数量", "0"));
    // fieldCount follows the same rule: a stored 0 reads as 3, and a stored 1 reads as 2.
    EXPECT_EQ(service.fieldCount(), 3);
    ASSERT_TRUE(service.write("标签_数量", "1"));
    EXPECT_EQ(service.fieldCount(), 2);
}

}  // namespace
}  // namespace kestrin::storage
