/*
 * GUI tests that drive ManagementWindow through real Qt mouse and key events, on a temporary data
 * folder with its own settings store. The ManagementGui fixture writes records with
 * BarcodeRecordsFile, builds and shows the window, and waits for its load timer to stop. Tests
 * then find child widgets by object name, type into the numbered boxes, click list rows, and check
 * the records file's decoded text, the list model's lines, the stored settings, and the messages,
 * beeps and notices the recording UI collects. Some tests pass the exported clipboard through
 * LibreOffice or decode the preview with zbarimg, and skip when those programs are not found.
 */
#include "management/management_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <fstream>
#include <functional>
#include <QFontMetrics>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "management/record_list_view.h"
#include "platform/skin_button.h"
#include "storage/barcode_records.h"
#include "storage/codepage.h"
#include "storage/settings_keys.h"
#include "storage/storage_test_support.h"
#include "support/recording_ui.h"
#include "support/peak_memory.h"
#include "support/test_settings.h"

namespace kestrin::management {
namespace {

using platform::SkinButton;
using storage::BarcodeColumns;

// Upper bound for every qWaitFor below; a wait returns as soon as its condition holds, so a large
// value only costs time when a test is failing.
constexpr int kWait = 3000;  // ms: the load timer is 100 ms; generous for a loaded machine

using test::peakMemory;

// Types text key by key, as a keyboard or an input method delivers it (QTest maps only Latin-1).
void keyClicks(QWidget* widget, const QString& text) {
    // Walks UTF-16 code units: ASCII goes through QTest::keyClick, anything else is sent as a key
    // event with key code 0 that carries the character as its text. For "😀箱" (three units) the
    // high surrogate at i=0 takes two units, i moves to 1 and then 2, and '箱' is sent alone.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only ASCII takes the QTest path; characters from 0x80 up, Latin-1 ones included, go
        // through the text-carrying events.
        if (text[i].unicode() < 0x80) {
            QTest::keyClick(widget, text[i].toLatin1());
            continue;
        }
        // A surrogate pair is one character and must be sent whole, so both units go into one
        // event and the index skips the low half.
        const QString character = text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
        i += character.size() - 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// The window on a temporary data folder with its own settings; the delete question is answered
// by the test.
class ManagementGui : public ::testing::Test {
protected:
    // Destroys the window at the end of each test. open() replaces the pointer by assignment, so
    // there the new window is built before the old one is destroyed; tests that need the old one
    // gone first reset it themselves.
    void TearDown() override { window.reset(); }

    // Appends to the records file, so a second call adds to what is there. A failed ASSERT here
    // ends only this helper, not the calling test.
    void writeRecords(const std::vector<BarcodeColumns>& records) {
        storage::BarcodeRecordsFile file(folder(), ui);
        ASSERT_TRUE(file.append(records));
    }
    const std::filesystem::path& folder() { return settings.folder.path(); }
    std::filesystem::path recordsPath() { return storage::barcodeRecordsFilePath(folder()); }
    // The records file as text, each line as written.
    std::string fileText() {
        // A missing file or bytes that do not decode as code page 936 give a marker string, so
        // comparisons fail with readable output instead of stopping.
        const auto bytes = storage::testing::readBytes(recordsPath());
        if (!bytes) return "<no file>";
        return storage::decodeCp936(*bytes).value_or("<not code page 936>");
    }

    void open() {
        // The last argument answers the window's delete question: each question is recorded as
        // "title|text" in asked, and the reply is whatever answer holds at that moment.
        window = std::make_unique<ManagementWindow>(settings.service, ui, folder(),
                                                    [this](const QString& title, const QString& text) {
                                                        asked.push_back(title + QStringLiteral("|") + text);
                                                        return answer;
                                                    });
        // Tests expect notice 1 after an add, 4 after a modify and 2 after a delete; a reload
        // started by the test adds none.
        QObject::connect(window.get(), &ManagementWindow::noticeRequested, [this](int n) { notices.push_back(n); });
        window->show();
        // The window must be exposed before clicks and focus changes reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Without a file the load timer keeps looking for one.
        if (std::filesystem::exists(recordsPath())) waitLoaded();
    }
    void waitLoaded() {
        // Loading counts as done once the timer named "读条码档" is no longer active.
        auto* timer = window->findChild<QTimer*>(QStringLiteral("读条码档"));
        ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, kWait));
    }
    template <typename T = QWidget>
    T* named(const QString& name) {
        // A missing object fails the test with its name but still returns, so the caller receives
        // null.
        auto* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    SkinButton* button(const char* name) { return named<SkinButton>(QString::fromUtf8(name)); }
    // Input boxes are named "资料0", "资料1" and so on; box 0 holds the barcode.
    QLineEdit* box(int k) { return named<QLineEdit>(QStringLiteral("资料%1").arg(k)); }
    QListView* list() { return named<QListView>(QStringLiteral("条码清单")); }
    // Row 0 of the model is the heading line, so record lines start at index 1.
    QStringList lines() {
        QStringList out;
        const RecordListModel& model = window->listModel();
        for (int i = 0; i < model.rowCount(); ++i) out << model.line(i);
        return out;
    }
    // Focuses, clears, then types key by key, so the box's own key handling applies; the test for
    // commas, quotes and length limits depends on this.
    void type(int k, const QString& text) {
        box(k)->setFocus();
        box(k)->clear();
        keyClicks(box(k), text);
    }
    // A left click on list row `row`, on its text, as the user gives it.
    QPoint onRow(int row) {
        // 40 pixels in from the row's left edge and at its vertical centre, so the click lands on
        // the text.
        const QRect r = list()->visualRect(window->listModel().index(row));
        return {r.left() + 40, r.center().y()};
    }
    void clickRow(int row) { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, onRow(row)); }
    void doubleClickRow(int row) { QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, onRow(row)); }
    // The tool panel opens by sliding; tools are clicked only after the timer named "功能滑出" has
    // stopped.
    void waitSlid() {
        auto* timer = window->findChild<QTimer*>(QStringLiteral("功能滑出"));
        ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, kWait));
    }

    // Owns the temporary data folder, the settings service and the store that tests read stored
    // keys from.
    test::TestSettings settings;
    // Collects the window's messages, their titles, beeps and end-program calls.
    test::RecordingUi ui;
    std::unique_ptr<ManagementWindow> window;
    std::vector<QString> asked;
    std::vector<int> notices;
    // Reply to the next delete question; true lets the delete go ahead.
    bool answer = true;
};

// Three records of seven columns with two distinct kinds, 箱子 twice and 袋 once.
const std::vector<BarcodeColumns> kThree{
    {"A100", "箱子", "红色", "甲", "", "", ""},
    {"B2", "袋", "Blue", "", "", "", ""},
    {"C3000", "箱子", "绿", "乙丙", "", "", ""},
};

