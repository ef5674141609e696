#include "storage/record_line.h"

#include <gtest/gtest.h>

namespace kestrin::storage {
namespace {

using Items = std::vector<std::string>;

TEST(RecordLine, FormatsQuotedTextsAndTheTrailingNumber) {
    const Items texts{"ABC123", "", "a b"};
    EXPECT_EQ(formatQuotedLine(texts), "\"ABC123\",\"\",\"a b\"\r\n");
    EXPECT_EQ(formatQuotedLine(texts, 1), "\"ABC123\",\"\",\"a b\",1\r\n");
    // A quote or line break would end the item early: it never reaches the file.
    const Items unsafe{"say \"hi\"\r\n"};
    EXPECT_EQ(formatQuotedLine(unsafe), "\"say hi\"\r\n");
}

TEST(RecordLine, SplitsAtEveryKindOfLineEnd) {
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n\r\nb\r\n"), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_TRUE(splitLines("").empty());
}

// The lines a splitter gives for the text cut into pieces at the given places.
std::vector<std::string> linesInPieces(std::string_view text, const std::vector<std::size_t>& cuts) {
    std::vector<std::string> lines;
    const auto take = [&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    };
    LineSplitter splitter;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        splitter.feed(text.substr(from, cut - from), take);
        from = cut;
    }
    splitter.feed(text.substr(from), take);
    splitter.finish(take);
    return lines;
}

// A file is read a piece at a time: wherever the pieces are cut (a line over three pieces, a
// CR LF cut in two, an empty piece), the lines are those of the whole text.
TEST(RecordLine, LinesReadInPiecesAreTheLinesOfTheWhole) {
    const std::string_view texts[] = {
        "a\r\nb\nc\rd", "a\r\n\r\nb\r\n", "\r\r\n\n", "one line", "ends in CR\r", "x\r\n\ry\n\rz", "",
    };
    for (const std::string_view text : texts) {
        const std::vector<std::string_view> views = splitLines(text);
        const std::vector<std::string> whole(views.begin(), views.end());
        std::vector<std::size_t> everyByte;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            EXPECT_EQ(linesInPieces(text, {i}), whole) << text << " cut at " << i;
            for (std::size_t j = i; j <= text.size(); ++j) EXPECT_EQ(linesInPieces(text, {i, j}), whole) << text;
            everyByte.push_back(i);
        }
        EXPECT_EQ(linesInPieces(text, everyByte), whole) << text << " one byte at a time";
    }
}

TEST(RecordLine, ASplitterStopsWhenTold) {
    LineSplitter splitter;
    std::vector<std::string> seen;
    const auto takeTwo = [&seen](std::string_view line) {
        seen.emplace_back(line);
        return seen.size() < 2;
    };
    EXPECT_FALSE(splitter.feed("a\nb\nc\n", takeTwo));
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST(RecordLine, ReadsItems) {
    struct Case {
        std::string_view line;
        std::optional<Items> items;
    };
    const Case cases[] = {
        {R"("a","b")", Items{"a", "b"}},
        {R"("a,b",c)", Items{"a,b", "c"}},          // a quoted item keeps its commas
        {R"("x","",1)", Items{"x", "", "1"}},
        {R"(  "x" , 12 ,)", Items{"x", "12", ""}},  // blanks around items, empty last item
        {R"(plain text)", Items{"plain text"}},
        {R"("open)", std::nullopt},                 // quote never closed
        {R"("a"b,"c")", std::nullopt},              // text after the closing quote
        {R"(a"b,"c")", std::nullopt},               // a quote inside an unquoted item
    };
    for (const auto& c : cases) EXPECT_EQ(readItems(c.line), c.items) << c.line;
}

TEST(RecordLine, ReadsRecordsOfAFixedItemCount) {
    EXPECT_EQ(readRecords("\"a\",\"b\"\r\n\r\n\"c\",\"d\"\r\n", 2),
              (std::vector<Items>{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(readRecords("", 2), std::vector<Items>{});
    EXPECT_FALSE(readRecords("\"a\",\"b\"\r\n\"c\"\r\n", 2).has_value());  // cut short
    EXPECT_FALSE(readRecords("\"a\",\"b\",\"c\"\r\n", 2).has_value());
}

TEST(RecordLine, RepairPiecesFollowTheCommas) {
    EXPECT_EQ(repairPieces(R"("a b","c",1)"), (Items{"a b", "c", "1"}));
    EXPECT_EQ(repairPieces(R"("a,b","")"), (Items{"a", "b", ""}));
    EXPECT_EQ(repairPieces("\"x★y\""), (Items{"x y"}));
    EXPECT_EQ(repairPieces(R"("cut)"), (Items{"cut"}));
}

}  // namespace
}  // namespace kestrin::storage
