/*
 * Checks a print plan before it is sent. scanTasks groups plan entries whose labels print alike,
 * with alike neighbours, at the same dot phase, so that each distinct scene is read only once.
 * checkPlan hands each scene to the reader; when the label's data is not among the texts read,
 * likelyFault picks a reason from the geometry, and every number of the task is reported.
 * stockFailures, labelsWithCutItems and the message builders feed the window's warnings, and
 * mayPrint joins the checks into one question.
 */
#include "print/scan_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/utf8.h"
#include "document/record_fields.h"
#include "engine/barcode_drawing.h"
#include "print/dot_report.h"

namespace kestrin::print {
namespace {

// An 8 pt font is 160 twips tall.
constexpr int kTwipsPerPoint = 20;

Fixed4 right(const Rect& r) { return r.x + r.width; }
Fixed4 bottom(const Rect& r) { return r.y + r.height; }

bool overlap(const Rect& a, const Rect& b) {
    // The tests are strict, so rectangles that only share an edge do not overlap: one at x 0 of
    // width 100 and one at x 100 stay apart.
    return a.x < right(b) && b.x < right(a) && a.y < bottom(b) && b.y < bottom(a);
}

// Only the width grows, on both sides, since the blank the bars need lies left and right of them.
Rect widened(const Rect& r, Fixed4 by) { return {r.x - by, r.y, r.width + by + by, r.height}; }

Rect labelRect(const PlacedLabel& p) { return {p.left, p.top, p.label->width, p.label->height}; }

Rect unite(const Rect& a, const Rect& b) {
    const Fixed4 x = std::min(a.x, b.x);
    const Fixed4 y = std::min(a.y, b.y);
    return {x, y, std::max(right(a), right(b)) - x, std::max(bottom(a), bottom(b)) - y};
}

Rect barsOf(const PlacedLabel& p, Fixed4 resolution) {
    return engine::layOutPrintedBars(*p.label, resolution, p.left, p.top).extent();
}

Fixed4 quietZone(const document::Label& label, Fixed4 resolution) {
    // Module count and width are multiplied as 64-bit before scaling by the resolution.
    return resolution * (std::int64_t{kMinQuietModules} * engine::effectiveModuleWidth(label));
}

// A text item's box without measuring it: no character is wider than the font is tall.
Rect textBox(const document::Label& label, const document::TextItem& t, int left, int top) {
    // A 10 pt caption of 4 characters gives em 200 and a box of 800 by 300 twips, larger than any
    // real rendering.
    const auto em = static_cast<int>(t.font.sizePoints * kTwipsPerPoint);
    const auto characters = static_cast<int>(utf8::length(document::printedCaption(label, t)));
    return {left + t.left, top + t.top, em * characters, em * 3 / 2};
}

// The item boxes of a label that print something.
std::vector<Rect> itemBoxes(const PlacedLabel& p) {
    std::vector<Rect> boxes;
    for (const auto& [j, t] : p.label->texts) boxes.push_back(textBox(*p.label, t, p.left, p.top));
    for (const auto& [j, pic] : p.label->pictures) {
        if (!pic.path.empty()) boxes.push_back({p.left + pic.left, p.top + pic.top, pic.width, pic.height});
    }
    return boxes;
}

// Everywhere a label may put ink: its rectangle (its items are cut at its edge), and its bars
// with the readable characters below (centred ones may reach a little past the bars).
Rect inkBounds(const PlacedLabel& p, Fixed4 resolution) {
    Rect ink = labelRect(p);
    // A label without data adds only its rectangle.
    if (!p.label->data.empty()) {
        const Rect bars = barsOf(p, resolution);
        const auto em = static_cast<int>(p.label->font.sizePoints * kTwipsPerPoint);
        // One em is added on each side of the bars, and below them the text gap plus two em for
        // the readable characters.
        ink = unite(ink, {bars.x - em, bars.y, bars.width + em + em, bars.height + engine::kTextGap + em * 2});
    }
    return ink;
}

// Where a scanner's line runs: across the label and the blank beside it, anywhere along the
// bars' height that lies on the label. Nothing above or below the bars changes what it reads.
Rect scanArea(const PlacedLabel& p, Fixed4 resolution) {
    const Rect label = labelRect(p);
    const Rect bars = barsOf(p, resolution);
    const Fixed4 qz = quietZone(*p.label, resolution);
    // The band runs from a quiet zone left of the label's edge to one right of it, each end
    // snapped to the dot grid.
    const Fixed4 x = engine::snapToDots(label.x - qz, resolution);
    const Fixed4 top = std::max(bars.y, label.y);
    // The band is where the bars and the label overlap vertically; when they miss each other, the
    // height is clamped to 0 and not made negative.
    const Fixed4 height = std::max(Fixed4(0), std::min(bottom(bars), bottom(label)) - top);
    return {x, top, engine::snapToDots(right(label) + qz, resolution) - x, height};
}

// Whether two labels print the same picture: all but where they stand and what they are called.
bool printsAlike(const document::Label& a, const document::Label& b) {
    if (&a == &b) return true;
    // Only the barcode part, the size, background, frame and items are compared; the label's place
    // and name play no part.
    return static_cast<const engine::Barcode&>(a) == static_cast<const engine::Barcode&>(b) && a.width == b.width &&
           a.height == b.height && a.background == b.background && a.frame == b.frame && a.texts == b.texts &&
           a.pictures == b.pictures;
}

// Where a coordinate falls between two dots: bars snap to the dot grid, so labels a fraction of
// a dot apart can print their bars differently.
std::int64_t dotPhase(int v, Fixed4 resolution) {
    // C++ % keeps the sign of the dividend, so a negative coordinate gives a negative remainder;
    // the next line moves it into 0 to resolution, so that a raw value of -1 matches resolution -
    // 1.
    const std::int64_t r = Fixed4(v).raw() % resolution.raw();
    return r < 0 ? r + resolution.raw() : r;
}

bool sameScene(const PrintPlan& plan, const ScanTask& a, const ScanTask& b, Fixed4 resolution) {
    const PlacedLabel& pa = plan[a.placed];
    const PlacedLabel& pb = plan[b.placed];
    // The scene lists must have the same length, and the labels must sit at the same phase, since
    // bars land on dots differently otherwise.
    if (a.inScene.size() != b.inScene.size() || dotPhase(pa.left, resolution) != dotPhase(pb.left, resolution) ||
        dotPhase(pa.top, resolution) != dotPhase(pb.top, resolution)) {
        return false;
    }
    for (std::size_t k = 0; k < a.inScene.size(); ++k) {
        const PlacedLabel& na = plan[a.inScene[k]];
        const PlacedLabel& nb = plan[b.inScene[k]];
        const bool selfA = a.inScene[k] == a.placed;
        // Members are compared position by position, because inScene keeps printing order and a
        // later label draws over an earlier one. Each member must play the same role, stand at the
        // same offset from its label and print alike.
        if (selfA != (b.inScene[k] == b.placed) || na.left - pa.left != nb.left - pb.left ||
            na.top - pa.top != nb.top - pb.top || !printsAlike(*na.label, *nb.label)) {
            return false;
        }
    }
    return true;
}

std::string_view reasonText(ScanFault fault) {
    switch (fault) {
        case ScanFault::PastEdge: return "the bars run past the label's edge";
        case ScanFault::Covered: return "an item of the label covers the bars";
        case ScanFault::QuietZone: return "a neighbouring label eats the blank beside the bars";
        case ScanFault::PastStock: return "the label does not fit on the printer's label stock and is cut off";
        // Unreadable gives an empty reason here, and failureLine then adds nothing.
        case ScanFault::Unreadable: break;
    }
    return {};
}

std::string_view reasonChinese(ScanFault fault) {
    switch (fault) {
        case ScanFault::PastEdge: return "条码超出标签边缘";
        case ScanFault::Covered: return "条码被标签上的文字或图片遮住";
        case ScanFault::QuietZone: return "条码两侧的空白被相邻标签占去";
        case ScanFault::PastStock: return "标签超出印表机的标签纸，印出时会被切掉";
        case ScanFault::Unreadable: break;
    }
    // Unreadable falls through to a general phrase, because namedFailures always prints a reason.
    return "条码无法辨识";
}

// The message names this many labels at most; a long run of copies is summed up.
constexpr std::size_t kMostNamed = 12;

bool pastEdge(const document::Label& label, int left, int top, int width, int height) {
    return left < 0 || top < 0 || left + width > label.width || top + height > label.height;
}

// Items that print nothing (an empty caption, a picture item without a picture) lose nothing.
bool hasCutItem(const document::Label& label, const MeasureText& measure) {
    for (const auto& [j, t] : label.texts) {
        if (t.caption.empty()) continue;
        // The item is copied with its printed caption, so that what is measured is the text as
        // printed, in the item's font.
        document::TextItem printed = t;
        printed.caption = document::printedCaption(label, t);
        const TextSize size = measure(printed);
        if (pastEdge(label, t.left, t.top, size.width, size.height)) return true;
    }
    for (const auto& [j, pic] : label.pictures) {
        if (!pic.path.empty() && pastEdge(label, pic.left, pic.top, pic.width, pic.height)) return true;
    }
    return false;
}

}  // namespace

std::vector<ScanTask> scanTasks(const PrintPlan& plan, Fixed4 resolution) {
    // Labels print into each other only on the same page.
    std::vector<Rect> ink;
    ink.reserve(plan.size());
    // The ink of every entry is computed once, labels without data included, since they can still
    // print into a neighbour's scene.
    for (const PlacedLabel& p : plan) ink.push_back(inkBounds(p, resolution));

    std::vector<ScanTask> tasks;
    std::size_t pageStart = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // Entries of one page are expected to be next to each other: a new page value starts a new
        // run here.
        if (plan[i].page != plan[pageStart].page) pageStart = i;
        const PlacedLabel& p = plan[i];
        if (p.label->data.empty()) continue;
        ScanTask task;
        task.placed = i;
        task.area = scanArea(p, resolution);
        // The scene holds the label itself and every label of its page whose ink reaches the band,
        // in plan order; the loop stops at the first entry of another page.
        for (std::size_t k = pageStart; k < plan.size() && plan[k].page == p.page; ++k) {
            if (k == i || overlap(ink[k], task.area)) task.inScene.push_back(k);
        }
        // Each new task is compared with all the tasks kept so far; a match only adds its number,
        // once, so three copies of label 5 in alike surroundings make one task with numbers {5}.
        const auto same = std::find_if(tasks.begin(), tasks.end(),
                                       [&](const ScanTask& t) { return sameScene(plan, t, task, resolution); });
        if (same == tasks.end()) {
            task.numbers.push_back(p.number);
            tasks.push_back(std::move(task));
        } else if (std::find(same->numbers.begin(), same->numbers.end(), p.number) == same->numbers.end()) {
            same->numbers.push_back(p.number);
        }
    }
    return tasks;
}

