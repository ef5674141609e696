#include "import/import_table.h"

#include <algorithm>
#include <span>
#include <utility>

#include "common/ui.h"
#include "common/utf8.h"
#include "engine/code39.h"
#include "storage/codepage.h"
#include "storage/record_text.h"

namespace kestrin::importing {
namespace {

using storage::trimBlanks;

constexpr std::string_view kErrorTitle = "错误提示";
constexpr std::string_view kTooManyTitle = "过量提示";
constexpr std::string_view kChangesTitle = "修改提示";
// The rows of a paste: the lines of a clipboard text past these are never read.
constexpr int kPasteLines = kMaxRows;

bool lineBreak(char c) { return c == '\r' || c == '\n'; }

void moveRow(CellGrid& grid, int from, int to) {
    for (int k = 0; k < kGridColumns; ++k) grid.at(to, k) = std::move(grid.at(from, k));
}

void emptyRow(CellGrid& grid, int row) {
    for (int k = 0; k < kGridColumns; ++k) grid.at(row, k).clear();
}

// Rows from..R-1 move up to row 0 and the rows they leave are emptied; R shrinks by `from`.
void dropLeadingRows(CellGrid& grid, int& rows, int from) {
    for (int r = from; r < rows; ++r) moveRow(grid, r, r - from);
    for (int r = std::max(rows - from, 0); r < rows; ++r) emptyRow(grid, r);
    rows = std::max(rows - from, 1);
}

// Collects a cell's bytes: blanks before the value are dropped, and bytes past what 31
// characters can take are only noted, so that a cell of any size costs a few bytes.
class CellCollector {
public:
    explicit CellCollector(ClipboardCell* into) : cell_(into) {}
    void add(char c) {
        if (c == ' ' && cell_->text.empty()) return;
        if (cell_->text.size() < kHeldBytes) cell_->text += c;
        else if (c != ' ') cell_->cut = true;
    }
    // A line break or a tab inside a quoted value: one blank in its place.
    void addBlankFor() {
        cell_->lineBreak = true;
        add(' ');
    }
    // Once a byte has been dropped nothing further can change the cell.
    bool full() const { return cell_->cut; }
    void finish() {
        std::string text = trimBlanks(cell_->text);
        if (utf8::length(text) > storage::kValueLimit) {
            text = trimBlanks(utf8::left(text, storage::kValueLimit));
            cell_->cut = true;
        }
        cell_->text = std::move(text);
    }

private:
    // A character is at most four bytes: this many hold more than 30 of them whenever the
    // value has more, so that the cut is seen.
    static constexpr std::size_t kHeldBytes = 4 * (storage::kValueLimit + 1);
    ClipboardCell* cell_;
};

// The length of the line break at `at` (CR LF is one), 0 when there is none.
std::size_t lineBreakAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || !lineBreak(text[at])) return 0;
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

}  // namespace

void CellGrid::clear() {
    for (std::string& text : cells_) text.clear();
}

bool ClipboardReader::atEnd() const {
    return text_.find_first_not_of(' ', at_) == std::string_view::npos;
}

ClipboardRow ClipboardReader::next(std::size_t keep) {
    ClipboardRow row;
    while (true) {
        ClipboardCell cell;
        readCell(row.width < keep ? &cell : nullptr);
        if (row.width < keep) row.cells.push_back(std::move(cell));
        ++row.width;
        if (at_ >= text_.size()) return row;
        if (text_[at_] == '\t') {
            ++at_;
            continue;
        }
        at_ += lineBreakAt(text_, at_);
        row.endedByLineBreak = true;
        return row;
    }
}

void ClipboardReader::readCell(ClipboardCell* into) {
    if (at_ < text_.size() && text_[at_] == '"' && !quotesUnbalanced_ && readQuoted(into)) return;
    const std::size_t end = std::min(text_.find_first_of("\t\r\n", at_), text_.size());
    if (into) {
        CellCollector collect(into);
        for (std::size_t i = at_; i < end && !collect.full(); ++i) collect.add(text_[i]);
        collect.finish();
    }
    at_ = end;
}

