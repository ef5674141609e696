#include "platform/data_folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/recording_ui.h"

namespace kestrin::platform {
namespace {

// A program folder holding a records file in 记录资料 (and 图形资料), a user data folder of its
// own (through XDG_DATA_HOME), and a writability the test decides: the tests run as the
// superuser, whom permissions do not stop.
class DataFoldersGui : public ::testing::Test {
protected:
    void SetUp() override {
        qunsetenv("KESTRIN_DATA_DIR");
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QDir(program.path()).mkpath(QString::fromUtf8(kRecordFolder));
        QDir(program.path()).mkpath(QString::fromUtf8(kPictureFolder) + QStringLiteral("/sub"));
        write(program.filePath(records()), "\"A\",\"K\"\r\n");
        write(program.filePath(QString::fromUtf8(kPictureFolder) + QStringLiteral("/sub/p.bmp")), "BM");
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", savedDataHome); }

    static QString records() { return QString::fromUtf8(kRecordFolder) + QStringLiteral("/条码档.zip"); }
    static void write(const QString& file, const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    static QByteArray read(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<none>");
    }
    static QString user() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

    // Start-up with the program folder read-only (the rest of the disk writable), answering
    // its question with `yes`.
    QString start(bool yes, bool programWritable = false) {
        const FolderWritable writable = [&](const QString& folder) {
            return programWritable || !folder.startsWith(program.path());
        };
        const YesNoQuestion ask = [&](const QString& title, const QString& text) {
            questions << title + QStringLiteral("|") + text;
            return yes;
        };
        return startingDataFolder(program.path(), ask, ui, writable);
    }

    QTemporaryDir program;
    QTemporaryDir home;
    QByteArray savedDataHome;
    test::RecordingUi ui;
    QStringList questions;
};

TEST_F(DataFoldersGui, ReadOnlyFoldersBesideTheProgramAreReadWhereTheyAreWhenNotCopied) {
    EXPECT_EQ(start(false), program.path());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("资料夹提示|程式旁的资料夹「"))) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains(QStringLiteral("无法写入"))) << questions[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(user()));  // no empty folder in their place
    EXPECT_TRUE(ui.messages.empty());
    // Asked at every start until a copy is made; the batch printer reads the same folder.
    EXPECT_EQ(start(false), program.path());
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(DataFoldersGui, ACopyIntoTheUsersFolderIsMadeWholeAndUsedFromThenOn) {
    EXPECT_EQ(start(true), user());
    EXPECT_EQ(read(user() + QStringLiteral("/") + records()), "\"A\",\"K\"\r\n");
    EXPECT_EQ(read(user() + QStringLiteral("/") + QString::fromUtf8(kPictureFolder) + QStringLiteral("/sub/p.bmp")), "BM");
    EXPECT_TRUE(QFileInfo(user() + QStringLiteral("/") + records()).isWritable());
    EXPECT_EQ(questions.size(), 1);
    // The next start, and the batch printer, use the copy without asking again.
    EXPECT_EQ(start(true), user());
    EXPECT_EQ(questions.size(), 1);
    const FolderWritable readOnlyProgram = [&](const QString& f) { return !f.startsWith(program.path()); };
    EXPECT_EQ(dataBaseFolder(program.path(), readOnlyProgram), user());
    // A program whose folders can be written again uses them.
    EXPECT_EQ(start(true, true), program.path());
}

TEST_F(DataFoldersGui, ACopyThatFailsIsSaidAndTheFoldersBesideTheProgramStay) {
    // The user's data folder cannot be made: a file stands where its parent should be.
    write(home.filePath(QStringLiteral("blocker")), "");
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("blocker")).toUtf8());
    EXPECT_EQ(start(true), program.path());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "资料夹提示");
    EXPECT_NE(ui.messages[0].text.find("没有完成"), std::string::npos);
    EXPECT_EQ(start(false), program.path());  // no mark: asked again
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(DataFoldersGui, WritableFoldersBesideTheProgramAreUsedWithoutAQuestion) {
    EXPECT_EQ(start(true, true), program.path());
    EXPECT_TRUE(questions.isEmpty());
    // Without data folders beside it, a read-only program folder sends the data to the user's.
    QDir(program.filePath(QString::fromUtf8(kRecordFolder))).removeRecursively();
    QDir(program.filePath(QString::fromUtf8(kPictureFolder))).removeRecursively();
    EXPECT_EQ(start(true), user());
    EXPECT_TRUE(questions.isEmpty());
}

}  // namespace
}  // namespace kestrin::platform
