#pragma once
// Label sheets bought by maker and product code (Avery L7160: 21 labels of 63.5 × 38.1 mm on A4),
// as a catalogue of templates in the format of the glabels template files. The files themselves
// are read in the platform layer; this is what they hold and what the program makes of it: the
// sheet's paper and the place and size of every label on it, in twips.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/page_size.h"

namespace kestrin {

// The catalogue writes a length as a number with an optional unit: "181.4" (points), "63.5mm",
// "0.0625in", "2cm", "1pc", "9pt". Nothing for text that is not such a length.
std::optional<double> catalogueLength(std::string_view text);
// Points to whole twips (20 a point), rounded to nearest, halves away from zero.
int pointsToTwips(double points);

// Only rectangles are laid out; the other shapes are listed so that a user searching for them
// learns they are not supported rather than getting rectangles in their place.
enum class StockShape { None, Rectangle, Round, Ellipse, Cd };

// A grid of labels: nx × ny, the first at (x0, y0), the next across dx and down dy. Points.
struct StockLayout {
    int nx = 0;
    int ny = 0;
    double x0 = 0, y0 = 0, dx = 0, dy = 0;
};

// One template as the catalogue states it; lengths in points.
struct StockTemplate {
    std::string brand;
    std::string part;
    std::string description;
    std::string paperId;  // "A4", "US-Letter", ... or "Other" with the size given here
    double paperWidth = 0;
    double paperHeight = 0;
    StockShape shape = StockShape::None;
    double labelWidth = 0;
    double labelHeight = 0;
    double round = 0;  // corner radius
    std::vector<StockLayout> layouts;
    std::string equiv;  // the part of the same brand whose sheet this one is
};

// A label's rectangle on the sheet, twips from the sheet's top-left corner.
struct StockLabel {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const StockLabel&) const = default;
};

// Why a template cannot be laid out; "" when it can.
std::string unsupportedReason(const StockTemplate& sheet);
// The sheet's paper in twips.
PageSize stockPaper(const StockTemplate& sheet);
// Every label of the sheet, layout after layout, each row by row from the top left.
std::vector<StockLabel> stockLabels(const StockTemplate& sheet);
// "Avery L7160  63.5 × 38.1 mm  3 × 7  A4  Mailing labels", or with the reason it is not supported.
std::string stockSummary(const StockTemplate& sheet);

class LabelStockCatalogue {
public:
    // A paper size the templates name by id; lengths in points.
    void addPaper(const std::string& id, double width, double height);
    // A template read later replaces one of the same brand and part read before: the user's own
    // folders are read after the installed catalogue.
    void add(StockTemplate sheet);
    // Copies each equivalent's sheet into the templates that name it and gives templates their
    // paper's size. Call once everything is read.
    void resolve();

    std::size_t size() const { return templates_.size(); }
    // Brand and part compared without regard to case.
    const StockTemplate* find(std::string_view brand, std::string_view part) const;
    // Templates whose "brand part" holds every word of the query, without regard to case, sorted
    // by brand and part; all of them for an empty query.
    std::vector<const StockTemplate*> search(std::string_view query, std::size_t most = 200) const;

private:
    static std::string keyOf(std::string_view brand, std::string_view part);
    const StockTemplate* sheetOf(const StockTemplate& sheet) const;

    std::map<std::string, StockTemplate> templates_;  // by keyOf, so sorted by brand and part
    std::map<std::string, std::pair<double, double>> papers_;
};

}  // namespace kestrin
