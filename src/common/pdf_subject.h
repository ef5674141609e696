#pragma once
// Qt's PDF writer sets a document's title but has no way to set its subject. A PDF may be
// changed by appending an update to its end, so the subject is added after the writer has
// finished: the file's own information dictionary again, with /Subject, in an update.

#include <optional>
#include <string>
#include <string_view>

namespace kestrin::pdf {

// The bytes to append to a finished PDF (classic cross-reference table, as Qt writes) so that
// its information dictionary carries subject (UTF-8); nothing when the file's trailer or
// information dictionary cannot be found.
std::optional<std::string> pdfSubjectUpdate(std::string_view pdf, std::string_view subject);
// A text as a PDF text string: UTF-16BE with its byte order mark, in hexadecimal.
std::string pdfTextString(std::string_view utf8);

}  // namespace kestrin::pdf
