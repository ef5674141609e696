/*
 * Tests pdfInfoUpdate, which builds text to append to a PDF. It holds a new copy of the
 * information object with a title and subject, a cross-reference section for just that object, and
 * a trailer that chains to the old one. Also tests labelsInfo, which names a print job by its
 * barcodes, and pdfTextString, which writes hex UTF-16 with a byte-order mark.
 */
#include "common/pdf_subject.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kestrin::pdf {
namespace {

// The end of a PDF as Qt's writer leaves it: object 1 is the information dictionary.
std::string smallPdf() {
    // The header is 9 bytes long, so object 1 starts at offset 9, which matches its
    // cross-reference entry.
    std::string pdf = "%PDF-1.4\n";
    pdf += "1 0 obj\n<<\n/Title <FEFF0041>\n/Creator (Kestrin Vorlana)\n>>\nendobj\n";
    pdf += "2 0 obj\n<< /Type /Catalog >>\nendobj\n";
    pdf += "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000070 00000 n \n";
    // startxref 103 is the offset of the old xref table; the update must give it as /Prev.
    pdf += "trailer\n<<\n/Size 3\n/Info 1 0 R\n/Root 2 0 R\n/ID [<AB> <CD>]\n>>\nstartxref\n103\n%%EOF\n";
    return pdf;
}

TEST(PdfSubject, TheUpdateRepeatsTheInformationWithTheTitleAndSubject) {
    const std::string pdf = smallPdf();
    const auto update = pdfInfoUpdate(pdf, {"B", "A条"});
    ASSERT_TRUE(update);
    // The update is meant to be appended, so its first byte, the new object, lands at the old
    // file's size.
    const std::size_t objectAt = pdf.size();
    // The existing Creator entry is kept and written first, then Title and Subject are written
    // anew.
    EXPECT_EQ(update->rfind("1 0 obj\n<<\n/Creator (Kestrin Vorlana)\n/Title <FEFF0042>\n/Subject <FEFF00416761>\n>>\nendobj\n", 0), 0u)
        << *update;
    // The cross-reference entry points at the new object; the trailer chains to the old table.
    char entry[32];
    // A cross-reference entry needs its offset as ten digits with leading zeros, which %010zu
    // gives.
    std::snprintf(entry, sizeof entry, "xref\n1 1\n%010zu 00000 n \n", objectAt);
    EXPECT_NE(update->find(entry), std::string::npos) << *update;
    EXPECT_NE(update->find("/Size 3\n/Root 2 0 R\n/Info 1 0 R\n/ID [<AB> <CD>]\n/Prev 103\n"), std::string::npos) << *update;
    // The new table's offset in the joined file is the old size plus its place within the update.
    const std::size_t xrefAt = objectAt + update->find("xref");
    EXPECT_NE(update->find("startxref\n" + std::to_string(xrefAt) + "\n%%EOF\n"), std::string::npos) << *update;
}

TEST(PdfSubject, AFileWithoutItsTrailerGetsNoUpdate) {
    const std::string pdf = smallPdf();
    EXPECT_FALSE(pdfInfoUpdate("", {"t", "s"}));
    // The file is cut just before "trailer", so there is no trailer to find the information object
    // from.
    EXPECT_FALSE(pdfInfoUpdate(pdf.substr(0, pdf.find("trailer")), {"t", "s"}));
    std::string noInfo = pdf;
    // The replacement text is the same length, 11 characters, so only the object number changes.
    noInfo.replace(noInfo.find("/Info 1 0 R"), 11, "/Info 7 0 R");  // names an object not there
    EXPECT_FALSE(pdfInfoUpdate(noInfo, {"t", "s"}));
}

TEST(PdfSubject, ASecondUpdateReplacesTheFirstOnesTitle) {
    std::string pdf = smallPdf();
    // The first update is appended, so the second must read the newest trailer and information
    // object and not carry the first title over.
    pdf += *pdfInfoUpdate(pdf, {"first", "one"});
    const auto update = pdfInfoUpdate(pdf, {"second", "two"});
    ASSERT_TRUE(update);
    EXPECT_EQ(update->find(pdfTextString("first")), std::string::npos) << *update;
    EXPECT_EQ(update->find(pdfTextString("one")), std::string::npos) << *update;
    EXPECT_NE(update->find("/Title " + pdfTextString("second")), std::string::npos) << *update;
}

// The title is the one distinct non-empty barcode, or the first and last joined by an ellipsis, or
// fixed text when there are none. Empty barcodes are left out, but the printed count still counts
// them.
TEST(DocumentInfo, LabelsAreNamedByTheirBarcodes) {
    using cli::Language;
    struct Case { std::vector<std::string> barcodes; long long printed; Language language; DocumentInfo info; };
    const Case cases[] = {
        {{"ABC-1"}, 2, Language::English, {"ABC-1", "Code 39 label ABC-1 (2 printed)"}},
        {{"A1", "A1", "A1"}, 3, Language::Chinese, {"A1", "Code 39 标签 A1（共 3 张）"}},  // one label, many copies
        {{"ONE", "TWO", "SIX"}, 3, Language::English, {"ONE … SIX", "Code 39 labels ONE … SIX (3 printed)"}},
        {{"", "B2", ""}, 3, Language::English, {"B2", "Code 39 label B2 (3 printed)"}},  // labels without data
        {{"", ""}, 2, Language::Chinese, {"无条码的标签", "无条码的标签（共 2 张）"}},
    };
    for (const Case& c : cases) EXPECT_EQ(labelsInfo(c.barcodes, c.printed, c.language), c.info) << c.info.title;
}

TEST(PdfSubject, TextStringsAreUtf16WithSurrogatePairs) {
    EXPECT_EQ(pdfTextString(""), "<FEFF>");
    // A is U+0041 and 条 is U+6761. The emoji lies above U+FFFF, so it is written as the surrogate
    // pair D83D DE00.
    EXPECT_EQ(pdfTextString("A条😀"), "<FEFF00416761D83DDE00>");
}

}  // namespace
}  // namespace kestrin::pdf