// Each column is as wide as its longest value, a Chinese character counting two, plus two spaces.
// The barcode column: C3000 is 5 wide, header 条码 is 4, so it is 7: "条码" plus 3 spaces, "B2" plus
// 5. The kind column: 箱子 is 4, so 6. The records appear in reverse file order below the heading.
TEST_F(ManagementGui, ListsRecordsNewestFirstWithColumnsLinedUpInItsFont) {
    writeRecords(kThree);
    open();
    const QStringList expected{
        QStringLiteral("条码   种类  名称  自订  "),
        QStringLiteral("C3000  箱子  绿    乙丙  "),
        QStringLiteral("B2     袋    Blue        "),
        QStringLiteral("A100   箱子  红色  甲    "),
    };
    EXPECT_EQ(lines(), expected);
    // In the list's font a Chinese character is two Latin ones wide, so padded rows end alike
    // and every column starts at the same pixel.
    const QFontMetrics metrics(list()->font());
    // The padding counts a Chinese character as two, which lines up on screen only if the font
    // agrees.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("条")), 2 * metrics.horizontalAdvance(QStringLiteral("A")));
    for (const QString& line : expected) {
        EXPECT_EQ(metrics.horizontalAdvance(line), metrics.horizontalAdvance(expected.front())) << line.toStdString();
    }
    // The display table holds records only; the heading line is not in it.
    EXPECT_EQ(window->tables().display.size(), 3u);
    // The list scrolls sideways to the end of its longest line, and at least 1000 pixels.
    QScrollBar* sideways = list()->horizontalScrollBar();
    // Every line here is narrower than 1000 pixels, so the floor sets the range: maximum is 1000
    // minus the viewport width. It is waited for because the range can settle after the first
    // layout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sideways->maximum() == 1000 - list()->viewport()->width(); }, kWait))
        << sideways->maximum();
    // The kind choices are the distinct values of column 1, two here.
    auto* kinds = named<QListWidget>(QStringLiteral("筛选选项1"));
    ASSERT_EQ(kinds->count(), 2);
    EXPECT_EQ(kinds->item(0)->text(), QStringLiteral("箱子"));
}

// Records 123/XA, 124/YA and 120/Xb; with "12" in the barcode box and "X" in the kind box, 124
// fails on its kind and the other two stay, 120 first since it is later in the file.
TEST_F(ManagementGui, FilterKeepsRecordsWhoseTypedColumnsBeginWithTheText) {
    writeRecords({{"123", "XA", "", "", "", "", ""}, {"124", "YA", "", "", "", "", ""}, {"120", "Xb", "", "", "", "", ""}});
    open();
    // The filter button stays disabled until some box has text.
    EXPECT_FALSE(button("查询筛选")->isEnabled());
    type(0, QStringLiteral("12"));
    type(1, QStringLiteral("X"));
    ASSERT_TRUE(button("查询筛选")->isEnabled());
    button("查询筛选")->click();
    ASSERT_EQ(lines().size(), 3);
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("120")));
    EXPECT_TRUE(lines()[2].startsWith(QStringLiteral("123")));

    type(1, QStringLiteral("Z"));
    button("查询筛选")->click();
    // With no match the list holds a single message line instead of records.
    EXPECT_EQ(lines(), QStringList{QStringLiteral(" 筛选后 查无 相同的资料")});
    clickRow(0);  // not a record: nothing is selected
    // A click on that line chooses nothing, so the tool panel does not offer an enabled delete.
    EXPECT_FALSE(named(QStringLiteral("点选功能窗"))->isVisible() && button("点选删除")->isEnabled());
    // Exporting an empty list gives one message and nothing else.
    button("转至Excel")->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "清单中查无显示资料无法将记忆载入 Excel 中");
}

// Records A1/K, A10/L and B/K with "A1" and "K" typed: A10 matches neither column exactly and
// goes; B stays on its kind alone, so one exact match in any typed column is enough.
TEST_F(ManagementGui, TargetedReadKeepsExactMatchesOfAnyTypedColumn) {
    writeRecords({{"A1", "K", "", "", "", "", ""}, {"A10", "L", "", "", "", "", ""}, {"B", "K", "", "", "", "", ""}});
    open();
    type(0, QStringLiteral("A1"));
    type(1, QStringLiteral("K"));
    window->readTargeted();
    ASSERT_EQ(lines().size(), 3);
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("B ")));
    EXPECT_TRUE(lines()[2].startsWith(QStringLiteral("A1 ")));
}

// 6001 records are one over the 6000 the list holds, so the full load shows nothing and swaps the
// filter button for the targeted-read button.
TEST_F(ManagementGui, SixThousandRecordsLeaveTheListEmptyAndOfferTheTargetedRead) {
    std::vector<BarcodeColumns> many(6001, BarcodeColumns{"X", "K", "", "", "", "", ""});
    many[42][0] = "WANTED";
    writeRecords(many);
    open();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "提示");
    EXPECT_EQ(ui.messages[0].text,
              "资料过多、无法全部显示、请输入一项要指定查询的内容后、按下【指定读取】按钮、显示只需要查看的资料");
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(button("指定读取")->isVisible());
    EXPECT_FALSE(button("查询筛选")->isVisible());
    type(0, QStringLiteral("WANTED"));
    // After a targeted read the buttons swap back: filter shown, targeted read hidden.
    QTest::mouseClick(button("指定读取"), Qt::LeftButton);
    ASSERT_EQ(lines().size(), 2);
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("WANTED")));
    EXPECT_TRUE(button("查询筛选")->isVisible());
    EXPECT_FALSE(button("指定读取")->isVisible());
}

// The targeted read is the only way to the records the full load leaves out.
TEST_F(ManagementGui, TheTargetedReadFindsARecordPastTheFullLoadsLimit) {
    std::vector<BarcodeColumns> many(8000, BarcodeColumns{"X", "K", "", "", "", "", ""});
    many[7499][0] = "LINE7500";
    writeRecords(many);
    open();
    ui.clear();
    type(0, QStringLiteral("LINE7500"));
    QTest::mouseClick(button("指定读取"), Qt::LeftButton);
    ASSERT_EQ(lines().size(), 2);
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("LINE7500")));
    EXPECT_TRUE(ui.messages.empty());
    // More matches than the list holds: the first 6000, with the warning.
    type(0, QStringLiteral("X"));
    QTest::mouseClick(button("指定读取"), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "指定读取的资料过多、无法全部显示、请输入更详细的内容后、按下【指定读取】按钮、显示只需要查看的资料");
    // "X" matches 7999 records; the list holds 6000 of them plus the heading line, and the warning
    // is shown.
    EXPECT_EQ(lines().size(), 6001);
}