ScanScene sceneOf(const PrintPlan& plan, const ScanTask& task) {
    ScanScene scene;
    scene.area = task.area;
    for (const std::size_t k : task.inScene) {
        scene.labels.push_back({plan[k].label.get(), plan[k].left, plan[k].top, k == task.placed});
    }
    return scene;
}

ScanFault likelyFault(const PrintPlan& plan, const ScanTask& task, Fixed4 resolution) {
    const PlacedLabel& p = plan[task.placed];
    const Rect label = labelRect(p);
    const engine::PrintedBars laidOut = engine::layOutPrintedBars(*p.label, resolution, p.left, p.top);
    // The checks run in order and the first that holds wins: bars cut at the edge, then an item on
    // them, then a neighbour in their blank.
    if (!laidOut.within(label)) return ScanFault::PastEdge;
    const Rect bars = laidOut.extent();
    const Rect needed = widened(bars, quietZone(*p.label, resolution));
    const std::vector<Rect> items = itemBoxes(p);
    if (std::any_of(items.begin(), items.end(), [&](const Rect& box) { return overlap(box, needed); })) {
        return ScanFault::Covered;
    }
    for (const std::size_t k : task.inScene) {
        // Neighbours are tested with their whole ink bounds, the same generous box that put them
        // in the scene.
        if (k != task.placed && overlap(inkBounds(plan[k], resolution), needed)) return ScanFault::QuietZone;
    }
    return ScanFault::Unreadable;
}

