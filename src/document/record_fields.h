#pragma once
// Field tokens in text item captions: "{名称}" in a caption shows the name of the record the
// label was filled from. Tokens are plain caption text, so a design holding them is stored and
// read like any other; a label without a record shows the token itself.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "document/label.h"

namespace kestrin::document {

// By column position, so that a column renamed in the settings keeps its designs working.
inline constexpr std::array<std::string_view, 7> kFieldTokens = {"{条码}",  "{种类}",  "{名称}", "{自订1}",
                                                                 "{自订2}", "{自订3}", "{自订4}"};

// A run of a caption: plain text, or one whole token.
struct CaptionPiece {
    std::string_view text;
    bool token = false;
};
std::vector<CaptionPiece> captionPieces(std::string_view caption);
bool holdsFieldToken(std::string_view caption);
// The caption with every token replaced by its field's value.
std::string mergedCaption(std::string_view caption, const RecordFields& fields);

// What a text item of the label prints: its caption, with the tokens filled while the label
// has a record.
std::string printedCaption(const Label& label, const TextItem& item);

// The label's record fields while its barcode value is still the record's, else nothing.
const RecordFields* currentRecordFields(const Label& label);
// The label keeps these fields for its current barcode value.
void attachRecord(Label& label, const RecordFields& fields);
// The label takes the record's barcode (in capitals, as the input box takes it) and its fields.
void fillFromRecord(Label& label, const RecordFields& fields);

}  // namespace kestrin::document