// A records file of 200 000 lines: the window opens on it, the targeted read finds the last
// line, and a delete and an add change just their lines; the read and the delete in bounded
// memory (the peak only ever grows, so a growth under the limit is what is asserted).
TEST_F(ManagementGui, AFileOf200000LinesOpensFindsItsLastLineAndTakesADeleteAndAnAdd) {
    // The file is written line by line with barcodeLine, not through BarcodeRecordsFile, so a file
    // of this size is built quickly.
    constexpr std::size_t kLines = 200000;
    {
        std::ofstream out(recordsPath(), std::ios::binary);
        for (std::size_t i = 0; i < kLines; ++i) {
            // Only the final line gets a barcode of its own, so the search must reach the end of
            // the file.
            const std::string barcode = i + 1 == kLines ? "LAST" : "V" + std::to_string(i);
            out << storage::barcodeLine({barcode, "K", "n"}, 1);
        }
    }
    const std::uintmax_t fileSize = std::filesystem::file_size(recordsPath());
    open();
    // Measured after opening, so only the growth from the read and the delete is counted.
    const std::size_t peakBefore = peakMemory();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "提示");
    EXPECT_TRUE(lines().isEmpty());

    type(0, QStringLiteral("LAST"));
    QTest::mouseClick(button("指定读取"), Qt::LeftButton);
    ASSERT_EQ(lines().size(), 2);
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("LAST")));
    // Row 1 is the only record the read found; choosing it and waiting for the tools to slide in
    // enables the delete.
    clickRow(1);
    waitSlid();
    QTest::mouseClick(button("点选删除"), Qt::LeftButton);
    waitLoaded();
    // The growth is checked only where the platform's peak-memory figure means anything.
    if (test::kPeakMemoryMeansAnything) {
        EXPECT_LT(peakMemory() - peakBefore, fileSize / 2) << "file of " << fileSize << " bytes";
    }
    EXPECT_EQ(notices, std::vector<int>{2});
    // Tail of every written line: nine empty quoted fields, the trailing 1 and CRLF. With the
    // three given fields that makes twelve fields per line.
    const std::string empties = ",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n";
    const std::string lastLeft = "\"V199998\",\"K\",\"n\"" + empties;
    const std::string text = fileText();
    // The file shrinks by exactly the deleted line's bytes, so no other line was rewritten
    // differently.
    EXPECT_EQ(text.size(), fileSize - storage::barcodeLine({"LAST", "K", "n"}, 1).size());
    EXPECT_EQ(text.substr(0, 4), "\"V0\"");
    // The line before LAST (index 199998) is now the last one.
    EXPECT_EQ(text.substr(text.size() - lastLeft.size()), lastLeft);

    type(0, QStringLiteral("NEW"));
    type(1, QStringLiteral("K"));
    QTest::mouseClick(button("新增条码"), Qt::LeftButton);
    waitLoaded();
    // The new record is appended at the end of the file, with the empty name box as an empty
    // field.
    EXPECT_EQ(fileText(), text + "\"NEW\",\"K\",\"\"" + empties);
    EXPECT_EQ(notices, (std::vector<int>{2, 1}));
}

// Add, modify, move up, move down and delete, each checked in the file.
TEST_F(ManagementGui, EveryEditIsInTheFileAndTheListFollowsIt) {
    writeRecords({{"A1", "K", "", "", "", "", ""}});
    open();
    // The comma is refused while typing and the leading space does not reach the file, so the
    // stored barcode is "b2"; the quote typed into box 1 is refused as well.
    type(0, QStringLiteral(" b2,"));
    type(1, QStringLiteral("袋\""));
    type(2, QStringLiteral("名"));
    ASSERT_TRUE(button("新增条码")->isVisible());
    QTest::mouseClick(button("新增条码"), Qt::LeftButton);
    waitLoaded();
    // An add appends: A1 stays first and b2 follows.
    EXPECT_EQ(fileText(), "\"A1\",\"K\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n"
                          "\"b2\",\"袋\",\"名\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n");
    EXPECT_EQ(notices, std::vector<int>{1});
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("b2")));
    // The boxes are cleared after a successful add.
    EXPECT_EQ(box(0)->text(), QString());

    // The list is newest first, so row 2 is A1; a double click loads it into the boxes and offers
    // the modify button.
    doubleClickRow(2);  // A1
    EXPECT_EQ(box(1)->text(), QStringLiteral("K"));
    ASSERT_TRUE(button("修改条码")->isVisible());
    type(1, QStringLiteral("仓"));
    QTest::mouseClick(button("修改条码"), Qt::LeftButton);
    waitLoaded();
    // A modify rewrites its line in place and keeps the file order.
    EXPECT_EQ(fileText(), "\"A1\",\"仓\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n"
                          "\"b2\",\"袋\",\"名\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n");
    EXPECT_EQ(notices, (std::vector<int>{1, 4}));

    // A1 is the bottom list row, the file's first line: it can move up but not down.
    clickRow(2);
    waitSlid();
    EXPECT_TRUE(button("点选修上")->isEnabled());
    EXPECT_FALSE(button("点选修下")->isEnabled());
    // Moving up in the list swaps the record with the next line of the file, so b2 comes first in
    // the file and A1 tops the list.
    QTest::mouseClick(button("点选修上"), Qt::LeftButton);
    EXPECT_EQ(fileText(), "\"b2\",\"袋\",\"名\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n"
                          "\"A1\",\"仓\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n");
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("A1")));
    EXPECT_TRUE(lines()[2].startsWith(QStringLiteral("b2")));
    // A completed move beeps once.
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(list()->currentIndex().row(), 1) << "the moved record stays selected";
    // A1 is now the top record row, so moving up is disabled.
    EXPECT_FALSE(button("点选修上")->isEnabled());
    waitSlid();
    QTest::mouseClick(button("点选修下"), Qt::LeftButton);
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("b2")));
    EXPECT_EQ(fileText().substr(0, 5), "\"A1\",");
    // b2 is now the file's second line; display keeps file order, so display[1] holds it with
    // lineNumber 1.
    EXPECT_EQ(window->tables().display[1].lineNumber, 1u);
    EXPECT_EQ(window->tables().display[1].fields[0], "b2");

    clickRow(2);  // A1
    waitSlid();
    // A refused question leaves the file as it was; the next click asks again and deletes.
    answer = false;
    QTest::mouseClick(button("点选删除"), Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("删除条码|确定删除【A1】条码记录")});
    EXPECT_EQ(fileText().substr(0, 5), "\"A1\",");
    answer = true;
    QTest::mouseClick(button("点选删除"), Qt::LeftButton);
    waitLoaded();
    EXPECT_EQ(fileText(), "\"b2\",\"袋\",\"名\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n");
    EXPECT_EQ(notices, (std::vector<int>{1, 4, 2}));
    // Heading line plus b2.
    EXPECT_EQ(lines().size(), 2);
}

