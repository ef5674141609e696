// The settings window as the program opens it from 系统按钮: the printer kind, the calibration
// codes and test prints, the password flows and the next start's login, the update option and
// the web pages.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "common/recording_surface.h"
#include "platform/screen_units.h"
#include "platform/skin_button.h"
#include "print/calibration.h"
#include "settings/settings_rules.h"
#include "settings/settings_window.h"
#include "shell/login_panel.h"
#include "storage/password.h"
#include "support/browser_recorder_qt.h"
#include "support/message_box_answer.h"
#include "support/recording_output.h"
#include "page/barcode_input_panel.h"
#include "support/wired_program.h"

namespace kestrin::settings {
namespace {

using platform::SkinButton;
using test::BrowserRecorder;
using test::MessageBoxAnswer;
using test::RecordedMessage;

// What a page shows, in order: its texts, its comb lines and its page breaks.
std::vector<std::string> pageContents(const RecordingSurface& s) {
    std::vector<std::string> out;
    // Only three op kinds are kept and all others, fills among them, are skipped, so two surfaces
    // compare equal when their texts, dot lines and page breaks match in order, whatever their
    // fills.
    for (const DrawOp& op : s.ops()) {
        if (const auto* t = std::get_if<DrawText>(&op)) out.push_back(t->text);
        if (const auto* l = std::get_if<DrawDeviceDotLine>(&op)) {
            // A dot line is keyed by its start x, its start y and its end y in raw units, and its
            // end x is left out; a line from (10,20) to (10,80) becomes "|10,20-80".
            out.push_back("|" + std::to_string(l->from.x.raw()) + "," + std::to_string(l->from.y.raw()) + "-" +
                          std::to_string(l->to.y.raw()));
        }
        if (std::holds_alternative<DrawNewPage>(op)) out.push_back("page");
    }
    return out;
}

// Fixture that sends every print the program makes into the one recording surface printed, with
// helpers that open the settings window as the user does and pick list entries with the pointer.
class SettingsGui : public test::WiredProgram {
protected:
    // Set before the start so that each print gets a fresh RecordingOutput over the same printed
    // surface; the lambda reads printerName at each print, so a test may change the printer
    // between two prints.
    void beforeStart() override {
        window.setPrintDestination([this] {
            platform::PrintDestination d;
            d.output = std::make_unique<test::RecordingOutput>(printed);
            d.printerName = printerName;
            return d;
        });
    }
    // A value in TOP.reg before the program starts.
    // The professional view's 系统按钮, as the user presses it.
    SettingsWindow& openSettings() {
        // The 系统按钮 is pressed only in the professional view, so the 版本按钮 switches views first; the
        // switch animates, hence the wait of up to 3 s.
        if (window.view() != shell::View::Professional) {
            QTest::mouseClick(window.findChild<SkinButton*>(QStringLiteral("版本按钮")), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return window.view() == shell::View::Professional; }, 3000));
        }
        QTest::mouseClick(window.toolbarButton(shell::ToolbarButton::系统按钮), Qt::LeftButton);
        // The window is looked up among all top-level widgets by its object name 系统设定 and by being
        // visible; if several match, the last one listed wins.
        SettingsWindow* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("系统设定") && w->isVisible()) found = static_cast<SettingsWindow*>(w);
        }
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Picks an entry of a code list with the pointer, as the user does.
    static void choose(QComboBox* box, const QString& text) {
        // findText matches the whole text exactly, and a text not in the list fails the test here,
        // with the text in the message.
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        // The choice goes through the real popup and a Return on its row, as a user's does, not
        // through setCurrentIndex on the box itself.
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000))
            << list->window()->isVisible() << " " << box->isVisible();
        list->setCurrentIndex(list->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
        // Waiting for the popup to close lets the next check see the choice already applied.
        ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000));
    }
    int resolutionWrites() const { return resolutionWrites_; }
    // Counts every write notification for 列印解析度 from the moment it is called; writes made earlier
    // are not counted.
    void countResolutionWrites() {
        service->subscribe([this](std::string_view key) {
            if (key == storage::keys::列印解析度) ++resolutionWrites_;
        });
    }

    RecordingSurface printed;
    std::string printerName;  // of the printer the prints go to; none: a file
    // Raised by the subscription above and read through resolutionWrites().
    int resolutionWrites_ = 0;
};

