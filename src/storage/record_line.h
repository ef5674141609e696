#pragma once
// The line format the three data files share: items in double quotes separated by commas,
// sometimes a bare number at the end, CR LF after each line. There is no escaping: a quoted
// item may hold commas but never a quote or a line break.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_system.h"

namespace kestrin::storage {

// One line: every text in double quotes, then the bare trailing number when there is one,
// separated by commas and ended by CR LF. Quotes and line breaks inside a text are dropped,
// since no reader could tell them from the line's own.
std::string formatQuotedLine(std::span<const std::string> texts,
                             std::optional<int> trailingNumber = std::nullopt);

// The lines of a text; CR LF, a lone LF and a lone CR each end a line. A last line without an
// ending counts; nothing follows the final line ending.
std::vector<std::string_view> splitLines(std::string_view text);

// Cuts bytes given a piece at a time into the lines splitLines finds in them all: a line may
// run over any number of pieces, and a CR LF may be cut between two.
class LineSplitter {
public:
    // Calls onLine(line) for every line this piece ends, until onLine returns false (then
    // false). A line is only valid during its call.
    template <typename OnLine>
    bool feed(std::string_view piece, OnLine&& onLine);
    // The last line, when it has no ending.
    template <typename OnLine>
    bool finish(OnLine&& onLine);

private:
    std::string pending_;  // the start of a line that a later piece ends
    bool afterCr_ = false;  // the last piece ended in CR: a LF starting the next one belongs to it
};

// The lines of a file, read a piece at a time and handed to onLine until it returns false;
// whatever the file's size, only a piece and a line are held. False when it cannot be read.
template <typename OnLine>
bool readLines(FileSystem& files, const std::filesystem::path& path, OnLine&& onLine);

// The items of one line. A quoted item runs to its closing quote (commas inside are kept) and
// may be followed only by blanks before the next comma; an unquoted item runs to the next
// comma, trimmed of blanks. Nothing when a quote is not closed, text follows a closing quote,
// or an unquoted item holds a quote: no text read can then hold what no line can carry.
std::optional<std::vector<std::string>> readItems(std::string_view line);

// Every non-empty line of the text as exactly `itemCount` items. Nothing when any line does
// not give that many: the file is damaged.
std::optional<std::vector<std::vector<std::string>>> readRecords(std::string_view text,
                                                                std::size_t itemCount);

// How both repair procedures take a damaged line apart: quotes are removed and the line is
// split at every comma (empty pieces count), and a "★" in a piece becomes a blank. That is
// the old files' own recipe (blanks hidden as stars, commas turned into blanks, split at
// blanks, stars turned back), which is why a stored star comes back as a blank.
std::vector<std::string> repairPieces(std::string_view line);

template <typename OnLine>
bool LineSplitter::feed(std::string_view piece, OnLine&& onLine) {
    std::size_t start = 0;
    if (afterCr_ && !piece.empty()) {
        afterCr_ = false;
        if (piece.front() == '\n') start = 1;
    }
    for (std::size_t i = start; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c != '\r' && c != '\n') continue;
        std::string_view line = piece.substr(start, i - start);
        if (!pending_.empty()) line = pending_.append(line);
        const bool goOn = onLine(line);
        pending_.clear();
        if (c == '\r') {
            if (i + 1 == piece.size()) afterCr_ = true;
            else if (piece[i + 1] == '\n') ++i;
        }
        start = i + 1;
        if (!goOn) return false;
    }
    pending_.append(piece.substr(start));
    return true;
}

template <typename OnLine>
bool readLines(FileSystem& files, const std::filesystem::path& path, OnLine&& onLine) {
    LineSplitter splitter;
    bool goOn = true;
    const bool read = files.readPieces(path, 0, [&](std::string_view piece) { return goOn = splitter.feed(piece, onLine); });
    if (read && goOn) splitter.finish(onLine);
    return read;
}

template <typename OnLine>
bool LineSplitter::finish(OnLine&& onLine) {
    if (pending_.empty()) return true;
    const bool goOn = onLine(std::string_view(pending_));
    pending_.clear();
    return goOn;
}

}  // namespace kestrin::storage