// A record highlighted by any means is the one the tools, the boxes and the preview act on.
TEST_F(ManagementGui, TheHighlightedRowIsTheChosenRecordHoweverItWasHighlighted) {
    // Each way of moving the highlight from C3000 (row 1) to B2 (row 2), and whether a preview is
    // expected afterwards.
    const struct {
        const char* how;
        std::function<void()> highlightB2;  // list row 2, after a click on row 1
        bool preview;                       // a right click shows the display panel instead
    } ways[] = {
        {"arrow down", [this] { QTest::keyClick(list(), Qt::Key_Down); }, true},
        {"right click", [this] { QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, onRow(2)); }, false},
        {"arrow down and up",
         [this] {
             QTest::keyClick(list(), Qt::Key_Down);
             QTest::keyClick(list(), Qt::Key_Down);
             QTest::keyClick(list(), Qt::Key_Up);
         },
         true},
    };
    // Each round starts over: the file is removed because writeRecords appends, and asked is
    // cleared so the check sees only this round's question.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        std::filesystem::remove(recordsPath());
        asked.clear();
        writeRecords(kThree);
        open();
        clickRow(1);  // C3000
        list()->setFocus();
        way.highlightB2();
        EXPECT_EQ(list()->currentIndex().row(), 2);
        EXPECT_EQ(box(0)->text(), QStringLiteral("B2"));
        // Arrow keys show the preview; the right click shows the display panel instead.
        EXPECT_EQ(named(QStringLiteral("预览图"))->isVisible(), way.preview);
        waitSlid();
        ASSERT_TRUE(button("点选删除")->isEnabled());
        QTest::mouseClick(button("点选删除"), Qt::LeftButton);
        EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("删除条码|确定删除【B2】条码记录")});
        waitLoaded();
        // The delete acted on B2, the highlighted record, and left C3000 in the file.
        EXPECT_EQ(fileText().find("\"B2\""), std::string::npos) << fileText();
        EXPECT_NE(fileText().find("\"C3000\""), std::string::npos) << fileText();
    }
}

// The preview shows the chosen record: a filter that drops it, or a highlighted header, takes
// the preview away with the choice.
TEST_F(ManagementGui, PreviewGoesWithItsRecord) {
    // Choosing A100, then filtering on kind 袋 with an empty barcode box, leaves only B2, so the
    // chosen record is gone from the list.
    writeRecords(kThree);
    open();
    auto* preview = named(QStringLiteral("预览图"));
    clickRow(3);  // A100
    ASSERT_TRUE(preview->isVisible());
    type(1, QStringLiteral("袋"));
    type(0, QString());
    button("查询筛选")->click();
    ASSERT_EQ(lines().size(), 2);  // B2 alone
    EXPECT_FALSE(preview->isVisible());

    clickRow(1);  // B2
    ASSERT_TRUE(preview->isVisible());
    // The heading line is not a record, so choosing it drops the preview.
    clickRow(0);  // the header
    EXPECT_FALSE(preview->isVisible());
}

TEST_F(ManagementGui, IncompleteRecordsAndFailedWritesChangeNothing) {
    writeRecords({{"A1", "K", "", "", "", "", ""}});
    open();
    const std::string before = fileText();
    type(0, QStringLiteral("Z9"));
    // A box holding only spaces counts as empty, so the record is incomplete and the add is
    // refused with a message.
    type(1, QStringLiteral("   "));
    QTest::mouseClick(button("新增条码"), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "资料不完整 提示");
    EXPECT_EQ(ui.messages[0].text, "资料输入不完整");
    EXPECT_EQ(fileText(), before);

    // The rewrite's temporary file cannot be made: the write fails and says so.
    std::filesystem::create_directory(recordsPath().string() + "_");
    doubleClickRow(1);
    type(1, QStringLiteral("L"));
    ui.clear();
    QTest::mouseClick(button("修改条码"), Qt::LeftButton);
    // Only the save-error message appears: no notice, file and list unchanged.
    ASSERT_EQ(ui.titles(), std::vector<std::string>{"存档错误提示"});
    EXPECT_EQ(fileText(), before);
    EXPECT_TRUE(notices.empty());
    // The barcode column is six wide here: header 条码 counts 4, plus two spaces, so "A1" is
    // followed by four spaces.
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("A1    K ")));
}

