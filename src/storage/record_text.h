#pragma once
// The filter every text passes before it goes into a record file or a typed settings value:
// record files have no escaping, so no stored value may hold a line break, a quote, a comma
// or the star that separates settings parts. Control characters go too: a NUL or a tab in a
// value breaks the readers of the files and of the spreadsheet text made from them.

#include <string>
#include <string_view>

namespace kestrin::storage {

// The C0 controls (CR, LF and tab among them) and DEL. In UTF-8, in code page 936 and in its
// four-byte forms none of these bytes is ever part of a longer character.
bool isControl(char c);
bool holdsControls(std::string_view text);
std::string withoutControls(std::string_view text);

// Removes the controls, '"', ',', "〃", "＂" and "★"; every other character stays in order.
// Works on texts of any length.
std::string filterRecordText(std::string_view text);
// Removes leading and trailing blanks (spaces only, as the record files know them).
std::string trimBlanks(std::string_view text);

}  // namespace kestrin::storage
