/*
 * Converts a label to and from layout records. Each record is an array of text columns in which
 * column 2 names the record type and the other columns hold names, sizes, colours and groups of
 * words separated by spaces. labelRecords writes one label record, then the text and picture
 * records in sub-index order. applyRecords reads such a sequence back: it replaces the label with
 * a fully read copy from the label record and numbers the items from 1. Numbers go through Fixed4
 * parsing and are rounded to whole values inside fixed ranges, and a picture name is kept only if
 * it resolves to a readable file in the picture folder.
 */
#include "document/layout_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "common/fixed4.h"
#include "storage/record_text.h"

namespace kestrin::document {
namespace {

// Far beyond any paper: a value past it is damage, not a design.
constexpr std::int64_t kMaxTwips = 1'000'000;
// Colours are read as whole numbers from 0 up to this largest 24-bit value.
constexpr std::int64_t kMaxColour = 0xFFFFFF;

// Strips spaces only; tabs and other blank characters are left in place.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A number that the whole field must be (blanks around it allowed), rounded to a whole
// number, halves to even, within [low, high].
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t low, std::int64_t high) {
    // The range is checked after rounding, so with a high of 255 the text 255.4 passes, while
    // 255.6 rounds to 256 and is refused.
    const auto value = Fixed4::parse(trimmed(text));
    if (!value) return std::nullopt;
    const std::int64_t whole = value->roundToWhole();
    if (whole < low || whole > high) return std::nullopt;
    return whole;
}

// The numeric value of a field's leading number ("3600abc" is 3600, "abc" is 0), the way the
// label record's sizes and positions are read, rounded to a whole number within [low, high].
std::optional<std::int64_t> leadingValue(std::string_view text, std::int64_t low, std::int64_t high) {
    // Scans an optional sign, then digits with at most one point, and stops at the first other
    // character, so "-12.5cm" is read from "-12.5".
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') digits = true;
        else if (text[i] == '.' && !point) point = true;
        else break;
    }
    // Text with no digits at all, such as "", "abc" or a lone "-", reads as 0 whenever 0 lies in
    // the range; otherwise it is refused.
    if (!digits) return low <= 0 && 0 <= high ? std::optional<std::int64_t>(0) : std::nullopt;
    // The sign stays in the substring, so "-40x" is checked as -40 against the range.
    return wholeNumber(text.substr(start, i - start), low, high);
}

// Folds only ASCII A-Z, so every other byte, including the bytes of UTF-8 letters, must match
// exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// "True" / "False" in any case, or a number (non-zero is true).
std::optional<bool> flagOf(std::string_view word) {
    const std::string_view w = trimmed(word);
    if (equalsIgnoringCase(w, "true")) return true;
    if (equalsIgnoringCase(w, "false")) return false;
    // A number counts as true unless its raw value is zero, so "0" and "0.0" are false and "2" is
    // true.
    if (const auto n = Fixed4::parse(w)) return n->raw() != 0;
    return std::nullopt;
}

// Splits at every single blank, so two blanks in a row make an empty part.
std::vector<std::string_view> parts(std::string_view text) {
    // Always yields at least one part: "" gives one empty part, and "a  b" gives "a", "" and "b".
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', from);
        if (blank == std::string_view::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, blank - from));
        from = blank + 1;
    }
}

int asInt(std::int64_t v) { return static_cast<int>(v); }
std::uint8_t asByte(std::int64_t v) { return static_cast<std::uint8_t>(v); }

std::string wholeText(int value) { return std::to_string(value); }

// Eleven columns: kind, name, type, width, height, data, background, readable, the origin group,
// the style group with the frame and font size, and the bar group; readLabelRecord reads them at
// the same positions.
LayoutRecord labelRecord(const Label& label) {
    const Font& f = label.font;
    return {label.kind,
            label.name,
            std::string(kLabelRecordType),
            wholeText(label.width),
            wholeText(label.height),
            label.data,
            std::to_string(label.background),
            std::to_string(label.readable),
            wholeText(label.handleLeft) + " " + wholeText(label.handleTop) + " " + wholeText(label.barHeight),
            flagWord(f.bold) + " " + flagWord(f.italic) + " " + flagWord(f.underline) + " " +
                wholeText(label.frame) + " " + numberText(f.sizePoints),
            std::to_string(label.moduleWidth) + " " + std::to_string(label.variant) + " " +
                std::to_string(label.centred) + " " + std::to_string(label.symbolFlags)};
}

// Column 10 is empty for text, and the style group holds three flags with no frame, which is the
// three-part group that readTextRecord expects.
LayoutRecord textRecord(const Label& label, const TextItem& item) {
    const Font& f = item.font;
    return {label.kind,
            label.name,
            std::string(kTextRecordType),
            item.caption,
            wholeText(item.left),
            wholeText(item.top),
            std::to_string(item.colour),
            numberText(f.sizePoints),
            f.name,
            flagWord(f.bold) + " " + flagWord(f.italic) + " " + flagWord(f.underline),
            ""};
}

