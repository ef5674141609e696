// The update check of a started program against a small web server on the loopback address:
// the window goes on while it runs, and the hint line or the new-release question answers.

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "shell/update_check.h"
#include "shell/update_prompt_window.h"
#include "support/browser_recorder_qt.h"
#include "support/message_box_answer.h"
#include "support/wired_program.h"

namespace kestrin::shell {
namespace {

namespace fs = std::filesystem;

// Answers GET requests from a map of paths to bodies; any other path is not found.
class MarkerServer {
public:
    // Listens on the loopback address at a port the system picks; each accepted connection is
    // counted before anything is read, so a silent server still counts it, and each socket deletes
    // itself once the client disconnects.
    MarkerServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                // The socket is the context object, so this answer lambda goes away with the
                // socket.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
    std::map<std::string, std::string> files;
    int connections = 0;
    bool silent = false;  // takes the request and never answers

private:
    // Takes the path as the second space-separated word of the request line, e.g. "GET /a.txt
    // HTTP/1.1" gives /a.txt, answers 200 with the mapped body or 404 with "not here", and closes
    // the connection after writing.
    void answer(QTcpSocket* socket) {
        if (silent) return;
        const QByteArray request = socket->readAll();
        const QList<QByteArray> words = request.split(' ');
        const std::string path = words.size() > 1 ? words[1].toStdString() : "";
        const auto found = files.find(path);
        const std::string body = found != files.end() ? found->second : "not here";
        const std::string status = found != files.end() ? "200 OK" : "404 Not Found";
        const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        socket->write(reply.data(), static_cast<qint64>(reply.size()));
        socket->disconnectFromHost();
    }
    QTcpServer server_;
};

class UpdateCheckGui : public test::WiredProgram {
protected:
    // Stored under the settings key 更新设定 before the program starts; the last test never sets it.
    void setUpdateOption(const char* value) { saveBeforeStart("更新设定", value); }
    fs::path records() const { return storage::recordsFolder(base); }
    // Writes in binary mode into the records folder, so a test can see whether the check removed
    // or kept the file.
    void put(const std::string& name, const std::string& text) { std::ofstream(records() / name, std::ios::binary) << text; }
    bool has(const std::string& name) const { return fs::exists(records() / name); }
    // Starts the program with its update address, the settings key 更新网址, on the server.
    void startChecking(const std::string& server) {
        saveBeforeStart("更新网址", server);
        startProgram();
        ASSERT_NE(parts.updatePrompt, nullptr);
    }
    // False while no check object exists yet.
    bool checkFinished() const { return parts.updatePrompt->check() && parts.updatePrompt->check()->finished(); }
    QString hint() const { return window.findChild<QLabel*>(QStringLiteral("说明提示"))->text(); }
};

// The marker file holds two marker lines; the question still comes once, and Yes opens the folder
// of the marker path on the server.
TEST_F(UpdateCheckGui, AMarkerLineAsksOnceAndYesOpensTheDownloadPage) {
    MarkerServer server;
    server.files["/Download/cn/vqv33.txt"] = "vqv33\r\nvqv33\r\n";
    setUpdateOption("1");
    test::BrowserRecorder browser;
    test::MessageBoxAnswer yes(QMessageBox::Yes);
    startChecking(server.address());
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkFinished() && !yes.shown().empty(); }, 20000));
    // A short extra wait lets a second question, if one came, show before the count is checked.
    QTest::qWait(50);
    ASSERT_EQ(yes.shown().size(), 1u) << "asked once for two marker lines";
    EXPECT_EQ(yes.shown()[0].icon, QMessageBox::Question);
    EXPECT_EQ(yes.shown()[0].title, "新版通知");
    EXPECT_EQ(yes.shown()[0].text, "已经推出更新版本、是否上网下载");
    EXPECT_EQ(browser.opened, (std::vector<std::string>{server.address() + "/Download/cn/"}));
    // After the question the hint line still holds the checking text.
    EXPECT_EQ(hint(), QString::fromUtf8(kCheckingHint.data(), static_cast<qsizetype>(kCheckingHint.size())));
    EXPECT_TRUE(has("vqv33.txt")) << "the copy lives in the data folder";
    // Two requests reach the server for this one check.
    EXPECT_EQ(server.connections, 2);
}

// With no files every path gets a 404, so the check ends with the not-found hint and no question.
TEST_F(UpdateCheckGui, NoMarkerFileOnTheServerSaysSoAndAsksNothing) {
    MarkerServer server;
    setUpdateOption("1");
    test::MessageBoxAnswer no(QMessageBox::No);
    startChecking(server.address());
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkFinished(); }, 20000));
    EXPECT_TRUE(no.shown().empty());
    EXPECT_EQ(hint(), QStringLiteral("查无 更新版"));
    EXPECT_FALSE(has("vq_x2x.txt")) << "a page that is not found is no copy";
    EXPECT_EQ(server.connections, 2);
}

TEST_F(UpdateCheckGui, AServerThatIsDownIsNamedAndLeavesNoCopyAndReadsNoStaleOne) {
    std::string address;
    {
        // The server is destroyed at the end of this block, so its port is closed by the time the
        // program connects.
        MarkerServer gone;  // a free port on which nobody listens any more
        address = gone.address();
    }
    setUpdateOption("1");
    put("vqv33.txt", "vqv33\r\n");  // left by an earlier check
    put("vqv31.txt", "vqv31\r\n");  // an earlier release's marker
    test::MessageBoxAnswer yes(QMessageBox::Yes);
    startChecking(address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkFinished(); }, 20000));
    EXPECT_EQ(hint(), QString::fromStdString("无法连上更新伺服器 " + address));
    EXPECT_TRUE(yes.shown().empty());
    // Both earlier copies are gone after a failed connection, so no stale marker can raise the
    // question.
    EXPECT_FALSE(has("vqv33.txt"));
    EXPECT_FALSE(has("vqv31.txt"));
}

// The silent server accepts the connection but never replies, so the fetch stays pending for the
// whole test.
TEST_F(UpdateCheckGui, AServerThatNeverAnswersDoesNotHoldTheWindowUp) {
    MarkerServer server;
    server.silent = true;
    setUpdateOption("1");
    startChecking(server.address());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connections == 1; }, 5000));
    // The window goes on: a timer of its own still runs while the fetch waits.
    bool ticked = false;
    // A timer on the window fires only if its event loop keeps running while the fetch waits.
    QTimer::singleShot(10, &window, [&] { ticked = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticked; }, 1000));
    EXPECT_FALSE(checkFinished());
    EXPECT_EQ(hint(), QString::fromUtf8(kCheckingHint.data(), static_cast<qsizetype>(kCheckingHint.size())));
}

// Without the option, the 更新查询 timer exists but never starts: after 1.5 seconds no connection was
// made, no check object exists and the old marker file stays.
TEST_F(UpdateCheckGui, OptionOffTouchesNothingAndConnectsNowhere) {
    MarkerServer server;
    put("vqv31.txt", "vqv31\r\n");
    startChecking(server.address());
    const auto* timer = window.findChild<QTimer*>(QStringLiteral("更新查询"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    QTest::qWait(1500);
    EXPECT_EQ(server.connections, 0);
    EXPECT_EQ(parts.updatePrompt->check(), nullptr);
    EXPECT_TRUE(has("vqv31.txt"));
}

}  // namespace
}  // namespace kestrin::shell