std::vector<ScanFailure> checkPlan(const PrintPlan& plan, Fixed4 resolution, const ScanReader& read) {
    std::vector<ScanFailure> failures;
    std::set<int> named;
    for (const ScanTask& task : scanTasks(plan, resolution)) {
        const std::string& data = plan[task.placed].label->data;
        const std::vector<std::string> texts = read(sceneOf(plan, task));
        // A scene passes when any text read equals the data exactly; other codes read there do not
        // matter.
        if (std::find(texts.begin(), texts.end(), data) != texts.end()) continue;
        const ScanFault fault = likelyFault(plan, task, resolution);
        for (const int number : task.numbers) {
            // A number found in several failing tasks is reported once, with the fault of the
            // first.
            if (named.insert(number).second) failures.push_back({number, data, fault});
        }
    }
    // Tasks come in the order of their first label; the labels they stand for are put back in
    // the order they first print.
    std::map<int, std::size_t> firstPrinted;
    // emplace leaves an existing key alone, so each number keeps the index where it first prints.
    for (std::size_t i = 0; i < plan.size(); ++i) firstPrinted.emplace(plan[i].number, i);
    std::stable_sort(failures.begin(), failures.end(), [&firstPrinted](const ScanFailure& a, const ScanFailure& b) {
        // Every failure's number came from the plan, so at() always finds it.
        return firstPrinted.at(a.number) < firstPrinted.at(b.number);
    });
    return failures;
}