// Closing shows the main window again at once, while the settings window goes away later; the
// QPointer turns null when it is destroyed, so it is polled.
TEST_F(SettingsGui, SystemButtonOpensTheWindowInPlaceOfTheMainWindowUntilItCloses) {
    startProgram();
    SettingsWindow& settings = openSettings();
    EXPECT_EQ(settings.windowTitle(), QStringLiteral("Kestrin 系统设定"));
    EXPECT_FALSE(window.isVisible());
    QPointer<SettingsWindow> open(&settings);
    QTest::mouseClick(settings.closeButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }, 2000)) << "the window is unloaded";
}

TEST_F(SettingsGui, LabelPrinterIsExplainedAndTheMainWindowFollowsAtOnce) {
    startProgram();
    SettingsWindow& settings = openSettings();
    EXPECT_TRUE(settings.printerOption(0)->isChecked());
    // Choosing option 1 shows the explanation once, stores "1" under 印表装置 and changes the main
    // window's printer kind at once.
    QTest::mouseClick(settings.printerOption(1), Qt::LeftButton);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Information, "说明提示",
                                                          "选择【标签打印机】打印的条码若无法使用，请进行【校正条码】"}}));
    EXPECT_EQ(stored("印表装置"), "1");
    EXPECT_EQ(window.printerKind(), storage::PrinterKind::Label) << "before the settings window closes";

    // Only messages shown from here on are checked below.
    ui.clear();
    // A press on the picture selects its option as the option itself would, and the return to the
    // page printer shows no message.
    QTest::mouseClick(settings.printerPicture(0), Qt::LeftButton);  // the page printer's picture
    EXPECT_TRUE(settings.printerOption(0)->isChecked());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(stored("印表装置"), "0");
    EXPECT_EQ(window.printerKind(), storage::PrinterKind::Page);
}

TEST_F(SettingsGui, CalibrationCodesStoreTheResolutionAsChosen) {
    startProgram();
    countResolutionWrites();
    SettingsWindow& settings = openSettings();
    CalibrationPanel& panel = *settings.calibration();
    // The values at a fresh start: coarse A5, fine B78 among 121 fine codes, and the fine list
    // hidden behind its print button.
    EXPECT_EQ(panel.coarseBox()->currentText(), QStringLiteral("A5"));
    EXPECT_EQ(panel.fineBox()->currentText(), QStringLiteral("B78"));
    EXPECT_EQ(panel.fineBox()->count(), 121);
    EXPECT_FALSE(panel.isVisible()) << "until a test print";
    EXPECT_FALSE(panel.fineBox()->isVisibleTo(&panel));
    EXPECT_TRUE(panel.finePrintButton()->isVisibleTo(&panel));

    {
        // MessageBoxAnswer answers the confirmation shown while it lives; with No, the panel still
        // opens but nothing is printed, as checked at the end.
        MessageBoxAnswer no(QMessageBox::No);
        QTest::mouseClick(settings.calibrationButton(), Qt::LeftButton);
    }
    ASSERT_TRUE(panel.isVisible());

    // Choosing the coarse code already in force must not write, so the counter stays at 0.
    choose(panel.coarseBox(), QStringLiteral("A5"));
    EXPECT_EQ(resolutionWrites(), 0) << "the code in force writes nothing";

    // A1 stores 6.8, the main window takes it at once, and the fine list follows to B82 with the
    // samples showing strips 9 to 17.
    choose(panel.coarseBox(), QStringLiteral("A1"));
    EXPECT_EQ(stored("列印解析度"), "6.8");
    EXPECT_EQ(window.resolution(), *Fixed4::parse("6.8"));
    EXPECT_EQ(panel.fineBox()->currentText(), QStringLiteral("B82"));
    EXPECT_EQ(panel.sampleStrip(1), 9) << "the first sample shows the clean comb";
    EXPECT_EQ(panel.sampleStrip(9), 17);
    EXPECT_TRUE(panel.arrow()->isVisible());
    // The arrow moves by an animation, so its place is polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.arrow()->y() == panel.sample(1)->y(); }, 3000))
        << "the arrow slides to the chosen sample";

    // The fine list takes the button's place once the fine page was asked for, even declined.
    {
        MessageBoxAnswer no(QMessageBox::No);
        QTest::mouseClick(panel.finePrintButton(), Qt::LeftButton);
    }
    ASSERT_TRUE(panel.fineBox()->isVisible());
    EXPECT_FALSE(panel.finePrintButton()->isVisible());

    // Each row gives the fine code chosen, the value it stores, the coarse code the coarse box
    // then shows (empty when none matches) and whether the arrow shows: B50 stores 10 and B0
    // stores 15 with no coarse code, and B78 stores 7.2, which is A5.
    struct Case { const char* code; const char* stored; const char* coarse; bool arrow; };
    const Case cases[] = {
        {"B50", "10", "", false},
        {"B0", "15", "", false},
        {"B78", "7.2", "A5", true},
        {"B78", "7.2", "A5", true},  // the fine code in force is written again
    };
    // Unlike the coarse box, the fine box writes once for every choice, even of the code in force,
    // as the last row checks.
    for (const Case& c : cases) {
        const int writes = resolutionWrites();
        choose(panel.fineBox(), QString::fromUtf8(c.code));
        EXPECT_EQ(resolutionWrites(), writes + 1) << c.code;
        EXPECT_EQ(stored("列印解析度"), c.stored) << c.code;
        EXPECT_EQ(panel.coarseBox()->currentText(), QString::fromUtf8(c.coarse)) << c.code;
        EXPECT_EQ(panel.arrow()->isVisible(), c.arrow) << c.code;
    }
    // Both test prints were declined, so the surface holds no op at all.
    EXPECT_TRUE(printed.ops().empty()) << "declining printed nothing";
}

