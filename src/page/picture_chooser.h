#pragma once
// The picture chooser 图片读取窗 as plain rules: which files of the picture folder it lists and
// under what name, how it grows around a preview, and its texts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::page {

// One file the chooser offers: the name the list shows (lower case) and the file's own name in
// the folder. The two differ only in case; a folder on a case-sensitive disk needs the second
// to open the file.
struct PictureFile {
    std::string listed;
    std::string onDisk;
    bool operator==(const PictureFile&) const = default;
};

// The folder's files whose lower-cased names end in jpg, gif, bmp, wmf or png, in the folder's
// order, lower-cased for the list.
std::vector<PictureFile> pictureFiles(const std::vector<std::string>& folderNames);

// The chooser is at least this size (twips) and grows to hold its preview with 120 to spare.
constexpr int kChooserMinWidth = 4935;
constexpr int kChooserMinHeight = 2415;
constexpr int kChooserMargin = 120;
struct ChooserSize {
    int width = 0;
    int height = 0;
    bool operator==(const ChooserSize&) const = default;
};
ChooserSize chooserSize(int previewLeft, int previewTop, int previewWidth, int previewHeight);

inline constexpr std::string_view kEmptyListHint = "查无图形档，请将 使用的图形档 放置在 图形资料 资料夹内";
inline constexpr std::string_view kListHint = "说明：【Ａ 点选名称 预览 图形】【Ｂ 点击二下直接取用】";
inline constexpr std::string_view kTakePictureHint = "说明提示：【取用图形】";
inline constexpr std::string_view kDeletePictureFileHint = "说明提示：【╳删除】资料夹内的 图形档案";
inline constexpr std::string_view kPictureMessageTitle = "提示";
inline constexpr std::string_view kDeletePictureTitle = "删除图片";

std::string unreadablePictureText(std::string_view name);
std::string tooLargePictureText(std::string_view name, long long width, long long height);
std::string deletePictureQuestion(std::string_view name);
// The file could not be deleted: it stays where it is and in the list.
std::string undeletablePictureText(std::string_view name);

}  // namespace kestrin::page
