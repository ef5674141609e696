#pragma once
// The import window's grid: 201 rows by 12 columns of texts, of which the user sees rows 0 to
// R-1 and columns 0 to C-1. Every way data comes into the grid (a paste at the current cell, a
// spreadsheet range matched by its headings), the row and column operations, clear all and the
// row checks before saving live here; the window only shows the grid and passes gestures on.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/barcode_records.h"
#include "storage/settings_keys.h"

namespace kestrin {
class Ui;
}

namespace kestrin::importing {

constexpr int kGridRows = 201;
constexpr int kGridColumns = 12;
// R runs from 1 to 150; C from 1 to 7, 4 when the settings name no column count.
constexpr int kMaxRows = 150;
constexpr int kMaxColumns = 7;
constexpr int kDefaultColumns = 4;
// A parsed cell keeps at most 30 characters; a line of more than 12 cells ends the parse.
constexpr std::size_t kCellCharacters = 30;
// A paste never writes past this column or this row.
constexpr int kPasteLastColumn = 4;
constexpr int kPasteLastRow = kMaxRows - 1;

struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell&) const = default;
};

// A grid of texts, all empty at first.
class CellGrid {
public:
    CellGrid() : cells_(kGridRows * kGridColumns) {}
    const std::string& at(int row, int column) const { return cells_[index(row, column)]; }
    std::string& at(int row, int column) { return cells_[index(row, column)]; }
    void clear();
    bool operator==(const CellGrid&) const = default;

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row) * kGridColumns + static_cast<std::size_t>(column);
    }
    std::vector<std::string> cells_;
};

// The lines of clipboard text. Windows programs end lines with CR LF, programs on this system
// with LF alone; either (and a lone CR) ends a line, so a range copied from any of them comes
// apart into its rows. A text ending with a line break has an empty last line.
std::vector<std::string> clipboardLines(std::string_view text);

// `文字转阵列`: lines 0 to lastLine cut at tabs into the conversion grid, each line trimmed of
// spaces first, each cell cut at 30 characters. The parse stops at once where a line reaches
// a thirteenth cell.
struct ParsedText {
    CellGrid cells;
    int highestColumn = 0;
};
ParsedText 文字转阵列(const std::vector<std::string>& lines, int lastLine);

class ImportTable {
public:
    // The column count comes from 标签_数量 (that number + 1, kept within 1 to 7), the
    // captions from 标签A when it holds a readable value.
    ImportTable(int columnCount, const std::optional<storage::ColumnCaptions>& captions);
    ImportTable() : ImportTable(kDefaultColumns, std::nullopt) {}

    const std::string& cell(int row, int column) const { return grid_.at(row, column); }
    void setCell(Cell at, std::string text) { grid_.at(at.row, at.column) = std::move(text); }
    const CellGrid& grid() const { return grid_; }
    int rows() const { return rows_; }        // R
    int columns() const { return columns_; }  // C
    const std::string& caption(int column) const { return captions_[static_cast<std::size_t>(column)]; }

    // R as the row-count handle leaves it: 1 to 150.
    void setRows(int rows);

    // Paste at a cell (the paste menu 贴上). False when the grid was left as it was.
    bool paste(std::string_view clipboard, Cell at, Ui& ui);
    // `记忆汇入`: a spreadsheet range with a heading line; columns go where their heading
    // equals a caption. False when the text was refused.
    bool importSpreadsheet(std::string_view clipboard, Ui& ui);
    // `全选图`: every cell emptied, with a beep; R and the captions stay.
    void clearAll(Ui& ui);

    // Row r moves out; the rows below close up and R shrinks by one (never below 1).
    void deleteRow(int row);
    // A row is a record: its operations take every cell of it along, the cells of columns
    // that are not shown too, so that no pasted cell is left behind with another row's barcode.
    void swapRows(int row, int other);
    void clearRow(int row);
    // Cells (k, c) of the rows in use emptied, or exchanged with column other.
    void clearColumn(int column);
    void swapColumns(int column, int other);

    // After a save: every cell emptied (R stays), or the rows already written taken out.
    void clearGrid();
    void dropWrittenRows(int count);

private:
    void copyParsed(const ParsedText& parsed, Cell at, int lastLine);

    CellGrid grid_;
    int rows_ = 1;
    int columns_ = kDefaultColumns;
    storage::ColumnCaptions captions_;
};

// The row and column operations strip 表格功能窗: what it marks and the entries it offers.
enum class Mark { Row, Column };  // the selection rectangle's "宽" and "高"
enum class Operation { DeleteRow = 1, Clear = 2, MoveUp = 3, MoveDown = 4, MoveLeft = 5, MoveRight = 6 };
// The entries shown for row or column `index`, in the strip's order.
std::vector<Operation> offeredOperations(Mark mark, int index, const ImportTable& table);
// Performs an offered entry; false (nothing done) for one the strip would not show.
bool perform(ImportTable& table, Mark mark, int index, Operation operation);
// The hint line text of an entry under the pointer.
std::string_view operationHint(Mark mark, Operation operation);

// `储存多笔资料`: checks every row in use, cleaning its cells in the grid (the barcode through
// the barcode text filter, the other shown cells through the record-text filter and trimmed),
// then appends one record per row, each whole or not at all, flushed to the disk together.
// The cleaning stays even when a row is refused.
enum class SaveEnd {
    Saved,        // every row written; the grid is empty again, R unchanged
    Refused,      // a row lacks its barcode or its kind: nothing written, the cell is named
    WriteFailed,  // a row could not be written (the user has been told); rows written before it
                  // have left the grid, it and the rows after it are the grid's rows now
};
struct SaveResult {
    SaveEnd end = SaveEnd::Saved;
    Cell refused;      // the cell to mark when refused
    int written = 0;   // rows appended to the file
    bool operator==(const SaveResult&) const = default;
};
SaveResult saveRows(ImportTable& table, storage::BarcodeRecordsFile& file, Ui& ui);

// The record of row r: cells 0 to 6. Cells of columns that are not shown reach the file only
// through a paste; they pass the record-text filter too, so that no pasted quote, comma or star
// can break a record line.
storage::BarcodeColumns recordOf(const ImportTable& table, int row);

}  // namespace kestrin::importing