TEST_F(SettingsGui, AStoredPitchOfNoCoarseCodeShowsTheFineListAtOnce) {
    saveBeforeStart("列印解析度", "10");
    startProgram();
    CalibrationPanel& panel = *openSettings().calibration();
    // A stored 10 matches no coarse code, so the coarse box selects nothing, the fine box shows
    // B50, and the fine list replaces its button at once.
    EXPECT_EQ(panel.coarseBox()->currentIndex(), -1);
    EXPECT_EQ(panel.fineBox()->currentText(), QStringLiteral("B50"));
    EXPECT_TRUE(panel.fineBox()->isVisibleTo(&panel));
    EXPECT_FALSE(panel.finePrintButton()->isVisibleTo(&panel));
}

TEST_F(SettingsGui, ThePrintersOwnResolutionIsOfferedAsTheStartingValue) {
    startProgram();
    CalibrationPanel& panel = *openSettings().calibration();
    // prepare() reads the source again; a printer that reports 0 dpi gets neither the suggestion
    // line nor its button.
    panel.setPrinterDpiSource([] { return 0; });
    panel.prepare();
    EXPECT_FALSE(panel.suggestionLine()->isVisibleTo(&panel)) << "a printer that does not say";
    EXPECT_FALSE(panel.suggestionButton()->isVisibleTo(&panel));

    // The suggestion is 1440÷dpi, as the guide text below says: 1440÷203 = 7.09359…, shown as
    // 7.0936; it differs from the 7.2 in force, so the button is offered.
    panel.setPrinterDpiSource([] { return 203; });
    panel.prepare();
    EXPECT_TRUE(panel.suggestionLine()->isVisibleTo(&panel));
    EXPECT_EQ(panel.suggestionLine()->text(), QStringLiteral("印表机回报 203 dpi：建议 列印解析度 7.0936"));
    ASSERT_TRUE(panel.suggestionButton()->isVisibleTo(&panel)) << "7.2 is not the printer's dot";
    // Taking the suggestion stores 7.0936 through the service and moves the fine box to B79; the
    // button hides because the value is now in force.
    QTest::mouseClick(panel.suggestionButton(), Qt::LeftButton);
    EXPECT_EQ(service->printResolution().toString(), "7.0936");
    EXPECT_EQ(panel.fineBox()->currentText(), QStringLiteral("B79"));
    EXPECT_FALSE(panel.suggestionButton()->isVisibleTo(&panel)) << "taken";
    EXPECT_TRUE(panel.suggestionLine()->isVisibleTo(&panel)) << "still says where the value came from";

    // 1440÷300 gives exactly 4.8, which differs from the 7.0936 now in force, so the button shows
    // again.
    panel.setPrinterDpiSource([] { return 300; });
    panel.prepare();
    EXPECT_EQ(panel.suggestionLine()->text(), QStringLiteral("印表机回报 300 dpi：建议 列印解析度 4.8"));
    EXPECT_TRUE(panel.suggestionButton()->isVisibleTo(&panel));
}