// Only the bare file name is written, never the resolved path, so the picture is looked up again
// whenever the record is read.
LayoutRecord pictureRecord(const Label& label, const PictureItem& item) {
    return {label.kind,
            label.name,
            std::string(kPictureRecordType),
            item.fileName,
            wholeText(item.left),
            wholeText(item.top),
            wholeText(item.width),
            wholeText(item.height),
            "",
            "",
            ""};
}

// The label record read in full before anything is applied, so that a damaged record leaves
// the label as it was.
std::optional<Label> readLabelRecord(const LayoutRecord& r, Label label, bool isPreview) {
    // The label arrives as a copy, so kind and name set here reach the caller only if the whole
    // record reads without error.
    label.kind = r[0];
    label.name = r[1];
    const auto width = leadingValue(r[3], 0, kMaxTwips);
    const auto height = leadingValue(r[4], 0, kMaxTwips);
    const auto colour = wholeNumber(r[6], 0, kMaxColour);
    const auto readable = leadingValue(r[7], 0, 255);
    // These four columns are required: if any of them fails to parse, the whole record is refused.
    if (!width || !height || !colour || !readable) return std::nullopt;
    label.width = asInt(*width);
    label.height = asInt(*height);
    label.data = r[5];
    label.background = static_cast<Rgb>(*colour);
    label.readable = asByte(*readable);

    // Each group is optional. A group with the wrong number of parts is skipped and keeps the
    // label's current values, but a group of the right size with a bad part refuses the record.
    if (const auto origin = parts(r[8]); origin.size() == 3) {
        const auto left = leadingValue(origin[0], -kMaxTwips, kMaxTwips);
        const auto top = leadingValue(origin[1], -kMaxTwips, kMaxTwips);
        const auto barHeight = leadingValue(origin[2], 0, kMaxTwips);
        if (!left || !top || !barHeight) return std::nullopt;
        label.handleLeft = asInt(*left);
        label.handleTop = asInt(*top);
        label.barHeight = asInt(*barHeight);
    }
    // The size in the fifth part is rounded to whole points, so a stored 9.75 comes back as 10; a
    // group of six or more parts leaves the size as it was.
    if (const auto style = parts(r[9]); style.size() >= 4) {
        const auto bold = flagOf(style[0]);
        const auto italic = flagOf(style[1]);
        const auto underline = flagOf(style[2]);
        const auto frame = leadingValue(style[3], 0, 1);
        if (!bold || !italic || !underline || !frame) return std::nullopt;
        label.font.bold = *bold;
        label.font.italic = *italic;
        label.font.underline = *underline;
        label.frame = asInt(*frame);
        if (style.size() == 5) {
            const auto size = wholeNumber(style[4], 0, 255);
            if (!size) return std::nullopt;
            label.font.sizePoints = static_cast<double>(*size);
        }
    }
    if (const auto bars = parts(r[10]); bars.size() == 4) {
        const auto moduleWidth = wholeNumber(bars[0], 0, 255);
        const auto variant = wholeNumber(bars[1], 0, 255);
        const auto centred = wholeNumber(bars[2], 0, 255);
        if (!moduleWidth || !variant || !centred) return std::nullopt;
        // A stored 0 means the default width: a label read in never holds it.
        label.moduleWidth = *moduleWidth == 0 ? std::uint8_t{2} : asByte(*moduleWidth);
        label.variant = asByte(*variant);
        label.centred = asByte(*centred);
        // The Windows program writes 0 here and never reads it: anything but a byte is no option.
        label.symbolFlags = asByte(wholeNumber(bars[3], 0, 255).value_or(0));
    }
    // The data column decides the handle: a label with data shows it unless it is the preview, and
    // an empty data column leaves the flag as the label had it.
    if (!r[5].empty() && !isPreview) label.handleShown = true;
    return label;
}

// Assigns only when the value parsed; a bad field keeps the previous value instead of failing.
template <typename T>
void setIf(T& property, const std::optional<std::int64_t>& value) {
    if (value) property = static_cast<T>(*value);
}

// Text records never fail. Each field that does not parse keeps what the item already had, and an
// empty font name keeps the current font.
void readTextRecord(const LayoutRecord& r, TextItem& item) {
    item.caption = r[3];
    setIf(item.left, wholeNumber(r[4], -kMaxTwips, kMaxTwips));
    setIf(item.top, wholeNumber(r[5], -kMaxTwips, kMaxTwips));
    setIf(item.colour, wholeNumber(r[6], 0, kMaxColour));
    // The size is rounded to whole points, as it is for the label record.
    if (const auto size = wholeNumber(r[7], 0, 255)) item.font.sizePoints = static_cast<double>(*size);
    if (!r[8].empty()) item.font.name = r[8];
    if (const auto style = parts(r[9]); style.size() == 3) {
        if (const auto b = flagOf(style[0])) item.font.bold = *b;
        if (const auto i = flagOf(style[1])) item.font.italic = *i;
        if (const auto u = flagOf(style[2])) item.font.underline = *u;
    }
}