// A quoted value counts only when its closing quote stands right before a tab, a line break
// or the end; otherwise the cell is plain text that happens to start with a quote (a
// spreadsheet quotes only values that hold tabs or line breaks). False leaves at_ unmoved.
bool ClipboardReader::readQuoted(ClipboardCell* into) {
    std::size_t end = at_ + 1;
    while (true) {
        end = text_.find('"', end);
        if (end == std::string_view::npos) {
            quotesUnbalanced_ = true;
            return false;
        }
        if (end + 1 < text_.size() && text_[end + 1] == '"') {
            end += 2;
            continue;
        }
        break;
    }
    const std::size_t after = end + 1;
    if (after < text_.size() && text_[after] != '\t' && !lineBreak(text_[after])) return false;
    if (into) {
        CellCollector collect(into);
        for (std::size_t i = at_ + 1; i < end && !collect.full(); ++i) {
            if (const std::size_t breakLength = lineBreakAt(text_, i)) {
                collect.addBlankFor();
                i += breakLength - 1;
            } else if (text_[i] == '\t') {
                collect.addBlankFor();
            } else {
                collect.add(text_[i]);
                if (text_[i] == '"') ++i;  // the second of a doubled quote
            }
        }
        collect.finish();
    }
    at_ = after;
    return true;
}

ImportTable::ImportTable(int columnCount, const std::optional<storage::ColumnCaptions>& captions)
    : columns_(std::clamp(columnCount, 1, kMaxColumns)),
      captions_{"条码", "种类", "名称", "自订", "自订", "自订", "自订"} {
    if (captions) captions_ = *captions;
}

void ImportTable::setRows(int rows) { rows_ = std::clamp(rows, 1, kMaxRows); }

namespace {

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](std::size_t i) -> char32_t {
        const char32_t a = static_cast<unsigned char>(bytes[i]);
        const char32_t b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    constexpr char32_t kReplacement = 0xFFFD;
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t code = unit(i);
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = kReplacement;
        }
        out += utf8::encode(code);
    }
    return out;
}

}  // namespace

std::string textOfLibreOfficeFlavour(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return utf16ToUtf8(bytes.substr(2), true);
    if (bytes.find('\0') == std::string_view::npos) return std::string(bytes);
    return utf16ToUtf8(bytes, false);
}

namespace {

// The rows of a paste, each with the cells from the current column on. Lines past the 150th
// are not read; `more` tells whether there were any.
struct PastedRows {
    std::vector<ClipboardRow> rows;
    std::size_t width = 0;  // the widest line's cells
    bool more = false;
};

PastedRows readPastedRows(ClipboardReader& reader, std::size_t keep) {
    PastedRows pasted;
    while (!reader.atEnd() && static_cast<int>(pasted.rows.size()) < kPasteLines) {
        pasted.rows.push_back(reader.next(keep));
        pasted.width = std::max(pasted.width, pasted.rows.back().width);
    }
    pasted.more = !reader.atEnd();
    return pasted;
}

}  // namespace

bool ImportTable::paste(std::string_view clipboard, Cell at, Ui& ui) {
    if (clipboard.empty()) return false;
    ClipboardReader reader(clipboard);
    if (reader.atEnd()) {
        ui.message(MessageIcon::Critical, kErrorTitle, "汇入的资料太少，请多复制几行后进行贴上");
        return false;
    }
    const std::size_t room = static_cast<std::size_t>(std::max(kMaxColumns - at.column, 0));
    const PastedRows pasted = readPastedRows(reader, room);
    // Every row of the rectangle is as wide as the widest line: a short line empties the
    // cells it has none for.
    const std::size_t columns = std::min(pasted.width, room);
    const int rows = std::min(static_cast<int>(pasted.rows.size()), kPasteLastRow - at.row + 1);
    const bool gridEndCuts = rows < static_cast<int>(pasted.rows.size());
    if (pasted.more && !gridEndCuts) {
        ui.message(MessageIcon::Information, kTooManyTitle, "抱歉! 汇入数量一次只能汇入 150 笔，若资料过多请分次进行");
    }
    ChangeReport report;
    for (int r = 0; r < rows; ++r) {
        const ClipboardRow& row = pasted.rows[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < columns; ++c) {
            const Cell target{at.row + r, at.column + static_cast<int>(c)};
            takeCell(target, c < row.cells.size() ? row.cells[c] : ClipboardCell{}, report);
        }
    }
    if (gridEndCuts) {
        report.addNote("表格只到第 " + std::to_string(kMaxRows) + " 笔，复制的第 " + std::to_string(rows + 1) +
                       " 行起没有贴上");
    }
    if (pasted.width > room) {
        report.addNote("复制的资料有 " + std::to_string(pasted.width) + " 栏，从第 " + std::to_string(at.column + 1) +
                       " 栏贴上只放得下 " + std::to_string(room) + " 栏，其余没有贴上");
    }
    report.show(*this, ui);
    return true;
}