TEST_F(SettingsGui, TestPagesGoToThePrintAfterYesAndAreAskedForFirst) {
    startProgram();
    SettingsWindow& settings = openSettings();
    CalibrationPanel& panel = *settings.calibration();
    {
        // With Yes, the one warning titled 打印通知 is answered and the coarse page is printed and
        // ended.
        MessageBoxAnswer yes(QMessageBox::Yes);
        QTest::mouseClick(settings.calibrationButton(), Qt::LeftButton);
        ASSERT_EQ(yes.shown().size(), 1u);
        EXPECT_EQ(yes.shown()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(yes.shown()[0].title, "打印通知");
        EXPECT_EQ(yes.shown()[0].text, print::kCoarseConfirmText);
    }
    EXPECT_TRUE(panel.isVisible());
    ASSERT_TRUE(printed.ended());
    // The expected page is drawn straight onto a fresh surface, and pageContents compares the two
    // by texts, dot lines and page breaks.
    RecordingSurface coarse;
    print::printCoarseCalibration(coarse);
    EXPECT_EQ(pageContents(printed), pageContents(coarse)) << "the coarse page, whole";

    // Cleared so that only the fine print is compared below.
    printed.clear();
    {
        MessageBoxAnswer yes(QMessageBox::Yes);
        QTest::mouseClick(panel.finePrintButton(), Qt::LeftButton);
        ASSERT_EQ(yes.shown().size(), 1u);
        EXPECT_EQ(yes.shown()[0].text, print::kFineConfirmText);
    }
    RecordingSurface fine;
    print::printFineCalibration(fine);
    EXPECT_EQ(pageContents(printed), pageContents(fine)) << "the two fine pages, whole";
    // The fine print has two pages, so it holds exactly one page break.
    EXPECT_EQ(printed.all<DrawNewPage>().size(), 1u);
    EXPECT_TRUE(panel.fineBox()->isVisible());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SettingsGui, APasswordIsSetFilteredAndAskedForAtTheNextStart) {
    startProgram();
    SettingsWindow& settings = openSettings();
    PasswordBox& box = *settings.passwordBox();
    // With no password held the box shows its text plainly, and save stays off until something is
    // typed.
    EXPECT_EQ(box.toolTip(), QStringLiteral("不需要密码保护，请清除文字"));
    EXPECT_EQ(box.echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(settings.saveButton()->isEnabled());
    box.setFocus();
    // The quote is dropped as it is typed, but the comma is kept in the box until saving.
    QTest::keyClicks(&box, QStringLiteral("Ab\",1"));
    EXPECT_EQ(box.text(), QStringLiteral("Ab,1")) << "the quote is refused at the keyboard";
    // Pasting leaves the box's text as it was.
    QTest::keySequence(&box, QKeySequence::Paste);
    EXPECT_EQ(box.text(), QStringLiteral("Ab,1"));
    ASSERT_TRUE(settings.saveButton()->isEnabled());

    // Saving removes the comma, stores a form of Ab1 that passwordMatches accepts but that does
    // not hold the text itself, tells that a restart is needed and asks the program to end once.
    QTest::mouseClick(settings.saveButton(), Qt::LeftButton);
    EXPECT_EQ(box.text(), QStringLiteral("Ab1")) << "the comma is removed when saving";
    EXPECT_TRUE(storage::passwordMatches(stored("使用密码"), "Ab1"));
    EXPECT_EQ(stored("使用密码").find("Ab1"), std::string::npos);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Information, "完成提示",
                                                          "完成密码设定、程式须关闭、重新启动后才能生效"}}));
    EXPECT_EQ(ui.endProgramCalls, 1);

    // The next start.
    test::RecordingUi nextUi;
    // A second store, service and window are built on the same base folder, so they read what was
    // saved, as a new start does.
    storage::SettingsStore nextStore(base, nextUi);
    nextStore.读取设定();
    storage::SettingsService nextService(nextStore);
    shell::MainWindow next;
    next.start(nextService, nextUi);
    next.show();
    shell::LoginPanel& login = *next.loginPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return login.isVisible(); }, 2000));
    // The login hides as soon as the typed text matches, with no Enter.
    QTest::keyClicks(login.passwordBox(), QStringLiteral("Ab1"));
    EXPECT_FALSE(login.isVisible());
}

