/*
 * Turns label sheets described in points into twip rectangles and short descriptions.
 * LabelStockCatalogue gathers papers and sheets through addPaper() and add(), keyed by upper-cased
 * brand and part. resolve() then replaces each sheet that names an equivalent with that
 * equivalent's layout and fills in paper sizes; lookups made before it runs see sheets as added.
 * find() and search() fetch sheets by key. stockLabels() and stockSummary() consult
 * unsupportedReason() before turning a sheet into label places or a one-line text.
 */
#include "common/label_stock_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/utf8.h"

namespace kestrin {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;
// A twip is a twentieth of a point, so one inch is 1440 twips.
constexpr int kTwipsPerPoint = 20;
// An equiv naming an equiv naming ... is followed this far; a loop in the files ends here.
constexpr int kMostEquivSteps = 8;

// A unit suffix and how many points one of it holds; one mm is 72/25.4, about 2.835 points.
struct Unit {
    std::string_view name;
    double points;
};
constexpr Unit kUnits[] = {
    {"pt", 1.0},
    {"in", kPointsPerInch},
    {"mm", kPointsPerInch / kMillimetresPerInch},
    {"cm", 10 * kPointsPerInch / kMillimetresPerInch},
    {"pc", 12.0},
};

// Strips spaces only, so a tab next to the number makes catalogueLength() fail.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string millimetres(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", points * kMillimetresPerInch / kPointsPerInch);
    return text;
}

// default covers every shape other than the three named ones.
const char* shapeName(StockShape shape) {
    switch (shape) {
        case StockShape::Round: return "round labels";
        case StockShape::Ellipse: return "oval labels";
        case StockShape::Cd: return "CD labels";
        default: return "labels of no shape";
    }
}

}  // namespace

std::optional<double> catalogueLength(std::string_view text) {
    text = trimmed(text);
    double scale = 1.0;
    for (const Unit& unit : kUnits) {
        // The size test keeps a bare "mm" from being stripped to nothing, so it fails to parse
        // instead of reading as zero.
        if (text.size() > unit.name.size() && text.ends_with(unit.name)) {
            text.remove_suffix(unit.name.size());
            scale = unit.points;
            break;
        }
    }
    text = trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole remaining text must be the number, so "12abc", an empty text, "inf" and "nan" all
    // give no length.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value * scale;
}

// Rounds halves away from zero: 595.2756 points become 11905.51 twips, which rounds to 11906.
int pointsToTwips(double points) { return static_cast<int>(std::lround(points * kTwipsPerPoint)); }

// Returns an empty text for a sheet that can be laid out. The checks run on shape, then paper,
// then labels, so only the first problem is named.
std::string unsupportedReason(const StockTemplate& sheet) {
    if (sheet.shape != StockShape::Rectangle) return std::string("not supported: ") + shapeName(sheet.shape);
    if (sheet.paperWidth <= 0 || sheet.paperHeight <= 0) return "not supported: paper size \"" + sheet.paperId + "\" unknown";
    if (sheet.labelWidth <= 0 || sheet.labelHeight <= 0 || sheet.layouts.empty()) return "not supported: no labels laid out";
    return {};
}

PageSize stockPaper(const StockTemplate& sheet) {
    return {pointsToTwips(sheet.paperWidth), pointsToTwips(sheet.paperHeight)};
}

std::vector<StockLabel> stockLabels(const StockTemplate& sheet) {
    std::vector<StockLabel> labels;
    // An unsupported sheet yields no labels at all, never a partial list.
    if (!unsupportedReason(sheet).empty()) return labels;
    const int width = pointsToTwips(sheet.labelWidth);
    const int height = pointsToTwips(sheet.labelHeight);
    for (const StockLayout& layout : sheet.layouts) {
        // Each place is rounded from the catalogue's own numbers, so rounding never adds up
        // across a row.
        for (int y = 0; y < layout.ny; ++y) {
            for (int x = 0; x < layout.nx; ++x) {
                labels.push_back({pointsToTwips(layout.x0 + x * layout.dx), pointsToTwips(layout.y0 + y * layout.dy), width, height});
            }
        }
    }
    return labels;
}

