/*
 * Decides whether a newer release exists by fetching two marker files in turn into local copies
 * and looking for a marker line in them. run clears the stale markers and shows the waiting hint.
 * fetchMarker chains the fetches through their callbacks. answer reads only the copies this run
 * fetched, and reached_ tells it whether the server answered at all.
 */
#include "shell/update_check.h"

namespace kestrin::shell {

std::string markerFileName(std::string_view marker) { return std::string(marker) + ".txt"; }

// Splits on LF and drops one trailing CR from each line. For the text "x\r\nvqv33" and the marker
// "vqv33", the first line "x" fails, the rest becomes "vqv33", which has no LF, and it matches.
// Empty text gives false.
bool hasMarkerLine(std::string_view text, std::string_view marker) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line == marker) return true;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return false;
}

UpdateAnswer updateAnswer(const std::optional<std::string>& everyRelease, const std::optional<std::string>& thisRelease,
                          bool reachedServer, std::string_view server) {
    // With neither copy there is no question. The hint says there is no update when the server
    // answered, and otherwise names the unreachable server.
    if (!everyRelease && !thisRelease) {
        return {false, reachedServer ? std::string(kNoUpdateHint) : std::string(kUnreachableHint) + std::string(server)};
    }
    // Each copy is matched against its own marker: this release's copy against the second marker,
    // every release's copy against the first.
    const bool marked = (thisRelease && hasMarkerLine(*thisRelease, kUpdateMarkers[1])) ||
                        (everyRelease && hasMarkerLine(*everyRelease, kUpdateMarkers[0]));
    return {marked, std::nullopt};
}

UpdateCheck::UpdateCheck(std::filesystem::path recordsFolder, std::string server, MarkerFetcher& fetcher,
                         UpdateView& view, storage::FileSystem& files)
    : folder_(std::move(recordsFolder)), server_(std::move(server)), fetcher_(fetcher), view_(view), files_(files) {}

std::filesystem::path UpdateCheck::copyOf(std::string_view marker) const { return folder_ / markerFileName(marker); }

void UpdateCheck::run() {
    view_.showHint(kCheckingHint);
    for (const std::string_view stale : kStaleMarkers) {
        if (files_.exists(copyOf(stale))) files_.remove(copyOf(stale));
    }
    fetchMarker(0);
}

void UpdateCheck::fetchMarker(std::size_t index) {
    if (index == kUpdateMarkers.size()) {
        answer();
        return;
    }
    const std::filesystem::path copy = copyOf(kUpdateMarkers[index]);
    // A copy left by an earlier check must not answer for a fetch that fails now.
    if (files_.exists(copy)) files_.remove(copy);
    const std::string url = server_ + std::string(web::kMarkerFolder) + markerFileName(kUpdateMarkers[index]);
    fetcher_.fetch(url, [this, index, copy](web::Fetched answer) {
        reached_ = reached_ || answer.reached;
        fetched_[index] = answer.body && storage::replaceFile(files_, copy, *answer.body);
        // The next fetch starts from this callback, so the fetches run in order and answer follows
        // the last one.
        fetchMarker(index + 1);
    });
}

void UpdateCheck::answer() {
    // Only what this check fetched answers: a copy that could not be removed is not read.
    const auto read = [this](std::size_t index) -> std::optional<std::string> {
        return fetched_[index] ? files_.read(copyOf(kUpdateMarkers[index])) : std::nullopt;
    };
    const UpdateAnswer a = updateAnswer(read(0), read(1), reached_, server_);
    finished_ = true;
    if (a.hint) view_.showHint(*a.hint);
    if (a.ask) view_.更新提示();
}

}  // namespace kestrin::shell