TEST_F(SettingsGui, AHeldPasswordIsChangedOnlyAfterItWasTyped) {
    saveBeforeStart("使用密码", storage::makeStoredPassword("Pw9").value());
    startProgram();
    // The held password is typed at the login first, so the main window can be reached.
    QTest::keyClicks(window.loginPanel()->passwordBox(), QStringLiteral("Pw9"));
    SettingsWindow& settings = openSettings();
    PasswordBox& box = *settings.passwordBox();
    // While a password is held, the box hides its text.
    EXPECT_EQ(box.echoMode(), QLineEdit::Password);
    box.setFocus();
    // "pw9" differs from the held password only in case, and that is enough to keep save off.
    QTest::keyClicks(&box, QStringLiteral("pw9"));
    EXPECT_FALSE(settings.saveButton()->isEnabled());
    // Delete here empties the whole box, not only the character at the cursor.
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_TRUE(box.text().isEmpty()) << "Delete empties the box";
    // An extra character in front keeps save off, and no message tells the user it was wrong.
    QTest::keyClicks(&box, QStringLiteral("xPw9"));
    EXPECT_FALSE(settings.saveButton()->isEnabled());
    EXPECT_TRUE(ui.messages.empty()) << "a wrong password is not answered";

    // Home, then Shift+Right selects the leading x, and Backspace removes it, leaving Pw9; this
    // match unlocks the box: save turns on, the text shows plainly and kUnlockedMessage appears
    // once.
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Backspace);
    ASSERT_TRUE(settings.saveButton()->isEnabled());
    EXPECT_EQ(box.echoMode(), QLineEdit::Normal);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Information, "完成提示", std::string(kUnlockedMessage)}}));

    // Once unlocked, the box takes a new password with no further message until saving.
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, QStringLiteral("New1"));
    EXPECT_EQ(ui.messages.size(), 1u);
    // Saving replaces the stored password, so the old one no longer matches, and the program is
    // asked to end once.
    QTest::mouseClick(settings.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(storage::passwordMatches(stored("使用密码"), "New1"));
    EXPECT_FALSE(storage::passwordMatches(stored("使用密码"), "Pw9"));
    EXPECT_EQ(ui.endProgramCalls, 1);
}

TEST_F(SettingsGui, ClearingAHeldPasswordStoresNoneAndSaysAnyoneMayUseTheProgram) {
    saveBeforeStart("使用密码", storage::makeStoredPassword("Pw9").value());
    startProgram();
    QTest::keyClicks(window.loginPanel()->passwordBox(), QStringLiteral("Pw9"));
    SettingsWindow& settings = openSettings();
    PasswordBox& box = *settings.passwordBox();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("Pw9"));
    // Dropped here: the unlock message, so that only the message from saving is checked.
    ui.clear();
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::mouseClick(settings.saveButton(), Qt::LeftButton);
    // Saving an empty box stores an empty string under 使用密码 and tells that anyone may then use the
    // program.
    EXPECT_EQ(stored("使用密码"), "");
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Information, "完成提示",
                                                          "无输入密码、启动时将无密码保护、任何人都可以使用本软体"}}));
    EXPECT_EQ(ui.endProgramCalls, 1);
}

TEST_F(SettingsGui, UpdateOptionsAndWebPages) {
    // BrowserRecorder keeps each address the program opens in opened, in order.
    BrowserRecorder browser;
    saveBeforeStart("更新网址", "http://127.0.0.1:9/kv/");  // the pages follow the site it names
    startProgram();
    SettingsWindow& settings = openSettings();
    EXPECT_TRUE(settings.updateOption(0)->isChecked());
    // Option 1 stores "1" under 更新设定 and shows kUpdateOnNotice.
    QTest::mouseClick(settings.updateOption(1), Qt::LeftButton);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Information, "说明提示", std::string(kUpdateOnNotice)}}));
    EXPECT_EQ(stored("更新设定"), "1");

    // Option 2 by its caption on the panel's picture: the download page, the option unchanged.
    QTest::mouseClick(settings.updatePanel(), Qt::LeftButton, {}, QPoint(platform::toPixels(2900), platform::toPixels(630)));
    // The download page is the stored site followed by Download/cn/.
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"http://127.0.0.1:9/kv/Download/cn/"}));
    EXPECT_EQ(stored("更新设定"), "1");

    // With no web page option chosen, the open button does nothing.
    QTest::mouseClick(settings.openPageButton(), Qt::LeftButton);
    EXPECT_EQ(browser.opened.size(), 1u) << "no page chosen, nothing opens";
    // A press at (700, 820) twips on the panel's picture selects option 1, whose page is the site
    // followed by cn/info/.
    QTest::mouseClick(settings.webPagePanel(), Qt::LeftButton, {}, QPoint(platform::toPixels(700), platform::toPixels(820)));
    EXPECT_TRUE(settings.webPageOption(1)->isChecked());
    QTest::mouseClick(settings.openPageButton(), Qt::LeftButton);
    EXPECT_EQ(browser.opened.back(), "http://127.0.0.1:9/kv/cn/info/");

    // Opened again in the same run, the window shows the option in force since the start.
    QTest::mouseClick(settings.closeButton(), Qt::LeftButton);
    EXPECT_TRUE(openSettings().updateOption(0)->isChecked());
}

