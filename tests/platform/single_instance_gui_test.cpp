// One program per data folder: a second start on the same folder finds the first and asks it to
// come forward; another folder is free.

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "platform/single_instance.h"

namespace kestrin::platform {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QString folder(const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, ASecondHolderOfTheSameFolderFindsTheFirstUntilItEnds) {
    const QString a = folder("a");
    auto first = std::make_unique<SingleInstance>(a);
    EXPECT_FALSE(first->anotherIsRunning());
    EXPECT_TRUE(SingleInstance(a).anotherIsRunning());
    // Another spelling of the same folder is the same folder.
    EXPECT_TRUE(SingleInstance(a + QStringLiteral("/../a/.")).anotherIsRunning());
    EXPECT_EQ(SingleInstance::serverName(a), SingleInstance::serverName(a + QStringLiteral("/../a/")));
    first.reset();
    EXPECT_FALSE(SingleInstance(a).anotherIsRunning());
}

TEST_F(SingleInstanceTest, TwoDataFoldersAreOpenAtOnce) {
    const SingleInstance a(folder("a"));
    const SingleInstance b(folder("b"));
    EXPECT_FALSE(a.anotherIsRunning());
    EXPECT_FALSE(b.anotherIsRunning());
    EXPECT_NE(SingleInstance::serverName(folder("a")), SingleInstance::serverName(folder("b")));
}

TEST_F(SingleInstanceTest, ASecondStartAsksTheFirstToComeForward) {
    SingleInstance first(folder("a"));
    int asked = 0;
    first.onComeForward([&] { ++asked; });
    const SingleInstance second(folder("a"));
    ASSERT_TRUE(second.anotherIsRunning());
    // The second start blocks while it waits; the first answers from its event loop.
    auto answered = std::async(std::launch::async, [&] { return second.askToComeForward(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    EXPECT_TRUE(answered.get());
    EXPECT_EQ(asked, 1);
}

TEST_F(SingleInstanceTest, NobodyAnsweringIsNoAnswer) {
    const QString a = folder("a");
    auto first = std::make_unique<SingleInstance>(a);
    const SingleInstance second(a);
    first.reset();  // gone without a word: its socket with it
    EXPECT_FALSE(second.askToComeForward(300));
}

TEST(BringForward, AMinimisedMainWindowIsRestoredAndShown) {
    QWidget window;
    window.showMinimized();
    bringForward(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
}

TEST(BringForward, AHiddenMainWindowLeavesItToTheWindowStandingInForIt) {
    QWidget main;
    QWidget management;
    management.show();
    bringForward(main);
    EXPECT_FALSE(main.isVisible()) << "the main window waits hidden while another window is open";
    EXPECT_TRUE(management.isVisible());
}

}  // namespace
}  // namespace kestrin::platform