TEST_F(ManagementGui, BoxesRefuseCommasAndQuotesAndKeepTheirLimits) {
    open();
    // The comma and the quote are dropped as they are typed, leaving "AB".
    type(1, QStringLiteral("A,\"B"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("AB"));
    // Box 0 takes at most 20 characters and box 2 at most 30; the surplus keystrokes do nothing.
    type(0, QString(41, QLatin1Char('7')));
    EXPECT_EQ(box(0)->text().size(), 20);
    type(2, QString(41, QLatin1Char('x')));
    EXPECT_EQ(box(2)->text().size(), 30);
    // Text outside code page 936 goes into the file and comes back.
    type(0, QStringLiteral("E1"));
    // The emoji has no code page 936 form, yet it is read back unchanged from the file into the
    // master table.
    type(1, QStringLiteral("😀箱"));
    QTest::mouseClick(button("新增条码"), Qt::LeftButton);
    waitLoaded();
    ASSERT_EQ(window->tables().master.size(), 1u);
    EXPECT_EQ(window->tables().master[0].fields[1], "😀箱");
}

// A value longer than the boxes take (the file was written elsewhere) is not cut by an edit.
TEST_F(ManagementGui, ModifyingARecordKeepsAValueLongerThanItsBox) {
    // Values longer than the boxes' limits, written straight to the file: 41 in the barcode and 35
    // in the name.
    const std::string longBarcode(41, '7');
    writeRecords({{longBarcode, "K", std::string(35, 'n'), "", "", "", ""}});
    open();
    doubleClickRow(1);
    // The loaded barcode shows all 41 characters, past the 20 that typing allows.
    EXPECT_EQ(box(0)->text().size(), 41);
    type(1, QStringLiteral("L"));
    QTest::mouseClick(button("修改条码"), Qt::LeftButton);
    waitLoaded();
    ASSERT_EQ(window->tables().master.size(), 1u);
    // The modify keeps the long barcode and name and changes only the kind.
    EXPECT_EQ(window->tables().master[0].fields[0], longBarcode);
    EXPECT_EQ(window->tables().master[0].fields[1], "L");
    EXPECT_EQ(window->tables().master[0].fields[2].size(), 35u);
    // Once emptied, a box takes its typing limit again.
    type(0, QString(41, QLatin1Char('8')));
    EXPECT_EQ(box(0)->text().size(), 20);
}

TEST_F(ManagementGui, ArrowsAndEnterMoveBetweenBoxesAndEnterFindsAKnownBarcode) {
    writeRecords(kThree);
    open();
    box(0)->setFocus();
    // Down moves from box 0 to box 1.
    QTest::keyClick(box(0), Qt::Key_Down);
    EXPECT_TRUE(box(1)->hasFocus());
    QTest::keyClick(box(1), Qt::Key_Down);
    EXPECT_TRUE(box(4)->hasFocus() == false) << "box 4 is not in use with three columns";
    // Return moves on to the next box.
    QTest::keyClick(box(1), Qt::Key_Return);
    EXPECT_TRUE(box(2)->hasFocus());
    QTest::keyClick(box(2), Qt::Key_Up);
    EXPECT_TRUE(box(0)->hasFocus());
    type(0, QStringLiteral("B2"));
    // Return on a barcode already in the file highlights its row (B2 is row 2), shows the label
    // text and keeps focus in box 0.
    QTest::keyClick(box(0), Qt::Key_Return);
    EXPECT_EQ(list()->currentIndex().row(), 2);
    EXPECT_EQ(named<QLabel>(QStringLiteral("说明提示"))->text(), QStringLiteral("此条码已有记录存在！"));
    EXPECT_TRUE(box(0)->hasFocus());
}

TEST_F(ManagementGui, HeadingRenamedIsStoredAndComesBackWithTheWindow) {
    writeRecords(kThree);
    open();
    auto* heading = named<QLabel>(QStringLiteral("说明1"));
    // A double click on a column heading opens the caption editor over it.
    QTest::mouseDClick(heading, Qt::LeftButton);
    auto* editor = named<QLineEdit>(QStringLiteral("修改标签"));
    ASSERT_TRUE(editor->isVisible());
    editor->selectAll();
    // The comma is dropped, so the caption stored is "仓库".
    keyClicks(editor, QStringLiteral("仓,库"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(heading->text(), QStringLiteral("仓库"));
    // The display button for that column takes the same caption.
    EXPECT_EQ(named<SkinButton>(QStringLiteral("资料显项1"))->text(), QStringLiteral("仓库"));
    // Captions are stored under 标签A and read back with readColumnCaptions; entry 1 is the kind
    // column.
    const auto stored = storage::lastReadable(settings.store.entries(), storage::keys::标签A, storage::readColumnCaptions);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[1], "仓库");
    // A cleared caption takes its default back.
    QTest::mouseDClick(named<QLabel>(QStringLiteral("说明2")), Qt::LeftButton);
    // An empty caption on Return gives column 2 its default, 名称.
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(named<QLabel>(QStringLiteral("说明2"))->text(), QStringLiteral("名称"));
    // The barcode heading is not editable.
    QTest::mouseDClick(named<QLabel>(QStringLiteral("说明0")), Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());

    // Reset first, so the old window is gone before the new one reads the stored caption.
    window.reset();
    open();
    EXPECT_EQ(named<QLabel>(QStringLiteral("说明1"))->text(), QStringLiteral("仓库"));
    // The list heading line uses the stored caption too.
    EXPECT_TRUE(lines()[0].startsWith(QStringLiteral("条码   仓库")));
}

TEST_F(ManagementGui, DatePanelWritesDatesAndStepsBackADayAtATime) {
    open();
    // The panel steps from the date already in the box, not from today.
    type(3, QStringLiteral("2013年3月1日"));
    QTest::mouseDClick(box(3), Qt::LeftButton);
    auto* panel = named(QStringLiteral("日期选设窗"));
    ASSERT_TRUE(panel->isVisible());
    // Opened on this month, its days offered, no day chosen yet.
    const QDate now = QDate::currentDate();
    EXPECT_EQ(named<QComboBox>(QStringLiteral("日期选1"))->currentText(), QStringLiteral("%1月").arg(now.month()));
    EXPECT_EQ(named<QComboBox>(QStringLiteral("日期选2"))->count(), now.daysInMonth());
    // No day is chosen yet, so the day list's current index is -1.
    EXPECT_EQ(named<QComboBox>(QStringLiteral("日期选2"))->currentIndex(), -1);
    auto* yesterday = named<QLabel>(QStringLiteral("快选日期1"));
    // Each click steps back one day: 1 March 2013 becomes 28 February (not a leap year), then 27
    // February. The panel stays open.
    QTest::mouseClick(yesterday, Qt::LeftButton);
    EXPECT_EQ(box(3)->text(), QStringLiteral("2013年2月28日"));
    QTest::mouseClick(yesterday, Qt::LeftButton);
    EXPECT_EQ(box(3)->text(), QStringLiteral("2013年2月27日"));
    EXPECT_TRUE(panel->isVisible());

    auto* year = named<QComboBox>(QStringLiteral("日期选0"));
    auto* month = named<QComboBox>(QStringLiteral("日期选1"));
    auto* day = named<QComboBox>(QStringLiteral("日期选2"));
    year->setCurrentText(QStringLiteral("2012年"));
    // activated is emitted only on user choices, not by setCurrentText, so the test emits it
    // itself.
    emit year->activated(year->currentIndex());
    month->setCurrentText(QStringLiteral("2月"));
    emit month->activated(month->currentIndex());
    // February 2012 is a leap month, so the day list offers 29 days.
    EXPECT_EQ(day->count(), 29);
    day->setCurrentText(QStringLiteral("29日"));
    emit day->activated(day->currentIndex());
    EXPECT_EQ(box(3)->text(), QStringLiteral("2012年2月29日"));
    // Picking a day writes the date and closes the panel.
    EXPECT_FALSE(panel->isVisible());

    QTest::mouseDClick(box(2), Qt::LeftButton);
    // The first quick pick writes today's date and closes the panel.
    QTest::mouseClick(named<QLabel>(QStringLiteral("快选日期0")), Qt::LeftButton);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(box(2)->text(), QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day()));
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ManagementGui, ExportPutsTheShownRowsOnTheClipboardAsTabSeparatedText) {
    writeRecords(kThree);
    // Position k of the check string is column k: the first two are set and the next five cleared,
    // so only 条码 and 种类 are shown and exported.
    settings.service.write(storage::keys::条码勾选, "110000011111");
    open();
    button("转至Excel")->click();
    // Heading row first, then records newest first; each cell ends with a tab and each row with
    // CRLF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("条码\t种类\t\r\nC3000\t箱子\t\r\nB2\t袋\t\r\nA100\t箱子\t\r\n"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "载入完成 提示");
    EXPECT_EQ(ui.messages[0].text, "完成记忆载入，请开启 Excel 程式后，在表单处点击滑鼠右键，贴上即可将完成转移");
    // The list shows the checked columns only, too.
    EXPECT_EQ(lines()[0], QStringLiteral("条码   种类  "));
}

// zbarimg's reading of a picture, or nothing when zbarimg is missing.
std::optional<QString> decode(const QImage& picture) {
    // nullopt only when zbarimg is not found; a failed read gives an empty string.
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty()) return std::nullopt;
    QTemporaryDir dir;
    // A white border for the reader's quiet zone; the bars are the copied picture's own.
    QImage framed(picture.width() + 80, picture.height() + 80, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(40, 40, picture);
    const QString file = dir.filePath(QStringLiteral("preview.png"));
    framed.save(file);
    QProcess process;
    // --raw prints the decoded text alone, which trimmed() reduces to the barcode.
    process.start(zbar, {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The barcode box shows ab-12 as AB-12 when the record is chosen.
TEST_F(ManagementGui, PreviewIsThicknessPixelsPerModuleAndItsCopyDecodes) {
    writeRecords({{"ab-12", "K", "", "", "", "", ""}});
    open();
    clickRow(1);
    auto* preview = named<QLabel>(QStringLiteral("预览图"));
    ASSERT_TRUE(preview->isVisible());
    EXPECT_EQ(box(0)->text(), QStringLiteral("AB-12"));
    const int thin = window->previewPicture().width();
    const int m = 16;  // modules of a symbol at variant 0
    EXPECT_EQ(window->thickness(), 2);
    // At thickness 2 the width is (16*7*15*2 + 270)/15 = 3630/15 = 242 pixels.
    EXPECT_EQ(thin, (m * 7 * 15 * 2 + 270) / 15);

    // A right click on the preview opens its settings panel.
    QTest::mouseClick(preview, Qt::RightButton);
    ASSERT_TRUE(named(QStringLiteral("显示设定窗"))->isVisible());
    QTest::mouseClick(button("条码粗细1"), Qt::LeftButton);
    const int one = window->previewPicture().width();
    QTest::mouseClick(button("条码粗细3"), Qt::LeftButton);
    const int three = window->previewPicture().width();
    // At thickness 1: (1680 + 270)/15 = 130. At 3 the part above 270 triples: 3*1680 + 270 = 5310,
    // so the width is 354.
    EXPECT_EQ(one, (m * 7 * 15 + 270) / 15);
    EXPECT_EQ(three * 15 - 270, 3 * (one * 15 - 270));
    // The chosen thickness shows in the 粗细度 box and is stored as "3" under 条码转图_粗细.
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("粗细度"))->text(), QStringLiteral("3"));
    EXPECT_EQ(storage::lastReadable(settings.store.entries(), storage::keys::条码转图_粗细,
                                    [](std::string_view v) { return std::optional<std::string>(v); }),
              "3");

    // A double click copies the preview picture to the clipboard and reports it once.
    QTest::mouseDClick(preview, Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "完成提示");
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied, window->previewPicture().toImage().convertToFormat(copied.format()));
    const auto read = decode(copied);
    // The checks above still count when the skip happens.
    if (!read) GTEST_SKIP() << "zbarimg not installed";
    EXPECT_EQ(*read, QStringLiteral("AB-12"));
}

// The cells of tab-separated text, each row without its trailing empty cells.
std::vector<QStringList> cellsOf(QString text) {
    // LibreOffice and the export may end lines differently, so CRLF is reduced to LF and blank
    // lines dropped before splitting on tabs.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::vector<QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList cells = line.split(QLatin1Char('\t'));
        while (!cells.isEmpty() && cells.back().isEmpty()) cells.pop_back();
        rows.push_back(cells);
    }
    return rows;
}

