#pragma once
// The record list of the barcode management window and the searches over the loaded records:
// how the shown records become the padded lines of 条码清单, the filter 查询筛选, and the text
// handed to a spreadsheet. The window only shows what these build.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/barcode_records.h"
#include "storage/settings_keys.h"

namespace kestrin::management {

constexpr std::size_t kColumns = 7;
// One flag per record column 0 to 6.
using ColumnFlags = std::array<bool, kColumns>;
// The text of the seven input boxes 资料(0) to 资料(6).
using BoxTexts = std::array<std::string, kColumns>;
using storage::BarcodeRow;
using storage::ColumnCaptions;

inline const ColumnCaptions& kDefaultCaptions = storage::kDefaultColumnCaptions;
// The only line of the list after a filter that kept nothing.
inline constexpr std::string_view kNoMatchLine = " 筛选后 查无 相同的资料";
// The column count 标签_数量 when none (or 0) is stored.
constexpr int kDefaultLastColumn = 3;

// Columns 0 to lastColumn are in use (their heading, box and display check box shown).
ColumnFlags columnsInUse(int lastColumn);

// The width of a text in bytes of code page 936: one for ASCII (and the two other one-byte
// codes), two for every other character. A character outside the code page takes the two
// columns a wide character takes on screen, so that the list stays lined up.
std::size_t ansiWidth(std::string_view text);

struct ListColumns {
    ColumnFlags checked{};  // 资料显项: the column's data is in the list
    ColumnFlags inUse{};    // the column's heading is visible
    ColumnCaptions captions = kDefaultCaptions;
};

struct HistoryList {
    // Top to bottom: the header row, then display rows S-1 down to 0.
    std::vector<std::string> rows;
    // The distinct kinds and names of the shown records (筛选选项(1) and (2)), in display order.
    std::vector<std::string> kinds;
    std::vector<std::string> names;
};

// `排列历史清单`: every checked column's cells padded with spaces to two bytes more than the
// column's widest cell, header included; a column without a header cell is not padded.
HistoryList 排列历史清单(std::span<const BarcodeRow> display, const ListColumns& columns);

// List row j >= 1 shows display row S - j; row 0 is the header.
inline int displayRowOf(int listRow, int shown) { return shown - listRow; }
inline int listRowOf(int displayRow, int shown) { return shown - displayRow; }

// `查询筛选`: the rows whose every typed column begins with the typed text (letter case
// counts). Columns not in use, and empty boxes, do not narrow. No typed box keeps nothing.
std::vector<BarcodeRow> 查询筛选(std::span<const BarcodeRow> master, const BoxTexts& boxes, const ColumnFlags& inUse);
// The values the targeted read compares: the typed boxes of the columns in use.
storage::BarcodeColumns typedValues(const BoxTexts& boxes, const ColumnFlags& inUse);
// Both search buttons are usable while a box of a column in use holds text.
bool searchUsable(const BoxTexts& boxes, const ColumnFlags& inUse);

// The spreadsheet text of the shown rows: the header line of the checked columns' captions,
// then the records from the last display row to the first; each checked column's cell is
// followed by a tab except column 6's; every line ends with CR LF.
std::string excelText(std::span<const BarcodeRow> display, const ColumnFlags& checked, const ColumnCaptions& captions);
// The same rows as an HTML table for the clipboard, every cell marked as text so that a
// spreadsheet keeps each value as it is (00123, 1/2, 50%, TRUE and =1+1 stay text), escaped.
std::string excelHtml(std::span<const BarcodeRow> display, const ColumnFlags& checked, const ColumnCaptions& captions);

}  // namespace kestrin::management