// The name and path are cleared first, so a name that does not resolve leaves an empty item with
// only its geometry; on screen such an item is drawn as an outline.
void readPictureRecord(const LayoutRecord& r, PictureItem& item, const PictureLookup& pictures) {
    item.fileName.clear();
    item.path.clear();
    if (const auto path = resolvePictureFile(pictures, r[3])) {
        item.fileName = r[3];
        item.path = *path;
    }
    setIf(item.left, wholeNumber(r[4], -kMaxTwips, kMaxTwips));
    setIf(item.top, wholeNumber(r[5], -kMaxTwips, kMaxTwips));
    setIf(item.width, wholeNumber(r[6], 0, kMaxTwips));
    setIf(item.height, wholeNumber(r[7], 0, kMaxTwips));
}

bool isSafeFileName(std::string_view name) {
    // Refuses a name that could point outside the folder or hold control bytes: an empty name, any
    // "..", a slash, a backslash, a colon, bytes below 0x20, or 0x7F.
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

}  // namespace

std::string numberText(double value) {
    // NaN and infinities are written as 0, and the value is clamped before it is scaled to Fixed4
    // raw units and rounded to the nearest unit.
    if (!std::isfinite(value)) value = 0;
    const double bounded = std::clamp(value, -1e11, 1e11);
    return Fixed4::fromRaw(std::llround(bounded * static_cast<double>(Fixed4::kScale))).toString();
}

std::string flagWord(bool flag) { return flag ? "True" : "False"; }

std::optional<std::string> resolvePictureFile(const PictureLookup& lookup, std::string_view fileName) {
    // Needs a safe name, a folder and a readable test; the exact spelling is tried before any
    // search of the folder.
    if (!isSafeFileName(fileName) || lookup.folder.empty() || !lookup.readable) return std::nullopt;
    std::string folder = lookup.folder;
    // The slash is added only if it is missing, so "pics" and "pics/" give the same path.
    if (folder.back() != '/') folder += '/';
    if (std::string path = folder + std::string(fileName); lookup.readable(path)) return path;
    // The picture chooser lists names in lower case, as Windows, whose names have no case,
    // lets it; on a disk whose names have case, the file keeps its own spelling.
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing; any error ends
    // the search with nothing found.
    for (std::filesystem::directory_iterator it(lookup.folder, error), end; !error && it != end; it.increment(error)) {
        const std::string onDisk = it->path().filename().string();
        // The exact spelling has already been tried, so only a different spelling that matches
        // when case is ignored is taken; the first readable match in directory order wins.
        if (onDisk != fileName && equalsIgnoringCase(onDisk, fileName) && lookup.readable(folder + onDisk)) {
            return folder + onDisk;
        }
    }
    return std::nullopt;
}

std::vector<LayoutRecord> labelRecords(Label& label) {
    std::vector<LayoutRecord> records{labelRecord(label)};
    // Visits 0..50 so that text and picture items interleave by sub-index: text 1, picture 1, text
    // 2, and so on.
    for (int j = 0; j <= kMaxItemIndex; ++j) {
        if (auto text = label.texts.find(j); text != label.texts.end()) {
            // The label is taken by non-const reference, so writing its records also cleans each
            // caption in the label itself.
            text->second.caption = storage::trimBlanks(storage::filterRecordText(text->second.caption));
            records.push_back(textRecord(label, text->second));
        }
        if (auto picture = label.pictures.find(j); picture != label.pictures.end()) {
            records.push_back(pictureRecord(label, picture->second));
        }
    }
    return records;
}

bool applyRecords(const std::vector<LayoutRecord>& records, Label& label, bool isPreview,
                  const PictureLookup& pictures) {
    int textCount = 0;
    int pictureCount = 0;
    // Items are numbered by their order among records of their kind, not by their old sub-index:
    // three text records fill texts 1, 2 and 3. Items already at those numbers are overwritten
    // field by field, items above them stay, and records of any other type are ignored.
    for (const auto& r : records) {
        if (r[2] == kLabelRecordType) {
            auto read = readLabelRecord(r, label, isPreview);
            // Only a label record can fail; the label takes the new values only from a fully read
            // copy.
            if (!read) return false;
            label = std::move(*read);
        } else if (r[2] == kTextRecordType) {
            // A label owns at most 50 items of each kind; records past them are dropped.
            if (++textCount > kMaxItemIndex) continue;
            readTextRecord(r, label.texts[textCount]);
        } else if (r[2] == kPictureRecordType) {
            if (++pictureCount > kMaxItemIndex) continue;
            readPictureRecord(r, label.pictures[pictureCount], pictures);
        }
    }
    return true;
}

}  // namespace kestrin::document
