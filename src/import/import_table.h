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
// A paste never writes past this row.
constexpr int kPasteLastRow = kMaxRows - 1;
// The widest heading line a spreadsheet import reads (the widest sheet a spreadsheet program
// makes); cells further right are read over.
constexpr std::size_t kSheetColumns = 16384;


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

// One cell of clipboard text: blanks around it dropped, at most 30 characters kept.
struct ClipboardCell {
    std::string text;
    bool cut = false;        // characters past the 30th were dropped
    bool lineBreak = false;  // a line break or a tab inside quotes became a blank
    bool operator==(const ClipboardCell&) const = default;
};
struct ClipboardRow {
    std::vector<ClipboardCell> cells;  // the first cells of the line, as many as were asked for
    std::size_t width = 0;             // how many cells the line has
    bool endedByLineBreak = false;
};

// `文字转阵列`: reads clipboard text row by row as spreadsheet programs write it: cells end
// at tabs, rows at CR LF, LF or a lone CR, and a cell that starts with a double quote is
// quoted: inside it a doubled quote is one quote, and tabs and line breaks belong to the
// value (each becomes one blank: values hold neither, and a tab would split the value again
// when it is copied back to a sheet). Rows are read only when asked for and cells only as far
// as they are kept, so that a clipboard of hundreds of megabytes costs no more than the rows
// the grid takes.
class ClipboardReader {
public:
    explicit ClipboardReader(std::string_view text) : text_(text) {}
    explicit ClipboardReader(std::string&&) = delete;  // the reader keeps a view of the text
    // Nothing but blanks is left: a copied range ends with a line break, and the empty line
    // after it is no row.
    bool atEnd() const;
    // The next row, keeping its first `keep` cells.
    ClipboardRow next(std::size_t keep);

private:
    void readCell(ClipboardCell* into);
    bool readQuoted(ClipboardCell* into);

    std::string_view text_;
    std::size_t at_ = 0;
    // A quote opened and never closed before the end: every quote after it is plain text.
    bool quotesUnbalanced_ = false;
};

// LibreOffice's own flavour of a copied range: it quotes the values that hold tabs or line
// breaks, where its plain text turns those into blanks. On X11 it comes as UTF-16 in the
// machine's byte order (little-endian) without a byte order mark; every row ends with a line
// break, so it always holds a NUL byte. Bytes with no NUL are taken as UTF-8.
inline constexpr std::string_view kLibreOfficeFlavour = "application/x-libreoffice-tsvc";
std::string textOfLibreOfficeFlavour(std::string_view bytes);

// What happened to a value on its way into the grid or the file, for the one message that
// lists the rows concerned.
enum class Change {
    LineBreak,          // a line break or a tab inside it became a blank
    Cut,                // cut at the column's limit
    RecordMarks,        // quotes, commas or stars dropped
    BarcodeCharacters,  // characters Code 39 cannot hold dropped
    OutsideGbk,         // kept, but holds characters code page 936 has no code for
};
struct CellChange {
    Cell cell;
    Change what;
    bool operator==(const CellChange&) const = default;
};

class ImportTable;

class ChangeReport {
public:
    void add(Cell cell, Change what) { changes_.push_back({cell, what}); }
    // A line about the whole paste rather than one row (cells that had no room).
    void addNote(std::string line) { notes_.push_back(std::move(line)); }
    bool empty() const { return changes_.empty() && notes_.empty(); }
    // One line per row, naming the columns by their captions; the notes last.
    std::string text(const ImportTable& table) const;
    // Shows the text in one message when there is anything to tell.
    void show(const ImportTable& table, Ui& ui) const;

private:
    std::vector<CellChange> changes_;
    std::vector<std::string> notes_;
};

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

    // Paste at a cell (the paste menu 贴上): the rectangle from that cell, as far as the seven
    // columns and row 150 reach. False when the grid was left as it was.
    bool paste(std::string_view clipboard, Cell at, Ui& ui);
    // `记忆汇入`: a spreadsheet range with a heading line; columns go where their heading
    // equals a caption, wherever it stands in the line; a caption that several columns share
    // takes the headings of that text in their order. False when the text was refused.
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
    // Cell `at` takes a clipboard cell, cut at its column's limit, noting what changed.
    void takeCell(Cell at, const ClipboardCell& from, ChangeReport& report);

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

// `储存多笔资料`: checks every row in use that holds anything (empty rows are passed over),
// cleaning its cells in the grid: each is trimmed, the barcode keeps what Code 39 can hold,
// the others lose the record-text filter's characters, and each is cut at its column's
// limit. Then it appends one record per row, each whole or not at all, flushed to the disk
// together. One message lists the rows whose values changed or hold characters outside code
// page 936. The cleaning stays even when a row is refused.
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

// The record of row r: cells 0 to 6, as the save has cleaned them.
storage::BarcodeColumns recordOf(const ImportTable& table, int row);

}  // namespace kestrin::importing