TEST_F(SettingsGui, APrinterOffsetIsSetInTenthsOfAMillimetreAndKeptPerPrinter) {
    startProgram();
    // Built directly, with a printer-name source that always returns Label-1, so the offset panel
    // works on that printer's key.
    SettingsWindow settings(*service, ui, 0, [&] { return window.openPrintDestination(); }, [] { return std::string("Label-1"); });
    settings.show();
    QTest::mouseClick(settings.offsetButton(), Qt::LeftButton);
    PrinterOffsetPanel& panel = *settings.offsetPanel();
    ASSERT_TRUE(panel.isVisible());
    QDoubleSpinBox& x = *panel.horizontalBox();
    x.setFocus();
    x.selectAll();
    // 1.2 mm is stored in tenths as 12, together with the vertical offset 0, under a key ending in
    // the printer's name.
    QTest::keyClicks(&x, QStringLiteral("1.2"));
    EXPECT_EQ(stored("印表位移_Label-1"), "12 0");
    panel.verticalBox()->setFocus();
    // Five Down steps from 0 store -5, so each step is 0.1 mm: the vertical value becomes -0.5 mm.
    for (int i = 0; i < 5; ++i) QTest::keyClick(panel.verticalBox(), Qt::Key_Down);
    EXPECT_EQ(stored("印表位移_Label-1"), "12 -5");
    x.selectAll();
    // 9 mm lies outside the box's range, so the value stays 1.2 and nothing is written.
    QTest::keyClicks(&x, QStringLiteral("9"));
    EXPECT_EQ(x.value(), 1.2) << "9 mm is beyond the limit and not taken";
    EXPECT_EQ(stored("印表位移_Label-1"), "12 -5");

    // A new window for the same printer reads the stored -5 back as -0.5 mm.
    SettingsWindow again(*service, ui, 0, [&] { return window.openPrintDestination(); }, [] { return std::string("Label-1"); });
    QTest::mouseClick(again.offsetButton(), Qt::LeftButton);
    EXPECT_EQ(again.offsetPanel()->verticalBox()->value(), -0.5);
    // An empty printer name means the print goes to a file, and the offset boxes are disabled.
    SettingsWindow noPrinter(*service, ui, 0, [&] { return window.openPrintDestination(); }, [] { return std::string(); });
    QTest::mouseClick(noPrinter.offsetButton(), Qt::LeftButton);
    EXPECT_FALSE(noPrinter.offsetPanel()->horizontalBox()->isEnabled()) << "a PDF needs no offset";
}

TEST_F(SettingsGui, TakingZplIsSetPerPrinterBesideItsOffset) {
    startProgram();
    // Each call builds its own window for one printer name and opens its offset panel; the name is
    // captured by value because the source is called after the lambda returns.
    const auto panelFor = [&](std::string printer) {
        auto settings = std::make_unique<SettingsWindow>(*service, ui, 0, [&] { return window.openPrintDestination(); },
                                                         [printer] { return printer; });
        QTest::mouseClick(settings->offsetButton(), Qt::LeftButton);
        return settings;
    };
    auto zebra = panelFor("Zebra-1");
    QCheckBox& box = *zebra->offsetPanel()->takesZplBox();
    EXPECT_FALSE(box.isChecked());
    // Checking the box stores "1" under the ZPL直送_ key of this printer only.
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(stored("ZPL直送_Zebra-1"), "1");
    // The windows built here are destroyed at the end of each statement, so every check reads the
    // stored value afresh.
    EXPECT_TRUE(panelFor("Zebra-1")->offsetPanel()->takesZplBox()->isChecked());
    EXPECT_FALSE(panelFor("Office")->offsetPanel()->takesZplBox()->isChecked()) << "the setting is that printer's only";
    EXPECT_FALSE(panelFor("")->offsetPanel()->takesZplBox()->isEnabled()) << "a PDF is no raw queue";
    // The first window is still open, so unchecking its box writes "0" back.
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(stored("ZPL直送_Zebra-1"), "0");
}

