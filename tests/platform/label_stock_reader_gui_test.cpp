// The label sheet catalogue as the template files state it: a small catalogue written for the
// test in the files' own format, and the installed glabels-data package where it is.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/label_stock_reader.h"

namespace kestrin::platform {
namespace {


// Paper sizes in millimetres and in inches; at 1440 twips to the inch, A4's 210 × 297 mm becomes
// 11906 × 16838 and US Letter becomes 12240 × 15840, the papers the cases below expect.
constexpr const char* kPaperSizes = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" pwg_size="iso_a4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" pwg_size="na_letter" width="8.5in" height="11in"/>
</Glabels-paper-sizes>
)";

// Lengths in bare points, in millimetres and in inches; an equivalent named before its sheet; a
// round and a CD template; a roll of its own size; a template with two shapes.
constexpr const char* kTemplates = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Test" part="L7160" equiv="7160"/>
  <Template brand="Test" part="7160" size="A4" _description="Mailing labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="181.4" height="108.0" round="5">
      <Markup-margin size="5"/>
      <Layout nx="3" ny="7" x0="21.2" y0="43.9" dx="187.2" dy="108.0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="MM-2" size="A4" _description="Two by one">
    <Label-rectangle id="0" width="99.1mm" height="38.1mm" round="2mm">
      <Layout nx="2" ny="1" x0="4.65mm" y0="15.15mm" dx="101.6mm" dy="38.1mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="5160" size="US-Letter" _description="Address">
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in">
      <Layout nx="1" ny="2" x0="0.1875in" y0="0.5in" dx="2.75in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="ROUND-40" size="A4" _description="Round labels">
    <Label-round id="0" radius="56.7">
      <Layout nx="4" ny="6" x0="30" y0="30" dx="130" dy="130"/>
    </Label-round>
  </Template>
  <Template brand="Test" part="CD-1" size="A4" _description="CD labels">
    <Label-cd id="0" radius="166.5" hole="58.5">
      <Layout nx="1" ny="2" x0="131" y0="64" dx="0" dy="360"/>
    </Label-cd>
  </Template>
  <Template brand="Test" part="ROLL" size="Other" width="82pt" height="255pt" _description="Roll">
    <Label-rectangle id="0" width="82pt" height="255pt" round="0">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="CARD" size="A4" _description="Card and strip">
    <Label-rectangle id="0" width="100" height="50">
      <Layout nx="1" ny="1" x0="10" y0="10" dx="0" dy="0"/>
    </Label-rectangle>
    <Label-rectangle id="1" width="500" height="20">
      <Layout nx="1" ny="1" x0="10" y0="700" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)";

void write(const QString& path, const char* text) {
    QFile file(path);
    // ASSERT_TRUE here returns only from this helper: the test is marked failed, but the caller
    // carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Each test gets a fresh temporary folder holding the two catalogue files; catalogue_ stays empty
// until the test reads a set of folders into it.
class LabelStockReader : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        write(dir_.filePath(QStringLiteral("test-templates.xml")), kTemplates);
        write(dir_.filePath(QStringLiteral("paper-sizes.xml")), kPaperSizes);
    }
    // Looks a part up under the brand Test. A miss is a non-fatal failure and yields a
    // function-static empty template, so the caller can still read fields instead of dereferencing
    // null.
    const StockTemplate& sheet(const char* part) {
        const StockTemplate* found = catalogue_.find("Test", part);
        EXPECT_NE(found, nullptr) << part;
        static const StockTemplate none;
        return found ? *found : none;
    }

    QTemporaryDir dir_;
    LabelStockCatalogue catalogue_;
};

