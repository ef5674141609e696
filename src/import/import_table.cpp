#include "import/import_table.h"

#include <algorithm>
#include <span>
#include <utility>

#include "common/ui.h"
#include "common/utf8.h"
#include "engine/code39.h"
#include "storage/record_text.h"

namespace kestrin::importing {
namespace {

using storage::trimBlanks;

constexpr std::string_view kErrorTitle = "错误提示";
constexpr std::string_view kTooManyTitle = "过量提示";

bool blank(std::string_view line) { return trimBlanks(line).empty(); }

// The index of the last line to take: a copied range ends with a line break, whose empty last
// line is no row.
int lastLineOf(const std::vector<std::string>& lines) {
    int last = static_cast<int>(lines.size()) - 1;
    if (last >= 0 && blank(lines[static_cast<std::size_t>(last)])) --last;
    return last;
}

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

}  // namespace

void CellGrid::clear() {
    for (std::string& text : cells_) text.clear();
}

std::vector<std::string> clipboardLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    lines.push_back(std::move(line));
    return lines;
}

ParsedText 文字转阵列(const std::vector<std::string>& lines, int lastLine) {
    ParsedText parsed;
    const int last = std::min(lastLine, std::min(static_cast<int>(lines.size()), kGridRows) - 1);
    for (int r = 0; r <= last; ++r) {
        int c = 0;
        std::size_t held = 0;  // characters of cell (r, c)
        for (const std::string& ch : utf8::characters(trimBlanks(lines[static_cast<std::size_t>(r)]))) {
            if (ch == "\t") {
                ++c;
                held = 0;
                parsed.highestColumn = std::max(parsed.highestColumn, c);
                if (parsed.highestColumn >= kGridColumns) return parsed;
                continue;
            }
            if (held < kCellCharacters) {
                parsed.cells.at(r, c) += ch;
                ++held;
            }
        }
    }
    return parsed;
}

ImportTable::ImportTable(int columnCount, const std::optional<storage::ColumnCaptions>& captions)
    : columns_(std::clamp(columnCount, 1, kMaxColumns)),
      captions_{"条码", "种类", "名称", "自订", "自订", "自订", "自订"} {
    if (captions) captions_ = *captions;
}

void ImportTable::setRows(int rows) { rows_ = std::clamp(rows, 1, kMaxRows); }

bool ImportTable::paste(std::string_view clipboard, Cell at, Ui& ui) {
    const std::vector<std::string> lines = clipboardLines(clipboard);
    if (lines.empty()) return false;
    int lastLine = lastLineOf(lines);
    if (lastLine < 0) {
        ui.message(MessageIcon::Critical, kErrorTitle, "汇入的资料太少，请多复制几行后进行贴上");
        return false;
    }
    if (lastLine > kPasteLastRow) {
        lastLine = kPasteLastRow;
        ui.message(MessageIcon::Information, kTooManyTitle, "抱歉! 汇入数量一次只能汇入 150 笔，若资料过多请分次进行");
    }
    const ParsedText parsed = 文字转阵列(lines, lastLine);
    copyParsed(parsed, at, lastLine);
    return true;
}

void ImportTable::copyParsed(const ParsedText& parsed, Cell at, int lastLine) {
    const int lastRow = std::min(at.row + lastLine, kPasteLastRow);
    const int lastColumn = std::min(at.column + parsed.highestColumn, kPasteLastColumn);
    for (int r = at.row; r <= lastRow; ++r) {
        for (int c = at.column; c <= lastColumn; ++c) {
            grid_.at(r, c) = trimBlanks(parsed.cells.at(r - at.row, c - at.column));
        }
    }
}

bool ImportTable::importSpreadsheet(std::string_view clipboard, Ui& ui) {
    const std::vector<std::string> lines = clipboardLines(clipboard);
    if (lines.size() < 2) {
        ui.message(MessageIcon::Critical, kErrorTitle, "EXCEL 汇入资料太少，无法进行，请多复制几行后进行汇入");
        return false;
    }
    if (trimBlanks(lines.front()).find('\t') == std::string::npos) {
        ui.message(MessageIcon::Critical, kErrorTitle,
                   "复制 内的资料并非 EXCEL 格式，请重新复制，EXCEL 表中要汇入的资料");
        return false;
    }
    int lastLine = lastLineOf(lines);
    if (lastLine > kMaxRows) {
        lastLine = kMaxRows;
        ui.message(MessageIcon::Information, kTooManyTitle, "抱歉! 转入数量一次只能转入 150 笔，若资料过多请分次进行");
    }
    const ParsedText parsed = 文字转阵列(lines, lastLine);
    grid_.clear();
    // Data line d (1..lastLine) becomes row d-1 of every column whose caption is its heading.
    for (int w = 0; w <= columns_; ++w) {
        const std::string heading = trimBlanks(parsed.cells.at(0, w));
        for (int i = 0; i < columns_; ++i) {
            if (caption(i) != heading) continue;
            for (int d = 1; d <= lastLine; ++d) grid_.at(d - 1, i) = parsed.cells.at(d, w);
        }
    }
    // One row per data line; a single data line still shows a second, empty row.
    setRows(lastLine > 1 ? lastLine : lastLine + 1);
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
    for (int c = 0; c < static_cast<int>(record.size()); ++c) {
        const std::string& text = table.cell(row, c);
        record[static_cast<std::size_t>(c)] = c < table.columns() ? text : storage::filterRecordText(text);
    }
    return record;
}

namespace {

// Cleans row r in the grid; the cell that refuses the row, if any.
std::optional<Cell> checkRow(ImportTable& table, int r, Ui& ui) {
    table.setCell({r, 0}, engine::过滤条码文字(table.cell(r, 0), ui));
    for (int c = 1; c < table.columns(); ++c) {
        table.setCell({r, c}, trimBlanks(storage::filterRecordText(table.cell(r, c))));
    }
    const std::string row = std::to_string(r + 1);
    if (table.cell(r, 0).empty()) {
        ui.message(MessageIcon::Warning, kErrorTitle, "表格中的：第" + row + "笔【条码必须输入】");
        return Cell{r, 0};
    }
    if (trimBlanks(recordOf(table, r)[1]).empty()) {
        ui.message(MessageIcon::Warning, kErrorTitle, "表格中的：第" + row + "笔【" + table.caption(1) + "必须输入】");
        return Cell{r, 1};
    }
    return std::nullopt;
}

}  // namespace

SaveResult saveRows(ImportTable& table, storage::BarcodeRecordsFile& file, Ui& ui) {
    for (int r = 0; r < table.rows(); ++r) {
        if (auto refused = checkRow(table, r, ui)) return {SaveEnd::Refused, *refused, 0};
    }
    std::vector<storage::BarcodeColumns> records;
    for (int r = 0; r < table.rows(); ++r) records.push_back(recordOf(table, r));
    const int written = static_cast<int>(file.appendEach(records));
    if (written == table.rows()) {
        table.clearGrid();
        return {SaveEnd::Saved, {}, written};
    }
    // The file said why it stopped; the user also learns that the rows before it are saved, so
    // that saving again does not store them twice.
    table.dropWrittenRows(written);
    if (written > 0) {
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