void ImportTable::takeCell(Cell at, const ClipboardCell& from, ChangeReport& report) {
    const std::size_t limit = storage::valueLimit(at.column);
    std::string& cell = grid_.at(at.row, at.column);
    cell = utf8::length(from.text) > limit ? trimBlanks(utf8::left(from.text, limit)) : from.text;
    if (from.lineBreak) report.add(at, Change::LineBreak);
    if (from.cut || cell.size() < from.text.size()) report.add(at, Change::Cut);
}

namespace {

// Grid column i takes the sheet column whose heading is its caption; a caption that several
// grid columns share takes the headings of that text in their order, the n-th to the n-th.
std::vector<std::optional<std::size_t>> matchHeadings(const ImportTable& table, const ClipboardRow& headings) {
    std::vector<std::optional<std::size_t>> sources(static_cast<std::size_t>(table.columns()));
    std::vector<bool> taken(headings.cells.size(), false);
    for (int i = 0; i < table.columns(); ++i) {
        for (std::size_t w = 0; w < headings.cells.size(); ++w) {
            if (taken[w] || headings.cells[w].text != table.caption(i)) continue;
            taken[w] = true;
            sources[static_cast<std::size_t>(i)] = w;
            break;
        }
    }
    return sources;
}

std::string shownCaptions(const ImportTable& table) {
    std::string text;
    for (int i = 0; i < table.columns(); ++i) {
        if (text.find("【" + table.caption(i) + "】") != std::string::npos) continue;
        text += "【" + table.caption(i) + "】";
    }
    return text;
}

}  // namespace

bool ImportTable::importSpreadsheet(std::string_view clipboard, Ui& ui) {
    ClipboardReader reader(clipboard);
    const ClipboardRow headings = reader.next(kSheetColumns);
    if (!headings.endedByLineBreak) {
        ui.message(MessageIcon::Critical, kErrorTitle, "EXCEL 汇入资料太少，无法进行，请多复制几行后进行汇入");
        return false;
    }
    if (headings.width < 2) {
        ui.message(MessageIcon::Critical, kErrorTitle,
                   "复制 内的资料并非 EXCEL 格式，请重新复制，EXCEL 表中要汇入的资料");
        return false;
    }
    const auto sources = matchHeadings(*this, headings);
    std::size_t keep = 0;
    for (const auto& source : sources) {
        if (source) keep = std::max(keep, *source + 1);
    }
    if (keep == 0) {
        ui.message(MessageIcon::Critical, kErrorTitle,
                   "复制的资料第一行没有表格的栏位标题，请在第一行写上 " + shownCaptions(*this) + " 等标题后重新复制");
        return false;
    }
    std::vector<ClipboardRow> rows;
    while (!reader.atEnd() && static_cast<int>(rows.size()) < kMaxRows) rows.push_back(reader.next(keep));
    if (!reader.atEnd()) {
        ui.message(MessageIcon::Information, kTooManyTitle, "抱歉! 转入数量一次只能转入 150 笔，若资料过多请分次进行");
    }
    grid_.clear();
    ChangeReport report;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!sources[i]) continue;
        for (std::size_t d = 0; d < rows.size(); ++d) {
            const auto& cells = rows[d].cells;
            const std::size_t w = *sources[i];
            takeCell({static_cast<int>(d), static_cast<int>(i)}, w < cells.size() ? cells[w] : ClipboardCell{}, report);
        }
    }
    // One row per data line; a single data line still shows a second, empty row.
    const int lines = static_cast<int>(rows.size());
    setRows(lines > 1 ? lines : lines + 1);
    report.show(*this, ui);
    return true;
}

void ImportTable::clearAll(Ui& ui) {
    grid_.clear();
    ui.beep();
}

void ImportTable::deleteRow(int row) {
    if (rows_ <= 1 || row < 0 || row >= rows_) return;
    for (int r = row; r + 1 < rows_; ++r) moveRow(grid_, r + 1, r);
    emptyRow(grid_, rows_ - 1);
    --rows_;
}

void ImportTable::swapRows(int row, int other) {
    for (int k = 0; k < kGridColumns; ++k) std::swap(grid_.at(row, k), grid_.at(other, k));
}

