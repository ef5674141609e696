#pragma once
// The check for a newer release, once per start when 更新设定 is 1: two small marker files are
// fetched from the maker's update server into the data folder, and a marker line in either
// makes the program offer the download page. Nothing is installed by the program itself.
//
// The fetches run in the background (the window never waits on the network). Each local copy
// is removed before its fetch, so that a failed fetch leaves no copy and an old answer can
// never come back; the question is asked at most once per check.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/web_pages.h"
#include "storage/file_system.h"

namespace kestrin::shell {

// The markers in the order they are fetched: one for every release, one for this release.
inline constexpr std::array<std::string_view, 2> kUpdateMarkers = {"vq_x2x", "vqv33"};
// Markers of earlier releases, removed from the data folder at every check.
inline constexpr std::array<std::string_view, 12> kStaleMarkers = {
    "vqx1", "vqv11", "vq_v21", "vq_v22", "vq2_3v", "vq_24v", "vqv25", "vqv_26", "vqv2_7", "vqv28", "vqv31", "vqv32",
};
inline constexpr std::string_view kCheckingHint = "查询是否堆出更新版 请稍候 . . . . .";
inline constexpr std::string_view kNoUpdateHint = "查无 更新版";
// "查无 更新版" would claim there is none when nobody could be asked.
inline constexpr std::string_view kUnreachableHint = "无法连上更新伺服器 ";
inline constexpr std::string_view kUpdateTitle = "新版通知";
inline constexpr std::string_view kUpdateQuestion = "已经推出更新版本、是否上网下载";

// "vqv33.txt".
std::string markerFileName(std::string_view marker);
// Whether one line of the text (CR LF or LF ends) is exactly the marker.
bool hasMarkerLine(std::string_view text, std::string_view marker);

// What the check ends with, from the local copies as the fetches left them (nothing for a
// copy that is not there) and whether the server answered at all (server is its address).
struct UpdateAnswer {
    bool ask = false;                 // the new-release question, once
    std::optional<std::string> hint;  // shown in the hint line; nothing keeps the waiting text
    bool operator==(const UpdateAnswer&) const = default;
};
UpdateAnswer updateAnswer(const std::optional<std::string>& everyRelease, const std::optional<std::string>& thisRelease,
                          bool reachedServer, std::string_view server);

// Fetches a URL, calling done with what came back. done may be called before fetch returns.
class MarkerFetcher {
public:
    virtual ~MarkerFetcher() = default;
    virtual void fetch(const std::string& url, std::function<void(web::Fetched)> done) = 0;
};

// What the check shows the user.
class UpdateView {
public:
    virtual ~UpdateView() = default;
    virtual void showHint(std::string_view text) = 0;
    // 更新提示: the new-release question; Yes opens the download page.
    virtual void 更新提示() = 0;
};

// One run of the check: removes the stale markers and the old copies in the records folder,
// fetches both markers one after the other from the server (the site address, 更新网址) and
// answers. The fetcher, the view and the files must outlive the run.
class UpdateCheck {
public:
    UpdateCheck(std::filesystem::path recordsFolder, std::string server, MarkerFetcher& fetcher, UpdateView& view,
                storage::FileSystem& files);
    void run();
    bool finished() const { return finished_; }

private:
    void fetchMarker(std::size_t index);
    void answer();
    std::filesystem::path copyOf(std::string_view marker) const;

    std::filesystem::path folder_;
    std::string server_;
    MarkerFetcher& fetcher_;
    UpdateView& view_;
    storage::FileSystem& files_;
    std::array<bool, kUpdateMarkers.size()> fetched_{};
    bool reached_ = false;
    bool finished_ = false;
};

}  // namespace kestrin::shell
