#pragma once
// Where a print job goes: a PDF file, PNG files, or the system's default printer. Each gives a
// page surface in twips; finish() ends the document and says whether it was written.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/pdf_subject.h"
#include "common/page_size.h"
#include "common/surface.h"

namespace kestrin::platform {

class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    virtual PageSurface& surface() = 0;
    // What the document holds, for a document that keeps it (a PDF's title and subject); said
    // before finish(), once the job knows what it printed.
    virtual void describe(const pdf::DocumentInfo&) {}
    // Ends the document. On failure returns false and sets error to a message for the user.
    virtual bool finish(std::string& error) = 0;
    // Throws the document away instead of ending it: a printer job is cancelled before it is
    // sent, a file is removed.
    virtual void abandon() {}
    // The paper loaded where the job goes, when that place says: a printer's default paper.
    virtual std::optional<PageSize> stock() const { return std::nullopt; }
    // How far the printer's offset moves everything drawn on the paper.
    virtual Point shift() const { return {}; }
    // The size of each page to come, in printing order; pages past the list are A4. Only before
    // anything is drawn: the first page takes its size when it starts.
    virtual void setPageSizes(std::vector<PageSize> sizes) { (void)sizes; }
};

// A PDF in twips (A4 pages unless told otherwise), fractional coordinates kept, with the title and subject given.
std::unique_ptr<PrintOutput> openPdf(const std::string& path, Fixed4 resolution, const pdf::DocumentInfo& info = {});
// A4 pages rasterised at dpi; the first page is written to path, later ones to path with
// "-2", "-3", ... before the extension.
std::unique_ptr<PrintOutput> openPng(const std::string& path, int dpi, Fixed4 resolution);
// The default printer at its own resolution, or null with error set when there is none.
std::unique_ptr<PrintOutput> openDefaultPrinter(Fixed4 resolution, const std::string& jobName, std::string& error);

}  // namespace kestrin::platform
