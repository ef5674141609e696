#pragma once
// The professional page kept from one run to the next in a file of our own, 记录资料/专业版面.txt,
// beside the Windows program's files, which it leaves alone. Each label is a place record (its
// index and where it lies on the paper) followed by its layout records, in the line format of
// the layout records file; the text is UTF-8, so no caption is lost to the code page.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "document/label_page.h"
#include "document/layout_record.h"
#include "storage/file_system.h"

namespace kestrin::document {

inline constexpr std::string_view kPlaceRecordType = "版面位置";

std::filesystem::path savedPagePath(const std::filesystem::path& base);

// The labels 1..250 of the page as the file's text.
std::string savedPageText(const LabelPage& page);

// Puts the labels the text describes on the page, at their indices and places, and returns the
// indices. A label whose place or label record cannot be read, or whose index is not one a
// label of the page can take or is taken already, is passed over; so is a damaged line.
std::vector<int> restoreSavedPage(LabelPage& page, std::string_view text, const PictureLookup& pictures);

// Replaces the file in one step (a crash leaves the old page or the new one). False when the
// file could not be written.
bool savePage(storage::FileSystem& files, const std::filesystem::path& base, const LabelPage& page);

}  // namespace kestrin::document
