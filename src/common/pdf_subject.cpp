/*
 * Names a label print by the barcodes it carries and writes that title and subject into a finished
 * PDF by appending an incremental update. pdfInfoUpdate reads the last trailer and startxref with
 * numberAfter, finds the information dictionary the trailer names, and keeps every entry but
 * /Title and /Subject through withoutEntries. It then appends the new pair as pdfTextString hex
 * strings, a one-entry cross-reference section and a trailer whose /Prev chains back to the file's
 * previous cross-reference. labelsInfo builds the pair from the non-empty barcodes through
 * valueRange.
 */
#include "common/pdf_subject.h"

#include <algorithm>
#include <cstdio>

#include "common/utf8.h"

namespace kestrin::pdf {
namespace {

// The code point of one character as utf8::characters splits them; a malformed byte stands
// for itself.
char32_t codePoint(const std::string& c) {
    // Each byte is read as unsigned before widening, so the masks below work on 0x00 to 0xFF and
    // never on sign-extended values.
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(c[i])); };
    // The lead byte keeps only its payload bits for the sequence length: "é" is C3 A9, giving
    // (0x03 << 6) | 0x29 = 0xE9.
    if (c.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (c.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    if (c.size() == 4) return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    return b(0);
}

void appendUnit(std::string& out, char32_t unit) {
    char hex[5];
    // Only the low 16 bits are printed, as exactly four hex digits; the five-byte buffer leaves
    // room for the terminator.
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(unit & 0xFFFF));
    out += hex;
}

// The whole number that follows key (skipping blanks) in text, or nothing.
std::optional<std::size_t> numberAfter(std::string_view text, std::string_view key) {
    // Only the first occurrence of key counts; for "/Size 12" the result is 12.
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t i = at + key.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n')) ++i;
    std::size_t value = 0;
    const std::size_t first = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + static_cast<std::size_t>(text[i] - '0');
    // No digit after the key gives nothing, so a caller can tell a missing value from zero.
    if (i == first) return std::nullopt;
    return value;
}

// The dictionary's entries, one a line as Qt writes them, without those named key.
std::string withoutEntries(std::string_view entries, std::initializer_list<std::string_view> keys) {
    std::string kept;
    while (!entries.empty()) {
        const std::size_t end = entries.find('\n');
        // Each line keeps its own '\n', so kept lines stay separated; a last line without one is
        // taken whole.
        const std::string_view line = entries.substr(0, end == std::string_view::npos ? entries.size() : end + 1);
        entries.remove_prefix(line.size());
        bool named = false;
        for (const std::string_view key : keys) {
            const std::string_view rest = line.substr(std::min(line.size(), key.size()));
            // A key matches only at the start of a line and only when a space, '<', '(' or the
            // line's end follows, so "/Title" does not match a longer name such as "/TitleX".
            named = named || (line.starts_with(key) && (rest.empty() || rest[0] == ' ' || rest[0] == '<' || rest[0] == '('));
        }
        if (!named) kept += line;
    }
    return kept;
}

// The trailer's /ID array as written, to be repeated in the update's trailer; "" when none.
std::string idEntry(std::string_view trailer) {
    const std::size_t at = trailer.find("/ID");
    if (at == std::string_view::npos) return {};
    const std::size_t end = trailer.find(']', at);
    if (end == std::string_view::npos) return {};
    // The entry runs from "/ID" through the first ']' after it.
    return std::string(trailer.substr(at, end + 1 - at));
}

}  // namespace

std::string pdfTextString(std::string_view utf8) {
    // The hex string opens with FEFF, the UTF-16BE byte order mark.
    std::string out = "<FEFF";
    for (const std::string& c : utf8::characters(utf8)) {
        const char32_t cp = codePoint(c);
        // Above U+FFFF a surrogate pair is written: U+1F600 gives 0xF600 after subtracting
        // 0x10000, so D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
        if (cp > 0xFFFF) {
            appendUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
            appendUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            appendUnit(out, cp);
        }
    }
    return out + ">";
}

std::string valueRange(const std::vector<std::string>& values) {
    if (values.empty()) return {};
    // Middle values are ignored: {"A1","A2","A3"} gives "A1 … A3", and {"A1","A1"} gives "A1".
    if (std::all_of(values.begin(), values.end(), [&](const std::string& v) { return v == values.front(); })) return values.front();
    return values.front() + " … " + values.back();
}

