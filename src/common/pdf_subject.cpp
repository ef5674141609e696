#include "common/pdf_subject.h"

#include <cstdio>

#include "common/utf8.h"

namespace kestrin::pdf {
namespace {

// The code point of one character as utf8::characters splits them; a malformed byte stands
// for itself.
char32_t codePoint(const std::string& c) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(c[i])); };
    if (c.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (c.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    if (c.size() == 4) return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    return b(0);
}

void appendUnit(std::string& out, char32_t unit) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(unit & 0xFFFF));
    out += hex;
}

// The whole number that follows key (skipping blanks) in text, or nothing.
std::optional<std::size_t> numberAfter(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t i = at + key.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n')) ++i;
    std::size_t value = 0;
    const std::size_t first = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + static_cast<std::size_t>(text[i] - '0');
    if (i == first) return std::nullopt;
    return value;
}

// The trailer's /ID array as written, to be repeated in the update's trailer; "" when none.
std::string idEntry(std::string_view trailer) {
    const std::size_t at = trailer.find("/ID");
    if (at == std::string_view::npos) return {};
    const std::size_t end = trailer.find(']', at);
    if (end == std::string_view::npos) return {};
    return std::string(trailer.substr(at, end + 1 - at));
}

}  // namespace

std::string pdfTextString(std::string_view utf8) {
    std::string out = "<FEFF";
    for (const std::string& c : utf8::characters(utf8)) {
        const char32_t cp = codePoint(c);
        if (cp > 0xFFFF) {
            appendUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
            appendUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            appendUnit(out, cp);
        }
    }
    return out + ">";
}

std::optional<std::string> pdfSubjectUpdate(std::string_view pdf, std::string_view subject) {
    const std::size_t trailerAt = pdf.rfind("trailer");
    const std::size_t startxrefAt = pdf.rfind("startxref");
    if (trailerAt == std::string_view::npos || startxrefAt == std::string_view::npos || startxrefAt < trailerAt) return std::nullopt;
    const std::string_view trailer = pdf.substr(trailerAt, startxrefAt - trailerAt);
    const auto previous = numberAfter(pdf.substr(startxrefAt), "startxref");
    const auto size = numberAfter(trailer, "/Size");
    const auto info = numberAfter(trailer, "/Info");
    const auto root = numberAfter(trailer, "/Root");
    if (!previous || !size || !info || !root) return std::nullopt;

    // The information dictionary as the writer left it, ended before its closing ">>".
    const std::string header = std::to_string(*info) + " 0 obj";
    std::size_t objAt = pdf.rfind("\n" + header);
    if (objAt == std::string_view::npos) return std::nullopt;
    ++objAt;
    const std::size_t endAt = pdf.find("endobj", objAt);
    if (endAt == std::string_view::npos) return std::nullopt;
    const std::string_view object = pdf.substr(objAt, endAt - objAt);
    const std::size_t close = object.rfind(">>");
    if (close == std::string_view::npos || object.find("<<") == std::string_view::npos) return std::nullopt;

    std::string update = pdf.empty() || pdf.back() == '\n' ? "" : "\n";
    const std::size_t offset = pdf.size() + update.size();
    update += std::string(object.substr(0, close)) + "/Subject " + pdfTextString(subject) + "\n>>\nendobj\n";
    const std::size_t xrefAt = pdf.size() + update.size();
    char line[21];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    update += "xref\n" + std::to_string(*info) + " 1\n" + line;
    update += "trailer\n<<\n/Size " + std::to_string(*size) + "\n/Root " + std::to_string(*root) + " 0 R\n/Info " +
              std::to_string(*info) + " 0 R\n";
    if (const std::string id = idEntry(trailer); !id.empty()) update += id + "\n";
    update += "/Prev " + std::to_string(*previous) + "\n>>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    return update;
}

}  // namespace kestrin::pdf