TEST_F(SettingsGui, TheOffsetMovesAPrintedBarcodeByExactlyTheSnappedAmount) {
    printerName = "Label-1";
    startProgram();
    // The first print, with no offset stored, gives the fills the moved ones are compared with.
    QTest::keyClicks(window.barcodeInputPanel()->dataBox(), QStringLiteral("AB-12"));
    window.确定列印();
    const std::vector<DrawFill> plain = printed.all<DrawFill>();
    ASSERT_FALSE(plain.empty());

    ASSERT_TRUE(service->write("印表位移_Label-1", "10 5"));  // 1 mm right, 0.5 mm down
    printed.clear();
    window.确定列印();
    const std::vector<DrawFill> moved = printed.all<DrawFill>();
    ASSERT_EQ(moved.size(), plain.size());
    // At 1440 twips to the inch, 1 mm is about 56.7 twips or 7.87 dots of 7.2, and 0.5 mm about
    // 28.3 twips or 3.94 dots, so the moves are the whole dots 8 and 4: 8×7.2 = 57.6 and 4×7.2 =
    // 28.8.
    const Fixed4 dx = *Fixed4::parse("57.6"), dy = *Fixed4::parse("28.8");  // 8 and 4 dots of 7.2 twips
    // Every fill moves by the same amount and keeps its width, so the offset moves the print and
    // leaves its shape as it was.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(moved[i].rect.x, plain[i].rect.x + dx);
        EXPECT_EQ(moved[i].rect.y, plain[i].rect.y + dy);
        EXPECT_EQ(moved[i].rect.width, plain[i].rect.width);
    }

    // The offset key carries the printer's name, so another printer prints at the plain place.
    printerName = "Other";
    printed.clear();
    window.确定列印();
    EXPECT_EQ(printed.all<DrawFill>().front().rect.x, plain.front().rect.x) << "the offset is that printer's only";
}

// A printer set to take ZPL gets the print as ZPL on its raw queue, moved by its offset, and no
// job through its driver; a failed send is told; another printer still gets the driver's job.
TEST_F(SettingsGui, APrinterThatTakesZplGetsThePrintRawInsteadOfThroughItsDriver) {
    startProgram();
    std::vector<std::pair<std::string, std::string>> sent;
    bool sendFails = false;
    // The sender records each send and always fills in the error, but it reports failure only
    // while sendFails is set, so the error text is shown only then.
    window.setRawZplRoute([this] { return printerName; },
                          [&](const std::string& printer, const std::string& zpl, std::string& error) {
                              sent.emplace_back(printer, zpl);
                              error = "lp: the queue refused the job";
                              return !sendFails;
                          });
    ASSERT_TRUE(service->write("ZPL直送_Zebra-1", "1"));
    ASSERT_TRUE(service->write("印表位移_Zebra-1", "10 5"));  // 8 and 4 dots of 7.2 twips
    printerName = "Zebra-1";
    QTest::keyClicks(window.barcodeInputPanel()->dataBox(), QStringLiteral("AB-12"));
    window.确定列印();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "Zebra-1");
    // In ZPL, ^LH8,4 sets the label home 8 and 4 dots in, which are the offset's dots, and the
    // picture follows as a ^GFA graphic field at the origin.
    EXPECT_NE(sent[0].second.find("^LH8,4\n^FO0,0^GFA,"), std::string::npos) << sent[0].second.substr(0, 80);
    EXPECT_TRUE(printed.all<DrawFill>().empty()) << "nothing went through the driver";
    EXPECT_TRUE(ui.messages.empty());

    // A failed send shows one message holding the sender's error text.
    sendFails = true;
    window.确定列印();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("the queue refused the job"), std::string::npos);

    printerName = "Office";
    window.确定列印();
    // The failed send was also recorded, so the two sends are the first print and the failed one;
    // the third printer's print goes through the driver instead.
    EXPECT_EQ(sent.size(), 2u) << "only the printer set to take ZPL gets it";
    EXPECT_FALSE(printed.all<DrawFill>().empty());
}

