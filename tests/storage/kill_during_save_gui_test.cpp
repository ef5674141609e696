// Kills and full disks during the windows' saves. A child process (this program again, running
// one KillChild test) opens a real window on a data folder and saves through it over and over;
// the parent kills it with SIGKILL at a random moment, many times, and each time the data
// folder must load with every record as it was before a save or after it, never lost, doubled
// or half-written. On a full file system (a small tmpfs in a mount namespace of the child's
// own) a save must tell the user and leave the file as it was.
//
// KESTRIN_SOAK=1 kills many more times than the few rounds the test run takes.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "import/import_window.h"
#include "management/management_window.h"
#include "management/record_list_view.h"
#include "page/save_format_panel.h"
#include "page/stored_formats_panel.h"
#include "platform/hint_binder.h"
#include "settings/calibration_panel.h"
#include "settings/settings_window.h"
#include "storage/settings_keys.h"
#include "storage/layout_records.h"
#include "platform/skin_button.h"
#include "storage/barcode_records.h"
#include "storage/storage_test_support.h"
#include "support/recording_ui.h"
#include "support/test_settings.h"

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using storage::BarcodeColumns;
using storage::BarcodeFields;

// A child test runs only when this variable names its data folder; in a normal run it is unset and
// each KillChild test skips.
constexpr char kFolderVariable[] = "KESTRIN_KILL_FOLDER";
// Milliseconds for the Qt waits on windows, timers and processes.
constexpr int kWait = 5000;
// Seed records written before each kill round; the checks compare against exactly these.
constexpr int kSeedRecords = 30;
// Rows in each import batch; the import check uses it to split a record index into batch and row.
constexpr int kImportRows = 150;

// --- The child: a real window saving again and again until it is killed ---

std::optional<fs::path> childFolder() {
    // An unset or empty variable gives nullopt, which is how a child knows it was not started by
    // killDuringSaves.
    const QByteArray folder = qgetenv(kFolderVariable);
    if (folder.isEmpty()) return std::nullopt;
    return fs::path(folder.toStdString());
}

// Tells the parent that the first save is done and more follow: it picks its moment from now on.
void announceSaving(const fs::path& folder) { std::ofstream(folder / "saving") << "1"; }

// Seven columns: seedRecord(3) gives code R3, kind K, name 名3, and four empty columns.
BarcodeColumns seedRecord(int i) { return {"R" + std::to_string(i), "K", "名" + std::to_string(i), "", "", "", ""}; }

// All seed records go in one append, and a failed append stops the preparation.
void seedRecords(const fs::path& folder, int count) {
    std::vector<BarcodeColumns> records;
    for (int i = 0; i < count; ++i) records.push_back(seedRecord(i));
    test::RecordingUi ui;
    ASSERT_TRUE(storage::BarcodeRecordsFile(folder, ui).append(records));
}

// A real management window on a data folder, with a settings store and service behind it and a
// discard question that always answers yes. The constructor reads the settings before the window
// opens and waits for the first load of the records list, so each test starts on a loaded list.
class ManagementChild {
public:
    explicit ManagementChild(const fs::path& folder)
        : store_(folder, ui), service_(store_),
          window_(service_, ui, folder, [](const QString&, const QString&) { return true; }) {
        store_.读取设定();
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        waitLoaded();
    }
    // Sets the line edit named 资料N after giving it focus.
    void type(int box, const QString& text) {
        auto* edit = window_.findChild<QLineEdit*>(QStringLiteral("资料%1").arg(box));
        edit->setFocus();
        edit->setText(text);
    }
    // Clicks the skin button whose object name is given, as a user would.
    void press(const char* name) {
        QTest::mouseClick(window_.findChild<platform::SkinButton*>(QString::fromUtf8(name)), Qt::LeftButton);
    }
    // Waits until the timer named 读条码档 is inactive; the children use this to know a save's reload
    // of the list has ended before they go on.
    void waitLoaded() {
        auto* timer = window_.findChild<QTimer*>(QStringLiteral("读条码档"));
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, kWait));
    }
    // Waits until the timer named 功能滑出 is inactive before a button is pressed.
    void waitSlid() {
        auto* timer = window_.findChild<QTimer*>(QStringLiteral("功能滑出"));
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, kWait));
    }
    // Row 1 is the newest record (row 0 is the headings).
    void clickRow(int row, bool twice = false) {
        // The click lands 40 pixels in from the row's left edge, at its vertical centre; with
        // `twice` it is a double click.
        auto* list = window_.findChild<QListView*>(QStringLiteral("条码清单"));
        const QRect r = list->visualRect(window_.listModel().index(row));
        const QPoint at(r.left() + 40, r.center().y());
        if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        else QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    int rows() { return window_.listModel().rowCount(); }

    // Public so tests can read and clear what the window told the user. It is declared before
    // store_, so it is built first and store_ can take it in the initializer list.
    test::RecordingUi ui;

private:
    // The store and service outlive nothing they serve: members are destroyed in reverse order, so
    // window_ goes first.
    storage::SettingsStore store_;
    storage::SettingsService service_;
    management::ManagementWindow window_;
};