// The exported text read by a real spreadsheet program: LibreOffice Calc, headless, turns it
// into a spreadsheet file and that back into tab-separated text.
TEST_F(ManagementGui, ExportedTextIsReadByASpreadsheetCellForCell) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed: the spreadsheet round trip is not checked";
    writeRecords({{"A100-01", "箱子", "红色 大号", "仓库甲", "", "", ""},
                  {"KV-7", "袋", "", "", "", "", "末列"},
                  {"X.Y/Z", "标签纸", "Blue", "", "二", "", ""}});
    // Six label columns plus the barcode make seven exported cells, so the last one, 末列, is
    // exported as well.
    settings.service.write(storage::keys::标签_数量, "6");
    open();
    button("转至Excel")->click();
    const QString exported = QGuiApplication::clipboard()->text();
    ASSERT_FALSE(exported.isEmpty());

    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("export.csv"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(exported.toUtf8());
    }
    // A profile inside the temporary folder, so no existing LibreOffice profile is used or
    // changed.
    const QString profile = QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile"));
    // Tab-separated, quote ", UTF-8 (76), from line 1, every column as text.
    const QString options = QStringLiteral("9,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2");
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.start(office, QStringList{profile, QStringLiteral("--headless")} + arguments);
        // Two minutes each; a timeout or a non-zero exit counts as failure.
        return process.waitForFinished(120000) && process.exitCode() == 0;
    };
    // Text to spreadsheet and back, with the same filter options both ways.
    ASSERT_TRUE(run({QStringLiteral("--infilter=CSV:") + options, QStringLiteral("--convert-to"), QStringLiteral("ods"),
                     QStringLiteral("--outdir"), dir.path(), text}));
    const QString sheet = dir.filePath(QStringLiteral("export.ods"));
    ASSERT_TRUE(QFile::exists(sheet));
    QDir(dir.path()).mkdir(QStringLiteral("back"));
    ASSERT_TRUE(run({QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):") + options,
                     QStringLiteral("--outdir"), dir.filePath(QStringLiteral("back")), sheet}));
    QFile back(dir.filePath(QStringLiteral("back/export.csv")));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    const std::vector<QStringList> read = cellsOf(QString::fromUtf8(back.readAll()));
    const std::vector<QStringList> sent = cellsOf(exported);
    // Heading row plus three records.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2].size(), 7);  // 末列 is the seventh cell
    EXPECT_EQ(read, sent);
}

// Cells of the tab-separated text LibreOffice writes: a cell holding a quote is quoted.
std::vector<QStringList> officeCells(const QString& text) {
    std::vector<QStringList> rows;
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, a doubled quote stands for one quote character.
        if (quoted && c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
            cell += c;
            ++i;
        } else if (c == QLatin1Char('"')) {
            // Any other quote only opens or closes quoting.
            quoted = !quoted;
        } else if (!quoted && (c == QLatin1Char('\t') || c == QLatin1Char('\n'))) {
            cells << std::exchange(cell, {});
            if (c == QLatin1Char('\n')) rows.push_back(std::exchange(cells, {}));
        } else if (c != QLatin1Char('\r') || quoted) {
            cell += c;
        }
    }
    return rows;
}

