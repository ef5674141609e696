#include "management/history_list.h"

#include <algorithm>

namespace kestrin::management {
namespace {

void addDistinct(std::vector<std::string>& list, const std::string& value) {
    if (!value.empty() && std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// The code point of the UTF-8 sequence starting at text[i] and its length in bytes; a
// malformed byte counts as one character of its own.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + length > text.size()) length = 1;
    if (length == 1) return {lead, 1};
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {lead, 1};
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    return {cp, length};
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

ColumnFlags columnsInUse(int lastColumn) {
    ColumnFlags inUse{};
    for (std::size_t k = 0; k < kColumns; ++k) inUse[k] = static_cast<int>(k) <= lastColumn;
    return inUse;
}

std::size_t ansiWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, length] = codePointAt(text, i);
        i += length;
        // The euro sign (0x80) and U+F8F5 (0xFF) are the one-byte codes above ASCII.
        width += cp < 0x80 || cp == 0x20AC || cp == 0xF8F5 ? 1 : 2;
    }
    return width;
}

HistoryList 排列历史清单(std::span<const BarcodeRow> display, const ListColumns& columns) {
    HistoryList list;
    const std::size_t shown = display.size();
    if (shown == 0) return list;
    // cells[r][k]: rows 0..S-1 are the display rows, row S the header.
    std::vector<std::array<std::string_view, kColumns>> cells(shown + 1);
    for (std::size_t r = 0; r < shown; ++r) {
        const storage::BarcodeFields& fields = display[r].fields;
        for (std::size_t k = 0; k < kColumns; ++k) {
            if (columns.checked[k]) cells[r][k] = fields[k];
        }
        addDistinct(list.kinds, fields[1]);
        addDistinct(list.names, fields[2]);
    }
    for (std::size_t k = 0; k < kColumns; ++k) {
        if (columns.checked[k] && columns.inUse[k]) cells[shown][k] = columns.captions[k];
    }
    std::array<std::size_t, kColumns> widths{};
    for (const auto& row : cells) {
        for (std::size_t k = 0; k < kColumns; ++k) widths[k] = std::max(widths[k], ansiWidth(row[k]));
    }
    list.rows.reserve(shown + 1);
    // The header first, then the last display row down to the first.
    for (std::size_t n = 0; n <= shown; ++n) {
        const auto& row = cells[shown - n];
        std::string line;
        for (std::size_t k = 0; k < kColumns; ++k) {
            line += row[k];
            if (!cells[shown][k].empty()) line.append(widths[k] + 2 - ansiWidth(row[k]), ' ');
        }
        list.rows.push_back(std::move(line));
    }
    return list;
}

std::vector<BarcodeRow> 查询筛选(std::span<const BarcodeRow> master, const BoxTexts& boxes, const ColumnFlags& inUse) {
    if (!searchUsable(boxes, inUse)) return {};
    std::vector<BarcodeRow> kept;
    for (const BarcodeRow& row : master) {
        bool matches = true;
        for (std::size_t k = 0; k < kColumns && matches; ++k) {
            if (inUse[k] && !boxes[k].empty()) matches = startsWith(row.fields[k], boxes[k]);
        }
        if (matches) kept.push_back(row);
    }
    return kept;
}

storage::BarcodeColumns typedValues(const BoxTexts& boxes, const ColumnFlags& inUse) {
    storage::BarcodeColumns typed;
    for (std::size_t k = 0; k < kColumns; ++k) {
        if (inUse[k]) typed[k] = boxes[k];
    }
    return typed;
}

bool searchUsable(const BoxTexts& boxes, const ColumnFlags& inUse) {
    for (std::size_t k = 0; k < kColumns; ++k) {
        if (inUse[k] && !boxes[k].empty()) return true;
    }
    return false;
}

namespace {

// Calls addLine once for the header line and once for each record, last display row first,
// with the cell of column k as cellOf(k).
template <typename AddLine>
void forEachExportLine(std::span<const BarcodeRow> display, const ColumnCaptions& captions, AddLine addLine) {
    addLine([&](std::size_t k) { return std::string_view(captions[k]); });
    for (auto row = display.rbegin(); row != display.rend(); ++row) {
        addLine([&](std::size_t k) { return std::string_view(row->fields[k]); });
    }
}

// A value as the text of an HTML cell. A tab becomes a blank as in the plain text; every blank
// after a blank is written as a character reference, which HTML readers do not fold into one.
std::string htmlCellText(std::string_view value) {
    std::string text;
    char previous = '\0';
    for (const char c : value) {
        const char ch = c == '\t' ? ' ' : c;
        switch (ch) {
            case '&': text += "&amp;"; break;
            case '<': text += "&lt;"; break;
            case '>': text += "&gt;"; break;
            case '"': text += "&quot;"; break;
            case ' ': text += previous == ' ' ? "&#32;" : " "; break;
            default: text += ch;
        }
        previous = ch;
    }
    return text;
}

}  // namespace

std::string excelText(std::span<const BarcodeRow> display, const ColumnFlags& checked, const ColumnCaptions& captions) {
    std::string text;
    forEachExportLine(display, captions, [&](const auto& cellOf) {
        for (std::size_t k = 0; k < kColumns; ++k) {
            if (!checked[k]) continue;
            std::string cell(cellOf(k));
            // A tab inside a value (a file edited by hand) would push the cells after it along.
            std::replace(cell.begin(), cell.end(), '\t', ' ');
            text += cell;
            if (k < kColumns - 1) text += '\t';
        }
        text += "\r\n";
    });
    return text;
}

std::string excelHtml(std::span<const BarcodeRow> display, const ColumnFlags& checked, const ColumnCaptions& captions) {
    // Both marks say "text": sdnum is read by LibreOffice, mso-number-format by Excel.
    constexpr std::string_view kTextCell = R"(<td sdnum="2052;0;@" style="mso-number-format:'\@'">)";
    std::string html = "<html><head><meta charset=\"utf-8\"></head><body><table>\n";
    forEachExportLine(display, captions, [&](const auto& cellOf) {
        html += "<tr>";
        for (std::size_t k = 0; k < kColumns; ++k) {
            if (!checked[k]) continue;
            html += kTextCell;
            html += htmlCellText(cellOf(k));
            html += "</td>";
        }
        html += "</tr>\n";
    });
    html += "</table></body></html>\n";
    return html;
}

}  // namespace kestrin::management