// The import window's rows from a spreadsheet range on the clipboard, saved.
void importAndSave(importing::ImportWindow& window, int batch) {
    // A tab-separated range with a heading line and kImportRows rows, each ending in CR LF; batch
    // 2, row 7 gives code I2-7 of kind K. It goes on the clipboard, is imported and saved.
    std::string text = "条码\t种类\r\n";
    for (int r = 0; r < kImportRows; ++r) text += "I" + std::to_string(batch) + "-" + std::to_string(r) + "\tK\r\n";
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    window.importSpreadsheet();
    window.save();
}

// --- The parent: many kills, each followed by a look at the data folder ---

int rounds() { return qEnvironmentVariableIsSet("KESTRIN_SOAK") ? 150 : 6; }

// The data file a window writes, in a data folder.
using DataFile = fs::path (*)(const fs::path& base);

// Whether a program killed this way left the temporary file of a rewrite behind: then the
// kill fell inside a save, not between two.
bool rewriteCut(const fs::path& file) { return fs::exists(storage::temporaryPathFor(file)); }

// Runs the child test on a fresh folder made by `prepare`, kills it at a random moment once
// it saves, and checks the folder; `rounds()` times. Some kills must come after a save has
// changed the file, or the checks saw nothing. Says how many kills fell inside a rewrite.
void killDuringSaves(const char* child, const std::function<void(const fs::path&)>& prepare,
                    const std::function<void(const fs::path&)>& check,
                    DataFile dataFile = storage::barcodeRecordsFilePath) {
    // A fresh random seed each run, so the kill moments differ from run to run.
    std::mt19937 random(std::random_device{}());
    int cut = 0;
    int changed = 0;
    for (int round = 0; round < rounds(); ++round) {
        // Each round starts from a new folder, so one round's damage cannot mislead the next.
        storage::testing::TempFolder folder;
        prepare(folder.path());
        const fs::path file = dataFile(folder.path());
        // The prepared bytes tell afterwards whether some save had already changed the file when
        // the kill came.
        const auto prepared = storage::testing::readBytes(file);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child is this same program, run with a filter that selects one KillChild test and
        // with the variable naming the folder.
        env.insert(kFolderVariable, QString::fromStdString(folder.path().string()));
        process.setProcessEnvironment(env);
        // The child's error output goes to the parent's, so a child's failures show in the test
        // log.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=KillChild.%1").arg(QString::fromUtf8(child))});
        EXPECT_TRUE(process.waitForStarted(kWait));
        // The child writes the saving marker after its first save; no kill comes before it, so
        // every round has one finished save behind it.
        const bool saving = QTest::qWaitFor([&] { return fs::exists(folder.path() / "saving"); }, 20000);
        EXPECT_TRUE(saving) << child << " never began to save";
        // A random delay of 0 to 600 ms, then SIGKILL, which gives the child no chance to finish
        // or tidy a save.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 600)(random)));
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(kWait);
        // A child that never began to save is killed and the checks are skipped; the failure is
        // already reported above.
        if (!saving) return;
        // A normal exit would mean the child stopped on its own, and the kill tested nothing.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << child << " ended before it was killed";
        // A leftover temporary file means the kill landed inside a rewrite.
        cut += rewriteCut(file) ? 1 : 0;
        changed += storage::testing::readBytes(file) != prepared ? 1 : 0;
        // Labels every failure from the check with the child and the round.
        SCOPED_TRACE(std::string(child) + " round " + std::to_string(round));
        check(folder.path());
        // One failing round is enough; the rest would repeat it.
        if (::testing::Test::HasFailure()) break;
    }
    std::cout << child << ": " << rounds() << " kills, " << changed << " after a save changed the file, " << cut
              << " inside a rewrite\n";
    // If no round saw a changed file, the checks only ever looked at the prepared data.
    EXPECT_GT(changed, 0) << child << ": every kill came before the first save";
}