// The clipboard's HTML as LibreOffice Calc pastes it: its web-page filter reads the table into
// a sheet, which is written back as tab-separated text. Values a spreadsheet would otherwise
// take for numbers, dates, percentages, booleans or formulas come back exactly.
TEST_F(ManagementGui, ExportedHtmlKeepsEveryValueAsTextInASpreadsheet) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed: the spreadsheet paste is not checked";
    // Each value would otherwise be read by a spreadsheet as a number, date, fraction, percentage,
    // boolean or formula, or carries HTML-special characters and doubled spaces.
    writeRecords({{"00123", "1-2-3", "1/2", "12345678901234567890", "50%", "TRUE", "=1+1"},
                  {"A-1", "<b>&x", "a  b", "箱子", "-0", "+1", "(1)"}});
    settings.service.write(storage::keys::标签_数量, "6");
    open();
    button("转至Excel")->click();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied->hasHtml());
    // The plain text stays next to the HTML, heading first and then the newest record.
    EXPECT_TRUE(copied->text().startsWith(QStringLiteral("条码\t种类\t名称\t自订\t自订\t自订\t自订\r\nA-1\t<b>&x\ta  b\t")))
        << "the plain text is there as before";

    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("export.html"));
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(copied->html().toUtf8());
    }
    QProcess process;
    QStringList environment = QProcess::systemEnvironment();
    // HOME points into the temporary folder as well, together with the profile argument.
    environment << QStringLiteral("HOME=") + dir.path();  // its own profile, beside no other run
    process.setEnvironment(environment);
    process.start(office, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                           QStringLiteral("--headless"), QStringLiteral("--infilter=calc_HTML_WebQuery"),
                           QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76"),
                           QStringLiteral("--outdir"), dir.path(), page});
    ASSERT_TRUE(process.waitForFinished(120000));
    QFile back(dir.filePath(QStringLiteral("export.csv")));
    // On a missing output file the error output is shown.
    ASSERT_TRUE(back.open(QIODevice::ReadOnly)) << process.readAllStandardError().toStdString();
    const std::vector<QStringList> expected{
        {QStringLiteral("条码"), QStringLiteral("种类"), QStringLiteral("名称"), QStringLiteral("自订"),
         QStringLiteral("自订"), QStringLiteral("自订"), QStringLiteral("自订")},
        {QStringLiteral("A-1"), QStringLiteral("<b>&x"), QStringLiteral("a  b"), QStringLiteral("箱子"),
         QStringLiteral("-0"), QStringLiteral("+1"), QStringLiteral("(1)")},
        {QStringLiteral("00123"), QStringLiteral("1-2-3"), QStringLiteral("1/2"), QStringLiteral("12345678901234567890"),
         QStringLiteral("50%"), QStringLiteral("TRUE"), QStringLiteral("=1+1")},
    };
    // officeCells undoes LibreOffice's quoting, so every value must come back as exactly the text
    // that was sent.
    EXPECT_EQ(officeCells(QString::fromUtf8(back.readAll())), expected);
}

TEST_F(ManagementGui, Screenshots) {
    const QString shots = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    // Runs only when the variable names a folder for the pictures.
    if (shots.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    writeRecords({{"A100-01", "箱子", "红色", "仓库甲", "", "", ""},
                  {"B2", "袋", "Blue", "", "", "", ""},
                  {"C3000", "箱子", "绿", "乙丙", "", "", ""},
                  {"KV-2026-7", "标签纸", "热敏 60x40", "二号架", "", "", ""}});
    open();
    const QDir dir(shots);
    ASSERT_TRUE(window->grab().save(dir.filePath(QStringLiteral("management-window.png"))));
    clickRow(2);
    waitSlid();
    ASSERT_TRUE(window->grab().save(dir.filePath(QStringLiteral("management-tools-and-preview.png"))));
    // A right click on the preview opens its settings panel for the third picture; the close
    // button hides it before the date panel is opened.
    QTest::mouseClick(named(QStringLiteral("预览图")), Qt::RightButton, {}, QPoint(30, 20));
    ASSERT_TRUE(window->grab().save(dir.filePath(QStringLiteral("management-preview-settings.png"))));
    QTest::mouseClick(button("关闭显窗2"), Qt::LeftButton);
    QTest::mouseDClick(box(3), Qt::LeftButton);
    ASSERT_TRUE(window->grab().save(dir.filePath(QStringLiteral("management-date-panel.png"))));
}

}  // namespace
}  // namespace kestrin::management

namespace kestrin::management {
namespace {

TEST_F(ManagementGui, ARecordsFileDamagedWhileOpenIsRepairedOnTheNextReload) {
    writeRecords(kThree);
    open();
    {
        // An unfinished line appended while the window is open, without a closing quote or line
        // ending.
        std::ofstream out(recordsPath(), std::ios::binary | std::ios::app);
        out << "\"CUT\",\"K";
    }
    // The button reloads the file, and the reload finds the damage.
    QTest::mouseClick(button("恢复预设"), Qt::LeftButton);
    waitLoaded();
    // Two messages in order: the repair notice, then its completion.
    EXPECT_EQ(ui.titles(), (std::vector<std::string>{"自动修复提示", "完成修复提示"}));
    // The window goes on with what the repair kept.
    EXPECT_EQ(ui.endProgramCalls, 0);
    // Heading plus the three intact records.
    EXPECT_EQ(lines().size(), 4);
    const std::string repaired = fileText();
    EXPECT_EQ(repaired.find("CUT"), std::string::npos);
    // The cut line is gone and a kept record's full line is still there.
    EXPECT_NE(repaired.find("\"C3000\",\"箱子\",\"绿\",\"乙丙\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",20\r\n"),
              std::string::npos);
}

TEST_F(ManagementGui, ImportButtonHidesTheWindowAndAReloadShowsNewRecords) {
    writeRecords(kThree);
    open();
    bool requested = false;
    QObject::connect(window.get(), &ManagementWindow::importRequested, [&] { requested = true; });
    // The button emits importRequested and hides the window.
    QTest::mouseClick(button("多笔按钮"), Qt::LeftButton);
    EXPECT_TRUE(requested);
    EXPECT_FALSE(window->isVisible());
    writeRecords({{"NEW1", "K", "", "", "", "", ""}});
    window->show();
    // A reload started after records are appended elsewhere shows the new record at the top, with
    // no notice.
    window->startReload();
    waitLoaded();
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("NEW1")));
    EXPECT_TRUE(notices.empty());
}

TEST_F(ManagementGui, DisplayChecksAndColumnCountAreStoredAndShape) {
    writeRecords(kThree);
    open();
    const QRect row = list()->visualRect(window->listModel().index(1));
    // A right click on a record row opens the display settings panel.
    QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, row.center());
    auto* panel = named(QStringLiteral("资料显设窗"));
    ASSERT_TRUE(panel->isVisible());
    // Unchecking column 1 drops 种类 from the heading line and stores 0 at its place in the check
    // string.
    QTest::mouseClick(button("资料显项1"), Qt::LeftButton);
    EXPECT_EQ(lines()[0], QStringLiteral("条码   名称  自订  "));
    auto stored = [&](std::string_view key) {
        return storage::lastReadable(settings.store.entries(), key,
                                     [](std::string_view v) { return std::optional<std::string>(v); })
            .value_or("<none>");
    };
    EXPECT_EQ(stored(storage::keys::条码勾选), "101111111111");