std::vector<ScanFailure> stockFailures(const PrintPlan& plan, PageSize stock, Point shift) {
    std::vector<ScanFailure> failures;
    std::set<int> named;
    for (const PlacedLabel& placed : plan) {
        const Fixed4 left = shift.x + placed.left;
        const Fixed4 top = shift.y + placed.top;
        // A label fits only when all four edges stay on the stock after the shift: at left 100
        // twips with a shift of -200, its left edge is -100 and it fails.
        const bool fits = left >= Fixed4(0) && top >= Fixed4(0) && left + placed.label->width <= Fixed4(stock.width) &&
                          top + placed.label->height <= Fixed4(stock.height);
        if (!fits && named.insert(placed.number).second) {
            failures.push_back({placed.number, placed.label->data, ScanFault::PastStock});
        }
    }
    return failures;
}

std::string failureLine(const ScanFailure& failure, cli::Language language) {
    const std::string number = std::to_string(failure.number);
    if (language == cli::Language::Chinese) {
        std::string line = "标签 " + number + "（" + failure.data + "）：无法扫描";
        // Unreadable adds no reason in Chinese either.
        if (failure.fault != ScanFault::Unreadable) line += "：" + std::string(reasonChinese(failure.fault));
        return line;
    }
    std::string line = "label " + number + " (" + failure.data + "): does not scan";
    if (const std::string_view reason = reasonText(failure.fault); !reason.empty()) line += ": " + std::string(reason);
    return line;
}

std::vector<int> labelsWithCutItems(const PrintPlan& plan, const MeasureText& measure) {
    std::vector<int> cut;
    std::set<const document::Label*> looked;
    for (const PlacedLabel& p : plan) {
        // Each Label object is measured once, by address; when several numbers share one object,
        // only the number where it first appears is listed.
        if (!looked.insert(p.label.get()).second) continue;
        if (hasCutItem(*p.label, measure) && std::find(cut.begin(), cut.end(), p.number) == cut.end()) {
            cut.push_back(p.number);
        }
    }
    return cut;
}

namespace {

// One line a failing label, up to kMostNamed of them, the rest summed up.
std::string namedFailures(const std::vector<ScanFailure>& failures) {
    std::string text;
    // Up to 12 lines are written and the rest are counted: 15 failures give 12 lines and "另有 3".
    for (std::size_t i = 0; i < failures.size() && i < kMostNamed; ++i) {
        const ScanFailure& f = failures[i];
        text += "\n标签 " + std::to_string(f.number) + "（" + f.data + "）：" + std::string(reasonChinese(f.fault));
    }
    if (failures.size() > kMostNamed) text += "\n……另有 " + std::to_string(failures.size() - kMostNamed) + " 个标签";
    return text;
}

}  // namespace

std::string stockMessage(const std::vector<ScanFailure>& failures) {
    // The message ends with the three ways out, after the named labels.
    return "印表机的标签纸放不下下列标签，没有列印：\n" + namedFailures(failures) +
           "\n\n请改小标签，或在设定里调整印表位移，或在印表机设定里选用合适的标签纸。";
}

std::string failureMessage(const std::vector<ScanFailure>& failures, const std::vector<int>& cut) {
    std::string text;
    if (!failures.empty()) text += "下列标签的条码印出后可能无法扫描：\n" + namedFailures(failures);
    // A blank line separates the two sections only when both are present.
    if (!cut.empty()) text += std::string(text.empty() ? "" : "\n\n") + std::string(kCutItemsHeading) + "\n";
    for (std::size_t i = 0; i < cut.size() && i < kMostNamed; ++i) text += "\n标签 " + std::to_string(cut[i]);
    if (cut.size() > kMostNamed) text += "\n……另有 " + std::to_string(cut.size() - kMostNamed) + " 个标签";
    // The closing line naming both buttons is always added.
    text += "\n\n按【" + std::string(kPrintAnywayCaption) + "】照样列印；按【" + std::string(kGoBackCaption) +
            "】不列印。";
    return text;
}

bool mayPrint(const PrintPlan& plan, Fixed4 resolution, const ScanReader& read, const MeasureText& measure,
              const PrintAnyway& ask) {
    const std::vector<ScanFailure> failures = checkPlan(plan, resolution, read);
    const std::vector<int> cut = labelsWithCutItems(plan, measure);
    // Both checks always run, so the question can name failures and cut items together; ask is
    // called only when one of them finds something.
    return (failures.empty() && cut.empty()) || ask(failureMessage(failures, cut));
}

}  // namespace kestrin::print