// The records file as the program reads it: it must read without a repair.
std::vector<BarcodeFields> recordsIn(const fs::path& folder) {
    // readWithoutRepair gives nullopt for a damaged file; the expectation then fails and an empty
    // list comes back, so the checks fail too.
    test::RecordingUi ui;
    const auto read = storage::BarcodeRecordsFile(folder, ui).readWithoutRepair();
    EXPECT_TRUE(read.has_value()) << "the records file is damaged";
    std::vector<BarcodeFields> records;
    if (read) {
        for (const storage::BarcodeRow& row : *read) records.push_back(row.fields);
    }
    return records;
}

// Copies the columns into a value-initialized fields array.
BarcodeFields fieldsOf(const BarcodeColumns& columns) {
    BarcodeFields fields{};
    std::copy(columns.begin(), columns.end(), fields.begin());
    return fields;
}

// The seed records as the checks expect to read them back.
std::vector<BarcodeFields> seeds(int count) {
    std::vector<BarcodeFields> out;
    for (int i = 0; i < count; ++i) out.push_back(fieldsOf(seedRecord(i)));
    return out;
}

void prepareSeeds(const fs::path& folder) { seedRecords(folder, kSeedRecords); }

// --- The children ---

TEST(KillChild, ManagementAdd) {
    // Every child first checks the folder variable, so a plain test run skips it.
    const auto folder = childFolder();
    if (!folder) GTEST_SKIP() << "run by KillDuringSave";
    ManagementChild window(*folder);
    // Adds records until killed: code N0, N1 and so on in box 0, kind K in box 1, and waits for
    // the reload after each.
    for (int i = 0;; ++i) {
        window.type(0, QStringLiteral("N%1").arg(i));
        window.type(1, QStringLiteral("K"));
        window.press("新增条码");
        window.waitLoaded();
        // The marker is written only after the first add, so the parent kills during later saves.
        if (i == 0) announceSaving(*folder);
    }
}

TEST(KillChild, ManagementModify) {
    const auto folder = childFolder();
    if (!folder) GTEST_SKIP() << "run by KillDuringSave";
    ManagementChild window(*folder);
    for (int i = 0;; ++i) {
        // Double-clicks the newest record, then changes only its kind to M0, M1 and so on, which
        // is what the check allows.
        window.clickRow(1, true);
        window.type(1, QStringLiteral("M%1").arg(i));
        window.press("修改条码");
        window.waitLoaded();
        if (i == 0) announceSaving(*folder);
    }
}

TEST(KillChild, ManagementDelete) {
    const auto folder = childFolder();
    if (!folder) GTEST_SKIP() << "run by KillDuringSave";
    ManagementChild window(*folder);
    // Deletes the newest record until only the heading row is left, then idles so that the
    // parent's kill still finds the process running.
    for (int i = 0; window.rows() > 1; ++i) {
        window.clickRow(1);
        window.waitSlid();
        window.press("点选删除");
        window.waitLoaded();
        if (i == 0) announceSaving(*folder);
    }
    for (;;) QTest::qWait(100);
}

TEST(KillChild, ManagementMove) {
    const auto folder = childFolder();
    if (!folder) GTEST_SKIP() << "run by KillDuringSave";
    ManagementChild window(*folder);
    for (int i = 0;; ++i) {
        // Clicks rows 2 to 6 in turn and moves the chosen record up or down by turns, without
        // waiting for a reload between moves.
        window.clickRow(2 + i % 5);
        window.waitSlid();
        window.press(i % 2 == 0 ? "点选修上" : "点选修下");
        if (i == 0) announceSaving(*folder);
    }
}

