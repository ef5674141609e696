#include "common/pdf_subject.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kestrin::pdf {
namespace {

// The end of a PDF as Qt's writer leaves it: object 1 is the information dictionary.
std::string smallPdf() {
    std::string pdf = "%PDF-1.4\n";
    pdf += "1 0 obj\n<<\n/Title <FEFF0041>\n/Creator (Kestrin Vorlana)\n>>\nendobj\n";
    pdf += "2 0 obj\n<< /Type /Catalog >>\nendobj\n";
    pdf += "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000070 00000 n \n";
    pdf += "trailer\n<<\n/Size 3\n/Info 1 0 R\n/Root 2 0 R\n/ID [<AB> <CD>]\n>>\nstartxref\n103\n%%EOF\n";
    return pdf;
}

TEST(PdfSubject, TheUpdateRepeatsTheInformationWithTheSubject) {
    const std::string pdf = smallPdf();
    const auto update = pdfSubjectUpdate(pdf, "A条");
    ASSERT_TRUE(update);
    const std::size_t objectAt = pdf.size();
    EXPECT_EQ(update->rfind("1 0 obj\n<<\n/Title <FEFF0041>\n/Creator (Kestrin Vorlana)\n/Subject <FEFF00416761>\n>>\nendobj\n", 0), 0u);
    // The cross-reference entry points at the new object; the trailer chains to the old table.
    char entry[32];
    std::snprintf(entry, sizeof entry, "xref\n1 1\n%010zu 00000 n \n", objectAt);
    EXPECT_NE(update->find(entry), std::string::npos) << *update;
    EXPECT_NE(update->find("/Size 3\n/Root 2 0 R\n/Info 1 0 R\n/ID [<AB> <CD>]\n/Prev 103\n"), std::string::npos) << *update;
    const std::size_t xrefAt = objectAt + update->find("xref");
    EXPECT_NE(update->find("startxref\n" + std::to_string(xrefAt) + "\n%%EOF\n"), std::string::npos) << *update;
}

TEST(PdfSubject, AFileWithoutItsTrailerGetsNoUpdate) {
    const std::string pdf = smallPdf();
    EXPECT_FALSE(pdfSubjectUpdate("", "s"));
    EXPECT_FALSE(pdfSubjectUpdate(pdf.substr(0, pdf.find("trailer")), "s"));
    std::string noInfo = pdf;
    noInfo.replace(noInfo.find("/Info 1 0 R"), 11, "/Info 7 0 R");  // names an object not there
    EXPECT_FALSE(pdfSubjectUpdate(noInfo, "s"));
}

TEST(PdfSubject, TextStringsAreUtf16WithSurrogatePairs) {
    EXPECT_EQ(pdfTextString(""), "<FEFF>");
    EXPECT_EQ(pdfTextString("A条😀"), "<FEFF00416761D83DDE00>");
}

}  // namespace
}  // namespace kestrin::pdf