// How to set up a label printer is a press away in the printer panel, in the place the
// calibration and offset panels take, one of the three at a time.
TEST_F(SettingsGui, TheLabelPrinterGuideOpensFromThePrinterPanelInThePlaceOfTheOtherPanels) {
    startProgram();
    SettingsWindow settings(*service, ui, 0, [&] { return window.openPrintDestination(); }, [] { return std::string("Zebra-1"); });
    settings.show();
    QWidget& guide = *settings.guidePanel();
    EXPECT_FALSE(guide.isVisible());
    // The guide button lives in the printer panel, 印表装置区, not with the other panels' buttons.
    EXPECT_EQ(settings.guideButton()->parentWidget()->objectName(), QStringLiteral("印表装置区"));

    // The guide replaces the offset panel and takes the same place as the calibration panel.
    QTest::mouseClick(settings.offsetButton(), Qt::LeftButton);
    QTest::mouseClick(settings.guideButton(), Qt::LeftButton);
    EXPECT_TRUE(guide.isVisible());
    EXPECT_FALSE(settings.offsetPanel()->isVisible());
    EXPECT_EQ(guide.geometry(), settings.calibration()->geometry());
    const QString text = guide.findChild<QLabel*>()->text();
    // Each step must be present in the guide's text, including the 1440÷dpi rule with its 203 and
    // 300 dpi values.
    for (const char* step : {"media-default=w288h360", "1440÷dpi", "203 dpi 为 7.0936", "300 dpi 为 4.8", "【印表位移】",
                             "此印表机直接接受 ZPL", "驱动程式"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(step))) << step;
    }
    // The whole text shows: nothing wraps past the panel's bottom.
    const QLabel& body = *guide.findChild<QLabel*>();
    // heightForWidth gives the height the wrapped text needs at the label's width, and it must fit
    // in the label's height.
    EXPECT_LE(body.heightForWidth(body.width()), body.height());

    // Each of the three panels hides the other two when it opens, whichever was shown before.
    QTest::mouseClick(settings.offsetButton(), Qt::LeftButton);
    EXPECT_FALSE(guide.isVisible());
    EXPECT_TRUE(settings.offsetPanel()->isVisible());
    QTest::mouseClick(settings.guideButton(), Qt::LeftButton);
    {
        MessageBoxAnswer no(QMessageBox::No);
        QTest::mouseClick(settings.calibrationButton(), Qt::LeftButton);
    }
    EXPECT_FALSE(guide.isVisible());
    EXPECT_TRUE(settings.calibration()->isVisible());
    QTest::mouseClick(settings.guideButton(), Qt::LeftButton);
    EXPECT_FALSE(settings.calibration()->isVisible());
    // The guide's own button closes it.
    guide.findChild<SkinButton*>()->click();
    EXPECT_FALSE(guide.isVisible());
}

// Not a check: with KESTRIN_SCREENSHOTS set to a folder, saves the window, its explanation panel,
// its printer offset panel and its label printer guide.
TEST_F(SettingsGui, Screenshots) {
    const QString out = qEnvironmentVariable("KESTRIN_SCREENSHOTS");
    // Skipped unless the variable names a folder.
    if (out.isEmpty()) GTEST_SKIP() << "KESTRIN_SCREENSHOTS not set";
    startProgram();
    SettingsWindow& settings = openSettings();
    QTest::mouseClick(settings.updateOption(1), Qt::LeftButton);
    QTest::mouseClick(settings.webPageOption(0), Qt::LeftButton);
    // The wait lets the animations finish before each picture is taken.
    QTest::qWait(400);
    ASSERT_TRUE(settings.grab().save(QDir(out).filePath(QStringLiteral("settings-window.png"))));
    {
        MessageBoxAnswer no(QMessageBox::No);
        QTest::mouseClick(settings.calibrationButton(), Qt::LeftButton);
    }
    choose(settings.calibration()->coarseBox(), QStringLiteral("A3"));
    QTest::qWait(400);
    ASSERT_TRUE(settings.grab().save(QDir(out).filePath(QStringLiteral("settings-calibration.png"))));

    // A named printer is used here because an empty name disables the offset boxes.
    SettingsWindow named(*service, ui, 0, [&] { return window.openPrintDestination(); }, [] { return std::string("Label-1"); });
    named.show();
    QTest::mouseClick(named.offsetButton(), Qt::LeftButton);
    // The value is set directly, with no typing.
    named.offsetPanel()->horizontalBox()->setValue(1.2);
    QTest::qWait(400);
    ASSERT_TRUE(named.grab().save(QDir(out).filePath(QStringLiteral("settings-printer-offset.png"))));
    QTest::mouseClick(named.guideButton(), Qt::LeftButton);
    QTest::qWait(400);
    ASSERT_TRUE(named.grab().save(QDir(out).filePath(QStringLiteral("settings-label-printer-guide.png"))));
}

}  // namespace
}  // namespace kestrin::settings
