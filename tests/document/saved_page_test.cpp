/*
 * Tests that a page of labels survives being saved as text and read back. builtPage makes a page
 * with labels at 1, 2 and 12, each with its own place, barcode, caption and picture.
 * restoreSavedPage reads savedPageText output into another LabelPage and returns the indices it
 * restored. Damaged or impossible entries are skipped without losing the entries after them.
 * savePage must write only the page file in the records folder, and a failed save must leave the
 * previous file unchanged.
 */
#include "document/saved_page.h"

#include <gtest/gtest.h>

#include <set>

#include "storage/layout_records.h"
#include "storage/storage_test_support.h"

namespace kestrin::document {
namespace {

using storage::testing::FailingFileSystem;
using storage::testing::readBytes;
using storage::testing::TempFolder;
using storage::testing::writeBytes;

// Only logo.jpg is reported as existing under the picture folder, so the restored picture item can
// find its file.
const PictureLookup kPictures{"/data/图形资料", [](const std::string& path) { return path == "/data/图形资料/logo.jpg"; }};

// Labels at 1, 2 and 12 (11 is never given out), with items, barcodes and names of their own.
LabelPage builtPage() {
    LabelPage page;
    while (!page.exists(12)) page.createLabel();
    for (int i = 3; i <= 10; ++i) page.deleteLabel(i);
    for (const int i : page.pageLabels()) {
        Label& label = page.label(i);
        // Place and values depend on the index, for example label 2 at left 1400 and top 210, so
        // restoring a design at the wrong index fails the equality check.
        label.left = 600 + 400 * i;
        label.top = -30 + 120 * i;
        label.data = "KV-" + std::to_string(i);
        label.handleShown = true;
        label.kind = "种类";
        label.name = "名称" + std::to_string(i);
        label.background = rgb(255, 255, 200);
        page.addTextItem(i, 60, 30);
        page.label(i).texts.at(1).caption = "第 " + std::to_string(i) + " 个 好";
        page.addPictureItem(i, 1800, 0);
        page.label(i).pictures.at(1) = PictureItem{"logo.jpg", "/data/图形资料/logo.jpg", 1800, 0, 900, 600};
    }
    return page;
}

TEST(SavedPage, EveryLabelComesBackAtItsIndexAndPlaceWithItsDesign) {
    LabelPage source = builtPage();
    ASSERT_EQ(source.pageLabels(), (std::vector<int>{1, 2, 12}));
    LabelPage target;
    // The returned indices list every label that was restored, in index order.
    EXPECT_EQ(restoreSavedPage(target, savedPageText(source), kPictures), (std::vector<int>{1, 2, 12}));
    for (const int i : source.pageLabels()) EXPECT_EQ(target.label(i), source.label(i)) << i;
    EXPECT_GE(target.highestIndex(), 12) << "new labels take the lowest free index as before";
    // Restored labels count as taken, so the next new label gets the lowest free index, which is
    // 3.
    EXPECT_EQ(target.createLabel(), 3);
}

// Anything the file says that no label of the page can be is passed over, and the rest comes back.
TEST(SavedPage, DamagedOrImpossibleLabelsArePassedOver) {
    LabelPage one;
    one.createLabel();
    const std::string good = savedPageText(one);  // label 1
    // design is everything after the first CRLF, meaning the label's records without their
    // placement line; placed puts a new placement line in front, with the given index and left.
    const std::string design = good.substr(good.find("\r\n") + 2);
    const auto placed = [&design](std::string index, std::string left = "0") {
        return storage::layoutLine({"", "", "版面位置", index, left, "0", "", "", "", "", ""}) + design;
    };
    const struct {
        std::string what;
        std::string text;
    } cases[] = {
        {"index 0 is the simple view's", placed("0")},
        {"11 is never given out", placed("11")},
        {"past the last label", placed("251")},
        {"not a number", placed("x")},
        {"a place that is not a number", placed("5", "1.5x")},
        {"no label record after the place", storage::layoutLine({"", "", "版面位置", "5", "0", "0", "", "", "", "", ""})},
        {"a label record that cannot be read", storage::layoutLine({"", "", "版面位置", "5", "0", "0", "", "", "", "", ""}) +
                                                    storage::layoutLine({"", "", "条码", "3600", "900", "", "blue", "1", "", "", ""})},
        {"a cut line", placed("5").substr(0, 20) + "\r\n"},
    };
    for (const auto& c : cases) {
        LabelPage page;
        // A valid label 7 follows each damaged entry, so reading must recover after the bad part
        // and still restore 7 alone.
        EXPECT_TRUE(restoreSavedPage(page, c.text + placed("7"), kPictures) == std::vector<int>{7}) << c.what;
        EXPECT_EQ(page.pageLabels(), std::vector<int>{7}) << c.what;
    }
    LabelPage taken;
    taken.createLabel();
    taken.label(1).data = "MINE";
    // An index already used on the page is skipped and reported as not restored.
    EXPECT_TRUE(restoreSavedPage(taken, placed("1"), kPictures).empty()) << "a label already there is not replaced";
    EXPECT_EQ(taken.label(1).data, "MINE");
}

// The page file is our own: the Windows program's files are not touched, and a save that fails
// at any step leaves the page saved before whole.
TEST(SavedPage, SavingReplacesOnlyItsOwnFileInOneStep) {
    TempFolder folder;
    const LabelPage page = builtPage();
    ASSERT_TRUE(savePage(storage::realFileSystem(), folder.path(), page));
    const auto first = readBytes(savedPagePath(folder.path()));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, savedPageText(page));
    EXPECT_EQ(savedPagePath(folder.path()).parent_path(), storage::recordsFolder(folder.path()));
    for (const auto& windowsFile : {storage::settingsFilePath(folder.path()), storage::layoutRecordsFilePath(folder.path()),
                                    storage::barcodeRecordsFilePath(folder.path())}) {
        EXPECT_FALSE(std::filesystem::exists(windowsFile)) << windowsFile;
    }

    const LabelPage empty;
    for (std::size_t failAt = 0; failAt < 3; ++failAt) {
        // The failing file system is given each of the values 0, 1 and 2; every failed save must
        // leave the first file's bytes in place.
        FailingFileSystem failing(failAt);
        EXPECT_FALSE(savePage(failing, folder.path(), empty)) << failAt;
        EXPECT_EQ(readBytes(savedPagePath(folder.path())), first) << failAt;
    }
    ASSERT_TRUE(savePage(storage::realFileSystem(), folder.path(), empty));
    // An empty page is saved as an empty file, not by removing the file.
    EXPECT_EQ(readBytes(savedPagePath(folder.path())), std::string());
}

}  // namespace
}  // namespace kestrin::document