// Example: brand B, part P, 72 × 36 point labels, layouts of 3 × 7 and 1 × 1 on paper A4 give "B P
// 25.4 × 12.7 mm  22 × A4".
std::string stockSummary(const StockTemplate& sheet) {
    std::string text = sheet.brand + " " + sheet.part;
    if (const std::string reason = unsupportedReason(sheet); !reason.empty()) return text + "  (" + reason + ")";
    int count = 0;
    for (const StockLayout& layout : sheet.layouts) count += layout.nx * layout.ny;
    text += "  " + millimetres(sheet.labelWidth) + " × " + millimetres(sheet.labelHeight) + " mm";
    text += "  " + std::to_string(count) + " × ";
    text += sheet.paperId == "Other" ? millimetres(sheet.paperWidth) + " × " + millimetres(sheet.paperHeight) + " mm" : sheet.paperId;
    if (!sheet.description.empty()) text += "  " + sheet.description;
    return text;
}

// A second paper with the same id replaces the first.
void LabelStockCatalogue::addPaper(const std::string& id, double width, double height) { papers_[id] = {width, height}; }

void LabelStockCatalogue::add(StockTemplate sheet) {
    std::string key = keyOf(sheet.brand, sheet.part);
    templates_.insert_or_assign(std::move(key), std::move(sheet));
}

// Only ASCII letters are folded; search() matches words against this whole joined key.
std::string LabelStockCatalogue::keyOf(std::string_view brand, std::string_view part) {
    return utf8::asciiUpper(brand) + " " + utf8::asciiUpper(part);
}

// Follows equiv links within the sheet's own brand. Returns null when a link names no sheet or
// when more than kMostEquivSteps links are needed, which ends a loop such as A to B to A.
const StockTemplate* LabelStockCatalogue::sheetOf(const StockTemplate& sheet) const {
    const StockTemplate* at = &sheet;
    for (int step = 0; step < kMostEquivSteps && !at->equiv.empty(); ++step) {
        const auto found = templates_.find(keyOf(at->brand, at->equiv));
        if (found == templates_.end()) return nullptr;
        at = &found->second;
    }
    return at->equiv.empty() ? at : nullptr;
}

void LabelStockCatalogue::resolve() {
    // Equivalents are resolved against the templates as read, before any is changed.
    std::map<std::string, StockTemplate> resolved = templates_;
    for (auto& [key, sheet] : resolved) {
        if (sheet.equiv.empty()) continue;
        if (const StockTemplate* same = sheetOf(templates_.at(key))) {
            // The copy takes every field of the target but keeps the sheet's own brand, part and
            // equiv, and its description when it has one. Sheets whose chain fails keep their
            // fields as read.
            StockTemplate copy = *same;
            copy.brand = sheet.brand;
            copy.part = sheet.part;
            if (!sheet.description.empty()) copy.description = sheet.description;
            copy.equiv = sheet.equiv;
            sheet = std::move(copy);
        }
    }
    // Papers are filled after equivalents, so an id taken from an equivalent gets that paper's
    // size. "Other" and unknown ids keep the sizes the sheet carries.
    for (auto& [key, sheet] : resolved) {
        const auto paper = papers_.find(sheet.paperId);
        if (sheet.paperId != "Other" && paper != papers_.end()) {
            sheet.paperWidth = paper->second.first;
            sheet.paperHeight = paper->second.second;
        }
    }
    templates_ = std::move(resolved);
}

// The pointer is valid until resolve() replaces the whole map.
const StockTemplate* LabelStockCatalogue::find(std::string_view brand, std::string_view part) const {
    const auto found = templates_.find(keyOf(brand, part));
    return found == templates_.end() ? nullptr : &found->second;
}

// Keeps sheets whose key contains every space-separated word, so an empty query matches all.
// Results follow key order and stop at most.
std::vector<const StockTemplate*> LabelStockCatalogue::search(std::string_view query, std::size_t most) const {
    std::vector<std::string> words;
    const std::string upper = utf8::asciiUpper(query);
    for (std::size_t at = 0; at < upper.size();) {
        const std::size_t end = std::min(upper.find(' ', at), upper.size());
        if (end > at) words.push_back(upper.substr(at, end - at));
        at = end + 1;
    }
    std::vector<const StockTemplate*> found;
    for (const auto& entry : templates_) {
        if (found.size() >= most) break;
        const std::string& key = entry.first;
        const bool all = std::all_of(words.begin(), words.end(), [&key](const std::string& w) { return key.find(w) != std::string::npos; });
        if (all) found.push_back(&entry.second);
    }
    return found;
}

}  // namespace kestrin