TEST_F(LabelStockReader, EveryTemplateInTwipsWithItsPaper) {
    catalogue_ = readLabelStockCatalogue({dir_.path()});
    // There are eight entries: the seven sheets plus the L7160 equivalent, with the round and CD
    // sheets included.
    EXPECT_EQ(catalogue_.size(), 8u);

    struct Case { const char* part; PageSize paper; std::size_t count; StockLabel first; StockLabel last; };
    // Bare numbers are points at 20 twips each, so 7160's x0 of 21.2 becomes 424. Its last label,
    // two columns and six rows on, sits at 21.2 + 2 × 187.2 = 395.6 → 7912 and at 43.9 + 6 × 108 =
    // 691.9 → 13838. MM-2's 4.65 mm rounds from 263.6 to 264.
    const Case cases[] = {
        {"7160", {11906, 16838}, 21, {424, 878, 3628, 2160}, {7912, 13838, 3628, 2160}},
        {"L7160", {11906, 16838}, 21, {424, 878, 3628, 2160}, {7912, 13838, 3628, 2160}},  // equiv followed
        {"MM-2", {11906, 16838}, 2, {264, 859, 5618, 2160}, {6024, 859, 5618, 2160}},
        {"5160", {12240, 15840}, 2, {270, 720, 3780, 1440}, {270, 2160, 3780, 1440}},
        {"ROLL", {1640, 5100}, 1, {0, 0, 1640, 5100}, {0, 0, 1640, 5100}},
        {"CARD", {11906, 16838}, 1, {200, 200, 2000, 1000}, {200, 200, 2000, 1000}},  // the first shape only
    };
    for (const Case& c : cases) {
        const StockTemplate& t = sheet(c.part);
        EXPECT_EQ(unsupportedReason(t), "") << c.part;
        EXPECT_EQ(stockPaper(t), c.paper) << c.part;
        // There is one label per layout cell, nx × ny: 3 × 7 = 21 for 7160.
        const auto labels = stockLabels(t);
        ASSERT_EQ(labels.size(), c.count) << c.part;
        EXPECT_EQ(labels.front(), c.first) << c.part;
        EXPECT_EQ(labels.back(), c.last) << c.part;
    }
    // The equivalent takes its description, like its labels, from the sheet it names.
    EXPECT_EQ(sheet("L7160").description, "Mailing labels");
}

TEST_F(LabelStockReader, OtherShapesAreListedAsNotSupported) {
    catalogue_ = readLabelStockCatalogue({dir_.path()});
    EXPECT_EQ(unsupportedReason(sheet("ROUND-40")), "not supported: round labels");
    EXPECT_EQ(unsupportedReason(sheet("CD-1")), "not supported: CD labels");
    EXPECT_TRUE(stockLabels(sheet("CD-1")).empty());
    // The lower-case query still finds the brand Test, so every entry, supported or not, is
    // listed.
    const auto found = catalogue_.search("test");
    EXPECT_EQ(found.size(), 8u);  // listed, so a search finds them and says why not
}

TEST_F(LabelStockReader, TheUsersOwnTemplateWinsAndBrokenFilesAreReadUpToTheFault) {
    QTemporaryDir own;
    write(own.filePath(QStringLiteral("mine.xml")), R"(<Glabels-templates>
  <Template brand="Test" part="7160" size="A4" _description="Mine">
    <Label-rectangle id="0" width="100" height="50"><Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle>
  </Template>
  <Template brand="Test" part="NEW" size="A4"><Label-rectangle id="0" width="100" height="50"><Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle></Template>
  <Template brand="Test" part="TORN" size="A4"><Label-rectangle)");
    // Folders are read in order, so the user's folder, read after dir_, replaces 7160. A folder
    // that does not exist is passed as well and does not stop the read.
    catalogue_ = readLabelStockCatalogue({dir_.path(), own.path(), own.filePath(QStringLiteral("missing"))});
    EXPECT_EQ(sheet("7160").description, "Mine");
    EXPECT_EQ(stockLabels(sheet("L7160")).size(), 1u);  // the equivalent follows the user's sheet
    EXPECT_NE(catalogue_.find("Test", "NEW"), nullptr);
    // TORN is cut off inside its element: the templates before the break are kept, and the torn
    // one is not.
    EXPECT_EQ(catalogue_.find("Test", "TORN"), nullptr);
    LabelStockCatalogue alone;
    // The file-level reader returns false both for a file broken part way and for one that does
    // not exist.
    EXPECT_FALSE(readLabelStockFile(own.filePath(QStringLiteral("mine.xml")), alone));
    EXPECT_FALSE(readLabelStockFile(own.filePath(QStringLiteral("missing.xml")), alone));
}

TEST(InstalledLabelStock, AveryL7160IsTwentyOneLabelsOnA4) {
    // Runs against the system's template folder and is skipped where that folder is absent; the
    // installed L7160 must give the same twips as the test's own 7160.
    const QString installed = QStringLiteral("/usr/share/libglabels-3.0/templates");
    if (!QDir(installed).exists()) GTEST_SKIP() << "glabels-data is not installed";
    const LabelStockCatalogue catalogue = readLabelStockCatalogue({installed});
    EXPECT_GT(catalogue.size(), 1500u);
    const StockTemplate* l7160 = catalogue.find("Avery", "L7160");
    ASSERT_NE(l7160, nullptr);
    EXPECT_EQ(stockPaper(*l7160), (PageSize{11906, 16838}));
    const auto labels = stockLabels(*l7160);
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels.front(), (StockLabel{424, 878, 3628, 2160}));
}

}  // namespace
}  // namespace kestrin::platform