DocumentInfo labelsInfo(const std::vector<std::string>& barcodes, long long printed, cli::Language language) {
    using cli::Text;
    const std::string count = std::to_string(printed);
    std::vector<std::string> carried;
    for (const std::string& b : barcodes) {
        // Labels without a barcode are left out, so they neither widen the range nor make a print
        // count as carrying barcodes.
        if (!b.empty()) carried.push_back(b);
    }
    if (carried.empty()) return {cli::say(language, Text::TitleNoBarcode), cli::say(language, Text::SubjectNoBarcode, {count})};
    const std::string range = valueRange(carried);
    // The range equals the first barcode only when every barcode is the same, which picks the
    // single-value subject.
    const bool one = range == carried.front();
    return {range, cli::say(language, one ? Text::SubjectData : Text::SubjectValues, {range, count})};
}

std::optional<std::string> pdfInfoUpdate(std::string_view pdf, const DocumentInfo& document) {
    const std::size_t trailerAt = pdf.rfind("trailer");
    const std::size_t startxrefAt = pdf.rfind("startxref");
    // The last trailer and startxref are taken, so a file that already carries an update is
    // updated again from its newest trailer.
    if (trailerAt == std::string_view::npos || startxrefAt == std::string_view::npos || startxrefAt < trailerAt) return std::nullopt;
    const std::string_view trailer = pdf.substr(trailerAt, startxrefAt - trailerAt);
    // The offset the old startxref points at becomes /Prev of the new trailer.
    const auto previous = numberAfter(pdf.substr(startxrefAt), "startxref");
    const auto size = numberAfter(trailer, "/Size");
    const auto info = numberAfter(trailer, "/Info");
    const auto root = numberAfter(trailer, "/Root");
    if (!previous || !size || !info || !root) return std::nullopt;

    // The information dictionary as the writer left it, ended before its closing ">>".
    const std::string header = std::to_string(*info) + " 0 obj";
    // The leading newline keeps "1 0 obj" from matching inside "11 0 obj", and rfind takes the
    // newest definition of the object.
    std::size_t objAt = pdf.rfind("\n" + header);
    if (objAt == std::string_view::npos) return std::nullopt;
    // Skips the newline so objAt is the start of the header itself.
    ++objAt;
    const std::size_t endAt = pdf.find("endobj", objAt);
    if (endAt == std::string_view::npos) return std::nullopt;
    const std::string_view object = pdf.substr(objAt, endAt - objAt);
    const std::size_t open = object.find("<<");
    const std::size_t close = object.rfind(">>");
    if (close == std::string_view::npos || open == std::string_view::npos || close < open) return std::nullopt;
    // head runs from the object header through "<<" and is copied unchanged.
    const std::string_view head = object.substr(0, open + 2);
    std::string kept = withoutEntries(object.substr(open + 2, close - open - 2), {"/Title", "/Subject"});
    // The new entries must start on a line of their own.
    if (kept.empty() || kept.back() != '\n') kept += '\n';

    // A newline is added first when the file does not end with one, and offset counts it.
    std::string update = pdf.empty() || pdf.back() == '\n' ? "" : "\n";
    // The byte offset of the rewritten object, which its cross-reference entry must state.
    const std::size_t offset = pdf.size() + update.size();
    update += std::string(head) + kept + "/Title " + pdfTextString(document.title) + "\n/Subject " +
              pdfTextString(document.subject) + "\n>>\nendobj\n";
    const std::size_t xrefAt = pdf.size() + update.size();
    char line[21];
    // A cross-reference entry is exactly 20 bytes: ten-digit offset, space, five-digit generation,
    // space, 'n', space, newline; 21 leaves room for the terminator.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    // One subsection of one entry, starting at the information dictionary's own object number, so
    // the new object replaces the old one.
    update += "xref\n" + std::to_string(*info) + " 1\n" + line;
    // /Size is repeated unchanged because the update adds no new object number.
    update += "trailer\n<<\n/Size " + std::to_string(*size) + "\n/Root " + std::to_string(*root) + " 0 R\n/Info " +
              std::to_string(*info) + " 0 R\n";
    if (const std::string id = idEntry(trailer); !id.empty()) update += id + "\n";
    // startxref points at the new section, whose /Prev leads readers back to the old one.
    update += "/Prev " + std::to_string(*previous) + "\n>>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    return update;
}

}  // namespace kestrin::pdf
