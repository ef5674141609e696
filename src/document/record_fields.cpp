/*
 * Splits captions into plain runs and the field tokens listed in kFieldTokens, and merges a
 * record's columns into those tokens. A label's record counts only while its stored value equals
 * the label's current barcode data, so changing the data makes the fields stop counting without
 * clearing them. fillFromRecord sets the data from column 0 before attaching the record, which
 * makes the two match.
 */
#include "document/record_fields.h"

#include "common/utf8.h"

namespace kestrin::document {
namespace {

// The column a token at the start of text names, or -1.
int tokenAt(std::string_view text) {
    // The first entry in kFieldTokens that starts the text wins, so a token that begins with an
    // earlier-listed token is never found.
    for (std::size_t k = 0; k < kFieldTokens.size(); ++k) {
        if (text.starts_with(kFieldTokens[k])) return static_cast<int>(k);
    }
    return -1;
}

}  // namespace

std::vector<CaptionPiece> captionPieces(std::string_view caption) {
    std::vector<CaptionPiece> pieces;
    std::size_t plainStart = 0;
    std::size_t at = caption.find('{');
    while (at != std::string_view::npos) {
        const int k = tokenAt(caption.substr(at));
        // A brace that starts no token stays in the plain run, and the search goes on from the
        // next byte.
        if (k < 0) {
            at = caption.find('{', at + 1);
            continue;
        }
        if (at > plainStart) pieces.push_back({caption.substr(plainStart, at - plainStart), false});
        const std::size_t length = kFieldTokens[static_cast<std::size_t>(k)].size();
        pieces.push_back({caption.substr(at, length), true});
        plainStart = at + length;
        at = caption.find('{', plainStart);
    }
    // An empty caption gives no pieces, and a caption with no token gives one plain piece.
    if (plainStart < caption.size()) pieces.push_back({caption.substr(plainStart), false});
    return pieces;
}

bool holdsFieldToken(std::string_view caption) {
    for (std::size_t at = caption.find('{'); at != std::string_view::npos; at = caption.find('{', at + 1)) {
        if (tokenAt(caption.substr(at)) >= 0) return true;
    }
    return false;
}

std::string mergedCaption(std::string_view caption, const RecordFields& fields) {
    std::string merged;
    for (const CaptionPiece& piece : captionPieces(caption)) {
        // tokenAt on a token piece finds the same column again, because the piece was cut from
        // exactly that token.
        merged += piece.token ? fields[static_cast<std::size_t>(tokenAt(piece.text))] : std::string(piece.text);
    }
    return merged;
}

std::string printedCaption(const Label& label, const TextItem& item) {
    const RecordFields* fields = currentRecordFields(label);
    return fields && holdsFieldToken(item.caption) ? mergedCaption(item.caption, *fields) : item.caption;
}

const RecordFields* currentRecordFields(const Label& label) {
    // Any change to label.data after attachRecord makes this null, and captions then fall back to
    // the faint drawing of their tokens.
    return label.record && label.record->value == label.data ? &label.record->fields : nullptr;
}

void attachRecord(Label& label, const RecordFields& fields) { label.record = LabelRecord{label.data, fields}; }

void fillFromRecord(Label& label, const RecordFields& fields) {
    label.data = utf8::asciiUpper(fields[0]);
    attachRecord(label, fields);
}

}  // namespace kestrin::document