void ImportTable::clearRow(int row) { emptyRow(grid_, row); }

void ImportTable::clearColumn(int column) {
    for (int r = 0; r < rows_; ++r) grid_.at(r, column).clear();
}

void ImportTable::swapColumns(int column, int other) {
    for (int r = 0; r < rows_; ++r) std::swap(grid_.at(r, column), grid_.at(r, other));
}

std::vector<Operation> offeredOperations(Mark mark, int index, const ImportTable& table) {
    std::vector<Operation> offered;
    if (mark == Mark::Row) {
        if (table.rows() > 1) offered.push_back(Operation::DeleteRow);
        offered.push_back(Operation::Clear);
        if (index >= 1) offered.push_back(Operation::MoveUp);
        if (index < table.rows() - 1) offered.push_back(Operation::MoveDown);
    } else {
        offered.push_back(Operation::Clear);
        if (index >= 1) offered.push_back(Operation::MoveLeft);
        if (index < table.columns() - 1) offered.push_back(Operation::MoveRight);
    }
    return offered;
}

bool perform(ImportTable& table, Mark mark, int index, Operation operation) {
    const auto offered = offeredOperations(mark, index, table);
    if (std::find(offered.begin(), offered.end(), operation) == offered.end()) return false;
    const int limit = mark == Mark::Row ? table.rows() : table.columns();
    if (index < 0 || index >= limit) return false;
    switch (operation) {
        case Operation::DeleteRow: table.deleteRow(index); break;
        case Operation::Clear: mark == Mark::Row ? table.clearRow(index) : table.clearColumn(index); break;
        case Operation::MoveUp: table.swapRows(index, index - 1); break;
        case Operation::MoveDown: table.swapRows(index, index + 1); break;
        case Operation::MoveLeft: table.swapColumns(index, index - 1); break;
        case Operation::MoveRight: table.swapColumns(index, index + 1); break;
    }
    return true;
}

std::string_view operationHint(Mark mark, Operation operation) {
    switch (operation) {
        case Operation::DeleteRow: return "删除 整行资料移除不用";
        case Operation::Clear: return mark == Mark::Row ? "清除 整行资料内容" : "清除 整列资料内容";
        case Operation::MoveUp: return "整行 资料往 (↑) 上移动";
        case Operation::MoveDown: return "整行 资料往 (↓) 下移动";
        case Operation::MoveLeft: return "整行 资料往 (←) 左移动";
        case Operation::MoveRight: return "整行 资料往 (→) 右移动";
    }
    return {};
}

storage::BarcodeColumns recordOf(const ImportTable& table, int row) {
    storage::BarcodeColumns record;
    for (int c = 0; c < static_cast<int>(record.size()); ++c) record[static_cast<std::size_t>(c)] = table.cell(row, c);
    return record;
}

namespace {

std::string_view changeText(Change what) {
    switch (what) {
        case Change::LineBreak: return "换行或定位字元改为空白";
        case Change::Cut: return "超过长度，已截断";
        case Change::RecordMarks: return "去除引号、逗号或★";
        case Change::BarcodeCharacters: return "去除条码不能使用的文字";
        case Change::OutsideGbk: return "含有 GBK 以外的文字（已保留，但有些程式读不出来）";
    }
    return {};
}

// The message names at most this many rows; the rest are counted.
constexpr std::size_t kListedRows = 20;

}  // namespace

std::string ChangeReport::text(const ImportTable& table) const {
    std::vector<int> rows;
    for (const CellChange& change : changes_) {
        if (std::find(rows.begin(), rows.end(), change.cell.row) == rows.end()) rows.push_back(change.cell.row);
    }
    std::sort(rows.begin(), rows.end());
    std::string text = "请注意下列资料：";
    for (std::size_t i = 0; i < rows.size() && i < kListedRows; ++i) {
        // The barcode names the row too: after a save the grid is empty again.
        const std::string& barcode = table.cell(rows[i], 0);
        text += "\n第" + std::to_string(rows[i] + 1) + "笔" + (barcode.empty() ? "" : "（" + barcode + "）") + "：";
        bool first = true;
        for (const CellChange& change : changes_) {
            if (change.cell.row != rows[i]) continue;
            text += (first ? "" : "；") + table.caption(change.cell.column) + " " + std::string(changeText(change.what));
            first = false;
        }
    }
    if (rows.size() > kListedRows) text += "\n……另有 " + std::to_string(rows.size() - kListedRows) + " 笔";
    for (const std::string& note : notes_) text += "\n" + note;
    return text;
}

