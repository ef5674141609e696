/*
 * Tests the update check. hasMarkerLine and updateAnswer are checked as pure rules, then
 * UpdateCheck is run end to end with MapFetcher serving files from a map and RecordingView
 * recording what the user would see. UpdateCheck fetches the two marker files in order, stores
 * what came back in the folder, and either asks once about updating or shows a hint. Marker files
 * from earlier releases are deleted from the folder.
 */
#include "shell/update_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "common/web_pages.h"
#include "storage/storage_test_support.h"

namespace kestrin::shell {
namespace {

namespace fs = std::filesystem;

TEST(UpdateCheckRules, AMarkerLineIsTheWholeLineExactly) {
    struct Case { std::string_view text; bool marked; };
    const Case cases[] = {
        {"vqv33", true}, {"vqv33\r\n", true}, {"old\r\nvqv33\r\nmore", true}, {"x\nvqv33\n", true},
        {"VQV33", false}, {"vqv33 ", false}, {" vqv33", false}, {"vqv333", false}, {"", false}, {"vq_x2x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(hasMarkerLine(c.text, "vqv33"), c.marked) << c.text;
}

TEST(UpdateCheckRules, AnswerAsksOnceAndSaysOnlyWhenNothingCameBack) {
    using S = std::optional<std::string>;
    // The hint holds the server address, so the failure text can be told apart from the no-update
    // text.
    const S noUpdate(kNoUpdateHint);
    const S unreachable("无法连上更新伺服器 https://mirror.test");
    struct Case { S every, release; bool reached; UpdateAnswer answer; };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, {false, noUpdate}},
        {std::nullopt, std::nullopt, false, {false, unreachable}},  // not "no update": nobody was asked
        {S("vq_x2x"), std::nullopt, true, {true, std::nullopt}},
        {std::nullopt, S("vqv33\r\nvqv33\r\n"), true, {true, std::nullopt}},
        {S("vq_x2x"), S("vqv33"), true, {true, std::nullopt}},
        {S("<html>not found</html>"), std::nullopt, true, {false, std::nullopt}},  // the waiting text stays
        {S("vqv33"), S("vq_x2x"), true, {false, std::nullopt}},  // each file answers only for its own marker
    };
    for (const Case& c : cases) EXPECT_EQ(updateAnswer(c.every, c.release, c.reached, "https://mirror.test"), c.answer);
}

// A server held in a map: a URL it knows answers its text, any other is not found; a server
// that is down answers nothing.
class MapFetcher : public MarkerFetcher {
public:
    // Answers synchronously, inside fetch, so a run finishes before run() returns. The URL is
    // recorded first, even when the server is down.
    void fetch(const std::string& url, std::function<void(web::Fetched)> done) override {
        urls.push_back(url);
        const auto found = served.find(url);
        done({up, found != served.end() ? std::optional(found->second) : std::nullopt});
    }
    std::map<std::string, std::string> served;
    std::vector<std::string> urls;
    bool up = true;
};

class RecordingView : public UpdateView {
public:
    void showHint(std::string_view text) override { hints.emplace_back(text); }
    void 更新提示() override { ++questions; }
    std::vector<std::string> hints;
    int questions = 0;
};

class UpdateCheckRun : public ::testing::Test {
protected:
    // Binary mode keeps the CR LF in the text as written.
    void put(const std::string& name, const std::string& text) { std::ofstream(folder.path() / name, std::ios::binary) << text; }
    bool has(const std::string& name) const { return fs::exists(folder.path() / name); }
    void run() {
        // The port is one that nothing listens on, but MapFetcher never contacts it: the address
        // only builds the URLs it is asked for.
        UpdateCheck check(folder.path(), "http://127.0.0.1:1", fetcher, view, storage::realFileSystem());
        check.run();
        EXPECT_TRUE(check.finished());
    }
    storage::testing::TempFolder folder;
    MapFetcher fetcher;
    RecordingView view;
};

TEST_F(UpdateCheckRun, FetchesBothMarkersInOrderAndAsksOnce) {
    fetcher.served["http://127.0.0.1:1/Download/cn/vq_x2x.txt"] = "vq_x2x\r\n";
    fetcher.served["http://127.0.0.1:1/Download/cn/vqv33.txt"] = "vqv33\r\nvqv33\r\n";
    run();
    // vq_x2x is fetched before vqv33, and the base URL gains /Download/cn/ before each file name.
    EXPECT_EQ(fetcher.urls, (std::vector<std::string>{"http://127.0.0.1:1/Download/cn/vq_x2x.txt",
                                                      "http://127.0.0.1:1/Download/cn/vqv33.txt"}));
    // Both markers are present, yet the user is asked only once.
    EXPECT_EQ(view.questions, 1);
    EXPECT_EQ(view.hints, (std::vector<std::string>{std::string(kCheckingHint)}));
    // The fetched marker is kept in the folder.
    EXPECT_TRUE(has("vqv33.txt"));
}

TEST_F(UpdateCheckRun, AFailedFetchNeverBringsBackAnOldCopy) {
    // The view is shared across both passes, so the second pass checks the last hint rather than
    // the only one.
    for (const bool up : {true, false}) {
        fetcher.up = up;
        put("vqv33.txt", "vqv33\r\n");
        put("vq_x2x.txt", "vq_x2x\r\n");
        run();
        EXPECT_EQ(view.questions, 0);
        EXPECT_EQ(view.hints.back(), up ? std::string(kNoUpdateHint) : "无法连上更新伺服器 http://127.0.0.1:1");
        // Markers left from an earlier run are removed before fetching, and a fetch that fails
        // does not write them back.
        EXPECT_FALSE(has("vqv33.txt"));
        EXPECT_FALSE(has("vq_x2x.txt"));
    }
}

TEST_F(UpdateCheckRun, StaleMarkersOfEarlierReleasesAreRemovedAndNothingElse) {
    // Only names built from kStaleMarkers are deleted. An unrelated file and a newer marker name
    // survive the run.
    for (const std::string_view stale : kStaleMarkers) put(markerFileName(stale), "x");
    put("TOP.reg", "x");
    put("vqv34.txt", "x");
    run();
    for (const std::string_view stale : kStaleMarkers) EXPECT_FALSE(has(markerFileName(stale))) << stale;
    EXPECT_TRUE(has("TOP.reg"));
    EXPECT_TRUE(has("vqv34.txt"));
}

TEST(UpdateCheckAddresses, TheDefaultServerIsReachedOverHttps) {
    EXPECT_TRUE(web::Site().address().starts_with("https://"));
    EXPECT_TRUE(web::Site().downloadPage().starts_with("https://"));
}

}  // namespace
}  // namespace kestrin::shell
