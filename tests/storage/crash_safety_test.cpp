// A failure at any write, flush or rename of any rewrite, or the process dying right there,
// must leave each data file either wholly old or wholly new. A failed append must leave the
// old file.

#include <gtest/gtest.h>

#include <functional>

#include "storage/barcode_records.h"
#include "storage/layout_records.h"
#include "storage/settings_store.h"
#include "storage/storage_test_support.h"
#include "support/recording_ui.h"

namespace kestrin::storage {
namespace {

using kestrin::test::RecordingUi;
using testing::cp936;
using testing::FailingFileSystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
namespace fs = std::filesystem;

// File contents for the barcode operations: three records A, B and C, each of kind 种类, built with
// barcodeLine and turned into code page 936 bytes by cp936, as the file holds them on disk.
std::string barcodeLines() {
    std::string text;
    for (const char* b : {"A", "B", "C"}) text += barcodeLine(BarcodeFields{b, "种类"}, 1);
    return cp936(text);
}

// File contents for the layout operations: two records named 1 and 2 under kind K with 条码 as third
// column, in code page 936 bytes.
std::string layoutLines() {
    std::string text;
    for (const char* n : {"1", "2"}) text += layoutLine(LayoutRecord{"K", n, "条码"});
    return cp936(text);
}

// One storage action under test: `file` picks the data file it touches inside a base folder,
// `before` is what that file holds beforehand, and `run` performs the action against whatever file
// system it is given, so the same action can run on a counting or a failing one.
struct Operation {
    const char* name;
    fs::path (*file)(const fs::path&);
    std::string before;
    // Append operations skip the crash mode in the first test and are left out of the flush-order
    // test, which checks only rewrites.
    bool append;  // a crash in the middle of an append may leave a partial line for the repair
    // A clean run must change the file, or the first test's ASSERT_NE stops it.
    std::function<void(const fs::path&, Ui&, FileSystem&)> run;
};

// Two quoted key-value lines ending in CR LF; plain ASCII, so the bytes are the same in code page
// 936.
const std::string kSettings = "\"a\",\"1\"\r\n\"b\",\"2\"\r\n";

// The repair entries end the file with an unclosed `"cut` line; a clean read must then rewrite the
// file, which ASSERT_NE below requires.
std::vector<Operation> operations() {
    return {
        {"settings rewrite", settingsFilePath, kSettings, false,
         [](const fs::path& base, Ui& ui, FileSystem& files) {
             // The settings are read first; by the append flags, writing the existing key a is a
             // rewrite.
             SettingsStore s(base, ui, files);
             s.读取设定();
             s.写入设定("a", "changed");
         }},
        {"settings append", settingsFilePath, kSettings, true,
         [](const fs::path& base, Ui& ui, FileSystem& files) {
             // The new key is written to an already read file, which makes this the append case.
             SettingsStore s(base, ui, files);
             s.读取设定();
             s.写入设定("new", "x");
         }},
        {"settings repair", settingsFilePath, kSettings + "\"cut", false,
         [](const fs::path& base, Ui& ui, FileSystem& files) { SettingsStore(base, ui, files).读取设定(); }},
        {"barcode append", barcodeRecordsFilePath, barcodeLines(), true,
         [](const fs::path& base, Ui& ui, FileSystem& files) {
             // Two records in one append call, so a failure can fall between or inside them.
             BarcodeRecordsFile(base, ui, files).append(std::vector<BarcodeColumns>{{"N", "K"}, {"M", "K"}});
         }},
        {"barcode modify", barcodeRecordsFilePath, barcodeLines(), false,
         [](const fs::path& base, Ui& ui, FileSystem& files) { BarcodeRecordsFile(base, ui, files).modify(1, {"X", "Y"}); }},
        {"barcode delete", barcodeRecordsFilePath, barcodeLines(), false,
         [](const fs::path& base, Ui& ui, FileSystem& files) { BarcodeRecordsFile(base, ui, files).remove(0); }},
        {"barcode swap", barcodeRecordsFilePath, barcodeLines(), false,
         [](const fs::path& base, Ui& ui, FileSystem& files) {
             // swap works on tables that fullLoad has filled, so the load must come first.
             BarcodeRecordsFile f(base, ui, files);
             BarcodeTables tables;
             f.fullLoad(tables);
             f.swap(tables, 0, 2);
         }},
        {"barcode repair", barcodeRecordsFilePath, barcodeLines() + "\"cut", false,
         [](const fs::path& base, Ui& ui, FileSystem& files) {
             // Loading the file with its cut last line is what triggers the repair rewrite.
             BarcodeTables tables;
             BarcodeRecordsFile(base, ui, files).fullLoad(tables);
         }},
        {"layout save", layoutRecordsFilePath, layoutLines(), false,
         [](const fs::path& base, Ui& ui, FileSystem& files) {
             // Replaces design K/1, which held one record, with one record whose fourth column is
             // new.
             LayoutRecordsFile(base, ui, files).saveFormat("K", "1", {LayoutRecord{"K", "1", "条码", "new"}});
         }},
        {"layout delete", layoutRecordsFilePath, layoutLines(), false,
         [](const fs::path& base, Ui& ui, FileSystem& files) { LayoutRecordsFile(base, ui, files).deleteFormat("K", "2"); }},
    };
}

// The counting run finds how many points the action passes; then each point is made to fail, and
// to crash, in a fresh folder. For example, 6 points give 6 failure runs and, for a rewrite, 6
// crash runs.
TEST(CrashSafety, EveryFailurePointLeavesTheOldOrTheNewFile) {
    for (const Operation& op : operations()) {
        // A clean run gives the new file and the number of failure points.
        std::optional<std::string> after;
        std::size_t points = 0;
        {
            TempFolder folder;
            writeBytes(op.file(folder.path()), op.before);
            RecordingUi ui;
            FailingFileSystem counting;
            op.run(folder.path(), ui, counting);
            after = readBytes(op.file(folder.path()));
            // The number of points the file system counted during the clean run; every one of them
            // is tried below.
            points = counting.points();
            ASSERT_NE(after, op.before) << op.name;
            ASSERT_GT(points, 0u) << op.name;
        }
        for (std::size_t k = 0; k < points; ++k) {
            for (const auto mode : {FailingFileSystem::Mode::Fail, FailingFileSystem::Mode::Crash}) {
                // A crash inside an append may leave a partial line for the repair, so the file
                // could be neither old nor new.
                if (op.append && mode == FailingFileSystem::Mode::Crash) continue;
                const bool crash = mode == FailingFileSystem::Mode::Crash;
                const std::string what = std::string(op.name) + (crash ? ", crash at point " : ", failure at point ") +
                                         std::to_string(k);
                TempFolder folder;
                const fs::path file = op.file(folder.path());
                writeBytes(file, op.before);
                RecordingUi ui;
                // Fails the k-th point, or in Crash mode behaves as if the process died there.
                FailingFileSystem failing(k, mode);
                op.run(folder.path(), ui, failing);
                const std::optional<std::string> now = readBytes(file);
                if (crash) {
                    // After a crash the bytes must equal one of the two whole versions, never a
                    // mix.
                    EXPECT_TRUE(now == op.before || now == after) << what;
                } else {
                    // A failure the program saw is reported, and nothing of the new file stays.
                    EXPECT_EQ(now, op.before) << what;
                    // A failed rewrite must also have removed its temporary file.
                    EXPECT_FALSE(fs::exists(temporaryPathFor(file))) << what;
                    ASSERT_FALSE(ui.messages.empty()) << what;
                    EXPECT_EQ(ui.messages.back().title, "存档错误提示") << what;
                    // A failed save is reported but never ends the program.
                    EXPECT_EQ(ui.endProgramCalls, 0) << what;
                }
            }
        }
    }
}

// A rename that reaches the disk before the new file's bytes leaves an empty or torn file after
// a power loss: each of the three files' rewrites flushes the temporary file before the rename,
// and the folder after it.
TEST(CrashSafety, EveryRewriteFlushesItsFileBeforeTheRenameAndTheFolderAfter) {
    for (const Operation& op : operations()) {
        // Appends have no ending to check.
        if (op.append) continue;
        TempFolder folder;
        const fs::path file = op.file(folder.path());
        writeBytes(file, op.before);
        RecordingUi ui;
        FailingFileSystem files;
        op.run(folder.path(), ui, files);
        using Call = FailingFileSystem::Call;
        // The last four recorded calls of a rewrite, in this order: write the temporary file,
        // flush it, rename it onto the data file, flush the records folder.
        const std::vector<Call> ending{{"write", temporaryPathFor(file)},
                                       {"flush", temporaryPathFor(file)},
                                       {"rename", file},
                                       {"flushFolder", recordsFolder(folder.path())}};
        ASSERT_GE(files.calls().size(), ending.size()) << op.name;
        // Only the tail is compared; the calls before it, such as reads, may vary by operation.
        const auto last = files.calls().end() - static_cast<std::ptrdiff_t>(ending.size());
        EXPECT_EQ(std::vector<Call>(last, files.calls().end()), ending) << op.name;
    }
}

}  // namespace
}  // namespace kestrin::storage
