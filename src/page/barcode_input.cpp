/*
 * The rules behind the barcode input panel, kept apart from the widgets. takeBarcodeInput and
 * filterBarcodeInput decide what data a label takes; the isTicked and setTicked pairs map each
 * check box to a label field or symbol flag; checkHint gives the hover text for the click that
 * would come next; and the readable size is read and written in whole points. Unticking 全码 calls
 * both input functions again, so the existing data is filtered anew as a plain label's.
 */
#include "page/barcode_input.h"

#include <cmath>

#include "common/utf8.h"
#include "engine/barcode_drawing.h"
#include "engine/code39.h"

namespace kestrin::page {

bool takeBarcodeInput(document::Label& label, std::string_view text) {
    // Only a Full ASCII label keeps lower case; a plain label's "ab-1" is stored as "AB-1".
    label.data = engine::isFullAscii(label) ? std::string(text) : utf8::asciiUpper(text);
    // The handle follows the data: empty data hides it.
    label.handleShown = !label.data.empty();
    return label.handleShown;
}

FilteredInput filterBarcodeInput(std::string_view text, bool fullAscii) {
    FilteredInput filtered;
    for (const std::string& c : utf8::characters(text)) {
        // Characters are whole UTF-8 sequences, so a multi-byte character is kept or refused as
        // one; a refused character met twice is listed once.
        if (engine::isBarcodeInputCharacter(c, fullAscii)) filtered.kept += c;
        else if (filtered.refused.find(c) == std::string::npos) filtered.refused += c;
    }
    return filtered;
}

std::string refusedInputHint(std::string_view refused, bool fullAscii) {
    const std::string_view allowed = fullAscii ? "全码条码可用 ASCII 字元，引号与逗号除外" : "条码只能使用 0-9、A-Z、空格与 - . / +";
    return std::string(allowed) + "，已略去【" + std::string(refused) + "】";
}

std::string_view dataBoxHint(bool recordsFileExists) {
    return recordsFileExists ? "说明：【Ａ 输入条码数字】【Ｂ 点击二下选择 条码记录】" : "说明：【输入条码数字】";
}

std::string_view variantCaption(int variant) {
    static constexpr std::array<std::string_view, 4> kCaptions = {"正规", "减距", "减粗", "双减"};
    // Any variant outside 0 to 3 gets an empty caption.
    return variant >= 0 && variant < 4 ? kCaptions[static_cast<std::size_t>(variant)] : "";
}

bool isTicked(const document::Label& label, PanelCheck box) {
    switch (box) {
        // These fields count as ticked only when they equal 1; any other stored value reads as
        // unticked.
        case PanelCheck::识别字符: return label.readable == 1;
        case PanelCheck::字集中: return label.centred == 1;
        case PanelCheck::符号粗: return label.font.bold;
        case PanelCheck::外框勾选: return label.frame == 1;
    }
    return false;
}

void setTicked(document::Label& label, PanelCheck box, bool ticked) {
    const std::uint8_t flag = ticked ? 1 : 0;
    switch (box) {
        case PanelCheck::识别字符: label.readable = flag; break;
        case PanelCheck::字集中: label.centred = flag; break;
        // The bold setting is a bool in the font; the other three are byte flags set to 0 or 1.
        case PanelCheck::符号粗: label.font.bold = ticked; break;
        case PanelCheck::外框勾选: label.frame = flag; break;
    }
}

// Only the frame is left out: the other three change the drawn readable characters.
bool redrawsBarcode(PanelCheck box) { return box != PanelCheck::外框勾选; }

std::string_view checkHint(PanelCheck box, bool ticked, storage::PrinterKind printerKind) {
    switch (box) {
        case PanelCheck::识别字符: return ticked ? "隐藏 条码识别字符" : "使用 条码识别字符";
        case PanelCheck::字集中: return ticked ? "集中排列 条码识别字符" : "平均排列 条码识别字符";
        case PanelCheck::符号粗: return ticked ? "正常 识别字符" : "加粗 识别字符";
        case PanelCheck::外框勾选:
            if (ticked) return "关闭 条码外框";
            // Only page printers get the warning about blurred print.
            return printerKind == storage::PrinterKind::Label ? "使用 条码外框" : "使用 条码外框、注意!使用外框有些印表机会降低清晰度";
    }
    return "";
}

namespace {

void setFlag(document::Label& label, std::uint8_t flag, bool on) {
    // Sets or clears just the given bit and leaves the other symbol flags as they were.
    if (on) label.symbolFlags = static_cast<std::uint8_t>(label.symbolFlags | flag);
    else label.symbolFlags = static_cast<std::uint8_t>(label.symbolFlags & ~flag);
}

// A label leaving Full ASCII keeps what its data box would now take: capitals, and none of
// the characters only Full ASCII encodes.
void conformToPlainData(document::Label& label) {
    // Filtered with the default plain mode, so characters only Full ASCII allows are dropped; if
    // nothing remains the data becomes empty and the handle is hidden.
    takeBarcodeInput(label, filterBarcodeInput(label.data).kept);
}

}  // namespace

bool isTicked(const document::Label& label, SymbolCheck box) {
    switch (box) {
        case SymbolCheck::检查码: return engine::addsCheckCharacter(label);
        case SymbolCheck::显示检查码: return engine::showsCheckCharacter(label);
        case SymbolCheck::全码: return engine::isFullAscii(label);
    }
    return false;
}

void setTicked(document::Label& label, SymbolCheck box, bool ticked) {
    namespace flags = engine::symbol_flags;
    switch (box) {
        case SymbolCheck::检查码:
            setFlag(label, flags::kCheckCharacter, ticked);
            // Removing the check character also stops showing it, so "shown" never stands without
            // "added".
            if (!ticked) setFlag(label, flags::kCheckShown, false);
            break;
        case SymbolCheck::显示检查码:
            setFlag(label, flags::kCheckShown, ticked);
            // Showing the check character adds it, keeping the same rule from the other side.
            if (ticked) setFlag(label, flags::kCheckCharacter, true);
            break;
        case SymbolCheck::全码:
            setFlag(label, flags::kFullAscii, ticked);
            // The flag is cleared first, so the takeBarcodeInput inside conformToPlainData sees a
            // plain label and upper-cases the data.
            if (!ticked) conformToPlainData(label);
            break;
    }
}

std::string_view checkHint(SymbolCheck box, bool ticked) {
    switch (box) {
        case SymbolCheck::检查码: return ticked ? "取消 条码检查码" : "加上 条码检查码（模 43），扫描器须开启检查码验证";
        case SymbolCheck::显示检查码: return ticked ? "隐藏 识别字符中的检查码" : "显示 检查码于识别字符";
        case SymbolCheck::全码:
            return ticked ? "关闭 全码（Full ASCII），小写字母印为大写"
                          : "使用 全码（Full ASCII），可用小写字母与符号，扫描器须开启 Full ASCII";
    }
    return "";
}

int shownReadableSize(const document::Label& label) {
    // Halves go to the even size, as every rounding of ours does.
    return static_cast<int>(std::nearbyint(label.font.sizePoints));
}

void setReadableSize(document::Label& label, int points) { label.font.sizePoints = points; }

}  // namespace kestrin::page