void ChangeReport::show(const ImportTable& table, Ui& ui) const {
    if (!empty()) ui.message(MessageIcon::Information, kChangesTitle, text(table));
}

namespace {

bool outsideGbk(std::string_view text) {
    for (const std::string& c : utf8::characters(text)) {
        const auto bytes = storage::encodeCp936(c);
        if (bytes && bytes->size() == 4) return true;
    }
    return false;
}

std::string barcodeCharactersOnly(std::string_view text) {
    std::string kept;
    for (const std::string& c : utf8::characters(text)) {
        if (engine::isBarcodeInputCharacter(c)) kept += c;
    }
    return kept;
}

// Cell (r, c) as the file takes it: trimmed, the barcode holding only what Code 39 can, the
// other columns without the characters that would break a record line, each within its
// column's limit. What changed is noted.
void cleanCell(ImportTable& table, Cell at, ChangeReport& report) {
    const std::string& before = table.cell(at.row, at.column);
    std::string text = trimBlanks(before);
    const std::string filtered = trimBlanks(at.column == 0 ? barcodeCharactersOnly(text) : storage::filterRecordText(text));
    if (filtered != text) report.add(at, at.column == 0 ? Change::BarcodeCharacters : Change::RecordMarks);
    text = filtered;
    const std::size_t limit = storage::valueLimit(at.column);
    if (utf8::length(text) > limit) {
        text = trimBlanks(utf8::left(text, limit));
        report.add(at, Change::Cut);
    }
    if (outsideGbk(text)) report.add(at, Change::OutsideGbk);
    table.setCell(at, std::move(text));
}

bool blankRow(const ImportTable& table, int r) {
    for (int c = 0; c < kMaxColumns; ++c) {
        if (!trimBlanks(table.cell(r, c)).empty()) return false;
    }
    return true;
}

// The cell that refuses row r, if any.
std::optional<Cell> refusal(const ImportTable& table, int r, Ui& ui) {
    const std::string row = std::to_string(r + 1);
    if (table.cell(r, 0).empty()) {
        ui.message(MessageIcon::Warning, kErrorTitle, "表格中的：第" + row + "笔【条码必须输入】");
        return Cell{r, 0};
    }
    if (table.cell(r, 1).empty()) {
        ui.message(MessageIcon::Warning, kErrorTitle, "表格中的：第" + row + "笔【" + table.caption(1) + "必须输入】");
        return Cell{r, 1};
    }
    return std::nullopt;
}

}  // namespace

SaveResult saveRows(ImportTable& table, storage::BarcodeRecordsFile& file, Ui& ui) {
    ChangeReport report;
    std::vector<int> filled;  // the rows that hold anything, in order
    for (int r = 0; r < table.rows(); ++r) {
        if (blankRow(table, r)) continue;
        for (int c = 0; c < kMaxColumns; ++c) cleanCell(table, {r, c}, report);
        filled.push_back(r);
        if (table.cell(r, 0).empty() || table.cell(r, 1).empty()) break;
    }
    report.show(table, ui);
    // A grid with nothing in it is refused at its first row, as an empty barcode.
    const int checked = filled.empty() ? 0 : filled.back();
    if (auto refused = refusal(table, checked, ui)) return {SaveEnd::Refused, *refused, 0};
    std::vector<storage::BarcodeColumns> records;
    for (const int r : filled) records.push_back(recordOf(table, r));
    const int written = static_cast<int>(file.appendEach(records));
    if (written == static_cast<int>(records.size())) {
        table.clearGrid();
        return {SaveEnd::Saved, {}, written};
    }
    // The file said why it stopped; the user also learns that the rows before it are saved, so
    // that saving again does not store them twice.
    if (written > 0) {
        table.dropWrittenRows(filled[static_cast<std::size_t>(written) - 1] + 1);
        ui.message(MessageIcon::Information, "存档错误提示",
                   "表格中的前 " + std::to_string(written) + " 笔资料已经储存，其余资料仍保留在表格中");
    }
    return {SaveEnd::WriteFailed, {}, written};
}

void ImportTable::dropWrittenRows(int count) {
    if (count > 0) dropLeadingRows(grid_, rows_, count);
}

void ImportTable::clearGrid() { grid_.clear(); }

}  // namespace kestrin::importing