    auto* count = named<QComboBox>(QStringLiteral("项目数量"));
    // The three first columns are always in use, so the count list runs from 6 down to 2.
    ASSERT_EQ(count->count(), 5);  // 6 down to 2: 条码, 种类 and 名称 are always in use
    count->setCurrentIndex(4);  // "2"
    // activated is not emitted by setCurrentIndex, so the test emits it.
    emit count->activated(4);
    EXPECT_EQ(stored(storage::keys::标签_数量), "2");
    // With two label columns, boxes up to 2 are shown and box 3 and its display button are hidden.
    EXPECT_TRUE(box(2)->isVisible());
    EXPECT_FALSE(box(3)->isVisible());
    EXPECT_FALSE(button("资料显项3")->isVisible());
    // A long value in a column shown but not in use still scrolls into view.
    std::string longValue;
    // 80 double-width characters, well over 1000 pixels in the list's font.
    for (int i = 0; i < 80; ++i) longValue += "长";
    writeRecords({{"L", "K", "", "", "", "", longValue}});
    window->startReload();
    waitLoaded();
    const QFontMetrics metrics(list()->font());
    const int longest = metrics.horizontalAdvance(lines()[1]);
    EXPECT_GT(longest, 1000);
    // The value sits in column 6, not in use with a count of 2, yet the scroll range still reaches
    // the end of the line.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list()->horizontalScrollBar()->maximum() + list()->viewport()->width() >= longest; }, kWait));
}

TEST_F(ManagementGui, DraggingABoxEdgeWidensItAndStoresTheHeadingPlaces) {
    settings.service.write(storage::keys::标签_数量, "6");
    open();
    QLineEdit* first = box(1);
    const int headingBefore = named(QStringLiteral("说明2"))->x();
    // Three pixels in from box 1's right edge, where a press starts a resize.
    const QPoint edge(first->width() - 3, first->height() / 2);
    QTest::mousePress(first, Qt::LeftButton, {}, edge);
    // Sent directly so the move carries the held left button in its buttons state.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(40, 0)), first->mapToGlobal(QPointF(edge + QPoint(40, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first, &move);
    QTest::mouseRelease(first, Qt::LeftButton, {}, edge + QPoint(40, 0));
    // The next heading moves by the 40 pixels the edge was dragged.
    EXPECT_EQ(named(QStringLiteral("说明2"))->x(), headingBefore + 40);
    // Heading places are stored under 标签_X and read with readColumnPositions; entry 2 is checked
    // against 4200 + 600.
    const auto lefts = storage::lastReadable(settings.store.entries(), storage::keys::标签_X, storage::readColumnPositions);
    ASSERT_TRUE(lefts);
    EXPECT_EQ((*lefts)[2], 4200 + 600);

    window.reset();
    open();
    // Reopening restores the moved heading from the stored places.
    EXPECT_EQ(named(QStringLiteral("说明2"))->x(), headingBefore + 40);
}

}  // namespace
}  // namespace kestrin::management

namespace kestrin::management {
namespace {

TEST_F(ManagementGui, PreviewSwitchIconAndValueDropDowns) {
    writeRecords(kThree);
    open();
    auto* preview = named<QLabel>(QStringLiteral("预览图"));
    // Switched off, a selection previews nothing; the state is stored.
    QTest::mouseClick(button("预览开关"), Qt::LeftButton);
    EXPECT_EQ(button("预览开关")->text(), QStringLiteral("关闭 条码预览"));
    EXPECT_EQ(storage::lastReadable(settings.store.entries(), storage::keys::条码管理_预览,
                                    [](std::string_view v) { return std::optional<std::string>(v); }),
              "0");
    clickRow(1);
    EXPECT_FALSE(preview->isVisible());
    // Pointing at the icon previews what box 0 holds, at the icon.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button("显示条码"), &enter);
    ASSERT_TRUE(preview->isVisible());
    // The preview sits at the icon's position within the 资料输入区 panel.
    EXPECT_EQ(preview->pos(), named(QStringLiteral("资料输入区"))->pos() + button("显示条码")->pos());
    // With the characters off the bars reach 200 twips further down.
    const QImage withCharacters = window->previewPicture().toImage();
    // A right click on the preview opens its settings, where 识别字符 turns the characters off.
    QTest::mouseClick(preview, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(button("识别字符"), Qt::LeftButton);
    const QImage without = window->previewPicture().toImage();
    // Walks down pixel column 10 from y = 10 while the next pixel is black, giving the bar's last
    // row.
    const auto barEnd = [](const QImage& image) {
        int y = 10;
        while (y + 1 < image.height() && image.pixelColor(10, y + 1) == Qt::black) ++y;
        return y;
    };
    // Without characters the bars end 200/15 = 13 pixels lower (integer division).
    EXPECT_EQ(barEnd(without) - barEnd(withCharacters), 200 / 15);

    // A click in box 1 offers the kinds shown; choosing one fills the box.
    QTest::mouseClick(box(1), Qt::LeftButton);
    auto* kinds = named<QListWidget>(QStringLiteral("筛选选项1"));
    ASSERT_TRUE(kinds->isVisible());
    // Item 1 is 袋; choosing it fills box 1 and closes the list.
    QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, kinds->visualItemRect(kinds->item(1)).center());
    EXPECT_EQ(box(1)->text(), QStringLiteral("袋"));
    EXPECT_FALSE(kinds->isVisible());
    // Box 3 opens no choice list in this case.
    QTest::mouseClick(box(3), Qt::LeftButton);
    EXPECT_FALSE(named(QStringLiteral("筛选选项2"))->isVisible());
}

}  // namespace
}  // namespace kestrin::management
