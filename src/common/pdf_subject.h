#pragma once
// What a printed document says it holds, and how a PDF is made to say it. Qt's PDF writer has
// no way to set a document's subject, and a document's contents may be known only once it is
// drawn; a PDF may be changed by appending an update to its end, so the title and subject are
// added after the writer has finished: the file's own information dictionary again, with them,
// in an update.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cli_text.h"

namespace kestrin::pdf {

// A PDF's title and subject; the title also names a printer job.
struct DocumentInfo {
    std::string title;
    std::string subject;
    bool operator==(const DocumentInfo&) const = default;
};

// Labels named by the barcodes they carry, in printing order, printed labels in all: the one
// barcode when every label carries the same, the first and the last otherwise. Both programs
// name their prints by this rule.
DocumentInfo labelsInfo(const std::vector<std::string>& barcodes, long long printed, cli::Language language);
// The first and the last of several values, or the one value.
std::string valueRange(const std::vector<std::string>& values);

// The bytes to append to a finished PDF (classic cross-reference table, as Qt writes) so that
// its information dictionary carries the title and subject (UTF-8) in place of any the file
// had; nothing when the file's trailer or information dictionary cannot be found.
std::optional<std::string> pdfInfoUpdate(std::string_view pdf, const DocumentInfo& info);
// A text as a PDF text string: UTF-16BE with its byte order mark, in hexadecimal.
std::string pdfTextString(std::string_view utf8);

}  // namespace kestrin::pdf