TEST(KillChild, ImportSave) {
    const auto folder = childFolder();
    if (!folder) GTEST_SKIP() << "run by KillDuringSave";
    // TestSettings supplies the service and the UI the import window takes.
    test::TestSettings settings;
    importing::ImportWindow window(settings.service, settings.ui, *folder);
    // The discard question always answers yes, so each new batch replaces the grid without a
    // question blocking the loop.
    window.setDiscardQuestion([](const QString&, const QString&) { return true; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int batch = 0;; ++batch) {
        importAndSave(window, batch);
        if (batch == 0) announceSaving(*folder);
    }
}

// The settings the file is seeded with, in the order checkSettings expects to read them back.
const std::vector<storage::SettingsEntry> kSettings{
    {"印表装置", "1"}, {"列印前检查", "1"}, {"列印解析度", "4.8"}, {"启动空白版面", "0"}, {"标签_数量", "5"}};

TEST(KillChild, SettingsFlags) {
    const auto folder = childFolder();
    if (!folder) GTEST_SKIP() << "run by KillDuringSave";
    test::RecordingUi ui;
    storage::SettingsStore store(*folder, ui);
    store.读取设定();
    storage::SettingsService service(store);
    // The settings window, with a print destination callback that returns a default destination
    // and a string callback that returns an empty string.
    settings::SettingsWindow window(service, ui, 0, [] { return platform::PrintDestination{}; }, [] { return std::string(); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int i = 0;; ++i) {
        // The two flags are flipped the opposite way each round, so every round writes both.
        window.chooseCheckBeforePrint(i % 2 == 1);
        window.chooseStartEmpty(i % 2 == 0);
        // Lets the window handle its queued events between rounds.
        QApplication::processEvents();
        if (i == 0) announceSaving(*folder);
    }
}

TEST(KillChild, Calibration) {
    const auto folder = childFolder();
    if (!folder) GTEST_SKIP() << "run by KillDuringSave";
    test::RecordingUi ui;
    storage::SettingsStore store(*folder, ui);
    store.读取设定();
    storage::SettingsService service(store);
    settings::CalibrationPanel panel(service, ui, [] { return platform::PrintDestination{}; },
                                     [](std::string_view, std::string_view) { return false; });
    // prepare fills the fine box; at least two items are needed so that cycling through them
    // changes the value each time.
    panel.prepare();
    const int codes = panel.fineBox()->count();
    ASSERT_GT(codes, 1);
    for (int i = 0;; ++i) {
        // Cycles through the box's items with i % codes.
        panel.chooseFine(panel.fineBox()->itemText(i % codes));
        if (i == 0) announceSaving(*folder);
    }
}

// A design of a label record and one text item.
std::vector<storage::LayoutRecord> design(const std::string& kind, const std::string& name, const std::string& data) {
    // Two records of eleven columns; the data lies in the first record's sixth column (index 5),
    // which DesignSave reads back to rebuild what it expects.
    return {{kind, name, "条码", "3600", "900", data, "16777215", "1", "120 120 480", "False False False 0 10",
             "2 0 0 0"},
            {kind, name, "标签", "净重", "120", "600", "0", "9", "Arial", "True False False", ""}};
}
// The seed designs are named F0 to F19, all of kind 样品.
constexpr int kSeedDesigns = 20;

// Each seed design is saved on its own and must come back Saved.
void prepareDesigns(const fs::path& folder) {
    test::RecordingUi ui;
    storage::LayoutRecordsFile file(folder, ui);
    for (int i = 0; i < kSeedDesigns; ++i) {
        const std::string name = "F" + std::to_string(i);
        ASSERT_EQ(file.saveFormat("样品", name, design("样品", name, "S")), storage::LayoutSaveOutcome::Saved);
    }
}

TEST(KillChild, DesignSave) {
    const auto folder = childFolder();
    if (!folder) GTEST_SKIP() << "run by KillDuringSave";
    test::RecordingUi ui;
    // The paste memory holds design F0, pasted onto the simple label, so the page has a label the
    // panel can save.
    document::Document doc;
    doc.setPasteMemory(design("样品", "F0", "S"));
    doc.editPage([](document::LabelPage& page) { page.贴上条码格式(document::kSimpleLabel, {}); });
    platform::HintBinder hints;
    page::SaveFormatPanel panel(doc, *folder, ui, hints);
    // Each round sets the label's data to V0, V1 and so on and saves it as one of F0 to F4, so
    // existing designs are replaced and the count stays at 20.
    for (int i = 0;; ++i) {
        doc.editLabel(document::kSimpleLabel, [i](document::Label& label) { label.data = "V" + std::to_string(i); });
        panel.openFor(document::kSimpleLabel, QPoint(20, 20));
        panel.kindBox()->setEditText(QStringLiteral("样品"));
        panel.nameBox()->setText(QStringLiteral("F%1").arg(i % 5));
        ASSERT_TRUE(panel.save());
        if (i == 0) announceSaving(*folder);
    }
}

TEST(KillChild, DesignDelete) {
    const auto folder = childFolder();
    if (!folder) GTEST_SKIP() << "run by KillDuringSave";
    test::RecordingUi ui;
    document::Document doc;
    platform::HintBinder hints;
    // The panel gets a callback that gives Fixed4(7) and a confirmation that always answers yes,
    // so no question blocks the deletes.
    page::StoredFormatsPanel panel(doc, *folder, ui, hints, [] { return Fixed4(7); },
                                   [](const QString&, const QString&) { return true; });
    // Deletes F0 to F19 in that order, then idles so the parent's kill finds the process running.
    for (int i = 0; i < kSeedDesigns; ++i) {
        panel.open(QPoint(20, 20));
        panel.chooseKind(QStringLiteral("样品"));
        panel.chooseName(QStringLiteral("F%1").arg(i));
        panel.deleteChosen();
        if (i == 0) announceSaving(*folder);
    }
    for (;;) QTest::qWait(100);
}

// The layout records file as the program reads it, without a word, in designs of two records.
std::vector<std::vector<storage::LayoutRecord>> designsIn(const fs::path& folder) {
    // readAll reports damage through the UI, so any message fails the check; the records are
    // paired into designs of two, and an odd count means a cut design.
    test::RecordingUi ui;
    const auto records = storage::LayoutRecordsFile(folder, ui).readAll();
    EXPECT_TRUE(ui.messages.empty()) << "the layout records file is damaged";
    std::vector<std::vector<storage::LayoutRecord>> designs;
    for (std::size_t i = 0; i + 1 < records.size(); i += 2) designs.push_back({records[i], records[i + 1]});
    EXPECT_EQ(records.size() % 2, 0u) << "a design was cut";
    return designs;
}

// --- The kills ---

TEST(KillDuringSave, ManagementAddKeepsEveryRecordAndAddsWholeOnes) {
    // The 30 seed records must be unchanged and followed by N0, N1 and so on in order; 33 records
    // must end with N0, N1 and N2.
    killDuringSaves("ManagementAdd", prepareSeeds, [](const fs::path& folder) {
        const auto records = recordsIn(folder);
        ASSERT_GE(records.size(), static_cast<std::size_t>(kSeedRecords));
        auto expected = seeds(kSeedRecords);
        for (std::size_t i = kSeedRecords; i < records.size(); ++i) {
            expected.push_back(fieldsOf({"N" + std::to_string(i - kSeedRecords), "K", "", "", "", "", ""}));
        }
        EXPECT_EQ(records, expected);
    });
}

TEST(KillDuringSave, ManagementModifyLeavesTheRecordOldOrNew) {
    killDuringSaves("ManagementModify", prepareSeeds, [](const fs::path& folder) {
        auto records = recordsIn(folder);
        ASSERT_EQ(records.size(), static_cast<std::size_t>(kSeedRecords));
        // Only the newest record is modified, and only its kind: K, or one of the M values.
        const std::string kind = records.back()[1];
        EXPECT_TRUE(kind == "K" || (kind.size() > 1 && kind[0] == 'M')) << kind;
        // With the kind put back, the rest must be the seeds exactly.
        records.back()[1] = "K";
        EXPECT_EQ(records, seeds(kSeedRecords));
    });
}

// Deletes take the newest record first, so the file must hold a prefix of the seeds; 27 records
// must be R0 to R26.
TEST(KillDuringSave, ManagementDeleteTakesWholeRecordsNewestFirst) {
    killDuringSaves("ManagementDelete", prepareSeeds, [](const fs::path& folder) {
        const auto records = recordsIn(folder);
        auto expected = seeds(kSeedRecords);
        ASSERT_LE(records.size(), expected.size());
        expected.resize(records.size());
        EXPECT_EQ(records, expected);
    });
}

// Moves may reorder records, so both lists are sorted: each seed must appear once, none lost or
// doubled.
TEST(KillDuringSave, ManagementMoveKeepsEveryRecordOnce) {
    killDuringSaves("ManagementMove", prepareSeeds, [](const fs::path& folder) {
        auto records = recordsIn(folder);
        auto expected = seeds(kSeedRecords);
        std::sort(records.begin(), records.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(records, expected);
    });
}

TEST(KillDuringSave, ImportSaveWritesWholeRowsInOrder) {
    killDuringSaves("ImportSave", prepareSeeds, [](const fs::path& folder) {
        const auto records = recordsIn(folder);
        ASSERT_GE(records.size(), static_cast<std::size_t>(kSeedRecords));
        auto expected = seeds(kSeedRecords);
        // Record index i past the seeds is row i % 150 of batch i / 150; i = 151 gives I1-1. Whole
        // rows in order make the file a prefix of this sequence.
        for (std::size_t i = 0; expected.size() < records.size(); ++i) {
            const std::string code = "I" + std::to_string(i / kImportRows) + "-" + std::to_string(i % kImportRows);
            expected.push_back(fieldsOf({code, "K", "", "", "", "", ""}));
        }
        EXPECT_EQ(records, expected);
    });
}

// Reads the settings first, then writes each seed entry and asserts that the write succeeded.
void prepareSettings(const fs::path& folder) {
    test::RecordingUi ui;
    storage::SettingsStore store(folder, ui);
    store.读取设定();
    for (const auto& [key, value] : kSettings) ASSERT_TRUE(store.写入设定(key, value));
}

// The settings file reads without a repair, with every entry in its place: the ones the window
// writes hold a value it may write (`written`), the others what they held.
void checkSettings(const fs::path& folder, const std::function<bool(const storage::SettingsEntry&)>& written) {
    // nullopt means the settings file is damaged; the keys must keep their order, and an entry
    // `written` does not accept must keep its seed value.
    const auto entries = storage::readSettingsWithoutRepair(folder);
    ASSERT_TRUE(entries.has_value()) << "the settings file is damaged";
    ASSERT_EQ(entries->size(), kSettings.size());
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        const storage::SettingsEntry& entry = (*entries)[i];
        EXPECT_EQ(entry.key, kSettings[i].key);
        if (!written(entry)) {
            EXPECT_EQ(entry.value, kSettings[i].value) << entry.key;
        }
    }
}

TEST(KillDuringSave, SettingsKeepEveryEntryAndTheFlagsOldOrNew) {
    killDuringSaves("SettingsFlags", prepareSettings, [](const fs::path& folder) {
        checkSettings(folder, [](const storage::SettingsEntry& e) {
            // Only the two flags may have changed, and only to 0 or 1.
            return (e.key == "列印前检查" || e.key == "启动空白版面") && (e.value == "0" || e.value == "1");
        });
    }, storage::settingsFilePath);
}

TEST(KillDuringSave, CalibrationKeepsEveryEntryAndAReadableResolution) {
    killDuringSaves("Calibration", prepareSettings, [](const fs::path& folder) {
        checkSettings(folder, [](const storage::SettingsEntry& e) {
            // The resolution may hold any value that readPrintResolution accepts.
            return e.key == "列印解析度" && storage::readPrintResolution(e.value).has_value();
        });
    }, storage::settingsFilePath);
}

TEST(KillDuringSave, DesignSaveKeepsEveryDesignWholeOldOrNew) {
    killDuringSaves("DesignSave", prepareDesigns, [](const fs::path& folder) {
        const auto designs = designsIn(folder);
        // Exactly 20 designs, each matching the design built from its own name and stored data,
        // whether S or a V value.
        ASSERT_EQ(designs.size(), static_cast<std::size_t>(kSeedDesigns));
        std::set<std::string> names;
        for (const auto& d : designs) {
            const std::string& name = d[0][1];
            names.insert(name);
            EXPECT_EQ(d, design("样品", name, d[0][5])) << name;
        }
        // A set of 20 names rules out a design stored twice in place of another.
        EXPECT_EQ(names.size(), static_cast<std::size_t>(kSeedDesigns)) << "a design was lost or doubled";
    }, storage::layoutRecordsFilePath);
}

TEST(KillDuringSave, DesignDeleteTakesWholeDesignsInOrder) {
    killDuringSaves("DesignDelete", prepareDesigns, [](const fs::path& folder) {
        const auto designs = designsIn(folder);
        ASSERT_LE(designs.size(), static_cast<std::size_t>(kSeedDesigns));
        // Deletes go from F0 upwards, so what is left is the last designs in order; 15 designs
        // must be F5 to F19.
        const int first = kSeedDesigns - static_cast<int>(designs.size());
        for (std::size_t i = 0; i < designs.size(); ++i) {
            const std::string name = "F" + std::to_string(first + static_cast<int>(i));
            EXPECT_EQ(designs[i], design("样品", name, "S"));
        }
    }, storage::layoutRecordsFilePath);
}

// --- A full disk ---

constexpr char kFullDiskVariable[] = "KESTRIN_FULL_DISK_FOLDER";
// Page size used to pad the records file and to size the filler's blocks.
constexpr std::uintmax_t kPage = 4096;

// A missing file reads as a marker string, so it compares unequal to any real contents.
std::string bytesOf(const fs::path& file) { return storage::testing::readBytes(file).value_or("<no file>"); }

// Seeds the records and pads the file with records until its last page is nearly full, so that
// no record fits in the room the file's own page has left; then fills the file system.
void fillDisk(const fs::path& folder) {
    prepareSettings(folder);
    prepareDesigns(folder);
    seedRecords(folder, kSeedRecords);
    const fs::path file = storage::barcodeRecordsFilePath(folder);
    test::RecordingUi ui;
    storage::BarcodeRecordsFile records(folder, ui);
    // Appends P records until the file's size modulo 4096 is at least 4056, so fewer than 40 bytes
    // are left in its last page; a size of 8150 gives 3958 and goes on.
    for (int i = 0; fs::file_size(file) % kPage < kPage - 40; ++i) {
        ASSERT_TRUE(records.append(std::vector<BarcodeColumns>{{"P" + std::to_string(i), "K", "", "", "", "", ""}}));
    }
    // Writes 4096-byte blocks until a write or a flush fails, which on the small tmpfs means it is
    // full.
    std::ofstream filler(storage::recordsFolder(folder) / "filler", std::ios::binary);
    const std::string block(kPage, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
}

// Each save onto the full disk: the user is told, and the file is as it was (the import keeps
// the rows it could write whole, and says how many).
void checkSettingsWindowOnFullDisk(const fs::path& folder) {
    // Messages from reading the settings on a full disk are cleared before the save under test.
    test::RecordingUi ui;
    storage::SettingsStore store(folder, ui);
    store.读取设定();
    storage::SettingsService service(store);
    settings::SettingsWindow window(service, ui, 0, [] { return platform::PrintDestination{}; }, [] { return std::string(); });
    const std::string before = bytesOf(storage::settingsFilePath(folder));
    ui.clear();
    window.chooseStartEmpty(true);
    // Exactly one message, with the save error title, and the file's bytes unchanged.
    EXPECT_EQ(ui.titles(), std::vector<std::string>{"存档错误提示"}) << "settings";
    EXPECT_EQ(bytesOf(storage::settingsFilePath(folder)), before) << "settings";
    // The service must not keep the value it failed to save.
    EXPECT_FALSE(service.startEmpty());
}

void checkDesignSaveOnFullDisk(const fs::path& folder) {
    test::RecordingUi ui;
    document::Document doc;
    doc.setPasteMemory(design("样品", "F0", "S"));
    doc.editPage([](document::LabelPage& page) { page.贴上条码格式(document::kSimpleLabel, {}); });
    platform::HintBinder hints;
    page::SaveFormatPanel panel(doc, folder, ui, hints);
    const std::string before = bytesOf(storage::layoutRecordsFilePath(folder));
    panel.openFor(document::kSimpleLabel, QPoint(20, 20));
    panel.nameBox()->setText(QStringLiteral("A-NEW-DESIGN"));
    // A new design name needs room the disk has not got, so the save must report failure.
    EXPECT_FALSE(panel.save());
    EXPECT_EQ(ui.titles(), std::vector<std::string>{"存档错误提示"}) << "design save";
    EXPECT_EQ(bytesOf(storage::layoutRecordsFilePath(folder)), before) << "design save";
}

TEST(FullDiskChild, SavesTellTheUserAndKeepTheFile) {
    const QByteArray variable = qgetenv(kFullDiskVariable);
    if (variable.isEmpty()) GTEST_SKIP() << "run by FullDisk";
    // The folder is the one killDuringSaves' sibling, the FullDisk test, passed in; its records
    // folder is the tmpfs.
    const fs::path folder(variable.toStdString());
    fillDisk(folder);
    const fs::path file = storage::barcodeRecordsFilePath(folder);
    const std::string before = bytesOf(file);
    {
        ManagementChild window(folder);
        const auto told = [&](const char* what) {
            EXPECT_EQ(window.ui.titles(), std::vector<std::string>{"存档错误提示"}) << what;
            EXPECT_EQ(bytesOf(file), before) << what;
            window.ui.clear();
        };
        window.ui.clear();  // what opening the window on a full disk said
        // Long texts, so the new record needs more room than the disk has left.
        window.type(0, QStringLiteral("NEW-RECORD-WITH-A-LONG-CODE"));
        window.type(1, QStringLiteral("KIND-WITH-A-LONG-NAME-TOO"));
        window.type(2, QStringLiteral("A NAME LONG ENOUGH TO NEED ROOM"));
        window.press("新增条码");
        told("add");
        // Changes the newest record's kind to L.
        window.clickRow(1, true);
        window.type(1, QStringLiteral("L"));
        window.press("修改条码");
        told("modify");
        // Moves the second row up.
        window.clickRow(2);
        window.waitSlid();
        window.press("点选修上");
        told("move");
        // Deletes the newest record.
        window.clickRow(1);
        window.waitSlid();
        window.press("点选删除");
        told("delete");
    }
    // The management window is gone by here, and the settings and design saves are checked on the
    // same full disk.
    checkSettingsWindowOnFullDisk(folder);
    checkDesignSaveOnFullDisk(folder);
    test::TestSettings settings;
    importing::ImportWindow window(settings.service, settings.ui, folder);
    window.setDiscardQuestion([](const QString&, const QString&) { return true; });
    importAndSave(window, 0);
    EXPECT_FALSE(settings.ui.messages.empty()) << "an import onto a full disk was not told";
    const std::string after = bytesOf(file);
    // The import may keep the rows it could write whole, but the records already in the file must
    // stay as they were.
    EXPECT_EQ(after.substr(0, before.size()), before) << "the import changed the records before it";
    // Rows that could not be written stay in the grid.
    EXPECT_FALSE(window.table().cell(0, 0).empty()) << "the rows not written left the grid";
}

TEST(FullDisk, SavesTellTheUserAndKeepTheFile) {
    // Probes whether unshare can make user and mount namespaces here; if not, the test skips.
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")}) != 0) {
        GTEST_SKIP() << "no user and mount namespaces here";
    }
    storage::testing::TempFolder folder;
    // The data folders must exist so the records folder can serve as the mount point.
    ASSERT_TRUE(storage::createDataFolders(folder.path()));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFullDiskVariable, QString::fromStdString(folder.path().string()));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // In the child namespaces, sh mounts a 64 KB tmpfs over the records folder ($1) and, if it
    // can, replaces itself with this program ($2) running the FullDiskChild test; the extra sh is
    // $0. A failed mount exits with 77.
    process.start(QStringLiteral("unshare"),
                  {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 77; "
                                  "exec \"$2\" --gtest_filter=FullDiskChild.*"),
                   QStringLiteral("sh"), QString::fromStdString(storage::recordsFolder(folder.path()).string()),
                   QCoreApplication::applicationFilePath()});
    // Filling 64 KB and running the windows is given up to a minute.
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString output = QString::fromUtf8(process.readAll());
    if (process.exitCode() == 77) GTEST_SKIP() << "no tmpfs in a mount namespace here";
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    // A skipped child also exits with 0, so the output must show one test passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

}  // namespace
}  // namespace kestrin
